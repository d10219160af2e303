// The count's pieces walked in lockstep, sixteen at once in the lanes of
// the processor's 512-bit vectors where it has them: each lane walks a
// piece of its own on an explicit stack, so that the walk's branches become
// masks and a lane never waits on another's mispredicted jump. The packaged
// program targets plain x86-64, so the choice is made at run time.
// Internal to board/.
#pragma once

#include "board/solve_pieces.h"

namespace solve {

bool CanWalkInLockstep();

// Takes pieces from the count until none is left and adds up their
// completions, as the plain walk would, weighing through the thread's own
// cache; sets count.stopped when stopped. Only where CanWalkInLockstep().
void CountInLockstep(Count& count, WeightCache& weights);

} // namespace solve
