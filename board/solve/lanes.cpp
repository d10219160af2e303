// The lockstep walk. A lane's state is its level, the columns and diagonals
// taken above it and the columns still to try there; descending pushes only
// the queen placed, four bits, and climbing back takes it off again and
// works out the columns still to try from the masks, so no mask needs a
// place on the stack.
// The last row has no level: where a placement of the row above it leaves
// the last row free squares, the lane hands them to the plain code, which
// weighs them.
#include "board/solve/lanes.h"

#include <array>
#include <bit>
#include <optional>

#if defined(__x86_64__)
#include <immintrin.h>
#endif

namespace solve {

#if defined(__x86_64__)

bool CanWalkInLockstep(LaneWidth width) {
    switch (width) {
    case LaneWidth::k512:
        return __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512cd");
    case LaneWidth::k256:
        return __builtin_cpu_supports("avx2");
    }
    return false;
}

namespace {

// Sixteen lanes of 32 bits: one 512-bit vector, or two 256-bit ones.
constexpr int kLanes = 16;
// The level of the queen in the first and in the last column, 5 bits each,
// kNoLevel for none.
constexpr std::uint32_t kNoLevel = 31;
constexpr std::uint32_t kNoLevels = kNoLevel | kNoLevel << 5;
// Leaves wait here until the plain code weighs them: room for one full step
// beyond kLeaves.
constexpr int kLeaves = 1024;
// Steps between two looks at the stop flag: some tens of microseconds, so
// that a stop ends the count well within a millisecond.
constexpr int kStepsPerLook = 1 << 10;
// A walk whose last level is no deeper than this pushes on levels 0 to 7
// alone: its stack is the low word.
constexpr std::uint32_t kShortLast = 9;

// The lanes' state, between two runs of steps.
struct Lanes {
    alignas(64) std::array<std::uint32_t, kLanes> level{};
    alignas(64) std::array<std::uint32_t, kLanes> cols{};
    alignas(64) std::array<std::uint32_t, kLanes> left{};
    alignas(64) std::array<std::uint32_t, kLanes> rightHigh{}; // shifted up by 16: no bit is lost
    alignas(64) std::array<std::uint32_t, kLanes> avail{};
    alignas(64) std::array<std::uint32_t, kLanes> sides{}; // the two levels above, packed
    // The stack: the queen placed on each level, four bits a level. In
    // 512-bit lanes, levels 0 to 7 sit in the low word and 8 to 15 in the
    // high one, and a queen in column c is noted as 15 - c, the low bits of
    // the count of zeros above its bit. In 256-bit lanes the two words are
    // one stack that shifts by four bits, the last queen's column c in the
    // lowest four.
    alignas(64) std::array<std::uint32_t, kLanes> stackLow{};
    alignas(64) std::array<std::uint32_t, kLanes> stackHigh{};
    // Per piece: the last level, its free columns, and the levels where the
    // first and the second column (low and high half) or the last column
    // may not be taken.
    alignas(64) std::array<std::uint32_t, kLanes> last{};
    alignas(64) std::array<std::uint32_t, kLanes> lastFree{};
    alignas(64) std::array<std::uint32_t, kLanes> barFirstSecond{};
    alignas(64) std::array<std::uint32_t, kLanes> barLast{};
    alignas(64) std::array<std::uint32_t, kLeaves + kLanes> leafLane{};
    alignas(64) std::array<std::uint32_t, kLeaves + kLanes> leafFree{};
    alignas(64) std::array<std::uint32_t, kLeaves + kLanes> leafSides{};
    int nLeaves = 0;
    std::array<std::optional<PieceWalk>, kLanes> walk;
    std::array<std::int64_t, kLanes> counted{};
    std::uint32_t active = 0; // bit per lane
};

// Leaves that all weigh the same are summed here, as LeafWeight sums them:
// every processor with lanes of either width counts bits in one step, and
// the plain build counts them in a call.
__attribute__((target("popcnt"))) void WeighLeaves(Lanes& lanes, WeightCache& cache) {
    for (int i = 0; i < lanes.nLeaves; ++i) {
        const std::uint32_t lane = lanes.leafLane[i];
        const PieceWalk& walk = *lanes.walk[lane];
        if (walk.nUniform > 0) {
            lanes.counted[lane] += std::int64_t{walk.nUniform} * std::popcount(lanes.leafFree[i]);
            continue;
        }
        const std::uint32_t sides = lanes.leafSides[i];
        const int leftLevel = (sides & 31) == kNoLevel ? -1 : static_cast<int>(sides & 31);
        const int rightLevel = (sides >> 5) == kNoLevel ? -1 : static_cast<int>(sides >> 5);
        lanes.counted[lane] += LeafWeight(walk, lanes.leafFree[i], leftLevel, rightLevel, cache);
    }
    lanes.nLeaves = 0;
}

// Puts the piece into the lane when a lane can walk it: every row above the
// walk holds a queen, whose lines enter the lane's masks as if the lane had
// placed it, and what the piece bars beyond those lines on the levels above
// the last is no more than the first, the second and the last column. False
// for any other piece, which the plain walk takes.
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
    std::uint32_t barFirstSecond = 0;
    std::uint32_t barLast = 0;
    for (int i = 0; i < last; ++i) {
        const Mask open = all & ~(cols | left << i | (rightHigh >> 16) >> i);
        const Mask barred = open & ~plan.free[i] & sideBars;
        if ((open & ~barred) != plan.free[i])
            return false;
        barFirstSecond |= (barred & 1) << i | (barred >> 1 & 1) << (16 + i);
        barLast |= (barred >> (n - 1) & 1) << i;
    }
    const auto at = static_cast<std::size_t>(lane);
    lanes.level[at] = 0;
    lanes.cols[at] = cols;
    lanes.left[at] = left;
    lanes.rightHigh[at] = rightHigh;
    lanes.avail[at] = plan.free[0];
    lanes.sides[at] = kNoLevels;
    lanes.stackLow[at] = 0;
    lanes.stackHigh[at] = 0;
    lanes.last[at] = static_cast<std::uint32_t>(last);
    lanes.lastFree[at] = plan.free[last];
    lanes.barFirstSecond[at] = barFirstSecond;
    lanes.barLast[at] = barLast;
    lanes.counted[at] = 0;
    lanes.walk[at] = std::move(walk);
    lanes.active |= 1u << lane;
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
    lanes.active &= ~(1u << lane);
    return false;
}

// GCC 12 takes the undefined vector inside its own shift and and-not
// intrinsics for an uninitialised one; clang has no such warning.
#if !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif

struct Constants {
    __m512i zero, one, all, firstCol, lastCol, leftSide, rightSide, laneIndex;
    int n;
};

// The free columns of each lane's level, before the lines of the queens.
__attribute__((target("avx512f,avx512cd"))) inline __m512i
FreeAt(const Constants& k, __m512i level, __m512i barFirstSecond, __m512i barLast) {
    const __m512i firstSecond = _mm512_srlv_epi32(barFirstSecond, level);
    const __m512i first = _mm512_and_si512(firstSecond, k.one);
    const __m512i second =
        _mm512_and_si512(_mm512_srli_epi32(firstSecond, 15), _mm512_set1_epi32(2));
    const __m512i lastBar = _mm512_slli_epi32(
        _mm512_and_si512(_mm512_srlv_epi32(barLast, level), k.one), static_cast<unsigned>(k.n - 1));
    return _mm512_andnot_si512(_mm512_or_si512(first, _mm512_or_si512(second, lastBar)), k.all);
}

// Walks the active lanes until one of them ends its piece, the leaves need
// weighing or kStepsPerLook steps have passed. Returns the lanes that ended.
// kShort: no active lane's walk goes deeper than kShortLast.
template <bool kShort>
__attribute__((target("avx512f,avx512cd"))) std::uint32_t Steps512(Lanes& lanes, int n) {
    Constants k;
    k.zero = _mm512_setzero_si512();
    k.one = _mm512_set1_epi32(1);
    k.all = _mm512_set1_epi32((1 << n) - 1);
    k.firstCol = k.one;
    k.lastCol = _mm512_set1_epi32(1 << (n - 1));
    k.leftSide = _mm512_set1_epi32(31);
    k.rightSide = _mm512_set1_epi32(31 << 5);
    k.laneIndex = _mm512_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15);
    k.n = n;
    const __m512i nibble = _mm512_set1_epi32(15);
    const __m512i seven = _mm512_set1_epi32(7);
    const __m512i column15 = _mm512_set1_epi32(1 << 15);
    // Bitwise b ? c : a, for _mm512_ternarylogic_epi32(a, b, c).
    constexpr int kSelect = 0xB8;

