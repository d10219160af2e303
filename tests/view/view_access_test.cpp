// The board as a screen reader reads it in-process, through Qt's
// accessibility interfaces: a table named after its window, one cell a
// square with its name and state, the grid's verdict as the description,
// the focused cell on the cursor square, and the events sent as keys move,
// toggle and mark. The toolbar's controls all have names.
#include "document/velmardoc.h"
#include "framework/frame.h"
#include "res/resource.h"
#include "tests/board/board_fixtures.h"
#include "tests/support/board_window.h"
#include "tests/support/keyboard.h"
#include "tests/support/program.h"
#include "view/velmarview.h"

#include <QAccessible>
#include <QApplication>
#include <QMainWindow>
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

void Listen(QAccessibleEvent* event) {
    g_heard.push_back({event->type(), Text(event->accessibleInterface(), QAccessible::Name)});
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
                "column " + std::to_string(col) + ", row " + std::to_string(row);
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
    for (const CellCase& c : cases)
        EXPECT_EQ(Text(Cell(c.col, c.row), QAccessible::Description), c.state)
            << "column " << c.col << ", row " << c.row;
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
    EXPECT_TRUE(HeardOf(QAccessible::Focus, "column 2, row 1"));
    EXPECT_TRUE(HeardOf(QAccessible::Focus, "column 2, row 2"));
    Key(Qt::Key_End, Qt::ControlModifier);
    EXPECT_EQ(table->focusChild(), Cell(8, 8));
    EXPECT_TRUE(HeardOf(QAccessible::Focus, "column 8, row 8"));

    // Another window takes the focus; no cell of this board has it.
    BoardWindow second(program.OpenBoard(8));
    second.Render();
    EXPECT_EQ(table->focusChild(), nullptr);
    EXPECT_FALSE(Cell(8, 8)->state().focused);
}

// Toggling tells of every square whose state changed and of the verdict;
// marking tells of the marked queens; moving tells of the focus alone.
TEST_F(ViewAccess, KeysTellTheScreenReaderWhatChanged) {
    if (!ListenAsAScreenReader(true))
        GTEST_SKIP() << "Qt's private headers (qt6-base-private-dev) are not installed: "
                        "no accessibility event can be heard in-process";
    Key(Qt::Key_Space);
    EXPECT_EQ(Text(Cell(1, 1), QAccessible::Description), "queen");
    EXPECT_TRUE(HeardOf(QAccessible::DescriptionChanged, "column 1, row 1"));
    EXPECT_TRUE(HeardOf(QAccessible::DescriptionChanged, "column 8, row 8")) << "now attacked";
    EXPECT_FALSE(HeardOf(QAccessible::DescriptionChanged, "column 2, row 3")) << "still free";
    EXPECT_FALSE(HeardOf(QAccessible::DescriptionChanged, "Velmar1, 8 by 8 board"))
        << "still no conflict";

    g_heard.clear();
    Key(Qt::Key_Right);
    EXPECT_EQ(g_heard, (std::vector<Heard>{{QAccessible::Focus, "column 2, row 1"}}));

    g_heard.clear();
    Key(Qt::Key_Return);
    EXPECT_TRUE(HeardOf(QAccessible::DescriptionChanged, "Velmar1, 8 by 8 board"));
    EXPECT_EQ(Text(table, QAccessible::Description), "error: Q 1, 1 vs Q 2, 1");

    g_heard.clear();
    Key(Qt::Key_Down);
    Key(Qt::Key_Menu); // marks the attackers of (2, 2): both queens
    EXPECT_EQ(Text(Cell(1, 1), QAccessible::Description), "queen, attacks the marked square");
    EXPECT_TRUE(HeardOf(QAccessible::DescriptionChanged, "column 1, row 1"));
    EXPECT_TRUE(HeardOf(QAccessible::DescriptionChanged, "column 2, row 1"));
    EXPECT_FALSE(HeardOf(QAccessible::DescriptionChanged, "column 3, row 3"));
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
