// The board's paper under any theme: a board is drawn on the classic window
// colour, white, with its black grid, grey squares and coloured glyphs, while
// the frames and bars around it take the theme's own colours.
#include "document/velmardoc.h"
#include "framework/bars.h"
#include "tests/board/board_fixtures.h"
#include "tests/support/board_window.h"
#include "tests/support/pictures.h"
#include "tests/support/program.h"
#include "view/velmarview.h"

#include <QApplication>
#include <QLabel>
#include <QPalette>
#include <QStyle>
#include <QWidget>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

constexpr COLORREF kPaper = RGB(255, 255, 255);

QPalette Palette(QColor window, QColor text, QColor base, QColor button, QColor highlight) {
    QPalette palette(button, window);
    for (const QPalette::ColorRole role :
         {QPalette::WindowText, QPalette::Text, QPalette::ButtonText, QPalette::BrightText})
        palette.setColor(role, text);
    palette.setColor(QPalette::Base, base);
    palette.setColor(QPalette::AlternateBase, base);
    palette.setColor(QPalette::Highlight, highlight);
    return palette;
}

// A dark theme as the desktop's dark styles give it, and a high-contrast one
// with white text on black.
const QPalette kDark = Palette(QColor(0x2b, 0x2b, 0x2b), QColor(0xee, 0xee, 0xee),
                               QColor(0x1e, 0x1e, 0x1e), QColor(0x35, 0x35, 0x35), Qt::darkCyan);
const QPalette kHighContrast = Palette(Qt::black, Qt::white, Qt::black, Qt::black, Qt::cyan);

// The application's palette for one test, given back afterwards.
class Theme {
public:
    explicit Theme(const QPalette& palette) { QApplication::setPalette(palette); }
    ~Theme() { QApplication::setPalette(m_saved); }
    Theme(const Theme&) = delete;
    Theme& operator=(const Theme&) = delete;

private:
    QPalette m_saved = QApplication::palette();
};

// The status bar's message pane, away from its text: it shows the bar's
// background.
QRgb BarBackground(const Program& program) {
    QWidget* pBar = program.StatusBar()->GetSafeHwnd();
    auto* pPane = pBar->findChild<QLabel*>(QStringLiteral("pane0"));
    EXPECT_NE(pPane, nullptr) << "the status bar has no message pane";
    const QImage bar = pBar->grab().toImage();
    const QRect pane = pPane ? pPane->geometry() : pBar->rect();
    const QPoint point(pane.left() + pane.width() * 3 / 4, pane.center().y());
    return bar.pixel(point * bar.devicePixelRatio());
}

// " square col, row (r, g, b)", counted from 1, for a list of wrong squares.
std::string SquareAndColour(int col, int row, QRgb pixel) {
    return " square " + std::to_string(col + 1) + ", " + std::to_string(row + 1) + " " +
           Describe(pixel);
}

// An empty board on paper: every square's middle and the view beside the
// board are the paper's white, every grid line is black, and no pixel of
// another colour shows anywhere in the view.
void ExpectEmptyBoardOnPaper(const BoardWindow& board, const QImage& image) {
    const int n = board.Board().m_nSize;
    const int c = board.Cell();
    const int L = board.View()->m_nLeftMargin;
    const int T = board.View()->m_nTopMargin;
    std::string notPaper;
    for (int row = 0; row < n; ++row)
        for (int col = 0; col < n; ++col) {
            const QRgb centre = image.pixel(board.SquareCentre(col, row));
            if (!IsColour(centre, kPaper, 0))
                notPaper += SquareAndColour(col, row, centre);
        }
    const QRgb beside = image.pixel(image.width() - 2, image.height() - 2);
    if (!IsColour(beside, kPaper, 0))
        notPaper += " beside the board " + Describe(beside);
    EXPECT_EQ(notPaper, "") << "not on white paper";
    std::string notBlack;
    for (int i = 0; i <= n; ++i)
        for (const QPoint point :
             {board.Device(L + c / 2, T + i * c), board.Device(L + i * c, T + c / 2)})
            if (!IsColour(image.pixel(point), kGridColor, 0))
                notBlack += " line " + std::to_string(i) + " " + Describe(image.pixel(point));
    EXPECT_EQ(notBlack, "") << "grid lines not black";
    int nOther = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (!IsColour(image.pixel(x, y), kPaper, 0) &&
                !IsColour(image.pixel(x, y), kGridColor, 0))
                ++nOther;
    EXPECT_EQ(nOther, 0) << "pixels neither paper nor grid";
}

