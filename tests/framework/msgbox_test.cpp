// Message boxes as a user meets them: Escape and the close box answer only
// where the box has Cancel (or only OK), and a box asked to stand beside a
// window leaves that window in sight where the screen has room.
#include "tests/support/test_app.h"

#include "framework/msgbox.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QScreen>
#include <QTest>

namespace {

long long Covered(const QRect& a, const QRect& b) {
    const QRect both = a.intersected(b);
    return both.isEmpty() ? 0 : static_cast<long long>(both.width()) * both.height();
}

TEST(MessageBoxes, EscapeAndTheCloseBoxAnswerOnlyWithCancelOrALoneOK) {
    struct Case {
        UINT type;
        int expected; // 0: neither answers, the box waits for Yes or No
    };
    const Case cases[] = {
        {MB_OK, IDOK},
        {MB_OKCANCEL, IDCANCEL},
        {MB_YESNOCANCEL, IDCANCEL},
        {MB_YESNO, 0},
    };
    for (const Case& c : cases) {
        for (const bool bCloseBox : {false, true}) {
            SCOPED_TRACE(testing::Message()
                         << "type " << c.type << (bCloseBox ? ", close box" : ", Escape"));
            bool bStillOpen = false;
            bool bHasCloseBox = true;
            fw::SetModalScript([&](const fw::ModalInfo& info) {
                auto* box = static_cast<QMessageBox*>(info.widget);
                bHasCloseBox = box->windowFlags().testFlag(Qt::WindowCloseButtonHint);
                if (bCloseBox)
                    box->close();
                else
                    QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : box,
                                    Qt::Key_Escape);
                QApplication::processEvents();
                bStillOpen = box->isVisible();
                if (bStillOpen)
                    box->button(QMessageBox::No)->click();
            });
            const int nAnswer = AfxMessageBox("This was the last solution.", c.type);
            fw::SetModalScript({});
            if (c.expected == 0) {
                EXPECT_TRUE(bStillOpen);
                EXPECT_FALSE(bHasCloseBox);
                EXPECT_EQ(nAnswer, IDNO); // the button pressed afterwards
            } else {
                EXPECT_FALSE(bStillOpen);
                EXPECT_TRUE(bHasCloseBox);
                EXPECT_EQ(nAnswer, c.expected);
            }
        }
    }
}

// The box goes to the right of the window, else to its left, where the
// screen has room; without room anywhere it covers less of the window than
// a box centred over it would.
TEST(MessageBoxes, BesideAWindowWhereTheScreenHasRoom) {
    AppSession session;
    ASSERT_TRUE(session.started());
    QWidget* main = session.mainWidget();
    CFrameWnd* pChild = session.activeView()->GetParentFrame();
    ASSERT_NE(pChild, nullptr);
    QWidget* child = pChild->GetSafeHwnd();
    const QRect screen = main->screen()->availableGeometry();

    enum class Room { Right, Left, None };
    struct Case {
        const char* name;
        QRect mainWindow;
        Room room;
    };
    const Case cases[] = {
        {"room on the right", QRect(screen.topLeft(), QSize(420, 320)), Room::Right},
        {"room on the left",
         QRect(QPoint(screen.right() + 1 - 420, screen.top() + 40), QSize(420, 320)), Room::Left},
        {"the whole screen", screen, Room::None},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        main->setGeometry(c.mainWindow);
        if (c.room == Room::None)
            child->showMaximized();
        else
            child->setGeometry(0, 0, 300, 200);
        Idle();
        const QRect window(child->mapToGlobal(QPoint(0, 0)), child->size());
        QRect box;
        fw::SetModalScript([&](const fw::ModalInfo& info) {
            box = info.widget->frameGeometry();
            static_cast<QMessageBox*>(info.widget)->button(QMessageBox::Yes)->click();
        });
        EXPECT_EQ(fw::MessageBoxBeside(pChild, "Solution 0.\nThis Solution?", MB_YESNOCANCEL),
                  IDYES);
        fw::SetModalScript({});
        ASSERT_FALSE(box.isEmpty());
        EXPECT_TRUE(screen.contains(box));
        switch (c.room) {
        case Room::Right:
            EXPECT_GT(box.left(), window.right());
            break;
        case Room::Left:
            EXPECT_LT(box.right(), window.left());
            break;
        case Room::None: {
            QRect centred(QPoint(), box.size());
            centred.moveCenter(window.center());
            EXPECT_LT(Covered(box, window), Covered(centred, window));
            break;
        }
        }
        if (c.room != Room::None) {
            EXPECT_EQ(Covered(box, window), 0);
        }
    }
}

} // namespace
