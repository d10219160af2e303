// The framework tests' small program (see test_app.h).
#include "tests/support/test_app.h"

#include "framework/dc.h"
#include "tests/support/test_ids.h"
#include "tests/support/test_resources.h"

#include <QAction>
#include <QApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QSettings>
#include <QTest>

// The tags of the command handlers that ran, in order and separated by spaces. AppSession empties
// it before start-up, so a trace covers one session.
std::string g_trace;
// Set by a left click in the view and read by the main frame's pane update. AppSession does not
// reset it, so the text carries over into the next session.
std::string g_paneText;
// While true, the main frame's OnCreate returns -1, which lets a test follow a failed start-up.
// Nothing here sets it back to false.
bool g_failMainFrameCreate = false;

namespace {
// Shared by InitInstance, ClearTestSettings and TestSettingsPath: with different keys, clearing
// would miss the settings that the application writes.
constexpr const char* kSettingsKey = "Velmar Framework Tests";
// Puts a space only between tags, so "view" followed by "doc" reads "view doc" and a test can
// compare the whole string.
void Tag(const char* tag) {
    if (!g_trace.empty())
        g_trace += ' ';
    g_trace += tag;
}
// Ends with a space so that entries can simply be appended: LDOWN at 3, 4 becomes "LDOWN(3,4) ".
std::string PointText(const char* name, CPoint point) {
    return std::string(name) + "(" + std::to_string(point.x) + "," + std::to_string(point.y) + ") ";
}
} // namespace

// Document: handles the view's and its own routing commands.
IMPLEMENT_DYNCREATE(CTestDoc, CDocument)
BEGIN_MESSAGE_MAP(CTestDoc, CDocument)
ON_COMMAND(ID_T_VIEW, &CTestDoc::OnView)
ON_COMMAND(ID_T_DOC, &CTestDoc::OnDoc)
END_MESSAGE_MAP()

CTestDoc::CTestDoc() = default;

// Storing writes kContent without its terminating null. Loading appends blocks of at most 64 bytes
// until Read returns 0, so 150 bytes arrive as 64, 64 and 22. m_loaded is not emptied first.
void CTestDoc::Serialize(CArchive& ar) {
    if (ar.IsStoring()) {
        ar.Write(kContent, static_cast<UINT>(std::char_traits<char>::length(kContent)));
        return;
    }
    char buffer[64];
    UINT n = 0;
    while ((n = ar.Read(buffer, sizeof buffer)) > 0)
        m_loaded.append(buffer, n);
}

void CTestDoc::OnView() {
    Tag("doc");
}
void CTestDoc::OnDoc() {
    Tag("doc");
}

// View.
IMPLEMENT_DYNCREATE(CTestView, CView)
BEGIN_MESSAGE_MAP(CTestView, CView)
ON_WM_LBUTTONDOWN()
ON_WM_LBUTTONUP()
ON_WM_LBUTTONDBLCLK()
ON_WM_RBUTTONDOWN()
ON_WM_RBUTTONUP()
ON_WM_RBUTTONDBLCLK()
ON_COMMAND(ID_T_VIEW, &CTestView::OnView)
ON_COMMAND(ID_T_OFF, &CTestView::OnOff)
ON_UPDATE_COMMAND_UI(ID_T_OFF, &CTestView::OnUpdateOff)
ON_COMMAND(ID_T_CHECK, &CTestView::OnCheck)
ON_UPDATE_COMMAND_UI(ID_T_CHECK, &CTestView::OnUpdateCheck)
ON_COMMAND(ID_FILE_PRINT, &CView::OnFilePrint)
ON_COMMAND(ID_FILE_PRINT_DIRECT, &CView::OnFilePrint)
ON_COMMAND(ID_FILE_PRINT_PREVIEW, &CView::OnFilePrintPreview)
END_MESSAGE_MAP()

CTestView::CTestView() = default;

// Draws a red 20 by 20 marker that tests can look for in a picture; m_nMarkerX moves it sideways.
// m_bPrinted describes the latest draw only, and OnPrint reads it right afterwards.
void CTestView::OnDraw(CDC* pDC) {
    ++m_nDraws;
    m_bPrinted = pDC->IsPrinting();
    pDC->FillSolidRect(m_nMarkerX, 0, 20, 20, RGB(255, 0, 0));
}