    __m512i level = _mm512_load_si512(lanes.level.data());
    __m512i cols = _mm512_load_si512(lanes.cols.data());
    __m512i left = _mm512_load_si512(lanes.left.data());
    __m512i rightHigh = _mm512_load_si512(lanes.rightHigh.data());
    __m512i avail = _mm512_load_si512(lanes.avail.data());
    __m512i sides = _mm512_load_si512(lanes.sides.data());
    __m512i stackLow = _mm512_load_si512(lanes.stackLow.data());
    __m512i stackHigh = _mm512_load_si512(lanes.stackHigh.data());
    const __m512i last = _mm512_load_si512(lanes.last.data());
    const __m512i lastFree = _mm512_load_si512(lanes.lastFree.data());
    const __m512i barFirstSecond = _mm512_load_si512(lanes.barFirstSecond.data());
    const __m512i barLast = _mm512_load_si512(lanes.barLast.data());
    const __mmask16 active = static_cast<__mmask16>(lanes.active);
    std::uint32_t ended = 0;

    for (int step = 0; step < kStepsPerLook && lanes.nLeaves <= kLeaves; ++step) {
        const __mmask16 has = _mm512_mask_test_epi32_mask(active, avail, avail);
        const __mmask16 climb = active & ~has;
        const __mmask16 done = _mm512_mask_cmpeq_epi32_mask(climb, level, k.zero);
        if (done != 0) {
            ended = done;
            break;
        }

        // Lanes with a column to try place its queen.
        const __m512i bit = _mm512_and_si512(avail, _mm512_sub_epi32(k.zero, avail));
        const __m512i rest = _mm512_xor_si512(avail, bit);
        const __m512i nextCols = _mm512_or_si512(cols, bit);
        const __m512i nextLeft = _mm512_slli_epi32(_mm512_or_si512(left, bit), 1);
        const __m512i nextRightHigh =
            _mm512_srli_epi32(_mm512_or_si512(rightHigh, _mm512_slli_epi32(bit, 16)), 1);
        const __m512i nextRight = _mm512_srli_epi32(nextRightHigh, 16);
        const __m512i nextLevel = _mm512_add_epi32(level, k.one);
        const __m512i taken = _mm512_or_si512(nextCols, _mm512_or_si512(nextLeft, nextRight));
        const __m512i nextAvail =
            _mm512_andnot_si512(taken, FreeAt(k, nextLevel, barFirstSecond, barLast));
        // The last row, watched from here: its free squares once this
        // queen's diagonals have come down to it.
        const __m512i toLast = _mm512_sub_epi32(last, nextLevel);
        const __m512i lastOpen = _mm512_andnot_si512(
            _mm512_or_si512(nextCols, _mm512_or_si512(_mm512_sllv_epi32(nextLeft, toLast),
                                                      _mm512_srlv_epi32(nextRight, toLast))),
            lastFree);
        const __mmask16 lastOk = _mm512_mask_test_epi32_mask(has, lastOpen, lastOpen);
        const __mmask16 atLast = _mm512_mask_cmpeq_epi32_mask(has, nextLevel, last);
        const __mmask16 leaf = atLast & lastOk;
        // The row below the next one, which its queen's own lines may yet
        // narrow: a placement that leaves it no square has no completion.
        const __m512i afterNext = _mm512_andnot_si512(
            _mm512_or_si512(nextCols, _mm512_or_si512(_mm512_slli_epi32(nextLeft, 1),
                                                      _mm512_srli_epi32(nextRight, 1))),
            k.all);
        const __mmask16 afterOk = _mm512_mask_test_epi32_mask(has, afterNext, afterNext);
        const __mmask16 descend =
            _mm512_mask_test_epi32_mask(has & ~atLast & lastOk & afterOk, nextAvail, nextAvail);

        // The sides: a queen in the first or the last column notes its level.
        __m512i nextSides =
            _mm512_mask_or_epi32(sides, _mm512_mask_cmpeq_epi32_mask(has, bit, k.firstCol),
                                 _mm512_andnot_si512(k.leftSide, sides), level);
        nextSides = _mm512_mask_or_epi32(
            nextSides, _mm512_mask_cmpeq_epi32_mask(has, bit, k.lastCol),
            _mm512_andnot_si512(k.rightSide, nextSides), _mm512_slli_epi32(level, 5));

        if (leaf != 0) {
            const int at = lanes.nLeaves;
            _mm512_mask_compressstoreu_epi32(lanes.leafLane.data() + at, leaf, k.laneIndex);
            _mm512_mask_compressstoreu_epi32(lanes.leafFree.data() + at, leaf, lastOpen);
            _mm512_mask_compressstoreu_epi32(lanes.leafSides.data() + at, leaf, nextSides);
            lanes.nLeaves = at + std::popcount(static_cast<unsigned>(leaf));
        }

        // Descending notes its queen on the stack; only the slot's four
        // bits of the count of zeros are taken.
        const __m512i shift = _mm512_slli_epi32(kShort ? level : _mm512_and_si512(level, seven), 2);
        const __m512i slot = _mm512_sllv_epi32(nibble, shift);
        const __m512i entry = _mm512_sllv_epi32(_mm512_lzcnt_epi32(bit), shift);
        if constexpr (kShort) {
            stackLow = _mm512_mask_ternarylogic_epi32(stackLow, descend, slot, entry, kSelect);
        } else {
            const __mmask16 low = _mm512_mask_cmple_epu32_mask(descend, level, seven);
            stackLow = _mm512_mask_ternarylogic_epi32(stackLow, low, slot, entry, kSelect);
            stackHigh =
                _mm512_mask_ternarylogic_epi32(stackHigh, descend & ~low, slot, entry, kSelect);
        }
        avail = _mm512_mask_mov_epi32(avail, has, rest);
        avail = _mm512_mask_mov_epi32(avail, descend, nextAvail);
        level = _mm512_mask_mov_epi32(level, descend, nextLevel);
        cols = _mm512_mask_mov_epi32(cols, descend, nextCols);
        left = _mm512_mask_mov_epi32(left, descend, nextLeft);
        rightHigh = _mm512_mask_mov_epi32(rightHigh, descend, nextRightHigh);
        sides = _mm512_mask_mov_epi32(sides, descend, nextSides);

        // Lanes with nothing left to try climb back, take their queen off,
        // and go on with the columns to its right.
        if (climb != 0) {
            const __m512i up = _mm512_sub_epi32(level, k.one);
            __m512i word = stackLow;
            __m512i upShift = _mm512_slli_epi32(up, 2);
            if constexpr (!kShort) {
                word = _mm512_mask_blend_epi32(_mm512_cmple_epu32_mask(up, seven), stackHigh,
                                               stackLow);
                upShift = _mm512_slli_epi32(_mm512_and_si512(up, seven), 2);
            }
            const __m512i placed = _mm512_srlv_epi32(
                column15, _mm512_and_si512(_mm512_srlv_epi32(word, upShift), nibble));
            const __m512i upCols = _mm512_xor_si512(cols, placed);
            const __m512i upLeft = _mm512_xor_si512(_mm512_srli_epi32(left, 1), placed);
            const __m512i upRightHigh =
                _mm512_xor_si512(_mm512_slli_epi32(rightHigh, 1), _mm512_slli_epi32(placed, 16));
            const __m512i upTaken = _mm512_or_si512(
                upCols, _mm512_or_si512(upLeft, _mm512_srli_epi32(upRightHigh, 16)));
            // The columns right of the queen: all bits above its own.
            const __m512i beyond = _mm512_sub_epi32(k.zero, _mm512_slli_epi32(placed, 1));
            const __m512i upAvail = _mm512_and_si512(
                _mm512_andnot_si512(upTaken, FreeAt(k, up, barFirstSecond, barLast)), beyond);
            level = _mm512_mask_mov_epi32(level, climb, up);
            cols = _mm512_mask_mov_epi32(cols, climb, upCols);
            left = _mm512_mask_mov_epi32(left, climb, upLeft);
            rightHigh = _mm512_mask_mov_epi32(rightHigh, climb, upRightHigh);
            avail = _mm512_mask_mov_epi32(avail, climb, upAvail);
            sides = _mm512_mask_or_epi32(
                sides, _mm512_mask_cmpeq_epi32_mask(climb, placed, k.firstCol), sides, k.leftSide);
            sides = _mm512_mask_or_epi32(
                sides, _mm512_mask_cmpeq_epi32_mask(climb, placed, k.lastCol), sides, k.rightSide);
        }
    }

