// The board document. It keeps no state beyond its two boards: no modified
// marker of its own, so closing a board never asks to save it.
#include "document/velmardoc.h"

#include "board/solve/job.h"
#include "document/startdlg.h"
#include "framework/wait.h"

namespace {

// The dialog's range check stores a refused number in m_nSize before it
// refuses it, so a dialog cancelled after such a number still holds it. The
// grid holds at most kMaxBoardSize squares a side, so a size outside the
// accepted range falls back to the proposed one.
int AcceptedSize(int nDialogSize) {
    if (nDialogSize < kMinBoardSize || nDialogSize > kMaxBoardSize)
        return kProposedBoardSize;
    return nDialogSize;
}

} // namespace

IMPLEMENT_DYNCREATE(CVelmarDoc, CDocument)

BEGIN_MESSAGE_MAP(CVelmarDoc, CDocument)
END_MESSAGE_MAP()

CVelmarDoc::CVelmarDoc() {
    CStartDlg dlg;
    dlg.m_nSize = kProposedBoardSize;
    // OK and Cancel alike: the member holds the size either way.
    dlg.DoModal();
    SetBoardSize(AcceptedSize(dlg.m_nSize));
}

void CVelmarDoc::SetBoardSize(int nSize) {
    m_board.m_nSize = nSize;
    m_attackMap.m_nSize = nSize;
    m_board.Clear();
    m_attackMap.Clear();
}

void CVelmarDoc::UpdateAttackMap() {
    ComputeAttackMap(m_board, m_attackMap);
}

bool CVelmarDoc::CountConflicts(int* pCount, char* pszMessage) {
    *pCount = 0;
    return m_board.CountConflicts(pCount, pszMessage);
}

bool CVelmarDoc::CheckColumns(int* pCount, char* pszMessage) {
    ::CheckColumns(m_board, m_attackMap, pCount, pszMessage);
    return *pCount > 0;
}

bool CVelmarDoc::CheckRows(int* pCount, char* pszMessage) {
    ::CheckRows(m_board, m_attackMap, pCount, pszMessage);
    return *pCount > 0;
}

bool CVelmarDoc::IsComplete() {
    return m_board.IsComplete();
}

int CVelmarDoc::Solve(CBoard position, int nDepth, CBoard* pStore, int nCapacity, int* pFound,
                      int col, int row) {
    // The workers fill only the store and the count, and the count only once
    // they have finished; nothing of them is read before the wait ends.
    // Should the process end meanwhile, they are stopped and joined before
    // anything they read goes.
    CSolveJob job;
    job.Start(position, pStore, nCapacity, pFound, nDepth, col, row);
    const BOOL bFinished = fw::WaitWithProgress(
        "Searching for solutions...", [&job] { return job.IsDone(); },
        [&job] { return job.Progress(); }, -1,
        [&job] {
            job.Stop();
            job.Wait();
        });
    if (!bFinished) {
        job.Stop(); // its destructor joins the workers
        return kSolveCancelled;
    }
    job.Wait();
    return job.Result();
}

void CVelmarDoc::Serialize(CArchive& ar) {
    if (ar.IsStoring()) {
        // A saved board is an empty file.
    } else {
        // An opened file gives an empty board of the size just chosen.
    }
}

BOOL CVelmarDoc::OnNewDocument() {
    return CDocument::OnNewDocument() ? TRUE : FALSE;
}
