// Which commands the user can reach, with and without a board open: in the
// menus, on the toolbar and by key. A command nothing handles is disabled
// everywhere; F1 opens About in both states.
#include "app/velmarapp.h"
#include "document/velmardoc.h"
#include "framework/bars.h"
#include "framework/frame.h"
#include "res/resource.h"
#include "tests/support/program.h"

#include <QAction>
#include <QMainWindow>
#include <QToolBar>
#include <gtest/gtest.h>

namespace {

// Walks one table of commands twice, first with the start-up board open and then after closing it,
// and compares each row with the live menu actions and toolbar buttons. Menu items are looked up
// by popup and item text, buttons by command id. The fixture queues the answer to the size dialog
// before starting the program, and at tear-down expects no queued answer to be left over. A third
// test shares the fixture but not the table, and works the two bar items of the View menu.
struct CommandCase {
    UINT nID;
    const char* popup;
    const char* item;     // in the board menu
    const char* mainItem; // in the menu without a board; null: not there
    bool onToolBar;
    bool enabledWithBoard;
    bool enabledWithoutBoard; // on the toolbar, the only place it shows then
};

// The Cut row, for example, reads: in the Edit menu but disabled with a board, gone from the menus
// without one, and on the toolbar as a disabled button in both states. About needs two texts
// because its item shows the F1 key in the board menu alone.
const CommandCase kCommands[] = {
    {ID_FILE_NEW, "&File", "&New\tCtrl+N", "&New\tCtrl+N", true, true, true},
    {ID_FILE_OPEN, "&File", "&Open...\tCtrl+O", "&Open...\tCtrl+O", true, true, true},
    {ID_FILE_CLOSE, "&File", "&Close", nullptr, false, true, false},
    {ID_FILE_SAVE, "&File", "&Save\tCtrl+S", nullptr, true, true, false},
    {ID_FILE_SAVE_AS, "&File", "Save &As...", nullptr, false, true, false},
    {ID_FILE_PRINT, "&File", "&Print...\tCtrl+P", nullptr, true, true, false},
    {ID_FILE_PRINT_PREVIEW, "&File", "Print Pre&view", nullptr, false, true, false},
    {ID_FILE_PRINT_SETUP, "&File", "P&rint Setup...", "P&rint Setup...", false, true, true},
    {ID_APP_EXIT, "&File", "E&xit", "E&xit", false, true, true},
    {ID_EDIT_UNDO, "&Edit", "&Undo\tCtrl+Z", nullptr, false, false, false},
    {ID_EDIT_CUT, "&Edit", "Cu&t\tCtrl+X", nullptr, true, false, false},
    {ID_EDIT_COPY, "&Edit", "&Copy\tCtrl+C", nullptr, true, false, false},
    {ID_EDIT_PASTE, "&Edit", "&Paste\tCtrl+V", nullptr, true, false, false},
    {ID_TOOLS_SOLVE, "Tools", "Solve", nullptr, false, true, false},
    {ID_TOOLS_CLEARBOARD, "Tools", "Clear Board", nullptr, false, true, false},
    {ID_VIEW_TOOLBAR, "&View", "&Toolbar", "&Toolbar", false, true, true},
    {ID_VIEW_STATUS_BAR, "&View", "&Status Bar", "&Status Bar", false, true, true},
    {ID_WINDOW_NEW, "&Window", "&New Window", nullptr, false, true, false},
    {ID_WINDOW_CASCADE, "&Window", "&Cascade", nullptr, false, true, false},
    {ID_WINDOW_TILE_HORZ, "&Window", "&Tile", nullptr, false, true, false},
    {ID_WINDOW_ARRANGE, "&Window", "&Arrange Icons", nullptr, false, true, false},
    {ID_APP_ABOUT, "&Help", "&About Velmar...\t<F1>", "&About Velmar...", true, true, true},
};

class Commands : public testing::Test {
protected:
    void SetUp() override {
        // Has to come before Start, which opens the size dialog while it runs and needs the answer
        // waiting.
        m_queue.Push(EnterSize("8"));
        ASSERT_TRUE(m_app.Start());
    }
    void TearDown() override { EXPECT_TRUE(m_queue.AllAnswered()); }

    // Goes through the menu action, so the board closes by the same route as for a user. A failed
    // ASSERT leaves this helper, not the test that called it.
    void CloseTheBoard() {
        QAction* close = MenuItem(m_app.MainWindow(), "&File", "&Close");
        ASSERT_NE(close, nullptr);
        close->trigger();
        Idle();
        ASSERT_TRUE(m_app.Documents().empty());
    }

    // The queued answer is the probe: if F1 opens no About dialog, nothing takes the answer and
    // AllAnswered is false.
    void ExpectAboutOnF1() {
        m_queue.Push(EscapeDialog(IDD_ABOUTBOX));
        m_app.Key(Qt::Key_F1);
        EXPECT_TRUE(m_queue.AllAnswered()) << "F1 did not open About";
    }

