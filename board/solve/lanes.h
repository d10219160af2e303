// The count's pieces walked in lockstep, sixteen at once in the lanes of
// the processor's 512-bit vectors where it has them, else in two of its
// 256-bit ones: each lane walks a piece of its own on an explicit stack, so
// that the walk's branches become masks and a lane never waits on
// another's mispredicted jump. The packaged program targets plain x86-64,
// so the choice is made at run time.
// Internal to board/.
#pragma once

#include "board/solve/pieces.h"

#include <optional>

namespace solve {

enum class LaneWidth { k512, k256 };

bool CanWalkInLockstep(LaneWidth width);

// The widest lanes that the processor has; nothing where it has none.
inline std::optional<LaneWidth> WidestLanes() {
    for (const LaneWidth width : {LaneWidth::k512, LaneWidth::k256})
        if (CanWalkInLockstep(width))
            return width;
    return std::nullopt;
}

// Takes pieces from the count until none is left and adds up their
// completions, as the plain walk would, weighing through the thread's own
// cache; sets count.stopped when stopped. Only where
// CanWalkInLockstep(width).
void CountInLockstep(Count& count, WeightCache& weights, LaneWidth width);

} // namespace solve
