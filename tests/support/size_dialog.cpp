// The answers to the board-size dialog.
#include "tests/support/size_dialog.h"

#include "res/resource.h"
#include "tests/support/input.h"

#include <QLineEdit>
#include <gtest/gtest.h>

// Recognises the board-size dialog by its kind and template id, and fills in its edit box.
// SizeEdit gives null for another window, so that a caller can pass it on, whereas the answer from
// EnterSize fails the test.
QLineEdit* SizeEdit(const fw::ModalInfo& info) {
    if (info.kind != fw::ModalKind::Dialog || info.templateId != IDD_START_DIALOG)
        return nullptr;
    return DialogEdit(info, IDC_BOARD_SIZE);
}

ModalQueue::Answer EnterSize(std::string text) {
    // The text is captured by value, because the answer runs after EnterSize has returned.
    return [text](const fw::ModalInfo& info) {
        ASSERT_EQ(info.kind, fw::ModalKind::Dialog);
        ASSERT_EQ(info.templateId, IDD_START_DIALOG);
        QLineEdit* pEdit = DialogEdit(info, IDC_BOARD_SIZE);
        ASSERT_NE(pEdit, nullptr);
        TypeInto(pEdit, text);
        PressKey(info.widget, Qt::Key_Return);
    };
}
