// The keyboard on a board: the view takes the focus, a cursor square moves
// with the arrows, Home and End and stops at the edges, Space and Enter do
// what a left click there does, the context-menu key and Shift+F10 what a
// right press there does, and a focus frame shows the cursor square while
// the view has the focus. Real key events go to the main window, as the
// desktop delivers them, and reach whatever has the focus.
#include "document/velmardoc.h"
#include "framework/frame.h"
#include "res/resource.h"
#include "tests/board/board_fixtures.h"
#include "tests/support/board_window.h"
#include "tests/support/keyboard.h"
#include "tests/support/pictures.h"
#include "tests/support/program.h"
#include "view/velmarview.h"

#include <QApplication>
#include <QMainWindow>
#include <QMenuBar>
#include <QTest>
#include <QWidget>
#include <QWindow>

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>

namespace {

// The cursor frame's two rings.
constexpr COLORREF kCursorOuterColor = RGB(255, 220, 0);
constexpr COLORREF kCursorInnerColor = RGB(0, 0, 0);

// The cursor square counted from 1.
std::pair<int, int> Cursor(const BoardWindow& board) {
    return {board.View()->m_nCursorCol + 1, board.View()->m_nCursorRow + 1};
}

// Pixels of the focus frame's light ring inside a square counted from 0.
int FramePixels(const QImage& image, const BoardWindow& board, int col, int row) {
    const int c = board.Cell();
    const QRect square(board.Device(10 + col * c, 10 + row * c),
                       board.Device(10 + (col + 1) * c, 10 + (row + 1) * c));
    int nPixels = 0;
    for (int y = square.top(); y <= square.bottom(); ++y)
        for (int x = square.left(); x <= square.right(); ++x)
            nPixels += IsColour(image.pixel(x, y), kCursorOuterColor, 8) ? 1 : 0;
    return nPixels;
}

class ViewKeys : public KeyboardTest {
protected:
    BoardWindow OpenBoard() {
        BoardWindow window(program.OpenBoard(8));
        Reactivate();
        window.SetClientSize(520, 480);
        window.PlaceRightOf(board);
        return window;
    }

    // The cursor from wherever it is to a square counted from 1.
    void GoTo(int col, int row) {
        Key(Qt::Key_Home, Qt::ControlModifier);
        for (int i = 1; i < row; ++i)
            Key(Qt::Key_Down);
        for (int i = 1; i < col; ++i)
            Key(Qt::Key_Right);
        ASSERT_EQ(Cursor(board), std::make_pair(col, row));
    }
};

} // namespace

TEST_F(ViewKeys, TheViewTakesTheFocusWhenItsWindowIsActivatedOrClicked) {
    BoardWindow second = OpenBoard();
    EXPECT_EQ(QApplication::focusWidget(), second.Widget()) << "a new board's view";

    board.View()->GetParentFrame()->ActivateFrame();
    QApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), board.Widget()) << "an activated window's view";

    second.LeftClick(second.SquareCentre(2, 3));
    EXPECT_EQ(QApplication::focusWidget(), second.Widget()) << "a clicked view";
    // The click put a queen on and moved that board's cursor there.
    EXPECT_EQ(Cursor(second), std::make_pair(3, 4));
    Key(Qt::Key_Space);
    EXPECT_TRUE(Cells(second.Board(), kQueen).empty()) << "Space took the clicked queen away";
    EXPECT_TRUE(Cells(board.Board(), kQueen).empty()) << "the other board heard nothing";
}

