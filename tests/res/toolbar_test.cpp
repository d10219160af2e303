// The toolbar's layout: its buttons in order, gaps as id 0, and one image in
// the bitmap for every button.
#include "tests/support/script_fixture.h"

#include <cstring>
#include <vector>

namespace {

using ToolBarTest = ResourceScriptTest;

TEST_F(ToolBarTest, LayoutHoldsTheElevenItemsInOrder) {
    const CToolBarResource* bar = fw::FindToolBar(IDR_MAINFRAME);
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->version, 1);
    EXPECT_EQ(bar->width, 16);
    EXPECT_EQ(bar->height, 15);
    const std::vector<UINT> want = {ID_FILE_NEW,   ID_FILE_OPEN,
                                    ID_FILE_SAVE,  0,
                                    ID_EDIT_CUT,   ID_EDIT_COPY,
                                    ID_EDIT_PASTE, 0,
                                    ID_FILE_PRINT, 0,
                                    ID_APP_ABOUT};
    EXPECT_EQ(bar->items, want);
}

// A button without a tooltip shows nothing when the pointer rests on it.
TEST_F(ToolBarTest, EveryButtonHasAPromptAndATooltip) {
    const CToolBarResource* bar = fw::FindToolBar(IDR_MAINFRAME);
    ASSERT_NE(bar, nullptr);
    for (UINT id : bar->items) {
        if (id == ID_SEPARATOR)
            continue;
        const char* text = fw::FindString(id);
        ASSERT_NE(text, nullptr) << IdName(id);
        const char* newline = std::strchr(text, '\n');
        ASSERT_NE(newline, nullptr) << IdName(id) << ": \"" << text << "\"";
        EXPECT_GT(newline - text, 0) << IdName(id) << ": empty prompt";
        EXPECT_GT(std::strlen(newline + 1), 0u) << IdName(id) << ": empty tooltip";
    }
}

TEST_F(ToolBarTest, TheBitmapHoldsOneImagePerButton) {
    const CToolBarResource* bar = fw::FindToolBar(IDR_MAINFRAME);
    const CBitmapResource* bitmap = fw::FindBitmap(IDR_MAINFRAME);
    ASSERT_NE(bar, nullptr);
    ASSERT_NE(bitmap, nullptr);
    ASSERT_NE(bitmap->xpm, nullptr);
    int buttons = 0;
    for (UINT id : bar->items)
        buttons += id != ID_SEPARATOR;
    // The XPM's first line is "width height colours chars-per-pixel".
    int width = 0, height = 0;
    ASSERT_EQ(std::sscanf(bitmap->xpm[0], "%d %d", &width, &height), 2);
    EXPECT_EQ(buttons, 8);
    EXPECT_EQ(width, buttons * bar->width);
    EXPECT_EQ(height, bar->height);
}

} // namespace
