// Internal to the framework: what the application object keeps besides its
// public members. Plain C++ only: the object lives from static construction
// to the end of the process, longer than any Qt object.
#pragma once

#include "framework/app.h"
#include "framework/doc.h"

#include <memory>
#include <string>
#include <vector>

class QEventLoop;

namespace fw {

struct AppState {
    std::vector<std::unique_ptr<CDocTemplate>> templates;
    std::vector<std::string> arguments; // the command line, Qt's own options removed
    std::string appName;
    std::string registryKey;
    std::vector<std::string> recentFiles; // most recent first
    UINT nMaxMRU = 0;
    bool bProfileLoaded = false;
    bool bRunning = false;          // between AfxWinInit and ExitInstance
    QEventLoop* pRunLoop = nullptr; // Run's message loop while it runs
    int nEndSignal = 0;             // the termination signal that ends the program
};

// The settings of the application: read by LoadStdProfileSettings, written
// back by ExitInstance.
void LoadRecentFiles(CWinApp* pApp);
void SaveRecentFiles(CWinApp* pApp);

} // namespace fw
