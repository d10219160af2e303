// Starts the real program in-process, as its entry point does, on a command
// line of the test's choosing, and ends it again; plus the few ways a test
// looks at the running program and acts on it as a user.
#pragma once

#include "framework/resources.h"
#include "framework/types.h"

#include <string>
#include <vector>

class CDocument;
class CMDIFrameWnd;
class CStatusBar;
class CVelmarDoc;
class CVelmarView;
class QAction;
class QMenu;
class QWidget;

class RunningApp {
public:
    RunningApp() = default;
    ~RunningApp(); // ends the program and puts the program's own script back
    RunningApp(const RunningApp&) = delete;
    RunningApp& operator=(const RunningApp&) = delete;

    // What InitInstance returned. args are the command-line arguments after
    // the program's name.
    BOOL Start(std::vector<std::string> args = {}, const CResourceScript* pScript = nullptr);

    CMDIFrameWnd* MainFrame() const; // null until the frame is loaded
    QWidget* MainWindow() const;
    std::vector<CVelmarDoc*> Documents() const;
    CVelmarView* ActiveView() const;
    CStatusBar* StatusBar() const;

    // Lets the program handle its queued events and fall idle.
    void Idle() const;
    // A key pressed in the main window.
    void Key(int key, int modifiers = 0) const;
    // The item of a popup of the menu bar now shown, after the menu has
    // opened (so the program has updated its items); the menu is closed again.
    QAction* MenuItem(const std::string& popup, const std::string& item) const;
    std::vector<std::string> MenuPopups() const;
    // The toolbar button of the command, or null.
    QAction* ToolBarButton(UINT nID) const;
    // A left click on the square (counted from 0) of a view drawn on the screen.
    void ClickSquare(CVelmarView* pView, int col, int row) const;

private:
    QMenu* OpenMenu(const std::string& popup) const;

    std::vector<std::string> m_args;
    std::vector<char*> m_argv;
    bool m_bStarted = false;
};
