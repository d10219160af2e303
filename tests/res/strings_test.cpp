// The string table: the texts the framework shows (titles, prompts and
// tooltips, indicator and system-menu texts) and the ones whose length and
// fields the program depends on (pane widths, the document template).
#include "tests/support/script_fixture.h"

#include <set>
#include <string>
#include <vector>

namespace {

using StringsTest = ResourceScriptTest;

// Replaces a missing entry by a visible marker, so a comparison fails with a readable message and
// no std::string is built from null. A test that must tell whether an entry exists calls
// fw::FindString directly.
std::string StringOf(UINT id) {
    const char* text = fw::FindString(id);
    return text ? text : "<missing>";
}

// Keeps empty fields, so n separators always give n + 1 fields: "a\n" gives "a" and "", and an
// empty string gives one empty field. The tests depend on this to notice a missing or surplus
// separator.
std::vector<std::string> Split(const std::string& s, char separator) {
    std::vector<std::string> fields(1);
    for (char c : s)
        if (c == separator)
            fields.emplace_back();
        else
            fields.back() += c;
    return fields;
}

// The panes are as wide as these strings: the spaces are the point.
TEST_F(StringsTest, PaneStringsSetThePaneWidths) {
    struct Case {
        UINT id;
        const char* text;
        std::size_t length;
    };
    // The lengths are written out separately from the texts. The first is 5 + 6 + 4 + 6 + 6 = 27
    // with its two runs of six spaces, so an editor that squeezes the spaces here and in the
    // resource alike still fails the length check.
    const Case cases[] = {
        {ID_ERROR_PANE, "Error      Pane      String", 27},
        {ID_POSSIBILITIES_PANE, "Possibilities     Pane       String    123", 42},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(IdName(c.id));
        EXPECT_EQ(StringOf(c.id), c.text);
        EXPECT_EQ(StringOf(c.id).size(), c.length);
    }
}

TEST_F(StringsTest, DocumentTemplateStringHasItsSevenFields) {
    // In MFC's document template string the position of a field gives its meaning, so the empty
    // ones must stay. The string has six line breaks; the fourth and fifth fields, the file
    // filter's name and extension, are empty.
    const std::vector<std::string> want = {
        "", "Velmar", "Velmar", "", "", "Velmar.Document", "Velmar Document",
    };
    EXPECT_EQ(Split(StringOf(IDR_VELMARTYPE), '\n'), want);
}

TEST_F(StringsTest, PlainStringsReadExactly) {
    struct Case {
        UINT id;
        const char* text;
    };
    // Each text is compared whole, without splitting, so a line break with a tooltip after it
    // would fail here. An entry that gains a tooltip belongs in the table of command strings
    // below.
    const Case cases[] = {
        {IDR_MAINFRAME, "Velmar"},
        {AFX_IDS_APP_TITLE, "Velmar"},
        {AFX_IDS_IDLEMESSAGE, "Ready"},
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
    };
    for (const Case& c : cases)
        EXPECT_EQ(StringOf(c.id), c.text) << IdName(c.id);
}

// "prompt\ntooltip": the message pane shows the first, the tooltip the second.
TEST_F(StringsTest, CommandStringsHaveTheirPromptAndTooltip) {
    struct Case {
        UINT id;
        const char* prompt;
        const char* tooltip;
    };
    // A row stands for one string joined by a line break: ID_FILE_NEW is "Create a new
    // document\nNew". The two tile commands have the same wording on purpose of the table: each id
    // needs its own entry.
    const Case cases[] = {
        {ID_FILE_NEW, "Create a new document", "New"},
        {ID_FILE_OPEN, "Open an existing document", "Open"},
        {ID_FILE_CLOSE, "Close the active document", "Close"},
        {ID_FILE_SAVE, "Save the active document", "Save"},
        {ID_FILE_SAVE_AS, "Save the active document with a new name", "Save As"},
        {ID_FILE_PAGE_SETUP, "Change the printing options", "Page Setup"},
        {ID_FILE_PRINT_SETUP, "Change the printer and printing options", "Print Setup"},
        {ID_FILE_PRINT, "Print the active document", "Print"},
        {ID_FILE_PRINT_PREVIEW, "Display full pages", "Print Preview"},
        {ID_EDIT_CLEAR, "Erase the selection", "Erase"},
        {ID_EDIT_CLEAR_ALL, "Erase everything", "Erase All"},
        {ID_EDIT_COPY, "Copy the selection and put it on the Clipboard", "Copy"},
        {ID_EDIT_CUT, "Cut the selection and put it on the Clipboard", "Cut"},
        {ID_EDIT_FIND, "Find the specified text", "Find"},
        {ID_EDIT_PASTE, "Insert Clipboard contents", "Paste"},
        {ID_EDIT_REPEAT, "Repeat the last action", "Repeat"},
        {ID_EDIT_REPLACE, "Replace specific text with different text", "Replace"},
        {ID_EDIT_SELECT_ALL, "Select the entire document", "Select All"},
        {ID_EDIT_UNDO, "Undo the last action", "Undo"},
        {ID_EDIT_REDO, "Redo the previously undone action", "Redo"},
        {ID_WINDOW_NEW, "Open another window for the active document", "New Window"},
        {ID_WINDOW_ARRANGE, "Arrange icons at the bottom of the window", "Arrange Icons"},
        {ID_WINDOW_CASCADE, "Arrange windows so they overlap", "Cascade Windows"},
        {ID_WINDOW_TILE_HORZ, "Arrange windows as non-overlapping tiles", "Tile Windows"},
        {ID_WINDOW_TILE_VERT, "Arrange windows as non-overlapping tiles", "Tile Windows"},
        {ID_WINDOW_SPLIT, "Split the active window into panes", "Split"},
        {ID_APP_ABOUT, "Display program information, version number and copyright", "About"},
        {ID_APP_EXIT, "Quit the application; prompts to save documents", "Exit"},
        {ID_NEXT_PANE, "Switch to the next window pane", "Next Pane"},
        {ID_PREV_PANE, "Switch back to the previous window pane", "Previous Pane"},
        {ID_VIEW_TOOLBAR, "Show or hide the toolbar", "Toggle ToolBar"},
        {ID_VIEW_STATUS_BAR, "Show or hide the status bar", "Toggle StatusBar"},
        {AFX_IDS_PREVIEW_CLOSE, "Close print preview mode", "Cancel Preview"},
    };
    for (const Case& c : cases) {
        // Comparing the whole list also checks the number of fields: a string without its tooltip
        // gives one field, one with a second line break gives three, and both fail.
        const std::vector<std::string> want = {c.prompt, c.tooltip};
        EXPECT_EQ(Split(StringOf(c.id), '\n'), want) << IdName(c.id);
    }
}

TEST_F(StringsTest, RecentFileEntriesHaveAPromptAndNoTooltip) {
    // The loop relies on the sixteen ids being consecutive. The comparison is with the complete
    // string, so the absence of a line break, and with it of a tooltip, is checked too.
    for (UINT id = ID_FILE_MRU_FILE1; id <= ID_FILE_MRU_FILE16; ++id)
        EXPECT_EQ(StringOf(id), "Open this document") << IdName(id);
}

// Highlighting Solve or Clear Board leaves the message pane empty.
TEST_F(StringsTest, ToolsCommandsHaveNoString) {
    // The lookup result itself is tested, because StringOf would turn the null into ordinary text.
    EXPECT_EQ(fw::FindString(ID_TOOLS_SOLVE), nullptr);
    EXPECT_EQ(fw::FindString(ID_TOOLS_CLEARBOARD), nullptr);
}

// Every other command the menus offer shows a prompt while highlighted.
TEST_F(StringsTest, EveryOtherMenuCommandHasAPrompt) {
    // Walks the loaded menus, not a list of expected commands, so a command added to a popup is
    // covered at once and needs a string. Commands inside a nested popup would not be reached.
    for (const CMenuResource& menu : VelmarResources().menus)
        for (const CMenuItem& popup : menu.popups)
            for (const CMenuItem& item : popup.items) {
                // Separators and nested popups have no prompt to check. The two Tools commands are
                // left out because the test above requires that they have no string.
                if (item.kind != CMenuItem::Kind::Command || item.id == ID_TOOLS_SOLVE ||
                    item.id == ID_TOOLS_CLEARBOARD)
                    continue;
                const char* text = fw::FindString(item.id);
                // Fatal, since the next checks read the first character.
                ASSERT_NE(text, nullptr) << IdName(item.id);
                // The prompt is the part before the line break, so a string that starts with one
                // has a tooltip but nothing for the message pane. An entirely empty string is
                // caught by the check after this.
                EXPECT_NE(text[0], '\n') << IdName(item.id) << ": empty prompt";
                EXPECT_NE(text[0], '\0') << IdName(item.id) << ": empty prompt";
            }
}

// A lookup finds the first entry of an id: a second one would never be seen.
TEST_F(StringsTest, NoIdHasTwoStrings) {
    // The ids are collected from the raw table, as a lookup by id could not reveal the second
    // entry. insert reports false for an id already in the set, so the message names each repeated
    // one.
    std::set<UINT> ids;
    for (const CStringResource& s : VelmarResources().strings)
        EXPECT_TRUE(ids.insert(s.id).second) << IdName(s.id) << " twice";
}

} // namespace
