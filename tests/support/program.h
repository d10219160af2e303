// The real program started in-process, as its entry point starts it, on a
// command line of the test's choosing, and ended again; its modal windows go
// to the test's answers; and the ways a test reaches its main frame, boards,
// views, menus, toolbar and panes. Whoever changes start-up changes it here.
//
//     Program program(8);                                 // every new board 8 x 8
//     program.Modals().Push(EscapeDialog(IDD_ABOUTBOX));  // the next window's answer
//     program.Command(ID_APP_ABOUT);
//     EXPECT_TRUE(program.Modals().AllAnswered());
#pragma once

#include "tests/support/input.h"
#include "tests/support/menus.h"
#include "tests/support/modals.h"
#include "tests/support/size_dialog.h"

#include <optional>
#include <string>
#include <vector>

class CMDIChildWnd;
class CMDIFrameWnd;
struct CResourceScript;
class CStatusBar;
class CVelmarDoc;
class CVelmarView;
class QAction;
class QMdiArea;
class QWidget;

class Program {
public:
    Program() = default;
    // Starts at once, expecting success, with every board-size dialog
    // answered with nSize: the shape of most tests of the board.
    explicit Program(int nSize);
    ~Program(); // ends the program if it runs and puts the script back
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    // What InitInstance returned. args follow the program's name; the script
    // is the program's own unless one is given.
    bool Start(std::vector<std::string> args = {}, const CResourceScript* pScript = nullptr);
    void End();

    // Every modal window that opens, from construction to destruction.
    ModalQueue& Modals() { return m_modals; }
    const ModalQueue& Modals() const { return m_modals; }
    // From now on a board-size dialog that no answer takes gets n, typed and
    // confirmed with Enter. Without it such a dialog fails the test.
    void SetNextSize(int n) { m_nextSize = n; }

    CMDIFrameWnd* MainFrame() const; // null until the frame is loaded
    QWidget* MainWindow() const;
    QMdiArea* MdiArea() const;
    std::vector<CMDIChildWnd*> ChildFrames() const; // the MDI area's, in the order they were made
    CStatusBar* StatusBar() const;
    // The text of the status bar's pane of this command id (ID_SEPARATOR for
    // the message pane); a pane that is not there fails the test.
    std::string PaneText(UINT nID) const;
    std::vector<CVelmarDoc*> Documents() const;
    std::vector<CVelmarView*> Views() const; // of every document
    CVelmarView* ActiveView() const;

    // File New with a board of size n; the new board's view, now the active one.
    CVelmarView* OpenBoard(int n);
    // A command as the menu sends it: through the main window's routing,
    // which starts at the active view.
    void Command(UINT nID);
    // A key pressed in the main window, which is made active first: keys
    // are window shortcuts.
    void Key(int key, int modifiers = 0) const;
    // The toolbar button of the command, or null.
    QAction* ToolBarButton(UINT nID) const;

private:
    bool AnswerSize(const fw::ModalInfo& info) const;

    ModalQueue m_modals{[this](const fw::ModalInfo& info) { return AnswerSize(info); }};
    std::optional<int> m_nextSize;
    std::vector<std::string> m_args;
    std::vector<char*> m_argv;
    const CResourceScript* m_pScriptBefore = nullptr;
    bool m_bStarted = false;
};