    _mm512_store_si512(lanes.level.data(), level);
    _mm512_store_si512(lanes.cols.data(), cols);
    _mm512_store_si512(lanes.left.data(), left);
    _mm512_store_si512(lanes.rightHigh.data(), rightHigh);
    _mm512_store_si512(lanes.avail.data(), avail);
    _mm512_store_si512(lanes.sides.data(), sides);
    _mm512_store_si512(lanes.stackLow.data(), stackLow);
    _mm512_store_si512(lanes.stackHigh.data(), stackHigh);
    return ended;
}

// The same walk in 256-bit vectors of eight lanes, for processors without
// the 512-bit ones. Its masks are vectors of all-ones lanes, blends
// stand in for masked moves, and a queen's column is read from the exponent
// of its bit converted to a float, in place of a count of leading zeros: the
// stack notes the column itself. The levels of the queens in the first and
// the last column are read off the stack at a leaf, rather than kept up at
// every step. A lane that climbs places its next queen in the same step.

// Which columns the active lanes' pieces bar on some level: none, only the
// first and the last, or the second too (rare: a corner queen's reflection).
enum class Bars { kNone, kFirstLast, kAll };

// The columns open on each lane's level before the lines of the queens.
// The bars come as two words of the lanes' own: barFirstLast holds the
// first column's bar of level i at bit i and the last column's at bit
// n - 1 + i, and barSecond the second column's at bit 1 + i, so that one
// shift by the level puts each bar on its own column. The first word's two
// runs never meet: only levels above the last, at most n - 2, have bars.
template <Bars kBars>
__attribute__((target("avx2"), always_inline)) inline __m256i
FreeAt256(__m256i level, __m256i barFirstLast, __m256i barSecond, __m256i firstLast, __m256i all) {
    if constexpr (kBars == Bars::kNone)
        return all;
    const __m256i firstOrLast = _mm256_and_si256(_mm256_srlv_epi32(barFirstLast, level), firstLast);
    if constexpr (kBars == Bars::kFirstLast)
        return _mm256_andnot_si256(firstOrLast, all);
    const __m256i second =
        _mm256_and_si256(_mm256_srlv_epi32(barSecond, level), _mm256_set1_epi32(2));
    return _mm256_andnot_si256(_mm256_or_si256(firstOrLast, second), all);
}

