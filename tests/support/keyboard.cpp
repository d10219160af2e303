// The board with the keyboard's focus, and keys pressed in the main window.
#include "tests/support/keyboard.h"

#include "view/velmarview.h"

#include <QApplication>
#include <QTest>
#include <QWidget>

void KeyboardTest::SetUp() {
    g_nLastRightCol = -1;
    g_nLastRightRow = -1;
    board.SetClientSize(520, 480);
    board.Render();
    Reactivate();
    ASSERT_EQ(QApplication::focusWidget(), board.Widget()) << "the view has the focus";
}

void KeyboardTest::Reactivate() {
    program.MainWindow()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(program.MainWindow()));
}

void KeyboardTest::Key(Qt::Key key, Qt::KeyboardModifiers modifiers) {
    program.Key(key, modifiers.toInt());
    board.Render();
}
