// Message boxes: modal, captioned with the application's name.
#pragma once

#include "framework/types.h"

// MB_OK, MB_OKCANCEL, MB_YESNO or MB_YESNOCANCEL, optionally with an MB_ICON*
// flag. Returns IDOK, IDCANCEL, IDYES or IDNO; Escape or the close box give
// IDCANCEL where there is a Cancel button, IDNO on MB_YESNO, IDOK on MB_OK.
int AfxMessageBox(const char* lpszText, UINT nType = MB_OK);
// The text of a string resource (nothing when it is missing).
int AfxMessageBox(UINT nIDPrompt, UINT nType = MB_OK);
