// The resource script's shapes: menus, accelerators, toolbars, images, the
// string table, dialog templates and the version, written by the program as
// plain C++ data and registered with the framework at start-up. Lookups are
// by id; a resource that is not there makes the load that needs it fail.
#pragma once

#include "framework/types.h"

#include <vector>

// One entry of a menu: a command, a separator, or a popup with entries.
struct CMenuItem {
    enum class Kind { Command, Separator, Popup };
    Kind kind = Kind::Command;
    const char* text = ""; // "&New\tCtrl+N": '&' marks the mnemonic, '\t' the key hint
    UINT id = 0;           // the command id; 0 for separators and popups
    bool grayed = false;
    std::vector<CMenuItem> items; // a popup's entries
};

inline CMenuItem MenuCommand(const char* text, UINT id, bool grayed = false) {
    return {CMenuItem::Kind::Command, text, id, grayed, {}};
}
inline CMenuItem MenuSeparator() {
    return {CMenuItem::Kind::Separator, "", 0, false, {}};
}
inline CMenuItem MenuPopup(const char* text, std::vector<CMenuItem> items) {
    return {CMenuItem::Kind::Popup, text, 0, false, std::move(items)};
}

struct CMenuResource {
    UINT id = 0;
    std::vector<CMenuItem> popups; // the menu bar, left to right
};

struct CAccelEntry {
    BYTE fVirt = 0; // FVIRTKEY | FNOINVERT plus FCONTROL / FSHIFT / FALT, FACCEL_END on the last
    WORD key = 0;   // virtual-key code ('A'..'Z' are their capital letters)
    WORD cmd = 0;
};

struct CAcceleratorResource {
    UINT id = 0;
    std::vector<CAccelEntry> entries;
};

// The toolbar resource: a list of command ids, 0 standing for a separator.
struct CToolBarResource {
    UINT id = 0;
    WORD version = 1;
    WORD width = 16;  // button image width in pixels
    WORD height = 15; // button image height in pixels
    std::vector<UINT> items;
};

// Images are XPM text, as C arrays of lines.
using XpmData = const char* const*;

struct CBitmapResource {
    UINT id = 0;
    XpmData xpm = nullptr;
};

struct CIconResource {
    UINT id = 0;
    XpmData xpm32 = nullptr; // 32 x 32
    XpmData xpm16 = nullptr; // 16 x 16
};

struct CStringResource {
    UINT id = 0;
    const char* text = "";
};

// A control of a dialog template; coordinates in dialog units.
struct CDialogItem {
    int id = IDC_STATIC;
    const char* className = ""; // "BUTTON", "STATIC" or "EDIT"
    const char* text = "";
    short x = 0, y = 0, cx = 0, cy = 0;
    DWORD style = 0;
    DWORD exStyle = 0;
    UINT imageId = 0; // the icon of an SS_ICON static
};

struct CDialogTemplate {
    UINT id = 0;
    WORD language = LANG_ENGLISH_US;
    DWORD style = 0;
    DWORD exStyle = 0;
    short x = 0, y = 0, cx = 0, cy = 0;
    const char* caption = "";
    const char* fontName = "MS Sans Serif";
    WORD pointSize = 8;
    std::vector<CDialogItem> items; // template order, which is the tab order
};

struct CVersionString {
    const char* name = "";
    const char* value = "";
};

struct CVersionResource {
    WORD fileVersion[4] = {};
    WORD productVersion[4] = {};
    const char* block = "040904b0";      // language and code page of the string block
    std::vector<CVersionString> strings; // "FileVersion", "ProductName", ...
};

struct CResourceScript {
    std::vector<CMenuResource> menus;
    std::vector<CAcceleratorResource> accelerators;
    std::vector<CToolBarResource> toolbars;
    std::vector<CBitmapResource> bitmaps;
    std::vector<CIconResource> icons;
    std::vector<CStringResource> strings;
    std::vector<CDialogTemplate> dialogs;
    CVersionResource version;
};

namespace fw {

// Makes the script the one the framework loads from (the caller keeps it
// alive); a null pointer unregisters it.
void SetResourceScript(const CResourceScript* pScript);
const CResourceScript* GetResourceScript();

// Lookups by id: null when the resource is not there.
const CMenuResource* FindMenu(UINT id);
const CAcceleratorResource* FindAccelerator(UINT id);
const CToolBarResource* FindToolBar(UINT id);
const CBitmapResource* FindBitmap(UINT id);
const CIconResource* FindIcon(UINT id);
const CDialogTemplate* FindDialog(UINT id);
const char* FindString(UINT id);

} // namespace fw
