// The in-process program: AfxWinInit and InitInstance as the entry point
// runs them, AfxWinTerm at the end.
#include "tests/app/running_app.h"

#include "app/velmarapp.h"
#include "doc/velmardoc.h"
#include "framework/bars.h"
#include "framework/doc.h"
#include "framework/frame.h"
#include "res/resources.h"
#include "view/velmarview.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <QToolBar>
#include <gtest/gtest.h>

#include <cstdlib>

// Runs the real program inside the test process and drives it through its Qt widgets. Start builds
// a command line, initialises the framework and runs InitInstance; the accessors then look up the
// frame, documents and bars afresh from theApp on each call. Key and ClickSquare drain the event
// queue with Idle before and after their input, so a test sees the effects on return. The
// destructor calls AfxWinTerm only if AfxWinInit succeeded, even when InitInstance then failed,
// and puts the program's own script back last.
RunningApp::~RunningApp() {
    if (m_bStarted)
        AfxWinTerm();
    fw::SetResourceScript(&VelmarResources());
}

BOOL RunningApp::Start(std::vector<std::string> args, const CResourceScript* pScript) {
    fw::SetResourceScript(pScript != nullptr ? pScript : &VelmarResources());
    m_args = {"velmar"};
    m_args.insert(m_args.end(), args.begin(), args.end());
    m_argv.clear();
    // Pointers are taken only once m_args is complete, since growing the vector could move its
    // strings. Both vectors are members, so the argument array outlives this call. Start({"a"})
    // passes a count of 2 with "velmar", "a" and a closing null that is not counted.
    for (std::string& arg : m_args)
        m_argv.push_back(arg.data());
    m_argv.push_back(nullptr);
    if (!AfxWinInit(static_cast<int>(m_args.size()), m_argv.data()))
        return FALSE;
    // Set before InitInstance runs, so that a start refused there is still ended by AfxWinTerm in
    // the destructor.
    m_bStarted = true;
    const BOOL bResult = theApp.InitInstance();
    Idle();
    return bResult;
}

CMDIFrameWnd* RunningApp::MainFrame() const {
    return dynamic_cast<CMDIFrameWnd*>(theApp.m_pMainWnd);
}

QWidget* RunningApp::MainWindow() const {
    return theApp.m_pMainWnd == nullptr ? nullptr : theApp.m_pMainWnd->GetSafeHwnd();
}

// Only the first template is asked. A document of another class would appear as a null entry.
std::vector<CVelmarDoc*> RunningApp::Documents() const {
    std::vector<CVelmarDoc*> docs;
    if (theApp.GetDocTemplateCount() == 0)
        return docs;
    CDocTemplate* pTemplate = theApp.GetDocTemplate(0);
    for (int i = 0; i < pTemplate->GetDocumentCount(); ++i)
        docs.push_back(dynamic_cast<CVelmarDoc*>(pTemplate->GetDocument(i)));
    return docs;
}

CVelmarView* RunningApp::ActiveView() const {
    CMDIFrameWnd* pFrame = MainFrame();
    return pFrame == nullptr ? nullptr : dynamic_cast<CVelmarView*>(pFrame->GetActiveView());
}

CStatusBar* RunningApp::StatusBar() const {
    CMDIFrameWnd* pFrame = MainFrame();
    return pFrame == nullptr ? nullptr
                             : dynamic_cast<CStatusBar*>(pFrame->GetControlBar(AFX_IDW_STATUS_BAR));
}

void RunningApp::Idle() const {
    // Twice: what the first round posts (layouts, repaints) runs in the second.
    for (int i = 0; i < 2; ++i) {
        QApplication::sendPostedEvents();
        QApplication::processEvents();
    }
}

