// The device context: mapping modes on a screen and a printer resolution,
// selection of drawing objects, fonts sized in logical units, and a picture
// drawn into an image and checked pixel by pixel where each piece belongs.
#include "framework/dc.h"
#include "framework/internal/fonts.h"
#include "framework/internal/framework_side.h"

#include <QFont>
#include <QFontInfo>
#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

namespace {

constexpr int kScreenDpi = 96;
constexpr int kPrinterDpi = 1200;
constexpr QRgb kPaper = qRgb(255, 255, 200); // neither the text box's white nor any ink

// An image with a painter and a device context on it; Finish() ends the
// painting and hands back the picture.
class Canvas {
public:
    Canvas(int width, int height, int dpi, bool printing = false)
        : m_image(Paper(width, height, dpi)), m_painter(&m_image),
          m_dc(fw::FrameworkSide::PainterDC(&m_painter, dpi, dpi, printing)) {}
    CDC& dc() { return m_dc; }
    const QImage& Finish() {
        m_painter.end();
        return m_image;
    }

private:
    // A blank image of the device's resolution.
    static QImage Paper(int width, int height, int dpi) {
        QImage image(width, height, QImage::Format_RGB32);
        const int dotsPerMeter = static_cast<int>(std::lround(dpi / 0.0254));
        image.setDotsPerMeterX(dotsPerMeter);
        image.setDotsPerMeterY(dotsPerMeter);
        image.fill(kPaper);
        return image;
    }

    QImage m_image;
    QPainter m_painter;
    CDC m_dc;
};

LOGFONT SerifFont(LONG height) {
    LOGFONT lf;
    lf.lfHeight = height;
    lf.lfPitchAndFamily = VARIABLE_PITCH | FF_ROMAN;
    std::strcpy(lf.lfFaceName, "Times New Roman");
    return lf;
}

QRgb ToRgb(COLORREF c) {
    return qRgb(GetRValue(c), GetGValue(c), GetBValue(c));
}

// The height of the run of pixels of colour rgb in column x that contains y.
int RunHeight(const QImage& image, int x, int y, QRgb rgb) {
    int top = y;
    while (top > 0 && image.pixel(x, top - 1) == rgb)
        --top;
    int bottom = y;
    while (bottom + 1 < image.height() && image.pixel(x, bottom + 1) == rgb)
        ++bottom;
    return image.pixel(x, y) == rgb ? bottom - top + 1 : 0;
}

} // namespace

TEST(DeviceContextMapping, ConvertsPointsBothWaysWithRoundingHalfAwayFromZero) {
    struct Case {
        int mapMode;
        int dpi;
        CPoint device;
        CPoint logical;
        bool deviceToLogical; // the direction this case checks; exact pairs check both
        bool logicalToDevice;
    };
    const Case cases[] = {
        {MM_LOENGLISH, kScreenDpi, {960, 960}, {1000, -1000}, true, true},
        {MM_LOENGLISH, kPrinterDpi, {12000, 12000}, {1000, -1000}, true, true},
        {MM_LOENGLISH, kScreenDpi, {0, 0}, {0, 0}, true, true},
        {MM_LOENGLISH, kScreenDpi, {-96, -480}, {-100, 500}, true, true},
        {MM_LOENGLISH, kPrinterDpi, {12, -24}, {1, 2}, true, true},
        // 12 px at 96 dpi is 12.5 units: away from zero, both signs.
        {MM_LOENGLISH, kScreenDpi, {12, 12}, {13, -13}, true, false},
        {MM_LOENGLISH, kScreenDpi, {-12, -12}, {-13, 13}, true, false},
        // 5 px is 5.2 units; 5 units are 4.8 px.
        {MM_LOENGLISH, kScreenDpi, {5, 5}, {5, -5}, true, true},
        // 6 px at 1200 dpi is half a unit, 5 px less than half.
        {MM_LOENGLISH, kPrinterDpi, {6, 5}, {1, 0}, true, false},
        {MM_LOENGLISH, kPrinterDpi, {-6, -7}, {-1, 1}, true, false},
        {MM_TEXT, kScreenDpi, {17, -3}, {17, -3}, true, true},
        {MM_TEXT, kPrinterDpi, {17, 40000}, {17, 40000}, true, true},
    };
    for (const Case& c : cases) {
        Canvas canvas(4, 4, c.dpi);
        canvas.dc().SetMapMode(c.mapMode);
        SCOPED_TRACE(testing::Message()
                     << "mode " << c.mapMode << " at " << c.dpi << " dpi, device (" << c.device.x
                     << ", " << c.device.y << "), logical (" << c.logical.x << ", " << c.logical.y
                     << ")");
        if (c.deviceToLogical) {
            CPoint pt = c.device;
            canvas.dc().DPtoLP(&pt);
            EXPECT_EQ(pt, c.logical);
        }
        if (c.logicalToDevice) {
            CPoint pt = c.logical;
            canvas.dc().LPtoDP(&pt);
            EXPECT_EQ(pt, c.device);
        }
    }
}

