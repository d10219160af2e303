// The ends a user does not ask for, on the real program run as a child
// process (scripted_velmar.cpp answers its board-size dialog): a termination
// signal ends it as File > Exit does, with the recent-file list of the run
// written; a display that goes away ends it without a crash and with a
// failure status.
#include <QDir>
#include <QFile>
#include <QLockFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <csignal>
#include <string>

#include <sys/stat.h>
#include <sys/types.h>

namespace {

constexpr int kStartMs = 30'000;
constexpr int kEndMs = 30'000;

// The program with settings of its own.
class Child {
public:
    explicit Child(const QProcessEnvironment& extra = {}) {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), m_home.path());
        environment.insert(extra);
        m_process.setProcessEnvironment(environment);
    }
    ~Child() {
        if (m_process.state() != QProcess::NotRunning) {
            m_process.kill();
            m_process.waitForFinished();
        }
    }
    Child(const Child&) = delete;
    Child& operator=(const Child&) = delete;

    QString File(const char* name) const { return m_home.filePath(QString::fromLatin1(name)); }

    void Start(const QStringList& args) {
        m_process.start(QStringLiteral(SCRIPTED_VELMAR), args);
        ASSERT_TRUE(m_process.waitForStarted(kStartMs));
    }

    // True once the program said word on its standard output.
    bool WaitFor(const QByteArray& word) {
        while (!m_said.contains(word + '\n')) {
            if (m_process.state() == QProcess::NotRunning || !m_process.waitForReadyRead(kStartMs))
                return false;
            m_said += m_process.readAllStandardOutput();
        }
        return true;
    }

    void Signal(int nSignal) const { ::kill(static_cast<pid_t>(m_process.processId()), nSignal); }

    // The way it ended: "exit N", or "crash" for a signal that ended it.
    std::string Ending() {
        if (!m_process.waitForFinished(kEndMs))
            return "still running";
        if (m_process.exitStatus() == QProcess::CrashExit)
            return "crash";
        return "exit " + std::to_string(m_process.exitCode());
    }

    std::string Errors() { return m_process.readAllStandardError().toStdString(); }

    // The first entry of the recent-file list in the program's settings.
    QString FirstRecentFile() const {
        const QSettings settings(
            m_home.filePath(QStringLiteral("Local AppWizard-Generated Applications/Velmar.conf")),
            QSettings::IniFormat);
        return settings.value(QStringLiteral("Recent File List/File1")).toString();
    }

private:
    QTemporaryDir m_home;
    QProcess m_process;
    QByteArray m_said;
};

struct SignalCase {
    int nSignal;
    const char* name;
    const char* pszWaitFor; // what the child says once it is where the signal comes
};

constexpr SignalCase kSignalCases[] = {
    {SIGTERM, "SIGTERM", "board"},
    {SIGINT, "SIGINT", "board"},
    {SIGHUP, "SIGHUP", "board"},
    {SIGTERM, "SIGTERM in the board-size dialog", "dialog"},
    {SIGTERM, "SIGTERM in a box of Solve", "box"},
};

} // namespace

// Opened from the command line, the board enters the recent-file list; the
// signal ends the program, which writes the list. In the dialog, the signal
// answers it as Escape would: the board is made with the preset size; in a
// box of Solve likewise, and the command ends.
TEST(UnaskedEnd, TerminationSignalsEndAsExitDoesWritingTheSettings) {
    for (const SignalCase& test : kSignalCases) {
        SCOPED_TRACE(test.name);
        QProcessEnvironment extra;
        if (std::string(test.pszWaitFor) == "dialog")
            extra.insert(QStringLiteral("VELMAR_LEAVE_DIALOG"), QStringLiteral("1"));
        if (std::string(test.pszWaitFor) == "box")
            extra.insert(QStringLiteral("VELMAR_SOLVE_BOX"), QStringLiteral("1"));
        Child child(extra);
        const QString board = child.File("board");
        QFile file(board);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.close();
        child.Start({board});
        ASSERT_TRUE(child.WaitFor(test.pszWaitFor)) << child.Errors();
        child.Signal(test.nSignal);
        EXPECT_EQ(child.Ending(), "exit " + std::to_string(128 + test.nSignal)) << child.Errors();
        EXPECT_EQ(child.FirstRecentFile().toStdString(), board.toStdString());
    }
}

