// A board window that moves to a screen of another device pixel ratio while
// the program runs: its board is drawn anew at the new ratio, as sharp as
// before, not the old picture enlarged. CTest gives the offscreen platform
// two screens side by side, at ratios 1 and 2.
#include "document/velmardoc.h"
#include "tests/support/board_window.h"
#include "tests/support/program.h"
#include "view/velmarview.h"

#include <QGuiApplication>
#include <QImage>
#include <QScreen>
#include <QWidget>
#include <QWindow>

#include <gtest/gtest.h>

namespace {

// In a picture enlarged r times from its logical pixels, every r x r block
// of device pixels has one colour; counted here are those that have more,
// inside rect (logical pixels).
int MixedBlocks(const QImage& image, int r, const QRect& rect) {
    int nMixed = 0;
    for (int ly = rect.top(); ly <= rect.bottom(); ++ly)
        for (int lx = rect.left(); lx <= rect.right(); ++lx) {
            const QRgb first = image.pixel(lx * r, ly * r);
            bool bMixed = false;
            for (int dy = 0; dy < r && !bMixed; ++dy)
                for (int dx = 0; dx < r && !bMixed; ++dx)
                    bMixed = image.pixel(lx * r + dx, ly * r + dy) != first;
            nMixed += bMixed;
        }
    return nMixed;
}

TEST(RatioChange, TheBoardIsDrawnAnewAtTheNewScreensRatio) {
    const QList<QScreen*> screens = QGuiApplication::screens();
    ASSERT_EQ(screens.size(), 2) << "the offscreen platform was not given two screens";
    ASSERT_DOUBLE_EQ(screens[0]->devicePixelRatio(), 1.0);
    ASSERT_DOUBLE_EQ(screens[1]->devicePixelRatio(), 2.0);

    Program program(6);
    BoardWindow board(program.ActiveView());
    board.LeftClick(board.SquareCentre(0, 0));
    ASSERT_EQ(board.Board().m_cells[0][0], 'Q');
    QWidget* main = program.MainWindow();
    QWidget* view = board.Widget();
    Idle();
    ASSERT_DOUBLE_EQ(view->devicePixelRatioF(), 1.0);
    const QRect square = board.SquareInside(0, 0);

    // To the second screen, as a user drags it there.
    main->windowHandle()->setScreen(screens[1]);
    main->move(screens[1]->geometry().topLeft() + QPoint(20, 20));
    Idle();
    ASSERT_DOUBLE_EQ(view->devicePixelRatioF(), 2.0);
    const QImage sharp = board.Render();
    ASSERT_EQ(sharp.width(), view->width() * 2);
    EXPECT_GT(MixedBlocks(sharp, 2, square), 0)
        << "the queen is the picture of the first screen enlarged";
    // Clicks still land on their squares.
    board.LeftClick(board.SquareCentre(3, 2));
    EXPECT_EQ(board.Board().m_cells[3][2], 'Q');
}

} // namespace
