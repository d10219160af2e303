// Dialogs from templates: geometry in dialog units, tab order and focus, the
// default and hidden buttons, data exchange with its refusals and messages,
// and message boxes answered through the testing seam.
#include "tests/support/test_app.h"
#include "tests/support/test_ids.h"
#include "tests/support/test_resources.h"

#include "framework/dialog.h"
#include "framework/internal/fonts.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QTest>

namespace {

// The data exchange runs in two steps, and the second depends on the first: the number read from
// the box goes into the member, and then the member is checked against 3 to 16. A number out of
// range is therefore refused after it was stored, so an entry of 17 leaves 17 in the member.
class CSizeDlg : public CDialog {
public:
    CSizeDlg() : CDialog(IDD_TEST_SIZE) {}
    // What the box shows at the start, and what the member must still hold after a cancel or after
    // an entry that is no number.
    int m_nSize = 8;
    void DoDataExchange(CDataExchange* pDX) override {
        CDialog::DoDataExchange(pDX);
        DDX_Text(pDX, IDC_TEST_EDIT, m_nSize);
        DDV_MinMaxInt(pDX, m_nSize, 3, 16);
    }
};

class CNoteDlg : public CDialog {
public:
    CNoteDlg() : CDialog(IDD_TEST_ABOUT) {}
    CString m_strNote;
    void DoDataExchange(CDataExchange* pDX) override {
        CDialog::DoDataExchange(pDX);
        DDX_Text(pDX, IDC_TEST_NOTE, m_strNote);
    }
};

class DialogTest : public testing::Test {
protected:
    // Runs before each test body, so the script is in place before a dialog looks up its template
    // by id.
    void SetUp() override { fw::SetResourceScript(&TestResources()); }

    // The handler given to AnswerEvery runs while DoModal is still on the stack. That is why the
    // tests can let it capture their locals by reference and read the results once DoModal has
    // returned.
    ModalQueue modals;
};

// Takes the first line edit found, so it suits only a dialog with a single one. Null if there is
// none.
QLineEdit* SizeEdit(QWidget* dialog) {
    return dialog->findChild<QLineEdit*>();
}

// The text must match exactly, and null comes back when no button has it.
QPushButton* Button(QWidget* dialog, const char* text) {
    for (QPushButton* button : dialog->findChildren<QPushButton*>())
        if (button->text() == QLatin1String(text))
            return button;
    return nullptr;
}

// A horizontal dialog unit is a quarter of the average character width, a vertical one an eighth
// of the font height. Each value is multiplied first and then truncated on its own: with a width
// of 6 and a height of 13, x = 129 gives 774 / 4 = 193 and y = 14 gives 182 / 8 = 22.
QRect Expected(const QFontMetrics& fm, int x, int y, int cx, int cy) {
    const int bx = fm.averageCharWidth();
    const int by = fm.height();
    return QRect(x * bx / 4, y * by / 8, cx * bx / 4, cy * by / 8);
}

} // namespace

