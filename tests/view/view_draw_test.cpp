// The picture of a board: the grid's colour from the last analysis, grey on
// exactly the attacked empty squares, blue queens, and the layout following
// the window's smaller side. Checked on the rendered view, pixel by pixel at
// positions computed from the board's geometry.
#include "document/velmardoc.h"
#include "framework/frame.h"
#include "framework/internal/framework_side.h"
#include "res/resource.h"
#include "tests/board/board_fixtures.h"
#include "tests/support/board_window.h"
#include "tests/support/pictures.h"
#include "tests/support/program.h"
#include "view/velmarview.h"

#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QWidget>

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

struct PositionCase {
    const char* name;
    int n;
    std::vector<Square> queens; // counted from 1
    int nErrorCount;
    bool bSolved;
    const char* pszError;
    const char* pszPossibilities;
    COLORREF grid;
};

const std::vector<PositionCase> kPositions = {
    {"empty", 8, {}, 0, false, "", "", kGridColor},
    {"one queen", 8, {{3, 5}}, 0, false, "", "", kGridColor},
    {"two queens in a row", 8, {{1, 1}, {5, 1}}, 2, false, "Q 1, 1 vs Q 5, 1", "", kErrorGridColor},
    {"a dead column",
     8,
     {{1, 1}, {4, 3}, {6, 7}},
     1,
     false,
     "",
     "Error: too few possibilities vertical: 5",
     kErrorGridColor},
    {"a dead row",
     8,
     {{1, 1}, {3, 4}, {7, 6}},
     1,
     false,
     "",
     "Error: too few possibilities. horizontal: 5",
     kErrorGridColor},
    // The column's message keeps the row's out of the pane; both count.
    {"a dead column and a dead row",
     8,
     {{1, 1}, {2, 3}, {3, 6}, {7, 5}},
     2,
     false,
     "",
     "Error: too few possibilities vertical: 4",
     kErrorGridColor},
    {"a solution",
     8,
     {{1, 1}, {5, 2}, {8, 3}, {6, 4}, {3, 5}, {7, 6}, {2, 7}, {4, 8}},
     0,
     true,
     "",
     "",
     kSolvedGridColor},
    // Complete by rows, yet two queens share a column: the error wins.
    {"one queen a row, two in a column",
     4,
     {{2, 1}, {4, 2}, {1, 3}, {1, 4}},
     3,
     true,
     "Q 1, 3 vs Q 1, 4",
     "Error: too few possibilities vertical: 3",
     kErrorGridColor},
};

// The middle of every segment of every grid line has the grid's colour.
void ExpectGrid(const BoardWindow& board, const QImage& image, COLORREF colour) {
    const int n = board.Board().m_nSize;
    const int c = board.Cell();
    const int L = board.View()->m_nLeftMargin;
    const int T = board.View()->m_nTopMargin;
    for (int i = 0; i <= n; ++i)
        for (int j = 0; j < n; ++j) {
            const QPoint horizontal = board.Device(L + (j + 0.5) * c, T + i * c);
            const QPoint vertical = board.Device(L + i * c, T + (j + 0.5) * c);
            EXPECT_TRUE(IsColour(image.pixel(horizontal), colour))
                << "horizontal line " << i << " at column " << j + 1 << ": "
                << Describe(image.pixel(horizontal));
            EXPECT_TRUE(IsColour(image.pixel(vertical), colour))
                << "vertical line " << i << " at row " << j + 1 << ": "
                << Describe(image.pixel(vertical));
        }
}

