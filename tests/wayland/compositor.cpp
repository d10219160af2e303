// The compositor's picture through weston-screenshooter, which writes a PNG
// file into its working folder; and widgets found in it by their pixels.
#include "tests/wayland/compositor.h"

#include "tests/support/input.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QPixmap>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>

QImage CompositorPicture() {
    LetTheCompositorCatchUp();
    QTemporaryDir folder;
    if (!folder.isValid())
        return {};
    QProcess shooter;
    shooter.setWorkingDirectory(folder.path());
    shooter.start(QStringLiteral("weston-screenshooter"), {});
    // The program keeps answering the compositor while the picture is taken.
    QElapsedTimer clock;
    clock.start();
    while (!shooter.waitForFinished(10) && clock.elapsed() < 10000)
        QCoreApplication::processEvents();
    if (shooter.state() != QProcess::NotRunning) {
        shooter.kill();
        shooter.waitForFinished();
        return {};
    }
    const QStringList files = QDir(folder.path()).entryList({QStringLiteral("*.png")}, QDir::Files);
    if (files.isEmpty())
        return {};
    return QImage(QDir(folder.path()).filePath(files.first()))
        .convertToFormat(QImage::Format_RGB32);
}

void LetTheCompositorCatchUp() {
    Idle();
    // A frame is committed at the compositor's next frame callback.
    QTest::qWait(120);
    Idle();
}

namespace {

// The widget's picture row y matches the picture at (x, y0) onwards.
bool RowMatches(const QImage& picture, int x, int y, const QImage& own, int row) {
    const auto* theirs = reinterpret_cast<const QRgb*>(picture.constScanLine(y)) + x;
    const auto* mine = reinterpret_cast<const QRgb*>(own.constScanLine(row));
    for (int i = 0; i < own.width(); ++i)
        if ((theirs[i] & 0xFFFFFF) != (mine[i] & 0xFFFFFF))
            return false;
    return true;
}

} // namespace

std::optional<QPoint> FindWidget(const QImage& picture, QWidget* widget) {
    const QImage own = widget->grab().toImage().convertToFormat(QImage::Format_RGB32);
    if (own.isNull() || own.width() > picture.width() || own.height() > picture.height())
        return std::nullopt;
    // Every row of the widget's picture must match: three rows are tried
    // first, which rules out nearly every wrong place at once.
    const int rows[] = {own.height() / 2, own.height() / 4, own.height() * 3 / 4};
    for (int y = 0; y + own.height() <= picture.height(); ++y)
        for (int x = 0; x + own.width() <= picture.width(); ++x) {
            bool bMatch = true;
            for (int row : rows)
                bMatch = bMatch && RowMatches(picture, x, y + row, own, row);
            for (int row = 0; bMatch && row < own.height(); ++row)
                bMatch = RowMatches(picture, x, y + row, own, row);
            if (bMatch)
                return QPoint(x, y);
        }
    return std::nullopt;
}
