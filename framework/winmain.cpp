// The entry point and the in-process start and end of the application: the
// QApplication, the command line, --help, --help-all and --version, the
// window icon and the desktop file name, and the end when Qt ends the
// process itself.
#include "framework/app.h"

#include "framework/doc.h"
#include "framework/internal/app_state.h"
#include "framework/internal/framework_side.h"
#include "framework/internal/fwqt.h"
#include "framework/internal/shutdown.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QFileInfo>
#include <QStringList>

#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

fw::ProgramInfo& Program() {
    static fw::ProgramInfo info;
    return info;
}

// Our own options; the parser adds Qt's for --help-all. Qt's options are
// words after one dash (-platform, -reverse), so single-dash words are never
// read as bundles of one-letter options.
void DescribeCommandLine(QCommandLineParser& parser) {
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    parser.addHelpOption();
    parser.addVersionOption();
    parser.addPositionalArgument(QStringLiteral("file"),
                                 QStringLiteral("A file to open as a board instead of a new one."),
                                 QStringLiteral("[file]"));
}

QStringList Arguments(int argc, char** argv) {
    QStringList args;
    for (int i = 0; i < argc; ++i)
        args.append(QString::fromLocal8Bit(argv[i]));
    return args;
}

bool AsksForInformation(int argc, char** argv) {
    QCommandLineParser parser;
    DescribeCommandLine(parser);
    // Qt's own options are unknown to the parser until an application
    // exists; they do not matter for the question.
    parser.parse(Arguments(argc, argv));
    return parser.isSet(QStringLiteral("help")) || parser.isSet(QStringLiteral("help-all")) ||
           parser.isSet(QStringLiteral("version"));
}

QString ProgramName(const QStringList& args) {
    return args.isEmpty() || args.constFirst().isEmpty() ? fw::ToQ(Program().pszName)
                                                         : QFileInfo(args.constFirst()).fileName();
}

QString VersionText() {
    const CResourceScript* script = fw::GetResourceScript();
    const WORD* v = script ? script->version.fileVersion : nullptr;
    return QStringLiteral("%1.%2.%3.%4")
        .arg(v ? v[0] : 0)
        .arg(v ? v[1] : 0)
        .arg(v ? v[2] : 0)
        .arg(v ? v[3] : 0);
}

void Print(const QString& text) {
    std::fputs(text.toLocal8Bit().constData(), stdout);
    std::fflush(stdout);
}

// --help, --help-all and --version, answered in the parser's own form.
// args: the command line without Qt's own options.
int Answer(const QStringList& args) {
    QCommandLineParser parser;
    DescribeCommandLine(parser);
    parser.parse(args);
    if (parser.isSet(QStringLiteral("version"))) {
        Print(ProgramName(args) + QLatin1Char(' ') + VersionText() + QLatin1Char('\n'));
        return 0;
    }
    if (parser.isSet(QStringLiteral("help"))) {
        Print(parser.helpText());
        return 0;
    }
    // Only the parser's own answer lists Qt's options; it ends the process.
    parser.process(args);
    return 0;
}

// Without an application of the caller's, a headless one answers, so that
// the answers need no display and Qt knows its options.
int AnswerInformation(int argc, char** argv) {
    if (QCoreApplication::instance())
        return Answer(Arguments(argc, argv));
    char platformOption[] = "-platform";
    char headless[] = "offscreen";
    std::vector<char*> args(argv, argv + argc);
    args.push_back(platformOption); // the last -platform counts
    args.push_back(headless);
    args.push_back(nullptr);
    int nArgs = argc + 2;
    const QApplication app(nArgs, args.data());
    return Answer(Arguments(nArgs, args.data()));
}

// Set while AfxWinMain runs the program: an exit() meanwhile is not ours.
bool g_bProgramRunning = false;

// Qt's X11 platform ends the process with exit(1) when the display goes. The
// application object, a static made before Qt's own, would then close its
// windows after Qt's statics are gone, and crash: the process ends at once.
void EndWithoutTeardown() {
    if (!g_bProgramRunning)
        return;
    std::fflush(nullptr);
    std::_Exit(EXIT_FAILURE);
}

} // namespace

void fw::SetProgramInfo(const ProgramInfo& info) {
    Program() = info;
}

BOOL AfxWinInit(int argc, char** argv) {
    CWinApp* pApp = AfxGetApp();
    if (!pApp || !QCoreApplication::instance())
        return FALSE;
    // Windows close only through the frames, which end the loop themselves.
    QApplication::setQuitOnLastWindowClosed(false);
    fw::AppState& state = fw::FrameworkSide::State(*pApp);
    state.templates.clear();
    state.recentFiles.clear();
    state.nMaxMRU = 0;
    state.bProfileLoaded = false;
    state.nEndSignal = 0;
    state.arguments.clear();
    // The QApplication took Qt's own options out of the program's command
    // line; a test brings a command line of its own.
    for (int i = 1; i < argc; ++i)
        state.arguments.emplace_back(argv[i]);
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
    if (AsksForInformation(argc, argv))
        return AnswerInformation(argc, argv);
    CWinApp* pApp = AfxGetApp();
    if (!pApp)
        return 1;
    // QApplication keeps argc by reference and takes its own options out of
    // argv.
    int nArgc = argc;
    QApplication app(nArgc, argv);
    if (!AfxWinInit(nArgc, argv))
        return 1;
    // Registered once the application exists: an exit() runs it before the
    // statics made until now are destroyed, the application object's among them.
    static const bool bGuarded = std::atexit(EndWithoutTeardown) == 0;
    g_bProgramRunning = bGuarded;
    const fw::TerminationSignals endOnSignal;
    QGuiApplication::setDesktopFileName(fw::ToQ(Program().pszDesktopId));
    if (const QIcon icon = fw::LoadIcon(Program().nIconId); !icon.isNull())
        QApplication::setWindowIcon(icon);
    int result = 1; // a start that fails is no success
    if (pApp->InitInstance())
        result = pApp->Run();
    else
        pApp->ExitInstance();
    AfxWinTerm();
    g_bProgramRunning = false;
    // Ended by a signal: the status says which, as the signal's own would.
    if (const int nSignal = fw::FrameworkSide::State(*pApp).nEndSignal; nSignal != 0)
        result = 128 + nSignal;
    return result;
}
