// The Open and Save As dialogs: no filter and no default extension of the
// program's own. People get the desktop's own file dialog; a test script,
// which acts on widgets, gets Qt's, run through the testing seam.
#include "framework/internal/fwqt.h"
#include "framework/internal/modal.h"
#include "framework/msgbox.h"

#include <QFile>
#include <QFileDialog>
#include <QFileInfo>

#include <unistd.h>

namespace fw {

namespace {

bool TooLong(const QString& path) {
    const QFileInfo info(path);
    if (info.exists())
        return false;
    long nMax = ::pathconf(QFile::encodeName(info.path()).constData(), _PC_NAME_MAX);
    if (nMax <= 0)
        nMax = 255;
    return QFile::encodeName(info.fileName()).size() > nMax;
}

void SayTooLong() {
    AfxMessageBox("The file name is too long.", MB_OK | MB_ICONWARNING);
}

// Qt's dialog ignores OK without a word when a new file's name is longer
// than its folder allows; say so and keep the dialog open instead. A
// desktop dialog leaves this widget unshown and has closed by the time it
// accepts: AskFileName tells and asks again.
class FileNameDialog : public QFileDialog {
public:
    using QFileDialog::QFileDialog;

    void accept() override {
        const QStringList files = selectedFiles();
        if (!testAttribute(Qt::WA_DontShowOnScreen) && acceptMode() == AcceptSave &&
            !files.isEmpty() && TooLong(files.constFirst())) {
            SayTooLong();
            return;
        }
        QFileDialog::accept();
    }
};

} // namespace

void UseDesktopDialogUnlessScripted(QFileDialog& dialog) {
    dialog.setOption(QFileDialog::DontUseNativeDialog, fw::HasModalScript());
}

QString AskFileName(bool bOpen, const QString& proposed) {
    const QString caption = bOpen ? QStringLiteral("Open") : QStringLiteral("Save As");
    FileNameDialog dialog(ModalParent(), caption);
    UseDesktopDialogUnlessScripted(dialog);
    // Replacing a file is asked below, through the seam like every question.
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    dialog.setAcceptMode(bOpen ? QFileDialog::AcceptOpen : QFileDialog::AcceptSave);
    dialog.setFileMode(bOpen ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    if (!proposed.isEmpty())
        dialog.selectFile(proposed);
    fw::ModalInfo info;
    info.kind = fw::ModalKind::FileDialog;
    info.text = FromQ(caption);
    while (ExecModal(&dialog, info) == QDialog::Accepted && !dialog.selectedFiles().isEmpty()) {
        const QString path = dialog.selectedFiles().constFirst();
        // Asked again, the dialog starts from the name just given.
        dialog.selectFile(path);
        if (bOpen)
            return path;
        if (TooLong(path)) {
            SayTooLong();
            continue;
        }
        if (!QFileInfo::exists(path))
            return path;
        const std::string question =
            FromQ(QFileInfo(path).fileName()) + " already exists.\nDo you want to replace it?";
        if (AfxMessageBox(question.c_str(), MB_YESNO | MB_ICONWARNING) == IDYES)
            return path;
    }
    return QString();
}

} // namespace fw
