// Message boxes: modal, captioned with the application's name.
#pragma once

#include "framework/types.h"

class CWnd;

// MB_OK, MB_OKCANCEL, MB_YESNO or MB_YESNOCANCEL, optionally with an MB_ICON*
// flag. Returns IDOK, IDCANCEL, IDYES or IDNO; Escape or the close box give
// IDCANCEL where there is a Cancel button and IDOK on MB_OK; on MB_YESNO they
// do nothing, and the close box is disabled.
int AfxMessageBox(const char* lpszText, UINT nType = MB_OK);
// The text of a string resource (nothing when it is missing).
int AfxMessageBox(UINT nIDPrompt, UINT nType = MB_OK);

namespace fw {

// AfxMessageBox standing beside pWnd on the screen, where there is room for
// it, rather than over it; else where it covers the least of pWnd, with pWnd
// moved clear of it inside its MDI area (and where the window system places
// the box itself, clear of the middle of the main window). Boxes asked one
// after another beside the same window are one box that stays up at its
// place until the program is back in its loop without asking again; pWnd
// then goes back to where it was.
int MessageBoxBeside(CWnd* pWnd, const char* lpszText, UINT nType = MB_OK);

} // namespace fw
