// The in-process program: AfxWinInit and InitInstance as the entry point
// runs them, AfxWinTerm at the end; and what a test reads of it.
#include "tests/support/program.h"

#include "app/velmarapp.h"
#include "document/velmardoc.h"
#include "framework/bars.h"
#include "framework/doc.h"
#include "framework/frame.h"
#include "res/resources.h"
#include "tests/support/input.h"
#include "view/velmarview.h"

#include <QAction>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTest>
#include <QToolBar>
#include <gtest/gtest.h>

// The size is stored before Start because InitInstance may already open a board, and its size
// dialog is answered from m_nextSize. A failed start is recorded as a test failure but does not
// stop the test.
Program::Program(int nSize) {
    SetNextSize(nSize);
    EXPECT_TRUE(Start());
}

Program::~Program() {
    End();
}

// Returns what InitInstance returned, after the events it queued have run. Modal windows that open
// during start-up already reach m_modals, so their answers must be pushed before this call.
bool Program::Start(std::vector<std::string> args, const CResourceScript* pScript) {
    // Registered before the framework's entry, as the program's main does.
    m_pScriptBefore = fw::GetResourceScript();
    fw::SetResourceScript(pScript != nullptr ? pScript : &VelmarResources());
    m_args = {"velmar"};
    m_args.insert(m_args.end(), args.begin(), args.end());
    // m_argv points into the strings of m_args, so it is filled only once m_args is complete: a
    // later insertion could move the strings and leave the pointers dangling. Both are members, so
    // the pointers stay valid after Start returns. One extra argument gives a count of 2 and three
    // entries, the last one null.
    m_argv.clear();
    for (std::string& arg : m_args)
        m_argv.push_back(arg.data());
    m_argv.push_back(nullptr);
    if (!AfxWinInit(static_cast<int>(m_args.size()), m_argv.data())) {
        ADD_FAILURE() << "AfxWinInit failed";
        return false;
    }
    // Set before InitInstance, so that End also runs AfxWinTerm when InitInstance returns false,
    // and MainFrame can already find the frame while a start-up dialog is being answered.
    m_bStarted = true;
    const bool bStarted = theApp.InitInstance();
    Idle();
    return bStarted;
}

// Does nothing unless the program is started, so a test may call it early and the destructor may
// call it again. The earlier script comes back only after AfxWinTerm, which leaves the program's
// resources in place while its windows close.
void Program::End() {
    if (!m_bStarted)
        return;
    AfxWinTerm();
    m_bStarted = false;
    fw::SetResourceScript(m_pScriptBefore);
}

// The queue's fallback, reached when neither a pushed answer nor the handler took the window.
// False leaves the window unanswered, which the queue reports as a failure.
bool Program::AnswerSize(const fw::ModalInfo& info) const {
    QLineEdit* pEdit = SizeEdit(info);
    if (pEdit == nullptr || !m_nextSize)
        return false;
    TypeInto(pEdit, std::to_string(*m_nextSize));
    PressKey(info.widget, Qt::Key_Return);
    return true;
}

// The m_bStarted check matters because theApp is a global that outlives each run; MainWindow,
// StatusBar and ActiveView all get their null from here.
CMDIFrameWnd* Program::MainFrame() const {
    return m_bStarted ? dynamic_cast<CMDIFrameWnd*>(theApp.m_pMainWnd) : nullptr;
}

QWidget* Program::MainWindow() const {
    CMDIFrameWnd* pFrame = MainFrame();
    return pFrame == nullptr ? nullptr : pFrame->GetSafeHwnd();
}

QMdiArea* Program::MdiArea() const {
    QWidget* pWindow = MainWindow();
    return pWindow == nullptr ? nullptr : pWindow->findChild<QMdiArea*>();
}

// Subwindows that do not belong to a CMDIChildWnd are left out, so the list can be shorter than
// the area's own.
std::vector<CMDIChildWnd*> Program::ChildFrames() const {
    std::vector<CMDIChildWnd*> frames;
    if (QMdiArea* pArea = MdiArea())
        for (QMdiSubWindow* pWindow : pArea->subWindowList(QMdiArea::CreationOrder))
            if (auto* pFrame = dynamic_cast<CMDIChildWnd*>(CWnd::FromHandle(pWindow)))
                frames.push_back(pFrame);
    return frames;
}

