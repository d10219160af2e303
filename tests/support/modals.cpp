// The modal queue and the answers that every suite gives.
#include "tests/support/modals.h"

#include "framework/wnd.h"
#include "tests/support/input.h"

#include <QLineEdit>
#include <QWidget>
#include <gtest/gtest.h>

ModalQueue::ModalQueue(Handler fallback) : m_fallback(std::move(fallback)) {
    fw::SetModalScript([this](const fw::ModalInfo& info) { OnShown(info); });
}

ModalQueue::~ModalQueue() {
    fw::SetModalScript({});
}

void ModalQueue::Push(Answer answer) {
    m_answers.push_back(std::move(answer));
}

void ModalQueue::AnswerEvery(Answer answer) {
    SetHandler([answer = std::move(answer)](const fw::ModalInfo& info) {
        answer(info);
        return true;
    });
}

std::vector<std::string> ModalQueue::MessageTexts() const {
    std::vector<std::string> texts;
    for (const Opened& opened : m_log)
        if (opened.kind == fw::ModalKind::MessageBox)
            texts.push_back(opened.text);
    return texts;
}

void ModalQueue::OnShown(const fw::ModalInfo& info) {
    m_log.push_back({info.kind, info.templateId, info.text, info.type});
    if (!Answered(info))
        ADD_FAILURE() << "a modal window opened that the test did not expect: \"" << info.text
                      << "\" (template " << info.templateId << ")";
    if (::testing::Test::HasFailure() && info.widget->isVisible())
        Dismiss(info.widget);
}

// Windows may open inside an answer (a refused size brings a message box):
// the answer leaves the queue before it runs, and the handler is a copy, so
// that the inner window finds the queue as the answer left it.
bool ModalQueue::Answered(const fw::ModalInfo& info) {
    if (!m_answers.empty()) {
        const Answer answer = std::move(m_answers.front());
        m_answers.pop_front();
        answer(info);
        return true;
    }
    const Handler handler = m_handler;
    return (handler && handler(info)) || (m_fallback && m_fallback(info));
}

QWidget* DialogControl(const fw::ModalInfo& info, int nID) {
    CWnd* pDialog = CWnd::FromHandle(info.widget);
    CWnd* pControl = pDialog == nullptr ? nullptr : pDialog->GetDlgItem(nID);
    return pControl == nullptr ? nullptr : pControl->GetSafeHwnd();
}

QLineEdit* DialogEdit(const fw::ModalInfo& info, int nID) {
    return qobject_cast<QLineEdit*>(DialogControl(info, nID));
}

ModalQueue::Answer AcceptMessage() {
    return [](const fw::ModalInfo& info) {
        EXPECT_EQ(info.kind, fw::ModalKind::MessageBox);
        PressKey(info.widget, Qt::Key_Return);
    };
}

ModalQueue::Answer EscapeDialog(UINT templateId) {
    return [templateId](const fw::ModalInfo& info) {
        ASSERT_EQ(info.kind, fw::ModalKind::Dialog);
        ASSERT_EQ(info.templateId, templateId);
        PressKey(info.widget, Qt::Key_Escape);
    };
}
