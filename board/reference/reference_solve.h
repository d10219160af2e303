// The completion search exactly as its steps read: a copy of the board and a
// fresh attack map and checks at every call. Slow, but the oracle that the
// fast engine is held to; it also counts its calls.
#pragma once

#include "board/board.h"

namespace reference {

// Calls made since the last reset, the first call included.
extern long long g_nCalls;

int Solve(CBoard position, int nDepth, CBoard* pStore, int nCapacity, int* pFound, int col,
          int row);

} // namespace reference