// The lanes of within where a is not zero.
__attribute__((target("avx2"))) inline __m256i NonZero(__m256i a, __m256i within) {
    return _mm256_andnot_si256(_mm256_cmpeq_epi32(a, _mm256_setzero_si256()), within);
}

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

// One group of eight lanes: its state, and what its steps read.
struct Group256 {
    __m256i level, cols, left, rightHigh, avail, stackLow, stackHigh;
    __m256i last, lastFree, barFirstLast, barSecond, active;
    int first; // its first lane
};

__attribute__((target("avx2"))) inline __m256i Load256(const std::uint32_t* a) {
    return _mm256_load_si256(reinterpret_cast<const __m256i*>(a));
}

__attribute__((target("avx2"))) inline void Store256(std::uint32_t* a, __m256i v) {
    _mm256_store_si256(reinterpret_cast<__m256i*>(a), v);
}

__attribute__((target("avx2"))) inline Group256 LoadGroup(const Lanes& lanes, int first, int n) {
    const auto at = static_cast<std::size_t>(first);
    Group256 g;
    g.first = first;
    g.level = Load256(lanes.level.data() + at);
    g.cols = Load256(lanes.cols.data() + at);
    g.left = Load256(lanes.left.data() + at);
    g.rightHigh = Load256(lanes.rightHigh.data() + at);
    g.avail = Load256(lanes.avail.data() + at);
    g.stackLow = Load256(lanes.stackLow.data() + at);
    g.stackHigh = Load256(lanes.stackHigh.data() + at);
    g.last = Load256(lanes.last.data() + at);
    g.lastFree = Load256(lanes.lastFree.data() + at);
    const __m256i barFirstSecond = Load256(lanes.barFirstSecond.data() + at);
    g.barFirstLast = _mm256_or_si256(
        _mm256_and_si256(barFirstSecond, _mm256_set1_epi32(0xFFFF)),
        _mm256_sll_epi32(Load256(lanes.barLast.data() + at), _mm_cvtsi32_si128(n - 1)));
    g.barSecond = _mm256_slli_epi32(_mm256_srli_epi32(barFirstSecond, 16), 1);
    const __m256i laneBits = _mm256_setr_epi32(1, 2, 4, 8, 16, 32, 64, 128);
    g.active = _mm256_cmpeq_epi32(
        _mm256_and_si256(_mm256_set1_epi32(static_cast<int>(lanes.active >> first)), laneBits),
        laneBits);
    return g;
}