CStatusBar* Program::StatusBar() const {
    CMDIFrameWnd* pFrame = MainFrame();
    return pFrame == nullptr ? nullptr
                             : dynamic_cast<CStatusBar*>(pFrame->GetControlBar(AFX_IDW_STATUS_BAR));
}

std::string Program::PaneText(UINT nID) const {
    CStatusBar* pBar = StatusBar();
    // A missing status bar becomes -1 too, so it fails the test in the same way as a missing pane.
    const int nIndex = pBar == nullptr ? -1 : pBar->CommandToIndex(nID);
    if (nIndex < 0) {
        ADD_FAILURE() << "no status pane " << nID;
        return {};
    }
    return pBar->GetPaneText(nIndex).str();
}

// Reads only the first document template; before Start, after End or without a template the list
// is empty.
std::vector<CVelmarDoc*> Program::Documents() const {
    std::vector<CVelmarDoc*> docs;
    if (!m_bStarted || theApp.GetDocTemplateCount() == 0)
        return docs;
    CDocTemplate* pTemplate = theApp.GetDocTemplate(0);
    for (int i = 0; i < pTemplate->GetDocumentCount(); ++i)
        docs.push_back(dynamic_cast<CVelmarDoc*>(pTemplate->GetDocument(i)));
    return docs;
}

std::vector<CVelmarView*> Program::Views() const {
    std::vector<CVelmarView*> views;
    for (CVelmarDoc* pDoc : Documents())
        for (int i = 0; i < pDoc->GetViewCount(); ++i)
            views.push_back(dynamic_cast<CVelmarView*>(pDoc->GetView(i)));
    return views;
}

CVelmarView* Program::ActiveView() const {
    CMDIFrameWnd* pFrame = MainFrame();
    return pFrame == nullptr ? nullptr : dynamic_cast<CVelmarView*>(pFrame->GetActiveView());
}

// The size stays in force afterwards: later size dialogs that no answer takes get n as well.
// Command lets the events run before it returns, so the active view is read after the new board
// has settled.
CVelmarView* Program::OpenBoard(int n) {
    SetNextSize(n);
    Command(ID_FILE_NEW);
    return ActiveView();
}

void Program::Command(UINT nID) {
    CMDIFrameWnd* pFrame = MainFrame();
    ASSERT_NE(pFrame, nullptr);
    EXPECT_TRUE(pFrame->OnCmdMsg(nID, CN_COMMAND, nullptr, nullptr)) << "nothing handled " << nID;
    Idle();
}

void Program::Key(int key, int modifiers) const {
    QWidget* pWindow = MainWindow();
    if (pWindow == nullptr) {
        ADD_FAILURE() << "no main window to type into";
        return;
    }
    // The platform reports activation as an event; under a window manager
    // it comes once the manager grants it, and until then the window's
    // shortcuts take no keys. A window that stays inactive gets the key all
    // the same, and the test fails on what the key should have done.
    pWindow->activateWindow();
    // A hidden window cannot become active, so waiting for it would only use up the 2000
    // milliseconds.
    if (pWindow->isVisible())
        static_cast<void>(QTest::qWaitForWindowActive(pWindow, 2000));
    Idle();
    PressKey(pWindow, key, modifiers);
    Idle();
}

QAction* Program::ToolBarButton(UINT nID) const {
    CMDIFrameWnd* pFrame = MainFrame();
    auto* pBar = pFrame == nullptr
                     ? nullptr
                     : dynamic_cast<CToolBar*>(pFrame->GetControlBar(AFX_IDW_TOOLBAR));
    auto* pToolBar = pBar == nullptr ? nullptr : qobject_cast<QToolBar*>(pBar->GetSafeHwnd());
    if (pToolBar == nullptr)
        return nullptr;
    const QList<QAction*> actions = pToolBar->actions();
    // Item i of the CToolBar is taken to be action i of the Qt toolbar, so the two must keep the
    // same order; the loop stops at the shorter of them.
    for (int i = 0; i < pBar->GetCount() && i < actions.size(); ++i)
        if (pBar->GetItemID(i) == nID)
            return actions[i];
    return nullptr;
}
