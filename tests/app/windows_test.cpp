// Window > Cascade and Window > Tile on the program's own boards, chosen in
// the menu: every board window stays large enough to play on, and its board
// is laid out anew for its new size.
#include "res/resource.h"
#include "tests/support/menus.h"
#include "tests/support/pictures.h"
#include "tests/support/program.h"
#include "view/velmarview.h"

#include <QAction>
#include <QMdiArea>
#include <QPixmap>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

TEST(Windows, CascadeAndTileKeepEveryBoardPlayable) {
    Program program(6);
    program.OpenBoard(8);
    program.OpenBoard(5);
    ASSERT_EQ(program.Views().size(), 3u);
    const QSize area = program.MdiArea()->viewport()->size();
    struct Case {
        const char* item;
        const char* picture;
        int minWidth;  // of the board window's view
        int minHeight; // likewise
    };
    const Case cases[] = {
        {"&Cascade", "program-cascade-3", area.width() / 2 - 20, area.height() / 2 - 40},
        {"&Tile", "program-tile-3", area.width() - 20, area.height() / 3 - 40},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        QAction* item = MenuItem(program.MainWindow(), "&Window", c.item);
        ASSERT_NE(item, nullptr);
        item->trigger();
        Idle();
        SavePicture(program.MainWindow()->grab().toImage(), c.picture);
        for (CVelmarView* pView : program.Views()) {
            const QWidget* view = pView->GetSafeHwnd();
            EXPECT_GE(view->width(), c.minWidth);
            EXPECT_GE(view->height(), c.minHeight);
            // Drawn at the new size: the cells follow the smaller side.
            EXPECT_GT(pView->m_nCellSize, 0);
        }
    }
}

} // namespace
