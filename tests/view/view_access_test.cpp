// The board as a screen reader reads it in-process, through Qt's
// accessibility interfaces: a table named after its window, one cell a
// square named with its state, the grid's verdict as the description, the
// focused cell on the cursor square, the events sent as keys move, toggle
// and mark, and the sentences announced for them. The keys a reader's user
// moves with: between boards, to the menu bar, out of the board and back.
// The controls around the board all have names.
#include "document/velmardoc.h"
#include "framework/frame.h"
#include "res/resource.h"
#include "tests/board/board_fixtures.h"
#include "tests/support/board_window.h"
#include "tests/support/input.h"
#include "tests/support/keyboard.h"
#include "tests/support/program.h"
#include "tests/support/size_dialog.h"
#include "view/velmarview.h"

#include <QAccessible>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>
#include <QTest>
#include <QToolBar>
#include <QWidget>
#include <QWindow>

#include <gtest/gtest.h>

// Qt sends accessibility events only while a screen reader is active; only
// the platform's own (private) interface can say so in-process.
#if __has_include(<QtGui/qpa/qplatformaccessibility.h>)
#include <QtGui/private/qguiapplication_p.h>
#include <QtGui/qpa/qplatformaccessibility.h>
#include <QtGui/qpa/qplatformintegration.h>
#define VELMAR_HEARS_EVENTS 1
#endif

#include <string>
#include <utility>
#include <vector>

namespace {

std::string Text(QAccessibleInterface* iface, QAccessible::Text t) {
    return iface ? iface->text(t).toStdString() : "(none)";
}

// What the events a screen reader would hear say: their kind and the name of
// what they are about.
struct Heard {
    QAccessible::Event type;
    std::string name;
    friend bool operator==(const Heard&, const Heard&) = default;
};

std::vector<Heard> g_heard;
// What the notifications that appeared said, in order.
std::vector<std::string> g_announced;

void Listen(QAccessibleEvent* event) {
    QAccessibleInterface* iface = event->accessibleInterface();
    g_heard.push_back({event->type(), Text(iface, QAccessible::Name)});
    if (event->type() == QAccessible::ObjectShow && iface &&
        iface->role() == QAccessible::Notification)
        g_announced.push_back(Text(iface, QAccessible::Name));
}

bool HeardOf(QAccessible::Event type, const std::string& name) {
    for (const Heard& heard : g_heard)
        if (heard == Heard{type, name})
            return true;
    return false;
}

class ViewAccess : public KeyboardTest {
protected:
    void SetUp() override {
        KeyboardTest::SetUp();
        table = QAccessible::queryAccessibleInterface(board.Widget());
        ASSERT_NE(table, nullptr);
        g_heard.clear();
        g_announced.clear();
        m_previous = QAccessible::installUpdateHandler(&Listen);
    }
    void TearDown() override {
        QAccessible::installUpdateHandler(m_previous);
        ListenAsAScreenReader(false);
    }

    // Whether the events can be heard at all: a screen reader is listening.
    static bool ListenAsAScreenReader(bool bOn) {
#ifdef VELMAR_HEARS_EVENTS
        QPlatformAccessibility* platform =
            QGuiApplicationPrivate::platformIntegration()->accessibility();
        if (platform)
            platform->setActive(bOn);
        return platform != nullptr;
#else
        static_cast<void>(bOn);
        return false;
#endif
    }

    // The cell of a square counted from 1, through the table interface.
    QAccessibleInterface* Cell(int col, int row) const {
        return table->tableInterface()->cellAt(row - 1, col - 1);
    }

    QAccessibleInterface* table = nullptr;

private:
    QAccessible::UpdateHandler m_previous = nullptr;
};

// Escape closes the open menu, and a popup still open after it is closed
// as well, so that the menus are all gone.
void CloseMenus() {
    QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_Escape);
    QApplication::processEvents();
    if (QWidget* still = QApplication::activePopupWidget())
        still->close();
    QApplication::processEvents();
}
} // namespace

