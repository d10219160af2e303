// The real program started in-process for the robustness tests, on a command
// line of the test's choosing, with every modal window it opens handed to
// the test's handler through the framework's testing seam and logged. The
// board-size dialog is answered with the size a test sets unless the handler
// takes it.
#pragma once

// framework/wnd.h names CWnd before declaring it.
class CWnd;

#include "framework/testing.h"

#include <functional>
#include <string>
#include <vector>

class CMDIFrameWnd;
class CVelmarDoc;
class CVelmarView;
class QLineEdit;
class QWidget;

// A modal window as it was seen, kept after it closed.
struct SeenModal {
    fw::ModalKind kind;
    UINT templateId;
    std::string text;
    UINT type;
};

class RunningProgram {
public:
    // Returns true when it answered the window; false leaves it to the default:
    // the size dialog gets the next size, anything else fails the test.
    using Handler = std::function<bool(const fw::ModalInfo&)>;

    RunningProgram();
    ~RunningProgram(); // ends the program if it runs, removes the script
    RunningProgram(const RunningProgram&) = delete;
    RunningProgram& operator=(const RunningProgram&) = delete;

    // What InitInstance returned; args follow the program's name.
    bool Start(std::vector<std::string> args = {});
    void End();

    void SetNextSize(int n) { m_nNextSize = n; }
    void SetHandler(Handler handler) { m_handler = std::move(handler); }
    const std::vector<SeenModal>& Seen() const { return m_seen; }
    std::vector<std::string> Messages() const; // the texts of the message boxes seen
    void ForgetSeen() { m_seen.clear(); }

    CMDIFrameWnd* MainFrame() const;
    std::vector<CVelmarDoc*> Documents() const;
    std::vector<CVelmarView*> Views() const; // of every document
    CVelmarView* ActiveView() const;
    // A command as the menu sends it, through the main window's routing.
    void Command(UINT nID);
    // Lets queued events, repaints and the idle update run.
    void Idle() const;

private:
    void OnShown(const fw::ModalInfo& info);

    int m_nNextSize = 8;
    Handler m_handler;
    std::vector<SeenModal> m_seen;
    std::vector<std::string> m_args;
    std::vector<char*> m_argv;
    bool m_bStarted = false;
};

// The board-size dialog's edit box, or null when info is not that dialog.
QLineEdit* SizeEdit(const fw::ModalInfo& info);
// Puts text into the edit box as a user who selects it all and pastes it.
void PasteInto(QLineEdit* pEdit, const std::string& text);
// A key pressed where the focus is in the modal window.
void PressKey(const fw::ModalInfo& info, int key);
// Clicks the visible button labelled label (mnemonic marks ignored).
bool PressButton(const fw::ModalInfo& info, const std::string& label);
