// The mouse on a board: a left click toggles the square under the release,
// a right click marks the queens that attack a square, shared across every
// board window through the remembered square; Clear Board and clicks that
// find no square. Real mouse events at points computed from the geometry.
#include "document/velmardoc.h"
#include "framework/frame.h"
#include "res/resource.h"
#include "tests/board/board_fixtures.h"
#include "tests/support/board_window.h"
#include "tests/support/pictures.h"
#include "tests/support/program.h"
#include "view/velmarview.h"

#include <QWidget>

#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace {

std::set<std::pair<int, int>> Marks(const BoardWindow& board) {
    return Cells(board.View()->m_highlight, kMarked);
}

std::set<std::pair<int, int>> Queens(const BoardWindow& board) {
    return Cells(board.Board(), kQueen);
}

// Device point of a square counted from 1.
QPoint On(const BoardWindow& board, int col, int row) {
    return board.SquareCentre(col - 1, row - 1);
}

QPoint InTheMargin(const BoardWindow& board) {
    return board.Device(5, 5);
}

class ViewMouse : public ::testing::Test {
protected:
    void SetUp() override {
        g_nLastRightCol = -1;
        g_nLastRightRow = -1;
        board.SetClientSize(520, 480);
    }

    Program program{8};
    BoardWindow board{program.ActiveView()};
};

} // namespace

TEST_F(ViewMouse, LeftClickPutsAQueenAndTakesItAway) {
    board.LeftClick(On(board, 3, 4));
    EXPECT_EQ(Queens(board), (std::set<std::pair<int, int>>{{3, 4}}));
    QImage image = board.Render();
    EXPECT_GT(CountBlueInk(image, board.SquareInside(2, 3)), 0);
    // The new queen's row is attacked: the analysis ran before the repaint.
    EXPECT_TRUE(IsColour(image.pixel(board.SquareCentre(7, 3)), kAttackedSquareColor, 4));

    // A queen may go on an attacked square; the analysis reports the conflict.
    board.LeftClick(On(board, 5, 4));
    EXPECT_EQ(board.View()->m_nErrorCount, 2);
    EXPECT_STREQ(g_szErrorPaneText, "Q 3, 4 vs Q 5, 4");
    image = board.Render();
    EXPECT_TRUE(IsColour(image.pixel(board.Device(10, 10 + board.Cell() / 2)), kErrorGridColor));

    board.LeftClick(On(board, 5, 4));
    board.LeftClick(On(board, 3, 4));
    EXPECT_TRUE(Queens(board).empty());
    EXPECT_EQ(board.View()->m_nErrorCount, 0);
    image = board.Render();
    EXPECT_EQ(CountBlueInk(image, board.SquareInside(2, 3)), 0);
    EXPECT_FALSE(IsColour(image.pixel(board.SquareCentre(7, 3)), kAttackedSquareColor, 4));
}

// Where a click lands, in logical units from the client area's top-left
// corner (y downwards). The left edge of the board belongs to the margin,
// the top edge to row 0, a grid line to the square right of it or below it.
TEST_F(ViewMouse, AClickTogglesTheSquareUnderIt) {
    struct ClickCase {
        const char* name;
        int x;
        int y;
        bool bExact;                               // the point must convert to exactly (x, y)
        std::optional<std::pair<int, int>> square; // counted from 1
    };
    const int c = board.Cell();
    const int L = 10;
    const int T = 10;
    const std::vector<ClickCase> cases = {
        {"left margin", 5, T + c / 2, false, std::nullopt},
        {"top margin", L + c / 2, 5, false, std::nullopt},
        {"exactly on the left edge", L, T + c / 2, true, std::nullopt},
        {"one unit right of the left edge", L + 1, T + c / 2, true, std::pair{1, 1}},
        {"exactly on the top edge", L + c / 2, T, true, std::pair{1, 1}},
        {"one unit above the top edge", L + c / 2, T - 1, true, std::nullopt},
        {"on the line between columns 1 and 2", L + c, T + c / 2, true, std::pair{2, 1}},
        {"on the line between rows 3 and 4", L + c / 2, T + 3 * c, true, std::pair{1, 4}},
        {"inside the far corner", L + 8 * c - 3, T + 8 * c - 3, false, std::pair{8, 8}},
        {"right of the board", L + 8 * c + 3, T + c / 2, false, std::nullopt},
        {"below the board", L + c / 2, T + 8 * c + 3, false, std::nullopt},
    };
    for (const ClickCase& click : cases) {
        SCOPED_TRACE(click.name);
        board.SetPosition(MakeBoard(8));
        const QPoint point =
            click.bExact ? board.ExactDevice(click.x, click.y) : board.Device(click.x, click.y);
        board.LeftClick(point);
        std::set<std::pair<int, int>> expected;
        if (click.square)
            expected.insert(*click.square);
        EXPECT_EQ(Queens(board), expected);
        EXPECT_FALSE(board.View()->m_bLButtonDown);
    }
}

