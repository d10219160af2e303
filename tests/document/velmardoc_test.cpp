// The board document: the size it takes from the board-size dialog (also
// when the dialog is cancelled after a refused number), its checks on its own
// boards, the search on the caller's board with its result and its Cancel,
// and files that hold nothing.
#include "document/velmardoc.h"

#include "res/resource.h"
#include "tests/support/empty_board.h"
#include "tests/support/input.h"
#include "tests/support/modals.h"
#include "tests/support/size_dialog.h"

#include <QLineEdit>
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

// Answers the size dialog: each refused text with Enter and its message box,
// then the last text with Enter, or Escape when there is none.
ModalQueue::Answer AnswerSize(ModalQueue& queue, std::vector<std::string> refused,
                              std::optional<std::string> accepted) {
    return [&queue, refused, accepted](const fw::ModalInfo& info) {
        ASSERT_EQ(info.templateId, IDD_START_DIALOG);
        QLineEdit* edit = DialogEdit(info, IDC_BOARD_SIZE);
        ASSERT_NE(edit, nullptr);
        for (const std::string& text : refused) {
            TypeInto(edit, text);
            queue.Push(AcceptMessage());
            PressKey(info.widget, Qt::Key_Return);
        }
        if (accepted)
            EnterSize (*accepted)(info);
        else
            EscapeDialog(IDD_START_DIALOG)(info);
    };
}

std::unique_ptr<CVelmarDoc> NewDocument(std::vector<std::string> refused,
                                        std::optional<std::string> accepted) {
    ModalQueue queue;
    queue.Push(AnswerSize(queue, std::move(refused), std::move(accepted)));
    auto doc = std::make_unique<CVelmarDoc>();
    EXPECT_TRUE(queue.AllAnswered()) << "the size dialog did not open";
    return doc;
}

struct DocSizeCase {
    const char* name;
    std::vector<std::string> refused;
    std::optional<std::string> accepted;
    int expectedSize;
};

const DocSizeCase kDocSizeCases[] = {
    {"Escape at once", {}, std::nullopt, 8},
    {"smallest", {}, "3", 3},
    {"largest", {}, "16", 16},
    {"refused, then corrected", {"17"}, "6", 6},
    // The dialog's member holds the refused number here; the grid holds at
    // most 16, so the document takes the proposed 8.
    {"too large, then Escape", {"17"}, std::nullopt, 8},
    {"far too large, then Escape", {"2000000000"}, std::nullopt, 8},
    {"too small, then Escape", {"2"}, std::nullopt, 8},
    {"zero, then Escape", {"0"}, std::nullopt, 8},
    {"empty, then Escape", {""}, std::nullopt, 8},
};

TEST(VelmarDoc, TakesTheSizeOfTheDialogAndStartsEmpty) {
    for (const DocSizeCase& c : kDocSizeCases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<CVelmarDoc> doc = NewDocument(c.refused, c.accepted);
        ExpectEmptyBoards(*doc, c.expectedSize);

        // A new board: no conflict, no dead line, not complete.
        char error[100] = {};
        char possibilities[100] = {};
        int count = -1;
        doc->UpdateAttackMap();
        EXPECT_FALSE(doc->CountConflicts(&count, error));
        EXPECT_FALSE(doc->CheckColumns(&count, possibilities));
        EXPECT_FALSE(doc->CheckRows(&count, possibilities));
        EXPECT_EQ(count, 0);
        EXPECT_STREQ(error, "");
        EXPECT_STREQ(possibilities, "");
        EXPECT_FALSE(doc->IsComplete());
    }
}

// The framework creates documents only through the run-time class.
TEST(VelmarDoc, IsCreatedByItsRunTimeClass) {
    const CRuntimeClass* pClass = RUNTIME_CLASS(CVelmarDoc);
    EXPECT_STREQ(pClass->m_lpszClassName, "CVelmarDoc");
    EXPECT_TRUE(pClass->IsDerivedFrom(RUNTIME_CLASS(CDocument)));

    ModalQueue queue;
    queue.Push(AnswerSize(queue, {}, "5"));
    std::unique_ptr<CObject> object(pClass->CreateObject());
    ASSERT_NE(object, nullptr);
    EXPECT_TRUE(queue.AllAnswered());
    auto* doc = dynamic_cast<CVelmarDoc*>(object.get());
    ASSERT_NE(doc, nullptr);
    ExpectEmptyBoards(*doc, 5);
}

