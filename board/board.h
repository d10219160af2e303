// The board rules: the grid record, its markers, the capture rule, the attack
// map, the position checks with their messages, and the completion search.
// Standard library only: nothing here allocates or throws.
#pragma once

#include <cstdint>

// Cell markers. Only "Q" counts as a queen and only "x" as attacked; every
// other byte is empty or free.
inline constexpr char kQueen = 'Q';
inline constexpr char kEmpty = ' ';
inline constexpr char kAttacked = 'x';
inline constexpr char kMarked = 'g';

// The grid's capacity, and the room a message buffer handed to a check needs
// while its first byte is 0 (the longest message has 44 characters).
inline constexpr int kMaxBoardSize = 16;
inline constexpr int kMessageBufferSize = 45;

struct CBoard {
    char m_cells[kMaxBoardSize][kMaxBoardSize]; // [column][row]
    std::int32_t m_nSize;

    // " " into every cell of the active area; the rest is left as it is.
    void Clear();
    bool IsInside(int col, int row) const;
    // Marks the queen's column, row and both diagonals, its own square included.
    void MarkAttacked(int col, int row);

    // Sets *pCount to twice the number of capturing pairs; the first conflict
    // in reading order goes into pszMessage while its first byte is 0.
    bool CountConflicts(int* pCount, char* pszMessage) const;
    // Every row holds exactly one queen (columns and diagonals not looked at).
    bool IsComplete() const;
};

bool CanCapture(int col1, int row1, int col2, int row2);
void ComputeAttackMap(const CBoard& board, CBoard& attackMap);

// Add the number of dead columns (rows) to *pCount; true when this call found one.
bool CheckColumns(const CBoard& board, const CBoard& attackMap, int* pCount, char* pszMessage);
bool CheckRows(const CBoard& board, const CBoard& attackMap, int* pCount, char* pszMessage);

// Counts every completion of the position into *pFound and copies the first
// nCapacity of them, whole records, into pStore, in the order of the
// row-by-row search (topmost empty row first, columns from the left). The
// outside call passes depth 0 and the square (-1, -1). Returns 2 when the
// examined position was complete and counted, else 0. Blocks until done: it
// runs the search of board/solve/job.h on the caller's thread, whose helper
// threads touch nothing but the store and have all ended when it returns.
int Solve(CBoard position, int nDepth, CBoard* pStore, int nCapacity, int* pFound, int col,
          int row);