__attribute__((target("avx2"))) inline void StoreGroup(Lanes& lanes, const Group256& g) {
    const auto at = static_cast<std::size_t>(g.first);
    Store256(lanes.level.data() + at, g.level);
    Store256(lanes.cols.data() + at, g.cols);
    Store256(lanes.left.data() + at, g.left);
    Store256(lanes.rightHigh.data() + at, g.rightHigh);
    Store256(lanes.avail.data() + at, g.avail);
    Store256(lanes.stackLow.data() + at, g.stackLow);
    Store256(lanes.stackHigh.data() + at, g.stackHigh);
}

// One step of a group: lanes with nothing left to try on their level climb
// back first, and then every lane with a column to try places its queen, so
// that a climb and the placement after it take one step. Returns the group's
// lanes that have ended their pieces (as bits from lane 0), and then makes no
// step; 0 once the step is made.
template <bool kShort, Bars kBars>
__attribute__((target("avx2"), always_inline)) inline std::uint32_t
Step256(Group256& g, Lanes& lanes, int& nLeaves, int n) {
    const __m256i zero = _mm256_setzero_si256();
    const __m256i one = _mm256_set1_epi32(1);
    const __m256i all = _mm256_set1_epi32((1 << n) - 1);
    const __m256i nibble = _mm256_set1_epi32(15);
    const __m256i exponentBias = _mm256_set1_epi32(127);
    const __m256i firstLast = _mm256_set1_epi32(1 | 1 << (n - 1));
    const auto lastColumn = static_cast<std::uint32_t>(n - 1);
    __m256i& level = g.level;
    __m256i& cols = g.cols;
    __m256i& left = g.left;
    __m256i& rightHigh = g.rightHigh;
    __m256i& avail = g.avail;
    __m256i& stackLow = g.stackLow;
    __m256i& stackHigh = g.stackHigh;

    const __m256i climb = _mm256_and_si256(_mm256_cmpeq_epi32(avail, zero), g.active);
    const __m256i done = _mm256_and_si256(climb, _mm256_cmpeq_epi32(level, zero));
    if (!_mm256_testz_si256(done, done))
        return static_cast<std::uint32_t>(_mm256_movemask_ps(_mm256_castsi256_ps(done))) << g.first;

    // Lanes with nothing left to try climb back, take their queen off, and
    // go on with the columns to its right. Worked out for every lane: most
    // steps have a lane that climbs, and a jump that the processor guesses
    // wrong costs more.
    {
        const __m256i placed = _mm256_sllv_epi32(one, _mm256_and_si256(stackLow, nibble));
        if constexpr (kShort) {
            stackLow = _mm256_blendv_epi8(stackLow, _mm256_srli_epi32(stackLow, 4), climb);
        } else {
            stackLow = _mm256_blendv_epi8(
                stackLow,
                _mm256_or_si256(_mm256_srli_epi32(stackLow, 4), _mm256_slli_epi32(stackHigh, 28)),
                climb);
            stackHigh = _mm256_blendv_epi8(stackHigh, _mm256_srli_epi32(stackHigh, 4), climb);
        }
        const __m256i up = _mm256_sub_epi32(level, one);
        const __m256i upCols = _mm256_xor_si256(cols, placed);
        const __m256i upLeft = _mm256_xor_si256(_mm256_srli_epi32(left, 1), placed);
        const __m256i upRightHigh =
            _mm256_xor_si256(_mm256_slli_epi32(rightHigh, 1), _mm256_slli_epi32(placed, 16));
        const __m256i upTaken =
            _mm256_or_si256(upCols, _mm256_or_si256(upLeft, _mm256_srli_epi32(upRightHigh, 16)));
        const __m256i upOpen = FreeAt256<kBars>(up, g.barFirstLast, g.barSecond, firstLast, all);
        // The columns right of the queen: all bits above its own.
        const __m256i beyond = _mm256_sub_epi32(zero, _mm256_slli_epi32(placed, 1));
        const __m256i upAvail = _mm256_and_si256(_mm256_andnot_si256(upTaken, upOpen), beyond);
        cols = _mm256_blendv_epi8(cols, upCols, climb);
        left = _mm256_blendv_epi8(left, upLeft, climb);
        rightHigh = _mm256_blendv_epi8(rightHigh, upRightHigh, climb);
        avail = _mm256_blendv_epi8(avail, upAvail, climb);
        // A climbing lane's mask is -1.
        level = _mm256_add_epi32(level, climb);
    }

    // Lanes with a column to try place its queen.
    const __m256i has = NonZero(avail, g.active);
    const __m256i nextLevel = _mm256_add_epi32(level, one);
    const __m256i open = FreeAt256<kBars>(nextLevel, g.barFirstLast, g.barSecond, firstLast, all);
    const __m256i bit = _mm256_and_si256(avail, _mm256_sub_epi32(zero, avail));
    const __m256i rest = _mm256_xor_si256(avail, bit);
    const __m256i nextCols = _mm256_or_si256(cols, bit);
    const __m256i nextLeft = _mm256_slli_epi32(_mm256_or_si256(left, bit), 1);
    const __m256i nextRightHigh =
        _mm256_srli_epi32(_mm256_or_si256(rightHigh, _mm256_slli_epi32(bit, 16)), 1);
    const __m256i nextRight = _mm256_srli_epi32(nextRightHigh, 16);
    const __m256i taken = _mm256_or_si256(nextCols, _mm256_or_si256(nextLeft, nextRight));
    const __m256i nextAvail = _mm256_andnot_si256(taken, open);
    // The last row, watched from here, and the row below the next one.
    const __m256i toLast = _mm256_sub_epi32(g.last, nextLevel);
    const __m256i lastOpen = _mm256_andnot_si256(
        _mm256_or_si256(nextCols, _mm256_or_si256(_mm256_sllv_epi32(nextLeft, toLast),
                                                  _mm256_srlv_epi32(nextRight, toLast))),
        g.lastFree);
    const __m256i lastOk = NonZero(lastOpen, has);
    const __m256i atLast = _mm256_and_si256(has, _mm256_cmpeq_epi32(nextLevel, g.last));
    const __m256i leaf = _mm256_and_si256(atLast, lastOk);
    const __m256i afterNext = _mm256_andnot_si256(
        _mm256_or_si256(nextCols, _mm256_or_si256(_mm256_slli_epi32(nextLeft, 1),
                                                  _mm256_srli_epi32(nextRight, 1))),
        all);
    const __m256i descend =
        NonZero(nextAvail, NonZero(afterNext, _mm256_andnot_si256(atLast, lastOk)));
    const __m256i column = _mm256_sub_epi32(
        _mm256_srli_epi32(_mm256_castps_si256(_mm256_cvtepi32_ps(bit)), 23), exponentBias);

    if (const auto leafBits =
            static_cast<std::uint32_t>(_mm256_movemask_ps(_mm256_castsi256_ps(leaf)));
        leafBits != 0) {
        alignas(32) std::array<std::uint32_t, 8> leafOpen;
        alignas(32) std::array<std::uint32_t, 8> leafLevel;
        alignas(32) std::array<std::uint32_t, 8> leafColumn;
        alignas(32) std::array<std::uint32_t, 8> low;
        alignas(32) std::array<std::uint32_t, 8> high;
        Store256(leafOpen.data(), lastOpen);
        Store256(leafLevel.data(), level);
        Store256(leafColumn.data(), column);
        Store256(low.data(), stackLow);
        Store256(high.data(), stackHigh);
        int at = nLeaves;
        for (std::uint32_t bits = leafBits; bits != 0; bits &= bits - 1, ++at) {
            const auto lane = static_cast<std::size_t>(std::countr_zero(bits));
            const std::uint64_t stack = low[lane] | (kShort ? 0 : std::uint64_t{high[lane]} << 32);
            const std::uint32_t levelNow = leafLevel[lane];
            const std::uint32_t placed = leafColumn[lane];
            const std::uint32_t firstAt =
                placed == 0 ? levelNow : LevelOfColumn(stack, levelNow, 0);
            const std::uint32_t lastAt =
                placed == lastColumn ? levelNow : LevelOfColumn(stack, levelNow, lastColumn);
            lanes.leafLane[at] =
                static_cast<std::uint32_t>(lane) + static_cast<std::uint32_t>(g.first);
            lanes.leafFree[at] = leafOpen[lane];
            lanes.leafSides[at] = firstAt | lastAt << 5;
        }
        nLeaves = at;
    }

    // Descending pushes its queen's column onto the stack.
    if constexpr (kShort) {
        stackLow = _mm256_blendv_epi8(
            stackLow, _mm256_or_si256(_mm256_slli_epi32(stackLow, 4), column), descend);
    } else {
        stackHigh = _mm256_blendv_epi8(
            stackHigh,
            _mm256_or_si256(_mm256_slli_epi32(stackHigh, 4), _mm256_srli_epi32(stackLow, 28)),
            descend);
        stackLow = _mm256_blendv_epi8(
            stackLow, _mm256_or_si256(_mm256_slli_epi32(stackLow, 4), column), descend);
    }
    // Where a lane has no column to try, the rest is none too.
    avail = _mm256_blendv_epi8(rest, nextAvail, descend);
    cols = _mm256_blendv_epi8(cols, nextCols, descend);
    left = _mm256_blendv_epi8(left, nextLeft, descend);
    rightHigh = _mm256_blendv_epi8(rightHigh, nextRightHigh, descend);
    // A descending lane's mask is -1.
    level = _mm256_sub_epi32(level, descend);

    return 0;
}