// The checks run on the document's own boards, on one count; each tells
// whether the count so far is above 0, and the first message stays.
TEST(VelmarDoc, ChecksCountOnTheDocumentsBoards) {
    std::unique_ptr<CVelmarDoc> doc = NewDocument({}, "3");
    doc->m_board.m_cells[1][1] = 'Q'; // the middle: rows and columns 1 and 3 are dead
    doc->UpdateAttackMap();
    EXPECT_EQ(doc->m_attackMap.m_cells[1][1], 'x');
    EXPECT_EQ(doc->m_attackMap.m_cells[0][2], 'x');

    char error[100] = {};
    char possibilities[100] = {};
    int count = 7; // reset by the conflict count
    EXPECT_FALSE(doc->CountConflicts(&count, error));
    EXPECT_EQ(count, 0);
    EXPECT_TRUE(doc->CheckColumns(&count, possibilities));
    EXPECT_EQ(count, 2);
    EXPECT_STREQ(possibilities, "Error: too few possibilities vertical: 1");
    EXPECT_TRUE(doc->CheckRows(&count, possibilities));
    EXPECT_EQ(count, 4);
    EXPECT_STREQ(possibilities, "Error: too few possibilities vertical: 1");
    EXPECT_FALSE(doc->IsComplete());

    // Two queens that capture each other: the count is above 0, so the row
    // check answers true although no row is dead.
    doc->m_board.Clear();
    doc->m_board.m_cells[0][0] = 'Q';
    doc->m_board.m_cells[0][2] = 'Q';
    doc->UpdateAttackMap();
    error[0] = 0;
    possibilities[0] = 0;
    EXPECT_TRUE(doc->CountConflicts(&count, error));
    EXPECT_EQ(count, 2);
    EXPECT_STREQ(error, "Q 1, 1 vs Q 1, 3");
    EXPECT_TRUE(doc->CheckRows(&count, possibilities));
    EXPECT_EQ(count, 2);
    EXPECT_STREQ(possibilities, "");
}

// The search works on the board the caller passes and on the caller's store;
// the document's boards stay as they were.
TEST(VelmarDoc, SolvesTheCallersBoardOnly) {
    std::unique_ptr<CVelmarDoc> doc = NewDocument({}, "8");
    doc->m_board.m_cells[0][0] = 'Q';
    doc->UpdateAttackMap();
    const CBoard board = doc->m_board;
    const CBoard attackMap = doc->m_attackMap;

    CBoard position{};
    position.m_nSize = 4;
    position.Clear();
    CBoard store[50];
    int found = 0;
    doc->Solve(position, 0, store, 50, &found, -1, -1);
    EXPECT_EQ(found, 2);
    // The first completion of the empty 4 x 4 board: columns 2, 4, 1, 3 for rows 1 to 4.
    const int expected[4] = {1, 3, 0, 2};
    for (int row = 0; row < 4; ++row)
        EXPECT_EQ(store[0].m_cells[expected[row]][row], 'Q') << "row " << row + 1;

    EXPECT_EQ(std::memcmp(&doc->m_board, &board, sizeof board), 0);
    EXPECT_EQ(std::memcmp(&doc->m_attackMap, &attackMap, sizeof attackMap), 0);
}

// The search's own result comes back from the document: 2 for a position
// that is complete already, 0 for one that the search had to fill.
TEST(VelmarDoc, SolvePassesOnTheSearchResult) {
    std::unique_ptr<CVelmarDoc> doc = NewDocument({}, "8");
    struct ResultCase {
        const char* name;
        int columns[4]; // each row's queen, counted from 0; -1 for none
        int nResult;
        int nFound;
    };
    const ResultCase cases[] = {
        {"empty", {-1, -1, -1, -1}, 0, 2},
        {"complete", {1, 3, 0, 2}, 2, 1},
    };
    for (const ResultCase& c : cases) {
        SCOPED_TRACE(c.name);
        CBoard position{};
        position.m_nSize = 4;
        position.Clear();
        for (int row = 0; row < 4; ++row)
            if (c.columns[row] >= 0)
                position.m_cells[c.columns[row]][row] = 'Q';
        CBoard store[50];
        int found = 0;
        EXPECT_EQ(doc->Solve(position, 0, store, 50, &found, -1, -1), c.nResult);
        EXPECT_EQ(found, c.nFound);
    }
}

// Cancel on the progress window stops the search: the document says so and
// leaves the caller's count as it was.
TEST(VelmarDoc, ACancelledSearchLeavesTheCount) {
    std::unique_ptr<CVelmarDoc> doc = NewDocument({}, "8");
    const ProgressAtOnce atOnce;
    ModalQueue queue;
    queue.Push([](const fw::ModalInfo& info) {
        ASSERT_EQ(info.kind, fw::ModalKind::Progress);
        EXPECT_TRUE(PressButton(info.widget, "Cancel"));
    });
    CBoard position{};
    position.m_nSize = 16;
    position.Clear();
    CBoard store[50];
    int found = 7;
    EXPECT_EQ(doc->Solve(position, 0, store, 50, &found, -1, -1), CVelmarDoc::kSolveCancelled);
    EXPECT_TRUE(queue.AllAnswered()) << "no progress window";
    EXPECT_EQ(found, 7);
}

// A board has no file content: saving stores nothing, opening reads nothing
// and leaves the board as the size dialog made it.
TEST(VelmarDoc, FilesHoldNothing) {
    std::unique_ptr<CVelmarDoc> doc = NewDocument({}, "6");
    doc->m_board.m_cells[2][3] = 'Q';

    std::string saved;
    CArchive store(saved, CArchive::store, doc.get());
    doc->Serialize(store);
    EXPECT_TRUE(saved.empty());

    std::string file = "QQQQ 16\n";
    CArchive load(file, CArchive::load, doc.get());
    doc->Serialize(load);
    EXPECT_EQ(doc->m_board.m_nSize, 6);
    EXPECT_EQ(doc->m_board.m_cells[2][3], 'Q');
    EXPECT_EQ(doc->m_board.m_cells[0][0], ' ');

    EXPECT_TRUE(doc->OnNewDocument());
    EXPECT_EQ(doc->m_board.m_nSize, 6);
    EXPECT_EQ(doc->m_board.m_cells[2][3], 'Q');
    EXPECT_FALSE(doc->IsModified());
}

} // namespace
