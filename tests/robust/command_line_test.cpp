// The program's own answers on the command line, from the built executable:
// --version prints the version, --help the command line and --help-all Qt's
// options too; each ends at once, without a board or a window. An unknown
// option and a missing display end it with one message of its own; the
// manual page names every option --help prints.
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

struct Output {
    int nExitCode = -1;
    std::string out;
    std::string err;
};

// The environment of a session without a display (over ssh, after su), where
// Qt would take its X11 platform; without a runtime folder either, which Qt
// would warn about.
QProcessEnvironment WithoutDisplay() {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QStringLiteral("DISPLAY"));
    environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
    environment.remove(QStringLiteral("XDG_RUNTIME_DIR"));
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    return environment;
}

Output
RunVelmar(const QStringList& args,
          const QProcessEnvironment& environment = QProcessEnvironment::systemEnvironment()) {
    QProcess process;
    process.setProcessEnvironment(environment);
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

// The answers need no display (the platform asked for is not the one used)
// and say nothing on stderr, even where Qt would warn about its runtime folder.
TEST(CommandLine, AnswersNeedNoDisplayAndAreQuiet) {
    for (const char* option : {"--version", "--help", "--help-all", "-h", "-v"}) {
        const Output output = RunVelmar(
            {QStringLiteral("-platform"), QStringLiteral("xcb"), QString::fromLatin1(option)},
            WithoutDisplay());
        EXPECT_EQ(output.nExitCode, 0) << option << ": " << output.err;
        EXPECT_FALSE(output.out.empty()) << option;
        EXPECT_EQ(output.err, "") << option;
    }
}

// An option that neither the program nor Qt knows is named, as written, with
// the usage line, before any display is needed.
TEST(CommandLine, UnknownOptionIsNamedWithTheUsageLine) {
    struct Case {
        QStringList args;
        std::string named;
    };
    const Case cases[] = {
        {{QStringLiteral("--bogus")}, "--bogus"},
        {{QStringLiteral("-x")}, "-x"},
        {{QStringLiteral("--bogus=1"), QStringLiteral("file")}, "--bogus"},
        {{QStringLiteral("-platform"), QStringLiteral("xcb"), QStringLiteral("-reverse"),
          QStringLiteral("--nope")},
         "--nope"},
    };
    for (const Case& c : cases) {
        const Output output = RunVelmar(c.args, WithoutDisplay());
        const std::string expected = "velmar: unknown option '" + c.named + "'\nUsage: ";
        EXPECT_EQ(output.nExitCode, 2) << c.args.join(' ').toStdString() << ": " << output.err;
        EXPECT_EQ(output.err.substr(0, expected.size()), expected) << output.err;
        EXPECT_TRUE(Contains(output.err, "[options] [file]\n")) << output.err;
        EXPECT_EQ(output.out, "");
    }
}

// Without a display the program says so in one line of its own, not Qt's
// advice to reinstall and an abort; Qt's options and a file after "--" are
// no unknown options.
TEST(CommandLine, NoDisplayIsOneLineAndStatusOne) {
    const std::string line =
        "velmar: no display (DISPLAY / WAYLAND_DISPLAY is not set or cannot be opened)\n";
    QProcessEnvironment unreachable = WithoutDisplay();
    unreachable.insert(QStringLiteral("DISPLAY"), QStringLiteral(":4093"));
    for (const QProcessEnvironment& environment : {WithoutDisplay(), unreachable}) {
        for (const QStringList& args :
             {QStringList{}, QStringList{QStringLiteral("-reverse")},
              QStringList{QStringLiteral("--"), QStringLiteral("--bogus")}}) {
            const Output output = RunVelmar(args, environment);
            const std::string where =
                "DISPLAY=" + environment.value(QStringLiteral("DISPLAY")).toStdString() + " " +
                args.join(' ').toStdString();
            EXPECT_EQ(output.nExitCode, 1) << where;
            EXPECT_EQ(output.err, line) << where;
        }
    }
}

// The option names of --help's "Options:" section, each line's names split.
std::set<std::string> HelpOptionNames() {
    const Output help = RunVelmar({QStringLiteral("--help")});
    const QString text = QString::fromStdString(help.out);
    const QString options =
        text.section(QStringLiteral("Options:\n"), 1).section(QStringLiteral("\n\n"), 0, 0);
    std::set<std::string> names;
    for (const QString& line : options.split(QLatin1Char('\n'), Qt::SkipEmptyParts))
        for (const QString& name :
             line.trimmed().section(QStringLiteral("  "), 0, 0).split(QStringLiteral(", ")))
            names.insert(name.toStdString());
    return names;
}

// The names in the headings (the line after each .TP) of the manual page's
// OPTIONS section, its roff escapes and font macros taken off.
std::set<std::string> ManualOptionHeadings() {
    QFile file(QStringLiteral(MANUAL_PAGE));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    const QString page =
        QString::fromUtf8(file.readAll()).replace(QStringLiteral("\\-"), QStringLiteral("-"));
    const QStringList lines = page.section(QStringLiteral(".SH OPTIONS\n"), 1)
                                  .section(QStringLiteral("\n.SH "), 0, 0)
                                  .split(QLatin1Char('\n'));
    std::set<std::string> names;
    static const QRegularExpression separators(QStringLiteral("[\\s\",|]+"));
    for (qsizetype i = 0; i + 1 < lines.size(); ++i) {
        if (lines[i] != QLatin1String(".TP"))
            continue;
        for (const QString& word : lines[i + 1].split(separators, Qt::SkipEmptyParts))
            if (!word.startsWith(QLatin1Char('.')))
                names.insert(word.toStdString());
    }
    return names;
}

TEST(CommandLine, ManualPageNamesEveryOptionHelpPrints) {
    const std::set<std::string> help = HelpOptionNames();
    ASSERT_TRUE(help.contains("--help") && help.contains("--version")) << "help lists no options";
    const std::set<std::string> manual = ManualOptionHeadings();
    ASSERT_FALSE(manual.empty()) << "no option headings in " << MANUAL_PAGE;
    for (const std::string& name : help)
        EXPECT_TRUE(manual.contains(name))
            << "--help prints " << name << "; the manual page has no heading for it";
}
