// Views: mouse events as window messages (double clicks included), and
// painting with and without erasing over the backing image.
#include "tests/support/test_app.h"
#include "tests/support/test_ids.h"

#include "framework/msgbox.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QMenu>
#include <QPalette>
#include <QTest>

namespace {
constexpr QRgb kRed = 0xFFFF0000;
constexpr QRgb kWhite = 0xFFFFFFFF;
QRgb PixelAt(QWidget* widget, int x, int y) {
    return widget->grab().toImage().pixel(x, y);
}

// The test application with its view, whose messages so far are forgotten.
class View : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(session.started());
        pView = session.activeView();
        view = pView->m_hWnd;
        pView->m_messages.clear();
    }

    AppSession session;
    CTestView* pView = nullptr;
    QWidget* view = nullptr;
};

} // namespace

TEST_F(View, MouseMessagesCarryClientPointsAndDoubleClicksArriveAsSuch) {
    // As the window system delivers a double click: the second press comes
    // as a double-click event.
    for (auto [button, point] :
         {std::pair{Qt::LeftButton, QPoint(5, 6)}, std::pair{Qt::RightButton, QPoint(7, 8)}}) {
        QTest::mouseClick(view, button, {}, point);
        QTest::mouseDClick(view, button, {}, point);
        QTest::mouseRelease(view, button, {}, point);
    }
    EXPECT_EQ(pView->m_messages, "LDOWN(5,6) LUP(5,6) LDBL(5,6) LUP(5,6) "
                                 "RDOWN(7,8) RUP(7,8) RDBL(7,8) RUP(7,8) ");
}

TEST_F(View, AReleaseOutsideTheViewIsNotItsMessage) {
    QTest::mousePress(view, Qt::LeftButton, {}, QPoint(3, 3));
    QTest::mouseRelease(view, Qt::LeftButton, {}, QPoint(view->width() + 20, 3));
    EXPECT_EQ(pView->m_messages, "LDOWN(3,3) ");
}

TEST_F(View, InvalidateWithoutEraseDrawsOverThePreviousPicture) {
    ASSERT_GT(view->width(), 120);
    CRect client;
    pView->GetClientRect(&client);
    EXPECT_EQ(client, CRect(0, 0, view->width(), view->height()));
    const QRgb background = PixelAt(view, 60, 10);
    EXPECT_EQ(PixelAt(view, 10, 10), kRed);

    pView->m_nMarkerX = 40;
    pView->InvalidateRect(nullptr, FALSE);
    EXPECT_EQ(PixelAt(view, 10, 10), kRed); // the old marker stays
    EXPECT_EQ(PixelAt(view, 50, 10), kRed);

    pView->m_nMarkerX = 80;
    const int draws = pView->m_nDraws;
    pView->Invalidate(TRUE);
    pView->Invalidate(TRUE); // two requests, one paint
    pView->UpdateWindow();
    EXPECT_EQ(pView->m_nDraws, draws + 1);
    EXPECT_EQ(PixelAt(view, 10, 10), background);
    EXPECT_EQ(PixelAt(view, 50, 10), background);
    EXPECT_EQ(PixelAt(view, 90, 10), kRed);
    EXPECT_NE(background, kRed);
    // The erased background is the classic window colour, the white of
    // text areas and list windows, not the grey of dialogs and bars.
    EXPECT_EQ(background, kWhite);
}

// The view is paper: a dark theme darkens the frames and bars around it,
// while erasing still gives white, and the paper's ink stays black.
TEST_F(View, ErasingGivesWhitePaperUnderADarkTheme) {
    const QPalette saved = QApplication::palette();
    QPalette dark(QColor(0x35, 0x35, 0x35), QColor(0x2b, 0x2b, 0x2b));
    dark.setColor(QPalette::Base, QColor(0x1e, 0x1e, 0x1e));
    dark.setColor(QPalette::WindowText, QColor(0xee, 0xee, 0xee));
    QApplication::setPalette(dark);
    QApplication::processEvents(); // the widgets hear of the new palette
    pView->Invalidate(TRUE);
    pView->UpdateWindow();
    const QRgb background = PixelAt(view, 60, 10);
    const QPalette frame = view->window()->palette();
    const QPalette paper = view->palette();
    QApplication::setPalette(saved);
    EXPECT_EQ(frame.color(QPalette::Window), dark.color(QPalette::Window));
    EXPECT_EQ(background, kWhite);
    EXPECT_EQ(paper.color(QPalette::WindowText).rgb(), qRgb(0, 0, 0));
    // What the paper does not fix goes on following the theme.
    EXPECT_EQ(paper.color(QPalette::Button), dark.color(QPalette::Button));
}

TEST_F(View, AReleaseOverTheViewAfterAPressElsewhereReachesTheView) {
    QWidget* status = session.mainFrame()->m_wndStatusBar.m_hWnd;
    // Pressed on the status bar, released over the view's point (4, 5).
    const QPoint over = status->mapFromGlobal(view->mapToGlobal(QPoint(4, 5)));
    QTest::mousePress(status, Qt::LeftButton, {}, QPoint(2, 2));
    QTest::mouseRelease(status, Qt::LeftButton, {}, over);
    EXPECT_EQ(pView->m_messages, "LUP(4,5) ");
}

// While a modal window is open the windows behind it take no mouse input: a
// press on the message box dragged out over the view and released there is
// not the view's release.
TEST_F(View, AReleaseOverAViewBehindAModalWindowIsNotItsMessage) {
    bool bOverTheView = false;
    ModalQueue modals;
    modals.AnswerEvery([&](const fw::ModalInfo& info) {
        QWidget* box = info.widget;
        const QPoint global = view->mapToGlobal(QPoint(4, 5));
        bOverTheView = QApplication::widgetAt(global) == view;
        QTest::mousePress(box, Qt::LeftButton, {}, QPoint(2, 2));
        QTest::mouseRelease(box, Qt::LeftButton, {}, box->mapFromGlobal(global));
        QTest::keyClick(box, Qt::Key_Escape);
    });
    AfxMessageBox("Question?", MB_OK);
    modals.SetHandler({});
    EXPECT_TRUE(bOverTheView) << "the box must not cover the view's point";
    EXPECT_EQ(pView->m_messages, "");
}

// An open menu takes the mouse too: a press on it released over the view is
// the menu's.
TEST_F(View, AReleaseOverAViewUnderAnOpenMenuIsNotItsMessage) {
    QMenu menu;
    menu.addAction("Item");
    const QPoint global = view->mapToGlobal(QPoint(30, 40));
    menu.popup(global + QPoint(200, 0));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&menu));
    ASSERT_EQ(QApplication::widgetAt(global), view);
    QTest::mousePress(&menu, Qt::LeftButton, {}, QPoint(5, 5));
    QTest::mouseRelease(&menu, Qt::LeftButton, {}, menu.mapFromGlobal(global));
    menu.close();
    EXPECT_EQ(pView->m_messages, "");
}
