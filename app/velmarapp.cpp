// Start-up: the first board (with its size dialog) is created while the main
// window is still hidden; the main window is shown only once it exists.
#include "app/velmarapp.h"

#include "app/childfrm.h"
#include "app/mainfrm.h"
#include "document/velmardoc.h"
#include "framework/doc.h"
#include "res/resource.h"
#include "view/velmarview.h"

CVelmarApp theApp;

BEGIN_MESSAGE_MAP(CVelmarApp, CWinApp)
ON_COMMAND(ID_APP_ABOUT, &CVelmarApp::OnAppAbout)
ON_COMMAND(ID_FILE_NEW, &CWinApp::OnFileNew)
ON_COMMAND(ID_FILE_OPEN, &CWinApp::OnFileOpen)
ON_COMMAND(ID_FILE_PRINT_SETUP, &CWinApp::OnFilePrintSetup)
END_MESSAGE_MAP()

// No name of its own: the framework takes it from AFX_IDS_APP_TITLE.
CVelmarApp::CVelmarApp() : CWinApp(nullptr) {}

BOOL CVelmarApp::InitInstance() {
    Enable3dControls();
    SetRegistryKey("Local AppWizard-Generated Applications");
    LoadStdProfileSettings(4);

    // The application owns the template once it is added.
    AddDocTemplate(new CMultiDocTemplate(IDR_VELMARTYPE, RUNTIME_CLASS(CVelmarDoc),
                                         RUNTIME_CLASS(CChildFrame), RUNTIME_CLASS(CVelmarView)));

    // A frame that fails to load is gone with its window: nothing to delete.
    auto* pMainFrame = new CMainFrame;
    if (!pMainFrame->LoadFrame(IDR_MAINFRAME, WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE))
        return FALSE;
    m_pMainWnd = pMainFrame;

    CCommandLineInfo cmdInfo;
    ParseCommandLine(cmdInfo);
    if (!ProcessShellCommand(cmdInfo))
        return FALSE;

    pMainFrame->ShowWindow(m_nCmdShow);
    pMainFrame->UpdateWindow();
    return TRUE;
}
