// Frames: loading fails on a missing resource, child windows carry their
// document type's icon and title, and the Window menu lists the children,
// nine of them and "More Windows..." for the rest.
#include "tests/support/test_app.h"
#include "tests/support/test_ids.h"
#include "tests/support/test_resources.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QDialogButtonBox>
#include <QListWidget>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>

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
    Idle();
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
    Idle();
    EXPECT_EQ(std::string(session.activeView()->GetDocument()->GetTitle()), "Test1");
    EXPECT_EQ(main->windowTitle().toStdString(), "Test - Test1");
}

namespace {

QMenu* WindowMenu(QWidget* main) {
    for (QAction* top : qobject_cast<QMainWindow*>(main)->menuBar()->actions())
        if (top->text() == "&Window")
            return top->menu();
    return nullptr;
}

// The window list at the end of the Window menu, as it opens: the entries'
// texts, the active one marked with a star.
std::string WindowEntries(QMenu* menu) {
    emit menu->aboutToShow();
    std::string entries;
    bool bList = false;
    for (QAction* action : menu->actions()) {
        bList = bList || action->isSeparator();
        if (bList && !action->isSeparator())
            entries += action->text().toStdString() + (action->isChecked() ? "*" : "") + " ";
    }
    return entries;
}

void Choose(QMenu* menu, const char* text) {
    for (QAction* action : menu->actions())
        if (action->text() == text) {
            action->trigger();
            Idle();
            return;
        }
    ADD_FAILURE() << "no entry " << text << " in the Window menu";
}

} // namespace

// With more than nine windows the menu lists nine, the active one in the
// ninth place when it comes later, and "More Windows..." opens the list of
// them all, the active one selected; choosing one there activates it.
TEST(Frames, MoreThanNineWindowsAreReachedThroughMoreWindows) {
    AppSession session;
    ASSERT_TRUE(session.started());
    QMenu* menu = WindowMenu(session.mainWidget());
    ASSERT_NE(menu, nullptr);
    for (int i = 2; i <= 9; ++i)
        theApp.OnFileNew();
    Idle();
    EXPECT_EQ(WindowEntries(menu),
              "&1 Test1 &2 Test2 &3 Test3 &4 Test4 &5 Test5 &6 Test6 &7 Test7 &8 Test8 &9 Test9* ");
    for (int i = 10; i <= 12; ++i)
        theApp.OnFileNew();
    Idle();
    EXPECT_EQ(WindowEntries(menu), "&1 Test1 &2 Test2 &3 Test3 &4 Test4 &5 Test5 &6 Test6 &7 Test7 "
                                   "&8 Test8 &9 Test12* &More Windows... ");

    struct Seen {
        std::vector<std::string> titles;
        int nSelected = -1;
    } seen;
    ModalQueue modals;
    modals.Push([&seen](const fw::ModalInfo& info) {
        ASSERT_EQ(info.kind, fw::ModalKind::WindowList);
        EXPECT_EQ(info.text, "Select Window");
        auto* list = info.widget->findChild<QListWidget*>(QStringLiteral("windows"));
        ASSERT_NE(list, nullptr);
        for (int i = 0; i < list->count(); ++i)
            seen.titles.push_back(list->item(i)->text().toStdString());
        seen.nSelected = list->currentRow();
        list->setCurrentRow(9);
        info.widget->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
    });
    Choose(menu, "&More Windows...");
    EXPECT_TRUE(modals.AllAnswered());
    ASSERT_EQ(seen.titles.size(), 12U);
    EXPECT_EQ(seen.titles.front(), "Test1");
    EXPECT_EQ(seen.titles.back(), "Test12");
    EXPECT_EQ(seen.nSelected, 11);
    EXPECT_EQ(std::string(session.activeView()->GetDocument()->GetTitle()), "Test10");
    EXPECT_EQ(WindowEntries(menu), "&1 Test1 &2 Test2 &3 Test3 &4 Test4 &5 Test5 &6 Test6 &7 Test7 "
                                   "&8 Test8 &9 Test10* &More Windows... ");

    // The ninth entry is the active window; the first ones stay theirs.
    Choose(menu, "&9 Test10");
    EXPECT_EQ(std::string(session.activeView()->GetDocument()->GetTitle()), "Test10");
    Choose(menu, "&2 Test2");
    EXPECT_EQ(std::string(session.activeView()->GetDocument()->GetTitle()), "Test2");
    EXPECT_EQ(WindowEntries(menu),
              "&1 Test1 &2 Test2* &3 Test3 &4 Test4 &5 Test5 &6 Test6 &7 Test7 "
              "&8 Test8 &9 Test9 &More Windows... ");

    // Cancel changes nothing.
    modals.Push([](const fw::ModalInfo& info) {
        info.widget->findChild<QListWidget*>(QStringLiteral("windows"))->setCurrentRow(0);
        info.widget->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Cancel)->click();
    });
    Choose(menu, "&More Windows...");
    EXPECT_EQ(std::string(session.activeView()->GetDocument()->GetTitle()), "Test2");
}

