// The framework tests' resource script: two menus, accelerators, a toolbar
// with its strip, icons, strings and two dialog templates.
#include "tests/support/test_resources.h"

#include "tests/support/test_ids.h"

namespace {

// 3 buttons of 16 x 15 on the light grey that becomes the button face.
const char* const kToolbarXpm[] = {
    "48 15 3 1",
    "  c #C0C0C0",
    "r c #FF0000",
    "b c #0000FF",
    "                                                ",
    "  rrrrrrrrrrrr      bbbbbbbbbbbb      rrrrrr    ",
    "  rrrrrrrrrrrr      bbbbbbbbbbbb      rrrrrr    ",
    "  rrrrrrrrrrrr      bbbbbbbbbbbb      rrrrrr    ",
    "  rrrrrrrrrrrr      bbbbbbbbbbbb      rrrrrr    ",
    "  rrrrrrrrrrrr      bbbbbbbbbbbb      rrrrrr    ",
    "  rrrrrrrrrrrr      bbbbbbbbbbbb      rrrrrr    ",
    "  rrrrrrrrrrrr      bbbbbbbbbbbb      rrrrrr    ",
    "  rrrrrrrrrrrr      bbbbbbbbbbbb      rrrrrr    ",
    "  rrrrrrrrrrrr      bbbbbbbbbbbb      rrrrrr    ",
    "  rrrrrrrrrrrr      bbbbbbbbbbbb      rrrrrr    ",
    "  rrrrrrrrrrrr      bbbbbbbbbbbb      rrrrrr    ",
    "  rrrrrrrrrrrr      bbbbbbbbbbbb      rrrrrr    ",
    "                                                ",
    "                                                ",
};

// The first string gives width, height, number of colours and characters per pixel, so it must
// match what follows: 2 colour lines, then 16 rows of 16 characters.
const char* const kIconXpm[] = {
    "16 16 2 1",        "  c #FFFFFF",      "x c #000000",      "xxxxxxxxxxxxxxxx",
    "x              x", "x  xxxxxxxxxx  x", "x  x        x  x", "x  x        x  x",
    "x  x        x  x", "x  x        x  x", "x  x        x  x", "x  x     x  x  x",
    "x  x      x x  x", "x  xxxxxxxxxx  x", "x            x x", "x              x",
    "x              x", "x              x", "xxxxxxxxxxxxxxxx",
};

// The tables are tied together by id alone: IDR_TESTFRAME names a menu, the accelerators, the
// toolbar, its bitmap, an icon and a string, while IDR_TESTTYPE has just a menu, an icon and a
// string.
CResourceScript MakeScript() {
    CResourceScript s;
    // The text after a tab is only a label. Of the shortcuts shown, Ctrl+N and Ctrl+X have an
    // entry in the accelerator table below.
    s.menus = {
        {IDR_TESTFRAME,
         {MenuPopup("&File", {MenuCommand("&New\tCtrl+N", ID_FILE_NEW),
                              MenuCommand("&Open...\tCtrl+O", ID_FILE_OPEN), MenuSeparator(),
                              MenuCommand("Recent File", ID_FILE_MRU_FILE1, true), MenuSeparator(),
                              MenuCommand("E&xit", ID_APP_EXIT)}),
          MenuPopup("&View", {MenuCommand("&Toolbar", ID_VIEW_TOOLBAR),
                              MenuCommand("&Status Bar", ID_VIEW_STATUS_BAR)}),
          MenuPopup("&Test", {MenuCommand("App", ID_T_APP)})}},
        {IDR_TESTTYPE,
         {MenuPopup("&File", {MenuCommand("&New\tCtrl+N", ID_FILE_NEW),
                              MenuCommand("&Open...\tCtrl+O", ID_FILE_OPEN),
                              MenuCommand("&Close", ID_FILE_CLOSE),
                              MenuCommand("&Save\tCtrl+S", ID_FILE_SAVE),
                              MenuCommand("Save &As...", ID_FILE_SAVE_AS), MenuSeparator(),
                              MenuCommand("Recent File", ID_FILE_MRU_FILE1, true), MenuSeparator(),
                              MenuCommand("E&xit", ID_APP_EXIT)}),
          MenuPopup("&Edit", {MenuCommand("Cu&t\tCtrl+X", ID_EDIT_CUT)}),
          MenuPopup("&Test", {MenuCommand("View", ID_T_VIEW), MenuCommand("Doc", ID_T_DOC),
                              MenuCommand("Child", ID_T_CHILD), MenuCommand("Main", ID_T_MAIN),
                              MenuCommand("App", ID_T_APP), MenuCommand("None", ID_T_NONE),
                              MenuCommand("Off", ID_T_OFF), MenuCommand("Check", ID_T_CHECK)}),
          MenuPopup("&View", {MenuCommand("&Toolbar", ID_VIEW_TOOLBAR),
                              MenuCommand("&Status Bar", ID_VIEW_STATUS_BAR)}),
          MenuPopup("&Window", {MenuCommand("&New Window", ID_WINDOW_NEW),
                                MenuCommand("&Cascade", ID_WINDOW_CASCADE),
                                MenuCommand("&Tile", ID_WINDOW_TILE_HORZ),
                                MenuCommand("&Arrange Icons", ID_WINDOW_ARRANGE)})}},
    };
    // FVIRTKEY makes the key a virtual-key code instead of a character; for letters that code is
    // the capital's, hence 'N' and 'X'.
    constexpr BYTE kVirt = FVIRTKEY | FNOINVERT;
    // Function keys count up from F1 at 0x70, so F5 is 0x70 + 4 = 0x74. The last entry carries
    // FACCEL_END, and an entry added after it has to take the flag over.
    s.accelerators = {{IDR_TESTFRAME,
                       {{kVirt | FCONTROL, 'N', ID_FILE_NEW},
                        {kVirt | FCONTROL, 'X', ID_EDIT_CUT},
                        {kVirt, 0x71 /* F2 */, ID_T_APP},
                        {kVirt, 0x72 /* F3 */, ID_T_NONE},
                        {kVirt, 0x73 /* F4 */, ID_T_OFF},
                        {kVirt | FACCEL_END, 0x74 /* F5 */, ID_T_VIEW}}}};
    // A 0 is a separator and uses no picture, so the four entries need three: New at x = 0, None
    // at 16 and App at 32 of the 48 pixel strip. A new button needs 16 more columns there.
    s.toolbars = {{IDR_TESTFRAME, 1, 16, 15, {ID_FILE_NEW, 0, ID_T_NONE, ID_T_APP}}};
    s.bitmaps = {{IDR_TESTFRAME, kToolbarXpm}};
    s.icons = {{IDR_TESTFRAME, kIconXpm, kIconXpm}, {IDR_TESTTYPE, kIconXpm, kIconXpm}};
    // A command's string holds the status bar prompt, then the tooltip after the line break. The
    // string of IDR_TESTTYPE is a document template's: seven fields split by line breaks and read
    // by position, so an empty field must keep its break. "Test.Document" is the sixth.
    s.strings = {
        {IDR_TESTFRAME, "Test"},
        {IDR_TESTTYPE, "\nTest\nTest\n\n\nTest.Document\nTest Document"},
        {AFX_IDS_APP_TITLE, "FrameworkTest"},
        {AFX_IDS_IDLEMESSAGE, "Ready"},
        {ID_FILE_NEW, "Create a new document\nNew"},
        {ID_T_APP, "Run the application's command\nApp"},
        {ID_T_PANE, "Pane      Width"},
        {ID_INDICATOR_CAPS, "CAP"},
        {ID_FILE_MRU_FILE1, "Open this document"},
    };
    // Positions and sizes are in dialog units, which scale with the font, not in pixels. In the
    // size dialog the label ends at 8 + 63 = 71, before the edit at 76. Controls are listed in tab
    // order, and the label stands directly before the edit it describes.
    s.dialogs = {
        {IDD_TEST_SIZE,
         LANG_ENGLISH_AUS,
         0x80C800C0,
         0,
         0,
         0,
         186,
         50,
         "Start Dialog",
         "MS Sans Serif",
         8,
         {{IDOK, "BUTTON", "OK", 129, 14, 50, 14, 0x50010001},
          {IDCANCEL, "BUTTON", "Cancel", 125, 35, 50, 14, 0x40010000},
          {IDC_STATIC, "STATIC", "Size of board", 8, 15, 63, 8, 0x50020000},
          {IDC_TEST_EDIT, "EDIT", "", 76, 14, 40, 14, 0x50812082}}},
        {IDD_TEST_ABOUT,
         LANG_ENGLISH_US,
         0x80C800C0,
         0,
         0,
         0,
         235,
         141,
         "About Test",
         "MS Sans Serif",
         8,
         {{IDC_STATIC, "STATIC", "", 11, 17, 20, 20, 0x50000003, 0, IDR_TESTFRAME},
          {IDOK, "BUTTON", "OK", 178, 7, 50, 14, 0x50030001},
          {IDC_TEST_NOTE, "EDIT", "", 15, 55, 210, 70, 0x50A10C04}}},
    };
    s.version.fileVersion[0] = 1;
    s.version.fileVersion[3] = 1;
    return s;
}

} // namespace

// Built on the first call and kept until the process ends, so the address that a test environment
// registers stays valid. The signature is the one UseResourceScript takes, so a suite can pass the
// function itself and nothing is built before the environment's SetUp.
const CResourceScript& TestResources() {
    static const CResourceScript script = MakeScript();
    return script;
}