// Settings that cannot be used: a FIFO as the file would block the start in
// open() until a writer came, a directory as its lock or a lock that another
// program keeps would keep the end waiting for ever. Each is given up with a
// warning that names it, the held lock after a bounded wait; the program
// starts, ends on the signal, and leaves what was there as it was.
TEST(UnaskedEnd, SettingsThatCannotBeUsedAreGivenUp) {
    enum class Node { Fifo, Directory, HeldLock };
    struct Case {
        const char* name;
        const char* node; // below the settings folder
        Node kind;
        const char* warning;
    };
    const Case cases[] = {
        {"the settings file a FIFO", "Velmar.conf", Node::Fifo, "is not a regular file"},
        {"the settings file a directory", "Velmar.conf", Node::Directory, "is not a regular file"},
        {"its lock a directory", "Velmar.conf.lock", Node::Directory, "stays locked"},
        {"its lock held by another program", "Velmar.conf.lock", Node::HeldLock, "stays locked"},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        Child child;
        ASSERT_TRUE(QDir().mkpath(child.File("Local AppWizard-Generated Applications")));
        const QString node =
            child.File("Local AppWizard-Generated Applications/") + QLatin1String(test.node);
        const QByteArray nodeName = QFile::encodeName(node);
        QLockFile held(node);
        switch (test.kind) {
        case Node::Fifo:
            ASSERT_EQ(::mkfifo(nodeName.constData(), 0600), 0);
            break;
        case Node::Directory:
            ASSERT_EQ(::mkdir(nodeName.constData(), 0700), 0);
            break;
        case Node::HeldLock:
            ASSERT_TRUE(held.tryLock(0)); // this process lives on: never stale
            break;
        }
        const QString board = child.File("board");
        QFile file(board);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.close();
        child.Start({board});
        ASSERT_TRUE(child.WaitFor("board")) << "no board: " << child.Errors();
        child.Signal(SIGTERM);
        EXPECT_EQ(child.Ending(), "exit " + std::to_string(128 + SIGTERM));
        const std::string errors = child.Errors();
        EXPECT_NE(errors.find(test.warning), std::string::npos) << errors;
        EXPECT_NE(errors.find("Velmar.conf"), std::string::npos) << errors;
        struct stat st {};
        ASSERT_EQ(::lstat(nodeName.constData(), &st), 0);
        const bool bAsItWas = test.kind == Node::Fifo        ? S_ISFIFO(st.st_mode)
                              : test.kind == Node::Directory ? S_ISDIR(st.st_mode)
                                                             : S_ISREG(st.st_mode);
        EXPECT_TRUE(bAsItWas) << "the node was replaced";
    }
}

// An X server of its own (Xvfb), to be taken away.
class XServer {
public:
    XServer() {
        const QString xvfb = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
        if (xvfb.isEmpty())
            return;
        m_server.start(xvfb, {QStringLiteral("-displayfd"), QStringLiteral("1"),
                              QStringLiteral("-screen"), QStringLiteral("0"),
                              QStringLiteral("1024x768x24"), QStringLiteral("-nolisten"),
                              QStringLiteral("tcp")});
        if (!m_server.waitForStarted(kStartMs))
            return;
        QByteArray display;
        while (!display.endsWith('\n') && m_server.waitForReadyRead(kStartMs))
            display += m_server.readAllStandardOutput();
        if (!display.trimmed().isEmpty())
            m_display = QLatin1Char(':') + QString::fromLatin1(display.trimmed());
    }
    ~XServer() { Kill(); }
    XServer(const XServer&) = delete;
    XServer& operator=(const XServer&) = delete;

    const QString& Display() const { return m_display; } // empty: no server
    void Kill() {
        m_server.kill();
        m_server.waitForFinished();
    }

    // The program on this display.
    QProcessEnvironment Environment() const {
        QProcessEnvironment environment;
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        environment.insert(QStringLiteral("DISPLAY"), m_display);
        return environment;
    }

private:
    QProcess m_server;
    QString m_display;
};

// Qt's X11 platform ends the process with exit(1) when the display goes.
// During a wait on workers, as Solve's, the workers are stopped and joined
// first: none of them outlives the data that the exit handlers destroy.
TEST(UnaskedEnd, LostDisplayEndsWithAFailureNotACrash) {
    for (const bool bWorking : {false, true}) {
        SCOPED_TRACE(bWorking ? "during a wait on workers" : "with the board shown");
        XServer server;
        if (server.Display().isEmpty())
            GTEST_SKIP() << "Xvfb is not installed or did not start: a lost X display cannot be "
                            "tried here";
        QProcessEnvironment extra = server.Environment();
        if (bWorking)
            extra.insert(QStringLiteral("VELMAR_ENDLESS_WORK"), QStringLiteral("1"));
        Child child(extra);
        child.Start({});
        ASSERT_TRUE(child.WaitFor(bWorking ? "working" : "board")) << child.Errors();
        // The main window and its board window on the screen, then no screen.
        QThread::msleep(300);
        server.Kill();
        const std::string ending = child.Ending();
        const std::string errors = child.Errors();
        EXPECT_EQ(ending, "exit 1") << errors;
        EXPECT_EQ(errors.find("outlived"), std::string::npos) << errors;
    }
}
