// Tools > Solve on a board: the count, the walk through the stored
// completions with its questions, and how each way of ending it leaves the
// board. Every message box is read and answered through the testing seam,
// with the board as it stands behind the question.
#include "document/velmardoc.h"
#include "framework/frame.h"
#include "res/resource.h"
#include "tests/board/board_fixtures.h"
#include "tests/support/board_window.h"
#include "tests/support/modals.h"
#include "tests/support/pictures.h"
#include "tests/support/program.h"
#include "view/velmarview.h"

#include <QApplication>
#include <QPainter>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace {

constexpr int kHangGuardMs = 240'000;

const char* const kLastSolution = "This was the last solution.\nWant to see them again?";
const char* const kLastStored = "This was the last stored solution.\nWant to see them again?";

std::string CountText(int nFound) {
    return std::to_string(nFound) + " Solution(s) found.";
}

std::string MoreThanStoredText(int nFound) {
    return std::to_string(nFound) + " solutions found.\nThis is more than that are stored (" +
           std::to_string(CVelmarView::kStoreCapacity) + " are stored).";
}

std::string SolutionText(int nIndex) {
    return "Solution " + std::to_string(nIndex) + ".\nThis Solution?";
}

// One message box as the user saw it, with the board behind it.
struct Shown {
    std::string text;
    UINT type;
    std::vector<int> columns; // each row's queen column, counted from 1
    CBoard board;
    QImage picture;
    QRect boxFrame;   // on the screen
    QRect boardFrame; // the board window, on the screen
    QImage screen;    // the main window with the box where it stands
};

// What the user sees of the main window and a box standing on the screen.
QImage ScreenPicture(QWidget* pMain, QWidget* pBox) {
    const QRect all = pMain->frameGeometry().united(pBox->frameGeometry());
    QImage image(all.size(), QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    QPainter painter(&image);
    painter.drawPixmap(pMain->frameGeometry().topLeft() - all.topLeft(), pMain->grab());
    painter.drawPixmap(pBox->frameGeometry().topLeft() - all.topLeft(), pBox->grab());
    return image;
}

// Runs Tools > Solve and answers its boxes in order. The progress window of
// a long search is left to run, or cancelled.
class SolveRun {
public:
    SolveRun(Program& program, BoardWindow& board) : m_program(program), m_board(board) {}

    SolveRun& Answer(const std::string& answer, int nTimes = 1) {
        m_answers.insert(m_answers.end(), static_cast<std::size_t>(nTimes), answer);
        return *this;
    }
    SolveRun& CancelTheProgress() {
        m_bCancelProgress = true;
        return *this;
    }
    SolveRun& KeepPictures() {
        m_bPictures = true;
        return *this;
    }

    void Run() {
        // Every window of the command comes here, the progress window too.
        m_program.Modals().AnswerEvery([this](const fw::ModalInfo& info) { OnModal(info); });
        m_program.Command(ID_TOOLS_SOLVE);
        m_program.Modals().SetHandler({});
        EXPECT_EQ(m_nNext, m_answers.size()) << "answers left over";
    }

    std::vector<Shown> shown;
    bool bProgressShown = false;

private:
    void OnModal(const fw::ModalInfo& info) {
        if (info.kind == fw::ModalKind::Progress) {
            bProgressShown = true;
            if (m_bCancelProgress) {
                EXPECT_TRUE(PressButton(info.widget, "Cancel"));
                return;
            }
            // Not a time limit on the search: a progress window that stays
            // after the search has ended would hold the test for ever, so
            // after a very generous while it fails the test and is cancelled.
            QPointer<QWidget> pWindow = info.widget;
            QTimer::singleShot(kHangGuardMs, pWindow, [pWindow] {
                ADD_FAILURE() << "the progress window is still open";
                PressButton(pWindow, "Cancel");
            });
            return;
        }
        ASSERT_EQ(info.kind, fw::ModalKind::MessageBox);
        QWidget* pFrame = m_board.View()->GetParentFrame()->GetSafeHwnd();
        shown.push_back({info.text, info.type, QueenColumns(m_board.Board()), m_board.Board(),
                         m_bPictures ? m_board.Render() : QImage(), info.widget->frameGeometry(),
                         QRect(pFrame->mapToGlobal(QPoint(0, 0)), pFrame->size()),
                         m_bPictures ? ScreenPicture(pFrame->window(), info.widget) : QImage()});
        if (m_nNext == m_answers.size()) {
            ADD_FAILURE() << "no answer left for: " << info.text;
            Dismiss(info.widget);
            return;
        }
        EXPECT_TRUE(PressButton(info.widget, m_answers[m_nNext])) << m_answers[m_nNext];
        ++m_nNext;
    }

    Program& m_program;
    BoardWindow& m_board;
    std::vector<std::string> m_answers;
    std::size_t m_nNext = 0;
    bool m_bCancelProgress = false;
    bool m_bPictures = false;
};

// The board as an analysis leaves it: attack map rebuilt, no stale count.
void ExpectAnalysed(const BoardWindow& board) {
    CBoard attackMap{};
    ComputeAttackMap(board.Board(), attackMap);
    EXPECT_TRUE(SameRecord(board.Doc()->m_attackMap, attackMap));
    int nCount = 0;
    char szMessage[kMessageBufferSize] = "";
    board.Board().CountConflicts(&nCount, szMessage);
    CheckColumns(board.Board(), attackMap, &nCount, szMessage);
    CheckRows(board.Board(), attackMap, &nCount, szMessage);
    EXPECT_EQ(board.View()->m_nErrorCount, nCount);
    EXPECT_EQ(board.View()->m_bSolved != 0, board.Board().IsComplete());
}

class ViewSolve : public ::testing::Test {
protected:
    void Start(int n, const std::vector<Square>& queens = {}) {
        program.emplace(n);
        board.emplace(program->ActiveView());
        board->SetClientSize(520, 480);
        board->SetPosition(MakeBoard(n, queens));
        before = board->Board();
    }
    SolveRun Solve() { return SolveRun(*program, *board); }

    std::optional<Program> program;
    std::optional<BoardWindow> board;
    CBoard before{};
};

} // namespace