TEST(DeviceContextMapping, ConvertsRectsAndPointArrays) {
    Canvas screen(4, 4, kScreenDpi);
    EXPECT_EQ(screen.dc().SetMapMode(MM_LOENGLISH), MM_TEXT);
    CRect client(0, 0, 960, 480);
    screen.dc().DPtoLP(&client);
    EXPECT_EQ(client, CRect(0, 0, 1000, -500));
    screen.dc().LPtoDP(&client);
    EXPECT_EQ(client, CRect(0, 0, 960, 480));

    Canvas printer(4, 4, kPrinterDpi, true);
    printer.dc().SetMapMode(MM_LOENGLISH);
    CRect page(0, 0, 9600, 12600);
    printer.dc().DPtoLP(&page);
    EXPECT_EQ(page, CRect(0, 0, 800, -1050));

    CPoint points[] = {{0, 0}, {1200, 2400}, {-120, 60}};
    printer.dc().DPtoLP(points, 3);
    EXPECT_EQ(points[0], CPoint(0, 0));
    EXPECT_EQ(points[1], CPoint(100, -200));
    EXPECT_EQ(points[2], CPoint(-10, -5));

    EXPECT_EQ(printer.dc().SetMapMode(MM_TEXT), MM_LOENGLISH);
    EXPECT_EQ(printer.dc().SetMapMode(3), 0) << "an unknown mode is refused";
    EXPECT_EQ(printer.dc().GetMapMode(), MM_TEXT);
}

TEST(DeviceContext, KnowsWhetherItPrints) {
    Canvas screen(4, 4, kScreenDpi, false);
    Canvas printer(4, 4, kPrinterDpi, true);
    EXPECT_FALSE(screen.dc().IsPrinting());
    EXPECT_TRUE(printer.dc().IsPrinting());
}

// Pens and fonts alike: the first selection gives back the context's own
// stock object, each later one the object it replaced; an object never
// created is refused and changes nothing.
template <class Object>
void ExpectSelectionChain(CDC& dc, Object& first, Object& second, Object& neverCreated) {
    Object* stock = dc.SelectObject(&first);
    ASSERT_NE(stock, nullptr);
    EXPECT_NE(stock, &first);
    EXPECT_EQ(dc.SelectObject(&second), &first);
    EXPECT_EQ(dc.SelectObject(stock), &second);
    EXPECT_EQ(dc.SelectObject(&neverCreated), nullptr);
    EXPECT_EQ(dc.SelectObject(&first), stock);
    EXPECT_EQ(dc.SelectObject(stock), &first);
}

TEST(DeviceContextObjects, SelectObjectReturnsWhatItReplaced) {
    Canvas canvas(4, 4, kScreenDpi);
    CPen red(PS_SOLID, 3, RGB(255, 0, 0));
    CPen blue(PS_SOLID, 1, RGB(0, 0, 255));
    CPen neverPen;
    ExpectSelectionChain(canvas.dc(), red, blue, neverPen);

    const LOGFONT big = SerifFont(100);
    const LOGFONT small = SerifFont(20);
    CFont bigFont, smallFont, neverFont;
    ASSERT_TRUE(bigFont.CreateFontIndirect(&big));
    ASSERT_TRUE(smallFont.CreateFontIndirect(&small));
    ExpectSelectionChain(canvas.dc(), bigFont, smallFont, neverFont);
}

