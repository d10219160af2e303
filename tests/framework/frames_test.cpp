// Frames: loading fails on a missing resource, child windows carry their
// document type's icon and title, and the Window menu lists the children.
#include "test_app.h"
#include "test_ids.h"
#include "test_resources.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>

TEST(Frames, LoadFrameFailsWithoutMenuAcceleratorsOrTitle) {
    AppSession session;
    ASSERT_TRUE(session.started());
    // IDR_TESTTYPE has a menu and a string but no accelerator table; 999 has nothing.
    for (UINT id : {IDR_TESTTYPE, 999u}) {
        auto* pFrame = new CMDIFrameWnd; // deletes itself when loading fails
        EXPECT_FALSE(pFrame->LoadFrame(id)) << id;
    }
}

TEST(Frames, ChildWindowsCarryTheirTypesIconAndTheWindowMenuListsThem) {
    AppSession session;
    ASSERT_TRUE(session.started());
    QWidget* main = session.mainWidget();
    theApp.OnFileNew();
    Pump();
    auto* area = main->findChild<QMdiArea*>();
    ASSERT_NE(area, nullptr);
    for (QMdiSubWindow* sub : area->subWindowList())
        EXPECT_FALSE(sub->windowIcon().isNull());

    QMenu* window = nullptr;
    for (QAction* top : qobject_cast<QMainWindow*>(main)->menuBar()->actions())
        if (top->text() == "&Window")
            window = top->menu();
    ASSERT_NE(window, nullptr);
    emit window->aboutToShow();
    std::string entries;
    for (QAction* action : window->actions())
        if (!action->isSeparator())
            entries += action->text().toStdString() + (action->isChecked() ? "*" : "") + " ";
    EXPECT_EQ(entries, "&New Window &Cascade &Tile &Arrange Icons &1 Test1 &2 Test2* ");

    // Choosing an entry activates that window.
    for (QAction* action : window->actions())
        if (action->text() == "&1 Test1")
            action->trigger();
    Pump();
    EXPECT_EQ(std::string(session.activeView()->GetDocument()->GetTitle()), "Test1");
    EXPECT_EQ(main->windowTitle().toStdString(), "Test - Test1");
}
