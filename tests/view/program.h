// The real program started in-process for a test: the application object's
// start-up with its first board, the size dialog of every new board answered
// through the testing seam, and the board windows reached through the
// framework. Every other modal window goes to the handler a test installs.
#pragma once

#include "framework/testing.h"

#include <functional>
#include <string>
#include <vector>

class CVelmarDoc;
class CVelmarView;
class QAbstractButton;
class QWidget;

class Program {
public:
    // Starts the program; its first board gets size n.
    explicit Program(int n = 8);
    ~Program();
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    // File New through the main window's command routing; the new board's
    // view, now the active one.
    CVelmarView* OpenBoard(int n);
    CVelmarView* ActiveView() const;
    // A command as the menu sends it: through the main window's routing,
    // which starts at the active view.
    void Command(unsigned int nID);

    // Receives every modal window but the size dialog; without a handler a
    // modal window fails the test and is closed, and so is one left open by
    // a handler once the test has failed.
    void OnModal(fw::ModalScript handler) { m_handler = std::move(handler); }

private:
    void Dispatch(const fw::ModalInfo& info);
    void AnswerSizeDialog(const fw::ModalInfo& info);

    int m_nNextSize;
    fw::ModalScript m_handler;
};

// Presses the button of a message box or dialog whose text, without its
// mnemonic mark, is label ("Yes", "No", "Cancel", "OK"); false if none.
bool PressButton(QWidget* pWindow, const std::string& label);
// Closes a modal window as a user who wants out would.
void Dismiss(QWidget* pWindow);
