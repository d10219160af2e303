// The completion search step by step, as the oracle for the fast engine.
#include "board/reference/reference_solve.h"

namespace reference {

long long g_nCalls = 0;

int Solve(CBoard position, int nDepth, CBoard* pStore, int nCapacity, int* pFound, int col,
          int row) {
    ++g_nCalls;
    const int n = position.m_nSize;
    if (nDepth > n)
        return 0;
    if (position.IsInside(col, row))
        position.m_cells[col][row] = kQueen;
    CBoard attackMap;
    ComputeAttackMap(position, attackMap);
    // Buffers that never take a message: the search reads only the results.
    char szConflict[] = "--";
    char szRows[] = "--";
    char szColumns[] = "--";
    int nCount = 0;
    if (position.CountConflicts(&nCount, szConflict))
        return 0;
    if (CheckRows(position, attackMap, &nCount, szRows))
        return 0;
    if (CheckColumns(position, attackMap, &nCount, szColumns))
        return 0;
    if (position.IsComplete()) {
        if (*pFound < nCapacity)
            pStore[*pFound] = position;
        ++*pFound;
        return 2;
    }
    int r = 0;
    for (; r < n; ++r) {
        bool hasQueen = false;
        for (int c = 0; c < n; ++c)
            hasQueen = hasQueen || position.m_cells[c][r] == kQueen;
        if (!hasQueen)
            break;
    }
    for (int c = 0; c < n; ++c)
        if (attackMap.m_cells[c][r] != kAttacked)
            reference::Solve(position, nDepth + 1, pStore, nCapacity, pFound, c, r);
    return 0;
}

} // namespace reference
