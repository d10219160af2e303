// The tests' main. CTest runs the tests of one executable side by side and
// the program writes its settings back when it ends, so every process keeps
// its home and settings in a temporary folder of its own, and no user
// setting is ever touched. The tests run headless, started by hand too.
#include "tests/support/test_main.h"

#include "framework/resources.h"

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

const CResourceScript& (*g_pScript)() = nullptr;

class ResourceScript : public ::testing::Environment {
public:
    void SetUp() override { fw::SetResourceScript(&g_pScript()); }
    void TearDown() override { fw::SetResourceScript(nullptr); }
};

} // namespace

bool UseResourceScript(const CResourceScript& (*script)()) {
    g_pScript = script;
    // gtest owns and deletes the environment.
    ::testing::AddGlobalTestEnvironment(new ResourceScript);
    return true;
}

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    // CTest lists the tests without the tests' environment: no platform then.
    if (GTEST_FLAG_GET(list_tests))
        return RUN_ALL_TESTS();
    QTemporaryDir home;
    if (!home.isValid())
        return 1;
    const QDir folder(home.path());
    for (const char* name : {"config", "data", "cache"})
        if (!folder.mkpath(name))
            return 1;
    qputenv("HOME", home.path().toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", folder.filePath("config").toLocal8Bit());
    qputenv("XDG_DATA_HOME", folder.filePath("data").toLocal8Bit());
    qputenv("XDG_CACHE_HOME", folder.filePath("cache").toLocal8Bit());
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    return RUN_ALL_TESTS();
}
