// Boards and their windows: File New numbers the boards, Window > New Window
// adds a view on the same board without asking a size, Save writes an empty
// file and takes its name, Open gives an empty board of the size entered, and
// closing or quitting asks nothing.
#include "app/velmarapp.h"
#include "document/velmardoc.h"
#include "framework/doc.h"
#include "framework/frame.h"
#include "res/resource.h"
#include "tests/support/empty_board.h"
#include "tests/support/program.h"
#include "view/velmarview.h"

#include <QAction>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Answers a file dialog with this file; records the name it proposed.
ModalQueue::Answer ChooseFile(std::string path, std::string* pProposed = nullptr) {
    // The lambda keeps its own copy of the path, because it runs only when the dialog opens, after
    // ChooseFile has returned. pProposed is kept as a bare pointer, so the caller's string must
    // still exist by then.
    return [path, pProposed](const fw::ModalInfo& info) {
        EXPECT_EQ(info.kind, fw::ModalKind::FileDialog);
        auto* dialog = qobject_cast<QFileDialog*>(info.widget);
        if (dialog == nullptr) {
            ADD_FAILURE() << "not a file dialog";
            qobject_cast<QDialog*>(info.widget)->reject();
            return;
        }
        // Only the last part of the path is recorded, so a proposal inside some folder still
        // compares equal to "Velmar1". With nothing selected, value(0) gives an empty string
        // instead of reading past the list.
        if (pProposed != nullptr)
            *pProposed = QFileInfo(dialog->selectedFiles().value(0)).fileName().toStdString();
        dialog->selectFile(QString::fromStdString(path));
        // QFileDialog declares accept() protected while QDialog has it public, hence the cast. The
        // call is virtual, so the file dialog's own accept() still runs.
        static_cast<QDialog*>(dialog)->accept();
    };
}

// Each test starts with one open board of size 6. An answer has to be pushed before the key or
// menu item that opens its dialog, because the dialog runs inside that call.
class Boards : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_dir.isValid());
        m_queue.Push(EnterSize("6"));
        ASSERT_TRUE(m_app.Start());
        ASSERT_EQ(m_app.Documents().size(), 1u);
    }
    // An answer still queued here means that a dialog the test counted on never opened. This also
    // covers tests that push an answer without checking the queue themselves.
    void TearDown() override { EXPECT_TRUE(m_queue.AllAnswered()); }

    std::string PathOf(const char* name) const { return m_dir.filePath(name).toStdString(); }
    CVelmarDoc* First() const { return m_app.Documents().at(0); }

    QTemporaryDir m_dir;
    Program m_app;
    // Members are initialised in the order of declaration, so this reference has to stay below
    // m_app.
    ModalQueue& m_queue = m_app.Modals();
};

TEST_F(Boards, FileNewNumbersTheNextBoard) {
    m_queue.Push(EnterSize("4"));
    m_app.Key(Qt::Key_N, Qt::ControlModifier);
    ASSERT_TRUE(m_queue.AllAnswered()) << "Ctrl+N did not ask for a size";

    const std::vector<CVelmarDoc*> docs = m_app.Documents();
    ASSERT_EQ(docs.size(), 2u);
    EXPECT_EQ(docs[1]->GetTitle(), CString("Velmar2"));
    EXPECT_EQ(docs[1]->m_board.m_nSize, 4);
    // The new size must reach the new board alone: the first keeps its 6 beside the 4.
    EXPECT_EQ(docs[0]->m_board.m_nSize, 6);
    ASSERT_NE(m_app.ActiveView(), nullptr);
    EXPECT_EQ(m_app.ActiveView()->GetDocument(), docs[1]);
    const std::string title = m_app.MainFrame()->GetWindowText().str();
    EXPECT_NE(title.find("Velmar2"), std::string::npos) << title;
}

