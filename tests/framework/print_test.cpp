// Printing on a machine without printers: a page printed to a PDF file shows
// the screen's picture where the screen shows it, scaled to the printer; the
// Print Setup and print dialogs and the preview window open and are answered
// through the testing seam as a user would answer them.
#include "framework/dc.h"
#include "framework/internal/framework_side.h"
#include "framework/internal/printing.h"
#include "framework/resources.h"
#include "framework/testing.h"
#include "tests/support/input.h"
#include "tests/support/modals.h"
#include "tests/support/pictures.h"

#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFile>
#include <QFileDialog>
#include <QImage>
#include <QLineEdit>
#include <QMessageBox>
#include <QPainter>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

// Draws one small picture through a CDC, onto an image standing for the screen, onto a PDF page
// and into the preview, and probes the resulting pixels. DrawPicture does the drawing and notes in
// a Rendered what it was given; a Raster then maps the picture's logical points to pixels, so that
// one table of samples serves both image and page. The dialog tests answer from handlers set on
// the fixture's ModalQueue, which run while the dialog is open. They work on the one printer that
// fw::Printer() hands out, so SetUp has to put its settings back before each test.
constexpr COLORREF kLineColor = RGB(255, 50, 50);
constexpr COLORREF kFillColor = RGB(200, 200, 200);
constexpr COLORREF kInkColor = RGB(0, 0, 200);
// Differs from the paper only in blue, 160 against 255, which is far more than the tolerance of 8
// that near() allows.
constexpr COLORREF kBoxColor = RGB(255, 255, 160);
constexpr COLORREF kPaperColor = RGB(255, 255, 255);

// Where the picture's pieces are, in hundredths of an inch from the top-left
// corner of the drawing area.
constexpr CPoint kGlyphAt(260, -100);
// One inch. As a positive lfHeight it is the height of the whole character cell, so the box runs
// from y = -100 to about -200, and the sample at -206 lies just below it.
constexpr LONG kGlyphHeight = 100;

// What DrawPicture saw. calls adds up over all drawings into the same object, while the other
// fields hold the values of the latest one.
struct Rendered {
    int calls = 0;
    bool printing = false;
    CRect rectDraw;
    CSize glyphExtent; // logical units
};

// The board's kind of picture: a wide line, a solid fill and a glyph on its
// opaque box.
void DrawPicture(CDC& dc, const CRect& rectDraw, Rendered& rendered) {
    ++rendered.calls;
    rendered.printing = dc.IsPrinting() != FALSE;
    rendered.rectDraw = rectDraw;
    // From here on a unit is a hundredth of an inch and y grows upwards, so everything on the page
    // has a negative y. The mode is left set on return, and the page test relies on that when it
    // converts a corner with DPtoLP.
    dc.SetMapMode(MM_LOENGLISH);
    CPen pen(PS_SOLID, 10, kLineColor);
    CPen* oldPen = dc.SelectObject(&pen);
    dc.MoveTo(50, -50);
    dc.LineTo(350, -50);
    // The earlier pen goes back before the local one is destroyed at the end of the function; the
    // font below is handled the same way.
    dc.SelectObject(oldPen);
    // The rectangle's top is the smaller number, -250, though with y growing upwards that is the
    // lower edge on the paper.
    const CRect fill(100, -250, 200, -150);
    dc.FillSolidRect(&fill, kFillColor);

    LOGFONT lf;
    lf.lfHeight = kGlyphHeight;
    lf.lfPitchAndFamily = VARIABLE_PITCH | FF_ROMAN;
    std::strcpy(lf.lfFaceName, "Times New Roman");
    CFont font;
    font.CreateFontIndirect(&lf);
    CFont* oldFont = dc.SelectObject(&font);
    dc.SetTextColor(kInkColor);
    dc.SetBkColor(kBoxColor);
    // Measured after the map mode and the font are set, since both decide the result.
    rendered.glyphExtent = dc.GetTextExtent("Q", 1);
    // An empty rectangle that gives only the text's top-left corner. DT_NOCLIP is needed with it,
    // as clipping to a rectangle without area would leave nothing of the glyph.
    CRect at(kGlyphAt.x, kGlyphAt.y, kGlyphAt.x, kGlyphAt.y);
    dc.DrawText("Q", 1, &at, DT_NOCLIP);
    dc.SelectObject(oldFont);
}

