// The textbook bitmask counter of n-queens solutions: one recursive function
// over a column mask and two diagonal masks, one thread, no symmetry, no
// store. The yardstick the completion search is measured against.
#pragma once

#include <cstdint>

std::int64_t TextbookCount(int n);
