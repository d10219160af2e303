// The document of one board: the queen board and its attack map, sized by
// the board-size dialog while the document is constructed, with the board
// checks and the completion search offered to the view as its own operations.
#pragma once

#include "board/board.h"
#include "framework/doc.h"

class CVelmarDoc : public CDocument {
    DECLARE_DYNCREATE(CVelmarDoc)
public:
    // Runs the board-size dialog and sizes and clears both boards.
    CVelmarDoc();

    CBoard m_board{};
    CBoard m_attackMap{};

    void SetBoardSize(int nSize);
    void UpdateAttackMap();

    // The checks on m_board; the column and row checks read m_attackMap, so
    // UpdateAttackMap runs first. Each returns whether the count is above 0.
    bool CountConflicts(int* pCount, char* pszMessage);
    bool CheckColumns(int* pCount, char* pszMessage);
    bool CheckRows(int* pCount, char* pszMessage);
    bool IsComplete();

    // The completion search on the caller's start board and store; it reads
    // and writes neither of the document's boards. It runs on worker threads
    // while every window keeps repainting, with a progress window whose
    // Cancel stops it once it lasts. Returns the search's result (2 when the
    // position examined was complete and counted, else 0), or
    // kSolveCancelled when the user stopped it: *pFound is then as it was,
    // and no entry of the store is to be read.
    static constexpr int kSolveCancelled = -1;
    int Solve(CBoard position, int nDepth, CBoard* pStore, int nCapacity, int* pFound, int col,
              int row);

    // A board has no file content: nothing is written or read.
    void Serialize(CArchive& ar) override;
    BOOL OnNewDocument() override;

    DECLARE_MESSAGE_MAP()
};
