// Reading a rendered board: its colours, the ink of queen glyphs, and a way
// to keep the pictures of a run for a look (VELMAR_PICTURES names a folder).
#pragma once

#include "framework/types.h"

#include <QImage>
#include <QRect>

#include <string>

// The colours of the picture.
inline constexpr COLORREF kRed = RGB(255, 50, 50);
inline constexpr COLORREF kGreen = RGB(50, 255, 50);
inline constexpr COLORREF kBlack = RGB(0, 0, 0);
inline constexpr COLORREF kGrey = RGB(200, 200, 200);

bool IsColour(QRgb pixel, COLORREF colour, int nTolerance = 12);
// Pixels of a queen glyph's ink inside rect: strongly blue, or strongly red.
int CountBlueInk(const QImage& image, QRect rect);
int CountRedInk(const QImage& image, QRect rect);
// "(r, g, b)" for messages.
std::string Describe(QRgb pixel);

// Writes image as <name>.png into the folder VELMAR_PICTURES names, if set.
void SavePicture(const QImage& image, const std::string& name);
