// Control bars of a frame: CToolBar (buttons from a toolbar resource and its
// image strip, dockable on any side and floatable, tooltips and fly-by
// prompts) and CStatusBar (a stretching message pane and fixed panes sized by
// their strings). Both update their command UI when the frame does.
#pragma once

#include "framework/wnd.h"

#include <vector>

class CFrameWnd;

class CControlBar : public CWnd {
    DECLARE_DYNAMIC(CControlBar)
public:
    // The sides the bar may be docked on (CBRS_ALIGN_*); 0 keeps it fixed.
    void EnableDocking(DWORD dwDockStyle);
    DWORD GetBarStyle() const { return m_dwStyle; }
    void SetBarStyle(DWORD dwStyle) { m_dwStyle = dwStyle; }
    DWORD GetDockingStyle() const { return m_dwDockStyle; }

    // Routes an update request for every element through pTarget.
    virtual void OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler) = 0;

protected:
    DWORD m_dwStyle = 0;
    DWORD m_dwDockStyle = 0;
};

class CToolBar : public CControlBar {
    DECLARE_DYNAMIC(CToolBar)
public:
    CToolBar();
    ~CToolBar() override;

    BOOL Create(CWnd* pParentWnd, DWORD dwStyle = WS_CHILD | WS_VISIBLE | CBRS_TOP,
                UINT nID = AFX_IDW_TOOLBAR);
    BOOL CreateEx(CWnd* pParentWnd, DWORD dwCtrlStyle = TBSTYLE_FLAT,
                  DWORD dwStyle = WS_CHILD | WS_VISIBLE | CBRS_ALIGN_TOP,
                  CRect rcBorders = CRect(0, 0, 0, 0), UINT nID = AFX_IDW_TOOLBAR);
    // The buttons of the toolbar resource with the images of the bitmap of
    // the same id; FALSE when either is missing or the strip is too narrow.
    BOOL LoadToolBar(UINT nIDResource);

    int GetCount() const { return static_cast<int>(m_items.size()); }
    UINT GetItemID(int nIndex) const { return m_items[static_cast<std::size_t>(nIndex)]; }

    void OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler) override;

private:
    std::vector<UINT> m_items; // 0 for a separator
};

// The lock indicators (ID_INDICATOR_CAPS, _NUM, _SCRL) show their strings
// while their locks are on, where the window system tells (X11), and stay
// blank where it cannot.
class CStatusBar : public CControlBar {
    DECLARE_DYNAMIC(CStatusBar)
public:
    CStatusBar();
    ~CStatusBar() override;

    BOOL Create(CWnd* pParentWnd, DWORD dwStyle = WS_CHILD | WS_VISIBLE | CBRS_BOTTOM,
                UINT nID = AFX_IDW_STATUS_BAR);
    // One pane per id: ID_SEPARATOR is the stretching message pane; every
    // other pane is as wide as its string, which it shows until the first
    // update. FALSE when a string is missing.
    BOOL SetIndicators(const UINT* lpIDArray, int nIDCount);

    int GetCount() const { return static_cast<int>(m_ids.size()); }
    UINT GetItemID(int nIndex) const { return m_ids[static_cast<std::size_t>(nIndex)]; }
    int CommandToIndex(UINT nIDFind) const; // -1 when absent
    BOOL SetPaneText(int nIndex, const char* lpszNewText, BOOL bUpdate = TRUE);
    CString GetPaneText(int nIndex) const;
    BOOL IsPaneEnabled(int nIndex) const;
    void GetItemRect(int nIndex, CRect* lpRect) const; // in the bar's client device units

    void OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler) override;

private:
    std::vector<UINT> m_ids;
};

namespace fw {

// Widens pane nIndex of pBar (not the message pane), where it is narrower,
// so that lpszText fits it whole in the bar's font: for panes whose texts may
// be longer than the strings that sized them. FALSE when there is no such pane.
BOOL WidenPaneForText(CStatusBar* pBar, int nIndex, const char* lpszText);

} // namespace fw
