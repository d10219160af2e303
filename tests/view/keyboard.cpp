// The board with the keyboard's focus, and keys sent to the active window.
#include "tests/view/keyboard.h"

#include "framework/app.h"
#include "view/velmarview.h"

#include <QApplication>
#include <QTest>
#include <QWindow>

void KeyboardTest::SetUp() {
    // These globals outlive a test; without the reset, values from an earlier one would carry
    // over.
    g_nLastRightCol = -1;
    g_nLastRightRow = -1;
    board.SetClientSize(520, 480);
    board.Render();
    ASSERT_TRUE(QTest::qWaitForWindowActive(MainWindow()));
    ASSERT_EQ(QApplication::focusWidget(), board.Widget()) << "the view has the focus";
}

QWidget* KeyboardTest::MainWindow() const {
    return AfxGetMainWnd()->GetSafeHwnd();
}

// A failed ASSERT here leaves only this helper; the calling test runs on.
void KeyboardTest::Reactivate() {
    MainWindow()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(MainWindow()));
}

// The key goes to the main window, not to the board's widget, so Qt's focus handling picks the
// receiver.
void KeyboardTest::Key(Qt::Key key, Qt::KeyboardModifiers modifiers) {
    QTest::keyClick(MainWindow()->windowHandle(), key, modifiers);
    board.Render();
}