// Grey exactly on the attacked squares without a queen; a blue glyph and no
// red on every queen; no ink at all on the other squares.
void ExpectSquares(const BoardWindow& board, const QImage& image) {
    const CBoard& queens = board.Board();
    const CBoard& attacks = board.Doc()->m_attackMap;
    for (int row = 0; row < queens.m_nSize; ++row)
        for (int col = 0; col < queens.m_nSize; ++col) {
            const bool bQueen = queens.m_cells[col][row] == kQueen;
            const bool bGrey = !bQueen && attacks.m_cells[col][row] == kAttacked;
            const QRgb centre = image.pixel(board.SquareCentre(col, row));
            const QRect inside = board.SquareInside(col, row);
            EXPECT_EQ(IsColour(centre, kAttackedSquareColor, 4), bGrey)
                << "square " << col + 1 << ", " << row + 1 << ": " << Describe(centre);
            EXPECT_EQ(CountBlueInk(image, inside) > 0, bQueen)
                << "queen glyph on square " << col + 1 << ", " << row + 1;
            EXPECT_EQ(CountRedInk(image, inside), 0)
                << "red on square " << col + 1 << ", " << row + 1;
        }
}

} // namespace

TEST(ViewPicture, AnalysisDecidesTheGridAndTheSquares) {
    for (const PositionCase& c : kPositions) {
        SCOPED_TRACE(c.name);
        Program program(c.n);
        BoardWindow board(program.ActiveView());
        board.SetClientSize(520, 480);
        board.SetPosition(MakeBoard(c.n, c.queens));

        EXPECT_EQ(board.View()->m_nErrorCount, c.nErrorCount);
        EXPECT_EQ(board.View()->m_bSolved != 0, c.bSolved);
        EXPECT_STREQ(g_szErrorPaneText, c.pszError);
        EXPECT_STREQ(g_szPossibilitiesPaneText, c.pszPossibilities);

        const QImage image = board.Render();
        SavePicture(image, std::string("position ") + c.name);
        ExpectGrid(board, image, c.grid);
        ExpectSquares(board, image);
    }
}

// A new view empties the texts and its first drawing analyses: a board whose
// size dialog just closed shows clean texts before anything was clicked; a later
// board's analysis replaces an earlier board's texts, also when the earlier
// board is activated again (activating and repainting do not analyse).
TEST(ViewPicture, PaneTextsDescribeTheLastAnalysedBoard) {
    Program program(8);
    BoardWindow first(program.ActiveView());
    first.SetPosition(MakeBoard(8, {{1, 1}, {2, 2}}));
    EXPECT_STREQ(g_szErrorPaneText, "Q 1, 1 vs Q 2, 2");

    {
        // A new view empties both texts as it is made, before any drawing.
        UnshownView view(first.Doc());
        EXPECT_STREQ(g_szErrorPaneText, "");
        EXPECT_STREQ(g_szPossibilitiesPaneText, "");
    }
    first.SetPosition(MakeBoard(8, {{1, 1}, {2, 2}}));

    BoardWindow second(program.OpenBoard(5));
    ASSERT_NE(second.View(), first.View());
    second.Render();
    EXPECT_FALSE(second.View()->m_bFirstDraw);
    EXPECT_STREQ(g_szErrorPaneText, "");
    EXPECT_STREQ(g_szPossibilitiesPaneText, "");

    first.View()->GetParentFrame()->ActivateFrame();
    const QImage image = first.Render();
    EXPECT_STREQ(g_szErrorPaneText, "");
    // The first board keeps its own last analysis for its picture.
    EXPECT_EQ(first.View()->m_nErrorCount, 2);
    EXPECT_TRUE(IsColour(image.pixel(first.Device(10 + first.Cell() / 2, 10)), kErrorGridColor));
}

