// A board on a screen with a device pixel ratio: the picture is rendered at
// the screen's own resolution with sharp grid lines, and a click at the
// centre of a square, computed in the view's logical units, toggles exactly
// that square. CTest runs this file once per ratio (1, 1.5 and 2), each on an
// offscreen screen with that ratio, named in VELMAR_TEST_DPR.
#include "document/velmardoc.h"
#include "tests/support/program.h"
#include "view/velmarview.h"

#include <QApplication>
#include <QImage>
#include <QPixmap>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

constexpr int kSize = 8;
constexpr int kWidth = 400; // the client area, in device-independent pixels
constexpr int kHeight = 360;

double ExpectedRatio() {
    const char* pszRatio = std::getenv("VELMAR_TEST_DPR");
    return pszRatio == nullptr ? 0.0 : std::atof(pszRatio);
}

// The view's logical unit is a hundredth of an inch of the screen's logical
// resolution, whatever the ratio: device-independent pixels, rounded as the
// device context rounds (half away from zero).
int ToPixels(int nLogical, int nDpi) {
    return static_cast<int>(std::lround(nLogical * nDpi / 100.0));
}

class DevicePixelRatio : public ::testing::Test {
protected:
    void SetUp() override {
        program.SetNextSize(kSize);
        ASSERT_TRUE(program.Start());
        pView = program.ActiveView();
        ASSERT_NE(pView, nullptr);
        pWidget = pView->GetSafeHwnd();
        // A fixed size holds whether the child frame lays the view out or not.
        pWidget->setFixedSize(kWidth, kHeight);
        // On an X server the window is on the screen a while after it is shown.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(pWidget->window()));
        Idle();
        pWidget->repaint();
        Idle();
        ASSERT_GT(ExpectedRatio(), 0.0) << "VELMAR_TEST_DPR names no ratio";
        ASSERT_DOUBLE_EQ(pWidget->devicePixelRatioF(), ExpectedRatio())
            << "the offscreen screen did not take the ratio: nothing here would be tested";
        ASSERT_GT(pView->m_nCellSize, 0);
    }

    QImage Render() const {
        Idle();
        return pWidget->grab().toImage().convertToFormat(QImage::Format_RGB32);
    }

    Program program;
    CVelmarView* pView = nullptr;
    QWidget* pWidget = nullptr;
};

} // namespace

TEST_F(DevicePixelRatio, AClickAtASquaresCentreTogglesThatSquare) {
    const int nDpi = pWidget->logicalDpiX();
    const int c = pView->m_nCellSize;
    CVelmarDoc* pDoc = pView->GetDocument();
    for (int row = 0; row < kSize; ++row)
        for (int col = 0; col < kSize; ++col) {
            // The centre in logical units, then in the pixels mouse events carry.
            const int x = pView->m_nLeftMargin + col * c + c / 2;
            const int y = pView->m_nTopMargin + row * c + c / 2;
            const QPoint point(ToPixels(x, nDpi), ToPixels(y, nDpi));
            for (const char expected : {kQueen, kEmpty}) {
                QTest::mouseClick(pWidget, Qt::LeftButton, {}, point);
                Idle();
                for (int r = 0; r < kSize; ++r)
                    for (int k = 0; k < kSize; ++k) {
                        const char want = (k == col && r == row) ? expected : kEmpty;
                        ASSERT_EQ(pDoc->m_board.m_cells[k][r], want)
                            << "a click on column " << col + 1 << ", row " << row + 1
                            << " at pixel (" << point.x() << ", " << point.y()
                            << ") left the wrong mark on column " << k + 1 << ", row " << r + 1;
                    }
            }
        }
}

