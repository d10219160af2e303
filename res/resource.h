// The program's own resource and command ids. Every other id the program and
// its resource script use is the framework's standard one, in framework/types.h.
#pragma once

#include "framework/types.h"

inline constexpr UINT IDD_ABOUTBOX = 100;
inline constexpr UINT IDR_MAINFRAME = 128;
inline constexpr UINT IDR_VELMARTYPE = 129;
inline constexpr UINT IDD_START_DIALOG = 130;

inline constexpr UINT IDC_BOARD_SIZE = 1000;
inline constexpr UINT IDC_HELP_TEXT = 1001;

inline constexpr UINT ID_TOOLS_SOLVE = 32771;
inline constexpr UINT ID_TOOLS_CLEARBOARD = 32772;

// Status-bar panes; each id also names the string that sets its pane's width.
inline constexpr UINT ID_ERROR_PANE = 0xF006;
inline constexpr UINT ID_POSSIBILITIES_PANE = 0xF007;
