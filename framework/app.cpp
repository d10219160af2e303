// CWinApp: the one application object, its document templates, the standard
// File and Exit commands, the message loop and the orderly end.
#include "framework/app.h"

#include "framework/doc.h"
#include "framework/frame.h"
#include "framework/internal/app_state.h"
#include "framework/internal/fwqt.h"
#include "framework/internal/printing.h"
#include "framework/view.h"

#include <QApplication>
#include <QEventLoop>
#include <QFileInfo>
#include <QPointer>
#include <QTimer>
#include <QWidget>

namespace {
// The last CWinApp constructed; AfxGetApp and AfxGetMainWnd return null while there is none.
CWinApp* g_pApp = nullptr;
} // namespace

CWinApp* AfxGetApp() {
    return g_pApp;
}

CWnd* AfxGetMainWnd() {
    return g_pApp ? g_pApp->m_pMainWnd : nullptr;
}

IMPLEMENT_DYNAMIC(CWinApp, CCmdTarget)

BEGIN_MESSAGE_MAP(CWinApp, CCmdTarget)
ON_COMMAND(ID_APP_EXIT, &CWinApp::OnAppExit)
ON_COMMAND_RANGE(ID_FILE_MRU_FILE1, ID_FILE_MRU_FILE16, &CWinApp::OnOpenRecentFile)
ON_UPDATE_COMMAND_UI_RANGE(ID_FILE_MRU_FILE1, ID_FILE_MRU_FILE16, &CWinApp::OnUpdateRecentFileMenu)
END_MESSAGE_MAP()

CWinApp::CWinApp(const char* lpszAppName) : m_pState(std::make_unique<fw::AppState>()) {
    if (lpszAppName) {
        m_pState->appName = lpszAppName;
        // Points into appName's own buffer, so it holds only as long as that string is left
        // unchanged.
        m_pszAppName = m_pState->appName.c_str();
    }
    g_pApp = this;
}

CWinApp::~CWinApp() {
    // An object that a later one has replaced must not clear the newer registration when it dies.
    if (g_pApp == this)
        g_pApp = nullptr;
}

BOOL CWinApp::InitInstance() {
    return TRUE;
}

int CWinApp::Run() {
    // A termination signal during the start ends the program before its loop.
    if (m_pMainWnd && m_pMainWnd->m_hWnd && m_pState->nEndSignal == 0) {
        QEventLoop loop;
        // The loop ends when the main window's widget is destroyed; merely hiding it keeps the
        // program running.
        QObject::connect(m_pMainWnd->m_hWnd, &QObject::destroyed, &loop, &QEventLoop::quit);
        m_pState->pRunLoop = &loop;
        loop.exec();
        // The loop lives on this stack frame, so the shared pointer is cleared before it goes out
        // of scope.
        m_pState->pRunLoop = nullptr;
    }
    return ExitInstance();
}

int CWinApp::ExitInstance() {
    // Makes a second call harmless. The flag drops before anything is closed, so a call that
    // re-enters during the teardown also returns 0 at once.
    if (!m_pState->bRunning)
        return 0;
    m_pState->bRunning = false;
    // The recent-file list is written back only if LoadStdProfileSettings read it first.
    if (m_pState->bProfileLoaded)
        fw::SaveRecentFiles(this);
    // Documents are reached through their templates, so they close first and the template list is
    // emptied last.
    CloseAllDocuments(TRUE);
    if (m_pMainWnd)
        m_pMainWnd->DestroyWindow(); // deletes the main frame
    m_pMainWnd = nullptr;
    m_pState->templates.clear();
    return 0;
}

BOOL CWinApp::OnIdle(long) {
    // The cast also yields null when there is no main window, so one test covers that case and a
    // main window that is not a frame.
    if (auto* pFrame = dynamic_cast<CFrameWnd*>(m_pMainWnd); pFrame && pFrame->m_hWnd)
        pFrame->UpdateCommandUI();
    return FALSE;
}

