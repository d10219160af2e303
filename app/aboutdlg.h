// The About dialog: icon, version, authorship and a read-only help text that
// the About command fills each time the dialog opens.
#pragma once

#include "framework/dialog.h"

class CAboutDlg : public CDialog {
public:
    CAboutDlg();

    CString m_strHelp;

protected:
    void DoDataExchange(CDataExchange* pDX) override;

    DECLARE_MESSAGE_MAP()
};
