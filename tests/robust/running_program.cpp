// Starting and ending the in-process program, and the actions a test takes
// on its modal windows.
#include "tests/robust/running_program.h"

#include "app/velmarapp.h"
#include "doc/velmardoc.h"
#include "framework/dialog.h"
#include "framework/doc.h"
#include "framework/frame.h"
#include "res/resource.h"
#include "res/resources.h"
#include "view/velmarview.h"

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

// Runs the application inside the test process and answers the modal windows it opens. The
// constructor installs the resources and a modal script, so both are in place before Start
// initialises the framework and calls InitInstance. Each window handed to the script goes through
// OnShown, which logs it, offers it to the test's handler and then falls back to a default answer.
// The document, view and frame lookups read the global theApp and depend on the started flag,
// giving null or an empty list while nothing runs.
RunningProgram::RunningProgram() {
    fw::SetResourceScript(&VelmarResources());
    fw::SetModalScript([this](const fw::ModalInfo& info) { OnShown(info); });
}

RunningProgram::~RunningProgram() {
    // End comes first so that a window opened during shutdown still finds the script; the script
    // captures this and must not outlive the object.
    End();
    fw::SetModalScript({});
}

bool RunningProgram::Start(std::vector<std::string> args) {
    m_args = {"velmar"};
    m_args.insert(m_args.end(), args.begin(), args.end());
    m_argv.clear();
    // The pointers lead into the strings of m_args, so that vector must stay unchanged while they
    // are in use. One argument gives an argc of 2 and three entries in m_argv, the last being the
    // null that ends a C argument vector.
    for (std::string& arg : m_args)
        m_argv.push_back(arg.data());
    m_argv.push_back(nullptr);
    if (!AfxWinInit(static_cast<int>(m_args.size()), m_argv.data())) {
        ADD_FAILURE() << "AfxWinInit failed";
        return false;
    }
    // Set before InitInstance, so End still calls AfxWinTerm when InitInstance returns false.
    m_bStarted = true;
    const bool bStarted = theApp.InitInstance();
    Idle();
    return bStarted;
}

void RunningProgram::End() {
    if (m_bStarted)
        AfxWinTerm();
    m_bStarted = false;
}

std::vector<std::string> RunningProgram::Messages() const {
    std::vector<std::string> texts;
    for (const SeenModal& seen : m_seen)
        if (seen.kind == fw::ModalKind::MessageBox)
            texts.push_back(seen.text);
    return texts;
}

void RunningProgram::OnShown(const fw::ModalInfo& info) {
    // Logged before anyone answers, so the record holds even windows the handler leaves alone.
    m_seen.push_back({info.kind, info.templateId, info.text, info.type});
    if (m_handler && m_handler(info))
        return;
    if (QLineEdit* pEdit = SizeEdit(info)) {
        PasteInto(pEdit, std::to_string(m_nNextSize));
        PressKey(info, Qt::Key_Return);
        return;
    }
    // The failure is recorded without stopping, and the window is then closed so that its modal
    // loop can return.
    ADD_FAILURE() << "a modal window opened that the test did not expect: \"" << info.text
                  << "\" (template " << info.templateId << ")";
    if (auto* pDialog = qobject_cast<QDialog*>(info.widget))
        pDialog->reject();
    else
        info.widget->close();
}

CMDIFrameWnd* RunningProgram::MainFrame() const {
    return m_bStarted ? dynamic_cast<CMDIFrameWnd*>(theApp.m_pMainWnd) : nullptr;
}

std::vector<CVelmarDoc*> RunningProgram::Documents() const {
    std::vector<CVelmarDoc*> docs;
    // Without a template there is no index 0 to ask for.
    if (!m_bStarted || theApp.GetDocTemplateCount() == 0)
        return docs;
    CDocTemplate* pTemplate = theApp.GetDocTemplate(0);
    for (int i = 0; i < pTemplate->GetDocumentCount(); ++i)
        docs.push_back(dynamic_cast<CVelmarDoc*>(pTemplate->GetDocument(i)));
    return docs;
}

std::vector<CVelmarView*> RunningProgram::Views() const {
    std::vector<CVelmarView*> views;
    for (CVelmarDoc* pDoc : Documents())
        for (int i = 0; i < pDoc->GetViewCount(); ++i)
            views.push_back(dynamic_cast<CVelmarView*>(pDoc->GetView(i)));
    return views;
}

CVelmarView* RunningProgram::ActiveView() const {
    CMDIFrameWnd* pFrame = MainFrame();
    return pFrame == nullptr ? nullptr : dynamic_cast<CVelmarView*>(pFrame->GetActiveView());
}

void RunningProgram::Command(UINT nID) {
    CMDIFrameWnd* pFrame = MainFrame();
    ASSERT_NE(pFrame, nullptr);
    EXPECT_TRUE(pFrame->OnCmdMsg(nID, CN_COMMAND, nullptr, nullptr)) << "nothing handled " << nID;
    Idle();
}

void RunningProgram::Idle() const {
    // Twice: what the first round posts (layouts, repaints) runs in the second.
    for (int i = 0; i < 2; ++i) {
        QApplication::sendPostedEvents();
        QApplication::processEvents();
    }
}

QLineEdit* SizeEdit(const fw::ModalInfo& info) {
    if (info.kind != fw::ModalKind::Dialog || info.templateId != IDD_START_DIALOG)
        return nullptr;
    CWnd* pDialog = CWnd::FromHandle(info.widget);
    CWnd* pEdit = pDialog == nullptr ? nullptr : pDialog->GetDlgItem(IDC_BOARD_SIZE);
    return pEdit == nullptr ? nullptr : qobject_cast<QLineEdit*>(pEdit->GetSafeHwnd());
}

void PasteInto(QLineEdit* pEdit, const std::string& text) {
    QApplication::clipboard()->setText(QString::fromStdString(text));
    pEdit->setFocus();
    // Deleting first means that a paste the box refuses leaves it empty instead of keeping the old
    // value.
    QTest::keyClick(pEdit, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(pEdit, Qt::Key_Delete);
    QTest::keyClick(pEdit, Qt::Key_V, Qt::ControlModifier);
}

void PressKey(const fw::ModalInfo& info, int key) {
    QWidget* pTarget = QApplication::focusWidget();
    // Focus may be missing or lie in another window; the key then goes to the modal window itself.
    if (pTarget == nullptr || pTarget->window() != info.widget)
        pTarget = info.widget;
    QTest::keyClick(pTarget, static_cast<Qt::Key>(key));
}

bool PressButton(const fw::ModalInfo& info, const std::string& label) {
    for (QAbstractButton* pButton : info.widget->findChildren<QAbstractButton*>()) {
        QString text = pButton->text();
        // A button labelled "&Yes" is thus found as "Yes".
        text.remove(QLatin1Char('&'));
        if (pButton->isVisible() && text.toStdString() == label) {
            pButton->click();
            return true;
        }
    }
    return false;
}
