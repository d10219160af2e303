// Internal to the framework: windows that fit the screen. A frame, dialog or
// preview never opens larger than the available area of its screen (the
// desktop's panels left out) and never beyond its edges, so its caption,
// close box and bottom row stay within reach on a small or scaled screen.
#pragma once

#include <QRect>

class QDialog;
class QWidget;

namespace fw {

// Shrinks the top-level window, not below its minimum size, so that it fits
// the available area with its frame.
void FitToScreen(QWidget* window);

// A dialog about to open, ours or the toolkit's, made to fit the available
// area: shrunk where its layout allows; where even its least size is too
// large, its contents go into a scroll area and its row of buttons stays
// below it, in view. Then moved into the area. Message boxes fit themselves;
// a desktop's own file dialog is left to the desktop.
void FitDialogToScreen(QDialog* dialog);

// The frame rectangle moved into the available area of window's screen; the
// top-left corner wins where the frame is larger than the area.
QRect OnScreen(const QWidget* window, QRect frame);

} // namespace fw
