// The lockstep walk's driver: it loads pieces into lanes, runs the chosen
// form's steps, weighs the leaves they leave and refills the lanes whose
// pieces ended. The walk itself is lockstep_walk.h.
#include "board/solve/lanes.h"

#include "board/solve/lockstep.h"

#include <array>
#include <bit>
#include <optional>

namespace solve {

bool CanWalkInLockstep(LaneForm form) {
    switch (form) {
    case LaneForm::kPlain:
        return true;
    case LaneForm::k512:
#if defined(__x86_64__)
        return __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512cd");
#else
        return false;
#endif
    case LaneForm::k256:
#if defined(__x86_64__)
        return __builtin_cpu_supports("avx2");
#else
        return false;
#endif
    }
    return false;
}

namespace {

using lockstep::Bars;
using lockstep::kLevels;
using lockstep::kMaxLanes;
using lockstep::kNoLevel;

lockstep::Form FormOf(LaneForm form) {
#if defined(__x86_64__)
    if (form == LaneForm::k512)
        return lockstep::Avx512();
    if (form == LaneForm::k256)
        return lockstep::Avx2();
#endif
    (void)form;
    return lockstep::Plain();
}

// The lanes' state and, per lane, the piece it walks and what it counted.
struct Lanes {
    lockstep::LaneState state;
    std::array<std::optional<PieceWalk>, kMaxLanes> walk;
    std::array<std::int64_t, kMaxLanes> counted{};
    // Per lane: its piece's bars go beyond the first, the second and the
    // last column, and only its table of free columns says what each
    // level may take.
    std::array<bool, kMaxLanes> bTable{};
};

// The level of the queen in column col on a stack of nLevels columns, the
// last pushed in the lowest nibble; kNoLevel for none. A nibble that matches
// col is a zero nibble of the stack xor col in every nibble; of the nibbles
// that the test below marks, the lowest is always a true zero.
std::uint32_t LevelOfColumn(std::uint64_t stack, std::uint32_t nLevels, std::uint32_t col) {
    constexpr std::uint64_t kOnes = 0x1111111111111111;
    const std::uint64_t x = stack ^ (kOnes * col);
    std::uint64_t zero = (x - kOnes) & ~x & (kOnes << 3);
    if (nLevels < 16)
        zero &= (std::uint64_t{1} << (4 * nLevels)) - 1;
    return zero == 0 ? kNoLevel
                     : nLevels - 1 - static_cast<std::uint32_t>(std::countr_zero(zero)) / 4;
}

// The leaves that the steps left, weighed as LeafWeight weighs them. A
// leaf's queens in the first and the last column are read off its stack.
void WeighLeaves(Lanes& lanes, WeightCache& cache, int n) {
    lockstep::LaneState& s = lanes.state;
    const auto lastColumn = static_cast<std::uint32_t>(n - 1);
    for (std::size_t i = 0; i < static_cast<std::size_t>(s.nLeaves); ++i) {
        const std::uint32_t lane = s.leafLane[i];
        const PieceWalk& walk = *lanes.walk[lane];
        if (walk.nUniform > 0) {
            lanes.counted[lane] += std::int64_t{walk.nUniform} * std::popcount(s.leafFree[i]);
            continue;
        }
        // A short walk's steps leave the high word alone.
        const std::uint64_t stack =
            s.leafStackLow[i] |
            (s.last[lane] > lockstep::kShortLast ? std::uint64_t{s.leafStackHigh[i]} << 32 : 0);
        const std::uint32_t level = s.leafLevel[i];
        const std::uint32_t placed = s.leafColumn[i];
        const std::uint32_t leftAt = placed == 0 ? level : LevelOfColumn(stack, level, 0);
        const std::uint32_t rightAt =
            placed == lastColumn ? level : LevelOfColumn(stack, level, lastColumn);
        lanes.counted[lane] +=
            LeafWeight(walk, s.leafFree[i], leftAt == kNoLevel ? -1 : static_cast<int>(leftAt),
                       rightAt == kNoLevel ? -1 : static_cast<int>(rightAt), cache);
    }
    s.nLeaves = 0;
}

// Puts the piece into the lane: every row above the walk holds a queen,
// whose lines enter the lane's masks as if the lane had placed it. What the
// piece bars beyond those lines on the levels above the last is kept as the
// bars of the first, the second and the last column where it is no more
// than that, and always in the lane's table of each level's free columns.
// False for a piece of fewer than two rows, which has nothing to walk.
bool Load(Lanes& lanes, int lane, PieceWalk& walk) {
    const Plan& plan = walk.plan;
    const int n = plan.n;
    const int last = plan.nRows - 1;
    if (last < 1)
        return false;
    const Queens& queens = walk.queens;
    const Mask all = (Mask{1} << n) - 1;
    Mask cols = 0;
    Mask left = 0;
    Mask rightHigh = 0;
    for (int row = 0; row < plan.row[0]; ++row) {
        const Mask bit = Mask{1} << queens.colOfRow[row];
        cols |= bit;
        left = (left | bit) << 1;
        rightHigh = (rightHigh | bit << 16) >> 1;
    }
    const Mask sideBars = Mask{1} | Mask{2} | Mask{1} << (n - 1);
    const auto at = static_cast<std::size_t>(lane);
    lockstep::LaneState& s = lanes.state;
    std::uint32_t barFirstLast = 0;
    std::uint32_t barSecond = 0;
    bool bTable = false;
    for (int i = 0; i < last; ++i) {
        s.freeAt[at * kLevels + static_cast<std::size_t>(i)] = plan.free[i];
        const Mask open = all & ~(cols | left << i | (rightHigh >> 16) >> i);
        const Mask barred = open & ~plan.free[i] & sideBars;
        bTable = bTable || (open & ~barred) != plan.free[i];
        barFirstLast |= (barred & 1) << i | (barred >> (n - 1) & 1) << (n - 1 + i);
        barSecond |= (barred >> 1 & 1) << (1 + i);
    }
    s.level[at] = 0;
    s.cols[at] = cols;
    s.left[at] = left;
    s.rightHigh[at] = rightHigh;
    s.avail[at] = plan.free[0];
    s.stackLow[at] = 0;
    s.stackHigh[at] = 0;
    s.last[at] = static_cast<std::uint32_t>(last);
    s.lastFree[at] = plan.free[last];
    s.barFirstLast[at] = barFirstLast;
    s.barSecond[at] = barSecond;
    s.active |= 1u << lane;
    lanes.bTable[at] = bTable;
    lanes.counted[at] = 0;
    lanes.walk[at] = std::move(walk);
    return true;
}

// Gives the lane the next piece that it can walk, counting the others on
// the spot. False when no piece is left.
bool Refill(Lanes& lanes, int lane, Tally& tally, WeightCache& weights) {
    Count& count = tally.Shared();
    const std::vector<Piece>& pieces = count.all.pieces;
    for (std::size_t k = count.next.fetch_add(1); k < pieces.size(); k = count.next.fetch_add(1)) {
        std::optional<PieceWalk> walk = PrepareWalk(count.all, pieces[k]);
        if (walk && Load(lanes, lane, *walk))
            return true;
        const std::optional<std::int64_t> completions =
            walk ? CountWalk(*walk, weights, count.stop) : 0;
        if (!completions) {
            count.stopped.store(true);
            break;
        }
        tally.Add(*completions);
    }
    lanes.state.active &= ~(1u << lane);
    return false;
}

} // namespace

void CountInLockstep(Count& count, WeightCache& weights, LaneForm laneForm) {
    const lockstep::Form form = FormOf(laneForm);
    Lanes lanes;
    lockstep::LaneState& s = lanes.state;
    Tally tally(count);
    const int n = count.all.tops.empty() ? 0 : count.all.tops.front().queens.n;
    for (int lane = 0; lane < form.nLanes; ++lane)
        if (!Refill(lanes, lane, tally, weights))
            break;
    while (s.active != 0) {
        bool bShort = true;
        bool bTable = false;
        std::uint32_t firstLast = 0;
        std::uint32_t second = 0;
        for (std::uint32_t rest = s.active; rest != 0; rest &= rest - 1) {
            const auto lane = static_cast<std::size_t>(std::countr_zero(rest));
            bShort = bShort && s.last[lane] <= lockstep::kShortLast;
            bTable = bTable || lanes.bTable[lane];
            firstLast |= s.barFirstLast[lane];
            second |= s.barSecond[lane];
        }
        const Bars bars = bTable           ? Bars::kTable
                          : second != 0    ? Bars::kAll
                          : firstLast != 0 ? Bars::kFirstLast
                                           : Bars::kNone;
        const std::uint32_t ended = form.steps(s, n, bars, bShort);
        WeighLeaves(lanes, weights, n);
        if (count.stop.load(std::memory_order_relaxed)) {
            count.stopped.store(true);
            return;
        }
        for (std::uint32_t rest = ended; rest != 0; rest &= rest - 1) {
            const int lane = std::countr_zero(rest);
            tally.Add(lanes.counted[static_cast<std::size_t>(lane)]);
            Refill(lanes, lane, tally, weights);
        }
    }
}

} // namespace solve
