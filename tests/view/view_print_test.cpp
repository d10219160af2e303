// Printing and print preview of a board: one page with the screen's picture
// sized to the page, printed to a PDF file (no printer is installed here)
// and rasterised; and clicks that go on mapping with the screen's cells
// whatever the page drew.
#include "document/velmardoc.h"
#include "framework/dc.h"
#include "framework/internal/framework_side.h"
#include "res/resource.h"
#include "tests/board/board_fixtures.h"
#include "tests/support/board_window.h"
#include "tests/support/pictures.h"
#include "tests/support/program.h"
#include "view/velmarview.h"

#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QPainter>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <vector>

namespace {

// The first page of a PDF file, in the colours of a rendered view.
QImage Rasterize(const QTemporaryDir& dir, const QString& pdf) {
    return RasterizePdf(pdf, dir.filePath(QStringLiteral("page")))
        .convertToFormat(QImage::Format_RGB32);
}

// The middle of the run of pixels of colour that starts at or after from,
// walking by step; nullopt when there is none.
std::optional<double> RunMiddle(const QImage& image, QPoint from, QPoint step, COLORREF colour) {
    QPoint p = from;
    while (image.rect().contains(p) && !IsColour(image.pixel(p), colour, 30))
        p += step;
    if (!image.rect().contains(p))
        return std::nullopt;
    const QPoint first = p;
    while (image.rect().contains(p) && IsColour(image.pixel(p), colour, 30))
        p += step;
    const QPoint last = p - step;
    return step.x() ? (first.x() + last.x()) / 2.0 : (first.y() + last.y()) / 2.0;
}

// Where the printed grid lies: the middle of its first and last lines.
struct PageGrid {
    double left;
    double top;
    double cell; // pixels
};

std::optional<PageGrid> FindGrid(const QImage& page, int n, COLORREF colour) {
    // The first grid pixel in reading order is at the top-left corner; the
    // page's margins hold nothing of the grid's colour.
    for (int y = 0; y < page.height(); ++y)
        for (int x = 0; x < page.width(); ++x)
            if (IsColour(page.pixel(x, y), colour, 30)) {
                const int from = std::max(0, x - 20);
                const auto top = RunMiddle(page, QPoint(x + 20, y), QPoint(0, 1), colour);
                const auto left = RunMiddle(page, QPoint(from, y + 20), QPoint(1, 0), colour);
                const auto right =
                    RunMiddle(page, QPoint(page.width() - 1, y + 20), QPoint(-1, 0), colour);
                if (!top || !left || !right)
                    return std::nullopt;
                return PageGrid{*left, *top, (*right - *left) / n};
            }
    return std::nullopt;
}

class ViewPrint : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        g_nLastRightCol = -1;
        g_nLastRightRow = -1;
        board.SetClientSize(520, 480);
        // A conflict (red grid), grey squares and one marked queen.
        board.SetPosition(MakeBoard(8, {{1, 1}, {6, 1}, {3, 5}, {8, 7}}));
        board.RightClick(board.SquareCentre(2, 4));
        ASSERT_EQ(board.View()->m_highlight.m_cells[2][4], kMarked);
    }

    // Left-clicks the square (counted from 0) and reports whether it toggled.
    bool ClickToggles(int col, int row) {
        const CBoard before = board.Board();
        board.LeftClick(board.SquareCentre(col, row));
        const bool toggled = board.Board().m_cells[col][row] != before.m_cells[col][row];
        board.LeftClick(board.SquareCentre(col, row));
        return toggled;
    }

    QTemporaryDir dir;
    Program program{8};
    BoardWindow board{program.ActiveView()};
};

// Answers the print dialog: print into the PDF file pdf.
ModalQueue::Answer PrintTo(const QString& pdf) {
    return [pdf](const fw::ModalInfo& info) {
        ASSERT_EQ(info.kind, fw::ModalKind::PrintDialog) << info.text;
        auto* pFile = info.widget->findChild<QLineEdit*>(QStringLiteral("fileName"));
        ASSERT_NE(pFile, nullptr);
        pFile->setText(pdf);
        EXPECT_TRUE(PressButton(info.widget, "OK"));
    };
}

} // namespace

TEST_F(ViewPrint, PrintsTheScreensPictureOnOnePage) {
    const QImage screen = board.Render();
    const int nScreenCell = board.Cell();
    const QString pdf = dir.filePath(QStringLiteral("board.pdf"));
    program.Modals().Push(PrintTo(pdf));
    program.Command(ID_FILE_PRINT);

    ASSERT_TRUE(QFile::exists(pdf));
    EXPECT_EQ(PdfPageCount(pdf), 1);
    const QImage page = Rasterize(dir, pdf);
    ASSERT_FALSE(page.isNull());
    SavePicture(page, "printed page");

    const std::optional<PageGrid> grid = FindGrid(page, 8, kErrorGridColor);
    ASSERT_TRUE(grid) << "no red grid on the page";
    // Sized to the page: the board spans most of the page's width.
    EXPECT_GT(grid->cell * 8, page.width() * 0.6);
    EXPECT_GT(grid->cell, nScreenCell * 1.5 * 1.2) << "larger than on the screen";

    for (int row = 0; row < 8; ++row)
        for (int col = 0; col < 8; ++col) {
            SCOPED_TRACE("square " + std::to_string(col + 1) + ", " + std::to_string(row + 1));
            const QPoint centre(static_cast<int>(grid->left + (col + 0.5) * grid->cell),
                                static_cast<int>(grid->top + (row + 0.5) * grid->cell));
            const int inset = static_cast<int>(grid->cell / 8);
            const QRect inside(static_cast<int>(grid->left + col * grid->cell) + inset,
                               static_cast<int>(grid->top + row * grid->cell) + inset,
                               static_cast<int>(grid->cell) - 2 * inset,
                               static_cast<int>(grid->cell) - 2 * inset);
            const QRect onScreen = board.SquareInside(col, row);
            EXPECT_EQ(
                IsColour(page.pixel(centre), kAttackedSquareColor, 4),
                IsColour(screen.pixel(board.SquareCentre(col, row)), kAttackedSquareColor, 4));
            EXPECT_EQ(CountBlueInk(page, inside) > 0, CountBlueInk(screen, onScreen) > 0);
            EXPECT_EQ(CountRedInk(page, inside) > 0, CountRedInk(screen, onScreen) > 0);
        }
    // Printing drew with the page's cells; clicks still use the screen's.
    EXPECT_EQ(board.Cell(), nScreenCell);
    EXPECT_TRUE(ClickToggles(7, 0));
}

