// The toolbar strip and the icons, read with Qt's XPM reader: their sizes,
// the 16-colour palette they are limited to, and the toolbar's background,
// which the framework replaces by the button face colour.
#include "tests/support/script_fixture.h"

#include <QImage>

#include <map>
#include <set>
#include <string>
#include <utility>

namespace {

// Loads each XPM into a QImage with one fixed pixel format and judges it by counting its colours.
// Images gathers the five pictures with their expected sizes, Load converts them, and Colours
// returns the histogram that the tests compare with this palette. The palette entries come from
// qRgb and so have full alpha, which is why Colours stores its keys in the same form.
const std::set<QRgb> kStandardPalette = {
    qRgb(0, 0, 0),       qRgb(128, 0, 0),   qRgb(0, 128, 0),   qRgb(128, 128, 0),
    qRgb(0, 0, 128),     qRgb(128, 0, 128), qRgb(0, 128, 128), qRgb(192, 192, 192),
    qRgb(128, 128, 128), qRgb(255, 0, 0),   qRgb(0, 255, 0),   qRgb(255, 255, 0),
    qRgb(0, 0, 255),     qRgb(255, 0, 255), qRgb(0, 255, 255), qRgb(255, 255, 255),
};
const QRgb kButtonFace = qRgb(192, 192, 192);

// A null XPM gives a null image, which the callers detect by isNull or by the size. ARGB32 gives a
// transparent XPM colour an alpha of 0, which the mask checks rely on.
QImage Load(XpmData xpm) {
    return xpm ? QImage(xpm).convertToFormat(QImage::Format_ARGB32) : QImage();
}

// Opaque colours by pixel count; fully transparent pixels are the icon's mask.
std::map<QRgb, int> Colours(const QImage& image, int x0, int y0, int w, int h) {
    // The rectangle must lie inside the image, as nothing here clips it.
    std::map<QRgb, int> counts;
    for (int y = y0; y < y0 + h; ++y)
        for (int x = x0; x < x0 + w; ++x) {
            const QRgb p = image.pixel(x, y);
            if (qAlpha(p) != 0)
                ++counts[p | 0xFF000000u];
        }
    return counts;
}

// Drops the alpha, so the button face reads "#C0C0C0" in messages.
std::string Hex(QRgb p) {
    char text[16];
    std::snprintf(text, sizeof text, "#%06X", p & 0xFFFFFFu);
    return text;
}

struct ImageCase {
    const char* name;
    XpmData xpm;
    int width, height;
    bool mayBeTransparent;
};

// One missing resource empties the whole list, so the caller's check for five images fails before
// a null pointer is followed.
std::vector<ImageCase> Images() {
    const CBitmapResource* toolbar = fw::FindBitmap(IDR_MAINFRAME);
    const CIconResource* app = fw::FindIcon(IDR_MAINFRAME);
    const CIconResource* doc = fw::FindIcon(IDR_VELMARTYPE);
    if (!toolbar || !app || !doc)
        return {};
    return {
        {"toolbar", toolbar->xpm, 128, 15, false},
        {"program icon 32", app->xpm32, 32, 32, false},
        {"program icon 16", app->xpm16, 16, 16, false},
        {"board icon 32", doc->xpm32, 32, 32, true},
        {"board icon 16", doc->xpm16, 16, 16, true},
    };
}

using ImagesTest = ResourceScriptTest;

TEST_F(ImagesTest, EachImageHasItsSizeAndAtMostTheSixteenStandardColours) {
    const std::vector<ImageCase> images = Images();
    ASSERT_EQ(images.size(), 5u) << "toolbar bitmap or an icon is missing";
    for (const ImageCase& c : images) {
        SCOPED_TRACE(c.name);
        const QImage image = Load(c.xpm);
        ASSERT_FALSE(image.isNull()) << "Qt cannot read the XPM";
        EXPECT_EQ(image.width(), c.width);
        EXPECT_EQ(image.height(), c.height);
        bool transparent = false;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                transparent |= qAlpha(image.pixel(x, y)) == 0;
        // The check goes one way: a board icon may have transparent pixels but need not.
        if (!c.mayBeTransparent) {
            EXPECT_FALSE(transparent);
        }
        // Transparent pixels are not counted, so a masked icon can use all sixteen colours besides
        // its mask.
        const auto colours = Colours(image, 0, 0, image.width(), image.height());
        EXPECT_LE(colours.size(), 16u);
        EXPECT_GE(colours.size(), 2u) << "a blank image";
        for (const auto& [colour, count] : colours)
            EXPECT_TRUE(kStandardPalette.count(colour))
                << Hex(colour) << " is not in the standard palette (" << count << " pixels)";
    }
}

// Each of the eight buttons has a picture on the button face colour.
TEST_F(ImagesTest, ToolbarImagesStandOnTheButtonFace) {
    const CBitmapResource* bitmap = fw::FindBitmap(IDR_MAINFRAME);
    ASSERT_NE(bitmap, nullptr);
    const QImage strip = Load(bitmap->xpm);
    // The size must be right before pixels are read: eight cells of 16 pixels make 128, and the
    // last cell starts at x 112.
    ASSERT_EQ(strip.width(), 128);
    ASSERT_EQ(strip.height(), 15);
    for (int button = 0; button < 8; ++button) {
        SCOPED_TRACE("button image " + std::to_string(button + 1));
        const int x0 = button * 16;
        for (const auto& [x, y] : {std::pair{0, 0}, {15, 0}, {0, 14}, {15, 14}})
            EXPECT_EQ(Hex(strip.pixel(x0 + x, y)), Hex(kButtonFace)) << "corner " << x << ", " << y;
        const auto colours = Colours(strip, x0, 0, 16, 15);
        const auto face = colours.find(kButtonFace);
        // A cell has 240 pixels. With 220 in the face colour, 20 are drawn and the check just
        // passes; a cell without the face colour counts as fully drawn, but its corners have
        // already failed.
        const int drawn = 16 * 15 - (face == colours.end() ? 0 : face->second);
        EXPECT_GE(drawn, 20) << "hardly anything drawn";
    }
}

// The program's icon is a white Q outlined in black on a chequer of two greys.
TEST_F(ImagesTest, ProgramIconShowsAWhiteLetterOnAGreyChequer) {
    const CIconResource* icon = fw::FindIcon(IDR_MAINFRAME);
    ASSERT_NE(icon, nullptr);
    for (XpmData xpm : {icon->xpm32, icon->xpm16}) {
        const QImage image = Load(xpm);
        ASSERT_FALSE(image.isNull());
        // Only the presence of the four colours is tested, in both sizes; further colours and the
        // arrangement of the pixels are left open.
        const auto colours = Colours(image, 0, 0, image.width(), image.height());
        for (QRgb needed :
             {qRgb(255, 255, 255), qRgb(0, 0, 0), qRgb(192, 192, 192), qRgb(128, 128, 128)})
            EXPECT_TRUE(colours.count(needed)) << image.width() << " px lacks " << Hex(needed);
    }
}

} // namespace
