// Internal to the framework: what a frame keeps besides its CWnd. Windows it
// refers to are held by their widgets and found again through the registry,
// so a window that went away is simply not found.
#pragma once

#include "framework/frame.h"
#include "framework/internal/fwqt.h"
#include "framework/resources.h"

#include <QPointer>
#include <QWidget>

#include <vector>

class QMdiArea;
class QMenu;
class QAction;

namespace fw {

// The menu bar as built from one menu resource, with the places the
// framework fills at run time: the recent-file entries and the window list.
struct MenuState {
    UINT menuId = 0;
    std::vector<QPointer<QMenu>> popups;
    std::vector<QPointer<QAction>> commands; // command items; data() holds the id
    QPointer<QAction> recentPlaceholder;     // the grayed "Recent File" item
    std::vector<QPointer<QAction>> recentItems;
    QPointer<QMenu> windowMenu;
    std::vector<QPointer<QAction>> windowItems; // separator first
};

struct FrameState {
    UINT nIDResource = 0;
    DWORD dwStyle = 0;
    CString strTitle;
    QPointer<QWidget> activeView;
    std::vector<QPointer<QWidget>> bars;
    DWORD dwDockStyle = 0;
    // Main frames only.
    QPointer<QMdiArea> mdiArea;
    QPointer<QWidget> activeChild;
    MenuState menu;
};

template <typename T> T* WndOf(const QPointer<QWidget>& widget) {
    return widget ? dynamic_cast<T*>(CWnd::FromHandle(widget.data())) : nullptr;
}

} // namespace fw