// A picture and how to find a logical point in it.
struct Raster {
    QImage image;
    // The resolution divided by 100: 0.96 for the 96-dpi image, 1.5 for a page at 150 dpi.
    double pixelsPerUnit;
    QPointF origin; // where the drawing area's top-left corner lies

    // Subtracts y because logical y grows upwards and image rows grow downwards. On the screen
    // image (200, -50) becomes pixel (192, 48); on the page it lies 300 pixels right of and 75
    // below the origin.
    QPoint at(CPoint logical) const {
        return QPoint(static_cast<int>(std::lround(origin.x() + logical.x * pixelsPerUnit)),
                      static_cast<int>(std::lround(origin.y() - logical.y * pixelsPerUnit)));
    }
    bool near(CPoint logical, COLORREF expected) const { return matches(at(logical), expected, 8); }
    // Pixels of the glyph's ink inside its box; the glyph's edges are smoothed.
    int inkInBox(CSize extent) const {
        // The box is found from the measured extent. With an extent of 70 by 100 on the screen
        // image it would run from pixel (250, 96) up to, but not including, (317, 192).
        const QPoint topLeft = at(kGlyphAt);
        const QPoint bottomRight = at(CPoint(kGlyphAt.x + extent.cx, kGlyphAt.y - extent.cy));
        int ink = 0;
        for (int y = topLeft.y(); y < bottomRight.y(); ++y)
            for (int x = topLeft.x(); x < bottomRight.x(); ++x)
                ink += matches(QPoint(x, y), kInkColor, 40) ? 1 : 0;
        return ink;
    }
    // Compares each channel by itself, so a colour passes only if red, green and blue are all
    // within the tolerance. A point outside the image gives an invalid colour that reads as black,
    // which is near none of the picture's colours.
    bool matches(QPoint p, COLORREF expected, int tolerance) const {
        const QColor got = image.pixelColor(p);
        return std::abs(got.red() - GetRValue(expected)) <= tolerance &&
               std::abs(got.green() - GetGValue(expected)) <= tolerance &&
               std::abs(got.blue() - GetBValue(expected)) <= tolerance;
    }
};

// The screen's picture: a 96-dpi image with the drawing area at its corner.
Raster ScreenPicture(Rendered& rendered) {
    QImage image(500, 400, QImage::Format_RGB32);
    // A new QImage holds undefined pixels, and the paper samples need white.
    image.fill(Qt::white);
    {
        // The painter and the DC on it end with this block, so the drawing is finished before the
        // image is copied into the Raster.
        QPainter painter(&image);
        CDC dc = fw::FrameworkSide::PainterDC(&painter, 96, 96, false);
        DrawPicture(dc, CRect(0, 0, 500, 400), rendered);
    }
    return {image, 0.96, {0, 0}};
}

struct PagePoint {
    const char* what;
    CPoint logical;
    COLORREF colour;
};
// Inside each piece, away from its edges, so that scaling cannot move a
// sample off the piece.
constexpr PagePoint kSamples[] = {
    {"on the line", {200, -50}, kLineColor},
    {"inside the fill", {150, -200}, kFillColor},
    {"box corner", {262, -102}, kBoxColor},
    {"left of the box", {255, -150}, kPaperColor},
    {"below the box", {280, -206}, kPaperColor},
    {"paper", {30, -300}, kPaperColor},
    {"between line and fill", {150, -100}, kPaperColor},
};

// A wrong sample is reported with its pixel and the colour found there, and the loop goes on, so
// one run shows all the pieces that are off.
void ExpectPicture(const Raster& raster, const Rendered& rendered, const char* device) {
    for (const PagePoint& sample : kSamples) {
        const QPoint p = raster.at(sample.logical);
        EXPECT_TRUE(raster.near(sample.logical, sample.colour))
            << device << ", " << sample.what << " at (" << p.x() << ", " << p.y() << "): got "
            << raster.image.pixelColor(p).name().toStdString();
    }
    // More than 50 ink pixels show that a glyph was drawn on its box, not which glyph it is.
    EXPECT_GT(raster.inkInBox(rendered.glyphExtent), 50) << device << ": the glyph's ink";
}