void CWinApp::SetRegistryKey(const char* lpszRegistryKey) {
    m_pState->registryKey = lpszRegistryKey ? lpszRegistryKey : "";
    // Taken after the assignment, which may move the string's buffer.
    m_pszRegistryKey = m_pState->registryKey.c_str();
}

void CWinApp::LoadStdProfileSettings(UINT nMaxMRU) {
    // Both end ids are usable, hence the + 1: ids 100 to 115 would give 16 entries, and a request
    // for 20 would be cut to 16.
    m_pState->nMaxMRU = std::min<UINT>(nMaxMRU, ID_FILE_MRU_FILE16 - ID_FILE_MRU_FILE1 + 1);
    m_pState->bProfileLoaded = true;
    fw::LoadRecentFiles(this);
}

void CWinApp::AddDocTemplate(CDocTemplate* pTemplate) {
    m_pState->templates.emplace_back(pTemplate);
}

int CWinApp::GetDocTemplateCount() const {
    return static_cast<int>(m_pState->templates.size());
}

CDocTemplate* CWinApp::GetDocTemplate(int nIndex) const {
    // nIndex must lie between 0 and GetDocTemplateCount() - 1.
    return m_pState->templates[static_cast<std::size_t>(nIndex)].get();
}

CDocument* CWinApp::OpenDocumentFile(const char* lpszFileName) {
    if (m_pState->templates.empty() || !lpszFileName)
        return nullptr;
    // Every template is asked for an open copy, but a file not yet open goes to the first
    // template.
    for (const auto& pTemplate : m_pState->templates)
        if (CDocument* pDoc = pTemplate->FindDocument(lpszFileName)) {
            // Already open: its window comes to the front instead.
            if (pDoc->GetViewCount() > 0)
                if (CFrameWnd* pFrame = pDoc->GetView(0)->GetParentFrame())
                    pFrame->ActivateFrame();
            return pDoc;
        }
    // A relative name is resolved against the current directory now, so a later change of
    // directory cannot alter which file the document means.
    const std::string path = fw::FromQ(QFileInfo(fw::ToQ(lpszFileName)).absoluteFilePath());
    return m_pState->templates.front()->OpenDocumentFile(path.c_str());
}

// Stops at the first template that refuses; those before it have already been handled. With no
// templates the answer is TRUE.
BOOL CWinApp::SaveAllModified() {
    for (const auto& pTemplate : m_pState->templates)
        if (!pTemplate->SaveAllModified())
            return FALSE;
    return TRUE;
}

void CWinApp::CloseAllDocuments(BOOL bEndSession) {
    for (const auto& pTemplate : m_pState->templates)
        pTemplate->CloseAllDocuments(bEndSession);
}

void CWinApp::OnFileNew() {
    if (!m_pState->templates.empty())
        m_pState->templates.front()->OpenDocumentFile(nullptr);
}

void CWinApp::OnFileOpen() {
    const QString path = fw::AskFileName(true);
    if (!path.isEmpty())
        OpenDocumentFile(fw::FromQ(path).c_str());
}

void CWinApp::OnFilePrintSetup() {
    fw::PrintSetupDialog(fw::ModalParent());
}

void CWinApp::OnAppExit() {
    // Closed from the event loop: the menu that gave the command is the main
    // window's own and must not go while it is still delivering it.
    if (!m_pMainWnd || !m_pMainWnd->m_hWnd)
        return;
    QPointer<QWidget> mainWidget = m_pMainWnd->m_hWnd;
    // The widget is the timer's context, so the call is dropped if the widget dies first. The
    // frame is looked up again from the handle instead of being captured as a raw pointer.
    QTimer::singleShot(0, mainWidget.data(), [mainWidget] {
        if (auto* pFrame = dynamic_cast<CFrameWnd*>(CWnd::FromHandle(mainWidget)))
            pFrame->OnClose();
    });
}
