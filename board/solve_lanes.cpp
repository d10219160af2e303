// The lockstep walk. A lane's state is its level, the columns and diagonals
// taken above it and the columns still to try there; descending pushes the
// columns left to try and the queen placed, one word, and climbing back
// takes the queen off again, so no other mask needs a place on the stack.
// The last row has no level: where a placement of the row above it leaves
// the last row free squares, the lane hands them to the plain code, which
// weighs them.
#include "board/solve_lanes.h"

#include <array>
#include <bit>
#include <optional>

#if defined(__x86_64__)
#include <immintrin.h>
#endif

namespace solve {

#if defined(__x86_64__)

bool CanWalkInLockstep() {
    return __builtin_cpu_supports("avx512f");
}

namespace {

constexpr int kLanes = 16;
constexpr int kLevels = kMaxBoardSize;
// The level of the queen in the first and in the last column, 5 bits each,
// kNoLevel for none.
constexpr std::uint32_t kNoLevel = 31;
constexpr std::uint32_t kNoLevels = kNoLevel | kNoLevel << 5;
// Leaves wait here until the plain code weighs them: room for one full step
// beyond kLeaves.
constexpr int kLeaves = 1024;
// Steps between two looks at the stop flag: some tens of microseconds.
constexpr int kStepsPerLook = 1 << 12;

struct Lanes {
    alignas(64) std::array<std::uint32_t, kLanes * kLevels> free{}; // per lane, per level
    alignas(64) std::array<std::uint32_t, kLanes * kLevels> stack{};
    alignas(64) std::array<std::uint32_t, kLanes> level{};
    alignas(64) std::array<std::uint32_t, kLanes> cols{};
    alignas(64) std::array<std::uint32_t, kLanes> left{};
    alignas(64) std::array<std::uint32_t, kLanes> rightHigh{}; // shifted up by 16: no bit is lost
    alignas(64) std::array<std::uint32_t, kLanes> avail{};
    alignas(64) std::array<std::uint32_t, kLanes> sides{}; // the two levels above, packed
    alignas(64) std::array<std::uint32_t, kLanes> last{};
    alignas(64) std::array<std::uint32_t, kLanes> lastFree{};
    alignas(64) std::array<std::uint32_t, kLeaves + kLanes> leafLane{};
    alignas(64) std::array<std::uint32_t, kLeaves + kLanes> leafFree{};
    alignas(64) std::array<std::uint32_t, kLeaves + kLanes> leafSides{};
    int nLeaves = 0;
    std::array<std::optional<PieceWalk>, kLanes> walk;
    std::array<std::int64_t, kLanes> counted{};
    std::uint32_t active = 0; // bit per lane
};

void WeighLeaves(Lanes& lanes, WeightCache& cache) {
    for (int i = 0; i < lanes.nLeaves; ++i) {
        const std::uint32_t lane = lanes.leafLane[i];
        const std::uint32_t sides = lanes.leafSides[i];
        const int leftLevel = (sides & 31) == kNoLevel ? -1 : static_cast<int>(sides & 31);
        const int rightLevel = (sides >> 5) == kNoLevel ? -1 : static_cast<int>(sides >> 5);
        lanes.counted[lane] +=
            LeafWeight(*lanes.walk[lane], lanes.leafFree[i], leftLevel, rightLevel, cache);
    }
    lanes.nLeaves = 0;
}

// Gives the lane the next piece whose walk has two rows or more; smaller
// ones are counted on the spot. False when no piece is left.
bool Refill(Lanes& lanes, int lane, Count& count) {
    const std::vector<Piece>& pieces = count.all.pieces;
    for (std::size_t k = count.next.fetch_add(1); k < pieces.size(); k = count.next.fetch_add(1)) {
        std::optional<PieceWalk> walk = PrepareWalk(count.all, pieces[k]);
        if (!walk) {
            count.Add(0);
            continue;
        }
        const Plan& plan = walk->plan;
        if (plan.nRows < 2) {
            count.Add(*CountPiece(count.all, pieces[k], count.weights, count.stop));
            continue;
        }
        for (int i = 0; i < plan.nRows; ++i)
            lanes.free[static_cast<std::size_t>(lane * kLevels + i)] = plan.free[i];
        lanes.level[lane] = 0;
        lanes.cols[lane] = 0;
        lanes.left[lane] = 0;
        lanes.rightHigh[lane] = 0;
        lanes.avail[lane] = plan.free[0];
        lanes.sides[lane] = kNoLevels;
        lanes.last[lane] = static_cast<std::uint32_t>(plan.nRows - 1);
        lanes.lastFree[lane] = plan.free[plan.nRows - 1];
        lanes.walk[lane] = std::move(walk);
        lanes.counted[lane] = 0;
        lanes.active |= 1u << lane;
        return true;
    }
    lanes.active &= ~(1u << lane);
    return false;
}

// GCC 12 takes the undefined vector inside its own shift and and-not
// intrinsics for an uninitialised one.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"

// Walks the active lanes until one of them ends its piece, the leaves need
// weighing or kStepsPerLook steps have passed. Returns the lanes that ended.
__attribute__((target("avx512f"))) std::uint32_t Steps(Lanes& lanes, int n) {
    const __m512i zero = _mm512_setzero_si512();
    const __m512i one = _mm512_set1_epi32(1);
    const __m512i lowHalf = _mm512_set1_epi32(0xffff);
    const __m512i firstCol = one;
    const __m512i lastCol = _mm512_set1_epi32(1 << (n - 1));
    const __m512i leftSide = _mm512_set1_epi32(31);
    const __m512i rightSide = _mm512_set1_epi32(31 << 5);
    const __m512i laneIndex =
        _mm512_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15);
    const __m512i laneBase = _mm512_slli_epi32(laneIndex, 4);