TEST_F(DevicePixelRatio, TheGridIsDrawnSharplyAtTheScreensResolution) {
    const double ratio = ExpectedRatio();
    const QImage image = Render();
    ASSERT_EQ(image.width(), static_cast<int>(std::lround(kWidth * ratio)));
    ASSERT_EQ(image.height(), static_cast<int>(std::lround(kHeight * ratio)));

    const int nDpi = pWidget->logicalDpiX();
    const int c = pView->m_nCellSize;
    const int nPenPixels = std::max(1, ToPixels(Clamp(3, c / 30, 100), nDpi));
    // Across the middle of row 2, through every vertical grid line: row 1
    // holds the cursor square, whose frame lies right beside its lines.
    const int yDevice = static_cast<int>(ToPixels(pView->m_nTopMargin + c + c / 2, nDpi) * ratio);
    const QRgb background = image.pixel(
        static_cast<int>(ToPixels(pView->m_nLeftMargin + c / 2, nDpi) * ratio), yDevice);
    const QRgb black = qRgb(0, 0, 0);
    for (int j = 0; j <= kSize; ++j) {
        const double centre = ToPixels(pView->m_nLeftMargin + j * c, nDpi) * ratio;
        // The run of grid colour nearest to where the line belongs.
        int x = static_cast<int>(centre);
        while (x > 0 && image.pixel(x - 1, yDevice) == black)
            --x;
        ASSERT_EQ(image.pixel(x, yDevice), black)
            << "no grid line " << j << " at device pixel " << x << " (" << ratio << "x)";
        int nRun = 0;
        while (x + nRun < image.width() && image.pixel(x + nRun, yDevice) == black)
            ++nRun;
        EXPECT_NEAR(nRun, nPenPixels * ratio, 1.0)
            << "grid line " << j << " is " << nRun << " device pixels wide at " << ratio << "x";
        EXPECT_NEAR(x + nRun / 2.0, centre, 1.5) << "grid line " << j << " is off its place";
        // Sharp: right beside the run the background starts, with no blended shade.
        EXPECT_EQ(image.pixel(x - 1, yDevice), background) << "blurred left of line " << j;
        EXPECT_EQ(image.pixel(x + nRun, yDevice), background) << "blurred right of line " << j;
    }
}

// A picture drawn at the logical resolution and enlarged has one colour in
// every block of device pixels that one logical pixel covers; drawn at the
// screen's resolution, the queen's outline cuts through such blocks.
TEST_F(DevicePixelRatio, AQueenIsDrawnAtTheScreensResolution) {
    const double ratio = ExpectedRatio();
    const int r = static_cast<int>(ratio);
    if (r < 2 || r != ratio)
        GTEST_SKIP() << "blocks of whole device pixels exist at whole ratios of 2 or more, not "
                     << ratio;
    const int c = pView->m_nCellSize;
    const int nDpi = pWidget->logicalDpiX();
    const int x = pView->m_nLeftMargin + c / 2;
    const int y = pView->m_nTopMargin + c / 2;
    QTest::mouseClick(pWidget, Qt::LeftButton, {}, QPoint(ToPixels(x, nDpi), ToPixels(y, nDpi)));
    ASSERT_EQ(pView->GetDocument()->m_board.m_cells[0][0], kQueen);
    const QImage image = Render();

    // The square of column 1, row 1, in logical pixels.
    const int left = ToPixels(pView->m_nLeftMargin, nDpi) + 2;
    const int top = ToPixels(pView->m_nTopMargin, nDpi) + 2;
    const int side = ToPixels(c, nDpi) - 4;
    const QRgb blue = qRgb(0, 0, 200);
    int nBlue = 0;
    int nMixed = 0;
    for (int ly = top; ly < top + side; ++ly)
        for (int lx = left; lx < left + side; ++lx) {
            const QRgb first = image.pixel(lx * r, ly * r);
            bool bMixed = false;
            for (int dy = 0; dy < r; ++dy)
                for (int dx = 0; dx < r; ++dx) {
                    const QRgb p = image.pixel(lx * r + dx, ly * r + dy);
                    bMixed = bMixed || p != first;
                    nBlue += p == blue;
                }
            nMixed += bMixed;
        }
    ASSERT_GT(nBlue, 0) << "no queen drawn in the square of column 1, row 1";
    EXPECT_GT(nMixed, 0) << "the queen is drawn at the logical resolution and enlarged " << r
                         << " times";
}