TEST_F(Boards, NewWindowShowsTheSameBoardWithoutAskingASize) {
    QAction* newWindow = MenuItem(m_app.MainWindow(), "&Window", "&New Window");
    ASSERT_NE(newWindow, nullptr);
    newWindow->trigger();
    Idle();

    ASSERT_EQ(m_app.Documents().size(), 1u);
    CVelmarDoc* doc = First();
    ASSERT_EQ(doc->GetViewCount(), 2);
    EXPECT_EQ(doc->GetView(0)->GetDocument(), doc);
    EXPECT_EQ(doc->GetView(1)->GetDocument(), doc);
    EXPECT_NE(doc->GetView(0), doc->GetView(1));
    // Each view in a child window of its own, the new one last.
    const std::vector<CMDIChildWnd*> frames = m_app.ChildFrames();
    ASSERT_EQ(frames.size(), 2u);
    EXPECT_EQ(doc->GetView(0)->GetParentFrame(), frames[0]);
    EXPECT_EQ(doc->GetView(1)->GetParentFrame(), frames[1]);
}

TEST_F(Boards, SaveWritesAnEmptyFileAndTakesItsName) {
    // With a queen on the board, the file size of 0 below shows that saving writes nothing of the
    // position, and the later check shows that the queen stays on the board in memory.
    First()->m_board.m_cells[2][1] = 'Q';
    const std::string path = PathOf("saved board");
    std::string proposed;
    m_queue.Push(ChooseFile(path, &proposed));
    m_app.Key(Qt::Key_S, Qt::ControlModifier);
    ASSERT_TRUE(m_queue.AllAnswered()) << "Ctrl+S asked for no file name";

    EXPECT_EQ(proposed, "Velmar1");
    QFile file(QString::fromStdString(path));
    ASSERT_TRUE(file.exists());
    EXPECT_EQ(file.size(), 0);
    EXPECT_EQ(First()->GetTitle(), CString("saved board"));
    EXPECT_EQ(First()->m_board.m_cells[2][1], 'Q');
    EXPECT_FALSE(First()->IsModified());

    // Saved once, the board has a name: Save asks nothing more.
    m_app.Key(Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(QFile(QString::fromStdString(path)).size(), 0);
}

TEST_F(Boards, OpenGivesAnEmptyBoardOfTheSizeEntered) {
    const std::string path = PathOf("old board");
    {
        // The inner block closes the file, so its eight bytes are on disk before the program opens
        // it.
        QFile file(QString::fromStdString(path));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("QQQQQQQQ");
    }
    m_queue.Push(ChooseFile(path));
    // The file is chosen before the size is asked, so the answers are pushed in that order. The 11
    // differs from the eight bytes in the file and from the first board's 6, so neither can pass
    // for the size entered.
    m_queue.Push(EnterSize("11"));
    m_app.Key(Qt::Key_O, Qt::ControlModifier);
    ASSERT_TRUE(m_queue.AllAnswered());

    std::vector<CVelmarDoc*> docs = m_app.Documents();
    ASSERT_EQ(docs.size(), 2u);
    EXPECT_EQ(docs[1]->GetTitle(), CString("old board"));
    ExpectEmptyBoards(*docs[1], 11);

    // The same file again: its board is brought forward, no size is asked.
    m_queue.Push(ChooseFile(path));
    m_app.Key(Qt::Key_O, Qt::ControlModifier);
    EXPECT_EQ(m_app.Documents().size(), 2u);
}

TEST_F(Boards, ClosingAndQuittingAskNothing) {
    // A queen makes the board differ from a new one, and no answer is queued for a question about
    // saving it.
    First()->m_board.m_cells[0][0] = 'Q';
    QAction* close = MenuItem(m_app.MainWindow(), "&File", "&Close");
    ASSERT_NE(close, nullptr);
    close->trigger();
    Idle();
    EXPECT_TRUE(m_app.Documents().empty());
    EXPECT_EQ(m_app.MainFrame()->GetWindowText(), CString("Velmar"));

    m_queue.Push(EnterSize("5"));
    m_app.Key(Qt::Key_N, Qt::ControlModifier);
    ASSERT_EQ(m_app.Documents().size(), 1u);
    // The first board is closed by now, so First() gives the new board of size 5.
    First()->m_board.m_cells[1][1] = 'Q';
    QAction* exit = MenuItem(m_app.MainWindow(), "&File", "E&xit");
    ASSERT_NE(exit, nullptr);
    exit->trigger();
    Idle();
    EXPECT_TRUE(m_app.Documents().empty());
    EXPECT_EQ(theApp.m_pMainWnd, nullptr);
}

} // namespace
