// The framework tests' own small program: a document that writes a known
// content, a view that records its messages and draws a marker, a child and
// a main frame, and an application object started and ended in-process by
// AppSession. Every handler of the routing commands appends its level's tag.
#pragma once

#include "framework/app.h"
#include "framework/bars.h"
#include "framework/doc.h"
#include "framework/frame.h"
#include "framework/testing.h"
#include "framework/view.h"
#include "tests/support/input.h"
#include "tests/support/menus.h"
#include "tests/support/modals.h"

#include <string>
#include <vector>

class QAction;
class QWidget;

// What the handlers did, in order.
extern std::string g_trace;
// What the pane's update handler shows.
extern std::string g_paneText;
// Makes the main frame's OnCreate fail.
extern bool g_failMainFrameCreate;

class CTestDoc : public CDocument {
    DECLARE_DYNCREATE(CTestDoc)
public:
    static constexpr const char* kContent = "test-doc-content";
    CTestDoc();
    void Serialize(CArchive& ar) override;
    std::string m_loaded;

protected:
    afx_msg void OnView();
    afx_msg void OnDoc();
    DECLARE_MESSAGE_MAP()
};

class CTestView : public CView {
    DECLARE_DYNCREATE(CTestView)
public:
    CTestView();
    void OnDraw(CDC* pDC) override;
    CTestDoc* GetDocument() const { return static_cast<CTestDoc*>(m_pDocument); }

    BOOL OnPreparePrinting(CPrintInfo* pInfo) override;
    void OnBeginPrinting(CDC* pDC, CPrintInfo* pInfo) override;
    void OnPrepareDC(CDC* pDC, CPrintInfo* pInfo) override;
    void OnPrint(CDC* pDC, CPrintInfo* pInfo) override;
    void OnEndPrinting(CDC* pDC, CPrintInfo* pInfo) override;

    int m_nDraws = 0;
    std::string m_printing;  // the printing steps, in order
    CPrintInfo m_lastInfo;   // as OnPrint saw it
    int m_nMarkerX = 0;      // left of the marker square, device units
    bool m_bPrinted = false; // OnDraw saw a printing context
    std::string m_messages;  // the mouse messages received

protected:
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnLButtonDblClk(UINT nFlags, CPoint point);
    afx_msg void OnRButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnRButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnRButtonDblClk(UINT nFlags, CPoint point);
    afx_msg void OnView();
    afx_msg void OnOff();
    afx_msg void OnUpdateOff(CCmdUI* pCmdUI);
    afx_msg void OnCheck();
    afx_msg void OnUpdateCheck(CCmdUI* pCmdUI);
    DECLARE_MESSAGE_MAP()
};

class CTestChildFrame : public CMDIChildWnd {
    DECLARE_DYNCREATE(CTestChildFrame)
protected:
    afx_msg void OnView();
    DECLARE_MESSAGE_MAP()
};

class CTestMainFrame : public CMDIFrameWnd {
    DECLARE_DYNAMIC(CTestMainFrame)
public:
    CStatusBar m_wndStatusBar;
    CToolBar m_wndToolBar;

protected:
    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg void OnView();
    afx_msg void OnUpdatePane(CCmdUI* pCmdUI);
    DECLARE_MESSAGE_MAP()
};

class CTestApp : public CWinApp {
public:
    BOOL InitInstance() override;

protected:
    afx_msg void OnView();
    DECLARE_MESSAGE_MAP()
};

extern CTestApp theApp;

// One run of the application, from AfxWinInit and InitInstance to AfxWinTerm.
class AppSession {
public:
    explicit AppSession(std::vector<std::string> args = {});
    ~AppSession();
    AppSession(const AppSession&) = delete;
    AppSession& operator=(const AppSession&) = delete;

    BOOL started() const { return m_bStarted; }
    CTestMainFrame* mainFrame() const;
    QWidget* mainWidget() const;
    CTestView* activeView() const;
    CDocTemplate* docTemplate() const;

private:
    BOOL m_bStarted = FALSE;
};

// The menu bar's popup titles, "&File|&View|...".
std::string MenuTitles(QWidget* mainWindow);
// Every settings entry of the test application goes.
void ClearTestSettings();
// The settings file of the test application.
std::string TestSettingsPath();

// Once installed, notes every message box's text and answers it with the
// button of `answer` (IDOK, IDYES, IDNO, IDCANCEL); the first file dialog is
// answered with `fileName`, any later one cancelled.
struct ModalAnswers {
    std::vector<std::string> messages;
    std::vector<std::string> proposedFiles; // the name each file dialog proposed
    int answer = IDOK;
    std::string fileName;
    void install();
    ModalQueue queue; // the windows that open while this lives
};
