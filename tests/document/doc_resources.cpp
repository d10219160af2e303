// The document's tests make boards and dialogs without starting the
// program: they run with its resource script, as the program does.
#include "res/resources.h"
#include "tests/support/test_main.h"

[[maybe_unused]] const bool g_bProgramScript = UseResourceScript(VelmarResources);