TEST_F(DialogTest, TemplateGeometryTabOrderAndTheDefaultButton) {
    CSizeDlg dlg;
    QRect okRect, cancelRect, labelRect, editRect;
    QSize clientSize;
    bool cancelHidden = false, okDefault = false, rightAligned = false;
    std::string shown, focusTrail;
    modals.AnswerEvery([&](const fw::ModalInfo& info) {
        // A failed ASSERT leaves only this lambda, not the test; the checks after DoModal still
        // run, on the initial values of the locals.
        ASSERT_EQ(info.kind, fw::ModalKind::Dialog);
        EXPECT_EQ(info.templateId, IDD_TEST_SIZE);
        QWidget* dialog = info.widget;
        QPushButton* ok = Button(dialog, "OK");
        QPushButton* cancel = Button(dialog, "Cancel");
        QLineEdit* edit = SizeEdit(dialog);
        auto* label = dialog->findChild<QLabel*>();
        ASSERT_TRUE(ok && cancel && edit && label);
        okRect = ok->geometry();
        cancelRect = cancel->geometry();
        labelRect = label->geometry();
        editRect = edit->geometry();
        clientSize = dialog->size();
        // isVisible is also false while the parent is hidden, so the question makes sense only
        // here, with the dialog on the screen.
        cancelHidden = !cancel->isVisible();
        okDefault = ok->isDefault();
        rightAligned = edit->alignment() & Qt::AlignRight;
        shown = edit->text().toStdString();
        // With no focus widget both casts give null and the name is "?". Any push button counts as
        // "ok", the hidden Cancel as well if the focus ever got there.
        auto focusName = [dialog] {
            QWidget* w = dialog->focusWidget();
            return std::string(qobject_cast<QLineEdit*>(w)     ? "edit"
                               : qobject_cast<QPushButton*>(w) ? "ok"
                                                               : "?");
        };
        focusTrail = focusName();
        // Two Tabs go once round the dialog: from OK to the edit box and back to OK, past the
        // hidden Cancel. The focus widget is asked for again on each turn because the key before
        // has moved it.
        for (int i = 0; i < 2; ++i) {
            QTest::keyClick(dialog->focusWidget(), Qt::Key_Tab);
            focusTrail += " " + focusName();
        }
        QTest::keyClick(dialog->focusWidget(), Qt::Key_Return);
    });
    EXPECT_EQ(dlg.DoModal(), IDOK);
    // The 8 went out to the box as text and came back through the exchange on OK.
    EXPECT_EQ(dlg.m_nSize, 8);

    // The expected pixels are worked out from the metrics of this font, not written as constants,
    // so the test holds wherever the font resolves to another family.
    QFont font(fw::ResolveFontFamily("MS Sans Serif"));
    font.setPointSize(8);
    const QFontMetrics fm(font);
    EXPECT_EQ(clientSize, Expected(fm, 0, 0, 186, 50).size());
    EXPECT_EQ(okRect, Expected(fm, 129, 14, 50, 14));
    EXPECT_EQ(cancelRect, Expected(fm, 125, 35, 50, 14));
    EXPECT_EQ(labelRect, Expected(fm, 8, 15, 63, 8));
    EXPECT_EQ(editRect, Expected(fm, 76, 14, 40, 14));
    EXPECT_TRUE(cancelHidden);
    EXPECT_TRUE(okDefault);
    EXPECT_TRUE(rightAligned);
    EXPECT_EQ(shown, "8");
    EXPECT_EQ(focusTrail, "ok edit ok");
}

TEST_F(DialogTest, EscapeAndTheCloseBoxCancelWithoutExchange) {
    for (bool closeBox : {false, true}) {
        CSizeDlg dlg;
        modals.AnswerEvery([closeBox](const fw::ModalInfo& info) {
            QLineEdit* edit = SizeEdit(info.widget);
            // 12 lies within the bounds, so an exchange on closing would succeed and leave 12 in
            // the member; the 8 checked below shows that none took place.
            edit->setText("12");
            if (closeBox)
                info.widget->close();
            else
                QTest::keyClick(edit, Qt::Key_Escape);
        });
        EXPECT_EQ(dlg.DoModal(), IDCANCEL) << (closeBox ? "close box" : "Escape");
        EXPECT_EQ(dlg.m_nSize, 8);
    }
}

TEST_F(DialogTest, ADigitsOnlyBoxRefusesLettersAndSignsTypedOrPasted) {
    CSizeDlg dlg;
    std::string typed, pasted;
    modals.AnswerEvery([&](const fw::ModalInfo& info) {
        QLineEdit* edit = SizeEdit(info.widget);
        edit->clear();
        // Key by key, the minus, the letter and the space are dropped, and 1 and 2 stay.
        QTest::keyClicks(edit, "-1a2 ");
        typed = edit->text().toStdString();
        QApplication::clipboard()->setText("x7");
        // The paste is refused as a whole: the 7 in "x7" does not get in either, and the box keeps
        // "12".
        edit->paste();
        pasted = edit->text().toStdString();
        QTest::keyClick(edit, Qt::Key_Escape);
    });
    dlg.DoModal();
    EXPECT_EQ(typed, "12");
    EXPECT_EQ(pasted, "12");
}

