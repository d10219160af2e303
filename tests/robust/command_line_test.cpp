// The program's own answers on the command line, from the built executable:
// --version prints the version, --help the command line and --help-all Qt's
// options too; each ends at once, without a board or a window.
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include <string>

namespace {

struct Output {
    int nExitCode = -1;
    std::string out;
    std::string err;
};

Output RunVelmar(const QStringList& args) {
    QProcess process;
    process.start(QStringLiteral(VELMAR_EXECUTABLE), args);
    Output output;
    // A program that opened its size dialog instead would wait here forever.
    if (!process.waitForFinished(60'000)) {
        process.kill();
        process.waitForFinished();
        ADD_FAILURE() << "velmar " << args.join(' ').toStdString() << " did not end by itself";
        return output;
    }
    output.nExitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    output.out = process.readAllStandardOutput().toStdString();
    output.err = process.readAllStandardError().toStdString();
    return output;
}

bool Contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

} // namespace

TEST(CommandLine, VersionPrintsTheVersionAndEnds) {
    const Output output = RunVelmar({QStringLiteral("--version")});
    EXPECT_EQ(output.nExitCode, 0) << output.err;
    EXPECT_TRUE(Contains(output.out, "1.0.0.1")) << "stdout: " << output.out;
    EXPECT_TRUE(Contains(output.out, "elmar")) << "the program's name: " << output.out;
}

// Help comes in the form of Qt's own parser: --help names the program's
// options and its one argument, --help-all adds Qt's real options.
TEST(CommandLine, HelpListsTheCommandLineAndHelpAllQtsOptions) {
    const Output help = RunVelmar({QStringLiteral("--help")});
    EXPECT_EQ(help.nExitCode, 0) << help.err;
    for (const char* part : {"Usage:", "[file]", "--help", "--help-all", "--version"})
        EXPECT_TRUE(Contains(help.out, part)) << "no \"" << part << "\" in:\n" << help.out;
    EXPECT_FALSE(Contains(help.out, "--platform")) << help.out;

    const Output all = RunVelmar({QStringLiteral("--help-all")});
    EXPECT_EQ(all.nExitCode, 0) << all.err;
    for (const char* part : {"[file]", "--version", "--platform", "--reverse", "--qwindowtitle"})
        EXPECT_TRUE(Contains(all.out, part)) << "no \"" << part << "\" in:\n" << all.out;
}

// The answers need no display: the platform asked for is not the one used.
TEST(CommandLine, AnswersNeedNoDisplay) {
    for (const char* option : {"--version", "--help", "--help-all"}) {
        QProcess process;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.remove(QStringLiteral("DISPLAY"));
        environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        process.setProcessEnvironment(environment);
        process.start(
            QStringLiteral(VELMAR_EXECUTABLE),
            {QStringLiteral("-platform"), QStringLiteral("xcb"), QString::fromLatin1(option)});
        ASSERT_TRUE(process.waitForFinished(60'000)) << option;
        EXPECT_EQ(process.exitStatus(), QProcess::NormalExit) << option;
        EXPECT_EQ(process.exitCode(), 0)
            << option << ": " << process.readAllStandardError().toStdString();
        EXPECT_FALSE(process.readAllStandardOutput().isEmpty()) << option;
    }
}
