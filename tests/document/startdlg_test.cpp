// The board-size dialog as a user meets it: what it shows, where the focus
// goes, what can be typed, and which numbers it accepts or refuses.
#include "document/startdlg.h"

#include "res/resource.h"
#include "tests/support/input.h"
#include "tests/support/size_dialog.h"

#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

#include <optional>

namespace {

struct SizeCase {
    const char* name;
    std::vector<std::string> refused;    // typed and confirmed with Enter, one after the other
    std::optional<std::string> accepted; // then typed and confirmed; nullopt: Escape instead
    int expectedResult;
    int expectedSize;   // the dialog's member afterwards
    bool namesTheRange; // the refusals name 3 and 16
};

// Types each refused number and checks that a message came and the dialog
// stayed open with the focus back in the edit box, then ends the dialog.
ModalQueue::Answer AnswerSizeCase(ModalQueue& queue, const SizeCase& c) {
    return [&queue, c](const fw::ModalInfo& info) {
        ASSERT_EQ(info.kind, fw::ModalKind::Dialog);
        ASSERT_EQ(info.templateId, IDD_START_DIALOG);
        QLineEdit* edit = DialogEdit(info, IDC_BOARD_SIZE);
        ASSERT_NE(edit, nullptr);
        for (const std::string& text : c.refused) {
            SCOPED_TRACE("refused \"" + text + "\"");
            TypeInto(edit, text);
            queue.Push(AcceptMessage());
            PressKey(info.widget, Qt::Key_Return);
            EXPECT_TRUE(queue.AllAnswered()) << "no message for a refused size";
            EXPECT_TRUE(info.widget->isVisible()) << "the dialog closed on a refused size";
            EXPECT_EQ(info.widget->focusWidget(), edit);
            EXPECT_EQ(edit->selectedText(), edit->text());
        }
        if (c.accepted) {
            TypeInto(edit, *c.accepted);
            PressKey(info.widget, Qt::Key_Return);
        } else {
            PressKey(info.widget, Qt::Key_Escape);
        }
    };
}

const SizeCase kSizeCases[] = {
    {"smallest", {}, "3", IDOK, 3, false},
    {"largest", {}, "16", IDOK, 16, false},
    {"Escape at once", {}, std::nullopt, IDCANCEL, 8, false},
    {"too small, then corrected", {"2"}, "5", IDOK, 5, true},
    {"too large, then corrected", {"17"}, "12", IDOK, 12, true},
    {"zero, then corrected", {"0"}, "3", IDOK, 3, true},
    // The range check stores the number before refusing it: the member keeps it.
    {"too small, then Escape", {"2"}, std::nullopt, IDCANCEL, 2, true},
    {"too large, then Escape", {"17"}, std::nullopt, IDCANCEL, 17, true},
    {"empty, then Escape", {""}, std::nullopt, IDCANCEL, 8, false},
    {"overflowing, then Escape", {"99999999999"}, std::nullopt, IDCANCEL, 8, false},
    {"several refusals, then accepted", {"", "1", "4294967299"}, "16", IDOK, 16, false},
};

TEST(StartDialog, AcceptsThreeToSixteenAndRefusesTheRest) {
    for (const SizeCase& c : kSizeCases) {
        SCOPED_TRACE(c.name);
        ModalQueue queue;
        queue.Push(AnswerSizeCase(queue, c));
        CStartDlg dlg;
        const int result = dlg.DoModal();
        EXPECT_TRUE(queue.AllAnswered());
        EXPECT_EQ(result, c.expectedResult);
        EXPECT_EQ(dlg.m_nSize, c.expectedSize);
        const std::vector<std::string> messages = queue.MessageTexts();
        EXPECT_EQ(messages.size(), c.refused.size());
        for (const std::string& message : messages) {
            EXPECT_FALSE(message.empty());
            if (c.namesTheRange) {
                EXPECT_NE(message.find('3'), std::string::npos) << message;
                EXPECT_NE(message.find("16"), std::string::npos) << message;
            }
        }
    }
}

TEST(StartDialog, OpensWithTheProposedSizeAndTheFocusOnOk) {
    ModalQueue queue;
    queue.Push([](const fw::ModalInfo& info) {
        QLineEdit* edit = DialogEdit(info, IDC_BOARD_SIZE);
        QWidget* ok = DialogControl(info, IDOK);
        QWidget* cancel = DialogControl(info, IDCANCEL);
        ASSERT_NE(edit, nullptr);
        ASSERT_NE(ok, nullptr);
        EXPECT_EQ(edit->text(), "8");
        EXPECT_TRUE(edit->alignment() & Qt::AlignRight);
        EXPECT_EQ(info.widget->windowTitle(), "Start Dialog");
        // The Cancel button exists but is never shown.
        ASSERT_NE(cancel, nullptr);
        EXPECT_FALSE(cancel->isVisible());

        // The tab order runs OK, the edit box, OK: the hidden button and the
        // label take no focus.
        EXPECT_EQ(info.widget->focusWidget(), ok);
        PressKey(info.widget, Qt::Key_Tab);
        EXPECT_EQ(info.widget->focusWidget(), edit);
        PressKey(info.widget, Qt::Key_Tab);
        EXPECT_EQ(info.widget->focusWidget(), ok);

        // Enter on OK accepts the number shown.
        PressKey(info.widget, Qt::Key_Return);
    });
    CStartDlg dlg;
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(dlg.m_nSize, 8);
    EXPECT_TRUE(queue.AllAnswered());
}

TEST(StartDialog, TakesOnlyDigits) {
    ModalQueue queue;
    queue.Push([](const fw::ModalInfo& info) {
        QLineEdit* edit = DialogEdit(info, IDC_BOARD_SIZE);
        ASSERT_NE(edit, nullptr);
        edit->setFocus();
        edit->end(false);
        QTest::keyClicks(edit, "a-+ x.");
        EXPECT_EQ(edit->text(), "8");
        QTest::keyClicks(edit, "1");
        EXPECT_EQ(edit->text(), "81");
        PressKey(info.widget, Qt::Key_Escape);
    });
    CStartDlg dlg;
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    EXPECT_EQ(dlg.m_nSize, 8);
}

} // namespace
