// The eight symmetries of the board, and the orbits of frames under them.
#include "board/solve/symmetry.h"

#include <tuple>
#include <utility>

namespace solve {

Square Transform(int g, int n, Square s) {
    const int m = n - 1;
    switch (g) {
    case 1: // a quarter turn
        return {m - s.row, s.col};
    case 2: // a half turn
        return {m - s.col, m - s.row};
    case 3: // three quarters
        return {s.row, m - s.col};
    case 4: // left and right exchanged
        return {m - s.col, s.row};
    case 5: // top and bottom exchanged
        return {s.col, m - s.row};
    case 6: // across the diagonal from the top left
        return {s.row, s.col};
    case 7: // across the other diagonal
        return {m - s.row, m - s.col};
    default:
        return s;
    }
}

unsigned SymmetriesOf(const Queens& queens) {
    unsigned symmetries = 1;
    for (int g = 1; g < kSymmetries; ++g) {
        bool keeps = true;
        for (int row = 0; row < queens.n && keeps; ++row) {
            if (queens.colOfRow[row] < 0)
                continue;
            const Square image = Transform(g, queens.n, {queens.colOfRow[row], row});
            keeps = queens.Has(image.col, image.row);
        }
        if (keeps)
            symmetries |= 1u << g;
    }
    return symmetries;
}

Queens RaisedHigh(const Queens& queens) {
    Queens best = queens;
    int bestHeight = -1;
    for (int g = 0; g < kSymmetries; ++g) {
        Queens turned(queens.n);
        int height = 0;
        for (int row = 0; row < queens.n; ++row) {
            if (queens.colOfRow[row] < 0)
                continue;
            const Square image = Transform(g, queens.n, {queens.colOfRow[row], row});
            turned.colOfRow[image.row] = image.col;
            height += image.row;
        }
        if (bestHeight < 0 || height < bestHeight) {
            best = turned;
            bestHeight = height;
        }
    }
    return best;
}

namespace {

// The frame's images under the eight symmetries, in the order of Transform:
// where each turns or mirrors the four border queens, worked out once by
// hand, since the count asks for them at every completion it weighs.
std::array<Frame, kSymmetries> ImagesOf(const Frame& f, int n) {
    const int m = n - 1;
    return {{f,
             {m - f.left, m - f.right, f.bottom, f.top},
             {m - f.bottom, m - f.top, m - f.right, m - f.left},
             {f.right, f.left, m - f.top, m - f.bottom},
             {m - f.top, m - f.bottom, f.right, f.left},
             {f.bottom, f.top, m - f.left, m - f.right},
             {f.left, f.right, f.top, f.bottom},
             {m - f.right, m - f.left, m - f.bottom, m - f.top}}};
}

auto Key(const Frame& f) {
    return std::tie(f.top, f.bottom, f.left, f.right);
}

} // namespace

LineImage LineOntoTop(int g, int n) {
    const int m = n - 1;
    // The square one step from the start of each line tells where it goes.
    const std::pair<Line, Square> probes[] = {
        {Line::Top, {1, 0}}, {Line::Bottom, {1, m}}, {Line::Left, {0, 1}}, {Line::Right, {m, 1}}};
    for (const auto& [line, probe] : probes) {
        const Square image = Transform(g, n, probe);
        if (image.row == 0)
            return {line, image.col != 1};
    }
    return {Line::Top, false}; // not reached: some line always lands on top
}

int OrbitWeight(const Frame& frame, int n, unsigned symmetries) {
    const std::array<Frame, kSymmetries> all = ImagesOf(frame, n);
    std::array<Frame, kSymmetries> images{};
    int distinct = 0;
    for (int g = 0; g < kSymmetries; ++g) {
        if ((symmetries & (1u << g)) == 0)
            continue;
        const Frame& image = all[static_cast<std::size_t>(g)];
        if (Key(image) < Key(frame))
            return 0;
        bool seen = false;
        for (int k = 0; k < distinct && !seen; ++k)
            seen = Key(images[k]) == Key(image);
        if (!seen)
            images[distinct++] = image;
    }
    return distinct;
}

} // namespace solve
