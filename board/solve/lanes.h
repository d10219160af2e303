// The count's pieces walked in lockstep: each lane walks a piece of its own,
// sixteen lanes to a vector in the processor's 512-bit vectors where it has
// them, eight in its 256-bit ones, else one to a plain word. The packaged
// program targets plain x86-64, so the form is chosen at run time.
// Internal to board/.
#pragma once

#include "board/solve/pieces.h"

#include <optional>

namespace solve {

enum class LaneForm { k512, k256, kPlain };

// Whether this processor can walk the form; the plain one always.
bool CanWalkInLockstep(LaneForm form);

// The widest vector lanes that the processor has; nothing where it has none,
// and then the plain walk counts each piece on its own, faster than one lane
// a word.
inline std::optional<LaneForm> WidestLanes() {
    for (const LaneForm form : {LaneForm::k512, LaneForm::k256})
        if (CanWalkInLockstep(form))
            return form;
    return std::nullopt;
}

// Takes pieces from the count until none is left and adds up their
// completions, as the plain walk would, weighing through the thread's own
// cache; sets count.stopped when stopped. Only where CanWalkInLockstep(form).
void CountInLockstep(Count& count, WeightCache& weights, LaneForm form);

} // namespace solve
