// Documents: titles, save and save-as writing what Serialize wrote, opening
// through Serialize, failures with the framework's messages, a file already
// open, windows on one document, and the recent-file list across restarts.
#include "tests/support/test_app.h"
#include "tests/support/test_ids.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTemporaryDir>

#include <sys/stat.h>

namespace {

// The marker tells a file that can't be opened from an empty one, which gives an empty string.
std::string ReadAll(const std::string& path) {
    QFile file(QString::fromStdString(path));
    if (!file.open(QIODevice::ReadOnly))
        return "<missing>";
    return file.readAll().toStdString();
}

// Replaces whatever the file held; the content reaches the disk when the QFile goes out of scope.
// A failed open ends only this helper, and the calling test goes on.
void WriteFile(const std::string& path, const char* content) {
    QFile file(QString::fromStdString(path));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(content);
}

// -1 means that there is no MDI area at all, 0 that it has no windows.
int ChildCount(QWidget* mainWindow) {
    auto* area = mainWindow->findChild<QMdiArea*>();
    return area ? static_cast<int>(area->subWindowList().size()) : -1;
}

// Keeps the order of the list, index 0 being the most recent file.
std::vector<std::string> RecentFiles() {
    std::vector<std::string> files;
    for (int i = 0; i < theApp.GetRecentFileCount(); ++i)
        files.emplace_back(theApp.GetRecentFile(i));
    return files;
}

class DocumentTest : public testing::Test {
protected:
    void SetUp() override {
        // Must come before a test makes its session, or the recent files of an earlier test would
        // show up in this one.
        ClearTestSettings();
        ASSERT_TRUE(m_dir.isValid());
    }
    std::string path(const char* name) const { return m_dir.filePath(name).toStdString(); }
    // Deletes the folder and its files when the fixture goes, which is after the locals of the
    // test body, the session among them, are gone.
    QTemporaryDir m_dir;
};

} // namespace

TEST_F(DocumentTest, NewDocumentsAreNumberedFromTheDocName) {
    {
        // The inner scope ends this session before the next one starts, as a restart would.
        AppSession session;
        ASSERT_TRUE(session.started());
        theApp.OnFileNew();
        theApp.OnFileNew();
        Idle();
        CDocTemplate* pTemplate = session.docTemplate();
        // Three, not two: the session starts with one document of its own.
        ASSERT_EQ(pTemplate->GetDocumentCount(), 3);
        std::string titles;
        for (int i = 0; i < 3; ++i)
            titles += std::string(pTemplate->GetDocument(i)->GetTitle()) + " ";
        EXPECT_EQ(titles, "Test1 Test2 Test3 ");
        CString field;
        EXPECT_TRUE(pTemplate->GetDocString(field, CDocTemplate::regFileTypeName));
        EXPECT_EQ(std::string(field), "Test Document");
    }
    // The numbering begins again at 1 and is not carried over.
    AppSession again;
    EXPECT_EQ(std::string(again.docTemplate()->GetDocument(0)->GetTitle()), "Test1");
}

TEST_F(DocumentTest, SaveAsWritesWhatSerializeWroteAndProposesTheTitle) {
    AppSession session;
    ASSERT_TRUE(session.started());
    const std::string target = path("board.tst");
    // Stands in for the user: it supplies the file name and the button, and records the names
    // proposed and the messages shown.
    ModalAnswers answers;
    answers.fileName = target;
    answers.install();
    CDocument* pDoc = session.activeView()->GetDocument();
    ASSERT_TRUE(MenuAction(session.mainWidget(), ID_FILE_SAVE_AS));
    MenuAction(session.mainWidget(), ID_FILE_SAVE_AS)->trigger();
    Idle();
    // The name proposed is the bare title, with no extension.
    EXPECT_EQ(answers.proposedFiles, std::vector<std::string>{"Test1"});
    EXPECT_EQ(ReadAll(target), CTestDoc::kContent);
    EXPECT_EQ(std::string(pDoc->GetTitle()), "board.tst");
    EXPECT_EQ(std::string(pDoc->GetPathName()), target);
    EXPECT_EQ(RecentFiles(), std::vector<std::string>{target});
    EXPECT_EQ(session.mainWidget()->windowTitle().toStdString(), "Test - board.tst");

    // Save now writes the same file without asking.
    WriteFile(target, "changed");
    // The file was overwritten just above, so the content can return only if Save really writes.
    MenuAction(session.mainWidget(), ID_FILE_SAVE)->trigger();
    Idle();
    // Still the one proposal from Save As: no second file dialog came up.
    EXPECT_EQ(answers.proposedFiles.size(), 1u);
    EXPECT_EQ(ReadAll(target), CTestDoc::kContent);
    EXPECT_TRUE(answers.messages.empty());
}

