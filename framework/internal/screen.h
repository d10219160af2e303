// Internal to the framework: windows that fit the screen. A frame, dialog or
// preview never opens larger than the available area of its screen (the
// desktop's panels left out) and never beyond its edges, so its caption,
// close box and bottom row stay within reach on a small or scaled screen.
#pragma once

#include <QRect>

class QWidget;

namespace fw {

// Shrinks the top-level window, not below its minimum size, so that it fits
// the available area with its frame.
void FitToScreen(QWidget* window);

// The frame rectangle moved into the available area of window's screen; the
// top-left corner wins where the frame is larger than the area.
QRect OnScreen(const QWidget* window, QRect frame);

} // namespace fw