// Each refused entry: the message, the dialog still open with the focus in
// the edit box and its text selected, and what the member holds then.
TEST_F(DialogTest, RefusedEntriesKeepTheDialogOpenWithTheirMessage) {
    const std::string notInteger = "Please enter an integer.";
    const std::string outOfRange = "Please enter an integer between 3 and 16.";
    struct Case {
        std::string text;
        bool paste;
        std::string message;
        int member; // after the refusal: DDV stores the number first
    };
    // The box refuses the pasted "abc", so OK finds it empty. 2 and 17 lie one beyond each bound.
    // 4294967304 is 2^32 + 8: cut to 32 bits it would become 8 and pass as valid, so it shows that
    // overflow is detected. Where no number could be read, the member keeps its 8.
    const std::vector<Case> cases = {
        {"", false, notInteger, 8},           {"abc", true, notInteger, 8},
        {"2", false, outOfRange, 2},          {"17", false, outOfRange, 17},
        {"4294967304", false, notInteger, 8}, {std::string(5000, '9'), false, notInteger, 8},
    };
    for (const Case& c : cases) {
        CSizeDlg dlg;
        std::vector<std::string> messages;
        bool stillOpen = false, focusInEdit = false, allSelected = false;
        int member = 0;
        // Entered twice for each case, the second time from within the first: the click on OK
        // brings up the message box, which this same handler answers. When that click returns, the
        // message is already gone and the state of the dialog can be read.
        modals.AnswerEvery([&](const fw::ModalInfo& info) {
            if (info.kind == fw::ModalKind::MessageBox) {
                messages.push_back(info.text);
                EXPECT_EQ(info.widget->windowTitle().toStdString(), "FrameworkTest");
                static_cast<QMessageBox*>(info.widget)->button(QMessageBox::Ok)->click();
                return;
            }
            QWidget* dialog = info.widget;
            QLineEdit* edit = SizeEdit(dialog);
            edit->clear();
            if (c.paste) {
                QApplication::clipboard()->setText(QString::fromStdString(c.text));
                edit->paste();
            } else {
                edit->setText(QString::fromStdString(c.text));
            }
            Button(dialog, "OK")->click();
            stillOpen = dialog->isVisible();
            focusInEdit = dialog->focusWidget() == edit;
            // For the empty entry this holds trivially, as both texts are empty.
            allSelected = edit->selectedText() == edit->text();
            // Read before the second OK, which overwrites the member with 5.
            member = dlg.m_nSize;
            // A valid number lets the second OK close the dialog, so that DoModal returns.
            edit->setText("5");
            Button(dialog, "OK")->click();
        });
        // The cut to 20 characters keeps the entry of 5000 digits from flooding a failure report.
        EXPECT_EQ(dlg.DoModal(), IDOK) << c.text.substr(0, 20);
        // Exactly one message: the second OK must not add another.
        EXPECT_EQ(messages, std::vector<std::string>{c.message}) << c.text.substr(0, 20);
        EXPECT_TRUE(stillOpen) << c.text.substr(0, 20);
        EXPECT_TRUE(focusInEdit) << c.text.substr(0, 20);
        EXPECT_TRUE(allSelected) << c.text.substr(0, 20);
        EXPECT_EQ(member, c.member) << c.text.substr(0, 20);
        EXPECT_EQ(dlg.m_nSize, 5);
    }
}

TEST_F(DialogTest, TheBoundsThemselvesAreAccepted) {
    for (int value : {3, 16}) {
        CSizeDlg dlg;
        modals.AnswerEvery([value](const fw::ModalInfo& info) {
            // A refusal at 3 or 16 would come here as a message box and fail on its kind.
            ASSERT_EQ(info.kind, fw::ModalKind::Dialog) << "no message expected";
            SizeEdit(info.widget)->setText(QString::number(value));
            QTest::keyClick(SizeEdit(info.widget), Qt::Key_Return);
        });
        EXPECT_EQ(dlg.DoModal(), IDOK);
        EXPECT_EQ(dlg.m_nSize, value);
    }
}

TEST_F(DialogTest, AReadOnlyMultiLineBoxWrapsAndKeepsItsLineBreaks) {
    CNoteDlg dlg;
    dlg.m_strNote = "First line.\r\nSecond line, long enough to wrap at the edge of the box.";
    int blocks = 0;
    bool readOnly = false, wraps = false, iconShown = false;
    QSize iconSize, imageSize;
    std::string copied;
    // Emptied first, so that text left from an earlier copy can't be taken for this one.
    QGuiApplication::clipboard()->clear();
    modals.AnswerEvery([&](const fw::ModalInfo& info) {
        auto* edit = info.widget->findChild<QPlainTextEdit*>();
        ASSERT_NE(edit, nullptr);
        // Blocks are paragraphs, not wrapped rows. Two of them mean that the CR LF made one break
        // and that wrapping the long line added none.
        blocks = edit->blockCount();
        readOnly = edit->isReadOnly();
        wraps = edit->lineWrapMode() == QPlainTextEdit::WidgetWidth &&
                edit->wordWrapMode() == QTextOption::WordWrap;
        // Has to leave no trace; the comparison of the member after OK would show it.
        QTest::keyClicks(edit, "typed");
        // Selected and copied with the keyboard alone.
        edit->setFocus();
        // To the start of the text, one step right past the "F", then select to the end of the
        // line: "irst line." is left to copy. The missing first letter proves that the caret moves
        // in a read-only box.
        QTest::keyClick(edit, Qt::Key_Home, Qt::ControlModifier);
        QTest::keyClick(edit, Qt::Key_Right);
        QTest::keyClick(edit, Qt::Key_End, Qt::ShiftModifier);
        QTest::keyClick(edit, Qt::Key_C, Qt::ControlModifier);
        copied = QGuiApplication::clipboard()->text().toStdString();
        // The icon's static shows the whole image, whatever the template's
        // 20 x 20 dialog units come to.
        for (QLabel* label : info.widget->findChildren<QLabel*>())
            if (!label->pixmap().isNull()) {
                iconShown = true;
                iconSize = label->size();
                imageSize = label->pixmap().size();
            }
        QTest::keyClick(info.widget, Qt::Key_Return);
    });
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(blocks, 2);
    EXPECT_TRUE(readOnly);
    EXPECT_TRUE(wraps);
    EXPECT_TRUE(iconShown);
    EXPECT_EQ(iconSize, imageSize);
    EXPECT_EQ(copied, "irst line.");
    // OK has written the box back into the member, so the CR LF must have survived the way there
    // and back.
    EXPECT_EQ(std::string(dlg.m_strNote),
              "First line.\r\nSecond line, long enough to wrap at the edge of the box.");
}

