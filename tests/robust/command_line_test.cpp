// The program's own answers on the command line, from the built executable:
// --version prints the version and --help the command line with Qt's
// platform options; both end at once, without a board or a window.
#include <QProcess>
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

TEST(CommandLine, HelpListsTheCommandLineWithQtsPlatformOptions) {
    const Output output = RunVelmar({QStringLiteral("--help")});
    EXPECT_EQ(output.nExitCode, 0) << output.err;
    for (const char* part : {"Usage:", "--help", "--version", "-platform"})
        EXPECT_TRUE(Contains(output.out, part)) << "no \"" << part << "\" in:\n" << output.out;
    // The one argument: a board file to open.
    EXPECT_TRUE(Contains(output.out, "file")) << output.out;
}
