// The board read over the desktop's accessibility bus, as a screen reader
// reads it: run_under_xvfb.sh starts the program on a virtual X server and
// runs a script of this folder against it. read_board.py answers the size
// dialog, puts two queens in one row by key and checks the table, its
// cells, the focused cell and the toolbar, then opens a second board with
// Ctrl+N and plays on it by key; ask_outside.py asks the table about cells
// that are not on the board; orca_game.py plays whole games by keys with the
// Orca screen reader running and checks what it says after each key.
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

// The exit status of the script named, run against the program.
int RunAgainstProgram(const char* pszScript, std::string* pOutput) {
    return RunScript(
        std::string("'") + VELMAR_BUS_SCRIPT + "' '" + VELMAR_PROGRAM + "' " + pszScript, pOutput);
}

} // namespace

TEST(AccessibilityBus, AScreenReaderReadsTheBoardAndItsConflict) {
    std::string output;
    const int status = RunAgainstProgram("read_board.py", &output);
    if (status == 77)
        GTEST_SKIP() << "Xvfb, openbox, dbus or python3-pyatspi is not installed: " << output;
    EXPECT_EQ(status, 0) << output;
    EXPECT_NE(output.find("[table] 'Velmar1, 8 by 8 board' description='error: Q 1, 1 vs Q 2, 1'"),
              std::string::npos)
        << output;
    EXPECT_NE(output.find("[label] 'Error: Q 1, 1 vs Q 2, 1'"), std::string::npos)
        << "the Error pane\n"
        << output;
}

// Every question about a cell outside the board gets an answer or an error
// over the bus, and the program lives on to answer the next.
TEST(AccessibilityBus, QuestionsAboutCellsOutsideTheBoardAreAnswered) {
    std::string output;
    const int status = RunAgainstProgram("ask_outside.py", &output);
    if (status == 77)
        GTEST_SKIP() << "Xvfb, openbox, dbus or python3-pyatspi is not installed: " << output;
    EXPECT_EQ(status, 0) << output;
    EXPECT_NE(output.find("47 questions answered"), std::string::npos) << output;
    EXPECT_NE(output.find("row extent at 8, 0: 0"), std::string::npos) << output;
    EXPECT_NE(output.find("row at index 64: -1"), std::string::npos) << output;
}

// With the real screen reader: every key of an 8 x 8 game won by keys alone
// is answered with what it did and what the board has become, and Solve's
// completions on a 4 x 4 board are spoken with their queens; the script
// checks each answer and prints the whole transcript.
TEST(AccessibilityBus, OrcaSpeaksAWholeGamePlayedByKeys) {
    std::string output;
    const int status = RunAgainstProgram("orca_game.py", &output);
    if (status == 77)
        GTEST_SKIP() << "the screen reader cannot run here: " << output;
    EXPECT_EQ(status, 0) << output;
    EXPECT_NE(output.find("solved"), std::string::npos) << output;
    EXPECT_NE(output.find("This was the last solution."), std::string::npos) << output;
}
