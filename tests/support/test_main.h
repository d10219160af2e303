// The one entry of the test executables that use Qt: one QApplication on the
// offscreen platform for the whole run, settings in a folder of the process
// alone, and the resource script that the suite names.
#pragma once

struct CResourceScript;

// Registers the script for every test of the executable, from before the
// first to after the last. Called at namespace scope in one file of a suite
// that needs it; the suite's own fixtures may register another for a while.
bool UseResourceScript(const CResourceScript& (*script)());