TEST(DeviceContextObjects, CurrentFontDescribesTheSelectedFont) {
    Canvas canvas(4, 4, kScreenDpi);
    CDC& dc = canvas.dc();
    dc.SetMapMode(MM_LOENGLISH);

    LOGFONT initial;
    ASSERT_NE(dc.GetCurrentFont()->GetLogFont(&initial), 0);
    EXPECT_NE(initial.lfHeight, 0);
    EXPECT_EQ(initial.lfWeight, FW_NORMAL);
    EXPECT_EQ(initial.lfCharSet, 0);
    EXPECT_GT(std::strlen(initial.lfFaceName), 0u);
    // The default GUI font is a few points tall: a tenth of an inch or so.
    EXPECT_LT(std::abs(initial.lfHeight), 30);
    EXPECT_GT(std::abs(initial.lfHeight), 5);

    LOGFONT bold = SerifFont(50);
    bold.lfWeight = FW_BOLD;
    bold.lfUnderline = 1;
    CFont font;
    font.CreateFontIndirect(&bold);
    CFont* previous = dc.SelectObject(&font);
    LOGFONT now;
    ASSERT_NE(dc.GetCurrentFont()->GetLogFont(&now), 0);
    EXPECT_EQ(now.lfHeight, 50);
    EXPECT_EQ(now.lfWeight, FW_BOLD);
    EXPECT_EQ(now.lfUnderline, 1);
    EXPECT_STREQ(now.lfFaceName, "Times New Roman");
    dc.SelectObject(previous);
    ASSERT_NE(dc.GetCurrentFont()->GetLogFont(&now), 0);
    EXPECT_EQ(now.lfHeight, initial.lfHeight);
    EXPECT_STREQ(now.lfFaceName, initial.lfFaceName);
}

// Objects deleted, or gone, while still selected: the context keeps drawing
// with what it took at selection, and the sanitizers see no stale read.
TEST(DeviceContextObjects, SurvivesObjectsDeletedWhileSelected) {
    Canvas canvas(200, 100, kScreenDpi);
    CDC& dc = canvas.dc();
    {
        CPen pen(PS_SOLID, 5, RGB(255, 0, 0));
        const LOGFONT lf = SerifFont(40);
        CFont font;
        font.CreateFontIndirect(&lf);
        dc.SelectObject(&pen);
        dc.SelectObject(&font);
        pen.DeleteObject();
        font.DeleteObject();
    }
    LOGFONT now;
    ASSERT_NE(dc.GetCurrentFont()->GetLogFont(&now), 0);
    EXPECT_EQ(now.lfHeight, 40);
    dc.MoveTo(10, 80);
    dc.LineTo(190, 80);
    CRect box(10, 10, 100, 60);
    dc.DrawText("Q", 1, &box, DT_NOCLIP);
    const QImage& image = canvas.Finish();
    EXPECT_EQ(image.pixel(100, 80), qRgb(255, 0, 0));
    EXPECT_EQ(image.pixel(11, 11), qRgb(255, 255, 255)) << "the text box";
}

TEST(DeviceContextDrawing, ColoursAndModesReturnThePreviousOnes) {
    Canvas canvas(4, 4, kScreenDpi);
    CDC& dc = canvas.dc();
    EXPECT_EQ(dc.SetTextColor(RGB(0, 0, 200)), RGB(0, 0, 0));
    EXPECT_EQ(dc.SetTextColor(RGB(200, 0, 0)), RGB(0, 0, 200));
    EXPECT_EQ(dc.SetBkColor(RGB(1, 2, 3)), RGB(255, 255, 255));
    EXPECT_EQ(dc.SetBkColor(RGB(255, 255, 255)), RGB(1, 2, 3));
    EXPECT_EQ(dc.SetBkMode(TRANSPARENT), OPAQUE);
    EXPECT_EQ(dc.SetBkMode(OPAQUE), TRANSPARENT);
}

