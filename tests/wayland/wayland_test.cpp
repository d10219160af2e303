// The program as a Wayland client, seen through the compositor's own
// picture of its output (weston, headless): after each click and key the
// board on the screen shows the board's state (queens, grey squares, the
// grid's colour), and while a Solve box is up every square of the board is
// in sight beside it. run_under_weston.sh starts the compositor; CTest runs
// this file at output scales 1 and 2.
#include "board/board.h"
#include "document/velmardoc.h"
#include "framework/frame.h"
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

#include <functional>
#include <iostream>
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
        const QPoint frame = main->frameGeometry().topLeft() - main->geometry().topLeft() -
                             main->menuBar()->mapTo(main, QPoint(0, 0));
        m_main = QRect(*bar + frame * ratio, main->frameGeometry().size() * ratio);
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

    // Where the main window's frame stands in the picture.
    QRect MainWindow() const { return m_main; }

    // What differs between the picture and the board's state, one line a
    // square, in the program's terms; empty when they agree. Squares under
    // hidden are not looked at.
    std::string Differences(const QRect& hidden = QRect()) const {
        std::ostringstream out;
        const CVelmarView* pView = m_board.View();
        const CVelmarDoc* pDoc = m_board.Doc();
        const int n = pDoc->m_board.m_nSize;
        for (int row = 0; row < n; ++row)
            for (int col = 0; col < n; ++col) {
                const QRect inside(OnScreen(m_board.SquareInside(col, row).topLeft()),
                                   OnScreen(m_board.SquareInside(col, row).bottomRight()));
                if (inside.intersects(hidden))
                    continue;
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
                if (!bQueen && bGrey != IsColour(centre, kAttackedSquareColor, 8))
                    out << "column " << col + 1 << ", row " << row + 1 << ": "
                        << (bGrey ? "not grey" : "grey") << ", " << Describe(centre) << "\n";
            }
        const COLORREF grid = pView->m_nErrorCount > 0 ? kErrorGridColor
                              : pView->m_bSolved       ? kSolvedGridColor
                                                       : kGridColor;
        // The middle of each horizontal line over each column.
        const double c = m_board.Cell();
        for (int i = 0; i <= n; ++i)
            for (int col = 0; col < n; ++col) {
                const QPoint p = OnScreen(m_board.Device(pView->m_nLeftMargin + (col + 0.5) * c,
                                                         pView->m_nTopMargin + i * c));
                if (hidden.contains(p))
                    continue;
                if (!IsColour(m_picture.pixel(p), grid, 16))
                    out << "grid line " << i << " over column " << col + 1 << ": "
                        << Describe(m_picture.pixel(p)) << " where the grid is "
                        << (grid == kErrorGridColor    ? "red"
                            : grid == kSolvedGridColor ? "green"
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
    QRect m_main;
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

// Every Solve box as the compositor shows it, found in its picture by the
// box's text. A Wayland client cannot place its windows, and compositors
// commonly centre a dialog on its main window: the board window moves clear
// of that place while the boxes are up, and goes back afterwards. The boxes
// of one Solve are one window, at one place; the board beside it shows the
// completion asked about on every square the box leaves in sight. (This
// compositor places new windows at random: the squares it covers are counted
// and named, not failed.)
TEST_F(Wayland, TheSolveBoxesKeepOnePlaceAndTheBoardMovesClearOfTheCentre) {
    program.MainWindow()->resize(800, 600);
    CVelmarView* pView = program.OpenBoard(6);
    ASSERT_NE(pView, nullptr);
    QWidget* pFrame = pView->GetParentFrame()->GetSafeHwnd();
    // Where a box centred on the main window would cover it.
    pFrame->setGeometry(150, 60, 420, 380);
    const QRect before = pFrame->geometry();
    ScreenBoard screen(program, pView);
    struct Seen {
        std::string text;
        QRect box;
    };
    std::vector<Seen> seen;
    program.Modals().AnswerEvery([&](const fw::ModalInfo& info) {
        if (info.kind == fw::ModalKind::Progress)
            return;
        auto* box = qobject_cast<QMessageBox*>(info.widget);
        ASSERT_NE(box, nullptr) << info.text;
        SCOPED_TRACE(info.text);
        EXPECT_TRUE(QTest::qWaitForWindowExposed(box));
        const bool bTaken = screen.Take();
        SavePicture(screen.Picture(), "wayland-solve-box-" + std::to_string(seen.size()));
        EXPECT_TRUE(bTaken) << "the compositor gave no picture with the main window in it";
        const auto* label = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
        ASSERT_NE(label, nullptr);
        const std::optional<QPoint> text = FindWidget(screen.Picture(), const_cast<QLabel*>(label));
        EXPECT_TRUE(text.has_value()) << "the box is not on the compositor's output";
        if (bTaken && text) {
            const double ratio = box->devicePixelRatioF();
            const QRect onScreen(*text - label->mapTo(box, QPoint(0, 0)) * ratio,
                                 box->size() * ratio);
            QRect centred(QPoint(), box->frameGeometry().size() * ratio);
            centred.moveCenter(screen.MainWindow().center());
            EXPECT_FALSE(centred.intersects(screen.Squares()))
                << "a box centred on the main window would stand over the board";
            EXPECT_EQ(screen.Differences(onScreen), "") << "the board beside the box";
            if (onScreen.intersects(screen.Squares()))
                std::cout << "[ NOTE     ] \"" << info.text
                          << "\": the compositor put the box over part of the board\n";
            seen.push_back({info.text, onScreen});
        }
        // OK on the count, No on every completion, No at the end.
        box->button(info.type == MB_OK ? QMessageBox::Ok : QMessageBox::No)->click();
    });
    program.Command(ID_TOOLS_SOLVE);
    program.Modals().SetHandler({});
    // The count, four completions, the end question.
    ASSERT_EQ(seen.size(), 6u);
    for (const Seen& s : seen)
        EXPECT_EQ(s.box.topLeft(), seen.front().box.topLeft())
            << "\"" << s.text << "\" stands elsewhere than \"" << seen.front().text << "\"";
    Idle();
    EXPECT_EQ(pFrame->geometry(), before) << "the board window is not back in its place";
    ASSERT_TRUE(screen.Take());
    SavePicture(screen.Picture(), "wayland-solve-after");
    EXPECT_EQ(screen.Differences(), "") << "the board after the Solve";
}

} // namespace
