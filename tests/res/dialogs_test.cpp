// The two dialog templates: frame, font and language, and their controls in
// template order (which is the tab order) with geometry and styles.
#include "tests/support/script_fixture.h"

#include <string>
#include <vector>

namespace {

// Describes the two dialogs as nested tables, one row per dialog and one per control, and checks
// the templates found by fw::FindDialog against them. Controls are matched by position, because
// several share the id -1 and could not be looked up by it. Two further tests read the templates
// without the tables, for the initial focus and for the line structure of the authorship note.
struct ItemCase {
    int id;
    const char* className;
    const char* text; // null: any text (the authorship note is free wording)
    short x, y, cx, cy;
    DWORD style;
    UINT imageId;
};

struct DialogCase {
    UINT id;
    WORD language;
    const char* caption;
    short cx, cy;
    std::vector<ItemCase> items;
};

// Styles given as numbers are sums of window style bits. OK's 0x50010001 is WS_CHILD, WS_VISIBLE,
// WS_TABSTOP and BS_DEFPUSHBUTTON; Cancel's 0x40010000 lacks WS_VISIBLE, so that button exists but
// is hidden.
const DialogCase kDialogs[] = {
    {IDD_START_DIALOG,
     3081,
     "Start Dialog",
     186,
     50,
     {
         {IDOK, "BUTTON", "OK", 129, 14, 50, 14, 0x50010001, 0},
         {IDCANCEL, "BUTTON", "Cancel", 125, 35, 50, 14, 0x40010000, 0},
         {-1, "STATIC", "Size of board", 8, 15, 63, 8, 0x50020000, 0},
         {1000, "EDIT", "", 76, 14, 40, 14, 0x50812082, 0},
     }},
    {IDD_ABOUTBOX,
     1033,
     "About Velmar",
     235,
     141,
     {
         {-1, "STATIC", "", 11, 17, 20, 20, WS_CHILD | WS_VISIBLE | SS_ICON, IDR_MAINFRAME},
         {-1, "STATIC", "Velmar Version 1.0", 40, 10, 90, 8,
          WS_CHILD | WS_VISIBLE | WS_GROUP | SS_NOPREFIX, 0},
         {-1, "STATIC", nullptr, 40, 23, 90, 25, WS_CHILD | WS_VISIBLE | WS_GROUP, 0},
         {IDOK, "BUTTON", "OK", 178, 7, 50, 14,
          WS_CHILD | WS_VISIBLE | WS_GROUP | WS_TABSTOP | BS_DEFPUSHBUTTON, 0},
         {1001, "EDIT", "", 15, 55, 210, 70, 0x50A10C04, 0},
     }},
};

using DialogsTest = ResourceScriptTest;

TEST_F(DialogsTest, TemplatesMatchTheirLayout) {
    for (const DialogCase& c : kDialogs) {
        SCOPED_TRACE("dialog " + std::to_string(c.id));
        const CDialogTemplate* dlg = fw::FindDialog(c.id);
        ASSERT_NE(dlg, nullptr);
        EXPECT_EQ(dlg->language, c.language);
        // WS_POPUP, WS_CAPTION and WS_SYSMENU with DS_MODALFRAME 0x80 and DS_SETFONT 0x40; both
        // dialogs share this style.
        EXPECT_EQ(dlg->style, 0x80C800C0u);
        EXPECT_EQ(dlg->exStyle, 0u);
        EXPECT_EQ(CRect(dlg->x, dlg->y, dlg->x + dlg->cx, dlg->y + dlg->cy),
                  CRect(0, 0, c.cx, c.cy));
        EXPECT_STREQ(dlg->caption, c.caption);
        EXPECT_STREQ(dlg->fontName, "MS Sans Serif");
        EXPECT_EQ(dlg->pointSize, 8);
        // Fatal, because the loop below indexes both lists with the same i.
        ASSERT_EQ(dlg->items.size(), c.items.size());
        for (std::size_t i = 0; i < c.items.size(); ++i) {
            const CDialogItem& got = dlg->items[i];
            const ItemCase& want = c.items[i];
            SCOPED_TRACE("control " + std::to_string(i + 1));
            EXPECT_EQ(got.id, want.id);
            EXPECT_STREQ(got.className, want.className);
            if (want.text) {
                EXPECT_STREQ(got.text, want.text);
            }
            // The rectangles only carry four numbers into one comparison: width and height sit
            // where right and bottom would be, unlike in the frame check above.
            EXPECT_EQ(CRect(got.x, got.y, got.cx, got.cy), CRect(want.x, want.y, want.cx, want.cy));
            EXPECT_EQ(IdName(got.style), IdName(want.style));
            EXPECT_EQ(got.exStyle, 0u);
            EXPECT_EQ(got.imageId, want.imageId);
        }
    }
}

// Focus goes to the first visible tab stop: Enter must press OK at once.
TEST_F(DialogsTest, OkIsTheFirstVisibleTabStopAndTheDefaultButton) {
    for (UINT id : {IDD_START_DIALOG, IDD_ABOUTBOX}) {
        const CDialogTemplate* dlg = fw::FindDialog(id);
        ASSERT_NE(dlg, nullptr);
        const CDialogItem* first = nullptr;
        for (const CDialogItem& item : dlg->items)
            if (!first && (item.style & WS_TABSTOP) && (item.style & WS_VISIBLE))
                first = &item;
        ASSERT_NE(first, nullptr) << "dialog " << id;
        EXPECT_EQ(first->id, IDOK) << "dialog " << id;
        // The low four bits of a button's style hold its type, so 0x50010001 gives 1,
        // BS_DEFPUSHBUTTON.
        EXPECT_EQ(first->style & 0xF, BS_DEFPUSHBUTTON) << "dialog " << id;
    }
}

TEST_F(DialogsTest, AuthorshipNoteHasThreeLines) {
    const CDialogTemplate* dlg = fw::FindDialog(IDD_ABOUTBOX);
    ASSERT_NE(dlg, nullptr);
    ASSERT_GE(dlg->items.size(), 3u);
    const std::string note = dlg->items[2].text;
    // Starting with one empty line makes the count one more than the number of line breaks. A
    // break at the very end therefore leaves an empty last line, which the final loop rejects.
    std::vector<std::string> lines(1);
    for (char c : note) {
        if (c == '\n')
            lines.emplace_back();
        else
            lines.back().push_back(c);
    }
    ASSERT_EQ(lines.size(), 3u) << note;
    for (const std::string& line : lines)
        EXPECT_FALSE(line.empty()) << note;
}

} // namespace
