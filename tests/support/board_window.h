// One board window as a test sees it: its view and document, its picture
// rendered into an image, and the device pixel of a point given in the
// view's logical units (hundredths of an inch from the client area's
// top-left corner, y downwards), where real mouse events are sent.
#pragma once

#include "board/board.h"
#include "framework/types.h"

#include <QImage>
#include <QPoint>
#include <QRect>

class CVelmarDoc;
class CVelmarView;
class QWidget;

class BoardWindow {
public:
    explicit BoardWindow(CVelmarView* pView);

    CVelmarView* View() const { return m_pView; }
    CVelmarDoc* Doc() const;
    QWidget* Widget() const;
    const CBoard& Board() const;

    // Puts the position on the board as a change through this view would:
    // analysed and repainted.
    void SetPosition(const CBoard& board);
    // Gives the view's client area this size in device pixels.
    void SetClientSize(int nWidth, int nHeight);
    // Moves this board's window to the right of the other's, so that no
    // point lies over both: a release goes to the window under the pointer.
    void PlaceRightOf(const BoardWindow& other);
    // Lets pending paints run and renders the view.
    QImage Render() const;

    // Logical units to device pixels with the view's screen resolution.
    QPoint Device(double x, double y) const;
    // The first device point that the view's own conversion (device units
    // times 1000 over the scale, truncated) takes to exactly (x, y).
    QPoint ExactDevice(int x, int y) const;
    // Geometry of the last screen drawing, in logical units.
    int Cell() const;
    int PenWidth() const;
    QPoint SquareCentre(int col, int row) const; // counted from 0
    // The inside of a square, its grid lines left out, in device pixels.
    QRect SquareInside(int col, int row) const;

    void LeftClick(QPoint point) const;
    void LeftPress(QPoint point) const;
    void LeftRelease(QPoint point) const;
    // What a real double click delivers: press, release, double-click, release.
    void LeftDoubleClick(QPoint point) const;
    void RightClick(QPoint point) const;
    void RightDoubleClick(QPoint point) const;

private:
    void DoubleClick(Qt::MouseButton button, QPoint point) const;

    CVelmarView* m_pView;
};

// A second view on a board's document, made through its run-time class as
// the framework makes views, but never given a window: it has never been
// drawn on the screen.
class UnshownView {
public:
    explicit UnshownView(CVelmarDoc* pDoc);
    ~UnshownView();
    UnshownView(const UnshownView&) = delete;
    UnshownView& operator=(const UnshownView&) = delete;

    CVelmarView* operator->() const { return m_pView; }
    // A mouse message as the framework dispatches it, at a client point.
    void Send(UINT nMessage, CPoint point) const;

private:
    CVelmarView* m_pView;
};
