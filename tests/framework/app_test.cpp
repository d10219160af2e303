// The application's start and end: the command line, a failing start that
// never shows the main window, --version and --help.
#include "tests/support/test_app.h"
#include "tests/support/test_ids.h"
#include "tests/support/test_resources.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <QWidget>

TEST(AppStart, NoArgumentOpensOneNewDocumentAndShowsTheMainWindow) {
    // Settings are cleared before the session exists, because constructing the session already
    // runs the start.
    ClearTestSettings();
    AppSession session;
    ASSERT_TRUE(session.started());
    EXPECT_TRUE(session.mainWidget()->isVisible());
    ASSERT_EQ(session.docTemplate()->GetDocumentCount(), 1);
    EXPECT_EQ(std::string(session.docTemplate()->GetDocument(0)->GetTitle()), "Test1");
    EXPECT_STREQ(theApp.m_pszAppName, "FrameworkTest");
}

TEST(AppStart, AFileArgumentOpensItAndEntersTheRecentList) {
    ClearTestSettings();
    QTemporaryDir dir;
    const std::string file = dir.filePath("given.tst").toStdString();
    QFile f(QString::fromStdString(file));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // The file stays empty; it only has to exist on disk and be closed before the start opens it.
    f.close();
    AppSession session({file});
    ASSERT_TRUE(session.started());
    ASSERT_EQ(session.docTemplate()->GetDocumentCount(), 1);
    EXPECT_EQ(std::string(session.docTemplate()->GetDocument(0)->GetTitle()), "given.tst");
    // The title is the bare file name, while the recent list keeps the full path that was passed.
    ASSERT_EQ(theApp.GetRecentFileCount(), 1);
    EXPECT_EQ(std::string(theApp.GetRecentFile(0)), file);
}

TEST(AppStart, AFileThatCannotBeOpenedEndsTheStartBeforeTheWindowShows) {
    ClearTestSettings();
    QTemporaryDir dir;
    const std::string missing = dir.filePath("missing.tst").toStdString();
    ModalAnswers answers;
    // Must come before the session: the message box appears during the start, inside the
    // constructor.
    answers.install();
    // Begins as true so that the check after the block passes only if the block really assigned
    // it.
    bool shownBeforeEnd = true;
    {
        AppSession session({missing});
        EXPECT_FALSE(session.started());
        // A failed start may leave no main widget, so the pointer is tested before its visibility.
        shownBeforeEnd = session.mainWidget() && session.mainWidget()->isVisible();
        // Comparing the whole vector also proves that exactly one message appeared.
        EXPECT_EQ(answers.messages, std::vector<std::string>{"Cannot open file " + missing + "."});
    }
    // The session has been destroyed by now, so the main window pointer is checked after its
    // teardown.
    EXPECT_FALSE(shownBeforeEnd);
    EXPECT_EQ(theApp.m_pMainWnd, nullptr);
}

TEST(AppStart, AMainFrameWhoseCreationFailsFailsTheStart) {
    // A global switch: it has to be set before the session starts and reset below, or later tests
    // would fail to start too.
    g_failMainFrameCreate = true;
    {
        AppSession session;
        EXPECT_FALSE(session.started());
        // Checked while the session is still alive, so the null comes from the failed start and
        // not from the teardown.
        EXPECT_EQ(theApp.m_pMainWnd, nullptr);
    }
    g_failMainFrameCreate = false;
}

TEST(AppStart, VersionAndHelpArePrintedWithoutStarting) {
    // No session is built here, so the test supplies the resources itself before calling the entry
    // point.
    fw::SetResourceScript(&TestResources());
    char program[] = "/usr/bin/velmar";
    char version[] = "--version";
    // Laid out like a real argv: writable strings and a closing null that the count of 2 leaves
    // out.
    char* versionArgs[] = {program, version, nullptr};
    testing::internal::CaptureStdout();
    EXPECT_EQ(AfxWinMain(2, versionArgs), 0);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "velmar 1.0.0.1\n");

    char help[] = "--help";
    char* helpArgs[] = {program, help, nullptr};
    // Google Test allows one stdout capture at a time; the first was ended by reading it above.
    testing::internal::CaptureStdout();
    EXPECT_EQ(AfxWinMain(2, helpArgs), 0);
    const std::string text = testing::internal::GetCapturedStdout();
    // Qt's own options are listed by --help-all, which ends the process
    // (tests/robust/command_line_test.cpp runs it).
    for (const char* expected : {"[file]", "--help", "--help-all", "--version"})
        EXPECT_NE(text.find(expected), std::string::npos) << expected;
    EXPECT_EQ(theApp.m_pMainWnd, nullptr);
}
