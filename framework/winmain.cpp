// The entry point and the in-process start and end of the application: the
// QApplication, the command line, --help and --version, the window icon and
// the desktop file name.
#include "framework/app.h"

#include "framework/doc.h"
#include "framework/qt/app_state.h"
#include "framework/qt/fwqt.h"

#include <QApplication>
#include <QFileInfo>

#include <cstdio>
#include <cstring>
#include <memory>

namespace {

// Made by AfxWinInit when the caller has none; ended by AfxWinMain.
std::unique_ptr<QApplication>& OwnApplication() {
    static std::unique_ptr<QApplication> app;
    return app;
}
fw::ProgramInfo& Program() {
    static fw::ProgramInfo info;
    return info;
}

// QApplication keeps argc by reference for its whole life.
int g_argc = 0;

std::string ProgramName(int argc, char** argv) {
    return argc > 0 && argv[0] ? fw::FromQ(QFileInfo(QString::fromLocal8Bit(argv[0])).fileName())
                               : std::string(Program().pszName);
}

void PrintVersion(const std::string& program) {
    const CResourceScript* script = fw::GetResourceScript();
    const WORD* v = script ? script->version.fileVersion : nullptr;
    std::printf("%s %u.%u.%u.%u\n", program.c_str(), v ? v[0] : 0u, v ? v[1] : 0u, v ? v[2] : 0u,
                v ? v[3] : 0u);
}

void PrintHelp(const std::string& program) {
    std::printf("Usage: %s [options] [file]\n"
                "\n"
                "  file                    open this file as a document instead of a new one\n"
                "  --help                  show this help and exit\n"
                "  --version               show the version and exit\n"
                "\n"
                "Options of the Qt toolkit:\n"
                "  -platform name[:opts]   the windowing platform (xcb, wayland, offscreen...)\n"
                "  -display name           the X display to use\n"
                "  -style name             the widget style\n"
                "  -stylesheet file        a style sheet for the widgets\n"
                "  -reverse                lay out widgets right to left\n"
                "  -geometry WxH+X+Y       the main window's geometry (X11)\n"
                "  -qwindowtitle title     the title of the first window\n"
                "  -qwindowicon file       the icon of the windows\n",
                program.c_str());
}

} // namespace

void fw::SetProgramInfo(const ProgramInfo& info) {
    Program() = info;
}

BOOL AfxWinInit(int argc, char** argv) {
    CWinApp* pApp = AfxGetApp();
    if (!pApp)
        return FALSE;
    bool bCreatedNow = false;
    if (!QCoreApplication::instance()) {
        g_argc = argc;
        OwnApplication() = std::make_unique<QApplication>(g_argc, argv);
        bCreatedNow = true;
    }
    // Windows close only through the frames, which end the loop themselves.
    QApplication::setQuitOnLastWindowClosed(false);
    fw::AppState& state = pApp->State();
    state.templates.clear();
    state.recentFiles.clear();
    state.nMaxMRU = 0;
    state.bProfileLoaded = false;
    state.arguments.clear();
    // Qt's own options are gone from the arguments of a QApplication made
    // from this command line; a later start in the same process brings a
    // command line of its own, which need not be the process's.
    if (bCreatedNow) {
        const QStringList args = QCoreApplication::arguments();
        for (qsizetype i = 1; i < args.size(); ++i)
            state.arguments.push_back(fw::FromQ(args[i]));
    } else {
        for (int i = 1; i < argc; ++i)
            state.arguments.emplace_back(argv[i]);
    }
    if (!pApp->m_pszAppName || state.appName.empty()) {
        state.appName = fw::FromQ(fw::ResourceString(AFX_IDS_APP_TITLE));
        pApp->m_pszAppName = state.appName.c_str();
    }
    pApp->m_pMainWnd = nullptr;
    state.bRunning = true;
    return TRUE;
}

void AfxWinTerm() {
    if (CWinApp* pApp = AfxGetApp())
        pApp->ExitInstance();
    // Objects that went with deleteLater go now, before a next start.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

int AfxWinMain(int argc, char** argv) {
    const std::string program = ProgramName(argc, argv);
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--version") == 0) {
            PrintVersion(program);
            return 0;
        }
        if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
            PrintHelp(program);
            return 0;
        }
    }
    CWinApp* pApp = AfxGetApp();
    if (!pApp || !AfxWinInit(argc, argv))
        return 1;
    QGuiApplication::setDesktopFileName(fw::ToQ(Program().pszDesktopId));
    if (const QIcon icon = fw::LoadIcon(Program().nIconId); !icon.isNull())
        QApplication::setWindowIcon(icon);
    int result = 1; // a start that fails is no success
    if (pApp->InitInstance())
        result = pApp->Run();
    else
        pApp->ExitInstance();
    AfxWinTerm();
    OwnApplication().reset();
    return result;
}
