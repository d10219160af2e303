// The Open and Save As dialogs: no filter and no default extension of the
// program's own, run through the testing seam.
#include "framework/fwqt.h"
#include "framework/modal.h"
#include "framework/msgbox.h"

#include <QFileDialog>
#include <QFileInfo>

namespace fw {

QString AskFileName(bool bOpen, const QString& proposed) {
    const QString caption = bOpen ? QStringLiteral("Open") : QStringLiteral("Save As");
    QFileDialog dialog(ModalParent(), caption);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    // Replacing a file is asked below, through the seam like every question.
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    dialog.setAcceptMode(bOpen ? QFileDialog::AcceptOpen : QFileDialog::AcceptSave);
    dialog.setFileMode(bOpen ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    if (!proposed.isEmpty())
        dialog.selectFile(proposed);
    ModalInfo info;
    info.kind = ModalKind::FileDialog;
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
