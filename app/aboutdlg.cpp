// The About command and its dialog. The help text is built afresh for every
// opening; the multi-line edit box needs "\r\n" to start a new line.
#include "app/aboutdlg.h"

#include "app/velmarapp.h"
#include "res/resource.h"

CAboutDlg::CAboutDlg() : CDialog(IDD_ABOUTBOX) {}

void CAboutDlg::DoDataExchange(CDataExchange* pDX) {
    CDialog::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_HELP_TEXT, m_strHelp);
}

BEGIN_MESSAGE_MAP(CAboutDlg, CDialog)
END_MESSAGE_MAP()

void CVelmarApp::OnAppAbout() {
    CAboutDlg aboutDlg;
    aboutDlg.m_strHelp = "How to place 8 Queens on a chess board.";
    aboutDlg.m_strHelp += "\r\nThis program will help solve this problem. With a mouse click you "
                          "can add or remove a queen, and the fields marked with grey should be "
                          "avoided.";
    aboutDlg.m_strHelp += "\r\n\r\nError messages";
    aboutDlg.m_strHelp += "\r\nThe grid will turn red if one Queen can capture another or if "
                          "there are too few possibilities left to complete the field. Error "
                          "details will be shown in the lower pane string.";
    aboutDlg.m_strHelp += "\r\n\r\nSucces";
    aboutDlg.m_strHelp += "\r\nThe grid will turn green if you succeeded.";
    aboutDlg.m_strHelp += "\r\n\r\nHelp from program";
    aboutDlg.m_strHelp += "\r\nThe item 'Solve' under menu item 'Tools' will solve the puzzle.";
    aboutDlg.DoModal();
}
