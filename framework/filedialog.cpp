// The Open and Save As dialogs: no filter and no default extension of the
// program's own, run through the testing seam.
#include "framework/fwqt.h"
#include "framework/modal.h"

#include <QFileDialog>

namespace fw {

QString AskFileName(bool bOpen, const QString& proposed) {
    const QString caption = bOpen ? QStringLiteral("Open") : QStringLiteral("Save As");
    QFileDialog dialog(ModalParent(), caption);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(bOpen ? QFileDialog::AcceptOpen : QFileDialog::AcceptSave);
    dialog.setFileMode(bOpen ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    if (!proposed.isEmpty())
        dialog.selectFile(proposed);
    ModalInfo info;
    info.kind = ModalKind::FileDialog;
    info.text = FromQ(caption);
    if (ExecModal(&dialog, info) != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return QString();
    return dialog.selectedFiles().constFirst();
}

} // namespace fw