struct ThemeCase {
    const char* name;
    const QPalette* pPalette; // null: the style's own light palette
};

const ThemeCase kThemes[] = {
    {"light", nullptr},
    {"dark", &kDark},
    {"high contrast", &kHighContrast},
};

} // namespace

TEST(ViewTheme, AnEmptyBoardIsBlackOnWhitePaperWhileTheBarsTakeTheTheme) {
    for (const ThemeCase& themeCase : kThemes) {
        SCOPED_TRACE(themeCase.name);
        const QPalette palette =
            themeCase.pPalette ? *themeCase.pPalette : QApplication::style()->standardPalette();
        Theme theme(palette);
        Program program(6);
        BoardWindow board(program.ActiveView());
        board.SetClientSize(360, 320);
        // Without the keyboard the view draws no cursor frame: only paper and grid.
        board.View()->GetSafeHwnd()->clearFocus();
        const QImage image = board.Render();
        SavePicture(image, std::string("empty board, ") + themeCase.name);
        ExpectEmptyBoardOnPaper(board, image);
        EXPECT_EQ(BarBackground(program), palette.color(QPalette::Window).rgb())
            << "the status bar is not in the theme's window colour";
    }
}

// A theme chosen while the program runs: the next full repaint is still on
// white paper, and the board's own colours keep their places.
TEST(ViewTheme, ABoardRepaintedAfterTheThemeTurnsDarkKeepsItsPaperAndColours) {
    Program program(6);
    BoardWindow board(program.ActiveView());
    board.SetClientSize(360, 320);
    // Two queens on a diagonal; the first alone attacks square 1, 4, so the
    // right click there marks it red.
    board.SetPosition(MakeBoard(6, {{1, 1}, {3, 3}}));
    board.RightClick(board.SquareCentre(0, 3));
    const QImage before = board.Render();
    Theme theme(kDark);
    board.SetClientSize(380, 340); // a new size repaints the whole view, erased
    const QImage after = board.Render();
    SavePicture(after, "board after the theme turned dark");
    ASSERT_NE(after.size(), before.size());
    EXPECT_EQ(BarBackground(program), kDark.color(QPalette::Window).rgb());
    // Grey exactly where attacked, white paper on the other empty squares.
    std::string wrong;
    const int n = board.Board().m_nSize;
    for (int row = 0; row < n; ++row)
        for (int col = 0; col < n; ++col) {
            if (board.Board().m_cells[col][row] == kQueen)
                continue;
            const bool bAttacked = board.Doc()->m_attackMap.m_cells[col][row] == kAttacked;
            const QRgb centre = after.pixel(board.SquareCentre(col, row));
            if (!IsColour(centre, bAttacked ? kAttackedSquareColor : kPaper, 0))
                wrong += SquareAndColour(col, row, centre);
        }
    EXPECT_EQ(wrong, "");
    EXPECT_GT(CountRedInk(after, board.SquareInside(0, 0)), 0) << "the highlighted queen";
    EXPECT_GT(CountBlueInk(after, board.SquareInside(2, 2)), 0) << "the other queen";
    const QRgb gridTop = after.pixel(board.Device(10 + board.Cell() / 2, 10));
    EXPECT_TRUE(IsColour(gridTop, kErrorGridColor))
        << "the conflict's red grid: " << Describe(gridTop);
}
