// The test process owns its QApplication, made before the first test and
// gone after the last, while everything it owns can still go in order; the
// framework uses an application that exists instead of making its own.
// Each process keeps its settings (the recent-file list the program writes
// back when it ends) in a folder of its own, so tests that run at the same
// time never see each other's.
#include <QApplication>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace {

class Application : public ::testing::Environment {
public:
    void SetUp() override {
        m_pSettings = std::make_unique<QTemporaryDir>();
        ASSERT_TRUE(m_pSettings->isValid());
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_pSettings->path()));
        m_pApp = std::make_unique<QApplication>(m_argc, m_argv);
    }
    void TearDown() override {
        m_pApp.reset();
        m_pSettings.reset();
    }

private:
    char m_szName[18] = "velmar_view_tests";
    char* m_argv[2] = {m_szName, nullptr};
    int m_argc = 1;
    std::unique_ptr<QTemporaryDir> m_pSettings;
    std::unique_ptr<QApplication> m_pApp;
};

// gtest owns and deletes the environment.
[[maybe_unused]] ::testing::Environment* const g_pApplication =
    ::testing::AddGlobalTestEnvironment(new Application);

} // namespace
