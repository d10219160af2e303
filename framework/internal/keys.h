// Internal to the framework: virtual keys and Qt's keys, both ways, for the
// accelerator table and for the keys a view hears. Letters, digits and the
// function keys run in the same order in both; the others are named here.
#pragma once

#include "framework/types.h"

#include <Qt>

#include <array>
#include <utility>

namespace fw {

inline constexpr std::array<std::pair<WORD, Qt::Key>, 16> kNamedKeys = {{
    {VK_BACK, Qt::Key_Backspace},
    {VK_TAB, Qt::Key_Tab},
    {VK_RETURN, Qt::Key_Return},
    {VK_ESCAPE, Qt::Key_Escape},
    {VK_SPACE, Qt::Key_Space},
    {VK_PRIOR, Qt::Key_PageUp},
    {VK_NEXT, Qt::Key_PageDown},
    {VK_END, Qt::Key_End},
    {VK_HOME, Qt::Key_Home},
    {VK_LEFT, Qt::Key_Left},
    {VK_UP, Qt::Key_Up},
    {VK_RIGHT, Qt::Key_Right},
    {VK_DOWN, Qt::Key_Down},
    {VK_INSERT, Qt::Key_Insert},
    {VK_DELETE, Qt::Key_Delete},
    {VK_APPS, Qt::Key_Menu},
}};

inline constexpr int kFunctionKeys = 24;

// Qt's key for a virtual key; 0 for one it has no name for.
constexpr int QtKey(WORD vk) {
    if ((vk >= 'A' && vk <= 'Z') || (vk >= '0' && vk <= '9'))
        return vk;
    if (vk >= VK_F1 && vk < VK_F1 + kFunctionKeys)
        return Qt::Key_F1 + (vk - VK_F1);
    for (const auto& [virtualKey, key] : kNamedKeys)
        if (virtualKey == vk)
            return key;
    return 0;
}

// The virtual key of Qt's key; 0 for one without. The keypad's Enter is
// Return, as both are VK_RETURN.
constexpr WORD VirtualKey(int key) {
    if ((key >= Qt::Key_A && key <= Qt::Key_Z) || (key >= Qt::Key_0 && key <= Qt::Key_9))
        return static_cast<WORD>(key);
    if (key >= Qt::Key_F1 && key < Qt::Key_F1 + kFunctionKeys)
        return static_cast<WORD>(VK_F1 + (key - Qt::Key_F1));
    if (key == Qt::Key_Enter)
        return VK_RETURN;
    for (const auto& [virtualKey, qtKey] : kNamedKeys)
        if (qtKey == key)
            return virtualKey;
    return 0;
}

} // namespace fw
