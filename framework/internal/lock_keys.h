// Internal to the framework: whether Caps Lock, Num Lock and Scroll Lock are
// on, for the lock-key indicators of a status bar. On X11 the keyboard's
// indicators tell it, and a change of theirs asks for an idle update, so the
// panes follow a lock pressed in any window. Where the window system cannot
// tell, every lock reads as off.
#pragma once

#include "framework/types.h"

namespace fw {

// True while the lock of ID_INDICATOR_CAPS, ID_INDICATOR_NUM or
// ID_INDICATOR_SCRL is on; false for any other id, and wherever the window
// system cannot tell.
bool IsLockKeyOn(UINT nIndicatorID);

} // namespace fw