TEST_F(ViewKeys, ArrowsHomeAndEndMoveTheCursorAndStopAtTheEdges) {
    struct Step {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        std::pair<int, int> cursor; // counted from 1
    };
    const Step steps[] = {
        {Qt::Key_Left, Qt::NoModifier, {1, 1}},     {Qt::Key_Up, Qt::NoModifier, {1, 1}},
        {Qt::Key_Right, Qt::NoModifier, {2, 1}},    {Qt::Key_Down, Qt::NoModifier, {2, 2}},
        {Qt::Key_End, Qt::NoModifier, {8, 2}},      {Qt::Key_Right, Qt::NoModifier, {8, 2}},
        {Qt::Key_Up, Qt::NoModifier, {8, 1}},       {Qt::Key_Up, Qt::NoModifier, {8, 1}},
        {Qt::Key_End, Qt::ControlModifier, {8, 8}}, {Qt::Key_Down, Qt::NoModifier, {8, 8}},
        {Qt::Key_Right, Qt::NoModifier, {8, 8}},    {Qt::Key_Home, Qt::NoModifier, {1, 8}},
        {Qt::Key_Left, Qt::NoModifier, {1, 8}},     {Qt::Key_Down, Qt::NoModifier, {1, 8}},
        {Qt::Key_Up, Qt::NoModifier, {1, 7}},       {Qt::Key_Home, Qt::ControlModifier, {1, 1}},
        {Qt::Key_End, Qt::ControlModifier, {8, 8}}, {Qt::Key_Home, Qt::ControlModifier, {1, 1}},
    };
    EXPECT_EQ(Cursor(board), std::make_pair(1, 1)) << "the cursor starts top-left";
    for (const Step& step : steps) {
        Key(step.key, step.modifiers);
        EXPECT_EQ(Cursor(board), step.cursor)
            << "after " << QKeySequence(step.key | step.modifiers).toString().toStdString();
    }
    EXPECT_TRUE(Cells(board.Board(), kQueen).empty()) << "moving toggles nothing";
}

// Each queen is put on with Space or Enter (keypad Enter too); the panes
// follow on idle, and the grid turns green with the last one.
TEST_F(ViewKeys, SpaceAndEnterPlaceAWholeSolution) {
    const int solution[8] = {1, 5, 8, 6, 3, 7, 2, 4}; // each row's column, from 1
    const Qt::Key toggles[] = {Qt::Key_Space, Qt::Key_Return, Qt::Key_Enter};
    // A conflict first, put on and taken off again by key.
    GoTo(2, 1);
    Key(Qt::Key_Space);
    GoTo(8, 7);
    Key(Qt::Key_Return);
    EXPECT_GT(board.View()->m_nErrorCount, 0);
    EXPECT_EQ(program.PaneText(ID_ERROR_PANE), "Q 2, 1 vs Q 8, 7");
    EXPECT_TRUE(IsColour(board.Render().pixel(board.Device(10 + board.Cell() * 5 / 2, 10)),
                         kErrorGridColor));
    Key(Qt::Key_Return);
    GoTo(2, 1);
    Key(Qt::Key_Space);
    EXPECT_TRUE(Cells(board.Board(), kQueen).empty());

    for (int row = 1; row <= 8; ++row) {
        GoTo(solution[row - 1], row);
        Key(toggles[row % 3],
            toggles[row % 3] == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier);
    }
    std::set<std::pair<int, int>> expected;
    for (int row = 1; row <= 8; ++row)
        expected.insert({solution[row - 1], row});
    EXPECT_EQ(Cells(board.Board(), kQueen), expected);
    EXPECT_EQ(board.View()->m_nErrorCount, 0);
    EXPECT_TRUE(board.View()->m_bSolved);
    EXPECT_EQ(program.PaneText(ID_ERROR_PANE), "");
    EXPECT_EQ(program.PaneText(ID_POSSIBILITIES_PANE), "");
    const QImage image = board.Render();
    SavePicture(image, "solved by keys");
    EXPECT_TRUE(
        IsColour(image.pixel(board.Device(10 + board.Cell() * 5 / 2, 10)), kSolvedGridColor));
}

