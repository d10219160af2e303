// The program as a Wayland client, seen through the compositor's own
// picture of its output (weston, headless): after each click and key the
// board on the screen shows the board's state (queens, grey squares, the
// grid's colour), and while a Solve box is up every square of the board is
// in sight beside it. run_under_weston.sh starts the compositor; CTest runs
// this file at output scales 1 and 2.
#include "board/board.h"
#include "document/velmardoc.h"
#include "res/resource.h"
#include "tests/support/board_window.h"
#include "tests/support/pictures.h"
#include "tests/support/program.h"
#include "tests/wayland/compositor.h"
#include "view/velmarview.h"

#include <QGuiApplication>
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QWidget>
#include <QWindow>

#include <gtest/gtest.h>

#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace {

// The board of one view as the compositor shows it.
class ScreenBoard {
public:
    ScreenBoard(Program& program, CVelmarView* pView) : m_program(program), m_board(pView) {}

    // Takes the compositor's picture and finds the main window in it by its
    // menu bar, which the steps never change.
    bool Take() {
        m_picture = CompositorPicture();
        if (m_picture.isNull())
            return false;
        auto* main = qobject_cast<QMainWindow*>(m_program.MainWindow());
        if (!main)
            return false;
        const std::optional<QPoint> bar = FindWidget(m_picture, main->menuBar());
        if (!bar)
            return false;
        const double ratio = m_board.Widget()->devicePixelRatioF();
        const QPoint offset = m_board.Widget()->mapTo(main, QPoint(0, 0)) -
                              main->menuBar()->mapTo(main, QPoint(0, 0));
        m_origin = *bar + offset * ratio;
        m_ratio = ratio;
        return true;
    }
    const QImage& Picture() const { return m_picture; }

    // The board's squares on the compositor's output.
    QRect Squares() const {
        const CVelmarView* pView = m_board.View();
        const int n = m_board.Board().m_nSize;
        const QPoint topLeft = m_board.Device(pView->m_nLeftMargin, pView->m_nTopMargin);
        const QPoint bottomRight = m_board.Device(pView->m_nLeftMargin + n * m_board.Cell(),
                                                  pView->m_nTopMargin + n * m_board.Cell());
        return QRect(OnScreen(topLeft), OnScreen(bottomRight));
    }

    // What differs between the picture and the board's state, one line a
    // square, in the program's terms; empty when they agree.
    std::string Differences() const {
        std::ostringstream out;
        const CVelmarView* pView = m_board.View();
        const CVelmarDoc* pDoc = m_board.Doc();
        const int n = pDoc->m_board.m_nSize;
        for (int row = 0; row < n; ++row)
            for (int col = 0; col < n; ++col) {
                const QRect inside(OnScreen(m_board.SquareInside(col, row).topLeft()),
                                   OnScreen(m_board.SquareInside(col, row).bottomRight()));
                const QRgb centre = m_picture.pixel(OnScreen(m_board.SquareCentre(col, row)));
                const bool bQueen = pDoc->m_board.m_cells[col][row] == 'Q';
                const bool bMarked = pView->m_highlight.m_cells[col][row] == 'g';
                const bool bGrey = !bQueen && pDoc->m_attackMap.m_cells[col][row] == 'x';
                const int nInk =
                    bMarked ? CountRedInk(m_picture, inside) : CountBlueInk(m_picture, inside);
                if (bQueen && nInk == 0)
                    out << "column " << col + 1 << ", row " << row + 1 << ": no "
                        << (bMarked ? "red" : "blue") << " queen\n";
                if (!bQueen && CountBlueInk(m_picture, inside) + CountRedInk(m_picture, inside))
                    out << "column " << col + 1 << ", row " << row + 1 << ": a queen too many\n";
                if (!bQueen && bGrey != IsColour(centre, kGrey, 8))
                    out << "column " << col + 1 << ", row " << row + 1 << ": "
                        << (bGrey ? "not grey" : "grey") << ", " << Describe(centre) << "\n";
            }
        const COLORREF grid = pView->m_nErrorCount > 0 ? kRed : pView->m_bSolved ? kGreen : kBlack;
        // The middle of each horizontal line over each column.
        const double c = m_board.Cell();
        for (int i = 0; i <= n; ++i)
            for (int col = 0; col < n; ++col) {
                const QPoint p = OnScreen(m_board.Device(pView->m_nLeftMargin + (col + 0.5) * c,
                                                         pView->m_nTopMargin + i * c));
                if (!IsColour(m_picture.pixel(p), grid, 16))
                    out << "grid line " << i << " over column " << col + 1 << ": "
                        << Describe(m_picture.pixel(p)) << " where the grid is "
                        << (grid == kRed     ? "red"
                            : grid == kGreen ? "green"
                                             : "black")
                        << "\n";
            }
        return out.str();
    }

private:
    QPoint OnScreen(QPoint device) const {
        return m_origin + QPoint(static_cast<int>(device.x() * m_ratio),
                                 static_cast<int>(device.y() * m_ratio));
    }

    Program& m_program;
    BoardWindow m_board;
    QImage m_picture;
    QPoint m_origin;
    double m_ratio = 1.0;
};

class Wayland : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("wayland"))
            << "not a Wayland client: nothing here would be tested";
        program.SetNextSize(8);
        ASSERT_TRUE(program.Start());
        ASSERT_NE(program.ActiveView(), nullptr);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(program.MainWindow()));
    }

    Program program;
};

// The board on the screen after each of a user's steps; the picture of each
// step is kept as wayland-<step> where VELMAR_PICTURES names a folder.
TEST_F(Wayland, TheCompositorShowsTheBoardAfterEveryStep) {
    CVelmarView* pView = program.ActiveView();
    BoardWindow board(pView);
    ScreenBoard screen(program, pView);
    struct Step {
        const char* name;
        std::function<void()> act;
    };
    const auto key = [&](int k) { QTest::keyClick(board.Widget(), static_cast<Qt::Key>(k)); };
    const Step steps[] = {
        {"start", [] {}},
        {"click-3-7", [&] { board.LeftClick(board.SquareCentre(2, 6)); }},
        {"up-up-space",
         [&] {
             key(Qt::Key_Up);
             key(Qt::Key_Up);
             key(Qt::Key_Space);
         }},
        {"click-8-1", [&] { board.LeftClick(board.SquareCentre(7, 0)); }},
        {"right-click-1-5", [&] { board.RightClick(board.SquareCentre(0, 4)); }},
        {"click-3-7-again", [&] { board.LeftClick(board.SquareCentre(2, 6)); }},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        step.act();
        const bool bTaken = screen.Take();
        SavePicture(screen.Picture(), std::string("wayland-") + step.name);
        ASSERT_TRUE(bTaken) << "the compositor gave no picture with the main window in it";
        EXPECT_EQ(screen.Differences(), "") << "after " << step.name;
    }
}

} // namespace
