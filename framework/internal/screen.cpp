// Fitting top-level windows into the available area of their screen.
#include "framework/internal/screen.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QGuiApplication>
#include <QLayout>
#include <QMessageBox>
#include <QScreen>
#include <QScrollArea>
#include <QStyle>
#include <QVBoxLayout>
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

// The size the dialog opens at: its own when set, else what it asks for.
QSize OpeningSize(const QWidget* dialog) {
    return dialog->testAttribute(Qt::WA_Resized) ? dialog->size() : dialog->sizeHint();
}

QSize LeastSize(const QWidget* dialog) {
    return dialog->minimumSize().expandedTo(dialog->layout() ? dialog->minimumSizeHint()
                                                             : dialog->minimumSize());
}

// The dialog's contents into a scroll area; its button box, if any, below
// it. A dialog placed by hand (from a template) keeps its controls' places.
void ScrollContents(QDialog* dialog) {
    QDialogButtonBox* buttons = nullptr;
    for (auto* box : dialog->findChildren<QDialogButtonBox*>())
        if (dialog->layout() && dialog->layout()->indexOf(box) >= 0)
            buttons = box;
    auto* contents = new QWidget;
    if (QLayout* layout = dialog->layout()) {
        if (buttons)
            layout->removeWidget(buttons);
        contents->setLayout(layout); // takes the layout and its widgets
    } else {
        contents->setFixedSize(dialog->size().expandedTo(dialog->minimumSize()));
        for (QWidget* child : dialog->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            const bool bHidden = child->isHidden();
            child->setParent(contents);
            child->setHidden(bHidden);
        }
    }
    auto* scroll = new QScrollArea(dialog);
    scroll->setObjectName(QStringLiteral("fitted"));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setWidget(contents);
    auto* layout = new QVBoxLayout(dialog);
    layout->setContentsMargins(0, 0, 0, buttons ? layout->contentsMargins().bottom() : 0);
    layout->addWidget(scroll, 1);
    if (buttons) {
        buttons->setParent(dialog);
        layout->addWidget(buttons);
        buttons->show();
    }
    dialog->setMinimumSize(0, 0);
    dialog->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
}

} // namespace

void FitDialogToScreen(QDialog* dialog) {
    // A message box sizes and places itself as it shows, its text wrapped to
    // fit; a desktop's file dialog is the desktop's.
    if (qobject_cast<QMessageBox*>(dialog))
        return;
    if (auto* files = qobject_cast<QFileDialog*>(dialog);
        files && !files->testOption(QFileDialog::DontUseNativeDialog))
        return;
    const QRect area = AvailableArea(dialog);
    if (area.isEmpty())
        return;
    dialog->ensurePolished();
    const QMargins margins = FrameMargins(dialog);
    const QSize room = area.size().shrunkBy(margins);
    const QSize opening = OpeningSize(dialog);
    if (opening.width() <= room.width() && opening.height() <= room.height() &&
        !dialog->testAttribute(Qt::WA_Moved))
        return; // fits, and is placed as it shows
    const QSize least = LeastSize(dialog);
    if (least.width() > room.width() || least.height() > room.height())
        ScrollContents(dialog);
    dialog->resize(opening.boundedTo(room));
    const QRect frame(dialog->pos(), dialog->size().grownBy(margins));
    dialog->move(OnScreen(dialog, frame).topLeft());
}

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
