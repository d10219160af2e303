// The board-size dialog: one edit box for the size of a new board. All of its
// checking is the framework's data exchange; the caller reads m_nSize after
// the dialog has closed, whatever the dialog returned.
#pragma once

#include "framework/dialog.h"

// The smallest board the dialog accepts, and the size it proposes. The
// largest is the grid's capacity, kMaxBoardSize.
inline constexpr int kMinBoardSize = 3;
inline constexpr int kProposedBoardSize = 8;

class CStartDlg : public CDialog {
public:
    explicit CStartDlg(CWnd* pParent = nullptr);

    int m_nSize;

protected:
    void DoDataExchange(CDataExchange* pDX) override;

    DECLARE_MESSAGE_MAP()
};
