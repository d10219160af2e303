// The board's plain blocking completion search: the background search of
// the Solve command, started and waited for.
#include "board/board.h"
#include "board/solve_job.h"

int Solve(CBoard position, int nDepth, CBoard* pStore, int nCapacity, int* pFound, int col,
          int row) {
    CSolveJob job;
    job.Start(position, pStore, nCapacity, pFound, nDepth, col, row);
    job.Wait();
    return job.Result();
}