// The whole walk on the empty 4 x 4 board: both completions, the end
// question, once more from the start, and No at the end brings the empty
// board back.
TEST_F(ViewSolve, WalksTheCompletionsOfAnEmpty4x4Board) {
    Start(4);
    SolveRun run = Solve();
    run.Answer("OK").Answer("No", 2).Answer("Yes").Answer("No", 2).Answer("No").KeepPictures();
    run.Run();

    struct Expected {
        std::string text;
        UINT type;
        std::vector<int> columns;
    };
    const std::vector<Expected> expected = {
        {CountText(2), MB_OK, {0, 0, 0, 0}},
        {SolutionText(0), MB_YESNOCANCEL, {2, 4, 1, 3}},
        {SolutionText(1), MB_YESNOCANCEL, {3, 1, 4, 2}},
        {kLastSolution, MB_YESNO, {3, 1, 4, 2}},
        {SolutionText(0), MB_YESNOCANCEL, {2, 4, 1, 3}},
        {SolutionText(1), MB_YESNOCANCEL, {3, 1, 4, 2}},
        {kLastSolution, MB_YESNO, {3, 1, 4, 2}},
    };
    ASSERT_EQ(run.shown.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE("box " + std::to_string(i));
        EXPECT_EQ(run.shown[i].text, expected[i].text);
        EXPECT_EQ(run.shown[i].type & 0xF, expected[i].type);
        EXPECT_EQ(run.shown[i].columns, expected[i].columns);
    }
    // Behind the first question the board shows the completion, solved.
    const QImage& picture = run.shown[1].picture;
    SavePicture(picture, "solve 4x4 solution 0");
    for (int row = 0; row < 4; ++row) {
        const int col = expected[1].columns[static_cast<std::size_t>(row)] - 1;
        EXPECT_GT(CountBlueInk(picture, board->SquareInside(col, row)), 0) << "row " << row + 1;
    }
    EXPECT_TRUE(
        IsColour(picture.pixel(board->Device(10 + board->Cell() / 2, 10)), kSolvedGridColor));

    EXPECT_TRUE(SameRecord(board->Board(), before));
    ExpectAnalysed(*board);
}

