// A long session of random use with a fixed seed: several boards of random
// sizes and several windows on them, thousands of left and right clicks
// anywhere (on squares, on grid lines, in the margins, beyond the window),
// Clear Board, Solve with random answers, windows resized down to nothing,
// print preview, windows closed and new ones opened. After every step the
// program must still hold together: every board within 3 to 16 with the
// attack map of its queens, each analysis reflected in the panes' texts and
// the view's results, and no step changing what it must not touch.
#include "board/board.h"
#include "document/velmardoc.h"
#include "framework/frame.h"
#include "res/resource.h"
#include "tests/support/program.h"
#include "view/velmarview.h"

#include <QMdiSubWindow>
#include <QPointer>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <random>
#include <string>
#include <vector>

namespace {

constexpr unsigned kSeed = 20261218;
constexpr int kSteps = 6000;
// Solve runs to the end on boards this small; on larger ones, now and then,
// its progress window is cancelled.
constexpr int kLargestSolved = 8;

// The steps of a run: kSteps unless VELMAR_SESSION_STEPS says otherwise (the
// run under a real X server, which is slower, takes fewer).
int Steps() {
    const char* pszSteps = std::getenv("VELMAR_SESSION_STEPS");
    return pszSteps == nullptr ? kSteps : std::max(1, std::atoi(pszSteps));
}

// What an analysis of a board publishes, computed here from scratch.
struct Analysis {
    std::string error;
    std::string possibilities;
    int nCount = 0;
    bool bSolved = false;
    bool operator==(const Analysis&) const = default;
};

Analysis Analyse(const CBoard& board) {
    CBoard attackMap;
    ComputeAttackMap(board, attackMap);
    char szError[kPaneTextSize] = {};
    char szPossibilities[kPaneTextSize] = {};
    Analysis analysis;
    board.CountConflicts(&analysis.nCount, szError);
    CheckColumns(board, attackMap, &analysis.nCount, szPossibilities);
    CheckRows(board, attackMap, &analysis.nCount, szPossibilities);
    analysis.error = szError;
    analysis.possibilities = szPossibilities;
    analysis.bSolved = board.IsComplete();
    return analysis;
}

bool SameActiveArea(const CBoard& a, const CBoard& b) {
    if (a.m_nSize != b.m_nSize)
        return false;
    for (int col = 0; col < a.m_nSize; ++col)
        for (int row = 0; row < a.m_nSize; ++row)
            if (a.m_cells[col][row] != b.m_cells[col][row])
                return false;
    return true;
}

int ChangedCells(const CBoard& a, const CBoard& b) {
    int nChanged = 0;
    for (int col = 0; col < a.m_nSize; ++col)
        for (int row = 0; row < a.m_nSize; ++row)
            nChanged += a.m_cells[col][row] != b.m_cells[col][row] ? 1 : 0;
    return nChanged;
}

// The child window that holds the view, as the user sees it in the main window.
QWidget* SubWindowOf(CVelmarView* pView) {
    for (QWidget* pWidget = pView->GetSafeHwnd(); pWidget != nullptr;
         pWidget = pWidget->parentWidget())
        if (qobject_cast<QMdiSubWindow*>(pWidget) != nullptr)
            return pWidget;
    return nullptr;
}

class Session : public ::testing::Test {
protected:
    void SetUp() override {
        program.SetNextSize(Size());
        program.Modals().SetHandler([this](const fw::ModalInfo& info) { return Answer(info); });
        ASSERT_TRUE(program.Start());
        Settle();
        m_expected = Analyse(program.Documents().front()->m_board);
    }

    // ------------------------------------------------------------ randomness

    int Below(int n) { return std::uniform_int_distribution<int>(0, n - 1)(m_random); }
    bool Chance(int nPercent) { return Below(100) < nPercent; }
    int Size() { return Chance(70) ? 3 + Below(6) : 3 + Below(14); }

    // A point of the view's client area in the pixels mouse events carry:
    // a square's centre, a point on a grid line or the board's edge, or
    // anywhere around the window, beyond it included.
    QPoint RandomPoint(CVelmarView* pView) {
        const QWidget* pWidget = pView->GetSafeHwnd();
        const int n = pView->GetDocument()->m_board.m_nSize;
        const int c = pView->m_nCellSize;
        const auto toPixel = [pView](int x, int y) {
            const int sx = pView->m_scale.x == 0 ? 1000 : pView->m_scale.x;
            const int sy = pView->m_scale.y == 0 ? 1000 : pView->m_scale.y;
            return QPoint(x * sx / 1000, y * sy / 1000);
        };
        switch (Below(4)) {
        case 0:
        case 1: // the centre of a square, or of one just past the board
            return toPixel(pView->m_nLeftMargin + Below(n + 1) * c + c / 2,
                           pView->m_nTopMargin + Below(n + 1) * c + c / 2);
        case 2: // on a grid line, the board's edges included
            return toPixel(pView->m_nLeftMargin + Below(n + 1) * c + Below(3) - 1,
                           pView->m_nTopMargin + Below(n + 1) * c + Below(3) - 1);
        default:
            return QPoint(Below(pWidget->width() + 41) - 20, Below(pWidget->height() + 41) - 20);
        }
    }

