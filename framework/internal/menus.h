// Internal to the framework: a frame's menu bar built from a menu resource,
// its command UI, the recent-file entries and the Window menu's list, and
// the accelerator table as window shortcuts.
#pragma once

#include "framework/internal/frame_state.h"

#include <QKeySequence>
#include <QList>

class QMainWindow;
class QMdiArea;
class QMdiSubWindow;

namespace fw {

// The Window menu lists nine windows at most; with more, its last entry,
// "More Windows...", opens the list of them all.
inline constexpr int kListedWindows = AFX_IDM_LAST_MDICHILD - AFX_IDM_FIRST_MDICHILD + 1;
inline constexpr UINT kMoreWindowsId = AFX_IDM_LAST_MDICHILD + 1;

// The windows the Window menu's entries stand for, in creation order: the
// first nine, the active window in the ninth place when it comes later.
QList<QMdiSubWindow*> ListedWindows(QMdiArea* area, const QWidget* active);
// The "Select Window" list of every window, the active one selected: the
// window chosen, or none when cancelled.
QMdiSubWindow* ChooseWindow(QWidget* parent, QMdiArea* area, const QWidget* active);

// Replaces the menu bar of window by menu resource menuId (FALSE when missing).
bool BuildMenuBar(CFrameWnd* pFrame, QMainWindow* window, UINT menuId);
// Brings the menu's items up to date: recent files, window list, then the
// command UI of every item routed through pFrame.
void UpdateMenuCmdUI(CFrameWnd* pFrame);

QKeySequence AccelKey(const CAccelEntry& entry);
// The table's keys as shortcuts of window, each running its command.
void InstallAccelerators(CFrameWnd* pFrame, QWidget* window, const CAcceleratorResource& table);

} // namespace fw