TEST_F(ViewAccess, TheBoardIsATableOfSquaresNamedAfterItsWindow) {
    EXPECT_EQ(table->role(), QAccessible::Table);
    EXPECT_EQ(Text(table, QAccessible::Name), "Velmar1, 8 by 8 board");
    ASSERT_NE(table->tableInterface(), nullptr);
    EXPECT_EQ(table->tableInterface()->rowCount(), 8);
    EXPECT_EQ(table->tableInterface()->columnCount(), 8);
    ASSERT_EQ(table->childCount(), 64);
    for (int row = 1; row <= 8; ++row)
        for (int col = 1; col <= 8; ++col) {
            QAccessibleInterface* cell = Cell(col, row);
            ASSERT_NE(cell, nullptr);
            const std::string name =
                "column " + std::to_string(col) + ", row " + std::to_string(row) + ": free";
            EXPECT_EQ(Text(cell, QAccessible::Name), name);
            EXPECT_EQ(cell->role(), QAccessible::Cell);
            EXPECT_EQ(cell->parent(), table);
            // Children in reading order, as a screen reader walks them.
            const int index = (row - 1) * 8 + (col - 1);
            EXPECT_EQ(table->child(index), cell) << name;
            EXPECT_EQ(table->indexOfChild(cell), index) << name;
            ASSERT_NE(cell->tableCellInterface(), nullptr);
            EXPECT_EQ(cell->tableCellInterface()->columnIndex(), col - 1);
            EXPECT_EQ(cell->tableCellInterface()->rowIndex(), row - 1);
        }
    // A cell lies where its square is drawn on the screen.
    const QPoint centre = board.Widget()->mapToGlobal(board.SquareCentre(4, 2));
    EXPECT_EQ(table->childAt(centre.x(), centre.y()), Cell(5, 3));
    EXPECT_TRUE(Cell(5, 3)->rect().contains(centre));

    BoardWindow second(program.OpenBoard(5));
    QAccessibleInterface* secondTable = QAccessible::queryAccessibleInterface(second.Widget());
    EXPECT_EQ(Text(secondTable, QAccessible::Name), "Velmar2, 5 by 5 board");
    EXPECT_EQ(secondTable->childCount(), 25);
}

TEST_F(ViewAccess, EachCellTellsWhatStandsOnItsSquare) {
    board.SetPosition(MakeBoard(8, {{1, 1}, {2, 3}, {5, 2}}));
    board.RightClick(board.SquareCentre(0, 3)); // marks the attackers of (1, 4)
    struct CellCase {
        int col;
        int row;
        const char* state;
    };
    const CellCase cases[] = {
        {1, 1, "queen, attacks the marked square"},
        {2, 3, "queen, attacks the marked square"},
        {5, 2, "queen"},
        {8, 8, "attacked"},
        {1, 4, "attacked"},
        {4, 8, "free"},
        {3, 5, "free"},
    };
    for (const CellCase& c : cases) {
        const std::string square =
            "column " + std::to_string(c.col) + ", row " + std::to_string(c.row);
        EXPECT_EQ(Text(Cell(c.col, c.row), QAccessible::Name), square + ": " + c.state);
    }
}

TEST_F(ViewAccess, TheTablesDescriptionIsTheGridsVerdict) {
    struct VerdictCase {
        const char* name;
        std::vector<Square> queens;
        const char* description;
    };
    const VerdictCase cases[] = {
        {"empty", {}, "no conflict"},
        {"two apart", {{1, 1}, {2, 3}}, "no conflict"},
        {"a conflict", {{2, 1}, {8, 7}}, "error: Q 2, 1 vs Q 8, 7"},
        {"a dead column",
         {{1, 5}, {3, 6}, {7, 1}, {8, 3}},
         "Error: too few possibilities vertical: 4"},
        {"a conflict and a dead column",
         {{1, 5}, {3, 6}, {7, 1}, {8, 3}, {8, 8}},
         "error: Q 8, 3 vs Q 8, 8; Error: too few possibilities vertical: 2"},
        {"solved", {{1, 1}, {5, 2}, {8, 3}, {6, 4}, {3, 5}, {7, 6}, {2, 7}, {4, 8}}, "solved"},
    };
    for (const VerdictCase& c : cases) {
        board.SetPosition(MakeBoard(8, c.queens));
        EXPECT_EQ(Text(table, QAccessible::Description), c.description) << c.name;
    }
}

