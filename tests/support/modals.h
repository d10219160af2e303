// Answers the modal windows that open while a test runs, through the
// framework's testing seam: the answers a test expects, in the order the
// windows open, then a standing handler, then a fallback of the owner's. A
// window that nothing answers fails the test and is closed, and so is one
// that an answer left open once the test has failed: a test never hangs.
#pragma once

#include "framework/testing.h"
#include "framework/wait.h"

#include <deque>
#include <functional>
#include <string>
#include <vector>

class QLineEdit;
class QWidget;

class ModalQueue {
public:
    // Acts on the window as a user would.
    using Answer = std::function<void(const fw::ModalInfo&)>;
    // True when it answered the window; false leaves it to what comes next.
    using Handler = std::function<bool(const fw::ModalInfo&)>;

    // Installs itself as the seam's script; the fallback comes after the
    // handler (the program answers its size dialog there).
    explicit ModalQueue(Handler fallback = {});
    ~ModalQueue(); // removes the script
    ModalQueue(const ModalQueue&) = delete;
    ModalQueue& operator=(const ModalQueue&) = delete;

    // The answer for the next window that opens, after those pushed before.
    void Push(Answer answer);
    bool AllAnswered() const { return m_answers.empty(); }
    // Asked for every window when no pushed answer is waiting; empty: none.
    void SetHandler(Handler handler) { m_handler = std::move(handler); }
    // A handler that takes every window.
    void AnswerEvery(Answer answer);

    // A window as it was seen, kept after it closed.
    struct Opened {
        fw::ModalKind kind;
        UINT templateId;
        std::string text;
        UINT type;
    };
    // What opened, in the order it opened.
    const std::vector<Opened>& Log() const { return m_log; }
    std::vector<std::string> MessageTexts() const; // of the message boxes in the log
    void ForgetLog() { m_log.clear(); }

private:
    void OnShown(const fw::ModalInfo& info);
    bool Answered(const fw::ModalInfo& info);

    std::deque<Answer> m_answers;
    Handler m_handler;
    Handler m_fallback;
    std::vector<Opened> m_log;
};

// A control of a live framework dialog, by its control id; null if none.
QWidget* DialogControl(const fw::ModalInfo& info, int nID);
QLineEdit* DialogEdit(const fw::ModalInfo& info, int nID);

// Answers a message box with Enter (its default button).
ModalQueue::Answer AcceptMessage();
// Answers the dialog of this template with Escape.
ModalQueue::Answer EscapeDialog(UINT templateId);

// The progress window of a wait shows at once while this lives, so that a
// test can cancel a computation however fast it is.
class ProgressAtOnce {
public:
    ProgressAtOnce() { fw::SetWaitDelay(0); }
    ~ProgressAtOnce() { fw::SetWaitDelay(m_nUsualDelay); }
    ProgressAtOnce(const ProgressAtOnce&) = delete;
    ProgressAtOnce& operator=(const ProgressAtOnce&) = delete;

private:
    int m_nUsualDelay = fw::GetWaitDelay();
};