// What a left click does, Space and Enter do on the cursor square: the marks
// go, the square toggles, the button is disarmed, and the repaint is erased.
// The picture is made stale on purpose, through a second window on the same
// board: an erased repaint shows the new board alone.
TEST_F(ViewKeys, SpaceAndEnterAreALeftClickOnTheCursorSquare) {
    program.Command(ID_WINDOW_NEW);
    BoardWindow other(program.ActiveView());
    other.SetClientSize(520, 480);
    other.PlaceRightOf(board);
    for (const Qt::Key key : {Qt::Key_Space, Qt::Key_Return}) {
        SCOPED_TRACE(QKeySequence(key).toString().toStdString());
        board.View()->GetParentFrame()->ActivateFrame();
        board.SetPosition(MakeBoard(8, {{1, 1}}));
        board.RightClick(board.SquareCentre(0, 2));
        ASSERT_EQ(Cells(board.View()->m_highlight, kMarked),
                  (std::set<std::pair<int, int>>{{1, 1}}));
        ASSERT_GT(CountRedInk(board.Render(), board.SquareInside(0, 0)), 0);

        other.View()->GetParentFrame()->ActivateFrame();
        other.LeftClick(other.SquareCentre(0, 0));
        other.LeftClick(other.SquareCentre(1, 3));

        board.View()->GetParentFrame()->ActivateFrame();
        QApplication::processEvents();
        board.View()->m_bLButtonDown = 1; // a press whose release went elsewhere
        GoTo(7, 7);
        Key(key);
        EXPECT_EQ(Cells(board.Board(), kQueen), (std::set<std::pair<int, int>>{{2, 4}, {7, 7}}));
        EXPECT_TRUE(Cells(board.View()->m_highlight, kMarked).empty());
        EXPECT_FALSE(board.View()->m_bLButtonDown);
        EXPECT_EQ(g_nLastRightCol, 0) << "the remembered square stays";
        const QImage image = board.Render();
        EXPECT_EQ(CountRedInk(image, board.SquareInside(0, 0)), 0) << "erased";
        EXPECT_GT(CountBlueInk(image, board.SquareInside(1, 3)), 0);
        EXPECT_GT(CountBlueInk(image, board.SquareInside(6, 6)), 0);
        g_nLastRightCol = -1;
        g_nLastRightRow = -1;
    }
}

// The remembered square's state machine, by key, across two board windows:
// a press marks the attackers of the cursor square, a second press there
// forgets it, and the other window shares what is remembered.
TEST_F(ViewKeys, TheContextMenuKeyAndShiftF10AreARightPressOnTheCursorSquare) {
    board.SetPosition(MakeBoard(8, {{1, 1}, {3, 3}, {1, 5}, {7, 8}}));
    BoardWindow second = OpenBoard();
    second.SetPosition(MakeBoard(8, {{1, 1}}));
    using Marks = std::set<std::pair<int, int>>;
    struct Press {
        BoardWindow* window;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        Marks marks;     // of the pressing window, counted from 1
        int nRemembered; // g_nLastRightCol, from 0
    };
    const Press presses[] = {
        {&board, Qt::Key_Menu, Qt::NoModifier, {{1, 1}, {3, 3}, {1, 5}}, 0},
        {&board, Qt::Key_F10, Qt::ShiftModifier, {}, -1},
        {&board, Qt::Key_Menu, Qt::NoModifier, {{1, 1}, {3, 3}, {1, 5}}, 0},
        {&second, Qt::Key_F10, Qt::ShiftModifier, {}, -1},
        {&second, Qt::Key_Menu, Qt::NoModifier, {{1, 1}}, 0},
    };
    for (const Press& press : presses) {
        BoardWindow& window = *press.window;
        window.View()->GetParentFrame()->ActivateFrame();
        QApplication::processEvents();
        ASSERT_EQ(QApplication::focusWidget(), window.Widget());
        GoTo(1, 3);
        Key(press.key, press.modifiers);
        EXPECT_EQ(Cells(window.View()->m_highlight, kMarked), press.marks);
        EXPECT_EQ(g_nLastRightCol, press.nRemembered);
        EXPECT_EQ(g_nLastRightRow, press.nRemembered < 0 ? -1 : 2);
        EXPECT_EQ(CountRedInk(window.Render(), window.SquareInside(0, 0)) > 0,
                  press.marks.count({1, 1}) > 0);
        EXPECT_EQ(QApplication::activePopupWidget(), nullptr) << "no menu opened";
    }
    EXPECT_EQ(Cells(board.Board(), kQueen).size(), 4u) << "marking changes no board";
}

