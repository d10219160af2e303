// Internal to the framework: the Qt widgets behind the framework's windows.
// Each forwards what the framework needs (closing, painting, the mouse, the
// keyboard) to its CWnd, which it finds through CWnd::FromHandle, so a
// widget whose object is already gone does nothing.
#pragma once

#include "framework/types.h"

#include <QDialog>
#include <QImage>
#include <QMainWindow>
#include <QMdiSubWindow>
#include <QRegion>
#include <QWidget>

class CView;
class CDialog;

namespace fw {

// The main frame: a close request goes to the frame's OnClose, queued so
// that the window is never deleted inside its own event handler.
class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    using QMainWindow::QMainWindow;
    ~MainWindow() override;

protected:
    void closeEvent(QCloseEvent* event) override;
    bool event(QEvent* event) override;
};

// An MDI child frame, closed the same way.
class ChildWindow : public QMdiSubWindow {
    Q_OBJECT
public:
    using QMdiSubWindow::QMdiSubWindow;

protected:
    void closeEvent(QCloseEvent* event) override;
};

// A view: paints through OnDraw into a backing image (so a paint without
// erasing draws over the previous picture), turns mouse events into window
// messages with the point in client device units, and keys and the focus
// into key and focus messages. It takes the focus when clicked and when its
// window is activated.
class ViewWidget : public QWidget {
    Q_OBJECT
public:
    explicit ViewWidget(QWidget* parent);
    void invalidate(const QRect& rect, bool erase);
    bool hasPendingPaint() const { return !m_dirty.isEmpty(); }
    const QImage& picture() const { return m_image; }

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    bool focusNextPrevChild(bool next) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    void render();
    QImage m_image;
    QRegion m_dirty;
    QRegion m_erase;
};

// A dialog built from a template: Escape and the close box go to OnCancel.
class DialogWidget : public QDialog {
    Q_OBJECT
public:
    using QDialog::QDialog;
    void reject() override;
    // Its own window made before it is shown, so that its frame margins are
    // known, without making it (and so its owner's widgets) native.
    void createPlatformWindow() { create(); }
};

// Sends a mouse event to the map of the view that owns widget.
void DispatchMouse(QWidget* widget, UINT message, QMouseEvent* event);

} // namespace fw
