// The Open and Save As dialogs: no filter and no default extension of the
// program's own, run through the testing seam.
#include "framework/msgbox.h"
#include "framework/qt/fwqt.h"
#include "framework/qt/modal.h"

#include <QFile>
#include <QFileDialog>
#include <QFileInfo>

#include <unistd.h>

namespace fw {

namespace {

// Qt's dialog ignores OK without a word when a new file's name is longer
// than its folder allows; say so and keep the dialog open instead.
class FileNameDialog : public QFileDialog {
public:
    using QFileDialog::QFileDialog;

    void accept() override {
        const QStringList files = selectedFiles();
        if (acceptMode() == AcceptSave && !files.isEmpty() && TooLong(files.constFirst())) {
            AfxMessageBox("The file name is too long.", MB_OK | MB_ICONWARNING);
            return;
        }
        QFileDialog::accept();
    }

private:
    static bool TooLong(const QString& path) {
        const QFileInfo info(path);
        if (info.exists())
            return false;
        long nMax = ::pathconf(QFile::encodeName(info.path()).constData(), _PC_NAME_MAX);
        if (nMax <= 0)
            nMax = 255;
        return QFile::encodeName(info.fileName()).size() > nMax;
    }
};

} // namespace

QString AskFileName(bool bOpen, const QString& proposed) {
    const QString caption = bOpen ? QStringLiteral("Open") : QStringLiteral("Save As");
    FileNameDialog dialog(ModalParent(), caption);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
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
        if (bOpen || !QFileInfo::exists(path))
            return path;
        const std::string question =
            FromQ(QFileInfo(path).fileName()) + " already exists.\nDo you want to replace it?";
        if (AfxMessageBox(question.c_str(), MB_YESNO | MB_ICONWARNING) == IDYES)
            return path;
    }
    return QString();
}

} // namespace fw