// The accelerator table's keys still run their commands while a board has
// the focus; the board's own keys never open or enter a menu.
TEST_F(ViewKeys, AcceleratorsKeepTheirMeaningAndNoKeyReachesAMenu) {
    bool bAbout = false;
    program.Modals().Push([&](const fw::ModalInfo& info) {
        bAbout = info.kind == fw::ModalKind::Dialog && info.templateId == IDD_ABOUTBOX;
        Dismiss(info.widget);
    });
    Key(Qt::Key_F1);
    EXPECT_TRUE(bAbout) << "F1 opens About";
    Reactivate();
    CVelmarView* pFirst = board.View();
    Key(Qt::Key_N, Qt::ControlModifier);
    EXPECT_NE(program.ActiveView(), pFirst) << "Ctrl+N opens a new board";
    Reactivate();
    BoardWindow second(program.ActiveView());
    second.Render();

    auto* menuBar = qobject_cast<QMainWindow*>(program.MainWindow())->menuBar();
    const std::pair<Qt::Key, Qt::KeyboardModifiers> keys[] = {
        {Qt::Key_Left, Qt::NoModifier},      {Qt::Key_Right, Qt::NoModifier},
        {Qt::Key_Up, Qt::NoModifier},        {Qt::Key_Down, Qt::NoModifier},
        {Qt::Key_Home, Qt::NoModifier},      {Qt::Key_End, Qt::NoModifier},
        {Qt::Key_Home, Qt::ControlModifier}, {Qt::Key_End, Qt::ControlModifier},
        {Qt::Key_Space, Qt::NoModifier},     {Qt::Key_Return, Qt::NoModifier},
        {Qt::Key_Menu, Qt::NoModifier},      {Qt::Key_F10, Qt::ShiftModifier},
    };
    for (const auto& [key, modifiers] : keys) {
        Key(key, modifiers);
        const std::string name = QKeySequence(key | modifiers).toString().toStdString();
        EXPECT_EQ(QApplication::activePopupWidget(), nullptr) << name << " opened a menu";
        EXPECT_EQ(menuBar->activeAction(), nullptr) << name << " entered the menu bar";
        EXPECT_EQ(QApplication::focusWidget(), second.Widget()) << name << " moved the focus";
    }
}

// The frame is drawn in the cursor square alone, and only while the view has
// the focus: it follows the cursor and goes with the focus.
TEST_F(ViewKeys, TheFocusFrameFollowsTheCursorWhileTheViewHasTheFocus) {
    board.SetPosition(MakeBoard(8, {{1, 1}, {2, 3}}));
    QImage image = board.Render();
    SavePicture(image, "focus frame");
    EXPECT_GT(FramePixels(image, board, 0, 0), 20);
    GoTo(2, 3);
    image = board.Render();
    SavePicture(image, "focus frame on a queen");
    EXPECT_EQ(FramePixels(image, board, 0, 0), 0) << "the old square is clean";
    EXPECT_GT(FramePixels(image, board, 1, 2), 20);
    EXPECT_GT(CountBlueInk(image, board.SquareInside(1, 2)), 0) << "the queen still shows";
    Key(Qt::Key_Right);
    image = board.Render();
    EXPECT_GT(FramePixels(image, board, 2, 2), 20) << "on a grey square";
    EXPECT_TRUE(IsColour(image.pixel(board.SquareCentre(2, 2)), kAttackedSquareColor, 4));

    BoardWindow second = OpenBoard();
    image = board.Render();
    for (int row = 0; row < 8; ++row)
        for (int col = 0; col < 8; ++col)
            EXPECT_EQ(FramePixels(image, board, col, row), 0) << "without the focus";
    EXPECT_GT(FramePixels(second.Render(), second, 0, 0), 20);
}

namespace {

// The pixels of a glyph's ink inside a square, blue or red as CountBlueInk
// and CountRedInk see them; a red grid line at the square's edge is not ink.
std::set<std::pair<int, int>> Ink(const QImage& image, QRect square, bool bRed) {
    std::set<std::pair<int, int>> pixels;
    for (int y = square.top(); y <= square.bottom(); ++y)
        for (int x = square.left(); x <= square.right(); ++x) {
            const QRect pixel(x, y, 1, 1);
            if ((bRed ? CountRedInk(image, pixel) : CountBlueInk(image, pixel)) > 0 &&
                !IsColour(image.pixel(x, y), kErrorGridColor))
                pixels.insert({x, y});
        }
    return pixels;
}

} // namespace

