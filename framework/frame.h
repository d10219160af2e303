// Frame windows: CFrameWnd (menu, accelerators, control bars, titling and
// the command routing of a frame), CMDIFrameWnd (the main window with its MDI
// client, menus switching with the active child, the Window menu) and
// CMDIChildWnd (one document window holding a view).
#pragma once

#include "framework/wnd.h"

#include <memory>

class CControlBar;
class CMDIChildWnd;
class CView;

namespace fw {
struct FrameState;
}

class CFrameWnd : public CWnd {
    DECLARE_DYNCREATE(CFrameWnd)
    friend class fw::FrameworkSide;

public:
    CFrameWnd();
    ~CFrameWnd() override;

    // Creates the window with the menu, accelerator table and title of
    // nIDResource (FALSE when one of them is missing, or when PreCreateWindow
    // fails or OnCreate returns -1).
    virtual BOOL LoadFrame(UINT nIDResource,
                           DWORD dwDefaultStyle = WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE,
                           CWnd* pParentWnd = nullptr, CCreateContext* pContext = nullptr);

    // Docking: sides the frame accepts (CBRS_ALIGN_*), and docking one bar
    // (nDockBarID 0: the side of the bar's own alignment).
    void EnableDocking(DWORD dwDockStyle);
    void DockControlBar(CControlBar* pBar, UINT nDockBarID = 0, const CRect* lpRect = nullptr);
    void ShowControlBar(CControlBar* pBar, BOOL bShow, BOOL bDelay = FALSE);
    CControlBar* GetControlBar(UINT nID) const;

    virtual CView* GetActiveView() const;
    void SetActiveView(CView* pViewNew);
    virtual CDocument* GetActiveDocument();
    // The frame whose view commands go to: the active MDI child, or this.
    virtual CFrameWnd* GetActiveFrame();

    // The status bar's message pane: a text, or the prompt of a string id.
    void SetMessageText(const char* lpszText);
    void SetMessageText(UINT nID);

    void SetTitle(const char* lpszTitle);
    CString GetTitle() const;
    virtual void OnUpdateFrameTitle(BOOL bAddToTitle);

    void InitialUpdateFrame(CDocument* pDoc, BOOL bMakeVisible);
    virtual void ActivateFrame(int nCmdShow = -1);

    // Routing: the active view (and its document), this frame, the application.
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;

    // Updates the command UI of the bars, panes and menus of this frame.
    void UpdateCommandUI();

    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg void OnClose();
    afx_msg BOOL OnBarCheck(UINT nID);
    afx_msg void OnViewBar(UINT nID);
    afx_msg void OnUpdateControlBarMenu(CCmdUI* pCmdUI);
    // A lock-key indicator shows while its lock is on, as far as the window
    // system tells.
    afx_msg void OnUpdateKeyIndicator(CCmdUI* pCmdUI);

protected:
    // Creates the client (the view from pContext); FALSE fails LoadFrame.
    virtual BOOL OnCreateClient(LPCREATESTRUCT lpcs, CCreateContext* pContext);
    void PostNcDestroy() override;

    std::unique_ptr<fw::FrameState> m_pState;

    DECLARE_MESSAGE_MAP()
};

// How CMDIFrameWnd::MDITile lays the windows out.
inline constexpr int MDITILE_VERTICAL = 0x0000;
inline constexpr int MDITILE_HORIZONTAL = 0x0001;

class CMDIFrameWnd : public CFrameWnd {
    DECLARE_DYNAMIC(CMDIFrameWnd)
public:
    CMDIFrameWnd();
    ~CMDIFrameWnd() override;

    BOOL LoadFrame(UINT nIDResource, DWORD dwDefaultStyle = WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE,
                   CWnd* pParentWnd = nullptr, CCreateContext* pContext = nullptr) override;

    CMDIChildWnd* MDIGetActive(BOOL* pbMaximized = nullptr) const;
    void MDIActivate(CWnd* pWndActivate);
    void MDINext();
    void MDIPrev();
    // Staggered windows of one size, the active one in front.
    void MDICascade();
    // MDITILE_HORIZONTAL (strips one above the other) or MDITILE_VERTICAL
    // (side by side), going into a grid once the tiles would be too small.
    void MDITile(int nType = MDITILE_VERTICAL);
    void MDIIconArrange();

    CFrameWnd* GetActiveFrame() override;
    CView* GetActiveView() const override;
    // Routing: the active child (view, document, child frame) first, then here.
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;
    void OnUpdateFrameTitle(BOOL bAddToTitle) override;

    afx_msg void OnWindowNew();
    afx_msg void OnWindowCascade();
    afx_msg void OnWindowTile(UINT nID); // ID_WINDOW_TILE_HORZ or _VERT
    afx_msg void OnWindowArrange();
    afx_msg void OnWindowActivate(UINT nID); // an entry of the Window menu's list
    afx_msg void OnUpdateMDIWindowCmd(CCmdUI* pCmdUI);

protected:
    // The MDI client area, in which the child frames live.
    BOOL OnCreateClient(LPCREATESTRUCT lpcs, CCreateContext* pContext) override;

    DECLARE_MESSAGE_MAP()
};

class CMDIChildWnd : public CFrameWnd {
    DECLARE_DYNCREATE(CMDIChildWnd)
public:
    CMDIChildWnd();
    ~CMDIChildWnd() override;

    // pParentWnd null: the application's main window. The menu and icon of
    // nIDResource are the child's; the title is its document's.
    BOOL LoadFrame(UINT nIDResource,
                   DWORD dwDefaultStyle = WS_CHILD | WS_VISIBLE | WS_OVERLAPPEDWINDOW |
                                          FWS_ADDTOTITLE,
                   CWnd* pParentWnd = nullptr, CCreateContext* pContext = nullptr) override;

    CMDIFrameWnd* GetMDIFrame() const;
    void MDIActivate();
    void MDIDestroy();
    void ActivateFrame(int nCmdShow = -1) override;
    void OnUpdateFrameTitle(BOOL bAddToTitle) override;

    DECLARE_MESSAGE_MAP()
};
