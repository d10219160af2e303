// The modal queue and the small actions that tests take on dialogs.
#include "tests/doc/modal_queue.h"

#include "framework/wnd.h"
#include "res/resource.h"

#include <QDialog>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

// Plays scripted answers to modal windows: the constructor gives the framework a callback, and
// each window that opens then runs OnShown, which logs it and hands it to the oldest pushed
// answer. The factory functions at the end build such answers from the control lookups and key
// helpers. An answer must be queued before its window opens, and it may queue another for a window
// that its own key press opens. The callback captures this, so the destructor clears it before the
// members go.
ModalQueue::ModalQueue() {
    fw::SetModalScript([this](const fw::ModalInfo& info) { OnShown(info); });
}

ModalQueue::~ModalQueue() {
    fw::SetModalScript({});
}

void ModalQueue::Push(Answer answer) {
    m_answers.push_back(std::move(answer));
}

std::vector<std::string> ModalQueue::MessageTexts() const {
    std::vector<std::string> texts;
    for (const Opened& opened : m_log)
        if (opened.kind == fw::ModalKind::MessageBox)
            texts.push_back(opened.text);
    return texts;
}

void ModalQueue::OnShown(const fw::ModalInfo& info) {
    m_log.push_back({info.kind, info.templateId, info.text});
    if (m_answers.empty()) {
        ADD_FAILURE() << "a modal window opened that the test did not expect (template "
                      << info.templateId << ", text \"" << info.text << "\")";
        if (auto* dialog = qobject_cast<QDialog*>(info.widget))
            dialog->reject();
        return;
    }
    // Taken off the queue before it runs, because an answer can open a second window and re-enter
    // OnShown: that nested call must find its own answer at the front.
    Answer answer = std::move(m_answers.front());
    m_answers.pop_front();
    answer(info);
}

QWidget* DialogControl(const fw::ModalInfo& info, int nID) {
    CWnd* pDialog = CWnd::FromHandle(info.widget);
    if (pDialog == nullptr)
        return nullptr;
    CWnd* pControl = pDialog->GetDlgItem(nID);
    return pControl == nullptr ? nullptr : pControl->GetSafeHwnd();
}

QLineEdit* DialogEdit(const fw::ModalInfo& info, int nID) {
    // The cast also gives null for a control that is not an edit box, so callers need just one
    // null check.
    return qobject_cast<QLineEdit*>(DialogControl(info, nID));
}

void TypeInto(QLineEdit* edit, const std::string& text) {
    edit->setFocus();
    // Select all and Delete empty the box first, so typing "" leaves it empty.
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(edit, Qt::Key_Delete);
    QTest::keyClicks(edit, QString::fromStdString(text));
}

void PressKey(const fw::ModalInfo& info, int key) {
    // The window's own focus child: the offscreen platform may not have made
    // the window active yet.
    QWidget* target = info.widget->focusWidget();
    if (target == nullptr)
        target = info.widget;
    QTest::keyClick(target, static_cast<Qt::Key>(key));
}

ModalQueue::Answer AcceptMessage() {
    return [](const fw::ModalInfo& info) {
        // EXPECT rather than ASSERT, so Enter is still sent after a mismatch.
        EXPECT_EQ(info.kind, fw::ModalKind::MessageBox);
        PressKey(info, Qt::Key_Return);
    };
}

ModalQueue::Answer EnterSize(std::string text) {
    // Captured by value, since the answer runs after EnterSize has returned.
    return [text](const fw::ModalInfo& info) {
        ASSERT_EQ(info.kind, fw::ModalKind::Dialog);
        ASSERT_EQ(info.templateId, IDD_START_DIALOG);
        QLineEdit* edit = DialogEdit(info, IDC_BOARD_SIZE);
        ASSERT_NE(edit, nullptr);
        TypeInto(edit, text);
        PressKey(info, Qt::Key_Return);
    };
}

ModalQueue::Answer EscapeDialog(UINT templateId) {
    return [templateId](const fw::ModalInfo& info) {
        ASSERT_EQ(info.kind, fw::ModalKind::Dialog);
        ASSERT_EQ(info.templateId, templateId);
        PressKey(info, Qt::Key_Escape);
    };
}
