// Internal to the framework: runs a Qt dialog modally and tells the testing
// seam once it is visible, from inside its own modal loop.
#pragma once

#include "framework/internal/screen.h"
#include "framework/testing.h"

#include <QDialog>
#include <QPointer>
#include <QTimer>

namespace fw {

// Tells the testing seam of dialog once it is visible, from inside the modal
// loop that runs it next: the call is queued after the dialog is shown.
inline void TellScriptWhenShown(QDialog* dialog, fw::ModalInfo info) {
    if (!fw::HasModalScript())
        return;
    info.widget = dialog;
    QPointer<QDialog> guard(dialog);
    QTimer::singleShot(0, dialog, [guard, info] {
        if (guard && guard->isVisible())
            fw::ModalShown(info);
    });
}

inline int ExecModal(QDialog* dialog, const fw::ModalInfo& info) {
    FitDialogToScreen(dialog);
    TellScriptWhenShown(dialog, info);
    return dialog->exec();
}

} // namespace fw
