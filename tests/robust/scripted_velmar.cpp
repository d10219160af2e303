// The real program for the tests that run it as a child process (signals
// sent to it, its display taken away), with its board-size dialog answered
// through the testing seam: it says "board" on standard output once the
// dialog is answered and then runs as the program does. With
// VELMAR_LEAVE_DIALOG set it says "dialog" and leaves the dialog open. With
// VELMAR_ENDLESS_WORK set it then waits, as Solve does, on a worker that
// never finishes, says "working", and tells on stderr if the worker was
// still running when the process ended. With VELMAR_SOLVE_BOX set it runs
// Tools > Solve instead, says "box" once the search's first message box is
// up, and leaves it open.
#include "framework/app.h"
#include "framework/frame.h"
#include "framework/internal/fwqt.h"
#include "framework/wait.h"
#include "res/resource.h"
#include "res/resources.h"
#include "tests/support/input.h"
#include "tests/support/size_dialog.h"

#include <QLineEdit>
#include <QTimer>

#include <array>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <thread>

namespace {

void Say(const char* pszWord) {
    std::puts(pszWord);
    std::fflush(stdout);
}

std::atomic<bool> g_bWorkerRunning{false};

// What the worker reads: made by the worker on first use, as a search's
// tables are, so that it is destroyed among the first exit handlers.
struct Table {
    std::array<int, 64> values{};
    ~Table() {
        if (g_bWorkerRunning) {
            std::fputs("the worker outlived what it reads\n", stderr);
            std::_Exit(3);
        }
    }
};

const Table& TheTable() {
    static const Table table;
    return table;
}

void WaitOnEndlessWork() {
    std::atomic<bool> stop{false};
    g_bWorkerRunning = true;
    std::thread worker([&stop] {
        volatile int sum = 0;
        while (!stop)
            for (const int value : TheTable().values)
                sum = sum + value;
        g_bWorkerRunning = false;
    });
    Say("working");
    fw::WaitWithProgress(
        "Working...", [] { return !g_bWorkerRunning; }, [] { return 0.0; }, -1,
        [&stop, &worker] {
            stop = true;
            worker.join();
        });
    stop = true;
    if (worker.joinable())
        worker.join();
}

} // namespace

int main(int argc, char** argv) {
    fw::SetResourceScript(&VelmarResources());
    fw::SetProgramInfo(
        {.pszName = "velmar", .pszDesktopId = "io.velmar.velmar", .nIconId = IDR_MAINFRAME});
    const bool bLeaveDialog = qEnvironmentVariableIsSet("VELMAR_LEAVE_DIALOG");
    const bool bEndlessWork = qEnvironmentVariableIsSet("VELMAR_ENDLESS_WORK");
    const bool bSolveBox = qEnvironmentVariableIsSet("VELMAR_SOLVE_BOX");
    fw::SetModalScript([bLeaveDialog, bEndlessWork, bSolveBox](const fw::ModalInfo& info) {
        if (info.kind == fw::ModalKind::MessageBox && bSolveBox) {
            Say("box");
            return;
        }
        QLineEdit* pEdit = SizeEdit(info);
        if (pEdit == nullptr)
            return; // anything else stays open
        if (bLeaveDialog) {
            Say("dialog");
            return;
        }
        TypeInto(pEdit, "8");
        PressKey(info.widget, Qt::Key_Return);
        QTimer::singleShot(0, [bEndlessWork, bSolveBox] {
            Say("board");
            if (bEndlessWork)
                WaitOnEndlessWork();
            if (bSolveBox)
                fw::RunCommand(dynamic_cast<CFrameWnd*>(AfxGetMainWnd()), ID_TOOLS_SOLVE);
        });
    });
    return AfxWinMain(argc, argv);
}