TEST_F(DocumentTest, ReplacingAFileIsAskedAndNoKeepsIt) {
    AppSession session;
    ASSERT_TRUE(session.started());
    WriteFile(path("old.tst"), "old");
    ModalAnswers answers;
    answers.fileName = path("old.tst");
    // The answer to the question about replacing; the file dialog itself is answered with the
    // name.
    answers.answer = IDNO;
    answers.install();
    // Without a path DoSave asks for one; given a path, as in the next test, it goes straight to
    // writing.
    EXPECT_FALSE(session.activeView()->GetDocument()->DoSave(nullptr));
    ASSERT_EQ(answers.messages.size(), 1u);
    EXPECT_EQ(answers.messages[0], "old.tst already exists.\nDo you want to replace it?");
    EXPECT_EQ(ReadAll(path("old.tst")), "old");
}

TEST_F(DocumentTest, AFailedSaveTellsAndChangesNothing) {
    AppSession session;
    ASSERT_TRUE(session.started());
    ModalAnswers answers;
    answers.install();
    CDocument* pDoc = session.activeView()->GetDocument();
    // The folder does not exist, so the file can't be created.
    const std::string target = path("no-such-folder/board.tst");
    EXPECT_FALSE(pDoc->DoSave(target.c_str()));
    EXPECT_EQ(answers.messages, std::vector<std::string>{"Failed to save document."});
    // Title, path and recent list may change only once the file is written; after a failure the
    // document is still the unnamed Test1.
    EXPECT_EQ(std::string(pDoc->GetTitle()), "Test1");
    EXPECT_TRUE(pDoc->GetPathName().IsEmpty());
    EXPECT_TRUE(RecentFiles().empty());
}

TEST_F(DocumentTest, OpeningWhatIsNoFileFailsCleanlyWithTheMessage) {
    // A pipe would block the open and a device never ends: neither may hang.
    const std::string fifo = path("pipe.tst");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const std::string cases[] = {path("missing.tst"), m_dir.path().toStdString(), fifo,
                                 "/dev/zero"};
    AppSession session;
    ASSERT_TRUE(session.started());
    for (const std::string& name : cases) {
        // New for each case, so that the messages of the case before don't count.
        ModalAnswers answers;
        answers.install();
        EXPECT_EQ(theApp.OpenDocumentFile(name.c_str()), nullptr) << name;
        Idle();
        EXPECT_EQ(answers.messages, std::vector<std::string>{"Cannot open file " + name + "."})
            << name;
        // The one document and the one window are those of the start: a failed open leaves nothing
        // half made behind.
        EXPECT_EQ(session.docTemplate()->GetDocumentCount(), 1) << name;
        EXPECT_EQ(ChildCount(session.mainWidget()), 1) << name;
        EXPECT_TRUE(RecentFiles().empty()) << name;
    }
}

TEST_F(DocumentTest, OpenReadsThroughSerializeAndAnOpenFileIsOnlyActivated) {
    AppSession session;
    ASSERT_TRUE(session.started());
    WriteFile(path("in.tst"), "stored bytes");
    // Null both when the open fails and when the document is of another class; the check below
    // catches either.
    auto* pDoc = dynamic_cast<CTestDoc*>(theApp.OpenDocumentFile(path("in.tst").c_str()));
    ASSERT_NE(pDoc, nullptr);
    EXPECT_EQ(pDoc->m_loaded, "stored bytes");
    EXPECT_EQ(std::string(pDoc->GetTitle()), "in.tst");
    // Back to the first document, then the same file by another spelling.
    session.docTemplate()->GetDocument(0)->GetView(0)->GetParentFrame()->ActivateFrame();
    Idle();
    // "/./" names the same file with a different string, so a plain comparison of paths would open
    // it a second time.
    const std::string other = m_dir.path().toStdString() + "/./in.tst";
    EXPECT_EQ(theApp.OpenDocumentFile(other.c_str()), pDoc);
    Idle();
    EXPECT_EQ(session.docTemplate()->GetDocumentCount(), 2);
    // Means something only because the first document was activated in between; otherwise this one
    // would have been active all along.
    EXPECT_EQ(session.activeView()->GetDocument(), pDoc);
}

