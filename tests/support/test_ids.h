// Ids of the framework tests' own resource script.
#pragma once

#include "framework/types.h"

inline constexpr UINT IDR_TESTFRAME = 200;
inline constexpr UINT IDR_TESTTYPE = 201;
inline constexpr UINT IDD_TEST_SIZE = 300;
inline constexpr UINT IDD_TEST_ABOUT = 301;
inline constexpr UINT IDD_MISSING = 399;
inline constexpr int IDC_TEST_EDIT = 1000;
inline constexpr int IDC_TEST_NOTE = 1001;

// One command per level of the routing path, each handled at its level and
// at every level after it; and commands with no handler, a disabling update,
// and a checking update.
inline constexpr UINT ID_T_VIEW = 0x8101;
inline constexpr UINT ID_T_DOC = 0x8102;
inline constexpr UINT ID_T_CHILD = 0x8103;
inline constexpr UINT ID_T_MAIN = 0x8104;
inline constexpr UINT ID_T_APP = 0x8105;
inline constexpr UINT ID_T_NONE = 0x8106;
inline constexpr UINT ID_T_OFF = 0x8107;
inline constexpr UINT ID_T_CHECK = 0x8108;

inline constexpr UINT ID_T_PANE = 0xF100;
