// Waiting for a long computation that runs on worker threads: the user
// interface keeps repainting but takes no input, and a progress window with
// a Cancel button appears if the wait lasts.
#pragma once

#include "framework/types.h"

#include <functional>

namespace fw {

// Polls isDone() every few milliseconds in a nested event loop in which every
// window still repaints but takes no mouse or keyboard input and no commands.
// After nDelayMs (-1: the framework's delay, see SetWaitDelay) a modal
// progress window shows pszText and progress() (0 to 1) with a Cancel button.
// TRUE once isDone() is true; FALSE when the user cancelled (the caller then
// stops its workers): with Cancel, Escape or the close box, in the window or
// before it shows. A cancel given before the window has seen the end of the
// computation wins.
// stop(), when given, ends the computation and returns once its workers have
// ended; the framework calls it should the process end during the wait (the
// display lost), before anything the workers read is destroyed.
BOOL WaitWithProgress(const char* pszText, const std::function<bool()>& isDone,
                      const std::function<double()>& progress, int nDelayMs = -1,
                      const std::function<void()>& stop = {});

// The framework's delay before a progress window shows: 500 ms. With 0 the
// window shows at once, before isDone() is first asked, so that a test can
// cancel a computation however fast it is.
void SetWaitDelay(int nDelayMs);
int GetWaitDelay();

} // namespace fw
