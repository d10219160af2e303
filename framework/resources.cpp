// The resource registry: the one script the program registered, searched by id.
#include "framework/resources.h"

namespace {

// Keeps a pointer to the registered script, not a copy, and answers each lookup by scanning the
// matching table. Until a script is registered, lookups return null. Results lead into the
// script's own data, so they must not be used after it is destroyed.
const CResourceScript* g_pScript = nullptr;

// Linear search; with duplicate ids the first entry wins. The pointer refers into the vector, so
// changing that table can invalidate it.
template <typename T> const T* FindById(const std::vector<T>& table, UINT id) {
    for (const T& entry : table)
        if (entry.id == id)
            return &entry;
    return nullptr;
}

} // namespace

void fw::SetResourceScript(const CResourceScript* pScript) {
    g_pScript = pScript;
}
const CResourceScript* fw::GetResourceScript() {
    return g_pScript;
}

const CMenuResource* fw::FindMenu(UINT id) {
    return g_pScript ? FindById(g_pScript->menus, id) : nullptr;
}
const CAcceleratorResource* fw::FindAccelerator(UINT id) {
    return g_pScript ? FindById(g_pScript->accelerators, id) : nullptr;
}
const CToolBarResource* fw::FindToolBar(UINT id) {
    return g_pScript ? FindById(g_pScript->toolbars, id) : nullptr;
}
const CBitmapResource* fw::FindBitmap(UINT id) {
    return g_pScript ? FindById(g_pScript->bitmaps, id) : nullptr;
}
const CIconResource* fw::FindIcon(UINT id) {
    return g_pScript ? FindById(g_pScript->icons, id) : nullptr;
}
const CDialogTemplate* fw::FindDialog(UINT id) {
    return g_pScript ? FindById(g_pScript->dialogs, id) : nullptr;
}
const char* fw::FindString(UINT id) {
    const CStringResource* entry = g_pScript ? FindById(g_pScript->strings, id) : nullptr;
    return entry ? entry->text : nullptr;
}