TEST_F(DialogTest, AMissingTemplateGivesMinusOne) {
    CDialog dlg(IDD_MISSING);
    bool shown = false;
    // The handler only notes that it was called; without a template no dialog may reach it.
    modals.AnswerEvery([&](const fw::ModalInfo&) { shown = true; });
    EXPECT_EQ(dlg.DoModal(), -1);
    EXPECT_FALSE(shown);
}

TEST_F(DialogTest, MessageBoxAnswersThroughTheSeam) {
    struct Case {
        UINT type;
        QMessageBox::StandardButton press; // NoButton: Escape
        int expected;
    };
    // Escape gives IDOK where OK is the sole button, and IDCANCEL where there is a Cancel.
    const std::vector<Case> cases = {
        {MB_OK, QMessageBox::Ok, IDOK},
        {MB_OK, QMessageBox::NoButton, IDOK},
        {MB_YESNO, QMessageBox::Yes, IDYES},
        {MB_YESNO, QMessageBox::No, IDNO},
        {MB_YESNOCANCEL, QMessageBox::Yes, IDYES},
        {MB_YESNOCANCEL, QMessageBox::No, IDNO},
        {MB_YESNOCANCEL, QMessageBox::Cancel, IDCANCEL},
        {MB_YESNOCANCEL, QMessageBox::NoButton, IDCANCEL},
    };
    for (const Case& c : cases) {
        UINT seenType = 0;
        std::string seenText;
        int buttons = 0;
        modals.AnswerEvery([&](const fw::ModalInfo& info) {
            ASSERT_EQ(info.kind, fw::ModalKind::MessageBox);
            seenType = info.type;
            seenText = info.text;
            auto* box = static_cast<QMessageBox*>(info.widget);
            buttons = static_cast<int>(box->buttons().size());
            if (c.press == QMessageBox::NoButton)
                QTest::keyClick(box, Qt::Key_Escape);
            else
                box->button(c.press)->click();
        });
        EXPECT_EQ(AfxMessageBox("Solution 0.\nThis Solution?", c.type), c.expected)
            << "type " << c.type << " button " << c.press;
        EXPECT_EQ(seenType, c.type);
        EXPECT_EQ(seenText, "Solution 0.\nThis Solution?");
        // One button for OK, two for Yes and No, three with Cancel.
        EXPECT_EQ(buttons, c.type == MB_OK ? 1 : c.type == MB_YESNO ? 2 : 3);
    }
}

TEST_F(DialogTest, CentredOnTheScreenAloneAndOverAVisibleOwner) {
    // Measures the frame, title bar included, before Escape takes the dialog away.
    auto centreOf = [this](CDialog& dlg) {
        QPoint centre;
        modals.AnswerEvery([&](const fw::ModalInfo& info) {
            centre = info.widget->frameGeometry().center();
            QTest::keyClick(info.widget, Qt::Key_Escape);
        });
        dlg.DoModal();
        return centre;
    };
    // This half must come before the session starts, while there is no main window to be centred
    // over.
    CSizeDlg alone;
    const QPoint screenCentre = QGuiApplication::primaryScreen()->availableGeometry().center();
    // The distance is the sum of both offsets, so one pixel of rounding on each axis still passes.
    EXPECT_LE((centreOf(alone) - screenCentre).manhattanLength(), 2);

    AppSession session;
    ASSERT_TRUE(session.started());
    QWidget* main = session.mainWidget();
    // Moves the window off centre: had it been in the middle of the screen, the two centres would
    // now be 37 + 23 = 60 apart, and a dialog centred on the screen would fail the limit of 2.
    main->move(main->pos() + QPoint(37, 23));
    CSizeDlg owned;
    EXPECT_LE((centreOf(owned) - main->frameGeometry().center()).manhattanLength(), 2);
}