// The cells follow the smaller side of the window; the board keeps its
// top-left corner 10 units from the client area's and spans n cells.
TEST(ViewPicture, CellsFollowTheSmallerSide) {
    struct Shape {
        const char* name;
        int nWidth;
        int nHeight;
    };
    const Shape shapes[] = {{"wider than tall", 700, 300}, {"taller than wide", 300, 700}};
    Program program(8);
    BoardWindow board(program.ActiveView());
    board.SetPosition(MakeBoard(8, {{8, 8}}));
    for (const Shape& shape : shapes) {
        SCOPED_TRACE(shape.name);
        board.SetClientSize(shape.nWidth, shape.nHeight);
        const QImage image = board.Render();
        SavePicture(image, std::string("shape ") + shape.name);

        const double smallerSide = std::min(shape.nWidth * 1000.0 / board.View()->m_scale.x,
                                            shape.nHeight * 1000.0 / board.View()->m_scale.y);
        EXPECT_NEAR(board.Cell(), smallerSide / 9, 1.0);

        ExpectGrid(board, image, kGridColor);
        ExpectSquares(board, image);
        // Left of the board's left edge and right of its right edge: no grid.
        const int c = board.Cell();
        const int pen = board.PenWidth();
        const QPoint margin = board.Device(10 - pen - 2, 10 + c / 2);
        const QPoint beyond = board.Device(10 + 8 * c + pen + 2, 10 + c / 2);
        EXPECT_FALSE(IsColour(image.pixel(margin), kGridColor, 60))
            << Describe(image.pixel(margin));
        EXPECT_FALSE(IsColour(image.pixel(beyond), kGridColor, 60))
            << Describe(image.pixel(beyond));
        const QPoint below = board.Device(10 + c / 2, 10 + 8 * c + pen + 2);
        if (below.y() < image.height()) {
            EXPECT_FALSE(IsColour(image.pixel(below), kGridColor, 60))
                << Describe(image.pixel(below));
        }
    }
}

// An area less than n+1 units in either direction leaves no room for a
// square: the cell size is 0, and the drawing still completes.
TEST(ViewPicture, TooSmallAWindowDrawsWithoutFailing) {
    struct Size {
        int nWidth;
        int nHeight;
    };
    const Size sizes[] = {{4, 400}, {400, 4}, {1, 1}};
    Program program(16);
    BoardWindow board(program.ActiveView());
    board.SetPosition(MakeBoard(16, {{1, 1}, {16, 16}, {3, 9}}));
    for (const Size& size : sizes) {
        SCOPED_TRACE(std::to_string(size.nWidth) + " x " + std::to_string(size.nHeight));
        board.SetClientSize(size.nWidth, size.nHeight);
        const QImage image = board.Render();
        EXPECT_EQ(image.width(), size.nWidth);
        EXPECT_EQ(board.Cell(), 0);
    }
    // Back to a usable size, the board is laid out anew.
    board.SetClientSize(500, 500);
    EXPECT_GT(board.Cell(), 0);
    ExpectSquares(board, board.Render());
}

// Two windows on one board show the analysis of the board they draw: a
// change through one is analysed in the other too, which repaints, and the
// panes still describe the changed board. Raising the other window later
// brings back no picture of the board as it was.
TEST(ViewPicture, EveryWindowOnABoardShowsItsAnalysis) {
    Program program(8);
    BoardWindow first(program.ActiveView());
    first.SetClientSize(400, 360);
    program.Command(ID_WINDOW_NEW);
    BoardWindow second(program.ActiveView());
    ASSERT_NE(second.View(), first.View());
    ASSERT_EQ(second.Doc(), first.Doc());
    second.SetClientSize(400, 360);
    second.PlaceRightOf(first);

    second.LeftClick(second.SquareCentre(1, 1));
    second.LeftClick(second.SquareCentre(5, 1));
    EXPECT_EQ(second.View()->m_nErrorCount, 2);
    EXPECT_EQ(first.View()->m_nErrorCount, 2);
    EXPECT_EQ(std::string(g_szErrorPaneText), "Q 2, 2 vs Q 6, 2");

    // No invalidation by the test: the first window repaints of itself.
    QImage image = first.Render();
    EXPECT_GT(CountBlueInk(image, first.SquareInside(1, 1)), 0);
    EXPECT_GT(CountBlueInk(image, first.SquareInside(5, 1)), 0);
    const QPoint gridLine = first.Device(10 + first.Cell() / 2, 10);
    EXPECT_TRUE(IsColour(image.pixel(gridLine), kErrorGridColor))
        << Describe(image.pixel(gridLine));
    EXPECT_TRUE(IsColour(second.Render().pixel(second.Device(10 + second.Cell() / 2, 10)),
                         kErrorGridColor));
    if (const char* pszFolder = std::getenv("VELMAR_PICTURES"); pszFolder && *pszFolder)
        first.Widget()->window()->grab().save(
            QString::fromStdString(std::string(pszFolder) + "/two-views-after-a-conflict.png"));

    // Cleared through the second window; the first, raised, shows no queen.
    program.Command(ID_TOOLS_CLEARBOARD);
    first.View()->GetParentFrame()->GetSafeHwnd()->raise();
    image = first.Render();
    EXPECT_EQ(CountBlueInk(image, first.SquareInside(1, 1)), 0);
    EXPECT_EQ(CountBlueInk(image, first.SquareInside(5, 1)), 0);
    EXPECT_TRUE(IsColour(image.pixel(gridLine), kGridColor)) << Describe(image.pixel(gridLine));
    EXPECT_EQ(first.View()->m_nErrorCount, 0);
}