// Starts the log of the printing callbacks, for example "prepare(preview) ". The result of
// DoPreparePrinting is passed on because FALSE ends the job before it begins.
BOOL CTestView::OnPreparePrinting(CPrintInfo* pInfo) {
    m_printing += std::string("prepare") + (pInfo->m_bDirect ? "(direct)" : "") +
                  (pInfo->m_bPreview ? "(preview)" : "") + " ";
    return DoPreparePrinting(pInfo);
}
void CTestView::OnBeginPrinting(CDC*, CPrintInfo*) {
    m_printing += "begin ";
}
void CTestView::OnPrepareDC(CDC* pDC, CPrintInfo* pInfo) {
    // A null pInfo means drawing to the screen, so ordinary repaints leave no entry in the
    // printing log.
    if (pInfo)
        m_printing += "dc ";
    CView::OnPrepareDC(pDC, pInfo);
}
// The base class calls OnDraw, which sets m_bPrinted, so the last tag can be added only after it
// returns. "drawn" means that the device context reported printing, "screen" that it did not.
void CTestView::OnPrint(CDC* pDC, CPrintInfo* pInfo) {
    m_printing += "print ";
    m_lastInfo = *pInfo;
    CView::OnPrint(pDC, pInfo);
    m_printing += m_bPrinted ? "drawn " : "screen ";
}
void CTestView::OnEndPrinting(CDC*, CPrintInfo*) {
    m_printing += "end ";
}

// The only mouse handler here that also changes the pane text and calls Default, which passes the
// message on to the framework's own handling.
void CTestView::OnLButtonDown(UINT, CPoint point) {
    m_messages += PointText("LDOWN", point);
    g_paneText = "clicked " + std::to_string(point.x) + "," + std::to_string(point.y);
    Default();
}
void CTestView::OnLButtonUp(UINT, CPoint point) {
    m_messages += PointText("LUP", point);
}
void CTestView::OnLButtonDblClk(UINT, CPoint point) {
    m_messages += PointText("LDBL", point);
}
void CTestView::OnRButtonDown(UINT, CPoint point) {
    m_messages += PointText("RDOWN", point);
}
void CTestView::OnRButtonUp(UINT, CPoint point) {
    m_messages += PointText("RUP", point);
}
void CTestView::OnRButtonDblClk(UINT, CPoint point) {
    m_messages += PointText("RDBL", point);
}
// ID_T_VIEW is also handled by the document, the child frame, the main frame and the application,
// each with its own tag. The trace therefore shows which of them the routing reached first: "view"
// while this view is in the route.
void CTestView::OnView() {
    Tag("view");
}
void CTestView::OnOff() {
    Tag("off");
}
// Keeps the command disabled, so an "off" in the trace means that a disabled command ran all the
// same.
void CTestView::OnUpdateOff(CCmdUI* pCmdUI) {
    pCmdUI->Enable(FALSE);
}
void CTestView::OnCheck() {
    Tag("check");
}
// Changes both the check mark and the text, so after an update the item has to be looked up as
// "Checked".
void CTestView::OnUpdateCheck(CCmdUI* pCmdUI) {
    pCmdUI->SetCheck(1);
    pCmdUI->SetText("Checked");
}

// Child frame.
IMPLEMENT_DYNCREATE(CTestChildFrame, CMDIChildWnd)
BEGIN_MESSAGE_MAP(CTestChildFrame, CMDIChildWnd)
ON_COMMAND(ID_T_VIEW, &CTestChildFrame::OnView)
ON_COMMAND(ID_T_DOC, &CTestChildFrame::OnView)
ON_COMMAND(ID_T_CHILD, &CTestChildFrame::OnView)
END_MESSAGE_MAP()

void CTestChildFrame::OnView() {
    // The same tag serves three commands: the trace names the level that handled a command, not
    // its id.
    Tag("child");
}

