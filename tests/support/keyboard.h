// A board with the keyboard's focus, for the tests of keys and of what a
// screen reader reads: the program started with one 8 x 8 board whose view
// has the focus, and keys pressed in the main window.
#pragma once

#include "tests/support/board_window.h"
#include "tests/support/program.h"

#include <gtest/gtest.h>

class KeyboardTest : public ::testing::Test {
protected:
    void SetUp() override;

    // After a modal window the desktop's window manager activates the main
    // window again; the offscreen platform leaves that to the test.
    void Reactivate();
    // A key to the main window, which gives it to the focus widget unless a
    // shortcut takes it; the board's repaint follows.
    void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);

    Program program{8};
    BoardWindow board{program.ActiveView()};
};
