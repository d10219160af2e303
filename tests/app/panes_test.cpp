// The Error and Possibilities panes: blank at start, the texts of the most
// recent analysis of any board after each idle update, at the fixed widths
// their strings give them, whichever board is active.
#include "app/velmarapp.h"
#include "document/velmardoc.h"
#include "framework/bars.h"
#include "framework/frame.h"
#include "res/resource.h"
#include "tests/support/board_window.h"
#include "tests/support/program.h"
#include "view/velmarview.h"

#include <QAction>
#include <QLabel>
#include <QPixmap>
#include <QStatusBar>
#include <QWidget>
#include <cstdlib>
#include <cstring>
#include <gtest/gtest.h>

namespace {

class Panes : public testing::Test {
protected:
    void SetUp() override {
        m_queue.Push(EnterSize("8"));
        ASSERT_TRUE(m_app.Start());
        m_pBar = m_app.StatusBar();
        ASSERT_NE(m_pBar, nullptr);
        m_nError = m_pBar->CommandToIndex(ID_ERROR_PANE);
        m_nPossibilities = m_pBar->CommandToIndex(ID_POSSIBILITIES_PANE);
        ASSERT_EQ(m_nError, 1);
        ASSERT_EQ(m_nPossibilities, 2);
    }
    void TearDown() override { EXPECT_TRUE(m_queue.AllAnswered()); }

    std::string ErrorPane() const { return m_app.PaneText(ID_ERROR_PANE); }
    std::string PossibilitiesPane() const { return m_app.PaneText(ID_POSSIBILITIES_PANE); }
    // The status bar as shown, into the folder VELMAR_PICTURES names, if set.
    void SavePanes(const std::string& name) const {
        if (const char* folder = std::getenv("VELMAR_PICTURES"))
            m_pBar->GetSafeHwnd()->grab().save(
                QString::fromStdString(std::string(folder) + "/" + name + ".png"));
    }
    int Width(int nIndex) const {
        CRect rect;
        m_pBar->GetItemRect(nIndex, &rect);
        return rect.Width();
    }

    // Clears the board with Tools > Clear Board, then clicks a queen onto
    // each square (column, row counted from 0).
    void PlaceQueens(CVelmarView* pView, std::initializer_list<std::pair<int, int>> queens) {
        m_app.MainFrame()->MDIActivate(pView->GetParentFrame());
        QAction* clear = MenuItem(m_app.MainWindow(), "Tools", "Clear Board");
        ASSERT_NE(clear, nullptr);
        clear->trigger();
        Idle();
        // The view takes its scale for clicks at its first drawing.
        ASSERT_FALSE(pView->m_bFirstDraw) << "the view has not been drawn yet";
        const BoardWindow board(pView);
        for (auto [col, row] : queens)
            board.LeftClick(board.SquareCentre(col, row));
        for (auto [col, row] : queens)
            ASSERT_EQ(pView->GetDocument()->m_board.m_cells[col][row], 'Q')
                << "no queen on " << col + 1 << ", " << row + 1;
    }

