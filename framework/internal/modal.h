// Internal to the framework: runs a Qt dialog modally and tells the testing
// seam once it is visible, from inside its own modal loop.
#pragma once

#include "framework/internal/screen.h"
#include "framework/testing.h"

#include <QDialog>
#include <QPointer>
#include <QTimer>

namespace fw {

inline int ExecModal(QDialog* dialog, fw::ModalInfo info) {
    info.widget = dialog;
    FitDialogToScreen(dialog);
    if (fw::HasModalScript()) {
        QPointer<QDialog> guard(dialog);
        // Queued after the dialog is shown: the timer fires inside exec().
        QTimer::singleShot(0, dialog, [guard, info] {
            if (guard && guard->isVisible())
                fw::ModalShown(info);
        });
    }
    return dialog->exec();
}

} // namespace fw