// Only a release after a press in the same view toggles; a release outside
// is not seen, so the view stays armed until its next release.
TEST_F(ViewMouse, OnlyAReleaseAfterAPressInTheViewToggles) {
    BoardWindow other(program.OpenBoard(8));
    other.SetClientSize(520, 480);
    other.PlaceRightOf(board);

    // Pressed elsewhere, released here: nothing toggles, the marks go.
    board.SetPosition(MakeBoard(8, {{1, 1}}));
    board.RightClick(On(board, 1, 3));
    ASSERT_EQ(Marks(board), (std::set<std::pair<int, int>>{{1, 1}}));
    other.LeftPress(On(other, 2, 2));
    board.LeftRelease(On(board, 4, 4));
    EXPECT_EQ(Queens(board), (std::set<std::pair<int, int>>{{1, 1}}));
    EXPECT_TRUE(Marks(board).empty());
    EXPECT_TRUE(Queens(other).empty()) << "the other board saw no release";

    // Pressed here, released elsewhere, pressed elsewhere, released here:
    // the later release here toggles its square. The other board's press
    // above is consumed first by a release in its margin.
    other.LeftRelease(InTheMargin(other));
    EXPECT_FALSE(other.View()->m_bLButtonDown);
    board.LeftPress(On(board, 6, 6));
    other.LeftRelease(On(other, 3, 3));
    EXPECT_TRUE(Queens(other).empty()) << "the other board was not armed";
    other.LeftPress(On(other, 3, 3));
    board.LeftRelease(On(board, 7, 2));
    EXPECT_EQ(Queens(board), (std::set<std::pair<int, int>>{{1, 1}, {7, 2}}));
    EXPECT_TRUE(other.View()->m_bLButtonDown) << "the other board waits for its release";
}

// The second press of a double click arrives as a double click, which the
// view does not handle: a double click toggles once, a right double click
// acts as one right click.
TEST_F(ViewMouse, ADoubleClickActsOnce) {
    board.LeftDoubleClick(On(board, 4, 2));
    EXPECT_EQ(Queens(board), (std::set<std::pair<int, int>>{{4, 2}}));
    board.LeftDoubleClick(On(board, 4, 2));
    EXPECT_TRUE(Queens(board).empty());

    board.SetPosition(MakeBoard(8, {{4, 2}, {8, 6}}));
    board.RightDoubleClick(On(board, 4, 6));
    EXPECT_EQ(Marks(board), (std::set<std::pair<int, int>>{{4, 2}, {8, 6}}));
    EXPECT_EQ(g_nLastRightCol, 3);
    EXPECT_EQ(g_nLastRightRow, 5);
}

// The remembered square belongs to the whole program: the steps run on two
// board windows, each with its own marks.
TEST_F(ViewMouse, RightClicksMarkAttackersAndShareTheRememberedSquare) {
    BoardWindow other(program.OpenBoard(8));
    other.SetClientSize(520, 480);
    other.PlaceRightOf(board);
    board.SetPosition(MakeBoard(8, {{2, 1}, {4, 5}, {7, 3}, {8, 8}, {2, 7}, {2, 4}}));
    other.SetPosition(MakeBoard(8, {{2, 5}, {6, 7}}));

    using Squares = std::set<std::pair<int, int>>;
    const Squares attackersOfS = {{2, 1}, {4, 5}, {7, 3}, {2, 7}, {2, 4}};
    enum class Act { Right, Left };
    struct Step {
        const char* name;
        BoardWindow* window;
        Act act;
        std::optional<std::pair<int, int>> square; // none: the margin
        std::pair<int, int> remembered;            // counted from 1; (0, 0) for none
        Squares marks;                             // in the window clicked
    };
    const std::vector<Step> steps = {
        {"first right click on s", &board, Act::Right, std::pair{2, 3}, {2, 3}, attackersOfS},
        {"second right click on s", &board, Act::Right, std::pair{2, 3}, {0, 0}, {}},
        {"third right click on s", &board, Act::Right, std::pair{2, 3}, {2, 3}, attackersOfS},
        {"right click in the margin", &board, Act::Right, std::nullopt, {2, 3}, {}},
        {"right click on s after the margin", &board, Act::Right, std::pair{2, 3}, {0, 0}, {}},
        {"right click on s again", &board, Act::Right, std::pair{2, 3}, {2, 3}, attackersOfS},
        {"left click in the margin", &board, Act::Left, std::nullopt, {2, 3}, {}},
        {"right click on s after the left click", &board, Act::Right, std::pair{2, 3}, {0, 0}, {}},
        {"right click on s to mark", &board, Act::Right, std::pair{2, 3}, {2, 3}, attackersOfS},
        {"right click on s in the other window", &other, Act::Right, std::pair{2, 3}, {0, 0}, {}},
        {"again in the other window",
         &other,
         Act::Right,
         std::pair{2, 3},
         {2, 3},
         Squares{{2, 5}, {6, 7}}},
        {"on a queen: itself and all in line, behind others too",
         &board,
         Act::Right,
         std::pair{2, 1},
         {2, 1},
         Squares{{2, 1}, {2, 4}, {2, 7}}},
        {"on a square no queen attacks", &board, Act::Right, std::pair{5, 2}, {5, 2}, {}},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        BoardWindow& window = *step.window;
        const QPoint point =
            step.square ? On(window, step.square->first, step.square->second) : InTheMargin(window);
        if (step.act == Act::Right)
            window.RightClick(point);
        else
            window.LeftClick(point);
        EXPECT_EQ(g_nLastRightCol + 1, step.remembered.first);
        EXPECT_EQ(g_nLastRightRow + 1, step.remembered.second);
        EXPECT_EQ(Marks(window), step.marks);
    }
    // Only the clicking window's marks change: the other window keeps those
    // of its own last right click.
    EXPECT_EQ(Marks(other), (Squares{{2, 5}, {6, 7}}));
    // Right clicks change no board.
    EXPECT_EQ(Queens(board), (Squares{{2, 1}, {4, 5}, {7, 3}, {8, 8}, {2, 7}, {2, 4}}));
}

