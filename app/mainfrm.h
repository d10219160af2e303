// The main window: menu bar, a dockable toolbar, the status bar with the
// Error and Possibilities panes, and the area the board windows live in.
#pragma once

#include "framework/bars.h"
#include "framework/frame.h"

class CMainFrame : public CMDIFrameWnd {
    DECLARE_DYNAMIC(CMainFrame)
public:
    CMainFrame();

    BOOL PreCreateWindow(CREATESTRUCT& cs) override;

protected:
    CStatusBar m_statusBar;
    CToolBar m_toolBar;

    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg void OnUpdateErrorPane(CCmdUI* pCmdUI);
    afx_msg void OnUpdatePossibilitiesPane(CCmdUI* pCmdUI);

    DECLARE_MESSAGE_MAP()
};