    __m512i level = _mm512_load_si512(lanes.level.data());
    __m512i cols = _mm512_load_si512(lanes.cols.data());
    __m512i left = _mm512_load_si512(lanes.left.data());
    __m512i rightHigh = _mm512_load_si512(lanes.rightHigh.data());
    __m512i avail = _mm512_load_si512(lanes.avail.data());
    __m512i sides = _mm512_load_si512(lanes.sides.data());
    const __m512i last = _mm512_load_si512(lanes.last.data());
    const __m512i lastFree = _mm512_load_si512(lanes.lastFree.data());
    const __mmask16 active = static_cast<__mmask16>(lanes.active);
    std::uint32_t ended = 0;

    for (int step = 0; step < kStepsPerLook && lanes.nLeaves <= kLeaves; ++step) {
        const __mmask16 has = _mm512_mask_test_epi32_mask(active, avail, avail);
        const __mmask16 climb = active & ~has;
        const __mmask16 done = _mm512_mask_cmpeq_epi32_mask(climb, level, zero);
        if (done != 0) {
            ended = done;
            break;
        }

        // Lanes with a column to try place its queen.
        const __m512i bit = _mm512_and_si512(avail, _mm512_sub_epi32(zero, avail));
        const __m512i rest = _mm512_and_si512(avail, _mm512_sub_epi32(avail, one));
        const __m512i nextCols = _mm512_or_si512(cols, bit);
        const __m512i nextLeft = _mm512_slli_epi32(_mm512_or_si512(left, bit), 1);
        const __m512i nextRightHigh =
            _mm512_srli_epi32(_mm512_or_si512(rightHigh, _mm512_slli_epi32(bit, 16)), 1);
        const __m512i nextLevel = _mm512_add_epi32(level, one);
        const __m512i nextRight = _mm512_srli_epi32(nextRightHigh, 16);
        const __m512i taken = _mm512_or_si512(nextCols, _mm512_or_si512(nextLeft, nextRight));
        const __m512i nextFree = _mm512_mask_i32gather_epi32(
            zero, has, _mm512_add_epi32(laneBase, nextLevel), lanes.free.data(), 4);
        const __m512i nextAvail = _mm512_andnot_si512(taken, nextFree);
        // The last row, watched from here: its free squares once this
        // queen's diagonals have come down to it.
        const __m512i toLast = _mm512_sub_epi32(last, nextLevel);
        const __m512i lastTaken =
            _mm512_or_si512(nextCols, _mm512_or_si512(_mm512_sllv_epi32(nextLeft, toLast),
                                                      _mm512_srlv_epi32(nextRight, toLast)));
        const __mmask16 lastOpen =
            _mm512_mask_test_epi32_mask(has, _mm512_andnot_si512(lastTaken, lastFree), lowHalf);
        const __mmask16 atLast = _mm512_mask_cmpeq_epi32_mask(has, nextLevel, last);
        const __mmask16 opens = _mm512_mask_test_epi32_mask(has, nextAvail, nextAvail);
        const __mmask16 leaf = atLast & opens;
        const __mmask16 descend = has & ~atLast & opens & lastOpen;

        // The sides: a queen in the first or the last column notes its level.
        __m512i nextSides =
            _mm512_mask_or_epi32(sides, _mm512_mask_cmpeq_epi32_mask(has, bit, firstCol),
                                 _mm512_andnot_si512(leftSide, sides), level);
        nextSides = _mm512_mask_or_epi32(nextSides, _mm512_mask_cmpeq_epi32_mask(has, bit, lastCol),
                                         _mm512_andnot_si512(rightSide, nextSides),
                                         _mm512_slli_epi32(level, 5));

        if (leaf != 0) {
            const int at = lanes.nLeaves;
            _mm512_mask_compressstoreu_epi32(lanes.leafLane.data() + at, leaf, laneIndex);
            _mm512_mask_compressstoreu_epi32(lanes.leafFree.data() + at, leaf, nextAvail);
            _mm512_mask_compressstoreu_epi32(lanes.leafSides.data() + at, leaf, nextSides);
            lanes.nLeaves = at + std::popcount(static_cast<unsigned>(leaf));
        }
        _mm512_mask_i32scatter_epi32(lanes.stack.data(), descend, _mm512_add_epi32(laneBase, level),
                                     _mm512_or_si512(rest, _mm512_slli_epi32(bit, 16)), 4);
        avail = _mm512_mask_mov_epi32(avail, has, rest);
        avail = _mm512_mask_mov_epi32(avail, descend, nextAvail);
        level = _mm512_mask_mov_epi32(level, descend, nextLevel);
        cols = _mm512_mask_mov_epi32(cols, descend, nextCols);
        left = _mm512_mask_mov_epi32(left, descend, nextLeft);
        rightHigh = _mm512_mask_mov_epi32(rightHigh, descend, nextRightHigh);
        sides = _mm512_mask_mov_epi32(sides, descend, nextSides);

        // Lanes with nothing left to try climb back and take their queen off.
        if (climb != 0) {
            const __m512i up = _mm512_sub_epi32(level, one);
            const __m512i word = _mm512_mask_i32gather_epi32(
                zero, climb, _mm512_add_epi32(laneBase, up), lanes.stack.data(), 4);
            const __m512i placed = _mm512_srli_epi32(word, 16);
            level = _mm512_mask_mov_epi32(level, climb, up);
            avail = _mm512_mask_and_epi32(avail, climb, word, lowHalf);
            cols = _mm512_mask_xor_epi32(cols, climb, cols, placed);
            left = _mm512_mask_xor_epi32(left, climb, _mm512_srli_epi32(left, 1), placed);
            rightHigh = _mm512_mask_xor_epi32(rightHigh, climb, _mm512_slli_epi32(rightHigh, 1),
                                              _mm512_slli_epi32(placed, 16));
            sides = _mm512_mask_or_epi32(
                sides, _mm512_mask_cmpeq_epi32_mask(climb, placed, firstCol), sides, leftSide);
            sides = _mm512_mask_or_epi32(
                sides, _mm512_mask_cmpeq_epi32_mask(climb, placed, lastCol), sides, rightSide);
        }
    }