// The bounds hold at both ends and the lower bound is the first argument.
TEST(ViewDrawing, ClampKeepsTheValueBetweenItsBounds) {
    struct ClampCase {
        int lo;
        int value;
        int hi;
        int result;
    };
    const ClampCase cases[] = {
        {5, 4, 5000, 5},       {5, 5, 5000, 5}, {5, 40, 5000, 40}, {5, 5000, 5000, 5000},
        {5, 5001, 5000, 5000}, {3, -7, 100, 3}, {3, 0, 100, 3},    {3, 101, 100, 100},
    };
    for (const ClampCase& c : cases)
        EXPECT_EQ(Clamp(c.lo, c.value, c.hi), c.result)
            << "Clamp(" << c.lo << ", " << c.value << ", " << c.hi << ")";
}

// The board font is the current font with its height, width, slant, pitch,
// family and face replaced; everything else comes from the font it replaces,
// which is handed back.
TEST(ViewDrawing, TheBoardFontIsBuiltFromTheCurrentFont) {
    QImage image(50, 50, QImage::Format_RGB32);
    QPainter painter(&image);
    CDC dc = fw::FrameworkSide::PainterDC(&painter, 96, 96, false);
    dc.SetMapMode(MM_LOENGLISH);
    LOGFONT before;
    before.lfHeight = -40;
    before.lfWidth = 17;
    before.lfEscapement = 900;
    before.lfOrientation = 900;
    before.lfWeight = FW_BOLD;
    before.lfItalic = 1;
    before.lfUnderline = 1;
    before.lfStrikeOut = 1;
    before.lfCharSet = 2;
    before.lfOutPrecision = 3;
    before.lfClipPrecision = 2;
    before.lfQuality = 5;
    before.lfPitchAndFamily = FIXED_PITCH | FF_SWISS;
    std::strcpy(before.lfFaceName, "Courier New");
    CFont previous;
    previous.CreateFontIndirect(&before);
    dc.SelectObject(&previous);

    CFont boardFont;
    EXPECT_EQ(SelectBoardFont(&dc, 77, &boardFont), &previous);
    LOGFONT now;
    ASSERT_NE(dc.GetCurrentFont()->GetLogFont(&now), 0);
    EXPECT_EQ(now.lfHeight, 77);
    EXPECT_EQ(now.lfWidth, 0);
    EXPECT_EQ(now.lfItalic, 0);
    EXPECT_EQ(now.lfPitchAndFamily, 18);
    EXPECT_STREQ(now.lfFaceName, "Times New Roman");
    EXPECT_EQ(now.lfEscapement, before.lfEscapement);
    EXPECT_EQ(now.lfOrientation, before.lfOrientation);
    EXPECT_EQ(now.lfWeight, before.lfWeight);
    EXPECT_EQ(now.lfUnderline, before.lfUnderline);
    EXPECT_EQ(now.lfStrikeOut, before.lfStrikeOut);
    EXPECT_EQ(now.lfCharSet, before.lfCharSet);
    EXPECT_EQ(now.lfOutPrecision, before.lfOutPrecision);
    EXPECT_EQ(now.lfClipPrecision, before.lfClipPrecision);
    EXPECT_EQ(now.lfQuality, before.lfQuality);
    EXPECT_EQ(dc.SelectObject(&previous), &boardFont);
}