// The board's kind of picture on a 96-dpi screen in hundredths of an inch:
// a grid line, a grey square given with its lower y in top, and a glyph on
// its white box.
TEST(DeviceContextDrawing, LineFillAndGlyphLandWhereTheyBelong) {
    Canvas canvas(400, 400, kScreenDpi);
    CDC& dc = canvas.dc();
    dc.SetMapMode(MM_LOENGLISH);

    CPen pen(PS_SOLID, 3, RGB(255, 50, 50));
    CPen* oldPen = dc.SelectObject(&pen);
    dc.MoveTo(50, -50);
    dc.LineTo(350, -50); // device y 48, x 48 to 336
    dc.MoveTo(50, -50);
    dc.LineTo(50, -350); // device x 48, y 48 to 336
    dc.SelectObject(oldPen);

    const CRect grey(100, -250, 200, -150); // device x 96..192, y 144..240
    dc.FillSolidRect(&grey, RGB(200, 200, 200));
    dc.FillSolidRect(250, -300, 50, 50, RGB(0, 200, 0)); // device x 240..288, y 240..288

    const LOGFONT lf = SerifFont(100); // a cell of 96 px
    CFont font;
    font.CreateFontIndirect(&lf);
    CFont* oldFont = dc.SelectObject(&font);
    dc.SetTextColor(RGB(0, 0, 200));
    dc.SetBkColor(RGB(255, 255, 255));
    const CSize extent = dc.GetTextExtent("Q", 1);
    CRect textRect(260, -100, 260, -100); // device (250, 96); right and bottom do not matter
    dc.DrawText("Q", 1, &textRect, DT_NOCLIP);
    dc.SelectObject(oldFont);
    const QImage& image = canvas.Finish();

    const QRgb line = qRgb(255, 50, 50);
    EXPECT_EQ(image.pixel(200, 48), line) << "on the horizontal line";
    EXPECT_EQ(image.pixel(48, 200), line) << "on the vertical line";
    EXPECT_EQ(RunHeight(image, 200, 48, line), 3) << "3 units are 3 px here";
    EXPECT_EQ(image.pixel(200, 55), kPaper) << "beside the line";
    EXPECT_EQ(image.pixel(345, 48), kPaper) << "past the line's end";

    EXPECT_EQ(image.pixel(97, 145), qRgb(200, 200, 200));
    EXPECT_EQ(image.pixel(191, 239), qRgb(200, 200, 200));
    EXPECT_EQ(image.pixel(192, 200), kPaper) << "right edge excluded";
    EXPECT_EQ(image.pixel(150, 240), kPaper) << "bottom edge excluded";
    EXPECT_EQ(image.pixel(95, 200), kPaper);
    EXPECT_EQ(image.pixel(264, 264), qRgb(0, 200, 0));
    EXPECT_EQ(image.pixel(289, 264), kPaper);

    // The glyph: its box starts at (250, 96) and is as large as the extent.
    const int boxWidth = static_cast<int>(std::lround(extent.cx * 0.96));
    const int boxHeight = static_cast<int>(std::lround(extent.cy * 0.96));
    EXPECT_NEAR(boxHeight, 96, 1);
    ASSERT_GT(boxWidth, 20);
    EXPECT_EQ(image.pixel(250, 96), qRgb(255, 255, 255)) << "box's top-left corner";
    EXPECT_EQ(image.pixel(249, 110), kPaper) << "left of the box";
    EXPECT_EQ(image.pixel(260, 95), kPaper) << "above the box";
    EXPECT_EQ(image.pixel(250 + boxWidth - 1, 96 + boxHeight - 1), qRgb(255, 255, 255));
    EXPECT_EQ(image.pixel(250 + boxWidth + 1, 110), kPaper) << "right of the box";
    EXPECT_EQ(image.pixel(260, 96 + boxHeight + 1), kPaper) << "below the box";
    int ink = 0;
    for (int y = 96; y < 96 + boxHeight; ++y)
        for (int x = 250; x < 250 + boxWidth; ++x)
            ink += image.pixel(x, y) == ToRgb(RGB(0, 0, 200)) ? 1 : 0;
    EXPECT_GT(ink, 100) << "solid glyph pixels inside the text box";
}