// Every new child window opens inside the MDI area, each one a step down and
// to the right of the one before, starting over at the top-left before it
// would leave the area; the first, made while the main window was still
// hidden, is sized to the area as it is shown.
TEST(Frames, NewChildWindowsCascadeWithinTheArea) {
    AppSession session;
    ASSERT_TRUE(session.started());
    auto* area = session.mainWidget()->findChild<QMdiArea*>();
    ASSERT_NE(area, nullptr);
    for (int i = 0; i < 12; ++i)
        theApp.OnFileNew();
    Idle();

    const QRect space = area->viewport()->rect();
    const QList<QMdiSubWindow*> children = area->subWindowList(QMdiArea::CreationOrder);
    ASSERT_EQ(children.size(), 13);
    int wraps = 0;
    for (qsizetype i = 0; i < children.size(); ++i) {
        const QRect frame = children[i]->geometry();
        SCOPED_TRACE(testing::Message()
                     << "child " << i + 1 << " at " << frame.x() << "," << frame.y() << " size "
                     << frame.width() << "x" << frame.height() << " in " << space.width() << "x"
                     << space.height());
        EXPECT_TRUE(space.contains(frame));
        EXPECT_EQ(frame.width(), std::max(space.width() * 2 / 3, 320));
        EXPECT_EQ(frame.height(), std::max(space.height() * 2 / 3, 240));
        if (i == 0) {
            EXPECT_EQ(frame.topLeft(), QPoint(0, 0));
            continue;
        }
        const QPoint previous = children[i - 1]->geometry().topLeft();
        if (frame.topLeft() == QPoint(0, 0)) {
            ++wraps;
            continue;
        }
        EXPECT_GT(frame.x(), previous.x());
        EXPECT_GT(frame.y(), previous.y());
        EXPECT_EQ(frame.x() - previous.x(), frame.y() - previous.y());
    }
    EXPECT_GE(wraps, 1) << "twelve steps should not all fit";
}

// A maximised child's title is added by the MDI area, once: the main window
// reads "Test - [Test1]", and "Test - Test1" again once the child is restored.
TEST(Frames, AMaximisedChildNamesItsDocumentOnceInTheMainTitle) {
    AppSession session;
    ASSERT_TRUE(session.started());
    QWidget* main = session.mainWidget();
    EXPECT_EQ(main->windowTitle().toStdString(), "Test - Test1");
    CFrameWnd* pChild = session.activeView()->GetParentFrame();
    ASSERT_NE(pChild, nullptr);

    pChild->GetSafeHwnd()->showMaximized();
    Idle();
    theApp.OnIdle(0);
    Idle();
    EXPECT_EQ(main->windowTitle().toStdString(), "Test - [Test1]");

    pChild->GetSafeHwnd()->showNormal();
    Idle();
    theApp.OnIdle(0);
    Idle();
    EXPECT_EQ(main->windowTitle().toStdString(), "Test - Test1");
}