// The count text, the numbered boxes and the end question for positions
// with no, one, a few, exactly 50 and more than 50 completions.
TEST_F(ViewSolve, CountsAndStoresTheCompletions) {
    struct SolveCase {
        const char* name;
        int n;
        std::vector<Square> queens;
        std::string countText;
        int nBoxes; // completions shown before the end question
        const char* pszEnd;
        std::vector<std::pair<int, std::vector<int>>> boxes; // index, columns
    };
    const std::vector<SolveCase> cases = {
        {"empty 3 x 3", 3, {}, CountText(0), 0, nullptr, {}},
        {"two queens that capture", 8, {{1, 1}, {2, 2}}, CountText(0), 0, nullptr, {}},
        {"already solved",
         8,
         {{1, 1}, {5, 2}, {8, 3}, {6, 4}, {3, 5}, {7, 6}, {2, 7}, {4, 8}},
         CountText(1),
         1,
         kLastSolution,
         {{0, {1, 5, 8, 6, 3, 7, 2, 4}}}},
        {"a queen on 1, 1 of 8 x 8",
         8,
         {{1, 1}},
         CountText(4),
         4,
         kLastSolution,
         {{0, {1, 5, 8, 6, 3, 7, 2, 4}}, {3, {1, 7, 5, 8, 2, 4, 6, 3}}}},
        // Found with the reference search: 50 completions, as many as are stored.
        {"exactly 50",
         11,
         {{8, 6}, {11, 7}},
         CountText(50),
         CVelmarView::kStoreCapacity,
         kLastSolution,
         {}},
        {"empty 8 x 8",
         8,
         {},
         MoreThanStoredText(92),
         CVelmarView::kStoreCapacity,
         kLastStored,
         {{0, {1, 5, 8, 6, 3, 7, 2, 4}},
          {CVelmarView::kStoreCapacity - 1, {5, 2, 4, 6, 8, 3, 1, 7}}}},
    };
    for (const SolveCase& c : cases) {
        SCOPED_TRACE(c.name);
        Start(c.n, c.queens);
        SolveRun run = Solve();
        run.Answer("OK");
        if (c.nBoxes > 0)
            run.Answer("No", c.nBoxes).Answer("No");
        run.Run();

        ASSERT_EQ(run.shown.size(), static_cast<std::size_t>(c.nBoxes + (c.nBoxes ? 2 : 1)));
        EXPECT_EQ(run.shown.front().text, c.countText);
        EXPECT_EQ(run.shown.front().type & 0xF, MB_OK);
        for (int i = 0; i < c.nBoxes; ++i) {
            const Shown& box = run.shown[static_cast<std::size_t>(i) + 1];
            EXPECT_EQ(box.text, SolutionText(i));
            EXPECT_EQ(box.type & 0xF, MB_YESNOCANCEL);
            EXPECT_TRUE(box.board.IsComplete()) << "box " << i;
            // The queens of the position keep their squares.
            for (const Square& q : c.queens)
                EXPECT_EQ(box.board.m_cells[q.col - 1][q.row - 1], kQueen) << "box " << i;
        }
        for (const auto& [index, columns] : c.boxes)
            EXPECT_EQ(run.shown[static_cast<std::size_t>(index) + 1].columns, columns)
                << "box " << index;
        if (c.pszEnd) {
            EXPECT_EQ(run.shown.back().text, c.pszEnd);
            EXPECT_EQ(run.shown.back().type & 0xF, MB_YESNO);
        }
        EXPECT_TRUE(SameRecord(board->Board(), before));
        ExpectAnalysed(*board);
        program.reset();
    }
}

// Cancel on a completion brings back the position exactly, re-analysed.
TEST_F(ViewSolve, CancelRestoresThePosition) {
    Start(8, {{1, 1}});
    SolveRun run = Solve();
    run.Answer("OK").Answer("No", 2).Answer("Cancel");
    run.Run();
    ASSERT_EQ(run.shown.size(), 4u);
    EXPECT_EQ(run.shown.back().text, SolutionText(2));
    EXPECT_TRUE(SameRecord(board->Board(), before));
    ExpectAnalysed(*board);
    EXPECT_FALSE(board->View()->m_bSolved);
}