TEST(DeviceContextDrawing, TransparentTextHasNoBoxAndClippingNeedsNoNoclip) {
    Canvas canvas(200, 200, kScreenDpi);
    CDC& dc = canvas.dc();
    const LOGFONT lf = SerifFont(80);
    CFont font;
    font.CreateFontIndirect(&lf);
    dc.SelectObject(&font);
    dc.SetBkMode(TRANSPARENT);
    CRect free(0, 0, 0, 0);
    dc.DrawText("Q", 1, &free, DT_NOCLIP);
    dc.SetBkMode(OPAQUE);
    CRect clipped(100, 100, 110, 110);
    dc.DrawText("Q", 1, &clipped, DT_TOP | DT_LEFT);
    const QImage& image = canvas.Finish();
    EXPECT_EQ(image.pixel(1, 1), kPaper) << "no box without the opaque mode";
    EXPECT_EQ(image.pixel(101, 101), qRgb(255, 255, 255)) << "box inside the rectangle";
    EXPECT_EQ(image.pixel(115, 101), kPaper) << "nothing past the rectangle";
    EXPECT_EQ(image.pixel(101, 115), kPaper);
}

// Wide pens are as wide as their logical width on any device.
TEST(DeviceContextDrawing, PenWidthFollowsTheResolution) {
    struct Case {
        int dpi;
        int width;
        int mapMode;
        int pixels;
    };
    const Case cases[] = {
        {kScreenDpi, 3, MM_LOENGLISH, 3},   {kScreenDpi, 30, MM_LOENGLISH, 29},
        {kPrinterDpi, 3, MM_LOENGLISH, 36}, {kScreenDpi, 0, MM_LOENGLISH, 1},
        {kPrinterDpi, 7, MM_TEXT, 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << " units at " << c.dpi << " dpi");
        Canvas canvas(100, 100, c.dpi);
        canvas.dc().SetMapMode(c.mapMode);
        CPen pen(PS_SOLID, c.width, RGB(0, 0, 0));
        canvas.dc().SelectObject(&pen);
        CPoint from(10, 50), to(90, 50); // device coordinates, whatever the mode
        canvas.dc().DPtoLP(&from);
        canvas.dc().DPtoLP(&to);
        canvas.dc().MoveTo(from.x, from.y);
        canvas.dc().LineTo(to.x, to.y);
        const QImage& image = canvas.Finish();
        EXPECT_EQ(RunHeight(image, 50, 50, qRgb(0, 0, 0)), c.pixels);
    }
}

// A positive height is the cell height; the same logical height has the
// same physical size on the screen and on the printer.
TEST(DeviceContextFonts, PositiveHeightIsTheCellHeightOnEveryDevice) {
    struct Case {
        int dpi;
        LONG height;
    };
    const Case cases[] = {{kScreenDpi, 20}, {kScreenDpi, 100}, {kScreenDpi, 300},
                          {kPrinterDpi, 5}, {kPrinterDpi, 25}, {kPrinterDpi, 100}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.height << " units at " << c.dpi << " dpi");
        const int side = static_cast<int>(c.height * c.dpi / 100 + 20);
        Canvas canvas(side, side, c.dpi);
        canvas.dc().SetMapMode(MM_LOENGLISH);
        const LOGFONT lf = SerifFont(c.height);
        CFont font;
        font.CreateFontIndirect(&lf);
        canvas.dc().SelectObject(&font);
        const CSize extent = canvas.dc().GetTextExtent("Q", 1);
        // Transparent ink on an opaque box: the box is the cell.
        canvas.dc().SetTextColor(RGB(255, 255, 255));
        CRect at(0, 0, 0, 0);
        canvas.dc().DrawText("Q", 1, &at, DT_NOCLIP);
        const QImage& image = canvas.Finish();
        const double expected = c.height * c.dpi / 100.0;
        EXPECT_NEAR(RunHeight(image, 1, 1, qRgb(255, 255, 255)), expected, 1.0);
        EXPECT_NEAR(extent.cy, c.height, 100.0 / c.dpi + 0.5);
    }
}