// kBars: the columns that the active lanes' pieces bar; without, every column
// is open wherever the queens leave it. Two groups of eight lanes
// take turns at each step: each step of a group waits mostly on its own
// previous one, and the processor fills those waits with the other's.
template <bool kShort, Bars kBars>
__attribute__((target("avx2"))) std::uint32_t Steps256(Lanes& lanes, int n) {
    Group256 a = LoadGroup(lanes, 0, n);
    Group256 b = LoadGroup(lanes, 8, n);
    int nLeaves = lanes.nLeaves;
    std::uint32_t ended = 0;
    for (int step = 0; step < kStepsPerLook && nLeaves <= kLeaves; ++step) {
        ended = Step256<kShort, kBars>(a, lanes, nLeaves, n);
        if (ended != 0)
            break;
        ended = Step256<kShort, kBars>(b, lanes, nLeaves, n);
        if (ended != 0)
            break;
    }
    lanes.nLeaves = nLeaves;
    StoreGroup(lanes, a);
    StoreGroup(lanes, b);
    return ended;
}

template <bool kShort> std::uint32_t Steps256(Lanes& lanes, int n, Bars bars) {
    switch (bars) {
    case Bars::kNone:
        return Steps256<kShort, Bars::kNone>(lanes, n);
    case Bars::kFirstLast:
        return Steps256<kShort, Bars::kFirstLast>(lanes, n);
    case Bars::kAll:
        break;
    }
    return Steps256<kShort, Bars::kAll>(lanes, n);
}

