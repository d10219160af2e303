// The lockstep walk, written once over a vocabulary of lane operations: each
// lane walks a piece of its own on an explicit stack, so that the walk's
// branches become masks and a lane never waits on another's mispredicted
// jump. A form includes this header inside the region that compiles for its
// processor, after lockstep.h, <array>, <bit> and <utility>, and gives the
// walk its vocabulary O:
//   V, M                  a vector of O::kWidth 32-bit lanes, a mask of lanes
//   kWidth, kGroups       lanes in a vector, groups walked side by side
//   kBranchOnLeaves       store leaves only at steps that have one; else at
//                         every step, cheaper than a jump guessed wrong
//   Load LoadUnaligned Store Set   loads, an aligned store, a value in every lane
//   And Or Xor AndNot     AndNot(a, b) is a & ~b
//   Add Sub Shl<k> Shr<k> Shlv Shrv   shifts by a constant and by each lane's own
//   Column(bit)           the column of a lane's single bit
//   NonZero(a, in)        the lanes of in where a is not zero
//   Equal(a, b, in)       the lanes of in where a equals b
//   Both Except Any Bits Lanes  mask and, and-not, any lane set, as bits from
//                         lane 0, from those bits
//   Select(m, a, b)       a in the lanes of m, b elsewhere
//   Gather(base, index)   base[index] for each lane
//   Compress(dst, m, a)   the lanes of m packed from dst; may write kWidth words
// Everything here has internal linkage: each form's copy is compiled for its
// own processor and must never stand in for another's.
#pragma once