// Marked queens are drawn red, the others blue; the marks' repaint draws
// over the old picture, each glyph on its white box.
TEST_F(ViewMouse, MarkedQueensAreDrawnRed) {
    board.SetPosition(MakeBoard(8, {{1, 1}, {1, 8}, {5, 3}}));
    board.RightClick(On(board, 1, 5));
    QImage image = board.Render();
    SavePicture(image, "marked queens");
    for (auto [col, row, bMarked] : {std::tuple{1, 1, true}, {1, 8, true}, {5, 3, false}}) {
        SCOPED_TRACE("queen " + std::to_string(col) + ", " + std::to_string(row));
        const QRect inside = board.SquareInside(col - 1, row - 1);
        EXPECT_EQ(CountRedInk(image, inside) > 0, bMarked);
        EXPECT_EQ(CountBlueInk(image, inside) > 0, !bMarked);
    }
    board.RightClick(On(board, 1, 5));
    image = board.Render();
    EXPECT_EQ(CountRedInk(image, board.SquareInside(0, 0)), 0);
    EXPECT_GT(CountBlueInk(image, board.SquareInside(0, 0)), 0);
}

// Clear Board empties the board and leaves the marks, the remembered square
// and an armed button as they are; the next release clears the marks.
TEST_F(ViewMouse, ClearBoardLeavesTheMarks) {
    board.SetPosition(MakeBoard(8, {{3, 3}, {6, 6}}));
    board.RightClick(On(board, 3, 3));
    const std::set<std::pair<int, int>> marks = {{3, 3}, {6, 6}};
    ASSERT_EQ(Marks(board), marks);
    board.LeftPress(On(board, 8, 1));

    program.Command(ID_TOOLS_CLEARBOARD);
    EXPECT_TRUE(Queens(board).empty());
    EXPECT_EQ(Marks(board), marks);
    EXPECT_EQ(g_nLastRightCol, 2);
    EXPECT_EQ(g_nLastRightRow, 2);
    EXPECT_TRUE(board.View()->m_bLButtonDown);
    const QImage image = board.Render();
    EXPECT_EQ(CountRedInk(image, board.SquareInside(2, 2)), 0) << "no queen left to show a mark";
    EXPECT_FALSE(IsColour(image.pixel(board.SquareCentre(5, 2)), kAttackedSquareColor, 4));

    board.LeftRelease(On(board, 8, 1));
    EXPECT_EQ(Queens(board), (std::set<std::pair<int, int>>{{8, 1}}));
    EXPECT_TRUE(Marks(board).empty());
}

// A view that has never been drawn has no scale and no highlight size: a
// click toggles and marks nothing and touches no cell, and a release still
// disarms.
TEST_F(ViewMouse, BeforeTheFirstDrawingAClickFindsNoSquare) {
    board.SetPosition(MakeBoard(8, {{1, 1}}));
    UnshownView view(board.Doc());
    ASSERT_TRUE(view->m_bFirstDraw);
    const CBoard highlightBefore = view->m_highlight;
    g_nLastRightCol = 4;
    g_nLastRightRow = 4;

    view.Send(WM_LBUTTONDOWN, CPoint(100, 100));
    EXPECT_TRUE(view->m_bLButtonDown);
    view.Send(WM_LBUTTONUP, CPoint(100, 100));
    EXPECT_FALSE(view->m_bLButtonDown);
    view.Send(WM_RBUTTONDOWN, CPoint(100, 100));

    EXPECT_EQ(Queens(board), (std::set<std::pair<int, int>>{{1, 1}}));
    EXPECT_EQ(g_nLastRightCol, 4);
    EXPECT_EQ(g_nLastRightRow, 4);
    EXPECT_TRUE(SameRecord(view->m_highlight, highlightBefore));
}

