// The one accelerator table: its keys, flags and commands in order, and the
// end marker that tells the loader where the table stops.
#include "tests/support/script_fixture.h"

#include <set>
#include <utility>

namespace {

// Holds the expected accelerator entries as plain data and compares them with the table that
// fw::FindAccelerator returns for IDR_MAINFRAME. The first test goes position by position, so
// moving an entry fails it even when the set of keys is unchanged. The later tests look at the
// loaded table alone: its end marker, its duplicates, and that it is the only one.
struct AccelCase {
    const char* name;
    BYTE fVirt;
    WORD key;
    UINT cmd;
};

// The flags add up bit by bit: 0x0B is FVIRTKEY 1, FNOINVERT 2 and FCONTROL 8; 0x07 has FSHIFT 4
// instead of FCONTROL, and 0x13 has FALT 0x10. The final 0x8B is 0x0B plus the end marker 0x80, so
// an entry appended here must take that bit over from Ctrl+Z.
const AccelCase kAccelerators[] = {
    {"Ctrl+C", 0x0B, 0x43, ID_EDIT_COPY},
    {"Ctrl+N", 0x0B, 0x4E, ID_FILE_NEW},
    {"Ctrl+O", 0x0B, 0x4F, ID_FILE_OPEN},
    {"Ctrl+P", 0x0B, 0x50, ID_FILE_PRINT},
    {"Ctrl+S", 0x0B, 0x53, ID_FILE_SAVE},
    {"Ctrl+V", 0x0B, 0x56, ID_EDIT_PASTE},
    {"Alt+Backspace", 0x13, 0x08, ID_EDIT_UNDO},
    {"Shift+Delete", 0x07, 0x2E, ID_EDIT_CUT},
    {"F1", 0x03, 0x70, ID_APP_ABOUT},
    {"F6", 0x03, 0x75, ID_NEXT_PANE},
    {"Shift+F6", 0x07, 0x75, ID_PREV_PANE},
    {"Ctrl+Insert", 0x0B, 0x2D, ID_EDIT_COPY},
    {"Shift+Insert", 0x07, 0x2D, ID_EDIT_PASTE},
    {"Ctrl+X", 0x0B, 0x58, ID_EDIT_CUT},
    {"Ctrl+Z", 0x8B, 0x5A, ID_EDIT_UNDO},
};

using AcceleratorsTest = ResourceScriptTest;

TEST_F(AcceleratorsTest, TableHoldsTheFifteenKeysInOrder) {
    const CAcceleratorResource* accel = fw::FindAccelerator(IDR_MAINFRAME);
    ASSERT_NE(accel, nullptr);
    ASSERT_EQ(accel->entries.size(), std::size(kAccelerators));
    for (std::size_t i = 0; i < accel->entries.size(); ++i) {
        const CAccelEntry& e = accel->entries[i];
        const AccelCase& want = kAccelerators[i];
        SCOPED_TRACE(std::to_string(i + 1) + ": " + want.name);
        EXPECT_EQ(e.fVirt, want.fVirt);
        EXPECT_EQ(e.key, want.key);
        EXPECT_EQ(IdName(e.cmd), IdName(want.cmd));
    }
}

TEST_F(AcceleratorsTest, OnlyTheLastEntryCarriesTheEndMarker) {
    const CAcceleratorResource* accel = fw::FindAccelerator(IDR_MAINFRAME);
    ASSERT_NE(accel, nullptr);
    for (std::size_t i = 0; i < accel->entries.size(); ++i) {
        const bool last = i + 1 == accel->entries.size();
        EXPECT_EQ((accel->entries[i].fVirt & FACCEL_END) != 0, last) << "entry " << i + 1;
        // Every entry is a virtual key that does not flash its menu.
        EXPECT_EQ(accel->entries[i].fVirt & (FVIRTKEY | FNOINVERT), FVIRTKEY | FNOINVERT)
            << "entry " << i + 1;
    }
}

TEST_F(AcceleratorsTest, NoKeyIsBoundTwice) {
    const CAcceleratorResource* accel = fw::FindAccelerator(IDR_MAINFRAME);
    ASSERT_NE(accel, nullptr);
    // The modifiers belong to the identity of a key: Ctrl+Insert and Shift+Insert share key 0x2D
    // but differ as 8 and 4. The other flags are masked out, or the end marker could hide a
    // duplicate.
    std::set<std::pair<int, int>> keys;
    for (const CAccelEntry& e : accel->entries)
        EXPECT_TRUE(keys.insert({e.key, e.fVirt & (FCONTROL | FSHIFT | FALT)}).second)
            << "key " << e.key << " with modifiers " << (e.fVirt & (FCONTROL | FSHIFT | FALT));
}

// The board windows use the main frame's table: there must be no other.
TEST_F(AcceleratorsTest, BoardWindowsHaveNoTableOfTheirOwn) {
    EXPECT_EQ(fw::FindAccelerator(IDR_VELMARTYPE), nullptr);
    EXPECT_EQ(VelmarResources().accelerators.size(), 1u);
}

} // namespace
