// The board-size dialog that every new board opens, as the tests answer it:
// the program's, the document's and the robustness tests alike.
#pragma once

#include "tests/support/modals.h"

#include <string>

class QLineEdit;

// The board-size dialog's edit box, or null when info is not that dialog.
QLineEdit* SizeEdit(const fw::ModalInfo& info);
// Answers the board-size dialog: the text typed into its edit box, then Enter.
ModalQueue::Answer EnterSize(std::string text);