// Main frame, made as the program makes its own.
IMPLEMENT_DYNAMIC(CTestMainFrame, CMDIFrameWnd)
BEGIN_MESSAGE_MAP(CTestMainFrame, CMDIFrameWnd)
ON_WM_CREATE()
ON_COMMAND(ID_T_VIEW, &CTestMainFrame::OnView)
ON_COMMAND(ID_T_DOC, &CTestMainFrame::OnView)
ON_COMMAND(ID_T_CHILD, &CTestMainFrame::OnView)
ON_COMMAND(ID_T_MAIN, &CTestMainFrame::OnView)
ON_UPDATE_COMMAND_UI(ID_T_PANE, &CTestMainFrame::OnUpdatePane)
END_MESSAGE_MAP()

int CTestMainFrame::OnCreate(LPCREATESTRUCT lpCreateStruct) {
    // The base class runs first in either case, so the forced failure comes after its part of the
    // creation is done.
    if (CMDIFrameWnd::OnCreate(lpCreateStruct) == -1 || g_failMainFrameCreate)
        return -1;
    if (!m_wndToolBar.CreateEx(this, TBSTYLE_FLAT,
                               WS_CHILD | WS_VISIBLE | CBRS_TOP | CBRS_GRIPPER | CBRS_TOOLTIPS |
                                   CBRS_FLYBY | CBRS_SIZE_DYNAMIC) ||
        !m_wndToolBar.LoadToolBar(IDR_TESTFRAME))
        return -1;
    // Pane 0 is the message pane, pane 1 gets its text from OnUpdatePane, and pane 2 is the Caps
    // Lock indicator. The 3 passed to SetIndicators must match this array.
    static const UINT indicators[] = {ID_SEPARATOR, ID_T_PANE, ID_INDICATOR_CAPS};
    if (!m_wndStatusBar.Create(this) || !m_wndStatusBar.SetIndicators(indicators, 3))
        return -1;
    // The bar and the frame both have to allow docking before DockControlBar is called.
    m_wndToolBar.EnableDocking(CBRS_ALIGN_ANY);
    EnableDocking(CBRS_ALIGN_ANY);
    DockControlBar(&m_wndToolBar);
    return 0;
}

void CTestMainFrame::OnView() {
    Tag("main");
}
// Runs with the idle update, so a changed g_paneText reaches the pane only after Idle.
void CTestMainFrame::OnUpdatePane(CCmdUI* pCmdUI) {
    pCmdUI->Enable(TRUE);
    pCmdUI->SetText(g_paneText.c_str());
}

// Application.
BEGIN_MESSAGE_MAP(CTestApp, CWinApp)
ON_COMMAND(ID_FILE_NEW, &CWinApp::OnFileNew)
ON_COMMAND(ID_FILE_OPEN, &CWinApp::OnFileOpen)
ON_COMMAND(ID_FILE_PRINT_SETUP, &CWinApp::OnFilePrintSetup)
ON_COMMAND(ID_T_VIEW, &CTestApp::OnView)
ON_COMMAND(ID_T_DOC, &CTestApp::OnView)
ON_COMMAND(ID_T_CHILD, &CTestApp::OnView)
ON_COMMAND(ID_T_MAIN, &CTestApp::OnView)
ON_COMMAND(ID_T_APP, &CTestApp::OnView)
END_MESSAGE_MAP()

void CTestApp::OnView() {
    Tag("app");
}

// The order matters. The registry key comes before LoadStdProfileSettings, which reads the recent
// files stored under it, and the document template comes before ProcessShellCommand, which needs
// it to make or open a document.
BOOL CTestApp::InitInstance() {
    Enable3dControls();
    SetRegistryKey(kSettingsKey);
    LoadStdProfileSettings(4);
    AddDocTemplate(new CMultiDocTemplate(IDR_TESTTYPE, RUNTIME_CLASS(CTestDoc),
                                         RUNTIME_CLASS(CTestChildFrame), RUNTIME_CLASS(CTestView)));
    auto* pMainFrame = new CTestMainFrame;
    if (!pMainFrame->LoadFrame(IDR_TESTFRAME))
        return FALSE;
    // Set before ProcessShellCommand, because the first document's child frame is made inside the
    // main window.
    m_pMainWnd = pMainFrame;
    CCommandLineInfo cmdInfo;
    ParseCommandLine(cmdInfo);
    if (!ProcessShellCommand(cmdInfo))
        return FALSE;
    // Shown only after the command line has been handled, so the window appears with its first
    // document already in place.
    pMainFrame->ShowWindow(m_nCmdShow);
    pMainFrame->UpdateWindow();
    return TRUE;
}

