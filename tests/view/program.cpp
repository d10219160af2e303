// Starting and ending the program in-process, and answering its size dialog.
#include "tests/view/program.h"

#include "app/velmarapp.h"
#include "framework/dialog.h"
#include "framework/frame.h"
#include "framework/view.h"
#include "res/resource.h"
#include "res/resources.h"
#include "view/velmarview.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

char g_szProgramName[] = "velmar_view_tests";
// Writable storage, since argv is a char**, with the closing null that C programs expect after
// argc entries.
char* g_argv[] = {g_szProgramName, nullptr};

CMDIFrameWnd* MainFrame() {
    // Null when there is no main window or it is of another class, so callers check before use.
    return dynamic_cast<CMDIFrameWnd*>(AfxGetMainWnd());
}

std::string WithoutMnemonic(const QString& text) {
    QString plain = text;
    // Every ampersand goes: "&Yes" compares as "Yes".
    plain.remove(QLatin1Char('&'));
    return plain.toStdString();
}

} // namespace

bool PressButton(QWidget* pWindow, const std::string& label) {
    for (QAbstractButton* pButton : pWindow->findChildren<QAbstractButton*>())
        if (pButton->isVisible() && WithoutMnemonic(pButton->text()) == label) {
            pButton->click();
            return true;
        }
    return false;
}

void Dismiss(QWidget* pWindow) {
    // The order matters: a box with Yes, No and Cancel is cancelled, and OK is pressed only where
    // neither refusal is offered.
    for (const char* label : {"Cancel", "No", "OK", "Close"})
        if (PressButton(pWindow, label))
            return;
    pWindow->close();
}

Program::Program(int n) : m_nNextSize(n) {
    fw::SetResourceScript(&VelmarResources());
    // Both scripts must stand before InitInstance, whose size dialog is answered during that call
    // with m_nNextSize. EXPECT is used because gtest's ASSERT macros cannot return from a
    // constructor.
    fw::SetModalScript([this](const fw::ModalInfo& info) { Dispatch(info); });
    EXPECT_TRUE(AfxWinInit(1, g_argv));
    EXPECT_TRUE(theApp.InitInstance());
    QApplication::processEvents();
}

Program::~Program() {
    AfxWinTerm();
    // Cleared last, so windows opened while ending still reach Dispatch; the lambda holds this and
    // must not outlive the object.
    fw::SetModalScript({});
}

void Program::AnswerSizeDialog(const fw::ModalInfo& info) {
    auto* pDialog = dynamic_cast<CDialog*>(CWnd::FromHandle(info.widget));
    // A failed ASSERT leaves only this function; Dispatch then sees the failure and dismisses the
    // dialog.
    ASSERT_NE(pDialog, nullptr);
    CWnd* pSize = pDialog->GetDlgItem(IDC_BOARD_SIZE);
    ASSERT_NE(pSize, nullptr);
    auto* pEdit = qobject_cast<QLineEdit*>(pSize->GetSafeHwnd());
    ASSERT_NE(pEdit, nullptr);
    pEdit->setText(QString::number(m_nNextSize));
    EXPECT_TRUE(PressButton(info.widget, "OK"));
}

// A window that a failed check left open would wait for ever: it is closed.
void Program::Dispatch(const fw::ModalInfo& info) {
    if (info.kind == fw::ModalKind::Dialog && info.templateId == IDD_START_DIALOG)
        AnswerSizeDialog(info);
    else if (m_handler)
        m_handler(info);
    else
        ADD_FAILURE() << "unexpected modal window: " << info.text;
    // HasFailure also counts failures from earlier in the test. A dialog already answered is no
    // longer visible and is left alone.
    if ((::testing::Test::HasFailure() || !m_handler) && info.widget->isVisible())
        Dismiss(info.widget);
}

CVelmarView* Program::OpenBoard(int n) {
    // Set before the command, which runs the dialog that reads it.
    m_nNextSize = n;
    Command(ID_FILE_NEW);
    return ActiveView();
}

CVelmarView* Program::ActiveView() const {
    CMDIFrameWnd* pMain = MainFrame();
    return pMain ? dynamic_cast<CVelmarView*>(pMain->GetActiveView()) : nullptr;
}

void Program::Command(unsigned int nID) {
    CMDIFrameWnd* pMain = MainFrame();
    ASSERT_NE(pMain, nullptr);
    EXPECT_TRUE(pMain->OnCmdMsg(nID, CN_COMMAND, nullptr, nullptr)) << "nothing handled " << nID;
    QApplication::processEvents();
}