TEST_F(ViewAccess, TheFocusedCellFollowsTheCursor) {
    if (!ListenAsAScreenReader(true))
        GTEST_SKIP() << "Qt's private headers (qt6-base-private-dev) are not installed: "
                        "no accessibility event can be heard in-process";
    ASSERT_TRUE(board.Widget()->hasFocus());
    EXPECT_EQ(table->focusChild(), Cell(1, 1));
    EXPECT_TRUE(Cell(1, 1)->state().focused);
    Key(Qt::Key_Right);
    Key(Qt::Key_Down);
    EXPECT_EQ(table->focusChild(), Cell(2, 2));
    EXPECT_TRUE(Cell(2, 2)->state().focused);
    EXPECT_FALSE(Cell(1, 1)->state().focused);
    EXPECT_TRUE(HeardOf(QAccessible::Focus, "column 2, row 1: free"));
    EXPECT_TRUE(HeardOf(QAccessible::Focus, "column 2, row 2: free"));
    Key(Qt::Key_End, Qt::ControlModifier);
    EXPECT_EQ(table->focusChild(), Cell(8, 8));
    EXPECT_TRUE(HeardOf(QAccessible::Focus, "column 8, row 8: free"));

    // Another window takes the focus; no cell of this board has it, and the
    // new board's cursor cell is the one a reader hears of.
    g_heard.clear();
    BoardWindow second(program.OpenBoard(8));
    Reactivate();
    second.Render();
    EXPECT_EQ(table->focusChild(), nullptr);
    EXPECT_FALSE(Cell(8, 8)->state().focused);
    EXPECT_TRUE(HeardOf(QAccessible::Focus, "column 1, row 1: free"));

    // Back to the first board: its cursor cell has the focus again and is
    // told again, though it never moved.
    g_heard.clear();
    program.MainFrame()->MDIActivate(board.View()->GetParentFrame());
    board.Render();
    EXPECT_EQ(table->focusChild(), Cell(8, 8));
    EXPECT_TRUE(HeardOf(QAccessible::Focus, "column 8, row 8: free"));
}

// Toggling renames every square whose state changed; marking renames the
// marked queens; moving tells of the focus alone. No description-changed
// event is ever sent: some readers fail on it.
TEST_F(ViewAccess, KeysTellTheScreenReaderWhatChanged) {
    if (!ListenAsAScreenReader(true))
        GTEST_SKIP() << "Qt's private headers (qt6-base-private-dev) are not installed: "
                        "no accessibility event can be heard in-process";
    Key(Qt::Key_Space);
    EXPECT_EQ(Text(Cell(1, 1), QAccessible::Name), "column 1, row 1: queen");
    EXPECT_TRUE(HeardOf(QAccessible::NameChanged, "column 1, row 1: queen"));
    EXPECT_TRUE(HeardOf(QAccessible::NameChanged, "column 8, row 8: attacked"));
    EXPECT_FALSE(HeardOf(QAccessible::NameChanged, "column 2, row 3: free")) << "still free";

    g_heard.clear();
    Key(Qt::Key_Right);
    EXPECT_EQ(g_heard, (std::vector<Heard>{{QAccessible::Focus, "column 2, row 1: attacked"}}));

    Key(Qt::Key_Return);
    EXPECT_EQ(Text(table, QAccessible::Description), "error: Q 1, 1 vs Q 2, 1");

    g_heard.clear();
    Key(Qt::Key_Down);
    Key(Qt::Key_Menu); // marks the attackers of (2, 2): both queens
    EXPECT_TRUE(
        HeardOf(QAccessible::NameChanged, "column 1, row 1: queen, attacks the marked square"));
    EXPECT_TRUE(
        HeardOf(QAccessible::NameChanged, "column 2, row 1: queen, attacks the marked square"));
    EXPECT_FALSE(HeardOf(QAccessible::NameChanged, "column 3, row 3: attacked"));
    for (const Heard& heard : g_heard)
        EXPECT_NE(heard.type, QAccessible::DescriptionChanged) << heard.name;
}