CTestApp theApp;

AppSession::AppSession(std::vector<std::string> args) {
    fw::SetResourceScript(&TestResources());
    // The program's name goes in before any pointer is taken, since the insertion moves the
    // strings that argv points to.
    args.insert(args.begin(), "framework_tests");
    std::vector<char*> argv;
    for (std::string& arg : args)
        argv.push_back(arg.data());
    argv.push_back(nullptr);
    g_trace.clear();
    AfxWinInit(static_cast<int>(args.size()), argv.data());
    // A failed InitInstance is kept in m_bStarted and does not fail the test here, so tests can
    // expect it, for instance with g_failMainFrameCreate set.
    m_bStarted = theApp.InitInstance();
    // Shortcuts and keyboard focus need an active window, so the session waits for it; a failed
    // start skips the wait.
    if (m_bStarted && mainWidget()) {
        mainWidget()->activateWindow();
        (void)QTest::qWaitForWindowActive(mainWidget());
    }
    Idle();
}

AppSession::~AppSession() {
    AfxWinTerm();
}

CTestMainFrame* AppSession::mainFrame() const {
    return dynamic_cast<CTestMainFrame*>(theApp.m_pMainWnd);
}

QWidget* AppSession::mainWidget() const {
    return theApp.m_pMainWnd ? theApp.m_pMainWnd->m_hWnd : nullptr;
}

CTestView* AppSession::activeView() const {
    CTestMainFrame* pFrame = mainFrame();
    return pFrame ? dynamic_cast<CTestView*>(pFrame->GetActiveView()) : nullptr;
}

CDocTemplate* AppSession::docTemplate() const {
    return theApp.GetDocTemplateCount() ? theApp.GetDocTemplate(0) : nullptr;
}

// Joins the titles with a bar, so the popups File and View give "File|View"; a menu bar without
// popups gives an empty string.
std::string MenuTitles(QWidget* mainWindow) {
    std::string titles;
    for (const std::string& popup : MenuPopups(mainWindow))
        titles += (titles.empty() ? "" : "|") + popup;
    return titles;
}

void ClearTestSettings() {
    QSettings settings(kSettingsKey, "FrameworkTest");
    settings.clear();
    // Writes the cleared state out at once, so that a session started next does not read old
    // values.
    settings.sync();
}

std::string TestSettingsPath() {
    return QSettings(kSettingsKey, "FrameworkTest").fileName().toStdString();
}

// The handler captures this object, which must stay in place while the queue can call it. It reads
// answer and fileName when a window opens, so a test may change them between windows.
void ModalAnswers::install() {
    queue.AnswerEvery([this](const fw::ModalInfo& info) {
        if (info.kind == fw::ModalKind::MessageBox) {
            messages.push_back(info.text);
            auto* box = qobject_cast<QMessageBox*>(info.widget);
            // A value other than IDYES, IDNO or IDCANCEL selects OK.
            const QMessageBox::StandardButton button = answer == IDYES      ? QMessageBox::Yes
                                                       : answer == IDNO     ? QMessageBox::No
                                                       : answer == IDCANCEL ? QMessageBox::Cancel
                                                                            : QMessageBox::Ok;
            if (box && box->button(button))
                box->button(button)->click();
        } else if (info.kind == fw::ModalKind::FileDialog) {
            auto* dialog = qobject_cast<QFileDialog*>(info.widget);
            if (!dialog)
                return;
            // This is the object name of the edit box in Qt's own file dialog. When it is not
            // found, an empty string is recorded, so the list still has one entry for each file
            // dialog.
            auto* nameEdit = dialog->findChild<QLineEdit*>("fileNameEdit");
            proposedFiles.push_back(nameEdit ? nameEdit->text().toStdString() : std::string());
            // An empty fileName means that the user cancels.
            if (fileName.empty()) {
                dialog->reject();
                return;
            }
            dialog->selectFile(QString::fromStdString(fileName));
            fileName.clear(); // a file dialog that comes back is cancelled
            // QFileDialog makes accept protected, so it is invoked by name through the
            // meta-object.
            QMetaObject::invokeMethod(dialog, "accept");
        }
    });
}
