// The board-size dialog on its template; the range check is the framework's.
#include "document/startdlg.h"

#include "board/board.h"
#include "res/resource.h"

CStartDlg::CStartDlg(CWnd* pParent)
    : CDialog(IDD_START_DIALOG, pParent), m_nSize(kProposedBoardSize) {}

void CStartDlg::DoDataExchange(CDataExchange* pDX) {
    CDialog::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_BOARD_SIZE, m_nSize);
    DDV_MinMaxInt(pDX, m_nSize, kMinBoardSize, kMaxBoardSize);
}

BEGIN_MESSAGE_MAP(CStartDlg, CDialog)
END_MESSAGE_MAP()
