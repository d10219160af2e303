// What a test does to widgets as a user would: let the events run, press a
// button or a key, type or paste into an edit box, close a window. Every
// suite acts through these, on the program's windows and on the framework's.
#pragma once

#include <string>

class QLineEdit;
class QWidget;

// Lets queued events, repaints, deferred deletions and the idle update run.
void Idle();

// Presses the visible button of the window whose text, without its mnemonic
// mark, is label ("Yes", "No", "Cancel", "OK"); false if there is none.
bool PressButton(QWidget* pWindow, const std::string& label);
// A key pressed in the window where its keyboard focus is (the window itself
// when no child has it): the offscreen platform may not have made the
// window active yet.
void PressKey(QWidget* pWindow, int key, int modifiers = 0);
// Replaces the edit box's text by typing, as a user who selected it all.
void TypeInto(QLineEdit* pEdit, const std::string& text);
// Replaces the edit box's text as a user who selects it all and pastes it.
void PasteInto(QLineEdit* pEdit, const std::string& text);
// Closes a modal window as a user who wants out would: Cancel, No, OK or
// Close, whichever it shows first, or the window's own close.
void Dismiss(QWidget* pWindow);
