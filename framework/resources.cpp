// The resource registry: the one script the program registered, searched by id.
#include "framework/resources.h"

namespace {

const CResourceScript* g_pScript = nullptr;

template <typename T> const T* FindById(const std::vector<T>& table, UINT id) {
    for (const T& entry : table)
        if (entry.id == id)
            return &entry;
    return nullptr;
}

} // namespace

void AfxSetResourceScript(const CResourceScript* pScript) { g_pScript = pScript; }
const CResourceScript* AfxGetResourceScript() { return g_pScript; }

const CMenuResource* AfxFindMenu(UINT id) {
    return g_pScript ? FindById(g_pScript->menus, id) : nullptr;
}
const CAcceleratorResource* AfxFindAccelerator(UINT id) {
    return g_pScript ? FindById(g_pScript->accelerators, id) : nullptr;
}
const CToolBarResource* AfxFindToolBar(UINT id) {
    return g_pScript ? FindById(g_pScript->toolbars, id) : nullptr;
}
const CBitmapResource* AfxFindBitmap(UINT id) {
    return g_pScript ? FindById(g_pScript->bitmaps, id) : nullptr;
}
const CIconResource* AfxFindIcon(UINT id) {
    return g_pScript ? FindById(g_pScript->icons, id) : nullptr;
}
const CDialogTemplate* AfxFindDialog(UINT id) {
    return g_pScript ? FindById(g_pScript->dialogs, id) : nullptr;
}
const char* AfxFindString(UINT id) {
    const CStringResource* entry = g_pScript ? FindById(g_pScript->strings, id) : nullptr;
    return entry ? entry->text : nullptr;
}