    Program m_app;
    // Refers into m_app, so it must stay declared after it: members are initialised in order of
    // declaration.
    ModalQueue& m_queue = m_app.Modals();
};

TEST_F(Commands, WithABoard) {
    // Compares the whole list in order, so an extra or moved popup fails as well as a missing one.
    EXPECT_EQ(MenuPopups(m_app.MainWindow()),
              (std::vector<std::string>{"&File", "&Edit", "Tools", "&View", "&Window", "&Help"}));
    for (const CommandCase& c : kCommands) {
        SCOPED_TRACE(c.item);
        QAction* item = MenuItem(m_app.MainWindow(), c.popup, c.item);
        ASSERT_NE(item, nullptr) << "not in the " << c.popup << " menu";
        EXPECT_EQ(item->isEnabled(), c.enabledWithBoard) << "in the menu";
        if (c.nID == ID_VIEW_TOOLBAR || c.nID == ID_VIEW_STATUS_BAR) {
            EXPECT_TRUE(item->isChecked()) << "the bar is shown";
        }
        QAction* button = m_app.ToolBarButton(c.nID);
        // Checks both directions: a button for Save As, whose row says false, fails just as a
        // missing Save button does.
        EXPECT_EQ(button != nullptr, c.onToolBar);
        if (button != nullptr) {
            EXPECT_EQ(button->isEnabled(), c.enabledWithBoard) << "on the toolbar";
        }
    }
    // The keys of the commands that nothing handles do nothing either.
    for (auto [key, modifiers] : {std::pair{Qt::Key_Z, Qt::ControlModifier},
                                  {Qt::Key_Backspace, Qt::AltModifier},
                                  {Qt::Key_X, Qt::ControlModifier},
                                  {Qt::Key_Delete, Qt::ShiftModifier},
                                  {Qt::Key_C, Qt::ControlModifier},
                                  {Qt::Key_Insert, Qt::ControlModifier},
                                  {Qt::Key_V, Qt::ControlModifier},
                                  {Qt::Key_Insert, Qt::ShiftModifier}})
        m_app.Key(key, modifiers);
    // The one document is the start-up board, so the keys above neither opened nor closed one.
    EXPECT_EQ(m_app.Documents().size(), 1u);
    ExpectAboutOnF1();
}

TEST_F(Commands, WithoutABoard) {
    CloseTheBoard();
    // Edit, Tools and Window leave the menu bar with the last board.
    EXPECT_EQ(MenuPopups(m_app.MainWindow()),
              (std::vector<std::string>{"&File", "&View", "&Help"}));
    for (const CommandCase& c : kCommands) {
        SCOPED_TRACE(c.item);
        if (c.mainItem != nullptr) {
            QAction* item = MenuItem(m_app.MainWindow(), c.popup, c.mainItem);
            ASSERT_NE(item, nullptr) << "not in the " << c.popup << " menu";
            EXPECT_EQ(item->isEnabled(), c.enabledWithoutBoard) << "in the menu";
        } else {
            // A null mainItem is an expectation, not a row to skip. For Undo the whole Edit popup
            // is gone, and the lookup must give null then too.
            EXPECT_EQ(MenuItem(m_app.MainWindow(), c.popup, c.item), nullptr)
                << "in the menu without a board";
        }
        QAction* button = m_app.ToolBarButton(c.nID);
        // Same flag as with a board: the buttons stay when the board closes and just their state
        // changes, as Save's does from enabled to disabled.
        EXPECT_EQ(button != nullptr, c.onToolBar);
        if (button != nullptr) {
            EXPECT_EQ(button->isEnabled(), c.enabledWithoutBoard) << "on the toolbar";
        }
    }
    // Save and Print have nothing to work on: their keys open no dialog.
    m_app.Key(Qt::Key_S, Qt::ControlModifier);
    m_app.Key(Qt::Key_P, Qt::ControlModifier);
    ExpectAboutOnF1();
}

// The View items find the bars by their ids: the toolbar starts docked at the
// top, and each item hides and shows its bar, checked while it is shown.
TEST_F(Commands, ViewItemsHideAndShowTheBars) {
    auto* window = qobject_cast<QMainWindow*>(m_app.MainWindow());
    ASSERT_NE(window, nullptr);
    auto* toolBar = window->findChild<QToolBar*>();
    ASSERT_NE(toolBar, nullptr);
    EXPECT_EQ(window->toolBarArea(toolBar), Qt::TopToolBarArea);
    ASSERT_NE(m_app.StatusBar(), nullptr);
    QWidget* statusBar = m_app.StatusBar()->GetSafeHwnd();

    // The cast gives both pairs the same type, without which the braced list could not be deduced.
    for (auto [item, bar] : {std::pair{"&Toolbar", static_cast<QWidget*>(toolBar)},
                             std::pair{"&Status Bar", statusBar}}) {
        SCOPED_TRACE(item);
        // Both bars must start visible, since the first trigger is expected to hide and the second
        // to show.
        EXPECT_TRUE(bar->isVisible());
        MenuItem(m_app.MainWindow(), "&View", item)->trigger();
        Idle();
        EXPECT_FALSE(bar->isVisible());
        EXPECT_FALSE(MenuItem(m_app.MainWindow(), "&View", item)->isChecked());
        MenuItem(m_app.MainWindow(), "&View", item)->trigger();
        Idle();
        EXPECT_TRUE(bar->isVisible());
        EXPECT_TRUE(MenuItem(m_app.MainWindow(), "&View", item)->isChecked());
    }
}

} // namespace
