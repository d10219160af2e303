// The board's eight symmetries (rotations and reflections) as they act on the
// queens of a start position and on its frames: the queens of the four border
// lines. Completions of a position fall apart by frame, and a symmetry that
// keeps the position's queens maps the completions of one frame one to one
// onto those of its image, so only one frame of each orbit needs a search.
#pragma once

#include "board/solve/search.h"

namespace solve {

inline constexpr int kSymmetries = 8;

struct Square {
    int col;
    int row;
};

// Symmetry g (0 is the identity) applied to a square of an n x n board.
Square Transform(int g, int n, Square square);

// The symmetries that map the set of queens onto itself, as a bit set (bit g
// for symmetry g); the identity is always among them.
unsigned SymmetriesOf(const Queens& queens);

// The queens turned so that they stand as high as they can: the same number
// of completions, found sooner, since the walk goes from the top and a queen
// prunes the rows it attacks from the moment the walk reaches them.
Queens RaisedHigh(const Queens& queens);

// The queens on the four border lines of a completion: the column of the one
// in the top row and in the bottom row, the row of the one in the left column
// and in the right column. A corner queen stands on two lines.
struct Frame {
    int top;
    int bottom;
    int left;
    int right;
};

// The border line that a symmetry carries onto the top row, and whether its
// squares arrive in reverse order: the top row's queen of the image is then
// that line's queen, counted from the other end.
enum class Line { Top, Bottom, Left, Right };
struct LineImage {
    Line line;
    bool bReversed;
};
LineImage LineOntoTop(int g, int n); // n at least 4

// How many frames the symmetries in the set make of this one, counted only at
// the smallest of them (top, then bottom, left, right): 0 for any other.
int OrbitWeight(const Frame& frame, int n, unsigned symmetries);

} // namespace solve
