// Window > Cascade and Window > Tile on the MDI area: cascaded windows stay
// usable, staggered by a caption with the active one in front; tiled ones
// are full-width strips while each keeps a usable height, then rows of
// windows, never overlapping and together covering the area.
#include "tests/support/pictures.h"
#include "tests/support/test_app.h"

#include <gtest/gtest.h>

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPixmap>
#include <QRegion>

#include <sstream>

namespace {

class Arrange : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_session.started());
        m_area = m_session.mainWidget()->findChild<QMdiArea*>();
        ASSERT_NE(m_area, nullptr);
    }

    // Opens windows until there are nCount, then gives the command as the
    // Window menu does.
    QList<QMdiSubWindow*> Arranged(int nCount, UINT nID) {
        while (m_area->subWindowList().size() < nCount)
            theApp.OnFileNew();
        Idle();
        m_session.mainFrame()->OnCmdMsg(nID, CN_COMMAND, nullptr, nullptr);
        Idle();
        SavePicture(m_session.mainWidget()->grab().toImage(),
                    (nID == ID_WINDOW_CASCADE ? "cascade-" : "tile-") + std::to_string(nCount));
        return m_area->subWindowList(QMdiArea::StackingOrder);
    }

    QRect Space() const { return m_area->viewport()->rect(); }

    static std::string Describe(const QList<QMdiSubWindow*>& windows) {
        std::ostringstream out;
        for (QMdiSubWindow* sub : windows) {
            const QRect r = sub->geometry();
            out << r.x() << "," << r.y() << " " << r.width() << "x" << r.height() << "; ";
        }
        return out.str();
    }

    AppSession m_session;
    QMdiArea* m_area = nullptr;
};

TEST_F(Arrange, CascadeKeepsEveryWindowUsableAndTheActiveOneInFront) {
    for (int nCount : {1, 3, 6}) {
        const QList<QMdiSubWindow*> stack = Arranged(nCount, ID_WINDOW_CASCADE);
        ASSERT_EQ(stack.size(), nCount);
        const QRect space = Space();
        SCOPED_TRACE(testing::Message() << nCount << " windows in " << space.width() << "x"
                                        << space.height() << ": " << Describe(stack));
        // The active window is the top of the stack.
        EXPECT_EQ(stack.back(), m_area->currentSubWindow());
        for (qsizetype i = 0; i < stack.size(); ++i) {
            const QRect frame = stack[i]->geometry();
            EXPECT_TRUE(space.contains(frame)) << "window " << i;
            EXPECT_GE(frame.width(), space.width() / 2) << "window " << i;
            EXPECT_GE(frame.height(), space.height() / 2) << "window " << i;
            EXPECT_EQ(frame.size(), stack.front()->size()) << "window " << i;
            if (i == 0) {
                EXPECT_EQ(frame.topLeft(), QPoint(0, 0));
                continue;
            }
            // One step further down and right than the window behind it.
            const QPoint step = frame.topLeft() - stack[i - 1]->geometry().topLeft();
            EXPECT_GT(step.x(), 0) << "window " << i;
            EXPECT_EQ(step.x(), step.y()) << "window " << i;
        }
        if (nCount > 1) { // as large as the area allows after the stagger
            EXPECT_EQ(stack.back()->geometry().bottomRight(), space.bottomRight());
        }
    }
}

TEST_F(Arrange, TileStacksFullWidthStripsThenRowsThatCoverTheArea) {
    for (int nCount : {2, 3, 5}) {
        const QList<QMdiSubWindow*> windows = Arranged(nCount, ID_WINDOW_TILE_HORZ);
        ASSERT_EQ(windows.size(), nCount);
        const QRect space = Space();
        SCOPED_TRACE(testing::Message() << nCount << " windows in " << space.width() << "x"
                                        << space.height() << ": " << Describe(windows));
        QRegion covered;
        long long area = 0;
        int fullWidth = 0;
        for (QMdiSubWindow* sub : windows) {
            const QRect frame = sub->geometry();
            EXPECT_FALSE(covered.intersects(frame)) << "overlap";
            covered += frame;
            area += static_cast<long long>(frame.width()) * frame.height();
            fullWidth += frame.width() == space.width() ? 1 : 0;
            // Every board keeps room to be played on.
            EXPECT_GE(sub->widget()->height(), 100);
        }
        EXPECT_EQ(covered, QRegion(space));
        EXPECT_EQ(area, static_cast<long long>(space.width()) * space.height());
        // The area holds three usable strips: up to there each is a full-width strip.
        if (nCount <= 3) {
            EXPECT_EQ(fullWidth, nCount);
        }
        // The active window is the top strip.
        EXPECT_EQ(m_area->currentSubWindow()->geometry().topLeft(), QPoint(0, 0));
    }
}

} // namespace
