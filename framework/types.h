// The framework's plain vocabulary: integer types, points and rectangles,
// colours, strings, and the standard ids, messages, answers and styles that
// the program and its resource script use, with their standard values.
// No Qt here: program code includes this header.
#pragma once

#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <string>

using BYTE = std::uint8_t;
using WORD = std::uint16_t;
using SHORT = std::int16_t;
using DWORD = std::uint32_t;
using UINT = unsigned int;
using BOOL = int;
using LONG = std::int32_t;
using COLORREF = DWORD;

// BOOL is a plain int, so a result can be nonzero without being equal to TRUE; test it for nonzero
// instead of comparing with TRUE.
inline constexpr BOOL TRUE = 1;
inline constexpr BOOL FALSE = 0;

// Red goes into the lowest byte, green and blue above it, and the top byte stays 0: RGB(0x12,
// 0x34, 0x56) gives 0x563412. This is the reverse of Qt's QRgb order, so a value must be converted
// channel by channel, not cast.
constexpr COLORREF RGB(BYTE r, BYTE g, BYTE b) {
    return static_cast<COLORREF>(r) | (static_cast<COLORREF>(g) << 8) |
           (static_cast<COLORREF>(b) << 16);
}
constexpr BYTE GetRValue(COLORREF c) {
    return static_cast<BYTE>(c & 0xFF);
}
constexpr BYTE GetGValue(COLORREF c) {
    return static_cast<BYTE>((c >> 8) & 0xFF);
}
// The mask drops whatever stands in the top byte: 0x563412 shifted by 16 leaves 0x56.
constexpr BYTE GetBValue(COLORREF c) {
    return static_cast<BYTE>((c >> 16) & 0xFF);
}

// Coordinates are signed, and negative ones are in use: the view sends (-1, -1) with a context
// menu asked for by key, where there is no mouse position.
struct CPoint {
    LONG x = 0;
    LONG y = 0;
    constexpr CPoint() = default;
    constexpr CPoint(LONG initX, LONG initY) : x(initX), y(initY) {}
    friend constexpr bool operator==(const CPoint&, const CPoint&) = default;
};

struct CSize {
    LONG cx = 0;
    LONG cy = 0;
    constexpr CSize() = default;
    constexpr CSize(LONG initCx, LONG initCy) : cx(initCx), cy(initCy) {}
    friend constexpr bool operator==(const CSize&, const CSize&) = default;
};

// The right and bottom edges lie just outside the rectangle, so sizes are plain differences: (10,
// 20, 110, 70) is 100 wide and 50 high. Nothing puts the edges in order; swapped edges give a
// negative width or height.
struct CRect {
    LONG left = 0;
    LONG top = 0;
    LONG right = 0;
    LONG bottom = 0;
    constexpr CRect() = default;
    constexpr CRect(LONG l, LONG t, LONG r, LONG b) : left(l), top(t), right(r), bottom(b) {}
    constexpr LONG Width() const { return right - left; }
    constexpr LONG Height() const { return bottom - top; }
    constexpr CPoint TopLeft() const { return {left, top}; }
    constexpr CPoint BottomRight() const { return {right, bottom}; }
    // Compares the four edges, so two empty rectangles at different places are not equal.
    friend constexpr bool operator==(const CRect&, const CRect&) = default;
};