namespace solve::lockstep {
namespace {

// One group of O::kWidth lanes: its state, and what its steps read.
template <class O> struct Group {
    using V = typename O::V;
    V level, cols, left, rightHigh, avail, stackLow, stackHigh;
    V last, lastFree, barFirstLast, barSecond, laneIndex;
    typename O::M active;
    int first; // its first lane
};

// What every step reads and no step changes.
template <class O> struct Constants {
    using V = typename O::V;
    V zero, one, all, nibble, firstLast, second, levelMask;
};

template <class O> Constants<O> ConstantsFor(int n) {
    return {O::Set(0),
            O::Set(1),
            O::Set((1u << n) - 1),
            O::Set(15),
            O::Set(1u | 1u << (n - 1)),
            O::Set(2),
            O::Set(kLevels - 1)};
}

template <class O> Group<O> LoadGroup(const LaneState& s, int first) {
    const auto at = static_cast<std::size_t>(first);
    Group<O> g;
    g.first = first;
    g.level = O::Load(s.level.data() + at);
    g.cols = O::Load(s.cols.data() + at);
    g.left = O::Load(s.left.data() + at);
    g.rightHigh = O::Load(s.rightHigh.data() + at);
    g.avail = O::Load(s.avail.data() + at);
    g.stackLow = O::Load(s.stackLow.data() + at);
    g.stackHigh = O::Load(s.stackHigh.data() + at);
    g.last = O::Load(s.last.data() + at);
    g.lastFree = O::Load(s.lastFree.data() + at);
    g.barFirstLast = O::Load(s.barFirstLast.data() + at);
    g.barSecond = O::Load(s.barSecond.data() + at);
    std::array<std::uint32_t, O::kWidth> index{};
    for (int k = 0; k < O::kWidth; ++k)
        index[static_cast<std::size_t>(k)] = static_cast<std::uint32_t>(first + k);
    g.laneIndex = O::LoadUnaligned(index.data());
    g.active = O::Lanes(s.active >> first);
    return g;
}

template <class O> void StoreGroup(LaneState& s, const Group<O>& g) {
    const auto at = static_cast<std::size_t>(g.first);
    O::Store(s.level.data() + at, g.level);
    O::Store(s.cols.data() + at, g.cols);
    O::Store(s.left.data() + at, g.left);
    O::Store(s.rightHigh.data() + at, g.rightHigh);
    O::Store(s.avail.data() + at, g.avail);
    O::Store(s.stackLow.data() + at, g.stackLow);
    O::Store(s.stackHigh.data() + at, g.stackHigh);
}

// The columns open on each lane's level before the lines of the queens.
template <class O, Bars kBars>
__attribute__((always_inline)) inline typename O::V
FreeAt(const Group<O>& g, const LaneState& s, const Constants<O>& k, typename O::V level) {
    if constexpr (kBars == Bars::kNone)
        return k.all;
    if constexpr (kBars == Bars::kTable)
        return O::Gather(s.freeAt.data(),
                         O::Or(O::template Shl<4>(g.laneIndex), O::And(level, k.levelMask)));
    const auto firstOrLast = O::And(O::Shrv(g.barFirstLast, level), k.firstLast);
    if constexpr (kBars == Bars::kFirstLast)
        return O::AndNot(k.all, firstOrLast);
    const auto second = O::And(O::Shrv(g.barSecond, level), k.second);
    return O::AndNot(k.all, O::Or(firstOrLast, second));
}

// One step of a group: lanes with nothing left to try on their level climb
// back first, and then every lane with a column to try places its queen, so
// that a climb and the placement after it take one step. Returns the group's
// lanes that have ended their pieces (as bits from lane 0), and then makes no
// step; 0 once the step is made.
template <class O, bool kShort, Bars kBars>
__attribute__((always_inline)) inline std::uint32_t Step(Group<O>& g, LaneState& s, int& nLeaves,
                                                         const Constants<O>& k) {
    using V = typename O::V;
    using M = typename O::M;
    const M climb = O::Except(g.active, O::NonZero(g.avail, g.active));
    if (const M done = O::Equal(g.level, k.zero, climb); O::Any(done))
        return O::Bits(done) << g.first;

    // Lanes with nothing left to try climb back, take their queen off, and
    // go on with the columns to its right. Worked out for every lane: most
    // steps have a lane that climbs, and a jump that the processor guesses
    // wrong costs more.
    {
        const V placed = O::Shlv(k.one, O::And(g.stackLow, k.nibble));
        if constexpr (kShort) {
            g.stackLow = O::Select(climb, O::template Shr<4>(g.stackLow), g.stackLow);
        } else {
            g.stackLow = O::Select(
                climb, O::Or(O::template Shr<4>(g.stackLow), O::template Shl<28>(g.stackHigh)),
                g.stackLow);
            g.stackHigh = O::Select(climb, O::template Shr<4>(g.stackHigh), g.stackHigh);
        }
        const V up = O::Sub(g.level, k.one);
        const V upCols = O::Xor(g.cols, placed);
        const V upLeft = O::Xor(O::template Shr<1>(g.left), placed);
        const V upRightHigh = O::Xor(O::template Shl<1>(g.rightHigh), O::template Shl<16>(placed));
        const V upTaken = O::Or(upCols, O::Or(upLeft, O::template Shr<16>(upRightHigh)));
        // The columns right of the queen: all bits above its own.
        const V beyond = O::Sub(k.zero, O::template Shl<1>(placed));
        const V upAvail = O::And(O::AndNot(FreeAt<O, kBars>(g, s, k, up), upTaken), beyond);
        g.cols = O::Select(climb, upCols, g.cols);
        g.left = O::Select(climb, upLeft, g.left);
        g.rightHigh = O::Select(climb, upRightHigh, g.rightHigh);
        g.avail = O::Select(climb, upAvail, g.avail);
        g.level = O::Select(climb, up, g.level);
    }

    // Lanes with a column to try place its queen.
    const M has = O::NonZero(g.avail, g.active);
    const V nextLevel = O::Add(g.level, k.one);
    const V bit = O::And(g.avail, O::Sub(k.zero, g.avail));
    const V rest = O::Xor(g.avail, bit);
    const V nextCols = O::Or(g.cols, bit);
    const V nextLeft = O::template Shl<1>(O::Or(g.left, bit));
    const V nextRightHigh = O::template Shr<1>(O::Or(g.rightHigh, O::template Shl<16>(bit)));
    const V nextRight = O::template Shr<16>(nextRightHigh);
    const V taken = O::Or(nextCols, O::Or(nextLeft, nextRight));
    const V nextAvail = O::AndNot(FreeAt<O, kBars>(g, s, k, nextLevel), taken);
    // The last row, watched from here: its free squares once this queen's
    // diagonals have come down to it.
    const V toLast = O::Sub(g.last, nextLevel);
    const V lastOpen = O::AndNot(
        g.lastFree, O::Or(nextCols, O::Or(O::Shlv(nextLeft, toLast), O::Shrv(nextRight, toLast))));
    const M lastOk = O::NonZero(lastOpen, has);
    const M atLast = O::Equal(nextLevel, g.last, has);
    const M leaf = O::Both(atLast, lastOk);
    // The row below the next one, which its queen's own lines may yet
    // narrow: a placement that leaves it no square has no completion.
    const V afterNext = O::AndNot(
        k.all, O::Or(nextCols, O::Or(O::template Shl<1>(nextLeft), O::template Shr<1>(nextRight))));
    const M descend = O::NonZero(nextAvail, O::NonZero(afterNext, O::Except(lastOk, atLast)));
    const V column = O::Column(bit);

    if (!O::kBranchOnLeaves || O::Any(leaf)) {
        const auto at = static_cast<std::size_t>(nLeaves);
        O::Compress(s.leafLane.data() + at, leaf, g.laneIndex);
        O::Compress(s.leafFree.data() + at, leaf, lastOpen);
        O::Compress(s.leafLevel.data() + at, leaf, g.level);
        O::Compress(s.leafColumn.data() + at, leaf, column);
        O::Compress(s.leafStackLow.data() + at, leaf, g.stackLow);
        if constexpr (!kShort)
            O::Compress(s.leafStackHigh.data() + at, leaf, g.stackHigh);
        nLeaves += std::popcount(O::Bits(leaf));
    }

    // Descending pushes its queen's column onto the stack.
    if constexpr (!kShort)
        g.stackHigh = O::Select(
            descend, O::Or(O::template Shl<4>(g.stackHigh), O::template Shr<28>(g.stackLow)),
            g.stackHigh);
    g.stackLow = O::Select(descend, O::Or(O::template Shl<4>(g.stackLow), column), g.stackLow);
    // Where a lane has no column to try, the rest is none too.
    g.avail = O::Select(descend, nextAvail, rest);
    g.cols = O::Select(descend, nextCols, g.cols);
    g.left = O::Select(descend, nextLeft, g.left);
    g.rightHigh = O::Select(descend, nextRightHigh, g.rightHigh);
    g.level = O::Select(descend, nextLevel, g.level);
    return 0;
}

// The groups take turns at each step: each step of a group waits mostly on
// its own previous one, and the processor fills those waits with the
// others'. Each group is a variable of its own, so that its state stays in
// registers from step to step.
template <class O, bool kShort, Bars kBars, std::size_t... kGroup>
std::uint32_t Steps(LaneState& s, int n, std::index_sequence<kGroup...>) {
    const Constants<O> k = ConstantsFor<O>(n);
    std::array<Group<O>, sizeof...(kGroup)> groups{
        LoadGroup<O>(s, static_cast<int>(kGroup) * O::kWidth)...};
    int nLeaves = s.nLeaves;
    std::uint32_t ended = 0;
    for (int step = 0; step < kStepsPerLook && nLeaves <= kLeaves && ended == 0; ++step)
        (void)(((ended = Step<O, kShort, kBars>(std::get<kGroup>(groups), s, nLeaves, k)) == 0) &&
               ...);
    s.nLeaves = nLeaves;
    (StoreGroup<O>(s, std::get<kGroup>(groups)), ...);
    return ended;
}

template <class O, bool kShort, Bars kBars> std::uint32_t Steps(LaneState& s, int n) {
    return Steps<O, kShort, kBars>(s, n, std::make_index_sequence<O::kGroups>());
}

template <class O, bool kShort> std::uint32_t Steps(LaneState& s, int n, Bars bars) {
    switch (bars) {
    case Bars::kNone:
        return Steps<O, kShort, Bars::kNone>(s, n);
    case Bars::kFirstLast:
        return Steps<O, kShort, Bars::kFirstLast>(s, n);
    case Bars::kAll:
        return Steps<O, kShort, Bars::kAll>(s, n);
    case Bars::kTable:
        break;
    }
    return Steps<O, kShort, Bars::kTable>(s, n);
}

// A form's entry: the walk compiled with its vocabulary.
template <class O> std::uint32_t StepsOf(LaneState& s, int n, Bars bars, bool bShort) {
    return bShort ? Steps<O, true>(s, n, bars) : Steps<O, false>(s, n, bars);
}

} // namespace
} // namespace solve::lockstep
