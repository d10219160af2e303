// CWnd: a framework window over a Qt widget. Qt's events reach the message
// map as window messages (mouse points in client device units, keys as
// virtual keys); painting, invalidation, the client rectangle, showing,
// enabling and the keyboard focus are here.
#pragma once

#include "framework/cmdtarget.h"

class QWidget;
class CWnd;
class CDocument;
class CDocTemplate;
class CFrameWnd;

// The native handle of a window is its Qt widget; null while there is none.
using HWND = QWidget*;

struct CREATESTRUCT {
    void* lpCreateParams = nullptr; // the CCreateContext of a frame
    CWnd* hwndParent = nullptr;
    int cy = 0, cx = 0, y = 0, x = 0;
    DWORD style = 0;
};
using LPCREATESTRUCT = CREATESTRUCT*;

// What a frame needs to create its view on a document.
struct CCreateContext {
    const CRuntimeClass* m_pNewViewClass = nullptr;
    CDocument* m_pCurrentDoc = nullptr;
    CDocTemplate* m_pNewDocTemplate = nullptr;
    CFrameWnd* m_pCurrentFrame = nullptr;
};

class CWnd : public CCmdTarget {
    DECLARE_DYNAMIC(CWnd)
    friend class fw::FrameworkSide;

public:
    CWnd();
    ~CWnd() override; // destroys the window if it still exists
    CWnd(const CWnd&) = delete;
    CWnd& operator=(const CWnd&) = delete;

    HWND m_hWnd = nullptr;
    HWND GetSafeHwnd() const { return m_hWnd; }

    virtual BOOL PreCreateWindow(CREATESTRUCT& cs);
    virtual BOOL DestroyWindow();

    BOOL ShowWindow(int nCmdShow);
    void UpdateWindow();
    BOOL IsWindowVisible() const;
    BOOL EnableWindow(BOOL bEnable = TRUE); // returns whether it was disabled before
    BOOL IsWindowEnabled() const;
    void SetFocus();
    // The window that has the keyboard focus, or null (none of ours has it).
    static CWnd* GetFocus();

    // The next paint erases the background in the window colour first when
    // bErase is TRUE; otherwise it draws over the previous picture.
    void Invalidate(BOOL bErase = TRUE);
    void InvalidateRect(const CRect* lpRect = nullptr, BOOL bErase = TRUE);
    void GetClientRect(CRect* lpRect) const; // device units, origin (0, 0)

    void SetWindowText(const char* lpszString);
    CString GetWindowText() const;
    void GetWindowText(CString& rString) const { rString = GetWindowText(); }

    CWnd* GetParent() const;
    CFrameWnd* GetParentFrame() const;
    // The child window with this control id (dialog controls, bars), or null.
    CWnd* GetDlgItem(int nID) const;
    int GetDlgCtrlID() const { return m_nID; }

    // The framework's own handling of the message being dispatched (mouse
    // messages need none here); returns 0.
    int Default();

    // Sends a window message through the message map; FALSE when no entry.
    BOOL SendMessageToMap(UINT message, const AFX_MSG_ARGS& args, int* pResult = nullptr);

    // The framework object of a widget made by the framework, or null.
    static CWnd* FromHandle(HWND hWnd);

    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnLButtonDblClk(UINT nFlags, CPoint point);
    afx_msg void OnRButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnRButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnRButtonDblClk(UINT nFlags, CPoint point);
    // Views hear of keys and of the focus. A key held down repeats with
    // KF_REPEAT in nFlags. The context-menu key and Shift+F10 come as
    // WM_CONTEXTMENU with the point (-1, -1) instead of as keys; keys of the
    // accelerator table run their commands, and keys with Alt open menus or
    // act on windows, so neither reaches a view. OnSetFocus hears null: where
    // the focus came from is not known.
    afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg void OnSetFocus(CWnd* pOldWnd);
    afx_msg void OnKillFocus(CWnd* pNewWnd);
    afx_msg void OnContextMenu(CWnd* pWnd, CPoint pos);

protected:
    // Called after the window is gone; frames and views delete themselves.
    virtual void PostNcDestroy();

    int m_nID = 0;

    DECLARE_MESSAGE_MAP()
};

// Whether a key was down when the message being handled was sent: negative
// when it was. VK_SHIFT, VK_CONTROL and VK_MENU (Alt) are known.
SHORT GetKeyState(int nVirtKey);
