// The real program for the tests that run it as a child process (signals
// sent to it, its display taken away), with its board-size dialog answered
// through the testing seam: it says "board" on standard output once the
// dialog is answered and then runs as the program does. With
// VELMAR_LEAVE_DIALOG set it says "dialog" and leaves the dialog open.
#include "framework/app.h"
#include "res/resource.h"
#include "res/resources.h"
#include "tests/support/input.h"
#include "tests/support/size_dialog.h"

#include <QLineEdit>
#include <QTimer>

#include <cstdio>

namespace {

void Say(const char* pszWord) {
    std::puts(pszWord);
    std::fflush(stdout);
}

} // namespace

int main(int argc, char** argv) {
    fw::SetResourceScript(&VelmarResources());
    fw::SetProgramInfo(
        {.pszName = "velmar", .pszDesktopId = "io.velmar.velmar", .nIconId = IDR_MAINFRAME});
    const bool bLeaveDialog = qEnvironmentVariableIsSet("VELMAR_LEAVE_DIALOG");
    fw::SetModalScript([bLeaveDialog](const fw::ModalInfo& info) {
        QLineEdit* pEdit = SizeEdit(info);
        if (pEdit == nullptr)
            return; // anything else stays open
        if (bLeaveDialog) {
            Say("dialog");
            return;
        }
        TypeInto(pEdit, "8");
        PressKey(info.widget, Qt::Key_Return);
        QTimer::singleShot(0, [] { Say("board"); });
    });
    return AfxWinMain(argc, argv);
}