    // ------------------------------------------------------------ modal answers

    bool Answer(const fw::ModalInfo& info) {
        switch (info.kind) {
        case fw::ModalKind::MessageBox:
            AnswerSolve(info);
            return true;
        case fw::ModalKind::PrintPreview:
            EXPECT_TRUE(PressButton(info.widget, "Close"));
            return true;
        case fw::ModalKind::Progress:
            // A long search: waited for on a small board, cancelled on a large one.
            if (m_bCancelProgress) {
                EXPECT_TRUE(PressButton(info.widget, "Cancel"));
            }
            return true;
        default:
            return false; // the size dialog: the next size
        }
    }

    // The boxes of Solve: the count, each completion, the question at the end.
    void AnswerSolve(const fw::ModalInfo& info) {
        ++m_nBoxesThisSolve;
        const bool bTooMany = m_nBoxesThisSolve > 60;
        if (info.type == MB_YESNOCANCEL) {
            m_bSolutionShown = true;
            ++m_nSolutionBoxes;
            const int nAnswer = bTooMany ? 2 : Below(10);
            EXPECT_TRUE(PressButton(info.widget, nAnswer < 2   ? "Yes"
                                                 : nAnswer < 8 ? "No"
                                                               : "Cancel"));
        } else if (info.type == MB_YESNO) {
            EXPECT_TRUE(PressButton(info.widget, !bTooMany && Chance(40) ? "Yes" : "No"));
        } else {
            EXPECT_TRUE(PressButton(info.widget, "OK")) << info.text;
        }
    }

    // ------------------------------------------------------------ the steps

    void LeftClick(CVelmarView* pView) {
        const QPoint point = RandomPoint(pView);
        QWidget* pWidget = pView->GetSafeHwnd();
        if (Chance(85)) {
            QTest::mouseClick(pWidget, Qt::LeftButton, {}, point);
        } else { // pressed in one place, released in another
            QTest::mousePress(pWidget, Qt::LeftButton, {}, point);
            QTest::mouseRelease(pWidget, Qt::LeftButton, {}, RandomPoint(pView));
        }
    }

    void Resize(CVelmarView* pView) {
        static const int kSmall[] = {0, 1, 2, 5, 11};
        QWidget* pWidget = pView->GetSafeHwnd();
        if (Chance(20)) { // back to the frame's own layout
            pWidget->setMinimumSize(0, 0);
            pWidget->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
            return;
        }
        const int nWidth = Chance(30) ? kSmall[Below(5)] : 20 + Below(700);
        const int nHeight = Chance(30) ? kSmall[Below(5)] : 20 + Below(600);
        pWidget->setFixedSize(nWidth, nHeight);
    }

    void CloseWindow(CVelmarView* pView) {
        if (QWidget* pSubWindow = SubWindowOf(pView))
            pSubWindow->close();
        else
            ADD_FAILURE() << "a view outside any child window";
    }

    void Activate(const std::vector<CVelmarView*>& views) {
        CVelmarView* pView = views[static_cast<std::size_t>(Below(static_cast<int>(views.size())))];
        if (auto* pFrame = dynamic_cast<CMDIChildWnd*>(pView->GetParentFrame()))
            pFrame->MDIActivate();
    }

    // One random step; notes what it did for the checks.
    void Step() {
        const std::vector<CVelmarView*> views = program.Views();
        CVelmarView* pView = program.ActiveView();
        if (views.empty() || pView == nullptr) {
            m_action = "File New with no board open";
            program.SetNextSize(Size());
            program.Command(ID_FILE_NEW);
            return;
        }
        CVelmarDoc* pDoc = pView->GetDocument();
        const int nAction = Below(100);
        if (nAction < 55) {
            m_action = "a left click";
            LeftClick(pView);
            m_bMayToggle = true;
        } else if (nAction < 75) {
            m_action = "a right click";
            QTest::mouseClick(pView->GetSafeHwnd(), Qt::RightButton, {}, RandomPoint(pView));
            m_bRightClick = true;
        } else if (nAction < 79) {
            m_action = "Clear Board";
            program.Command(ID_TOOLS_CLEARBOARD);
            m_pAnalysedBy = pView;
            m_pAnalysedDoc = pDoc;
        } else if (nAction < 83) {
            m_action = "Solve";
            const bool bLarge = pDoc->m_board.m_nSize > kLargestSolved;
            if (!bLarge || Chance(8)) {
                m_bCancelProgress = bLarge;
                m_nBoxesThisSolve = 0;
                m_bSolutionShown = false;
                program.Command(ID_TOOLS_SOLVE);
                // Only a search that found something shows and analyses.
                if (m_bSolutionShown) {
                    m_pAnalysedBy = pView;
                    m_pAnalysedDoc = pDoc;
                }
            }
        } else if (nAction < 90) {
            m_action = "a resize";
            Resize(pView);
        } else if (nAction < 91) {
            m_action = "print preview";
            program.Command(ID_FILE_PRINT_PREVIEW);
        } else if (nAction < 93) {
            m_action = "File New";
            if (program.Documents().size() < 5) {
                program.SetNextSize(Size());
                program.Command(ID_FILE_NEW);
            }
        } else if (nAction < 95) {
            m_action = "Window New";
            if (views.size() < 8)
                program.Command(ID_WINDOW_NEW);
        } else if (nAction < 97) {
            m_action = "closing a window";
            CloseWindow(pView);
        } else {
            m_action = "activating a window";
            Activate(views);
        }
    }

