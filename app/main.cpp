// The program's entry.
#include "app/velmarapp.h"
#include "res/resource.h"
#include "res/resources.h"

int main(int argc, char** argv) {
    // Registered before the framework's entry point runs: it already takes the
    // application's name and window icon from the script, before InitInstance.
    fw::SetResourceScript(&VelmarResources());
    fw::SetProgramInfo(
        {.pszName = "velmar", .pszDesktopId = "io.velmar.velmar", .nIconId = IDR_MAINFRAME});
    return AfxWinMain(argc, argv);
}
