// The application object: start-up (settings, the board template, the main
// frame, the command line) and the application-level commands.
#pragma once

#include "framework/app.h"

class CVelmarApp : public CWinApp {
public:
    CVelmarApp();

    BOOL InitInstance() override;

    afx_msg void OnAppAbout();

    DECLARE_MESSAGE_MAP()
};

extern CVelmarApp theApp;