    Program m_app;
    ModalQueue& m_queue = m_app.Modals();
    CStatusBar* m_pBar = nullptr;
    int m_nError = -1;
    int m_nPossibilities = -1;
};

TEST_F(Panes, ShowTheLastAnalysisAtFixedWidths) {
    EXPECT_EQ(m_pBar->GetCount(), 6);
    EXPECT_EQ(ErrorPane(), "");
    EXPECT_EQ(PossibilitiesPane(), "");
    EXPECT_TRUE(m_pBar->IsPaneEnabled(m_nError));
    EXPECT_TRUE(m_pBar->IsPaneEnabled(m_nPossibilities));
    const int errorWidth = Width(m_nError);
    const int possibilitiesWidth = Width(m_nPossibilities);
    EXPECT_GT(errorWidth, 0);
    EXPECT_GT(possibilitiesWidth, 0);

    // Two queens in row 4 and, through them, a dead row 5; the row message is
    // longer than the string that sized its pane.
    PlaceQueens(m_app.ActiveView(), {{0, 0}, {2, 3}, {6, 3}});
    Idle();
    EXPECT_EQ(ErrorPane(), "Q 3, 4 vs Q 7, 4");
    EXPECT_EQ(PossibilitiesPane(), "Error: too few possibilities. horizontal: 5");
    EXPECT_EQ(Width(m_nError), errorWidth);
    EXPECT_EQ(Width(m_nPossibilities), possibilitiesWidth);

    // A text far wider than its pane is cut, never grows the pane.
    std::memset(g_szErrorPaneText, 'W', kPaneTextSize - 1);
    g_szErrorPaneText[kPaneTextSize - 1] = 0;
    // Written behind the program's back: no input asks for the idle update.
    theApp.OnIdle(0);
    EXPECT_EQ(ErrorPane(), std::string(kPaneTextSize - 1, 'W'));
    EXPECT_EQ(Width(m_nError), errorWidth);
    EXPECT_EQ(Width(m_nPossibilities), possibilitiesWidth);

    PlaceQueens(m_app.ActiveView(), {});
    Idle();
    EXPECT_EQ(ErrorPane(), "");
    EXPECT_EQ(PossibilitiesPane(), "");
}

// Every message the checks write shows whole, the longest one (a dead row 16,
// 44 characters) too; neither pane is narrower than its string.
TEST_F(Panes, ShowTheLongestMessagesWhole) {
    auto* error = m_pBar->GetSafeHwnd()->findChild<QLabel*>(QStringLiteral("pane1"));
    auto* possibilities = m_pBar->GetSafeHwnd()->findChild<QLabel*>(QStringLiteral("pane2"));
    ASSERT_NE(error, nullptr);
    ASSERT_NE(possibilities, nullptr);
    // Inside the pane's frame, in the pane's font, after the indent of half
    // an "x" with which a framed label starts its text.
    auto fits = [](const QLabel* label, const std::string& text) {
        const QFontMetrics metrics = label->fontMetrics();
        return metrics.horizontalAdvance(QString::fromStdString(text)) +
                   metrics.horizontalAdvance('x') / 2 <=
               label->contentsRect().width();
    };
    EXPECT_TRUE(fits(error, "Error      Pane      String"));
    EXPECT_TRUE(fits(possibilities, "Possibilities     Pane       String    123"));

    // Two queens in row 4 and, through them, a dead row 5 on the first board.
    PlaceQueens(m_app.ActiveView(), {{0, 0}, {2, 3}, {6, 3}});
    Idle();
    ASSERT_EQ(PossibilitiesPane(), "Error: too few possibilities. horizontal: 5");
    EXPECT_TRUE(fits(possibilities, PossibilitiesPane()));
    EXPECT_TRUE(fits(error, ErrorPane()));
    SavePanes("panes-row-message");

    // On a 16 x 16 board, queens that leave the last row, and no other line,
    // without a free square; two of them share row 13.
    m_queue.Push(EnterSize("16"));
    m_app.Key(Qt::Key_N, Qt::ControlModifier);
    PlaceQueens(m_app.ActiveView(),
                {{0, 9}, {1, 4}, {2, 8}, {5, 6}, {7, 12}, {8, 10}, {11, 1}, {15, 12}});
    Idle();
    ASSERT_EQ(PossibilitiesPane(), "Error: too few possibilities. horizontal: 16");
    EXPECT_TRUE(fits(possibilities, PossibilitiesPane()));
    // The longest conflict message fits the Error pane as well as this one does.
    EXPECT_EQ(ErrorPane(), "Q 8, 13 vs Q 16, 13");
    EXPECT_TRUE(fits(error, "Q 16, 16 vs Q 16, 16"));
    SavePanes("panes-longest-message");
}

// The panes follow the analyses, not the active window.
TEST_F(Panes, KeepTheLastAnalysisWhenAnotherBoardIsActivated) {
    CVelmarView* pFirst = m_app.ActiveView();
    ASSERT_NE(pFirst, nullptr);
    PlaceQueens(pFirst, {{0, 0}, {1, 1}});
    Idle();
    EXPECT_EQ(ErrorPane(), "Q 1, 1 vs Q 2, 2");

    // A new board's view starts with empty texts.
    m_queue.Push(EnterSize("4"));
    m_app.Key(Qt::Key_N, Qt::ControlModifier);
    CVelmarView* pSecond = m_app.ActiveView();
    ASSERT_NE(pSecond, nullptr);
    ASSERT_NE(pSecond, pFirst);
    EXPECT_EQ(ErrorPane(), "");
    EXPECT_EQ(PossibilitiesPane(), "");

    PlaceQueens(pSecond, {{1, 0}});
    Idle();
    EXPECT_EQ(ErrorPane(), "");
    EXPECT_EQ(PossibilitiesPane(), "");
    PlaceQueens(pSecond, {{0, 1}, {1, 1}});
    Idle();
    const std::string error = ErrorPane();
    const std::string possibilities = PossibilitiesPane();
    EXPECT_EQ(error, "Q 1, 2 vs Q 2, 2");

    // Back to the first board, which still has its conflict: nothing is
    // analysed, so the panes keep the second board's texts.
    m_app.MainFrame()->MDIActivate(pFirst->GetParentFrame());
    Idle();
    ASSERT_EQ(m_app.ActiveView(), pFirst);
    EXPECT_EQ(ErrorPane(), error);
    EXPECT_EQ(PossibilitiesPane(), possibilities);
}

// The width a pane needs to show a text whole: the text in the pane's font,
// inside its frame, after the indent of half an "x" with which a framed
// label starts its text.
int Needed(const QLabel* label, const std::string& text) {
    const QFontMetrics metrics = label->fontMetrics();
    const int indent = label->frameWidth() > 0 ? metrics.horizontalAdvance('x') / 2 : 0;
    return metrics.horizontalAdvance(QString::fromStdString(text)) +
           2 * (label->frameWidth() + indent);
}

// The two analysis panes are as wide as the widest text each shows, no
// wider; the message pane keeps the rest of the bar. On a narrow window the
// fixed panes give way before the message pane is too narrow for "Ready".
TEST_F(Panes, EachPaneIsAsWideAsItsTextsAndTheMessagePaneKeepsTheRest) {
    QWidget* bar = m_pBar->GetSafeHwnd();
    std::vector<QLabel*> panes;
    for (int i = 0; i < m_pBar->GetCount(); ++i) {
        panes.push_back(bar->findChild<QLabel*>(QStringLiteral("pane%1").arg(i)));
        ASSERT_NE(panes.back(), nullptr) << "pane " << i;
    }
    QLabel* message = panes[0];
    const std::string longestConflict = "Q 16, 16 vs Q 16, 15";
    const std::string longestShortage = "Error: too few possibilities. horizontal: 16";
    const int error = std::max(Needed(panes[1], "Error      Pane      String"),
                               Needed(panes[1], longestConflict));
    const int possibilities =
        std::max(Needed(panes[2], "Possibilities     Pane       String    123"),
                 Needed(panes[2], longestShortage));
    const int locks[] = {Needed(panes[3], "CAP"), Needed(panes[4], "NUM"),
                         Needed(panes[5], "SCRL")};

    // The window as it opens, 800 px wide with its frame.
    Idle();
    SCOPED_TRACE("a bar of " + std::to_string(bar->width()) + " px");
    SavePanes("panes at 800 px");
    EXPECT_EQ(Width(1), error) << "the Error pane";
    EXPECT_EQ(Width(2), possibilities) << "the Possibilities pane";
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(Width(3 + i), locks[i]) << "lock pane " << 3 + i;
    // Whatever the fixed panes and the bar's spacing leave is the message
    // pane's: it runs from the bar's left edge to the Error pane.
    EXPECT_LE(message->geometry().left(), 8);
    EXPECT_LE(panes[1]->geometry().left() - message->geometry().right(), 8);
    // There the prompts show whole that this room holds, File > Close's
    // among them, as a highlighted menu item puts it there.
    m_app.MainFrame()->SetMessageText(ID_FILE_CLOSE);
    EXPECT_EQ(message->text().toStdString(), "Close the active document");
    EXPECT_GE(message->width(), Needed(message, "Close the active document"));
    SavePanes("panes at 800 px, a prompt");
    m_app.MainFrame()->SetMessageText(AFX_IDS_IDLEMESSAGE);

    // A 640 x 480 screen still has room for every pane.
    m_app.MainWindow()->resize(640, 480);
    Idle();
    SavePanes("panes at 640 px");
    EXPECT_GE(message->width(), Needed(message, "Ready")) << "the message pane at 640 px";
    EXPECT_EQ(message->text().toStdString(), "Ready");
    EXPECT_EQ(Width(1), error);
    EXPECT_EQ(Width(2), possibilities);

    // Narrower still, the fixed panes give way and the message pane keeps
    // "Ready" whole.
    m_app.MainWindow()->resize(420, 480);
    Idle();
    SavePanes("panes at 420 px");
    SCOPED_TRACE("a bar of " + std::to_string(bar->width()) + " px");
    EXPECT_GE(message->width(), Needed(message, "Ready")) << "the message pane";
    EXPECT_LT(Width(1) + Width(2), error + possibilities) << "the fixed panes gave way";
}

} // namespace
