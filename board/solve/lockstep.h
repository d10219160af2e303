// What the lockstep walk's forms share: the lanes' state between two runs of
// steps, the leaves waiting to be weighed, and the entry of each form. The
// walk itself is written once, in lockstep_walk.h, over a vocabulary of lane
// operations; each form (lanes_512.cpp, lanes_256.cpp, lanes_plain.cpp)
// supplies the vocabulary for its processor and compiles the walk for it.
// Internal to board/solve/.
#pragma once

#include <array>
#include <cstdint>

namespace solve::lockstep {

// Room for the widest form's lanes: two groups of sixteen.
inline constexpr int kMaxLanes = 32;
// Levels a lane walks at most: the rows of the largest board below its top.
inline constexpr int kLevels = 16;
// The level of the queen in the first or the last column when the walk has
// none there.
inline constexpr std::uint32_t kNoLevel = 31;
// Leaves wait in the state until the plain code weighs them: room for one
// full step of every lane beyond kLeaves.
inline constexpr int kLeaves = 1024;
// Steps between two looks at the stop flag: some tens of microseconds, so
// that a stop ends the count well within a millisecond.
inline constexpr int kStepsPerLook = 1 << 10;
// A walk whose last level is no deeper than this keeps its stack in one
// word: at most eight queens are on it.
inline constexpr std::uint32_t kShortLast = 9;

// Where a lane's free columns of a level come from, chosen for all active
// lanes at once: every column open wherever the queens leave it; bars on the
// first and the last column alone; bars on the second column too (a corner
// queen's reflection); or the piece's own table of each level's free
// columns, where queens of the start stand among the walked rows or below
// them.
enum class Bars { kNone, kFirstLast, kAll, kTable };

// The lanes' state, one word of each array per lane. A lane's state is its
// level, the columns and diagonals taken above it, the columns still to try
// there and its stack: the column of each queen it placed, four bits a
// level, the last placed in the lowest four (levels 0 to 7 in the low word,
// 8 to 15 in the high one once the low word is full). Climbing takes the
// last queen off and works out the columns still to try from the masks, so
// no mask needs a place on the stack.
struct LaneState {
    alignas(64) std::array<std::uint32_t, kMaxLanes> level{};
    alignas(64) std::array<std::uint32_t, kMaxLanes> cols{};
    alignas(64) std::array<std::uint32_t, kMaxLanes> left{};
    alignas(
        64) std::array<std::uint32_t, kMaxLanes> rightHigh{}; // shifted up by 16: no bit is lost
    alignas(64) std::array<std::uint32_t, kMaxLanes> avail{};
    alignas(64) std::array<std::uint32_t, kMaxLanes> stackLow{};
    alignas(64) std::array<std::uint32_t, kMaxLanes> stackHigh{};
    // Per piece: its last level and that row's free columns; the bars of
    // the first and the last column (level i's at bit i and at bit n - 1 + i:
    // one shift by the level puts each on its column) and of the second
    // (at bit 1 + i); and the table of each level's free columns, the
    // lane's sixteen levels from lane * kLevels.
    alignas(64) std::array<std::uint32_t, kMaxLanes> last{};
    alignas(64) std::array<std::uint32_t, kMaxLanes> lastFree{};
    alignas(64) std::array<std::uint32_t, kMaxLanes> barFirstLast{};
    alignas(64) std::array<std::uint32_t, kMaxLanes> barSecond{};
    alignas(64) std::array<std::uint32_t, kMaxLanes * kLevels> freeAt{};
    std::uint32_t active = 0; // bit per lane
    // The leaves: a placement of the row above a piece's last that leaves
    // the last row free squares, with what the plain code needs to weigh
    // them (the lane's level and stack then, and the column just placed).
    int nLeaves = 0;
    alignas(64) std::array<std::uint32_t, kLeaves + kMaxLanes> leafLane{};
    alignas(64) std::array<std::uint32_t, kLeaves + kMaxLanes> leafFree{};
    alignas(64) std::array<std::uint32_t, kLeaves + kMaxLanes> leafLevel{};
    alignas(64) std::array<std::uint32_t, kLeaves + kMaxLanes> leafColumn{};
    alignas(64) std::array<std::uint32_t, kLeaves + kMaxLanes> leafStackLow{};
    alignas(64) std::array<std::uint32_t, kLeaves + kMaxLanes> leafStackHigh{};
};

// One run of steps of a form: walks the active lanes until one of them ends
// its piece, the leaves need weighing or kStepsPerLook steps have passed.
// Returns the lanes that ended, a bit each. bShort: no active lane's last
// level is deeper than kShortLast. n: the board's size.
using Steps = std::uint32_t (*)(LaneState& state, int n, Bars bars, bool bShort);

// The forms, each with its lanes; the vector ones only on processors that
// have their instructions.
struct Form {
    Steps steps;
    int nLanes;
};
Form Plain();
#if defined(__x86_64__)
Form Avx512();
Form Avx2();
#endif

} // namespace solve::lockstep