// A narrow string that holds UTF-8 text.
class CString {
public:
    CString() = default;
    // Null becomes the empty string, because std::string must not be built from a null pointer.
    // The constructor is implicit, so literals can be passed where a CString is expected.
    CString(const char* psz) : m_str(psz ? psz : "") {}
    CString(std::string str) : m_str(std::move(str)) {}
    CString& operator=(const char* psz) {
        m_str = psz ? psz : "";
        return *this;
    }
    CString& operator+=(const CString& other) {
        m_str += other.m_str;
        return *this;
    }
    // The conditional is evaluated before the append, so null adds nothing.
    CString& operator+=(const char* psz) {
        m_str += psz ? psz : "";
        return *this;
    }
    // The left operand is taken by value and serves as the working copy, so neither of the
    // caller's strings changes.
    friend CString operator+(CString a, const CString& b) { return a += b; }
    friend CString operator+(CString a, const char* b) { return a += b; }
    friend bool operator==(const CString&, const CString&) = default;
    // Formatted printing, as the standard library's printf does it.
    __attribute__((format(printf, 2, 3))) void Format(const char* pszFormat, ...) {
        // Works in two passes: the first only measures, the second writes. A CString passed for %s
        // needs an explicit cast to const char*, as variadic arguments are not converted. No
        // argument may point into this string, whose buffer is overwritten before the second pass
        // reads the arguments.
        va_list args;
        va_start(args, pszFormat);
        // The measuring pass uses up the list it is given, so it gets a copy and args stays fresh
        // for the second pass.
        va_list copy;
        va_copy(copy, args);
        const int n = std::vsnprintf(nullptr, 0, pszFormat, copy);
        va_end(copy);
        // Makes room for exactly the measured text: "%d:%02d" with 3 and 7 measures 4, for "3:07".
        // An empty result (0) or a formatting error (negative) leaves the string empty.
        m_str.assign(n > 0 ? static_cast<std::size_t>(n) : 0, '\0');
        // The size passed below is one more than the length, since vsnprintf counts its closing
        // zero; that zero lands on the terminator std::string already keeps.
        if (n > 0)
            std::vsnprintf(m_str.data(), m_str.size() + 1, pszFormat, args);
        va_end(args);
    }
    // Counts bytes, not characters: an accented letter that takes two bytes in UTF-8 counts as 2.
    int GetLength() const { return static_cast<int>(m_str.size()); }
    bool IsEmpty() const { return m_str.empty(); }
    // Clears the text, unlike std::string's empty(), which only asks; IsEmpty is the question
    // here.
    void Empty() { m_str.clear(); }
    // The pointer is never null, but it belongs to this string: it goes stale when the string
    // changes or is destroyed, so don't keep one taken from a temporary.
    operator const char*() const { return m_str.c_str(); }
    const std::string& str() const { return m_str; }

private:
    std::string m_str;
};

// Windows messages that message maps name.
inline constexpr UINT WM_CREATE = 0x0001;
inline constexpr UINT WM_SETFOCUS = 0x0007;
// The view sends this with pWnd set to the window that has the focus by then; its WM_SETFOCUS
// names no window.
inline constexpr UINT WM_KILLFOCUS = 0x0008;
inline constexpr UINT WM_CONTEXTMENU = 0x007B;
inline constexpr UINT WM_KEYDOWN = 0x0100;
inline constexpr UINT WM_COMMAND = 0x0111;
inline constexpr UINT WM_LBUTTONDOWN = 0x0201;
inline constexpr UINT WM_LBUTTONUP = 0x0202;
// Takes the place of the second press: a double click on the view arrives as down, up, double
// click, up.
inline constexpr UINT WM_LBUTTONDBLCLK = 0x0203;
inline constexpr UINT WM_RBUTTONDOWN = 0x0204;
inline constexpr UINT WM_RBUTTONUP = 0x0205;
inline constexpr UINT WM_RBUTTONDBLCLK = 0x0206;

// Key flags of mouse messages.
inline constexpr UINT MK_LBUTTON = 0x0001;
// One bit for each button or key, so they add up: left button with Shift is 0x0005. The flags tell
// what is still held, so a left release comes without MK_LBUTTON.
inline constexpr UINT MK_RBUTTON = 0x0002;
inline constexpr UINT MK_SHIFT = 0x0004;
inline constexpr UINT MK_CONTROL = 0x0008;
inline constexpr UINT MK_MBUTTON = 0x0010;

// Key flags of WM_KEYDOWN: the key was already down (it repeats).
inline constexpr UINT KF_REPEAT = 0x4000;

// Show states.
inline constexpr int SW_HIDE = 0;
inline constexpr int SW_SHOWNORMAL = 1;
inline constexpr int SW_SHOWMINIMIZED = 2;
inline constexpr int SW_SHOWMAXIMIZED = 3;
inline constexpr int SW_SHOW = 5;
inline constexpr int SW_MINIMIZE = 6;
inline constexpr int SW_RESTORE = 9;