    // ------------------------------------------------------------ the checks

    void Settle() {
        Idle();
        Idle();
    }

    struct Before {
        std::map<CVelmarDoc*, CBoard> boards;
        std::vector<QPointer<QWidget>> drawnViews; // had their first drawing
        std::vector<QPointer<QWidget>> allViews;
    };

    Before Snapshot() const {
        Before before;
        for (CVelmarDoc* pDoc : program.Documents())
            before.boards[pDoc] = pDoc->m_board;
        for (CVelmarView* pView : program.Views()) {
            before.allViews.emplace_back(pView->GetSafeHwnd());
            if (!pView->m_bFirstDraw)
                before.drawnViews.emplace_back(pView->GetSafeHwnd());
        }
        return before;
    }

    static bool Among(const std::vector<QPointer<QWidget>>& widgets, const QWidget* pWidget) {
        return std::any_of(widgets.begin(), widgets.end(),
                           [pWidget](const QPointer<QWidget>& p) { return p == pWidget; });
    }

    void CheckBoards() const {
        for (CVelmarDoc* pDoc : program.Documents()) {
            const CBoard& board = pDoc->m_board;
            const int n = board.m_nSize;
            ASSERT_TRUE(n >= 3 && n <= 16) << "a board of size " << n;
            for (int col = 0; col < n; ++col)
                for (int row = 0; row < n; ++row)
                    ASSERT_TRUE(board.m_cells[col][row] == kQueen ||
                                board.m_cells[col][row] == kEmpty)
                        << "column " << col + 1 << ", row " << row + 1 << " holds '"
                        << board.m_cells[col][row] << "'";
            CBoard attackMap;
            ComputeAttackMap(board, attackMap);
            ASSERT_TRUE(SameActiveArea(pDoc->m_attackMap, attackMap))
                << "the attack map is not that of the queens on the board";
        }
        for (CVelmarView* pView : program.Views()) {
            if (pView->m_bFirstDraw)
                continue;
            ASSERT_EQ(pView->m_highlight.m_nSize, pView->GetDocument()->m_board.m_nSize);
        }
    }

    // The step's own analysis ran first, then every first drawing of a view
    // analysed its board; a view made and not yet drawn emptied the texts.
    void CheckPanes(const Before& before) {
        std::vector<Analysis> candidates;
        bool bNewView = false;
        for (CVelmarView* pView : program.Views()) {
            const QWidget* pWidget = pView->GetSafeHwnd();
            const bool bIsNew = !Among(before.allViews, pWidget);
            bNewView = bNewView || bIsNew;
            if (!pView->m_bFirstDraw && !Among(before.drawnViews, pWidget))
                candidates.push_back(Analyse(pView->GetDocument()->m_board));
        }
        if (candidates.empty() && bNewView)
            candidates.push_back(Analysis{}); // emptied, with nothing analysed since
        if (!candidates.empty()) {
            m_expected = candidates.back();
        } else if (m_pAnalysedDoc != nullptr) {
            m_expected = Analyse(m_pAnalysedDoc->m_board);
            // The view that analysed holds the same results: the one that ran
            // the command, or for a click one of the board's windows.
            bool bViewAgrees = false;
            for (CVelmarView* pView : program.Views())
                if ((m_pAnalysedBy == nullptr ? pView->GetDocument() == m_pAnalysedDoc
                                              : pView == m_pAnalysedBy) &&
                    pView->m_nErrorCount == m_expected.nCount &&
                    static_cast<bool>(pView->m_bSolved) == m_expected.bSolved)
                    bViewAgrees = true;
            EXPECT_TRUE(bViewAgrees) << "no view holds the count " << m_expected.nCount
                                     << " and the solved flag " << m_expected.bSolved;
        }
        const std::string error = g_szErrorPaneText;
        const std::string possibilities = g_szPossibilitiesPaneText;
        const bool bMatches =
            std::any_of(candidates.begin(), candidates.end(), [&](const Analysis& analysis) {
                return analysis.error == error && analysis.possibilities == possibilities;
            });
        if (candidates.size() > 1) {
            EXPECT_TRUE(bMatches) << "the panes show \"" << error << "\" / \"" << possibilities
                                  << "\", the analysis of no board drawn for the first time";
            if (bMatches)
                m_expected = *std::find_if(candidates.begin(), candidates.end(), [&](auto& a) {
                    return a.error == error && a.possibilities == possibilities;
                });
        } else {
            EXPECT_EQ(error, m_expected.error) << "the Error pane's text";
            EXPECT_EQ(possibilities, m_expected.possibilities) << "the Possibilities pane's text";
        }
    }