// Each key that changes the board, or asks about it, is answered by a
// notification that appears with what there is to say.
TEST_F(ViewAccess, KeysAreAnsweredByANotification) {
    if (!ListenAsAScreenReader(true))
        GTEST_SKIP() << "Qt's private headers (qt6-base-private-dev) are not installed: "
                        "no accessibility event can be heard in-process";
    struct KeyCase {
        const char* what;
        std::vector<Qt::Key> keys; // the last one is answered
        const char* said;
    };
    // From the empty board with the cursor on (1, 1), one case after another.
    const KeyCase cases[] = {
        {"a queen placed", {Qt::Key_Space}, "queen placed on column 1, row 1. no conflict"},
        {"a conflict",
         {Qt::Key_Right, Qt::Key_Return},
         "queen placed on column 2, row 1. error: Q 1, 1 vs Q 2, 1"},
        {"a queen removed", {Qt::Key_Space}, "queen removed from column 2, row 1. no conflict"},
        {"the attackers of a square",
         {Qt::Key_Down, Qt::Key_Down, Qt::Key_Right, Qt::Key_Menu},
         "column 3, row 3 is attacked by Q 1, 1"},
        {"the same square again", {Qt::Key_Menu}, "marks removed"},
        {"a square no queen attacks",
         {Qt::Key_Right, Qt::Key_Right, Qt::Key_Menu},
         "no queen attacks column 5, row 3"},
        {"the queen on the square and its attacker",
         {Qt::Key_Up, Qt::Key_Up, Qt::Key_Space, Qt::Key_Home, Qt::Key_Menu},
         "the queen on column 1, row 1 is attacked by Q 5, 1"},
        {"a dead column",
         {Qt::Key_Space, Qt::Key_Right, Qt::Key_Right, Qt::Key_Right, Qt::Key_Right, Qt::Key_Space,
          Qt::Key_Right, Qt::Key_Right, Qt::Key_Space, Qt::Key_End,   Qt::Key_Down,  Qt::Key_Down,
          Qt::Key_Space, Qt::Key_Home,  Qt::Key_Down,  Qt::Key_Down,  Qt::Key_Space, Qt::Key_Down,
          Qt::Key_Right, Qt::Key_Right, Qt::Key_Space},
         "queen placed on column 3, row 6. Error: too few possibilities vertical: 4"},
        {"the whole position",
         {Qt::Key_P},
         "4 queens: row 1 column 7, row 3 column 8, row 5 column 1, row 6 column 3; rows still "
         "empty: 2, 4, 7, 8. Error: too few possibilities vertical: 4"},
    };
    for (const KeyCase& c : cases) {
        for (Qt::Key key : c.keys) {
            g_announced.clear();
            Key(key);
        }
        EXPECT_EQ(g_announced, std::vector<std::string>{c.said}) << c.what;
    }
}

// Tools > Solve says each completion's queens before its box, and the board
// it gives back; Clear Board says what is left.
TEST_F(ViewAccess, SolveAndClearBoardAreAnsweredByANotification) {
    if (!ListenAsAScreenReader(true))
        GTEST_SKIP() << "Qt's private headers (qt6-base-private-dev) are not installed: "
                        "no accessibility event can be heard in-process";
    BoardWindow small(program.OpenBoard(4));
    Reactivate();
    small.Render();
    // Each completion is announced before its question; the questions after
    // the first come into the box already up, so their texts are announced
    // too; the board given back is announced last.
    std::vector<std::string> texts;
    for (const char* answer : {"OK", "No", "No", "No"})
        program.Modals().Push([&, answer](const fw::ModalInfo& info) {
            texts.push_back(info.text);
            EXPECT_TRUE(PressButton(info.widget, answer)) << info.text;
        });
    g_announced.clear();
    program.Command(ID_TOOLS_SOLVE);
    ASSERT_TRUE(program.Modals().AllAnswered());
    const std::vector<std::string> expectedTexts = {
        "2 Solution(s) found.", "Solution 0.\nThis Solution?", "Solution 1.\nThis Solution?",
        "This was the last solution.\nWant to see them again?"};
    EXPECT_EQ(texts, expectedTexts);
    const std::vector<std::string> expected = {
        "4 queens: row 1 column 2, row 2 column 4, row 3 column 1, row 4 column 3; no row empty. "
        "solved",
        "Solution 0.\nThis Solution?",
        "4 queens: row 1 column 3, row 2 column 1, row 3 column 4, row 4 column 2; no row empty. "
        "solved",
        "Solution 1.\nThis Solution?",
        "This was the last solution.\nWant to see them again?",
        "board restored: 0 queens; rows still empty: 1, 2, 3, 4. no conflict",
    };
    EXPECT_EQ(g_announced, expected);

    small.SetPosition(MakeBoard(4, {{1, 1}, {2, 2}}));
    g_announced.clear();
    program.Command(ID_TOOLS_CLEARBOARD);
    EXPECT_EQ(g_announced, std::vector<std::string>{"board cleared. no conflict"});
}

