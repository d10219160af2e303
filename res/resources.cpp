// The resource script as C++ data: ids from res/resource.h and
// framework/types.h, texts exactly as the user sees them, and every table
// checked by the compiler rather than by a parser of our own.
#include "res/resources.h"

#include "res/resource.h"
#include "res/version.h"

// The images are XPM text: reviewable in a diff and readable by the framework.
#include "res/images/doc16.xpm"
#include "res/images/doc32.xpm"
#include "res/images/mainframe16.xpm"
#include "res/images/mainframe32.xpm"
#include "res/images/toolbar.xpm"

namespace {

// Accelerator flags: every entry is a virtual key that does not flash its menu.
constexpr BYTE kPlain = FVIRTKEY | FNOINVERT;
constexpr BYTE kCtrl = kPlain | FCONTROL;
constexpr BYTE kShift = kPlain | FSHIFT;
constexpr BYTE kAlt = kPlain | FALT;
static_assert(kPlain == 0x03 && kCtrl == 0x0B && kShift == 0x07 && kAlt == 0x13);
static_assert((kCtrl | FACCEL_END) == 0x8B);

// Dialog and control styles.
constexpr DWORD kModalDialog = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT;
constexpr DWORD kDefaultButton = WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON;
constexpr DWORD kHiddenButton = WS_CHILD | WS_TABSTOP | BS_PUSHBUTTON;
constexpr DWORD kLabel = WS_CHILD | WS_VISIBLE | WS_GROUP | SS_LEFT;
constexpr DWORD kSizeEdit =
    WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP | ES_NUMBER | ES_AUTOHSCROLL | ES_RIGHT;
constexpr DWORD kIcon = WS_CHILD | WS_VISIBLE | SS_ICON;
constexpr DWORD kHelpEdit = WS_CHILD | WS_VISIBLE | WS_BORDER | WS_VSCROLL | WS_TABSTOP |
                            ES_MULTILINE | ES_OEMCONVERT | ES_READONLY;
static_assert(kModalDialog == 0x80C800C0);
static_assert(kDefaultButton == 0x50010001);
static_assert(kHiddenButton == 0x40010000);
static_assert(kLabel == 0x50020000);
static_assert(kSizeEdit == 0x50812082);
static_assert(kHelpEdit == 0x50A10C04);

// The same in both menus: the framework shows and hides the bars.
CMenuItem ViewPopup() {
    return MenuPopup("&View", {MenuCommand("&Toolbar", ID_VIEW_TOOLBAR),
                               MenuCommand("&Status Bar", ID_VIEW_STATUS_BAR)});
}

// The main frame's menu, shown while no board window is open.
CMenuResource MainFrameMenu() {
    return {IDR_MAINFRAME,
            {
                MenuPopup("&File",
                          {
                              MenuCommand("&New\tCtrl+N", ID_FILE_NEW),
                              MenuCommand("&Open...\tCtrl+O", ID_FILE_OPEN),
                              MenuSeparator(),
                              MenuCommand("P&rint Setup...", ID_FILE_PRINT_SETUP),
                              MenuSeparator(),
                              MenuCommand("Recent File", ID_FILE_MRU_FILE1, true),
                              MenuSeparator(),
                              MenuCommand("E&xit", ID_APP_EXIT),
                          }),
                ViewPopup(),
                MenuPopup("&Help", {MenuCommand("&About Velmar...", ID_APP_ABOUT)}),
            }};
}

// The board windows' menu; the framework appends the open windows to "&Window".
CMenuResource BoardMenu() {
    return {IDR_VELMARTYPE,
            {
                MenuPopup("&File",
                          {
                              MenuCommand("&New\tCtrl+N", ID_FILE_NEW),
                              MenuCommand("&Open...\tCtrl+O", ID_FILE_OPEN),
                              MenuCommand("&Close", ID_FILE_CLOSE),
                              MenuCommand("&Save\tCtrl+S", ID_FILE_SAVE),
                              MenuCommand("Save &As...", ID_FILE_SAVE_AS),
                              MenuSeparator(),
                              MenuCommand("&Print...\tCtrl+P", ID_FILE_PRINT),
                              MenuCommand("Print Pre&view", ID_FILE_PRINT_PREVIEW),
                              MenuCommand("P&rint Setup...", ID_FILE_PRINT_SETUP),
                              MenuSeparator(),
                              MenuCommand("Recent File", ID_FILE_MRU_FILE1, true),
                              MenuSeparator(),
                              MenuCommand("E&xit", ID_APP_EXIT),
                          }),
                MenuPopup("&Edit",
                          {
                              MenuCommand("&Undo\tCtrl+Z", ID_EDIT_UNDO),
                              MenuSeparator(),
                              MenuCommand("Cu&t\tCtrl+X", ID_EDIT_CUT),
                              MenuCommand("&Copy\tCtrl+C", ID_EDIT_COPY),
                              MenuCommand("&Paste\tCtrl+V", ID_EDIT_PASTE),
                          }),
                MenuPopup("Tools",
                          {
                              MenuCommand("Solve", ID_TOOLS_SOLVE),
                              MenuCommand("Clear Board", ID_TOOLS_CLEARBOARD),
                          }),
                ViewPopup(),
                MenuPopup("&Window",
                          {
                              MenuCommand("&New Window", ID_WINDOW_NEW),
                              MenuCommand("&Cascade", ID_WINDOW_CASCADE),
                              MenuCommand("&Tile", ID_WINDOW_TILE_HORZ),
                              MenuCommand("&Arrange Icons", ID_WINDOW_ARRANGE),
                          }),
                MenuPopup("&Help", {MenuCommand("&About Velmar...\t<F1>", ID_APP_ABOUT)}),
            }};
}

// One table for both menus: there is no table for the board windows.
CAcceleratorResource MainFrameAccelerators() {
    return {IDR_MAINFRAME,
            {
                {kCtrl, 'C', ID_EDIT_COPY},
                {kCtrl, 'N', ID_FILE_NEW},
                {kCtrl, 'O', ID_FILE_OPEN},
                {kCtrl, 'P', ID_FILE_PRINT},
                {kCtrl, 'S', ID_FILE_SAVE},
                {kCtrl, 'V', ID_EDIT_PASTE},
                {kAlt, VK_BACK, ID_EDIT_UNDO},
                {kShift, VK_DELETE, ID_EDIT_CUT},
                {kPlain, VK_F1, ID_APP_ABOUT},
                {kPlain, VK_F6, ID_NEXT_PANE},
                {kShift, VK_F6, ID_PREV_PANE},
                {kCtrl, VK_INSERT, ID_EDIT_COPY},
                {kShift, VK_INSERT, ID_EDIT_PASTE},
                {kCtrl, 'X', ID_EDIT_CUT},
                {kCtrl | FACCEL_END, 'Z', ID_EDIT_UNDO},
            }};
}

// The buttons in the order of their images in the toolbar bitmap; 0 is a gap.
CToolBarResource MainFrameToolBar() {
    return {.id = IDR_MAINFRAME,
            .version = 1,
            .width = 16,
            .height = 15,
            .items = {
                ID_FILE_NEW,
                ID_FILE_OPEN,
                ID_FILE_SAVE,
                ID_SEPARATOR,
                ID_EDIT_CUT,
                ID_EDIT_COPY,
                ID_EDIT_PASTE,
                ID_SEPARATOR,
                ID_FILE_PRINT,
                ID_SEPARATOR,
                ID_APP_ABOUT,
            }};
}

// Command strings are "prompt\ntooltip": the prompt goes to the message pane,
// the tooltip beside a toolbar button. The Tools commands have none, so their
// prompt stays empty.
std::vector<CStringResource> StringTable() {
    std::vector<CStringResource> strings = {
        {IDR_MAINFRAME, "Velmar"},
        // windowTitle, docName, fileNewName, filterName, filterExt,
        // regFileTypeId, regFileTypeName: no filter and no extension of our own.
        {IDR_VELMARTYPE, "\nVelmar\nVelmar\n\n\nVelmar.Document\nVelmar Document"},
        {AFX_IDS_APP_TITLE, "Velmar"},
        {AFX_IDS_IDLEMESSAGE, "Ready"},
        // The spaces set the panes' widths.
        {ID_ERROR_PANE, "Error      Pane      String"},
        {ID_POSSIBILITIES_PANE, "Possibilities     Pane       String    123"},

        {ID_FILE_NEW, "Create a new document\nNew"},
        {ID_FILE_OPEN, "Open an existing document\nOpen"},
        {ID_FILE_CLOSE, "Close the active document\nClose"},
        {ID_FILE_SAVE, "Save the active document\nSave"},
        {ID_FILE_SAVE_AS, "Save the active document with a new name\nSave As"},
        {ID_FILE_PAGE_SETUP, "Change the printing options\nPage Setup"},
        {ID_FILE_PRINT_SETUP, "Change the printer and printing options\nPrint Setup"},
        {ID_FILE_PRINT, "Print the active document\nPrint"},
        {ID_FILE_PRINT_PREVIEW, "Display full pages\nPrint Preview"},
        {ID_EDIT_CLEAR, "Erase the selection\nErase"},
        {ID_EDIT_CLEAR_ALL, "Erase everything\nErase All"},
        {ID_EDIT_COPY, "Copy the selection and put it on the Clipboard\nCopy"},
        {ID_EDIT_CUT, "Cut the selection and put it on the Clipboard\nCut"},
        {ID_EDIT_FIND, "Find the specified text\nFind"},
        {ID_EDIT_PASTE, "Insert Clipboard contents\nPaste"},
        {ID_EDIT_REPEAT, "Repeat the last action\nRepeat"},
        {ID_EDIT_REPLACE, "Replace specific text with different text\nReplace"},
        {ID_EDIT_SELECT_ALL, "Select the entire document\nSelect All"},
        {ID_EDIT_UNDO, "Undo the last action\nUndo"},
        {ID_EDIT_REDO, "Redo the previously undone action\nRedo"},
        {ID_WINDOW_NEW, "Open another window for the active document\nNew Window"},
        {ID_WINDOW_ARRANGE, "Arrange icons at the bottom of the window\nArrange Icons"},
        {ID_WINDOW_CASCADE, "Arrange windows so they overlap\nCascade Windows"},
        {ID_WINDOW_TILE_HORZ, "Arrange windows as non-overlapping tiles\nTile Windows"},
        {ID_WINDOW_TILE_VERT, "Arrange windows as non-overlapping tiles\nTile Windows"},
        {ID_WINDOW_SPLIT, "Split the active window into panes\nSplit"},
        {ID_APP_ABOUT, "Display program information, version number and copyright\nAbout"},
        {ID_APP_EXIT, "Quit the application; prompts to save documents\nExit"},
        {ID_NEXT_PANE, "Switch to the next window pane\nNext Pane"},
        {ID_PREV_PANE, "Switch back to the previous window pane\nPrevious Pane"},
        {ID_VIEW_TOOLBAR, "Show or hide the toolbar\nToggle ToolBar"},
        {ID_VIEW_STATUS_BAR, "Show or hide the status bar\nToggle StatusBar"},

        {ID_INDICATOR_EXT, "EXT"},
        {ID_INDICATOR_CAPS, "CAP"},
        {ID_INDICATOR_NUM, "NUM"},
        {ID_INDICATOR_SCRL, "SCRL"},
        {ID_INDICATOR_OVR, "OVR"},
        {ID_INDICATOR_REC, "REC"},

        {AFX_IDS_SCSIZE, "Change the window size"},
        {AFX_IDS_SCMOVE, "Change the window position"},
        {AFX_IDS_SCMINIMIZE, "Reduce the window to an icon"},
        {AFX_IDS_SCMAXIMIZE, "Enlarge the window to full size"},
        {AFX_IDS_SCNEXTWINDOW, "Switch to the next document window"},
        {AFX_IDS_SCPREVWINDOW, "Switch to the previous document window"},
        {AFX_IDS_SCCLOSE, "Close the active window and prompts to save the documents"},
        {AFX_IDS_SCRESTORE, "Restore the window to normal size"},
        {AFX_IDS_SCTASKLIST, "Activate Task List"},
        {AFX_IDS_MDICHILD, "Activate this window"},
        {AFX_IDS_PREVIEW_CLOSE, "Close print preview mode\nCancel Preview"},
    };
    // Every recent-file entry has the same prompt and no tooltip.
    for (UINT id = ID_FILE_MRU_FILE1; id <= ID_FILE_MRU_FILE16; ++id)
        strings.push_back({id, "Open this document"});
    return strings;
}

// The board-size dialog. The Cancel button is never shown: Escape and the
// close box still end the dialog with IDCANCEL.
CDialogTemplate StartDialog() {
    return {
        .id = IDD_START_DIALOG,
        .language = LANG_ENGLISH_AUS,
        .style = kModalDialog,
        .x = 0,
        .y = 0,
        .cx = 186,
        .cy = 50,
        .caption = "Start Dialog",
        .items =
            {
                // id, class, text, x, y, width, height, style
                {IDOK, "BUTTON", "OK", 129, 14, 50, 14, kDefaultButton},
                {IDCANCEL, "BUTTON", "Cancel", 125, 35, 50, 14, kHiddenButton},
                {IDC_STATIC, "STATIC", "Size of board", 8, 15, 63, 8, kLabel},
                {IDC_BOARD_SIZE, "EDIT", "", 76, 14, 40, 14, kSizeEdit},
            },
    };
}

// The About dialog; the application fills the help box each time it opens.
CDialogTemplate AboutDialog() {
    return {
        .id = IDD_ABOUTBOX,
        .style = kModalDialog,
        .x = 0,
        .y = 0,
        .cx = 235,
        .cy = 141,
        .caption = "About Velmar",
        .items =
            {
                // id, class, text, x, y, width, height, style, extended style, image
                {IDC_STATIC, "STATIC", "", 11, 17, 20, 20, kIcon, 0, IDR_MAINFRAME},
                {IDC_STATIC, "STATIC", kVersionLine, 40, 10, 90, 8, kLabel | SS_NOPREFIX},
                {IDC_STATIC, "STATIC",
                 "Copyright (C) 2026\nThe Velmar developers\nLicence: GPL 3 or later", 40, 23, 90,
                 25, kLabel},
                {IDOK, "BUTTON", "OK", 178, 7, 50, 14, kDefaultButton | WS_GROUP},
                {IDC_HELP_TEXT, "EDIT", "", 15, 55, 210, 70, kHelpEdit},
            },
    };
}

CVersionResource Version() {
    return {
        .fileVersion = {kVersion[0], kVersion[1], kVersion[2], kVersion[3]},
        .productVersion = {kVersion[0], kVersion[1], kVersion[2], kVersion[3]},
        .block = "040904b0",
        .strings =
            {
                {"CompanyName", "The Velmar developers"},
                {"FileDescription", "Velmar n-queens puzzle"},
                {"FileVersion", kVersionFields},
                {"InternalName", "velmar"},
                {"LegalCopyright", "Copyright (C) 2026 The Velmar developers"},
                {"OriginalFilename", "velmar"},
                {"ProductName", "Velmar"},
                {"ProductVersion", kVersionFields},
            },
    };
}

} // namespace

const CResourceScript& VelmarResources() {
    static const CResourceScript script = {
        .menus = {MainFrameMenu(), BoardMenu()},
        .accelerators = {MainFrameAccelerators()},
        .toolbars = {MainFrameToolBar()},
        // The toolbar's button images, side by side in the order of its buttons.
        .bitmaps = {{IDR_MAINFRAME, toolbar_xpm}},
        .icons = {{IDR_MAINFRAME, mainframe32_xpm, mainframe16_xpm},
                  {IDR_VELMARTYPE, doc32_xpm, doc16_xpm}},
        .strings = StringTable(),
        .dialogs = {StartDialog(), AboutDialog()},
        .version = Version(),
    };
    return script;
}
