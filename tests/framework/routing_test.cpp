// Command routing and the command UI: the order of the routing path, the
// disabling of what nothing handles in menus, toolbar and keys, the idle
// update of a status pane, and the menu bar following the active child.
#include "tests/support/test_app.h"
#include "tests/support/test_ids.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QLabel>
#include <QMainWindow>
#include <QStatusBar>
#include <QTest>
#include <QToolBar>

namespace {

QAction* ToolAction(QWidget* mainWindow, UINT nID) {
    for (QToolBar* bar : mainWindow->findChildren<QToolBar*>())
        for (QAction* action : bar->actions())
            if (action->data().toUInt() == nID)
                return action;
    return nullptr;
}

void Trigger(QWidget* mainWindow, UINT nID) {
    QAction* action = MenuAction(mainWindow, nID);
    ASSERT_NE(action, nullptr) << "no menu item for command " << nID;
    action->trigger();
    Idle();
}

} // namespace

TEST(RuntimeClass, CreatesByClassAndKnowsItsBases) {
    CObject* pObject = RUNTIME_CLASS(CTestDoc)->CreateObject();
    ASSERT_NE(pObject, nullptr);
    EXPECT_STREQ(pObject->GetRuntimeClass()->m_lpszClassName, "CTestDoc");
    EXPECT_TRUE(pObject->IsKindOf(RUNTIME_CLASS(CDocument)));
    EXPECT_FALSE(pObject->IsKindOf(RUNTIME_CLASS(CWnd)));
    delete pObject;
    EXPECT_EQ(RUNTIME_CLASS(CTestMainFrame)->CreateObject(), nullptr); // no dynamic creation
}

TEST(Routing, GoesViewDocumentChildMainApplicationAndStopsAtTheFirst) {
    AppSession session;
    ASSERT_TRUE(session.started());
    // Each command is handled at its own level and at every later one.
    for (UINT id : {ID_T_VIEW, ID_T_DOC, ID_T_CHILD, ID_T_MAIN, ID_T_APP})
        Trigger(session.mainWidget(), id);
    EXPECT_EQ(g_trace, "view doc child main app");
}

TEST(Routing, WithoutAChildGoesToTheMainFrameAndTheApplication) {
    AppSession session;
    ASSERT_TRUE(session.started());
    session.activeView()->GetDocument()->OnCloseDocument();
    Idle();
    g_trace.clear();
    for (UINT id : {ID_T_VIEW, ID_T_MAIN, ID_T_APP})
        session.mainFrame()->OnCmdMsg(id, CN_COMMAND, nullptr, nullptr);
    EXPECT_EQ(g_trace, "main main app");
}

TEST(CommandUI, WhatNothingHandlesIsDisabledInMenuToolbarAndKeys) {
    AppSession session;
    ASSERT_TRUE(session.started());
    QWidget* main = session.mainWidget();
    Idle();
    EXPECT_FALSE(MenuAction(main, ID_T_NONE)->isEnabled());
    EXPECT_FALSE(MenuAction(main, ID_EDIT_CUT)->isEnabled());
    EXPECT_TRUE(MenuAction(main, ID_T_VIEW)->isEnabled());
    EXPECT_FALSE(ToolAction(main, ID_T_NONE)->isEnabled());
    EXPECT_TRUE(ToolAction(main, ID_T_APP)->isEnabled());
    // An update handler that disables wins over the handler that exists.
    EXPECT_FALSE(MenuAction(main, ID_T_OFF)->isEnabled());
    // The check handler's check mark and text reach the menu.
    QAction* check = MenuAction(main, ID_T_CHECK);
    EXPECT_TRUE(check->isChecked());
    EXPECT_EQ(check->text().toStdString(), "Checked");

    // Keys: F3 has no handler, F4's update disables it, Ctrl+X nothing, F2 runs.
    g_trace.clear();
    QTest::keyClick(main, Qt::Key_F3);
    QTest::keyClick(main, Qt::Key_F4);
    QTest::keyClick(main, Qt::Key_X, Qt::ControlModifier);
    QTest::keyClick(main, Qt::Key_F2);
    QTest::keyClick(main, Qt::Key_F5);
    Idle();
    EXPECT_EQ(g_trace, "app view");
}

TEST(CommandUI, AKeyRoutesAsThingsStandWhenItIsPressed) {
    AppSession session;
    ASSERT_TRUE(session.started());
    QWidget* main = session.mainWidget();
    Idle();
    // The view's command was enabled at the last update; the document goes
    // without an idle update in between, and the key must find it disabled.
    session.activeView()->GetDocument()->OnCloseDocument();
    g_trace.clear();
    QTest::keyClick(main, Qt::Key_F5);
    EXPECT_EQ(g_trace, "main"); // no view now: the main frame's handler
}

TEST(CommandUI, StatusPaneFollowsTheIdleUpdate) {
    AppSession session;
    ASSERT_TRUE(session.started());
    Idle();
    CStatusBar& bar = session.mainFrame()->m_wndStatusBar;
    const int pane = bar.CommandToIndex(ID_T_PANE);
    ASSERT_EQ(pane, 1);
    // The view's click handler changes the text; no one calls an update.
    QWidget* view = session.activeView()->m_hWnd;
    QTest::mouseClick(view, Qt::LeftButton, {}, QPoint(7, 9));
    Idle();
    EXPECT_EQ(std::string(bar.GetPaneText(pane)), "clicked 7,9");
    auto* label = bar.m_hWnd->findChild<QLabel*>("pane1");
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text().toStdString(), "clicked 7,9");
    // The lock indicator's state is unknown: it shows nothing after an update.
    EXPECT_FALSE(bar.IsPaneEnabled(bar.CommandToIndex(ID_INDICATOR_CAPS)));
}

TEST(CommandUI, MenuBarFollowsTheActiveChild) {
    AppSession session;
    ASSERT_TRUE(session.started());
    QWidget* main = session.mainWidget();
    const std::string childMenu = "&File|&Edit|&Test|&View|&Window";
    const std::string frameMenu = "&File|&View|&Test";
    EXPECT_EQ(MenuTitles(main), childMenu);
    session.activeView()->GetDocument()->OnCloseDocument();
    Idle();
    EXPECT_EQ(MenuTitles(main), frameMenu);
    EXPECT_EQ(main->windowTitle().toStdString(), "Test");
    theApp.OnFileNew();
    Idle();
    EXPECT_EQ(MenuTitles(main), childMenu);
    EXPECT_EQ(main->windowTitle().toStdString(), "Test - Test2");
}

TEST(CommandUI, ViewMenuHidesTheBarsAndChecksWhileShown) {
    AppSession session;
    ASSERT_TRUE(session.started());
    QWidget* main = session.mainWidget();
    Idle();
    QAction* toolbar = MenuAction(main, ID_VIEW_TOOLBAR);
    ASSERT_NE(toolbar, nullptr);
    EXPECT_TRUE(toolbar->isChecked());
    Trigger(main, ID_VIEW_TOOLBAR);
    EXPECT_FALSE(session.mainFrame()->m_wndToolBar.IsWindowVisible());
    EXPECT_FALSE(MenuAction(main, ID_VIEW_TOOLBAR)->isChecked());
    Trigger(main, ID_VIEW_STATUS_BAR);
    EXPECT_FALSE(session.mainFrame()->m_wndStatusBar.IsWindowVisible());
    Trigger(main, ID_VIEW_TOOLBAR);
    EXPECT_TRUE(session.mainFrame()->m_wndToolBar.IsWindowVisible());
}