// Message-box types and answers.
inline constexpr UINT MB_OK = 0x0000;
inline constexpr UINT MB_OKCANCEL = 0x0001;
inline constexpr UINT MB_YESNOCANCEL = 0x0003;
inline constexpr UINT MB_YESNO = 0x0004;
// The icon is a number in the second hex digit, not a set of flags: MB_ICONWARNING contains the
// bits of both MB_ICONERROR and MB_ICONQUESTION. Mask with 0xF0 and compare. A button set and an
// icon combine with OR: MB_YESNO with MB_ICONQUESTION is 0x24.
inline constexpr UINT MB_ICONERROR = 0x0010;
inline constexpr UINT MB_ICONQUESTION = 0x0020;
inline constexpr UINT MB_ICONWARNING = 0x0030;
inline constexpr UINT MB_ICONINFORMATION = 0x0040;
inline constexpr int IDOK = 1;
inline constexpr int IDCANCEL = 2;
inline constexpr int IDYES = 6;
// Every answer is nonzero, this one too, so compare with the expected id instead of testing for
// truth.
inline constexpr int IDNO = 7;
inline constexpr int IDC_STATIC = -1;

// Standard command ids.
inline constexpr UINT ID_SEPARATOR = 0;
// Apart from ID_SEPARATOR, the command ids here start at this value, so a program's own ids below
// it cannot collide with them.
inline constexpr UINT ID_FILE_NEW = 0xE100;
inline constexpr UINT ID_FILE_OPEN = 0xE101;
inline constexpr UINT ID_FILE_CLOSE = 0xE102;
inline constexpr UINT ID_FILE_SAVE = 0xE103;
inline constexpr UINT ID_FILE_SAVE_AS = 0xE104;
inline constexpr UINT ID_FILE_PAGE_SETUP = 0xE105;
inline constexpr UINT ID_FILE_PRINT_SETUP = 0xE106;
inline constexpr UINT ID_FILE_PRINT = 0xE107;
// Shares its handler with ID_FILE_PRINT; CView::OnFilePrint looks at the current command id to
// tell whether to skip the dialog.
inline constexpr UINT ID_FILE_PRINT_DIRECT = 0xE108;
inline constexpr UINT ID_FILE_PRINT_PREVIEW = 0xE109;
inline constexpr UINT ID_FILE_MRU_FILE1 = 0xE110;
// The range includes both ends, 16 ids in all, and an entry's index is its id minus
// ID_FILE_MRU_FILE1. It cannot grow, because ID_EDIT_CLEAR follows directly.
inline constexpr UINT ID_FILE_MRU_FILE16 = 0xE11F;
inline constexpr UINT ID_EDIT_CLEAR = 0xE120;
inline constexpr UINT ID_EDIT_CLEAR_ALL = 0xE121;
inline constexpr UINT ID_EDIT_COPY = 0xE122;
inline constexpr UINT ID_EDIT_CUT = 0xE123;
inline constexpr UINT ID_EDIT_FIND = 0xE124;
inline constexpr UINT ID_EDIT_PASTE = 0xE125;
inline constexpr UINT ID_EDIT_REPEAT = 0xE128;
inline constexpr UINT ID_EDIT_REPLACE = 0xE129;
inline constexpr UINT ID_EDIT_SELECT_ALL = 0xE12A;
inline constexpr UINT ID_EDIT_UNDO = 0xE12B;
inline constexpr UINT ID_EDIT_REDO = 0xE12C;
inline constexpr UINT ID_WINDOW_NEW = 0xE130;
inline constexpr UINT ID_WINDOW_ARRANGE = 0xE131;
inline constexpr UINT ID_WINDOW_CASCADE = 0xE132;
inline constexpr UINT ID_WINDOW_TILE_HORZ = 0xE133;
inline constexpr UINT ID_WINDOW_TILE_VERT = 0xE134;
inline constexpr UINT ID_WINDOW_SPLIT = 0xE135;
inline constexpr UINT ID_APP_ABOUT = 0xE140;
inline constexpr UINT ID_APP_EXIT = 0xE141;
inline constexpr UINT ID_NEXT_PANE = 0xE150;
inline constexpr UINT ID_PREV_PANE = 0xE151;
inline constexpr UINT ID_VIEW_TOOLBAR = 0xE800;
inline constexpr UINT ID_VIEW_STATUS_BAR = 0xE801;
inline constexpr UINT ID_INDICATOR_EXT = 0xE700;
inline constexpr UINT ID_INDICATOR_CAPS = 0xE701;
inline constexpr UINT ID_INDICATOR_NUM = 0xE702;
inline constexpr UINT ID_INDICATOR_SCRL = 0xE703;
inline constexpr UINT ID_INDICATOR_OVR = 0xE704;
inline constexpr UINT ID_INDICATOR_REC = 0xE705;