void Press(QWidget* window, QDialogButtonBox::StandardButton which) {
    QTest::mouseClick(window->findChild<QDialogButtonBox*>()->button(which), Qt::LeftButton);
}

// For message boxes, which hold their buttons themselves; Press is for dialogs with a
// QDialogButtonBox.
void Answer(const fw::ModalInfo& info, QMessageBox::StandardButton which) {
    auto* box = qobject_cast<QMessageBox*>(info.widget);
    ASSERT_NE(box, nullptr);
    QTest::mouseClick(box->button(which), Qt::LeftButton);
}

// The dialog's file name, typed as a user types it.
void TypeFileName(QWidget* window, const QString& text) {
    auto* edit = window->findChild<QLineEdit*>("fileName");
    ASSERT_NE(edit, nullptr);
    TypeInto(edit, text.toStdString());
}

class PrintTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A fatal failure in SetUp keeps the test's body from running, so no test goes on without
        // a folder.
        ASSERT_TRUE(m_dir.isValid());
        QPrinter& printer = fw::Printer();
        printer.setOutputFileName(path("page.pdf"));
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setPageSize(QPageSize(QPageSize::A4));
        printer.setPageOrientation(QPageLayout::Portrait);
        printer.setCopyCount(1);
        // One test names a document, and the name would otherwise stay on the shared printer for
        // later tests.
        printer.setDocName(QString());
    }

    QString path(const char* name) const { return m_dir.filePath(QString::fromLatin1(name)); }

    // The first page of a PDF file, with the printer's resolution and the
    // printable area's corner at 150 dpi.
    Raster Rasterize(const QString& pdf) const {
        // The drawing starts at the corner of the printable area, not of the paper: a margin of
        // half an inch puts the origin at pixel 75. The layout is read from the printer now, so
        // call this before changing the paper or the orientation the file was printed with.
        const QRectF area = fw::Printer().pageLayout().paintRect(QPageLayout::Inch);
        return {RasterizePdf(pdf, path("raster")), 1.5, area.topLeft() * 150};
    }

    // Each test gets a new fixture and so an empty folder, which means that a file found in it was
    // written by that test. The folder is removed with the fixture.
    QTemporaryDir m_dir;
    ModalQueue modals;
};

} // namespace

TEST_F(PrintTest, PrintedPageShowsTheScreenPictureScaledToThePrinter) {
    Rendered onScreen;
    const Raster screen = ScreenPicture(onScreen);
    ExpectPicture(screen, onScreen, "screen");

    Rendered onPage;
    ASSERT_TRUE(fw::PrintPage([&](CDC& dc, const CRect& rectDraw) {
        // Must come before DPtoLP below, which converts with the map mode that DrawPicture leaves
        // set.
        DrawPicture(dc, rectDraw, onPage);
        // The drawing rectangle's corner in logical units is the page's printable size.
        CPoint corner = rectDraw.BottomRight();
        dc.DPtoLP(&corner);
        const QRectF inches = fw::Printer().pageLayout().paintRect(QPageLayout::Inch);
        // Whole device pixels, then whole units: within a unit and a half.
        EXPECT_NEAR(corner.x, inches.width() * 100, 1.5);
        EXPECT_NEAR(corner.y, -inches.height() * 100, 1.5);
    }));
    EXPECT_EQ(onPage.calls, 1);
    EXPECT_TRUE(onPage.printing);
    // The rectangle is in device pixels and covers the whole printable area, starting at 0, 0.
    EXPECT_EQ(onPage.rectDraw, CRect(0, 0, fw::Printer().width(), fw::Printer().height()));
    EXPECT_EQ(fw::Printer().resolution(), 1200);
    EXPECT_EQ(PdfPageCount(path("page.pdf")), 1);

    const Raster page = Rasterize(path("page.pdf"));
    ASSERT_FALSE(page.image.isNull());
    ExpectPicture(page, onPage, "page");
    // The same font fills the same logical box on both devices.
    EXPECT_NEAR(onPage.glyphExtent.cy, onScreen.glyphExtent.cy, 2);
    EXPECT_NEAR(onPage.glyphExtent.cx, onScreen.glyphExtent.cx, 3);
}

