// Waiting for a long computation that runs on worker threads: the user
// interface keeps repainting but takes no input, and a progress window with
// a Cancel button appears if the wait lasts.
#pragma once

#include "framework/types.h"

#include <functional>

// Polls isDone() every few milliseconds in a nested event loop in which every
// window still repaints but takes no mouse or keyboard input and no commands.
// After nDelayMs a modal progress window shows pszText and progress() (0 to
// 1) with a Cancel button. TRUE once isDone() is true; FALSE when the user
// cancelled (the caller then stops its workers).
BOOL AfxWaitWithProgress(const char* pszText, const std::function<bool()>& isDone,
                         const std::function<double()>& progress, int nDelayMs = 500);
