// The testing seam: a script that the framework calls once a modal dialog,
// message box, file or print dialog, preview or progress window has become
// visible, from inside its modal loop, with the live widget and what
// identifies it. The script acts on the widget as a user would. Production
// code never installs one; without a script nothing changes.
#pragma once

#include "framework/types.h"

#include <functional>
#include <string>

class QWidget;

namespace fw {

enum class ModalKind {
    Dialog,      // a CDialog built from a template: templateId is set
    MessageBox,  // AfxMessageBox: text and type are set
    FileDialog,  // Open / Save As: text is the caption
    PrintDialog, // the print dialog
    PageSetup,   // Print Setup
    PrintPreview,
    Progress,   // the wait window of a long computation: text is its label
    WindowList, // the Window menu's "More Windows...": text is its caption
};

struct ModalInfo {
    ModalKind kind = ModalKind::Dialog;
    QWidget* widget = nullptr;
    UINT templateId = 0;
    std::string text;
    UINT type = 0; // MB_* of a message box
};

using ModalScript = std::function<void(const ModalInfo&)>;

// Installs the script (an empty one removes it).
void SetModalScript(ModalScript script);
bool HasModalScript();

// Called by the framework when a modal window has become visible.
void ModalShown(const ModalInfo& info);

} // namespace fw
