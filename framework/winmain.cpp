// The entry point and the in-process start and end of the application: the
// QApplication, the command line, --help, --help-all and --version, the
// window icon and the desktop file name, unknown options, a missing display,
// and the end when Qt ends the process itself.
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
#include <optional>
#include <utility>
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

void Print(std::FILE* stream, const QString& text) {
    std::fputs(text.toLocal8Bit().constData(), stream);
    std::fflush(stream);
}

// Qt's messages while an application made only to read the command line
// exists: nothing of it is shown, so nothing it says (a missing runtime
// folder, say) concerns the user.
void DropMessage(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (type == QtFatalMsg) {
        qInstallMessageHandler(nullptr);
        qt_message_output(type, context, message);
    }
}

// A headless application that knows Qt's options and takes them out of the
// command line, so that the answers and the check of the options need no
// display.
class HeadlessApplication {
public:
    HeadlessApplication(int argc, char** argv)
        : m_args(argv, argv + argc), m_previous(qInstallMessageHandler(DropMessage)) {
        m_args.push_back(m_platformOption); // the last -platform counts
        m_args.push_back(m_headless);
        m_args.push_back(nullptr);
        m_nArgs = argc + 2;
        m_app.emplace(m_nArgs, m_args.data());
    }
    ~HeadlessApplication() {
        m_app.reset();
        qInstallMessageHandler(m_previous);
    }
    HeadlessApplication(const HeadlessApplication&) = delete;
    HeadlessApplication& operator=(const HeadlessApplication&) = delete;

private:
    char m_platformOption[10] = "-platform";
    char m_headless[10] = "offscreen";
    std::vector<char*> m_args;
    int m_nArgs = 0;
    QtMessageHandler m_previous;
    std::optional<QApplication> m_app;
};

// The first option that neither we nor Qt know, as it was written: its
// dashes kept, a value after '=' left off.
QString UnknownOption(const QCommandLineParser& parser, const QStringList& args) {
    const QStringList unknown = parser.unknownOptionNames();
    if (unknown.isEmpty())
        return {};
    for (const QString& arg : args.sliced(1)) {
        if (arg == QLatin1String("--"))
            break;
        const QString name = arg.section(QLatin1Char('='), 0, 0);
        if (name.startsWith(QLatin1Char('-')) &&
            QStringView(name).mid(name.startsWith(QLatin1String("--")) ? 2 : 1) == unknown.first())
            return name;
    }
    return QLatin1Char('-') + unknown.first();
}

// --help, --help-all, --version and unknown options are answered before the
// program starts, without a display. Returns the exit status when the
// command line was answered, nothing when the program is to start.
std::optional<int> AnswerCommandLine(int argc, char** argv) {
    QCommandLineParser parser;
    DescribeCommandLine(parser);
    // Qt's own options are unknown to the parser until an application
    // exists: they are told apart below, only when something is unknown.
    parser.parse(Arguments(argc, argv));
    if (parser.isSet(QStringLiteral("version"))) {
        Print(stdout, ProgramName(Arguments(argc, argv)) + QLatin1Char(' ') + VersionText() +
                          QLatin1Char('\n'));
        return 0;
    }
    const bool bHelp = parser.isSet(QStringLiteral("help"));
    const bool bHelpAll = parser.isSet(QStringLiteral("help-all"));
    if (!bHelp && !bHelpAll && parser.unknownOptionNames().isEmpty())
        return std::nullopt;
    // The usage line names the program as it was started, which the parser
    // reads from the application; and only the application knows Qt's options.
    std::optional<HeadlessApplication> headless;
    if (!QCoreApplication::instance())
        headless.emplace(argc, argv);
    const QStringList args = headless ? QCoreApplication::arguments() : Arguments(argc, argv);
    parser.parse(args);
    if (bHelp && !bHelpAll) {
        Print(stdout, parser.helpText());
        return 0;
    }
    // Only the parser's own answer lists Qt's options; it ends the process.
    if (bHelpAll)
        parser.process(args);
    const QString unknown = UnknownOption(parser, args);
    if (unknown.isEmpty())
        return std::nullopt;
    Print(stderr,
          QStringLiteral("%1: unknown option '%2'\n%3\n")
              .arg(ProgramName(args), unknown, parser.helpText().section(QLatin1Char('\n'), 0, 0)));
    return 2;
}

// Qt's platform plugins end the process with a fatal message, and the advice
// to reinstall, when they cannot reach a display. While the application is
// made, Qt's messages are held back: without a display the user reads one
// line of ours and the program ends with status 1; otherwise they go out as
// they came.
class DisplayCheck {
public:
    DisplayCheck() : m_previous(qInstallMessageHandler(Hold)) { s_pCheck = this; }
    ~DisplayCheck() {
        qInstallMessageHandler(m_previous);
        s_pCheck = nullptr;
        Release();
    }
    DisplayCheck(const DisplayCheck&) = delete;
    DisplayCheck& operator=(const DisplayCheck&) = delete;

private:
    struct Held {
        QtMsgType type;
        QByteArray category;
        QString text;
    };

    static void Hold(QtMsgType type, const QMessageLogContext& context, const QString& text) {
        DisplayCheck& check = *s_pCheck;
        if (text.contains(QLatin1String("could not connect to display")) ||
            text.contains(QLatin1String("wl_display")))
            check.m_bNoDisplay = true;
        if (type != QtFatalMsg) {
            check.m_held.push_back({type, context.category, text});
            return;
        }
        if (check.m_bNoDisplay) {
            Print(stderr, QStringLiteral("%1: no display (DISPLAY / WAYLAND_DISPLAY is not set or "
                                         "cannot be opened)\n")
                              .arg(fw::ToQ(Program().pszName)));
            std::fflush(nullptr);
            // Inside the application's constructor: nothing is made yet that
            // an ordinary exit would have to end.
            std::_Exit(EXIT_FAILURE);
        }
        qInstallMessageHandler(check.m_previous);
        check.Release();
        qt_message_output(type, context, text);
    }

    void Release() {
        for (const Held& held : std::exchange(m_held, {})) {
            const QMessageLogContext context(nullptr, 0, nullptr, held.category.constData());
            qt_message_output(held.type, context, held.text);
        }
    }

    static inline DisplayCheck* s_pCheck = nullptr;
    QtMessageHandler m_previous;
    std::vector<Held> m_held;
    bool m_bNoDisplay = false;
};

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
    if (const std::optional<int> nAnswered = AnswerCommandLine(argc, argv))
        return *nAnswered;
    CWinApp* pApp = AfxGetApp();
    if (!pApp)
        return 1;
    // QApplication keeps argc by reference and takes its own options out of
    // argv.
    int nArgc = argc;
    std::optional<QApplication> app;
    {
        const DisplayCheck check;
        app.emplace(nArgc, argv);
    }
    if (!AfxWinInit(nArgc, argv))
        return 1;
    // Registered once the application exists: an exit() runs it before the
    // statics made until now are destroyed, the application object's among them.
    static const bool bGuarded = std::atexit(EndWithoutTeardown) == 0;
    g_bProgramRunning = bGuarded;
    const fw::TerminationSignals endOnSignal;
    const fw::LostDisplayWatch endWorkWithTheDisplay;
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
