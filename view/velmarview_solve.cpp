// Tools > Solve: every completion of the position is counted and the first
// 50 kept; the user then steps through them on the board, keeps one, or goes
// back to the position as it was. The document's search runs on workers
// while the boards keep repainting, and can be cancelled from its progress
// window.
// Each box stands beside the board window, so that the board it asks about
// stays in sight.
#include "view/velmarview.h"

#include "document/velmardoc.h"
#include "framework/frame.h"
#include "framework/msgbox.h"

#include <cstdio>

void CVelmarView::OnToolsSolve() {
    CVelmarDoc* pDoc = GetDocument();
    int nFound = 0;
    int nIndex = 0;
    CBoard store[kStoreCapacity];

    // A search the user cancelled ends the command with nothing changed and
    // nothing said.
    if (pDoc->Solve(pDoc->m_board, 0, store, kStoreCapacity, &nFound, -1, -1) ==
        CVelmarDoc::kSolveCancelled)
        return;

    char szCount[128];
    const char* pszEndQuestion = nullptr;
    if (nFound > kStoreCapacity) {
        std::snprintf(szCount, sizeof szCount,
                      "%i solutions found.\nThis is more than that are stored (%i are stored).",
                      nFound, kStoreCapacity);
        pszEndQuestion = "This was the last stored solution.\nWant to see them again?";
    } else {
        std::snprintf(szCount, sizeof szCount, "%i Solution(s) found.", nFound);
        pszEndQuestion = "This was the last solution.\nWant to see them again?";
    }
    CFrameWnd* pBoardWindow = GetParentFrame();
    fw::MessageBoxBeside(pBoardWindow, szCount, MB_OK);

    const CBoard saved = pDoc->m_board;
    if (nFound == 0)
        return;

    for (;;) {
        pDoc->m_board = store[nIndex];
        AnalyzeAndRepaint(pDoc);
        fw::Announce(this, PositionText());

        // Numbered from 0, as the store counts them.
        char szQuestion[64];
        std::snprintf(szQuestion, sizeof szQuestion, "Solution %i.\nThis Solution?", nIndex);
        const int nAnswer = fw::MessageBoxBeside(pBoardWindow, szQuestion, MB_YESNOCANCEL);
        if (nAnswer == IDYES)
            return;
        if (nAnswer == IDCANCEL)
            break;

        ++nIndex;
        if (nIndex < nFound && nIndex < kStoreCapacity)
            continue;
        if (fw::MessageBoxBeside(pBoardWindow, pszEndQuestion, MB_YESNO) == IDNO)
            break;
        nIndex = 0;
    }

    pDoc->m_board = saved;
    AnalyzeAndRepaint(pDoc);
    fw::Announce(this, CString("board restored: ") + PositionText());
}
