// Resources as Qt needs them: strings split into prompt and tooltip, XPM
// images and icons, and the windows that modal dialogs belong to.
#include "framework/internal/fwqt.h"
#include "framework/app.h"
#include "framework/wnd.h"

#include <QApplication>
#include <QFileInfo>
#include <QImage>
#include <QWidget>

namespace fw {

QString ResourceString(UINT id) {
    return ToQ(fw::FindString(id));
}

// A null psz reads as empty text, and text without a line break comes back whole.
QString FirstField(const char* psz) {
    return ToQ(psz).section('\n', 0, 0);
}

QString CommandPrompt(UINT id) {
    return ResourceString(id).section('\n', 0, 0);
}

// For the string "Open a file\nOpen" this gives "Open"; a string of one line has no second field,
// so the tip is empty.
QString CommandTip(UINT id) {
    return ResourceString(id).section('\n', 1, 1);
}

QImage LoadXpm(XpmData xpm) {
    return xpm ? QImage(xpm) : QImage();
}

QIcon LoadIcon(UINT id) {
    const CIconResource* icon = fw::FindIcon(id);
    QIcon result;
    if (!icon)
        return result;
    // Both sizes go into one icon, so Qt can pick the one nearer to the size it draws. An image
    // that is absent or does not load is skipped.
    for (XpmData xpm : {icon->xpm32, icon->xpm16})
        if (const QImage image = LoadXpm(xpm); !image.isNull())
            result.addPixmap(QPixmap::fromImage(image));
    return result;
}

QWidget* MainWidget() {
    CWnd* pMain = AfxGetMainWnd();
    return pMain ? pMain->m_hWnd : nullptr;
}

QWidget* ModalParent() {
    if (QWidget* modal = QApplication::activeModalWidget())
        return modal;
    return MainWidget();
}

bool IsNoRegularFile(const QString& path) {
    const QFileInfo info(path);
    // A path that names nothing yet gives false, so a new file can still be created there.
    return info.exists() && !info.isFile();
}

QString NotARegularFile(const QString& path) {
    return QStringLiteral("Cannot write to %1: it is not a regular file.").arg(path);
}

} // namespace fw
