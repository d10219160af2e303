// Reading pictures: a rendered board's colours, the ink of queen glyphs, a
// printed PDF page as an image, and a way to keep the pictures of a run for
// a look (VELMAR_PICTURES names a folder).
#pragma once

#include "framework/types.h"

#include <QImage>
#include <QRect>
#include <QString>

#include <string>

// The colours of a board's picture, by what they show.
inline constexpr COLORREF kErrorGridColor = RGB(255, 50, 50);
inline constexpr COLORREF kSolvedGridColor = RGB(50, 255, 50);
inline constexpr COLORREF kGridColor = RGB(0, 0, 0);
inline constexpr COLORREF kAttackedSquareColor = RGB(200, 200, 200);

bool IsColour(QRgb pixel, COLORREF colour, int nTolerance = 12);
// Pixels of a queen glyph's ink inside rect: strongly blue, or strongly red.
int CountBlueInk(const QImage& image, QRect rect);
int CountRedInk(const QImage& image, QRect rect);
// "(r, g, b)" for messages.
std::string Describe(QRgb pixel);

// Writes image as <name>.png into the folder VELMAR_PICTURES names, if set.
void SavePicture(const QImage& image, const std::string& name);

// The first page of a PDF file at 150 dots an inch, without smoothing, read
// back from <prefix>.png, where it is written.
QImage RasterizePdf(const QString& pdf, const QString& prefix);
// The number of pages of a PDF file, -1 when it cannot be read.
int PdfPageCount(const QString& pdf);
