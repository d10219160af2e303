// The application object: InitInstance / Run / ExitInstance, the settings
// store and recent-file list, the document templates, the standard File and
// Exit commands and the command line.
//
// Starting and ending the application in-process (tests):
//     AfxWinInit(argc, argv);      // on the test's own QApplication
//     theApp.InitInstance();       // as the program's entry would
//     ... drive it with real events ...
//     AfxWinTerm();                // ExitInstance if it has not run: closes
//                                  // every window, destroys documents,
//                                  // frames and templates, writes settings
// and again as often as needed; the recent-file list is read back by the
// next LoadStdProfileSettings. Tests answer the modal dialogs and message
// boxes this raises through fw::SetModalScript (framework/testing.h).
//
// The program's entry point: register the resource script, then
//     int main(int argc, char** argv) { return AfxWinMain(argc, argv); }
#pragma once

#include "framework/cmdtarget.h"

#include <memory>
#include <string>
#include <vector>

class CDocTemplate;
class CDocument;
class CWnd;

namespace fw {
struct AppState;
}

// The parsed command line: no argument is File New, one file name is Open.
class CCommandLineInfo {
public:
    enum { FileNew, FileOpen, FileNothing } m_nShellCommand = FileNew;
    CString m_strFileName;

    virtual ~CCommandLineInfo() = default;
    virtual void ParseParam(const char* pszParam, BOOL bFlag, BOOL bLast);
};

class CWinApp : public CCmdTarget {
    DECLARE_DYNAMIC(CWinApp)
    friend class fw::FrameworkSide;

public:
    // lpszAppName null: the name is string AFX_IDS_APP_TITLE.
    explicit CWinApp(const char* lpszAppName = nullptr);
    ~CWinApp() override;

    virtual BOOL InitInstance();
    // The message loop until the main window is gone; returns ExitInstance's result.
    virtual int Run();
    // Writes the settings back and closes every document, frame and template.
    virtual int ExitInstance();
    // Idle-time work: the command UI of the main window. FALSE: no more work.
    virtual BOOL OnIdle(long lCount);

    BOOL Enable3dControls() { return TRUE; } // Qt draws its own controls
    // Settings go under this organisation and the application's name.
    void SetRegistryKey(const char* lpszRegistryKey);
    // Reads the recent-file list (at most nMaxMRU entries, most recent first).
    void LoadStdProfileSettings(UINT nMaxMRU = 4);

    void AddDocTemplate(CDocTemplate* pTemplate); // the application owns it
    int GetDocTemplateCount() const;
    CDocTemplate* GetDocTemplate(int nIndex) const;

    // Activates the document if the file is open already; null on failure
    // (the framework has shown its message).
    virtual CDocument* OpenDocumentFile(const char* lpszFileName);
    virtual void AddToRecentFileList(const char* lpszPathName);
    int GetRecentFileCount() const;
    CString GetRecentFile(int nIndex) const; // 0 is the most recent

    void ParseCommandLine(CCommandLineInfo& rCmdInfo);
    BOOL ProcessShellCommand(CCommandLineInfo& rCmdInfo);
    BOOL SaveAllModified();
    void CloseAllDocuments(BOOL bEndSession);

    afx_msg void OnFileNew();
    afx_msg void OnFileOpen();
    afx_msg void OnFilePrintSetup();
    afx_msg void OnAppExit();
    afx_msg void OnOpenRecentFile(UINT nID);
    afx_msg void OnUpdateRecentFileMenu(CCmdUI* pCmdUI);

    CWnd* m_pMainWnd = nullptr;
    int m_nCmdShow = SW_SHOWNORMAL;
    const char* m_pszAppName = nullptr;
    const char* m_pszRegistryKey = nullptr;

protected:
    std::unique_ptr<fw::AppState> m_pState;

    DECLARE_MESSAGE_MAP()
};

CWinApp* AfxGetApp();
CWnd* AfxGetMainWnd();

namespace fw {

// What the desktop knows the program by: the name --help and --version print
// when the command line has none, the desktop file's id (the icon on Wayland),
// and the icon resource that becomes every window's icon.
struct ProgramInfo {
    const char* pszName = "";
    const char* pszDesktopId = "";
    UINT nIconId = 0;
};
// Registered by the program before AfxWinMain, as its resource script is.
void SetProgramInfo(const ProgramInfo& info);

} // namespace fw

// The program's entry: makes the QApplication, answers --help, --help-all and
// --version, ends as File > Exit does on SIGTERM, SIGINT and SIGHUP, sets the
// window icon and the desktop file name of the registered program
// info, runs InitInstance, the message loop and ExitInstance.
int AfxWinMain(int argc, char** argv);
// Prepares the application object for InitInstance with this command line;
// FALSE without an application object or a QApplication.
BOOL AfxWinInit(int argc, char** argv);
// Ends what AfxWinInit and InitInstance started (see the top of this file).
void AfxWinTerm();