TEST(DeviceContextFonts, TextExtentInLogicalUnitsKeepsItsSizeAcrossResolutions) {
    const char* const text = "Q 0 Velmar";
    for (const LONG height : {-40L, 40L, 120L}) {
        SCOPED_TRACE(testing::Message() << "height " << height);
        Canvas screen(4, 4, kScreenDpi);
        Canvas printer(4, 4, kPrinterDpi, true);
        CSize extents[2];
        int i = 0;
        for (Canvas* canvas : {&screen, &printer}) {
            canvas->dc().SetMapMode(MM_LOENGLISH);
            const LOGFONT lf = SerifFont(height);
            CFont font;
            font.CreateFontIndirect(&lf);
            CFont* old = canvas->dc().SelectObject(&font);
            extents[i++] = canvas->dc().GetTextExtent(text, static_cast<int>(std::strlen(text)));
            canvas->dc().SelectObject(old);
        }
        // Within a few per cent: the screen's hinting rounds to whole pixels.
        EXPECT_NEAR(extents[0].cx, extents[1].cx, extents[1].cx * 0.05 + 2);
        EXPECT_NEAR(extents[0].cy, extents[1].cy, 2);
        if (height < 0)
            EXPECT_GT(extents[1].cy, -height) << "an em height: the cell is taller";
        else
            EXPECT_NEAR(extents[1].cy, height, 1);
    }
    // The device's own font too keeps its physical size.
    Canvas screen(4, 4, kScreenDpi);
    Canvas printer(4, 4, kPrinterDpi, true);
    screen.dc().SetMapMode(MM_LOENGLISH);
    printer.dc().SetMapMode(MM_LOENGLISH);
    EXPECT_NEAR(screen.dc().GetTextExtent("0000", 4).cx, printer.dc().GetTextExtent("0000", 4).cx,
                4);
}

TEST(DeviceContextFonts, WeightAndStyleAreHonoured) {
    Canvas canvas(4, 4, kScreenDpi);
    canvas.dc().SetMapMode(MM_LOENGLISH);
    LOGFONT lf = SerifFont(100);
    CFont regular;
    regular.CreateFontIndirect(&lf);
    lf.lfWeight = FW_BOLD;
    CFont bold;
    bold.CreateFontIndirect(&lf);
    const char* const text = "Velmar queens";
    canvas.dc().SelectObject(&regular);
    const LONG regularWidth = canvas.dc().GetTextExtent(text, 13).cx;
    canvas.dc().SelectObject(&bold);
    const LONG boldWidth = canvas.dc().GetTextExtent(text, 13).cx;
    EXPECT_GT(boldWidth, regularWidth) << "bold glyphs are wider";
}

TEST(FontFamilies, FaceNamesResolveToInstalledTwins) {
    struct Case {
        const char* face;
        const char* family;
    };
    const Case cases[] = {
        {"MS Sans Serif", "Liberation Sans"},
        {"ms sans serif", "Liberation Sans"},
        {"Times New Roman", "Liberation Serif"},
        {"Liberation Mono", "Liberation Mono"},
    };
    for (const Case& c : cases) {
        const QFontInfo info(QFont(fw::ResolveFontFamily(c.face)));
        EXPECT_EQ(info.family().toStdString(), c.family) << c.face;
    }
    EXPECT_TRUE(fw::ResolveFontFamily("").isEmpty());
    EXPECT_TRUE(fw::ResolveFontFamily(nullptr).isEmpty());
}

// Wide lines end in round caps half the pen's width past their ends, so two
// grid lines meeting at a corner close it without a square overhang.
TEST(DeviceContextDrawing, WideLinesEndRound) {
    Canvas canvas(200, 100, kScreenDpi);
    CPen pen(PS_SOLID, 29, RGB(0, 0, 0)); // MM_TEXT: 29 px
    canvas.dc().SelectObject(&pen);
    canvas.dc().MoveTo(50, 50);
    canvas.dc().LineTo(150, 50);
    const QImage& image = canvas.Finish();
    const QRgb ink = qRgb(0, 0, 0);
    EXPECT_EQ(image.pixel(160, 50), ink) << "the cap reaches past the end";
    EXPECT_EQ(image.pixel(40, 50), ink);
    EXPECT_EQ(image.pixel(150, 62), ink) << "full width at the end point";
    EXPECT_EQ(image.pixel(161, 62), kPaper) << "round, not square";
    EXPECT_EQ(image.pixel(166, 50), kPaper) << "no further than half the width";
}
