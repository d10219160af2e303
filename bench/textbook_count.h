// The textbook bitmask counter of n-queens solutions: one recursive function
// over a column mask and two diagonal masks, one thread, no symmetry, no
// store. The yardstick the completion search is measured against.
#pragma once

#include <cstdint>

// With topCol >= 0, only the solutions whose top row's queen stands in that
// column (from 0): the textbook's own subtree of that start.
std::int64_t TextbookCount(int n, int topCol = -1);

// Only the solutions with a queen on (col, row), both from 0: the textbook
// walk that takes just that column when it reaches that row.
std::int64_t TextbookCountWithQueen(int n, int col, int row);
