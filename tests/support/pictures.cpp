// Colours and ink of a rendered board.
#include "tests/support/pictures.h"

#include <QColor>
#include <QProcess>
#include <QString>

#include <gtest/gtest.h>

#include <cstdlib>

// Measures the pixels of rendered images, and rasterises PDF pages so that they can be measured
// too. IsColour compares channel by channel, and the two ink counters share CountPixels and differ
// only in their predicate. The PDF functions run the poppler command-line tools and wait for them
// to finish.
bool IsColour(QRgb pixel, COLORREF colour, int nTolerance) {
    return std::abs(qRed(pixel) - GetRValue(colour)) <= nTolerance &&
           std::abs(qGreen(pixel) - GetGValue(colour)) <= nTolerance &&
           std::abs(qBlue(pixel) - GetBValue(colour)) <= nTolerance;
}

namespace {

template <typename Predicate> int CountPixels(const QImage& image, QRect rect, Predicate isInk) {
    int count = 0;
    // Clipping keeps pixel() within the image: a rect from x = -5 with width 10 is counted over x
    // = 0 to 4. Without an overlap the result is empty and the count 0.
    const QRect inside = rect.intersected(image.rect());
    // bottom() and right() are the last coordinates inside a QRect, hence <=.
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x)
            if (isInk(image.pixel(x, y)))
                ++count;
    return count;
}

} // namespace

int CountBlueInk(const QImage& image, QRect rect) {
    // Blue has to lead both other channels by more than 80: a pale edge pixel (150, 150, 255)
    // leads by 105 and counts, (180, 180, 255) leads by 75 and does not.
    return CountPixels(image, rect,
                       [](QRgb p) { return qBlue(p) - qRed(p) > 80 && qBlue(p) - qGreen(p) > 80; });
}

int CountRedInk(const QImage& image, QRect rect) {
    // A background of kRed passes as well, since 255 - 50 = 205.
    return CountPixels(image, rect,
                       [](QRgb p) { return qRed(p) - qGreen(p) > 80 && qRed(p) - qBlue(p) > 80; });
}

std::string Describe(QRgb pixel) {
    return std::string("(").append(std::to_string(qRed(pixel))) + ", " +
           std::to_string(qGreen(pixel)) + ", " + std::to_string(qBlue(pixel)) + ")";
}

void SavePicture(const QImage& image, const std::string& name) {
    // An unset or empty variable means that nothing is written.
    const char* pszFolder = std::getenv("VELMAR_PICTURES");
    if (pszFolder && *pszFolder)
        image.save(QString::fromStdString(std::string(pszFolder) + "/" + name + ".png"));
}

QImage RasterizePdf(const QString& pdf, const QString& prefix) {
    // With -singlefile the output is named prefix.png, without a page number. Antialiasing is off
    // so that edges are not blended into in-between colours.
    const int status = QProcess::execute(
        QStringLiteral("pdftoppm"),
        {QStringLiteral("-r"), QStringLiteral("150"), QStringLiteral("-png"),
         QStringLiteral("-singlefile"), QStringLiteral("-aa"), QStringLiteral("no"),
         QStringLiteral("-aaVector"), QStringLiteral("no"), pdf, prefix});
    EXPECT_EQ(status, 0) << "pdftoppm (poppler-utils) rasterises the page";
    return QImage(prefix + QStringLiteral(".png"));
}

int PdfPageCount(const QString& pdf) {
    QProcess info;
    info.start(QStringLiteral("pdfinfo"), {pdf});
    info.waitForFinished();
    // The number follows the six characters of "Pages:". If the tool gave no such line, the result
    // is -1.
    for (const QByteArray& line : info.readAllStandardOutput().split('\n'))
        if (line.startsWith("Pages:"))
            return line.mid(6).trimmed().toInt();
    return -1;
}
