// CDialog: a modal dialog built from a dialog template of the resource script
// (dialog units scaled by the template's font), with dialog data exchange
// (DDX_Text, DDV_MinMaxInt) between its controls and the dialog's members.
#pragma once

#include "framework/msgbox.h"
#include "framework/wnd.h"

#include <memory>

class CDataExchange;

namespace fw {
struct DialogState;
}

class CDialog : public CWnd {
    DECLARE_DYNAMIC(CDialog)
public:
    explicit CDialog(UINT nIDTemplate, CWnd* pParentWnd = nullptr);
    ~CDialog() override;

    // Builds the dialog, runs OnInitDialog and a modal loop; IDOK, IDCANCEL
    // or what EndDialog gave; -1 when the template is missing.
    virtual int DoModal();
    // The base runs UpdateData(FALSE); TRUE lets the framework set the focus
    // on the first visible tab stop.
    virtual BOOL OnInitDialog();
    // The base runs UpdateData(TRUE) and ends with IDOK only when it succeeds.
    virtual void OnOK();
    // The base ends with IDCANCEL, exchanging nothing.
    virtual void OnCancel();
    void EndDialog(int nResult);

    // Runs DoDataExchange in one direction; a failed exchange has shown its
    // message and put the focus back, and gives FALSE.
    BOOL UpdateData(BOOL bSaveAndValidate = TRUE);
    virtual void DoDataExchange(CDataExchange* pDX);

    void SetDlgItemText(int nID, const char* lpszString);
    CString GetDlgItemText(int nID) const;

    UINT GetTemplateID() const { return m_nIDTemplate; }

protected:
    UINT m_nIDTemplate;
    CWnd* m_pParentWnd;
    std::unique_ptr<fw::DialogState> m_pState;

    DECLARE_MESSAGE_MAP()
};

// One run of the data exchange of a dialog.
class CDataExchange {
public:
    CDataExchange(CWnd* pDlgWnd, BOOL bSaveAndValidate);

    BOOL m_bSaveAndValidate; // TRUE: from the controls into the members
    CWnd* m_pDlgWnd;

    // The control the next failure puts the focus back to.
    CWnd* PrepareCtrl(int nIDC);
    CWnd* PrepareEditCtrl(int nIDC);
    // Ends the exchange as failed: the focus goes back to the last prepared
    // control (an edit box gets its text selected). Does not return.
    [[noreturn]] void Fail();

private:
    CWnd* m_pLastControl = nullptr;
    bool m_bEditLastControl = false;
};

// An edit box's text as a whole decimal int ("Please enter an integer.").
void DDX_Text(CDataExchange* pDX, int nIDC, int& value);
void DDX_Text(CDataExchange* pDX, int nIDC, CString& value);
// value within minVal..maxVal ("Please enter an integer between 3 and 16.").
void DDV_MinMaxInt(CDataExchange* pDX, int value, int minVal, int maxVal);