TEST_F(DocumentTest, ADocumentLivesAsLongAsItsLastWindow) {
    AppSession session;
    ASSERT_TRUE(session.started());
    QWidget* main = session.mainWidget();
    // Valid only while the document has a window. After the last close below, only the counts are
    // checked and the pointer is left alone.
    CDocument* pDoc = session.activeView()->GetDocument();
    MenuAction(main, ID_WINDOW_NEW)->trigger();
    Idle();
    ASSERT_EQ(pDoc->GetViewCount(), 2);
    auto* area = main->findChild<QMdiArea*>();
    std::string titles;
    for (QMdiSubWindow* sub : area->subWindowList(QMdiArea::CreationOrder))
        titles += sub->windowTitle().toStdString() + " ";
    // With two windows on one document, each title gets its number after a colon.
    EXPECT_EQ(titles, "Test1:1 Test1:2 ");
    area->subWindowList().constFirst()->close();
    Idle();
    ASSERT_EQ(ChildCount(main), 1);
    // One window has gone and the document stays, with one view.
    EXPECT_EQ(session.docTemplate()->GetDocumentCount(), 1);
    EXPECT_EQ(pDoc->GetViewCount(), 1);
    area->subWindowList().constFirst()->close();
    Idle();
    EXPECT_EQ(ChildCount(main), 0);
    EXPECT_EQ(session.docTemplate()->GetDocumentCount(), 0);
}

TEST_F(DocumentTest, RecentFilesSurviveARestartMostRecentFirstAtMostFour) {
    std::vector<std::string> files;
    for (const char* name : {"a", "b", "c", "d", "e"}) {
        files.push_back(path(name));
        WriteFile(files.back(), name);
    }
    {
        // Has to end before the second session, which reads the list back from the settings.
        AppSession session;
        ASSERT_TRUE(session.started());
        for (const std::string& file : files)
            ASSERT_NE(theApp.OpenDocumentFile(file.c_str()), nullptr);
        theApp.OpenDocumentFile(files[2].c_str()); // open already: moves nothing
    }
    // Five files were opened and four are kept, so "a" drops out. Had opening "c" again moved it
    // to the front, the order would be c, e, d, b.
    const std::vector<std::string> expected{files[4], files[3], files[2], files[1]};
    AppSession session;
    ASSERT_TRUE(session.started());
    EXPECT_EQ(RecentFiles(), expected);
    Idle();
    QAction* first = MenuAction(session.mainWidget(), ID_FILE_MRU_FILE1);
    ASSERT_NE(first, nullptr);
    // The ampersand makes the digit the key for the entry; the full path follows.
    EXPECT_EQ(first->text().toStdString(), "&1 " + files[4]);
    EXPECT_TRUE(first->isEnabled());

    // An entry whose file has gone gets the message and leaves the list.
    ASSERT_TRUE(QFile::remove(QString::fromStdString(files[4])));
    ModalAnswers answers;
    answers.install();
    first->trigger();
    Idle();
    EXPECT_EQ(answers.messages, std::vector<std::string>{"Cannot open file " + files[4] + "."});
    // The others move up, and "a", dropped earlier, does not come back. The extra parentheses keep
    // the commas in the braces from splitting the macro's arguments.
    EXPECT_EQ(RecentFiles(), (std::vector<std::string>{files[3], files[2], files[1]}));
}

TEST_F(DocumentTest, ADamagedSettingsFileKeepsOnlyWhatReadsAsFileNames) {
    {
        AppSession session; // makes the settings folder
    }
    const std::string settings = TestSettingsPath();
    QDir().mkpath(QFileInfo(QString::fromStdString(settings)).path());
    // A value of another type, a broken variant, a line that is no entry.
    const std::string content = "[Recent File List]\nFile1=@Variant(\\0\\0\\0\\x7f\\0\\0)\n"
                                "File2=@ByteArray(\\x1\\x2)\nFile3=" +
                                path("kept") + "\n[[[\ngarbage\n";
    WriteFile(settings, content.c_str());
    AppSession session;
    EXPECT_TRUE(session.started());
    // The good third entry moves up to first place. No file "kept" was ever created, so loading
    // the list does not ask whether its files exist; that comes out when an entry is opened.
    EXPECT_EQ(RecentFiles(), std::vector<std::string>{path("kept")});
}