TEST_F(PrintTest, CopiesThePrinterCannotMakeBecomePages) {
    fw::Printer().setCopyCount(3);
    Rendered rendered;
    ASSERT_TRUE(fw::PrintPage(
        [&](CDC& dc, const CRect& rectDraw) { DrawPicture(dc, rectDraw, rendered); }));
    // The picture is drawn anew for each copy, so three copies mean three calls and three pages in
    // the file.
    EXPECT_EQ(rendered.calls, 3);
    EXPECT_EQ(PdfPageCount(path("page.pdf")), 3);
}

TEST_F(PrintTest, PrintingToAFileThatCannotBeWrittenFails) {
    // The folder in this path is never created, so the file cannot be opened.
    fw::Printer().setOutputFileName(path("no such folder/page.pdf"));
    Rendered rendered;
    EXPECT_FALSE(fw::PrintPage(
        [&](CDC& dc, const CRect& rectDraw) { DrawPicture(dc, rectDraw, rendered); }));
    // The failure comes before any drawing is asked for.
    EXPECT_EQ(rendered.calls, 0);
}

TEST_F(PrintTest, PrintSetupChoosesPaperOrientationAndFileWithoutPrinters) {
    const QString target = path("setup.pdf");
    // Cancel goes first: it must leave A4, portrait and page.pdf as they were, and the OK pass
    // expects to find A4 again when its dialog opens.
    for (const bool accept : {false, true}) {
        SCOPED_TRACE(accept ? "OK" : "Cancel");
        int shown = 0;
        // Set anew in each pass because it refers to that pass's own accept and shown.
        modals.AnswerEvery([&](const fw::ModalInfo& info) {
            ASSERT_EQ(info.kind, fw::ModalKind::PageSetup) << info.text;
            ++shown;
            QWidget* dialog = info.widget;
            auto* printer = dialog->findChild<QComboBox*>("printer");
            ASSERT_NE(printer, nullptr);
            EXPECT_EQ(printer->itemText(printer->count() - 1).toStdString(), "Print to File (PDF)");
            EXPECT_EQ(printer->currentIndex(), printer->count() - 1) << "no printer: a PDF file";
            auto* paper = dialog->findChild<QComboBox*>("paperSize");
            ASSERT_NE(paper, nullptr);
            EXPECT_EQ(paper->currentText().toStdString(), "A4");
            // Chosen by the size's id, kept as the entry's data, so the test does not depend on
            // the order of the list.
            paper->setCurrentIndex(paper->findData(static_cast<int>(QPageSize::Letter)));
            QTest::mouseClick(dialog->findChild<QRadioButton*>("landscape"), Qt::LeftButton);
            TypeFileName(dialog, target);
            Press(dialog, accept ? QDialogButtonBox::Ok : QDialogButtonBox::Cancel);
        });
        EXPECT_EQ(fw::PrintSetupDialog(nullptr), accept);
        EXPECT_EQ(shown, 1);
        const QPageLayout layout = fw::Printer().pageLayout();
        EXPECT_EQ(layout.pageSize().id(), accept ? QPageSize::Letter : QPageSize::A4);
        EXPECT_EQ(layout.orientation(), accept ? QPageLayout::Landscape : QPageLayout::Portrait);
        EXPECT_EQ(fw::Printer().outputFileName(), accept ? target : path("page.pdf"));
        EXPECT_EQ(fw::Printer().outputFormat(), QPrinter::PdfFormat);
    }
    // The new paper reaches the page: a landscape Letter page is wider than tall.
    Rendered rendered;
    ASSERT_TRUE(fw::PrintPage(
        [&](CDC& dc, const CRect& rectDraw) { DrawPicture(dc, rectDraw, rendered); }));
    EXPECT_GT(rendered.rectDraw.Width(), rendered.rectDraw.Height());
    // The page went to the file chosen in the setup dialog, not to SetUp's page.pdf.
    EXPECT_TRUE(QFile::exists(target));
}

