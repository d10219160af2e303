// Starting the program: the size dialog of the first board comes before the
// main window is shown; a file on the command line becomes the first board;
// a file that cannot be opened, or a resource the main frame needs, ends
// start-up before the main window is ever shown.
#include "app/velmarapp.h"
#include "document/velmardoc.h"
#include "framework/doc.h"
#include "framework/frame.h"
#include "res/resource.h"
#include "res/resources.h"
#include "tests/support/empty_board.h"
#include "tests/support/program.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QWidget>
#include <algorithm>
#include <gtest/gtest.h>

namespace {

// The size dialog, checking that the main window exists but is not shown yet.
ModalQueue::Answer EnterSizeBeforeTheMainWindow(std::string text) {
    return [text](const fw::ModalInfo& info) {
        ASSERT_NE(theApp.m_pMainWnd, nullptr);
        EXPECT_FALSE(theApp.m_pMainWnd->IsWindowVisible());
        EnterSize(text)(info);
    };
}

TEST(StartUp, AsksTheSizeThenShowsOneBoard) {
    Program app;
    ModalQueue& queue = app.Modals();
    queue.Push(EnterSizeBeforeTheMainWindow("8"));
    ASSERT_TRUE(app.Start());
    EXPECT_TRUE(queue.AllAnswered());

    ASSERT_NE(app.MainFrame(), nullptr);
    EXPECT_TRUE(app.MainFrame()->IsWindowVisible());
    const std::vector<CVelmarDoc*> docs = app.Documents();
    ASSERT_EQ(docs.size(), 1u);
    EXPECT_EQ(docs[0]->GetTitle(), CString("Velmar1"));
    EXPECT_EQ(docs[0]->GetViewCount(), 1);
    EXPECT_EQ(docs[0]->m_board.m_nSize, 8);

    CMDIChildWnd* pChild = app.MainFrame()->MDIGetActive();
    ASSERT_NE(pChild, nullptr);
    EXPECT_EQ(pChild->GetWindowText(), CString("Velmar1"));
    const std::string title = app.MainFrame()->GetWindowText().str();
    EXPECT_NE(title.find("Velmar1"), std::string::npos) << title;
    EXPECT_EQ(title.rfind("Velmar", 0), 0u) << title;
}

TEST(StartUp, OpensTheFileNamedOnTheCommandLine) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const std::string path = dir.filePath("monday board").toStdString();
    {
        QFile file(QString::fromStdString(path));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("Q Q Q\n");
    }

    Program app;
    ModalQueue& queue = app.Modals();
    queue.Push(EnterSizeBeforeTheMainWindow("5"));
    ASSERT_TRUE(app.Start({path}));
    EXPECT_TRUE(queue.AllAnswered());

    const std::vector<CVelmarDoc*> docs = app.Documents();
    ASSERT_EQ(docs.size(), 1u);
    EXPECT_EQ(docs[0]->GetTitle(), CString("monday board"));
    // Nothing of the file is read: an empty board of the size entered.
    ExpectEmptyBoards(*docs[0], 5);
    ASSERT_GE(theApp.GetRecentFileCount(), 1);
    EXPECT_EQ(QFileInfo(QString(theApp.GetRecentFile(0))).canonicalFilePath(),
              QFileInfo(QString::fromStdString(path)).canonicalFilePath());
    EXPECT_TRUE(app.MainFrame()->IsWindowVisible());
}

// After "--" every word is a file name, even one that begins with a dash;
// before it, a word with a dash names no file.
TEST(StartUp, AfterDoubleDashANameWithADashIsTheFile) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    {
        QFile file(dir.filePath("-monday"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    const QString previous = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(dir.path()));
    Program app;
    app.SetNextSize(5);
    const bool bStarted = app.Start({"--", "-monday"});
    QDir::setCurrent(previous);
    ASSERT_TRUE(bStarted);
    const std::vector<CVelmarDoc*> docs = app.Documents();
    ASSERT_EQ(docs.size(), 1u);
    EXPECT_EQ(docs[0]->GetTitle(), CString("-monday"));
}

TEST(StartUp, EndsWhenTheFileCannotBeOpened) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const std::string path = dir.filePath("missing").toStdString();

    Program app;
    ModalQueue& queue = app.Modals();
    queue.Push(EnterSizeBeforeTheMainWindow("8"));
    queue.Push(AcceptMessage()); // the framework's own failure message
    EXPECT_FALSE(app.Start({path}));
    EXPECT_TRUE(queue.AllAnswered());
    ASSERT_EQ(queue.MessageTexts().size(), 1u);
    EXPECT_NE(queue.MessageTexts()[0].find("missing"), std::string::npos)
        << queue.MessageTexts()[0];
    EXPECT_TRUE(app.Documents().empty());
    if (app.MainFrame() != nullptr) {
        EXPECT_FALSE(app.MainFrame()->IsWindowVisible());
    }
}

// Each pane takes its width from its string: without the string the main
// frame cannot be made, and start-up ends before any board is asked for.
TEST(StartUp, FailsCleanlyWithoutAPaneString) {
    for (UINT nID : {ID_ERROR_PANE, ID_POSSIBILITIES_PANE}) {
        SCOPED_TRACE(nID);
        CResourceScript script = VelmarResources();
        const auto removed =
            std::erase_if(script.strings, [nID](const CStringResource& s) { return s.id == nID; });
        ASSERT_EQ(removed, 1u);

        Program app;
        ModalQueue& queue = app.Modals(); // no window may open
        EXPECT_FALSE(app.Start({}, &script));
        EXPECT_TRUE(queue.Log().empty());
        EXPECT_TRUE(app.Documents().empty());
        if (app.MainFrame() != nullptr) {
            EXPECT_FALSE(app.MainFrame()->IsWindowVisible());
        }
    }
}

// The same program starts again after a failed start, in the same process.
TEST(StartUp, StartsAgainAfterAFailedStart) {
    {
        CResourceScript script = VelmarResources();
        std::erase_if(script.strings,
                      [](const CStringResource& s) { return s.id == ID_ERROR_PANE; });
        Program app;
        EXPECT_FALSE(app.Start({}, &script));
    }
    Program app;
    ModalQueue& queue = app.Modals();
    queue.Push(EscapeDialog(IDD_START_DIALOG));
    ASSERT_TRUE(app.Start());
    EXPECT_EQ(theApp.GetDocTemplateCount(), 1);
    ASSERT_EQ(app.Documents().size(), 1u);
    EXPECT_EQ(app.Documents()[0]->GetTitle(), CString("Velmar1"));
    EXPECT_EQ(app.Documents()[0]->m_board.m_nSize, 8);
}

} // namespace
