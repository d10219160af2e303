// Dialog data exchange: text boxes to and from int and string members, the
// range check, and a failure that puts the focus back where the user must
// correct it.
#include "framework/dialog.h"

#include "framework/internal/ddx_failure.h"
#include "framework/internal/ddx_parse.h"

#include <QLineEdit>
#include <QPlainTextEdit>

#include <string>

// Carries values between a dialog's controls and its members, in the one direction
// m_bSaveAndValidate fixes for the whole run. Each DDX routine prepares its control first, and
// that control is the one Fail focuses. DDV_MinMaxInt prepares none, so it belongs right after the
// DDX call for the same value. Fail throws, and CDialog::UpdateData turns that into FALSE.
CDataExchange::CDataExchange(CWnd* pDlgWnd, BOOL bSaveAndValidate)
    : m_bSaveAndValidate(bSaveAndValidate), m_pDlgWnd(pDlgWnd) {}

CWnd* CDataExchange::PrepareCtrl(int nIDC) {
    m_pLastControl = m_pDlgWnd ? m_pDlgWnd->GetDlgItem(nIDC) : nullptr;
    m_bEditLastControl = false;
    return m_pLastControl;
}

CWnd* CDataExchange::PrepareEditCtrl(int nIDC) {
    PrepareCtrl(nIDC);
    // Set after PrepareCtrl, which resets the flag for controls without text to select.
    m_bEditLastControl = true;
    return m_pLastControl;
}

void CDataExchange::Fail() {
    // Focus moves only when saving; the throw below happens in both directions, so callers may use
    // pControl unchecked after Fail.
    if (m_bSaveAndValidate && m_pLastControl && m_pLastControl->m_hWnd) {
        QWidget* control = m_pLastControl->m_hWnd;
        control->setFocus(Qt::OtherFocusReason);
        if (m_bEditLastControl) {
            if (auto* edit = qobject_cast<QLineEdit*>(control))
                edit->selectAll();
            else if (auto* multi = qobject_cast<QPlainTextEdit*>(control))
                multi->selectAll();
        }
    }
    throw fw::DataExchangeFailure{};
}

void DDX_Text(CDataExchange* pDX, int nIDC, int& value) {
    CWnd* pControl = pDX->PrepareEditCtrl(nIDC);
    if (!pControl)
        pDX->Fail();
    if (!pDX->m_bSaveAndValidate) {
        pControl->SetWindowText(std::to_string(value).c_str());
        return;
    }
    if (!fw::ParseInt(pControl->GetWindowText(), &value)) {
        AfxMessageBox("Please enter an integer.", MB_OK | MB_ICONWARNING);
        pDX->Fail();
    }
}

void DDX_Text(CDataExchange* pDX, int nIDC, CString& value) {
    CWnd* pControl = pDX->PrepareEditCtrl(nIDC);
    if (!pControl)
        pDX->Fail();
    if (pDX->m_bSaveAndValidate)
        value = pControl->GetWindowText();
    else
        pControl->SetWindowText(value);
}

void DDV_MinMaxInt(CDataExchange* pDX, int value, int minVal, int maxVal) {
    // Both bounds are allowed: for 3 to 16, 16 passes and 17 fails. When filling the controls, no
    // value is checked.
    if (!pDX->m_bSaveAndValidate || (value >= minVal && value <= maxVal))
        return;
    const std::string message = "Please enter an integer between " + std::to_string(minVal) +
                                " and " + std::to_string(maxVal) + ".";
    AfxMessageBox(message.c_str(), MB_OK | MB_ICONWARNING);
    pDX->Fail();
}