TEST_F(PrintTest, PrintDialogChoosesFileAndCopiesOrIsCancelled) {
    const QString target = path("chosen.pdf");
    // Cancel first here too, since both passes expect the dialog to open with page.pdf in its name
    // box.
    for (const bool accept : {false, true}) {
        SCOPED_TRACE(accept ? "OK" : "Cancel");
        modals.AnswerEvery([&](const fw::ModalInfo& info) {
            ASSERT_EQ(info.kind, fw::ModalKind::PrintDialog) << info.text;
            EXPECT_EQ(info.widget->findChild<QLineEdit*>("fileName")->text(), path("page.pdf"));
            TypeFileName(info.widget, target);
            info.widget->findChild<QSpinBox*>("copies")->setValue(2);
            Press(info.widget, accept ? QDialogButtonBox::Ok : QDialogButtonBox::Cancel);
        });
        EXPECT_EQ(fw::PrintDialog(nullptr), accept);
        EXPECT_EQ(fw::Printer().outputFileName(), accept ? target : path("page.pdf"));
        EXPECT_EQ(fw::Printer().copyCount(), accept ? 2 : 1);
    }
}

// Bad names keep the dialog open with a message; an existing file is
// replaced only when the user says so.
TEST_F(PrintTest, PrintDialogKeepsBadOrExistingFilesUntilTheUserDecides) {
    const QString existing = path("existing.pdf");
    {
        QFile file(existing);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("kept");
    }
    std::vector<std::string> questions;
    // The answer to the question about replacing a file. The handler changes it to Yes halfway,
    // once the refusals have been seen.
    QMessageBox::StandardButton replace = QMessageBox::No;
    // Runs nested: pressing OK in the print dialog brings up a message box, which calls this
    // handler again before Press returns.
    modals.AnswerEvery([&](const fw::ModalInfo& info) {
        if (info.kind == fw::ModalKind::MessageBox) {
            questions.push_back(info.text);
            // The low four bits of the type hold the set of buttons and the icon lies above them:
            // MB_YESNO with a question icon is 0x24, and 0x24 & 0x0F is 4, MB_YESNO.
            return Answer(info, (info.type & 0x0F) == MB_YESNO ? replace : QMessageBox::Ok);
        }
        ASSERT_EQ(info.kind, fw::ModalKind::PrintDialog) << info.text;
        QWidget* dialog = info.widget;
        // Four names, each bringing one message: empty, a folder, a file in a missing folder, and
        // an existing file whose replacement is answered with No.
        for (const QString& name : {QString(), m_dir.path(), path("missing/x.pdf"), existing}) {
            TypeFileName(dialog, name);
            Press(dialog, QDialogButtonBox::Ok);
            EXPECT_TRUE(dialog->isVisible()) << "still open after " << name.toStdString();
        }
        replace = QMessageBox::Yes;
        // The existing name is still in the box, so the same question comes a second time and Yes
        // now closes the dialog.
        Press(dialog, QDialogButtonBox::Ok);
        EXPECT_FALSE(dialog->isVisible());
    });
    EXPECT_TRUE(fw::PrintDialog(nullptr));
    // Fatal, because the lines below index up to 4. Four names and the repeated question make
    // five.
    ASSERT_EQ(questions.size(), 5u);
    EXPECT_EQ(questions[0], "Enter the name of the file to print to.");
    EXPECT_EQ(questions[1], m_dir.path().toStdString() + " is a folder.");
    EXPECT_EQ(questions[2], "The folder " + path("missing").toStdString() + " does not exist.");
    EXPECT_EQ(questions[3],
              existing.toStdString() + " already exists.\nDo you want to replace it?");
    EXPECT_EQ(questions[4], questions[3]);
    EXPECT_EQ(fw::Printer().outputFileName(), existing);
}

TEST_F(PrintTest, PrintDialogProposesAFileNamedAfterTheDocument) {
    fw::Printer().setOutputFileName(QString());
    // Emptying the file name makes Qt go back to the native format, so PDF has to be set after it.
    fw::Printer().setOutputFormat(QPrinter::PdfFormat);
    fw::Printer().setDocName(QStringLiteral("Velmar1"));
    QString proposed;
    modals.AnswerEvery([&](const fw::ModalInfo& info) {
        ASSERT_EQ(info.kind, fw::ModalKind::PrintDialog) << info.text;
        proposed = info.widget->findChild<QLineEdit*>("fileName")->text();
        Press(info.widget, QDialogButtonBox::Cancel);
    });
    EXPECT_FALSE(fw::PrintDialog(nullptr));
    EXPECT_TRUE(proposed.endsWith(QStringLiteral("/Velmar1.pdf"))) << proposed.toStdString();
    EXPECT_TRUE(QFileInfo(proposed).isAbsolute()) << proposed.toStdString();
}