TEST_F(ViewPrint, PreviewShowsThePageAndLeavesTheScreensCells) {
    const int nScreenCell = board.Cell();
    bool bShown = false;
    program.Modals().Push([&](const fw::ModalInfo& info) {
        ASSERT_EQ(info.kind, fw::ModalKind::PrintPreview) << info.text;
        bShown = true;
        const QImage preview = info.widget->grab().toImage().convertToFormat(QImage::Format_RGB32);
        SavePicture(preview, "print preview");
        int nRed = 0;
        for (int y = 0; y < preview.height(); ++y)
            for (int x = 0; x < preview.width(); ++x)
                nRed += IsColour(preview.pixel(x, y), kErrorGridColor, 40) ? 1 : 0;
        EXPECT_GT(nRed, 100) << "the page with its red grid";
        // The page is drawn; the view's cell size is the screen's already.
        EXPECT_EQ(board.Cell(), nScreenCell);
        EXPECT_TRUE(PressButton(info.widget, "Close"));
    });
    program.Command(ID_FILE_PRINT_PREVIEW);
    EXPECT_TRUE(bShown);
    EXPECT_TRUE(ClickToggles(7, 0));
    EXPECT_TRUE(ClickToggles(0, 7));
}

// A view whose very first drawing is a page takes no scale from the
// printer: it analyses and sizes its marks, but clicks find no square until
// the screen has drawn it.
TEST_F(ViewPrint, AFirstDrawingOnAPageTakesNoScale) {
    UnshownView view(board.Doc());
    view->m_rectPrint = CRect(0, 0, 1700, 2200);
    QImage page(1700, 2200, QImage::Format_RGB32);
    page.fill(Qt::white);
    {
        QPainter painter(&page);
        CDC dc = fw::FrameworkSide::PainterDC(&painter, 200, 200, true);
        view->OnDraw(&dc);
    }
    EXPECT_FALSE(view->m_bFirstDraw);
    EXPECT_EQ(view->m_highlight.m_nSize, 8);
    EXPECT_EQ(view->m_nErrorCount, board.View()->m_nErrorCount);
    EXPECT_EQ(view->m_scale, CPoint());
    EXPECT_EQ(view->m_nCellSize, 0);

    const CBoard before = board.Board();
    view.Send(WM_LBUTTONDOWN, CPoint(100, 100));
    view.Send(WM_LBUTTONUP, CPoint(100, 100));
    EXPECT_TRUE(SameRecord(board.Board(), before));
}

// The focus frame is the screen's: a view with the focus prints and previews
// without it.
TEST_F(ViewPrint, TheFocusFrameStaysOffThePageAndThePreview) {
    const auto yellow = [](const QImage& image) {
        int nPixels = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                nPixels += IsColour(image.pixel(x, y), RGB(255, 220, 0), 40) ? 1 : 0;
        return nPixels;
    };
    QWidget* pMain = board.Widget()->window();
    pMain->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(pMain));
    ASSERT_TRUE(board.Widget()->hasFocus());
    ASSERT_GT(yellow(board.Render()), 20) << "the frame on the screen";

    // A page drawn while the view keeps the focus, as direct printing does.
    board.View()->m_rectPrint = CRect(0, 0, 1700, 2200);
    QImage direct(1700, 2200, QImage::Format_RGB32);
    direct.fill(Qt::white);
    {
        QPainter painter(&direct);
        CDC dc = fw::FrameworkSide::PainterDC(&painter, 200, 200, true);
        board.View()->OnDraw(&dc);
    }
    ASSERT_TRUE(board.Widget()->hasFocus());
    ASSERT_TRUE(FindGrid(direct, 8, kErrorGridColor)) << "the board is on the page";
    EXPECT_EQ(yellow(direct), 0) << "the frame on a page drawn with the focus";

    const QString pdf = dir.filePath(QStringLiteral("focused.pdf"));
    program.Modals().Push(PrintTo(pdf));
    program.Modals().Push([&](const fw::ModalInfo& info) {
        ASSERT_EQ(info.kind, fw::ModalKind::PrintPreview) << info.text;
        const QImage preview = info.widget->grab().toImage().convertToFormat(QImage::Format_RGB32);
        EXPECT_EQ(yellow(preview), 0) << "the frame in the preview";
        EXPECT_TRUE(PressButton(info.widget, "Close"));
    });
    program.Command(ID_FILE_PRINT);
    program.Command(ID_FILE_PRINT_PREVIEW);
    EXPECT_TRUE(program.Modals().AllAnswered());
    const QImage page = Rasterize(dir, pdf);
    ASSERT_FALSE(page.isNull());
    ASSERT_TRUE(FindGrid(page, 8, kErrorGridColor)) << "the board is on the page";
    EXPECT_EQ(yellow(page), 0) << "the frame on the page";
}