// The frame on a queen's square leaves every pixel of the glyph's ink
// showing, on boards whose squares are large or tiny (down to the strips of
// tiled windows), for blue queens and marked ones, and still shows its light
// ring around the queen.
TEST_F(ViewKeys, TheFocusFrameNeverCoversAQueen) {
    struct Case {
        int n;
        QSize client;              // empty: the size a new board's window opens at
        std::pair<int, int> queen; // counted from 1
    };
    const Case cases[] = {
        {16, {}, {6, 5}},          {16, {230, 230}, {16, 16}}, {16, {900, 140}, {3, 1}},
        {8, {}, {4, 4}},           {8, {160, 150}, {8, 8}},    {3, {60, 60}, {2, 2}},
        {5, {1200, 1100}, {1, 5}},
    };
    for (const Case& test : cases) {
        BoardWindow window(program.OpenBoard(test.n));
        Reactivate();
        if (!test.client.isEmpty())
            window.SetClientSize(test.client.width(), test.client.height());
        const auto [qcol, qrow] = test.queen;
        // The queen, and one that attacks it so that a right press there
        // marks the first one red.
        const int other = qcol == 1 ? 2 : qcol - 1;
        window.SetPosition(MakeBoard(test.n, {{qcol, qrow}, {other, qrow}}));
        for (const bool bMarked : {false, true}) {
            SCOPED_TRACE(std::to_string(test.n) + " x " + std::to_string(test.n) + ", " +
                         std::to_string(window.Widget()->width()) + " x " +
                         std::to_string(window.Widget()->height()) + " px, squares of " +
                         std::to_string(window.Device(window.Cell(), 0).x()) + " px, " +
                         (bMarked ? "marked" : "blue") + " queen on " + std::to_string(qcol) +
                         ", " + std::to_string(qrow));
            g_nLastRightCol = g_nLastRightRow = -1;
            if (bMarked)
                window.RightClick(window.SquareCentre(other - 1, qrow - 1));
            const int c = window.Cell();
            const int pen = (window.PenWidth() + 1) / 2;
            const QRect square(window.Device(10 + (qcol - 1) * c + pen, 10 + (qrow - 1) * c + pen),
                               window.Device(10 + qcol * c - pen, 10 + qrow * c - pen) -
                                   QPoint(1, 1));
            // The cursor on the other queen's square first: this one shows
            // its glyph without a frame.
            program.Key(Qt::Key_Home, Qt::ControlModifier);
            for (int i = 1; i < qrow; ++i)
                program.Key(Qt::Key_Down);
            for (int i = 1; i < other; ++i)
                program.Key(Qt::Key_Right);
            const std::set<std::pair<int, int>> unframed = Ink(window.Render(), square, bMarked);
            ASSERT_FALSE(unframed.empty()) << "no glyph to compare";
            program.Key(qcol > other ? Qt::Key_Right : Qt::Key_Left);
            ASSERT_EQ(Cursor(window), test.queen);
            const QImage framed = window.Render();
            SavePicture(framed, "focus frame on a queen, " + std::to_string(test.n) + ", " +
                                    std::to_string(window.Widget()->width()) + " px" +
                                    (bMarked ? ", marked" : ""));
            // Where the ink crosses the frame it blends with the ring instead
            // of the white box, and may no longer count as ink; it must
            // still show, and not be the ring's own colour.
            int nCovered = 0;
            for (const auto& [x, y] : unframed) {
                const QRgb pixel = framed.pixel(x, y);
                nCovered += IsColour(pixel, kCursorOuterColor, 24) ||
                            IsColour(pixel, kCursorInnerColor, 24);
            }
            EXPECT_EQ(nCovered, 0) << "of " << unframed.size() << " pixels of ink";
            // At least the length of a side of light ring around the queen.
            EXPECT_GE(FramePixels(framed, window, qcol - 1, qrow - 1), square.width())
                << "the frame hardly shows";
        }
        g_nLastRightCol = g_nLastRightRow = -1;
    }
}