TEST_F(PrintTest, BrowseChoosesTheFileThroughAFileDialog) {
    const QString target = path("browsed.pdf");
    std::string caption;
    modals.AnswerEvery([&](const fw::ModalInfo& info) {
        if (info.kind == fw::ModalKind::FileDialog) {
            caption = info.text;
            auto* dialog = qobject_cast<QFileDialog*>(info.widget);
            ASSERT_NE(dialog, nullptr);
            dialog->selectFile(target);
            // QFileDialog declares accept() protected. Called through QDialog, where it is public
            // and virtual, it still runs the file dialog's own version.
            return static_cast<QDialog*>(dialog)->accept();
        }
        ASSERT_EQ(info.kind, fw::ModalKind::PrintDialog) << info.text;
        // The click returns only after the nested file dialog has been answered, so the next line
        // already sees the chosen name.
        QTest::mouseClick(info.widget->findChild<QPushButton*>("browse"), Qt::LeftButton);
        EXPECT_EQ(info.widget->findChild<QLineEdit*>("fileName")->text(), target);
        Press(info.widget, QDialogButtonBox::Ok);
    });
    EXPECT_TRUE(fw::PrintDialog(nullptr));
    EXPECT_EQ(caption, "Print to File");
    EXPECT_EQ(fw::Printer().outputFileName(), target);
}

TEST_F(PrintTest, PreviewShowsThePrintedPageAndCloses) {
    // The text before the line break becomes the close button's status tip and the text after it
    // the tool tip, as checked below.
    const CStringResource strings[] = {
        {AFX_IDS_PREVIEW_CLOSE, "Close print preview mode\nCancel Preview"}};
    CResourceScript script;
    script.strings.assign(std::begin(strings), std::end(strings));
    fw::SetResourceScript(&script);

    Rendered rendered;
    int shown = 0;
    modals.AnswerEvery([&](const fw::ModalInfo& info) {
        ASSERT_EQ(info.kind, fw::ModalKind::PrintPreview) << info.text;
        ++shown;
        auto* preview = info.widget->findChild<QPrintPreviewWidget*>("preview");
        ASSERT_NE(preview, nullptr);
        EXPECT_EQ(preview->pageCount(), 1);
        EXPECT_GE(rendered.calls, 1) << "the page was drawn before the window showed";
        const QImage shot = preview->grab().toImage();
        int line = 0, fill = 0;
        // Counts exact colours only, so pixels blended at an edge or by the preview's scaling are
        // left out. The line is thin when scaled down and needs just one pure pixel, the fill more
        // than ten.
        for (int y = 0; y < shot.height(); ++y) {
            for (int x = 0; x < shot.width(); ++x) {
                const QRgb p = shot.pixel(x, y);
                line += p == qRgb(255, 50, 50) ? 1 : 0;
                fill += p == qRgb(200, 200, 200) ? 1 : 0;
            }
        }
        EXPECT_GT(line, 0) << "the page's line shows";
        EXPECT_GT(fill, 10) << "the page's fill shows";
        auto* close = info.widget->findChild<QPushButton*>("close");
        ASSERT_NE(close, nullptr);
        EXPECT_EQ(close->toolTip().toStdString(), "Cancel Preview");
        EXPECT_EQ(close->statusTip().toStdString(), "Close print preview mode");
        QTest::mouseClick(close, Qt::LeftButton);
    });
    fw::PrintPreview(nullptr,
                     [&](CDC& dc, const CRect& rectDraw) { DrawPicture(dc, rectDraw, rendered); });
    // The script is a local variable, so the framework must let go of it before the test returns.
    fw::SetResourceScript(nullptr);
    EXPECT_EQ(shown, 1);
    EXPECT_TRUE(rendered.printing) << "preview draws with a printing context";
    EXPECT_EQ(rendered.rectDraw, CRect(0, 0, fw::Printer().width(), fw::Printer().height()));
    EXPECT_FALSE(QFile::exists(path("page.pdf"))) << "previewing prints nothing";
}