#if !defined(__clang__)
#pragma GCC diagnostic pop
#endif

} // namespace

void CountInLockstep(Count& count, WeightCache& weights, LaneWidth width) {
    Lanes lanes;
    Tally tally(count);
    const int n = count.all.tops.empty() ? 0 : count.all.tops.front().queens.n;
    for (int lane = 0; lane < kLanes; ++lane)
        if (!Refill(lanes, lane, tally, weights))
            break;
    while (lanes.active != 0) {
        bool bShort = true;
        std::uint32_t firstLast = 0;
        std::uint32_t second = 0;
        for (std::uint32_t rest = lanes.active; rest != 0; rest &= rest - 1) {
            const auto lane = static_cast<std::size_t>(std::countr_zero(rest));
            bShort = bShort && lanes.last[lane] <= kShortLast;
            firstLast |= (lanes.barFirstSecond[lane] & 0xFFFF) | lanes.barLast[lane];
            second |= lanes.barFirstSecond[lane] >> 16;
        }
        const Bars bars = second != 0      ? Bars::kAll
                          : firstLast != 0 ? Bars::kFirstLast
                                           : Bars::kNone;
        std::uint32_t ended = 0;
        if (width == LaneWidth::k512)
            ended = bShort ? Steps512<true>(lanes, n) : Steps512<false>(lanes, n);
        else if (bShort)
            ended = Steps256<true>(lanes, n, bars);
        else
            ended = Steps256<false>(lanes, n, bars);
        WeighLeaves(lanes, weights);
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

#else

bool CanWalkInLockstep(LaneWidth) {
    return false;
}

void CountInLockstep(Count&, WeightCache&, LaneWidth) {}

#endif

} // namespace solve
