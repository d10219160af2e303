// The entry of the program's GUI test suites: one application for the whole
// run, and the program's resource script registered as the program does.
#include "res/resources.h"

#include <QApplication>
#include <gtest/gtest.h>

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    // Listing the tests (as CTest does to find them) needs no display.
    if (GTEST_FLAG_GET(list_tests))
        return RUN_ALL_TESTS();
    QApplication application(argc, argv);
    fw::SetResourceScript(&VelmarResources());
    return RUN_ALL_TESTS();
}