// Every control of the toolbar has a name; separators are no controls.
TEST_F(ViewAccess, EveryToolbarControlHasAName) {
    auto* window = qobject_cast<QMainWindow*>(program.MainWindow());
    const QList<QToolBar*> bars = window->findChildren<QToolBar*>();
    ASSERT_FALSE(bars.isEmpty());
    for (QToolBar* bar : bars) {
        QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(bar);
        ASSERT_NE(iface, nullptr);
        EXPECT_FALSE(Text(iface, QAccessible::Name).empty()) << "the toolbar itself";
        int nControls = 0;
        for (int i = 0; i < iface->childCount(); ++i) {
            QAccessibleInterface* child = iface->child(i);
            if (child->role() == QAccessible::Separator ||
                (child->object() && child->object()->inherits("QToolBarSeparator")))
                continue;
            ++nControls;
            EXPECT_FALSE(Text(child, QAccessible::Name).empty())
                << "child " << i << " of role " << child->role();
        }
        EXPECT_GE(nControls, 8) << "the eight buttons at least";
    }
}

// Ctrl+F6 and Ctrl+Shift+F6 step through the board windows, and the board
// switched to has the keyboard; F10 opens the menu bar's first menu.
TEST_F(ViewAccess, TheDesktopsKeysStepThroughBoardsAndOpenTheMenuBar) {
    BoardWindow second(program.OpenBoard(5));
    Reactivate();
    BoardWindow third(program.OpenBoard(6));
    Reactivate();
    ASSERT_EQ(program.ActiveView(), third.View());
    struct StepCase {
        Qt::KeyboardModifiers modifiers;
        const BoardWindow* to;
    };
    const StepCase steps[] = {
        {Qt::ControlModifier, &board},
        {Qt::ControlModifier, &second},
        {Qt::ControlModifier | Qt::ShiftModifier, &board},
        {Qt::ControlModifier | Qt::ShiftModifier, &third},
    };
    for (const StepCase& step : steps) {
        Key(Qt::Key_F6, step.modifiers);
        EXPECT_EQ(program.ActiveView(), step.to->View());
        EXPECT_EQ(QApplication::focusWidget(), step.to->Widget());
    }

    // F10 opens the first menu on its first item; the arrows go on along
    // the menu bar (an open menu has the keyboard), and the keyboard comes
    // back to the board when the menus close.
    Key(Qt::Key_F10);
    auto* window = qobject_cast<QMainWindow*>(program.MainWindow());
    QMenuBar* bar = window->menuBar();
    QAction* file = bar->actions().value(0);
    QAction* edit = bar->actions().value(1);
    ASSERT_TRUE(file && edit);
    auto* popup = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_NE(popup, nullptr) << "no menu open";
    EXPECT_EQ(popup, file->menu());
    EXPECT_EQ(popup->activeAction(), popup->actions().value(0)) << "its first item";
    QTest::keyClick(popup, Qt::Key_Right);
    EXPECT_EQ(bar->activeAction(), edit);
    EXPECT_EQ(QApplication::activePopupWidget(), edit->menu());
    EXPECT_EQ(QApplication::focusWidget(), bar) << "the board keeps out of the way meanwhile";
    CloseMenus();
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    EXPECT_EQ(QApplication::focusWidget(), third.Widget());
}

