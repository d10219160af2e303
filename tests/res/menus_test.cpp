// Both menus item by item, and what ties them to the accelerator table: the
// key hint shown beside an item must be a key that gives the item's command.
#include "tests/support/script_fixture.h"

#include <cctype>
#include <set>
#include <string>
#include <vector>

namespace {

// One line per item: "popup | text | id", "popup | ----" for a separator.
std::string Escaped(const char* text) {
    // A tab becomes a backslash and a t, so the expected lines below can spell it as "\\t" and a
    // failure message shows it.
    std::string out;
    for (const char* p = text; *p; ++p)
        out += *p == '\t' ? std::string("\\t") : std::string(1, *p);
    return out;
}

// Turns a menu into text lines so that one vector comparison covers number, order, wording and
// command. It goes two levels deep: an entry on the bar that is no popup, or a popup inside a
// popup, gets a marker line of its own, which matches no expected line and so fails the test.
std::vector<std::string> Flatten(const CMenuResource& menu) {
    std::vector<std::string> lines;
    for (const CMenuItem& popup : menu.popups) {
        const std::string prefix = Escaped(popup.text) + " | ";
        if (popup.kind != CMenuItem::Kind::Popup) {
            lines.push_back(prefix + "not a popup");
            continue;
        }
        for (const CMenuItem& item : popup.items) {
            switch (item.kind) {
            case CMenuItem::Kind::Separator:
                lines.push_back(prefix + "----");
                break;
            case CMenuItem::Kind::Popup:
                lines.push_back(prefix + Escaped(item.text) + " | nested popup");
                break;
            case CMenuItem::Kind::Command:
                // IdName writes the command as hexadecimal text, so New becomes "&File |
                // &New\\tCtrl+N | 0xE100". The grayed suffix is added for commands only.
                lines.push_back(prefix + Escaped(item.text) + " | " + IdName(item.id) +
                                (item.grayed ? " | grayed" : ""));
                break;
            }
        }
    }
    return lines;
}

struct MenuCase {
    UINT id;
    std::vector<std::string> lines;
};

// These lines must match the output of Flatten character for character, including the spaces
// around each bar. The ids are also the source from which the later tests take the menus to visit.
const MenuCase kMenus[] = {
    {IDR_MAINFRAME,
     {
         "&File | &New\\tCtrl+N | 0xE100",
         "&File | &Open...\\tCtrl+O | 0xE101",
         "&File | ----",
         "&File | P&rint Setup... | 0xE106",
         "&File | ----",
         "&File | Recent File | 0xE110 | grayed",
         "&File | ----",
         "&File | E&xit | 0xE141",
         "&View | &Toolbar | 0xE800",
         "&View | &Status Bar | 0xE801",
         "&Help | &About Velmar... | 0xE140",
     }},
    {IDR_VELMARTYPE,
     {
         "&File | &New\\tCtrl+N | 0xE100",
         "&File | &Open...\\tCtrl+O | 0xE101",
         "&File | &Close | 0xE102",
         "&File | &Save\\tCtrl+S | 0xE103",
         "&File | Save &As... | 0xE104",
         "&File | ----",
         "&File | &Print...\\tCtrl+P | 0xE107",
         "&File | Print Pre&view | 0xE109",
         "&File | P&rint Setup... | 0xE106",
         "&File | ----",
         "&File | Recent File | 0xE110 | grayed",
         "&File | ----",
         "&File | E&xit | 0xE141",
         "&Edit | &Undo\\tCtrl+Z | 0xE12B",
         "&Edit | ----",
         "&Edit | Cu&t\\tCtrl+X | 0xE123",
         "&Edit | &Copy\\tCtrl+C | 0xE122",
         "&Edit | &Paste\\tCtrl+V | 0xE125",
         "Tools | Solve | 0x8003",
         "Tools | Clear Board | 0x8004",
         "&View | &Toolbar | 0xE800",
         "&View | &Status Bar | 0xE801",
         "&Window | &New Window | 0xE130",
         "&Window | &Cascade | 0xE132",
         "&Window | &Tile | 0xE133",
         "&Window | &Arrange Icons | 0xE131",
         "&Help | &About Velmar...\\t<F1> | 0xE140",
     }},
};

using MenusTest = ResourceScriptTest;

TEST_F(MenusTest, EachMenuHoldsItsItemsInOrder) {
    for (const MenuCase& c : kMenus) {
        SCOPED_TRACE("menu " + std::to_string(c.id));
        const CMenuResource* menu = fw::FindMenu(c.id);
        ASSERT_NE(menu, nullptr);
        EXPECT_EQ(Flatten(*menu), c.lines);
    }
}

TEST_F(MenusTest, ThereAreExactlyTheTwoMenus) {
    EXPECT_EQ(VelmarResources().menus.size(), 2u);
}

// A mnemonic letter used twice in one popup (or on the menu bar) makes the
// second item unreachable by its letter.
char Mnemonic(const char* text) {
    // Gives the lower-case letter after the first ampersand, since menu letters ignore case:
    // "E&xit" gives 'x'. A text without an ampersand, such as "Tools", or with one only at its end
    // gives the zero character, which means no mnemonic. The text must not be null.
    const std::string s = text;
    const auto amp = s.find('&');
    return amp == std::string::npos || amp + 1 >= s.size()
               ? '\0'
               : static_cast<char>(std::tolower(static_cast<unsigned char>(s[amp + 1])));
}

void ExpectDistinctMnemonics(const std::vector<CMenuItem>& items, const std::string& where) {
    // The set lives for one call, so letters compete only within one popup or one bar: "&New"
    // under File and "&New Window" under Window do not clash.
    std::set<char> seen;
    for (const CMenuItem& item : items) {
        const char letter = Mnemonic(item.text);
        if (letter == '\0')
            continue;
        EXPECT_TRUE(seen.insert(letter).second)
            << "'" << letter << "' is the mnemonic of two items in " << where;
    }
}

TEST_F(MenusTest, MnemonicsAreDistinctWithinEachPopupAndOnTheBar) {
    for (const MenuCase& c : kMenus) {
        const CMenuResource* menu = fw::FindMenu(c.id);
        ASSERT_NE(menu, nullptr);
        ExpectDistinctMnemonics(menu->popups, "the bar of menu " + std::to_string(c.id));
        for (const CMenuItem& popup : menu->popups)
            ExpectDistinctMnemonics(popup.items, popup.text);
    }
}

// "Ctrl+N" or "<F1>" to the accelerator's modifier flags and key.
struct KeyHint {
    // The zero defaults are what ParseHint returns for a hint it cannot read; no expected
    // accelerator has key 0.
    BYTE modifiers = 0;
    WORD key = 0;
};

// Accepts "<F1>" or "Ctrl+" followed by exactly one character. The virtual-key code of a letter is
// its upper-case character, so "Ctrl+N" gives FCONTROL and 0x4E. A hint such as "Ctrl+F1" is too
// long and is reported, so a new form of hint in a menu needs a branch here.
KeyHint ParseHint(const std::string& hint) {
    if (hint == "<F1>")
        return {0, VK_F1};
    const std::string ctrl = "Ctrl+";
    if (hint.size() == ctrl.size() + 1 && hint.compare(0, ctrl.size(), ctrl) == 0)
        return {FCONTROL, static_cast<WORD>(hint.back())};
    // This records a failure but does not stop the test; the empty hint then finds no entry and
    // the caller's assertion ends it.
    ADD_FAILURE() << "unexpected key hint \"" << hint << "\"";
    return {};
}

TEST_F(MenusTest, EveryKeyHintIsAnAcceleratorForItsItem) {
    const CAcceleratorResource* accel = fw::FindAccelerator(IDR_MAINFRAME);
    ASSERT_NE(accel, nullptr);
    int hints = 0;
    for (const MenuCase& c : kMenus) {
        for (const CMenuItem& popup : fw::FindMenu(c.id)->popups) {
            for (const CMenuItem& item : popup.items) {
                const std::string text = item.text;
                const auto tab = text.find('\t');
                if (tab == std::string::npos)
                    continue;
                ++hints;
                const KeyHint hint = ParseHint(text.substr(tab + 1));
                const CAccelEntry* entry = nullptr;
                // Keeps the first entry whose key and modifiers both match. Masking leaves out
                // FVIRTKEY, FNOINVERT and the end marker: Ctrl+Z is stored as 0x8B but compares as
                // 8, FCONTROL. Copy is also bound to Ctrl+Insert, but that entry has another key
                // and does not interfere.
                for (const CAccelEntry& e : accel->entries)
                    if (!entry && e.key == hint.key &&
                        (e.fVirt & (FCONTROL | FSHIFT | FALT)) == hint.modifiers)
                        entry = &e;
                ASSERT_NE(entry, nullptr) << Escaped(item.text) << ": no key";
                EXPECT_EQ(IdName(entry->cmd), IdName(item.id)) << Escaped(item.text);
            }
        }
    }
    // The count keeps the test from passing with nothing checked, should the tabs vanish from the
    // texts. It has to change whenever a menu item gains or loses a hint.
    EXPECT_EQ(hints, 11); // Ctrl+N and Ctrl+O in both menus; S, P, Z, X, C, V and F1 in one
}

} // namespace
