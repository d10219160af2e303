// Fitting top-level windows into the available area of their screen.
#include "framework/internal/screen.h"

#include <QGuiApplication>
#include <QScreen>
#include <QStyle>
#include <QWidget>
#include <QWindow>

namespace fw {

namespace {

QRect AvailableArea(const QWidget* window) {
    QScreen* screen = window->screen();
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect();
}

// The window manager's frame margins once known, until then the style's
// caption and borders.
QMargins FrameMargins(const QWidget* window) {
    if (const QWindow* handle = window->windowHandle(); handle && !handle->frameMargins().isNull())
        return handle->frameMargins();
    // Before a window is first shown the window manager has not said how
    // wide its frame is.
    const QStyle* style = window->style();
    const int border = style->pixelMetric(QStyle::PM_MdiSubWindowFrameWidth, nullptr, window);
    const int caption = style->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, window);
    return QMargins(border, caption + border, border, border);
}

} // namespace

void FitToScreen(QWidget* window) {
    const QRect area = AvailableArea(window);
    if (area.isEmpty())
        return;
    const QSize room = area.size().shrunkBy(FrameMargins(window));
    window->resize(window->size().boundedTo(room));
}

QRect OnScreen(const QWidget* window, QRect frame) {
    const QRect area = AvailableArea(window);
    if (area.isEmpty())
        return frame;
    if (frame.right() > area.right())
        frame.moveRight(area.right());
    if (frame.bottom() > area.bottom())
        frame.moveBottom(area.bottom());
    if (frame.left() < area.left())
        frame.moveLeft(area.left());
    if (frame.top() < area.top())
        frame.moveTop(area.top());
    return frame;
}

} // namespace fw