// The Window menu's entries for the open child windows.
inline constexpr UINT AFX_IDM_FIRST_MDICHILD = 0xFF00;
// Inclusive as well: 0xFF00 to 0xFF08 makes nine ids.
inline constexpr UINT AFX_IDM_LAST_MDICHILD = 0xFF08;

// Standard string ids.
inline constexpr UINT AFX_IDS_APP_TITLE = 0xE000;
inline constexpr UINT AFX_IDS_IDLEMESSAGE = 0xE001;
inline constexpr UINT AFX_IDS_SCSIZE = 0xEF00;
inline constexpr UINT AFX_IDS_SCMOVE = 0xEF01;
inline constexpr UINT AFX_IDS_SCMINIMIZE = 0xEF02;
inline constexpr UINT AFX_IDS_SCMAXIMIZE = 0xEF03;
inline constexpr UINT AFX_IDS_SCNEXTWINDOW = 0xEF04;
inline constexpr UINT AFX_IDS_SCPREVWINDOW = 0xEF05;
inline constexpr UINT AFX_IDS_SCCLOSE = 0xEF06;
// The numbers follow Windows' system commands, which explains the gap: SC_RESTORE is 0xF120, and
// its offset 0x120 divided by 16 gives 0x12.
inline constexpr UINT AFX_IDS_SCRESTORE = 0xEF12;
inline constexpr UINT AFX_IDS_SCTASKLIST = 0xEF13;
inline constexpr UINT AFX_IDS_MDICHILD = 0xEF1F;
inline constexpr UINT AFX_IDS_PREVIEW_CLOSE = 0xF005;

// Control-bar window ids.
inline constexpr UINT AFX_IDW_TOOLBAR = 0xE800;
// Equal to ID_VIEW_STATUS_BAR, as AFX_IDW_TOOLBAR is to ID_VIEW_TOOLBAR, so a command id can
// double as the id of its bar. Change such a pair together.
inline constexpr UINT AFX_IDW_STATUS_BAR = 0xE801;

// Window styles.
inline constexpr DWORD WS_OVERLAPPED = 0x00000000;
inline constexpr DWORD WS_POPUP = 0x80000000;
inline constexpr DWORD WS_CHILD = 0x40000000;
inline constexpr DWORD WS_VISIBLE = 0x10000000;
inline constexpr DWORD WS_DISABLED = 0x08000000;
// Two bits, one of them WS_BORDER. To test for a caption, mask and compare with the whole value; a
// bordered window without a caption also gives nonzero.
inline constexpr DWORD WS_CAPTION = 0x00C00000;
inline constexpr DWORD WS_BORDER = 0x00800000;
inline constexpr DWORD WS_VSCROLL = 0x00200000;
inline constexpr DWORD WS_SYSMENU = 0x00080000;
inline constexpr DWORD WS_THICKFRAME = 0x00040000;
// This bit and the next are used twice: on a control they mean group and tab stop, on a framed
// window the minimize and maximize boxes.
inline constexpr DWORD WS_GROUP = 0x00020000;
inline constexpr DWORD WS_TABSTOP = 0x00010000;
inline constexpr DWORD WS_MINIMIZEBOX = 0x00020000;
inline constexpr DWORD WS_MAXIMIZEBOX = 0x00010000;
// Comes to 0x00CF0000; WS_OVERLAPPED is 0 and adds no bit.
inline constexpr DWORD WS_OVERLAPPEDWINDOW =
    WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX;
inline constexpr DWORD FWS_ADDTOTITLE = 0x00008000;

// Dialog, button, static and edit styles.
inline constexpr DWORD DS_SETFONT = 0x40;
// The low bits belong to each window class: 0x80 is also SS_NOPREFIX and ES_AUTOHSCROLL. Read them
// only when the class is known.
inline constexpr DWORD DS_MODALFRAME = 0x80;
inline constexpr DWORD BS_PUSHBUTTON = 0x0000;
inline constexpr DWORD BS_DEFPUSHBUTTON = 0x0001;
inline constexpr DWORD SS_LEFT = 0x0000;
inline constexpr DWORD SS_ICON = 0x0003;
inline constexpr DWORD SS_NOPREFIX = 0x0080;
inline constexpr DWORD ES_RIGHT = 0x0002;
inline constexpr DWORD ES_MULTILINE = 0x0004;
inline constexpr DWORD ES_AUTOHSCROLL = 0x0080;
inline constexpr DWORD ES_OEMCONVERT = 0x0400;
inline constexpr DWORD ES_READONLY = 0x0800;
inline constexpr DWORD ES_NUMBER = 0x2000;