void RunningApp::Key(int key, int modifiers) const {
    QWidget* pWindow = MainWindow();
    if (pWindow == nullptr) {
        ADD_FAILURE() << "no main window to type into";
        return;
    }
    // Keys are window shortcuts: the main window must be active, and the
    // platform reports activation as an event.
    pWindow->activateWindow();
    Idle();
    // With no focus, or with the focus in another window, the key goes to the main window itself.
    QWidget* pTarget = QApplication::focusWidget();
    if (pTarget == nullptr || pTarget->window() != pWindow)
        pTarget = pWindow;
    QTest::keyClick(pTarget, static_cast<Qt::Key>(key),
                    static_cast<Qt::KeyboardModifiers>(modifiers));
    Idle();
}

QMenu* RunningApp::OpenMenu(const std::string& popup) const {
    QWidget* pWindow = MainWindow();
    auto* pMenuBar = pWindow == nullptr ? nullptr : pWindow->findChild<QMenuBar*>();
    if (pMenuBar == nullptr)
        return nullptr;
    for (QAction* pAction : pMenuBar->actions())
        if (pAction->isVisible() && pAction->text().toStdString() == popup && pAction->menu()) {
            QMenu* pMenu = pAction->menu();
            // Opening a menu is when the program brings its items up to date.
            QMetaObject::invokeMethod(pMenu, "aboutToShow");
            return pMenu;
        }
    return nullptr;
}

// The text must match in full, mnemonic and shortcut included, as in "&New\tCtrl+N". Submenus are
// not searched.
QAction* RunningApp::MenuItem(const std::string& popup, const std::string& item) const {
    QMenu* pMenu = OpenMenu(popup);
    if (pMenu == nullptr)
        return nullptr;
    for (QAction* pAction : pMenu->actions())
        if (pAction->text().toStdString() == item)
            return pAction;
    return nullptr;
}

std::vector<std::string> RunningApp::MenuPopups() const {
    std::vector<std::string> popups;
    QWidget* pWindow = MainWindow();
    if (auto* pMenuBar = pWindow == nullptr ? nullptr : pWindow->findChild<QMenuBar*>())
        for (QAction* pAction : pMenuBar->actions())
            if (pAction->isVisible())
                popups.push_back(pAction->text().toStdString());
    return popups;
}

QAction* RunningApp::ToolBarButton(UINT nID) const {
    CMDIFrameWnd* pFrame = MainFrame();
    auto* pBar = pFrame == nullptr
                     ? nullptr
                     : dynamic_cast<CToolBar*>(pFrame->GetControlBar(AFX_IDW_TOOLBAR));
    auto* pToolBar = pBar == nullptr ? nullptr : qobject_cast<QToolBar*>(pBar->GetSafeHwnd());
    if (pToolBar == nullptr)
        return nullptr;
    const QList<QAction*> actions = pToolBar->actions();
    // Item i of the CToolBar is paired with action i of its QToolBar, so whatever takes a place in
    // one list must take one in the other, or the wrong button is returned.
    for (int i = 0; i < pBar->GetCount() && i < actions.size(); ++i)
        if (pBar->GetItemID(i) == nID)
            return actions[i];
    return nullptr;
}

void RunningApp::ClickSquare(CVelmarView* pView, int col, int row) const {
    Idle(); // the view takes its scale at its first drawing
    if (pView->m_bFirstDraw) {
        ADD_FAILURE() << "the view has not been drawn yet";
        return;
    }
    // Logical units are hundredths of an inch; m_scale holds the device
    // units of 1000 of them along x and y.
    const double cell = pView->m_nCellSize;
    // The half cell aims at the middle of the square. With a margin of 100, cells of 50 and an x
    // scale of 960, column 2 gives 100 + 2.5 * 50 = 225 units, hence pixel 225 * 960 / 1000 = 216.
    const double x = pView->m_nLeftMargin + (col + 0.5) * cell;
    const double y = pView->m_nTopMargin + (row + 0.5) * cell;
    // Only the size of the y scale is used, so rows run downward in the widget whatever its sign.
    const QPoint point(static_cast<int>(x * pView->m_scale.x / 1000.0),
                       static_cast<int>(y * std::abs(pView->m_scale.y) / 1000.0));
    QTest::mouseClick(pView->GetSafeHwnd(), Qt::LeftButton, {}, point);
    Idle();
}