// Every box of the walk stands beside the board window, so the board it asks
// about stays in sight, with its text, buttons and answers.
TEST_F(ViewSolve, EachBoxStandsBesideTheBoard) {
    Start(4);
    board->SetClientSize(300, 280);
    QWidget* pFrame = board->View()->GetParentFrame()->GetSafeHwnd();
    pFrame->move(0, 0);
    QWidget* pMain = pFrame->window();
    const QRect screen = pMain->screen()->availableGeometry();
    pMain->setGeometry(screen.left(), screen.top(), std::min(screen.width(), 760),
                       std::min(screen.height(), 560));
    QApplication::processEvents();
    SolveRun run = Solve();
    run.Answer("OK").Answer("No", 2).Answer("No").KeepPictures();
    run.Run();
    ASSERT_EQ(run.shown.size(), 4u);
    const std::vector<std::pair<std::string, UINT>> expected = {
        {CountText(2), MB_OK},
        {SolutionText(0), MB_YESNOCANCEL},
        {SolutionText(1), MB_YESNOCANCEL},
        {kLastSolution, MB_YESNO},
    };
    for (std::size_t i = 0; i < run.shown.size(); ++i) {
        const Shown& box = run.shown[i];
        SCOPED_TRACE(box.text);
        EXPECT_EQ(box.text, expected[i].first);
        EXPECT_EQ(box.type & 0x0F, expected[i].second);
        EXPECT_TRUE(screen.contains(box.boxFrame));
        EXPECT_FALSE(box.boxFrame.intersects(box.boardFrame))
            << "box at " << box.boxFrame.x() << "," << box.boxFrame.y() << " "
            << box.boxFrame.width() << "x" << box.boxFrame.height() << ", board window at "
            << box.boardFrame.x() << "," << box.boardFrame.y() << " " << box.boardFrame.width()
            << "x" << box.boardFrame.height();
    }
    SavePicture(run.shown[1].screen, "solve-question-beside-board");
    EXPECT_TRUE(SameRecord(board->Board(), before));
}

// Yes keeps the completion on show; the analysis finds it solved and the
// grid turns green.
TEST_F(ViewSolve, YesKeepsTheCompletion) {
    Start(4);
    SolveRun run = Solve();
    run.Answer("OK").Answer("No").Answer("Yes");
    run.Run();
    EXPECT_EQ(QueenColumns(board->Board()), (std::vector<int>{3, 1, 4, 2}));
    EXPECT_EQ(board->View()->m_nErrorCount, 0);
    EXPECT_TRUE(board->View()->m_bSolved);
    ExpectAnalysed(*board);
    const QImage image = board->Render();
    SavePicture(image, "solve 4x4 kept");
    EXPECT_TRUE(IsColour(image.pixel(board->Device(10 + board->Cell() / 2, 10)), kSolvedGridColor));
    EXPECT_FALSE(board->Doc()->IsModified());
}

// Solve leaves the marks: a shown completion's queen on a marked square is
// drawn red.
TEST_F(ViewSolve, MarksStayInForceForTheShownCompletions) {
    Start(8, {{1, 1}});
    board->RightClick(board->SquareCentre(0, 0));
    program->Command(ID_TOOLS_CLEARBOARD);
    before = board->Board();
    SolveRun run = Solve();
    run.Answer("OK").Answer("Cancel").KeepPictures();
    run.Run();
    ASSERT_EQ(run.shown.size(), 2u);
    EXPECT_EQ(run.shown[1].columns, (std::vector<int>{1, 5, 8, 6, 3, 7, 2, 4}));
    const QImage& picture = run.shown[1].picture;
    EXPECT_GT(CountRedInk(picture, board->SquareInside(0, 0)), 0);
    EXPECT_GT(CountBlueInk(picture, board->SquareInside(4, 1)), 0);
    EXPECT_EQ(CountRedInk(picture, board->SquareInside(4, 1)), 0);
    EXPECT_EQ(board->View()->m_highlight.m_cells[0][0], kMarked);
    EXPECT_TRUE(SameRecord(board->Board(), before));
}

// The largest board: every completion of the empty 16 x 16 board is
// counted while the progress window, if the search lasts, is left to run.
TEST_F(ViewSolve, CountsTheEmpty16x16Board) {
    Start(16);
    SolveRun run = Solve();
    run.Answer("OK").Answer("Cancel");
    run.Run();
    ASSERT_EQ(run.shown.size(), 2u);
    EXPECT_EQ(run.shown[0].text, MoreThanStoredText(14772512));
    EXPECT_EQ(run.shown[1].text, SolutionText(0));
    EXPECT_TRUE(run.shown[1].board.IsComplete());
    EXPECT_TRUE(SameRecord(board->Board(), before));
}

// Cancel on the progress window stops the search and ends the command with
// the board exactly as it was, and nothing said. The window shows at once,
// so the Cancel comes first however fast the search is.
TEST_F(ViewSolve, CancellingTheSearchLeavesTheBoard) {
    Start(16);
    const ProgressAtOnce atOnce;
    const int nErrorCount = board->View()->m_nErrorCount;
    SolveRun run = Solve();
    run.CancelTheProgress();
    run.Run();
    EXPECT_TRUE(run.bProgressShown);
    EXPECT_TRUE(run.shown.empty());
    EXPECT_TRUE(SameRecord(board->Board(), before));
    EXPECT_EQ(board->View()->m_nErrorCount, nErrorCount);
}