    _mm512_store_si512(lanes.level.data(), level);
    _mm512_store_si512(lanes.cols.data(), cols);
    _mm512_store_si512(lanes.left.data(), left);
    _mm512_store_si512(lanes.rightHigh.data(), rightHigh);
    _mm512_store_si512(lanes.avail.data(), avail);
    _mm512_store_si512(lanes.sides.data(), sides);
    return ended;
}

#pragma GCC diagnostic pop

} // namespace

void CountInLockstep(Count& count) {
    Lanes lanes;
    const int n = count.all.tops.empty() ? 0 : count.all.tops.front().queens.n;
    for (int lane = 0; lane < kLanes; ++lane)
        if (!Refill(lanes, lane, count))
            break;
    while (lanes.active != 0) {
        const std::uint32_t ended = Steps(lanes, n);
        WeighLeaves(lanes, count.weights);
        if (count.stop.load(std::memory_order_relaxed)) {
            count.stopped.store(true);
            return;
        }
        for (std::uint32_t rest = ended; rest != 0; rest &= rest - 1) {
            const int lane = std::countr_zero(rest);
            count.Add(lanes.counted[static_cast<std::size_t>(lane)]);
            Refill(lanes, lane, count);
        }
    }
}

#else

bool CanWalkInLockstep() {
    return false;
}

void CountInLockstep(Count&) {}

#endif

} // namespace solve
