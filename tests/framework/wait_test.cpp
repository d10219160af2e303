// The wait with progress: done before and after the progress window shows,
// cancelled from it, and no input reaching the windows meanwhile while they
// still repaint.
#include "tests/support/test_app.h"
#include "tests/support/test_ids.h"

#include "framework/wait.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <atomic>
#include <functional>
#include <thread>

TEST(WaitWithProgress, DoneBeforeTheDelayShowsNoWindow) {
    AppSession session;
    int polls = 0;
    bool windowShown = false;
    ModalQueue modals;
    modals.AnswerEvery(
        [&](const fw::ModalInfo& info) { windowShown = info.kind == fw::ModalKind::Progress; });
    EXPECT_TRUE(fw::WaitWithProgress(
        "Searching...", [&] { return ++polls > 3; }, [] { return 0.5; }, 60000));
    EXPECT_FALSE(windowShown);
}

TEST(WaitWithProgress, AWorkerFinishingWhileTheWindowIsUpEndsItWithTrue) {
    AppSession session;
    std::atomic<bool> done{false};
    std::thread worker;
    std::string label;
    int value = -1;
    ModalQueue modals;
    modals.AnswerEvery([&](const fw::ModalInfo& info) {
        ASSERT_EQ(info.kind, fw::ModalKind::Progress);
        label = info.text;
        auto* bar = info.widget->findChild<QProgressBar*>();
        ASSERT_NE(bar, nullptr);
        QTest::qWait(60); // a few polls show the fraction
        value = bar->value();
        worker = std::thread([&] { done = true; });
    });
    EXPECT_TRUE(fw::WaitWithProgress(
        "Searching...", [&] { return done.load(); }, [] { return 0.25; }, 0));
    worker.join();
    EXPECT_EQ(label, "Searching...");
    EXPECT_EQ(value, 250);
}

TEST(WaitWithProgress, CancelGivesFalse) {
    AppSession session;
    ModalQueue modals;
    modals.AnswerEvery([](const fw::ModalInfo& info) {
        ASSERT_EQ(info.kind, fw::ModalKind::Progress);
        auto* cancel = info.widget->findChild<QPushButton*>();
        ASSERT_NE(cancel, nullptr);
        cancel->click();
    });
    EXPECT_FALSE(fw::WaitWithProgress(
        "Searching...", [] { return false; }, [] { return 0.1; }, 0));
}

// With the delay at 0 the window is there before the computation is first
// asked, and a Cancel pressed as it appears stands even when the computation
// has already ended; with the framework's usual delay such a computation
// shows nothing.
TEST(WaitWithProgress, ACancelAtOnceBeatsAComputationAlreadyDone) {
    AppSession session;
    int nWindows = 0;
    ModalQueue modals;
    modals.AnswerEvery([&](const fw::ModalInfo& info) {
        ASSERT_EQ(info.kind, fw::ModalKind::Progress);
        ++nWindows;
        auto* cancel = info.widget->findChild<QPushButton*>();
        ASSERT_NE(cancel, nullptr);
        cancel->click();
    });
    const auto done = [] { return true; };
    const int nUsualDelay = fw::GetWaitDelay();
    EXPECT_GT(nUsualDelay, 0);
    EXPECT_TRUE(fw::WaitWithProgress("Searching...", done, [] { return 1.0; }));
    EXPECT_EQ(nWindows, 0);

    fw::SetWaitDelay(0);
    const BOOL bResult = fw::WaitWithProgress("Searching...", done, [] { return 1.0; });
    fw::SetWaitDelay(nUsualDelay);
    EXPECT_FALSE(bResult);
    EXPECT_EQ(nWindows, 1);
}

TEST(WaitWithProgress, WindowsRepaintButTakeNoInput) {
    AppSession session;
    ASSERT_TRUE(session.started());
    CTestView* pView = session.activeView();
    QWidget* main = session.mainWidget();
    Idle();
    pView->m_messages.clear();
    g_trace.clear();
    const int drawsBefore = pView->m_nDraws;
    int polls = 0;
    EXPECT_TRUE(fw::WaitWithProgress(
        "Searching...",
        [&] {
            ++polls;
            if (polls == 2) {
                QTest::mouseClick(pView->m_hWnd, Qt::LeftButton, {}, QPoint(5, 5));
                QTest::keyClick(main, Qt::Key_F2);
                pView->Invalidate(TRUE);
            }
            return polls > 6;
        },
        [] { return 0.0; }, 60000));
    EXPECT_EQ(pView->m_messages, "");
    EXPECT_EQ(g_trace, "");
    EXPECT_GT(pView->m_nDraws, drawsBefore);
    // Afterwards input is back.
    QTest::keyClick(main, Qt::Key_F2);
    EXPECT_EQ(g_trace, "app");
}

// Before the progress window shows, Escape and a window's close (Alt+F4, the
// close box) cancel as its Cancel would: at once, with no window shown, even
// for a computation that has ended meanwhile. Other keys still do nothing.
TEST(WaitWithProgress, EscapeOrCloseBeforeTheWindowShowsCancels) {
    AppSession session;
    ASSERT_TRUE(session.started());
    QWidget* main = session.mainWidget();
    QWidget* view = session.activeView()->m_hWnd;
    struct Case {
        const char* name;
        std::function<void()> act;
    };
    const Case cases[] = {
        {"Escape on the main window", [main] { QTest::keyClick(main, Qt::Key_Escape); }},
        {"Escape on the board", [view] { QTest::keyClick(view, Qt::Key_Escape); }},
        {"the main window closed", [main] { main->close(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        bool bWindowShown = false;
        ModalQueue modals;
        modals.AnswerEvery([&](const fw::ModalInfo&) { bWindowShown = true; });
        int polls = 0;
        bool bDone = false;
        QElapsedTimer clock;
        clock.start();
        const BOOL bResult = fw::WaitWithProgress(
            "Searching...",
            [&] {
                if (++polls == 2) {
                    QTest::keyClick(main, Qt::Key_A); // no cancel
                    c.act();
                    bDone = true; // ended meanwhile: the cancel still wins
                }
                return bDone && polls > 4;
            },
            [] { return 0.0; }, 60000);
        EXPECT_FALSE(bResult);
        EXPECT_FALSE(bWindowShown);
        EXPECT_LT(clock.elapsed(), 10000) << "the wait ran on to its delay";
        EXPECT_TRUE(main->isVisible()) << "the close reached the window";
    }
}