    // A left click changes one square at most, of the board under its
    // release (which need not be the active one: a release over another
    // window after a press elsewhere goes there); Clear Board and Solve change
    // the active board only; nothing else changes any.
    void CheckWhatChanged(const Before& before, CVelmarView* pActive) {
        const std::vector<CVelmarDoc*> docs = program.Documents();
        int nChangedInAll = 0;
        for (const auto& [pDoc, board] : before.boards) {
            if (std::find(docs.begin(), docs.end(), pDoc) == docs.end())
                continue; // closed in this step
            ASSERT_EQ(board.m_nSize, pDoc->m_board.m_nSize) << "a board changed its size";
            const int nChanged = ChangedCells(board, pDoc->m_board);
            const bool bActive = pActive != nullptr && pActive->GetDocument() == pDoc;
            if (bActive && m_pAnalysedBy != nullptr)
                continue; // Clear Board or Solve
            ASSERT_LE(nChanged, m_bMayToggle ? 1 : 0)
                << m_action << " changed " << nChanged << " squares of "
                << (bActive ? "the active" : "another") << " board";
            nChangedInAll += nChanged;
            if (nChanged == 1)
                m_pAnalysedDoc = pDoc;
        }
        ASSERT_LE(nChangedInAll, 1) << m_action << " changed squares of several boards";
    }

    Program program;
    std::mt19937 m_random{kSeed};
    Analysis m_expected;
    int m_nBoxesThisSolve = 0;
    bool m_bSolutionShown = false;
    bool m_bCancelProgress = false;
    int m_nSolutionBoxes = 0;
    // What the current step did.
    CVelmarView* m_pAnalysedBy = nullptr; // the view that ran Clear Board or Solve
    CVelmarDoc* m_pAnalysedDoc = nullptr; // the board the step analysed
    bool m_bMayToggle = false;
    bool m_bRightClick = false;
    std::string m_action;
};

} // namespace

TEST_F(Session, LongRandomSessionHoldsTogether) {
    int nClicks = 0;
    int nToggles = 0;
    int nAnalysed = 0;
    std::size_t nMostBoards = 0;
    std::size_t nMostWindows = 0;
    const int nSteps = Steps();
    for (int nStep = 0; nStep < nSteps; ++nStep) {
        SCOPED_TRACE("step " + std::to_string(nStep));
        m_pAnalysedBy = nullptr;
        m_pAnalysedDoc = nullptr;
        m_bMayToggle = m_bRightClick = false;
        const Before before = Snapshot();
        CVelmarView* pActive = program.ActiveView();
        Step();
        Settle();
        nClicks += m_bMayToggle || m_bRightClick ? 1 : 0;
        // The active view of before the step, if it is still there.
        const std::vector<CVelmarView*> views = program.Views();
        if (std::find(views.begin(), views.end(), pActive) == views.end())
            pActive = nullptr;
        ASSERT_NO_FATAL_FAILURE(CheckWhatChanged(before, pActive));
        ASSERT_NO_FATAL_FAILURE(CheckBoards());
        CheckPanes(before);
        if (HasFailure())
            break;
        nToggles += m_bMayToggle && m_pAnalysedDoc != nullptr ? 1 : 0;
        nAnalysed += m_pAnalysedDoc != nullptr ? 1 : 0;
        nMostBoards = std::max(nMostBoards, program.Documents().size());
        nMostWindows = std::max(nMostWindows, program.Views().size());
    }
    if (!HasFailure()) {
        EXPECT_GT(nClicks, nSteps / 2) << "the session clicked too little to mean much";
    }
    RecordProperty("steps", nSteps);
    RecordProperty("clicks", nClicks);
    RecordProperty("toggles", nToggles);
    RecordProperty("analysed", nAnalysed);
    RecordProperty("solution_boxes", m_nSolutionBoxes);
    RecordProperty("most_boards", static_cast<int>(nMostBoards));
    RecordProperty("most_windows", static_cast<int>(nMostWindows));
}