// A command chosen from the menus that F10 opened leaves the keyboard on the
// board, also when it opens message boxes on the way.
TEST_F(ViewAccess, TheKeyboardComesBackAfterACommandFromTheMenus) {
    program.Modals().Push(
        [](const fw::ModalInfo& info) { EXPECT_TRUE(PressButton(info.widget, "OK")); });
    program.Modals().Push([](const fw::ModalInfo& info) {
        EXPECT_NE(info.text.find("Solution 0."), std::string::npos) << info.text;
        EXPECT_TRUE(PressButton(info.widget, "Cancel"));
    });
    Key(Qt::Key_F10);
    QMenuBar* bar = qobject_cast<QMainWindow*>(program.MainWindow())->menuBar();
    for (int i = 0; i < 6 && bar->activeAction() && bar->activeAction()->text() != "Tools"; ++i)
        QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_Right);
    ASSERT_EQ(bar->activeAction()->text().toStdString(), "Tools");
    auto* tools = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_NE(tools, nullptr);
    ASSERT_EQ(tools->activeAction()->text().toStdString(), "Solve");
    QTest::keyClick(tools, Qt::Key_Return);
    EXPECT_TRUE(program.Modals().AllAnswered());
    // The boxes of one Solve share a window, which goes once the program is
    // back in its loop.
    const auto boxShown = [] {
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (widget->isVisible() && widget->inherits("QDialog"))
                return true;
        return false;
    };
    for (int i = 0; i < 100 && boxShown(); ++i)
        QTest::qWait(10);
    ASSERT_FALSE(boxShown()) << "the Solve box stays up";
    Reactivate();
    EXPECT_EQ(QApplication::focusWidget(), board.Widget());
}

// The menus are made anew when the last board closes and the next opens; F10
// still gives the keyboard back to the board once they close.
TEST_F(ViewAccess, F10GivesTheKeyboardBackAfterTheMenusAreMadeAnew) {
    QMenuBar* bar = qobject_cast<QMainWindow*>(program.MainWindow())->menuBar();
    // Keys straight to the program: the fixture's board closes on the way.
    const auto openAndClose = [this, bar] {
        program.Key(Qt::Key_F10);
        ASSERT_NE(QApplication::activePopupWidget(), nullptr) << "no menu open";
        CloseMenus();
        EXPECT_NE(QApplication::focusWidget(), bar) << "the menu bar keeps the keyboard";
    };
    openAndClose();
    EXPECT_EQ(QApplication::focusWidget(), board.Widget());
    program.Command(ID_FILE_CLOSE);
    QApplication::processEvents();
    BoardWindow fresh(program.OpenBoard(5));
    Reactivate();
    ASSERT_EQ(QApplication::focusWidget(), fresh.Widget());
    openAndClose();
    EXPECT_EQ(QApplication::focusWidget(), fresh.Widget());
}

// Tab leaves the board for the status bar, whose panes are named; Tab or
// Shift+Tab there comes back to the board.
TEST_F(ViewAccess, TabGoesToTheNamedPanesAndBack) {
    Key(Qt::Key_Space);
    Key(Qt::Key_Right);
    Key(Qt::Key_Space);
    Idle();
    auto* bar = program.MainWindow()->findChild<QStatusBar*>();
    ASSERT_NE(bar, nullptr);
    for (Qt::KeyboardModifiers back : {Qt::NoModifier, Qt::ShiftModifier}) {
        Key(Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), bar);
        Key(Qt::Key_Tab, back);
        EXPECT_EQ(QApplication::focusWidget(), board.Widget());
    }
    std::vector<std::string> names;
    for (QLabel* pane : bar->findChildren<QLabel*>(QString(), Qt::FindDirectChildrenOnly))
        names.push_back(pane->accessibleName().toStdString());
    EXPECT_EQ(names,
              (std::vector<std::string>{"Message: Ready", "Error: Q 1, 1 vs Q 2, 1",
                                        "Possibilities", "Caps Lock", "Num Lock", "Scroll Lock"}))
        << "the lock keys are off";
}

// The size dialog's edit is named after its label; the print preview starts
// on a named button.
TEST_F(ViewAccess, TheDialogsControlsAreNamed) {
    std::string editName;
    program.Modals().Push([&](const fw::ModalInfo& info) {
        if (QLineEdit* edit = SizeEdit(info))
            editName = edit->accessibleName().toStdString();
        PressKey(info.widget, Qt::Key_Escape);
    });
    program.Command(ID_FILE_NEW);
    EXPECT_EQ(editName, "Size of board");

    std::string focused;
    program.Modals().Push([&](const fw::ModalInfo& info) {
        // The window's focus widget, which has the focus once it is active.
        if (QWidget* widget = info.widget->focusWidget())
            if (QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(widget))
                focused = Text(iface, QAccessible::Name);
        EXPECT_TRUE(PressButton(info.widget, "Close"));
    });
    program.Command(ID_FILE_PRINT_PREVIEW);
    EXPECT_EQ(focused, "Close");
}