// A drawing area too small for a square leaves a cell size of 0: a click
// then acts as one outside the board.
TEST_F(ViewMouse, WithoutRoomForASquareAClickActsAsOutsideTheBoard) {
    board.SetPosition(MakeBoard(8, {{2, 2}}));
    board.RightClick(On(board, 2, 6));
    ASSERT_EQ(Marks(board), (std::set<std::pair<int, int>>{{2, 2}}));
    const QPoint square = On(board, 2, 6);

    board.SetClientSize(4, 400);
    ASSERT_EQ(board.Cell(), 0);
    board.RightClick(QPoint(2, square.y()));
    EXPECT_TRUE(Marks(board).empty());
    EXPECT_EQ(g_nLastRightCol, 1) << "the remembered square stays";
    EXPECT_EQ(g_nLastRightRow, 5);

    board.LeftClick(QPoint(2, square.y()));
    EXPECT_EQ(Queens(board), (std::set<std::pair<int, int>>{{2, 2}}));
    EXPECT_FALSE(board.View()->m_bLButtonDown);
}

// Which events repaint, and whether they erase first. The picture is made
// stale on purpose: behind the window's back a marked queen is taken away and
// another put on, in the document's board and attack map, and no view is
// told. A repaint without erasing then draws the new board over the old
// picture, so the old queen and its grey squares stay; an erased one shows
// the new board alone; no repaint shows the old picture unchanged.
TEST_F(ViewMouse, RepaintsEraseOnlyWhereTheBoardChanged) {
    enum class Act { LeftInTheMargin, RightInTheMargin, ClearBoard, LeftOnASquare };
    struct RepaintCase {
        const char* name;
        Act act;
        bool bOldQueen;     // the old red queen on (1, 1) still shows
        bool bOldGrey;      // its grey square (8, 1) still shows
        bool bAddedQueen;   // the queen put on (2, 4) through the other window
        bool bToggledQueen; // the queen put on (7, 7) by this window's click
    };
    const RepaintCase cases[] = {
        {"release that toggles nothing: no repaint", Act::LeftInTheMargin, true, true, false,
         false},
        {"right press: drawn over", Act::RightInTheMargin, true, true, true, false},
        {"Clear Board: erased", Act::ClearBoard, false, false, false, false},
        {"release that toggles: erased", Act::LeftOnASquare, false, false, true, true},
    };
    for (const RepaintCase& c : cases) {
        SCOPED_TRACE(c.name);
        board.SetPosition(MakeBoard(8, {{1, 1}}));
        board.RightClick(On(board, 1, 3));
        QImage image = board.Render();
        ASSERT_GT(CountRedInk(image, board.SquareInside(0, 0)), 0);
        ASSERT_TRUE(IsColour(image.pixel(board.SquareCentre(7, 0)), kAttackedSquareColor, 4));

        board.Doc()->m_board = MakeBoard(8, {{2, 4}});
        board.Doc()->UpdateAttackMap();
        ASSERT_EQ(Queens(board), (std::set<std::pair<int, int>>{{2, 4}}));

        switch (c.act) {
        case Act::LeftInTheMargin:
            board.LeftClick(InTheMargin(board));
            break;
        case Act::RightInTheMargin:
            board.RightClick(InTheMargin(board));
            break;
        case Act::ClearBoard:
            program.Command(ID_TOOLS_CLEARBOARD);
            break;
        case Act::LeftOnASquare:
            board.LeftClick(On(board, 7, 7));
            break;
        }
        image = board.Render();
        SavePicture(image, std::string("repaint ") + c.name);
        // Every mouse event here clears the marks; Clear Board keeps them.
        EXPECT_EQ(Marks(board).empty(), c.act != Act::ClearBoard);
        EXPECT_EQ(CountRedInk(image, board.SquareInside(0, 0)) > 0, c.bOldQueen);
        EXPECT_EQ(IsColour(image.pixel(board.SquareCentre(7, 0)), kAttackedSquareColor, 4),
                  c.bOldGrey);
        EXPECT_EQ(CountBlueInk(image, board.SquareInside(1, 3)) > 0, c.bAddedQueen);
        EXPECT_EQ(CountBlueInk(image, board.SquareInside(6, 6)) > 0, c.bToggledQueen);
        g_nLastRightCol = -1;
        g_nLastRightRow = -1;
    }
}
