// What the Wayland compositor itself shows: its screenshooter's picture of
// the whole output, and where a widget's own picture stands in it, found by
// matching the pixels, since a Wayland client is never told where its
// windows are.
#pragma once

#include <QImage>
#include <QPoint>
#include <QRect>

#include <optional>

class QWidget;

// The compositor's picture of its output; a null image when it gave none.
QImage CompositorPicture();
// Where the top-left corner of widget stands in the compositor's picture,
// found by the widget's own picture; nothing if it is not seen there.
std::optional<QPoint> FindWidget(const QImage& picture, QWidget* widget);
// Lets the program's pending paints reach the compositor.
void LetTheCompositorCatchUp();
