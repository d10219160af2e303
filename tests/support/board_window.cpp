// Geometry, pictures and mouse events of one board window.
#include "tests/support/board_window.h"

#include "document/velmardoc.h"
#include "framework/frame.h"
#include "view/velmarview.h"

#include <QApplication>
#include <QPixmap>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

// The array is column first and counted from 0, the pairs from 1: a marker in m_cells[0][2] comes
// out as {1, 3}.
std::set<std::pair<int, int>> Cells(const CBoard& board, char marker) {
    std::set<std::pair<int, int>> cells;
    for (int col = 0; col < board.m_nSize; ++col)
        for (int row = 0; row < board.m_nSize; ++row)
            if (board.m_cells[col][row] == marker)
                cells.insert({col + 1, row + 1});
    return cells;
}

BoardWindow::BoardWindow(CVelmarView* pView) : m_pView(pView) {}

CVelmarDoc* BoardWindow::Doc() const {
    return m_pView->GetDocument();
}

QWidget* BoardWindow::Widget() const {
    return m_pView->GetSafeHwnd();
}

const CBoard& BoardWindow::Board() const {
    return Doc()->m_board;
}

void BoardWindow::SetPosition(const CBoard& board) {
    Doc()->m_board = board;
    // The analysis comes after the assignment, so that it works on the new position.
    m_pView->Analyze(Doc());
    m_pView->InvalidateRect(nullptr, TRUE);
    QApplication::processEvents();
}

// A fixed size holds whether the child frame lays the view out or not; the
// frame grows or shrinks with it, keeping its own borders and caption.
void BoardWindow::SetClientSize(int nWidth, int nHeight) {
    QWidget* pFrame = m_pView->GetParentFrame()->GetSafeHwnd();
    // Taken before either widget changes size: a 420 x 450 frame around a 400 x 400 view gives 20
    // x 50, so a 300 x 300 view later gets a 320 x 350 frame.
    const QSize borders = pFrame->size() - Widget()->size();
    Widget()->setFixedSize(nWidth, nHeight);
    pFrame->resize(QSize(nWidth, nHeight) + borders);
    QApplication::processEvents();
    // The picture is dropped; the drawing itself matters, as Cell() and the square helpers read
    // geometry that the last drawing left in the view.
    Render();
}

void BoardWindow::PlaceRightOf(const BoardWindow& other) {
    QWidget* pFrame = m_pView->GetParentFrame()->GetSafeHwnd();
    QWidget* pOtherFrame = other.View()->GetParentFrame()->GetSafeHwnd();
    const QRect left = pOtherFrame->geometry();
    QWidget* pMain = pFrame->window();
    // Room for a second board about as wide as the first: with the other frame at x 0 and 400
    // wide, right() is 399, so the main window becomes at least 998 wide and this frame starts at
    // 419. It never shrinks.
    pMain->resize(std::max(pMain->width(), 2 * left.right() + 200),
                  std::max(pMain->height(), left.bottom() + 200));
    pFrame->move(left.right() + 20, left.top());
    QApplication::processEvents();
}

QImage BoardWindow::Render() const {
    QApplication::processEvents();
    return Widget()->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

QPoint BoardWindow::Device(double x, double y) const {
    return QPoint(static_cast<int>(std::floor(x * m_pView->m_scale.x / 1000.0)),
                  static_cast<int>(std::floor(y * m_pView->m_scale.y / 1000.0)));
}

namespace {

// Walks up from 0, so it needs a positive scale and a logical value of 0 or more. At scale 96 the
// points 1, 2, 3 convert to 10, 20, 31: logical 31 returns 3, while 25 also stops at 3 but fails
// the check, since no point gives it.
int ExactDeviceUnit(int logical, int scale) {
    int device = 0;
    while (device * 1000 / scale < logical)
        ++device;
    EXPECT_EQ(device * 1000 / scale, logical) << "no device point maps to " << logical;
    return device;
}

} // namespace

QPoint BoardWindow::ExactDevice(int x, int y) const {
    return QPoint(ExactDeviceUnit(x, m_pView->m_scale.x), ExactDeviceUnit(y, m_pView->m_scale.y));
}

int BoardWindow::Cell() const {
    return m_pView->m_nCellSize;
}

int BoardWindow::PenWidth() const {
    // Integer division: a cell of 200 gives 6, within the bounds of 3 and 100.
    return Clamp(3, Cell() / 30, 100);
}

QPoint BoardWindow::SquareCentre(int col, int row) const {
    const double c = Cell();
    return Device(m_pView->m_nLeftMargin + (col + 0.5) * c,
                  m_pView->m_nTopMargin + (row + 0.5) * c);
}

QRect BoardWindow::SquareInside(int col, int row) const {
    const int c = Cell();
    const int inset = PenWidth();
    const QPoint topLeft =
        Device(m_pView->m_nLeftMargin + col * c + inset, m_pView->m_nTopMargin + row * c + inset);
    const QPoint bottomRight = Device(m_pView->m_nLeftMargin + (col + 1) * c - inset,
                                      m_pView->m_nTopMargin + (row + 1) * c - inset);
    // Both corners belong to the QRect, and Device() rounds down, so one more pixel is dropped on
    // each side. At scale 96 with margin 100, cell 50 and pen 3, column 0 runs from 103 to 147,
    // pixels 9 to 14, and leaves 10 to 13.
    return QRect(topLeft + QPoint(1, 1), bottomRight - QPoint(1, 1));
}

void BoardWindow::LeftClick(QPoint point) const {
    QTest::mouseClick(Widget(), Qt::LeftButton, {}, point);
    QApplication::processEvents();
}

void BoardWindow::LeftPress(QPoint point) const {
    QTest::mousePress(Widget(), Qt::LeftButton, {}, point);
    QApplication::processEvents();
}

void BoardWindow::LeftRelease(QPoint point) const {
    QTest::mouseRelease(Widget(), Qt::LeftButton, {}, point);
    QApplication::processEvents();
}

void BoardWindow::LeftDoubleClick(QPoint point) const {
    DoubleClick(Qt::LeftButton, point);
}

void BoardWindow::RightClick(QPoint point) const {
    QTest::mouseClick(Widget(), Qt::RightButton, {}, point);
    QApplication::processEvents();
}

void BoardWindow::RightDoubleClick(QPoint point) const {
    DoubleClick(Qt::RightButton, point);
}

// Pending events run once, after the last release, not between the steps as with LeftPress and
// LeftRelease.
void BoardWindow::DoubleClick(Qt::MouseButton button, QPoint point) const {
    QTest::mousePress(Widget(), button, {}, point);
    QTest::mouseRelease(Widget(), button, {}, point);
    QTest::mouseDClick(Widget(), button, {}, point);
    QTest::mouseRelease(Widget(), button, {}, point);
    QApplication::processEvents();
}

UnshownView::UnshownView(CVelmarDoc* pDoc)
    : m_pView(static_cast<CVelmarView*>(RUNTIME_CLASS(CVelmarView)->CreateObject())) {
    pDoc->AddView(m_pView);
}

// A view leaves its document as it goes.
UnshownView::~UnshownView() {
    // No window owns this view, so it is deleted here; the class forbids copies, which would
    // delete it twice.
    delete m_pView;
}

// Goes straight to the message map, as there is no widget to send Qt events to. Only the point is
// filled in, and a message that the map does not take fails the test.
void UnshownView::Send(UINT nMessage, CPoint point) const {
    AFX_MSG_ARGS args;
    args.point = point;
    EXPECT_TRUE(m_pView->SendMessageToMap(nMessage, args)) << "message " << nMessage;
}
