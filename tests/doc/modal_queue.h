// Answers the program's modal windows in the order they open, as a user
// would, through the framework's testing seam. A window that opens with no
// answer left fails the test and is closed, so a test never hangs.
#pragma once

#include "framework/testing.h"

#include <deque>
#include <functional>
#include <string>
#include <vector>

class QLineEdit;
class QWidget;

class ModalQueue {
public:
    using Answer = std::function<void(const fw::ModalInfo&)>;

    ModalQueue();  // installs itself as the seam's script
    ~ModalQueue(); // removes it
    ModalQueue(const ModalQueue&) = delete;
    ModalQueue& operator=(const ModalQueue&) = delete;

    void Push(Answer answer);
    bool AllAnswered() const { return m_answers.empty(); }

    // What opened, in order (the widgets are gone once they closed).
    struct Opened {
        fw::ModalKind kind;
        UINT templateId;
        std::string text;
    };
    const std::vector<Opened>& Log() const { return m_log; }
    std::vector<std::string> MessageTexts() const;

private:
    void OnShown(const fw::ModalInfo& info);

    std::deque<Answer> m_answers;
    std::vector<Opened> m_log;
};

// A control of a live framework dialog, by its control id.
QWidget* DialogControl(const fw::ModalInfo& info, int nID);
QLineEdit* DialogEdit(const fw::ModalInfo& info, int nID);

// Replaces the edit box's text by typing, as a user who selected it all.
void TypeInto(QLineEdit* edit, const std::string& text);
// A key pressed where the window's keyboard focus is (the window when nothing has it).
void PressKey(const fw::ModalInfo& info, int key);

// Answers a message box with Enter (its default button).
ModalQueue::Answer AcceptMessage();
// Answers the board-size dialog: the text typed into its edit box, then Enter.
ModalQueue::Answer EnterSize(std::string text);
// Answers the dialog of this template with Escape.
ModalQueue::Answer EscapeDialog(UINT templateId);
