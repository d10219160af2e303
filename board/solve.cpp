// The completion search behind the board's plain blocking call: the engine
// on all cores, the found count raised by what it found.
#include "board/board.h"
#include "board/solve_engine.h"

int Solve(CBoard position, int nDepth, CBoard* pStore, int nCapacity, int* pFound, int col,
          int row) {
    solve::Control control;
    const solve::Outcome outcome =
        solve::Search(position, nDepth, pStore, nCapacity, *pFound, col, row, 0, control);
    if (outcome.nCompletions > 0)
        *pFound = static_cast<int>(*pFound + outcome.nCompletions);
    return outcome.nValue;
}