// Control-bar styles.
inline constexpr DWORD TBSTYLE_FLAT = 0x0800;
inline constexpr DWORD CBRS_ALIGN_LEFT = 0x1000;
inline constexpr DWORD CBRS_ALIGN_TOP = 0x2000;
inline constexpr DWORD CBRS_ALIGN_RIGHT = 0x4000;
inline constexpr DWORD CBRS_ALIGN_BOTTOM = 0x8000;
// The four sides together, which also makes it the mask that extracts a bar's side.
inline constexpr DWORD CBRS_ALIGN_ANY = 0xF000;
inline constexpr DWORD CBRS_BORDER_TOP = 0x0200;
// The same bit as TBSTYLE_FLAT, so toolbar styles and bar styles must not be mixed in one word.
inline constexpr DWORD CBRS_BORDER_BOTTOM = 0x0800;
inline constexpr DWORD CBRS_TOOLTIPS = 0x0010;
inline constexpr DWORD CBRS_FLYBY = 0x0020;
inline constexpr DWORD CBRS_GRIPPER = 0x00400000;
inline constexpr DWORD CBRS_SIZE_DYNAMIC = 0x0004;
// The border lies on the edge facing the frame's contents: a top bar has it below (0x2800), a
// bottom bar above (0x8200).
inline constexpr DWORD CBRS_TOP = CBRS_ALIGN_TOP | CBRS_BORDER_BOTTOM;
inline constexpr DWORD CBRS_BOTTOM = CBRS_ALIGN_BOTTOM | CBRS_BORDER_TOP;

// Accelerator flags and virtual keys.
inline constexpr BYTE FVIRTKEY = 0x01;
inline constexpr BYTE FNOINVERT = 0x02;
// Modifiers combine with FVIRTKEY, which marks the key as a virtual key and not a character:
// Ctrl+Shift+F6 has the flags 0x0D and the key 0x75.
inline constexpr BYTE FSHIFT = 0x04;
inline constexpr BYTE FCONTROL = 0x08;
inline constexpr BYTE FALT = 0x10;
inline constexpr BYTE FACCEL_END = 0x80; // marks the table's last entry
inline constexpr WORD VK_BACK = 0x08;
inline constexpr WORD VK_TAB = 0x09;
inline constexpr WORD VK_RETURN = 0x0D;
inline constexpr WORD VK_SHIFT = 0x10;
inline constexpr WORD VK_CONTROL = 0x11;
inline constexpr WORD VK_MENU = 0x12; // Alt
inline constexpr WORD VK_ESCAPE = 0x1B;
inline constexpr WORD VK_SPACE = 0x20;
// Page Up; VK_NEXT is Page Down.
inline constexpr WORD VK_PRIOR = 0x21;
inline constexpr WORD VK_NEXT = 0x22;
inline constexpr WORD VK_END = 0x23;
inline constexpr WORD VK_HOME = 0x24;
inline constexpr WORD VK_LEFT = 0x25;
inline constexpr WORD VK_UP = 0x26;
inline constexpr WORD VK_RIGHT = 0x27;
inline constexpr WORD VK_DOWN = 0x28;
inline constexpr WORD VK_INSERT = 0x2D;
inline constexpr WORD VK_DELETE = 0x2E;
inline constexpr WORD VK_APPS = 0x5D; // the context-menu key
inline constexpr WORD VK_F1 = 0x70;
// Function keys are numbered in sequence from VK_F1: F6 is 0x70 + 5.
inline constexpr WORD VK_F6 = 0x75;
inline constexpr WORD VK_F10 = 0x79;

// Resource languages.
inline constexpr WORD LANG_ENGLISH_US = 1033;
// The low ten bits hold the language and the bits above the regional variant: 1033 is 0x0409 and
// 3081 is 0x0C09, both language 9, with variants 1 and 3.
inline constexpr WORD LANG_ENGLISH_AUS = 3081;

namespace fw {
// The framework's own access to the classes of its face: members only the
// framework uses (framework/internal/framework_side.h).
class FrameworkSide;
} // namespace fw
