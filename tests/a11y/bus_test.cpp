// The board read over the desktop's accessibility bus, as a screen reader
// reads it: run_under_xvfb.sh starts the program on a virtual X server and
// read_board.py answers the size dialog, puts two queens in one row by key
// and checks the table, its cells, the focused cell and the toolbar, then
// opens a second board with Ctrl+N and plays on it by key.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

// The script's exit status and everything it wrote.
int RunScript(const std::string& command, std::string* pOutput) {
    FILE* pipe = popen((command + " 2>&1").c_str(), "r");
    if (!pipe)
        return -1;
    char buffer[4096];
    while (std::fgets(buffer, sizeof buffer, pipe))
        *pOutput += buffer;
    const int status = pclose(pipe);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

} // namespace

TEST(AccessibilityBus, AScreenReaderReadsTheBoardAndItsConflict) {
    std::string output;
    const int status =
        RunScript(std::string("'") + VELMAR_BUS_SCRIPT + "' '" + VELMAR_PROGRAM + "'", &output);
    if (status == 77)
        GTEST_SKIP() << "Xvfb, openbox, dbus or python3-pyatspi is not installed: " << output;
    EXPECT_EQ(status, 0) << output;
    EXPECT_NE(output.find("[table] 'Velmar1, 8 by 8 board' description='error: Q 1, 1 vs Q 2, 1'"),
              std::string::npos)
        << output;
    EXPECT_NE(output.find("[label] 'Q 1, 1 vs Q 2, 1'"), std::string::npos) << "the Error pane\n"
                                                                            << output;
}
