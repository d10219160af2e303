// CControlBar: what toolbars and status bars share, and the bar side of
// joining a frame.
#include "framework/bars.h"

#include "framework/internal/frame_state.h"
#include "framework/internal/framework_side.h"
#include "framework/internal/join_frame.h"

#include <QMainWindow>

IMPLEMENT_DYNAMIC(CControlBar, CWnd)

void CControlBar::EnableDocking(DWORD dwDockStyle) {
    m_dwDockStyle = dwDockStyle;
}

namespace fw {

QMainWindow* JoinFrame(CControlBar* pBar, CWnd* pParentWnd, QWidget* widget, UINT nID) {
    auto* pFrame = dynamic_cast<CFrameWnd*>(pParentWnd);
    auto* window = pFrame ? qobject_cast<QMainWindow*>(pFrame->m_hWnd) : nullptr;
    if (!window) {
        delete widget;
        return nullptr;
    }
    FrameworkSide::AttachWidget(*pBar, widget, static_cast<int>(nID));
    FrameworkSide::State(*pFrame).bars.push_back(widget);
    return window;
}

} // namespace fw
