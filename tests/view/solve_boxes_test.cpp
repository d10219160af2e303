// The boxes of one Solve as the user meets them: one window at one place
// from the count to the end question, every square of the board in sight
// beside it, however the board window stands (maximised on a full screen
// too), and the board window back where it was afterwards.
#include "framework/frame.h"
#include "res/resource.h"
#include "tests/support/board_window.h"
#include "tests/support/program.h"
#include "view/velmarview.h"

#include <QApplication>
#include <QGuiApplication>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QWidget>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The board's squares on the screen.
QRect SquaresOnScreen(const BoardWindow& board) {
    const CVelmarView* pView = board.View();
    const int n = board.Board().m_nSize;
    const QPoint topLeft = board.Device(pView->m_nLeftMargin, pView->m_nTopMargin);
    const QPoint bottomRight = board.Device(pView->m_nLeftMargin + n * board.Cell(),
                                            pView->m_nTopMargin + n * board.Cell());
    return QRect(board.Widget()->mapToGlobal(topLeft), board.Widget()->mapToGlobal(bottomRight));
}

struct Seen {
    std::string text;
    bool bFirstBox; // the window of the first box, still up
    QRect frame;
    QRect squares;
};

TEST(SolveBoxes, OneBoxInOnePlaceWithTheWholeBoardInSight) {
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    struct Case {
        const char* name;
        QRect mainWindow;
        bool bMaximised; // the board window, inside the MDI area
    };
    const Case cases[] = {
        {"a board window with room beside it", QRect(screen.topLeft(), QSize(700, 520)), false},
        {"a maximised board window on the whole screen", screen, true},
        {"a maximised board window in a small main window",
         QRect(screen.topLeft() + QPoint(200, 100), QSize(640, 480)), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Program program(5);
        BoardWindow board(program.ActiveView());
        QWidget* main = program.MainWindow();
        auto* frame = qobject_cast<QMdiSubWindow*>(board.View()->GetParentFrame()->GetSafeHwnd());
        ASSERT_NE(frame, nullptr);
        main->setGeometry(c.mainWindow);
        if (c.bMaximised)
            frame->showMaximized();
        else
            frame->setGeometry(0, 0, 360, 330);
        Idle();
        const QRect before = frame->geometry();

        std::vector<Seen> seen;
        QPointer<QWidget> first;
        program.Modals().AnswerEvery([&](const fw::ModalInfo& info) {
            if (info.kind == fw::ModalKind::Progress)
                return;
            auto* box = qobject_cast<QMessageBox*>(info.widget);
            ASSERT_NE(box, nullptr) << info.text;
            Idle();
            if (seen.empty())
                first = box;
            seen.push_back({info.text, first == box, box->frameGeometry(), SquaresOnScreen(board)});
            // No on every completion, OK on the count, No at the end.
            box->button(info.type == MB_OK ? QMessageBox::Ok : QMessageBox::No)->click();
        });
        program.Command(ID_TOOLS_SOLVE);
        program.Modals().SetHandler({});
        Idle();

        // 5 x 5: the count, ten completions, the end question.
        ASSERT_EQ(seen.size(), 12u);
        for (const Seen& s : seen) {
            SCOPED_TRACE(s.text);
            EXPECT_TRUE(s.bFirstBox) << "a window of its own";
            EXPECT_EQ(s.frame.topLeft(), seen.front().frame.topLeft())
                << "stands elsewhere than \"" << seen.front().text << "\"";
            EXPECT_TRUE(screen.contains(s.frame)) << "not on the screen";
            EXPECT_FALSE(s.frame.intersects(s.squares))
                << "the box at " << s.frame.x() << "," << s.frame.y() << " " << s.frame.width()
                << "x" << s.frame.height() << " covers the board at " << s.squares.x() << ","
                << s.squares.y() << " " << s.squares.width() << "x" << s.squares.height();
            EXPECT_TRUE(screen.contains(s.squares)) << "the board is off the screen";
        }
        EXPECT_FALSE(first && first->isVisible()) << "the box stays up after the Solve";
        EXPECT_EQ(frame->isMaximized(), c.bMaximised);
        EXPECT_EQ(frame->geometry(), before) << "the board window is not back in its place";
    }
}

} // namespace
