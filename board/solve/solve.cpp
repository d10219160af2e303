// The board's plain blocking completion search: the search of the Solve
// command's job, run on the caller's thread.
#include "board/board.h"
#include "board/solve/job.h"

int Solve(CBoard position, int nDepth, CBoard* pStore, int nCapacity, int* pFound, int col,
          int row) {
    CSolveJob job;
    job.Run(position, pStore, nCapacity, pFound, nDepth, col, row);
    return job.Result();
}
