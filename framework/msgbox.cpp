// AfxMessageBox: a modal message box captioned with the application's name,
// run through the testing seam, answering with the standard ids.
#include "framework/msgbox.h"

#include "framework/app.h"
#include "framework/qt/fwqt.h"
#include "framework/qt/modal.h"

#include <QMessageBox>

namespace {

QString Caption() {
    CWinApp* pApp = AfxGetApp();
    if (pApp && pApp->m_pszAppName)
        return fw::ToQ(pApp->m_pszAppName);
    return fw::ResourceString(AFX_IDS_APP_TITLE);
}

QMessageBox::Icon IconOf(UINT nType) {
    switch (nType & 0xF0) {
    case MB_ICONERROR:
        return QMessageBox::Critical;
    case MB_ICONQUESTION:
        return QMessageBox::Question;
    case MB_ICONWARNING:
        return QMessageBox::Warning;
    case MB_ICONINFORMATION:
        return QMessageBox::Information;
    default:
        // Questions get a question mark, statements an exclamation mark.
        return (nType & 0x0F) == MB_YESNO || (nType & 0x0F) == MB_YESNOCANCEL
                   ? QMessageBox::Question
                   : QMessageBox::Warning;
    }
}

} // namespace

int AfxMessageBox(const char* lpszText, UINT nType) {
    QMessageBox box(IconOf(nType), Caption(), fw::ToQ(lpszText), QMessageBox::NoButton,
                    fw::ModalParent());
    // Texts name files, and a file's name is no markup.
    box.setTextFormat(Qt::PlainText);
    QMessageBox::StandardButton escape = QMessageBox::Ok;
    switch (nType & 0x0F) {
    case MB_OKCANCEL:
        box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
        escape = QMessageBox::Cancel;
        break;
    case MB_YESNOCANCEL:
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        escape = QMessageBox::Cancel;
        break;
    case MB_YESNO:
        // No Cancel button: Escape and the close box answer No.
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        escape = QMessageBox::No;
        break;
    default:
        box.setStandardButtons(QMessageBox::Ok);
        break;
    }
    const QMessageBox::StandardButton first =
        (nType & 0x0F) == MB_YESNO || (nType & 0x0F) == MB_YESNOCANCEL ? QMessageBox::Yes
                                                                       : QMessageBox::Ok;
    box.setDefaultButton(first);
    box.setEscapeButton(escape);
    fw::ModalInfo info;
    info.kind = fw::ModalKind::MessageBox;
    info.text = lpszText ? lpszText : "";
    info.type = nType;
    fw::ExecModal(&box, info);
    fw::ScheduleIdle();
    switch (box.standardButton(box.clickedButton())) {
    case QMessageBox::Yes:
        return IDYES;
    case QMessageBox::No:
        return IDNO;
    case QMessageBox::Cancel:
        return IDCANCEL;
    case QMessageBox::Ok:
        return IDOK;
    default:
        return escape == QMessageBox::Ok ? IDOK : escape == QMessageBox::No ? IDNO : IDCANCEL;
    }
}

int AfxMessageBox(UINT nIDPrompt, UINT nType) {
    return AfxMessageBox(fw::FromQ(fw::ResourceString(nIDPrompt)).c_str(), nType);
}
