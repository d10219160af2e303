// The test process owns its QApplication, made before the first test and
// gone after the last, while everything it owns can still go in order; the
// framework uses an application that exists instead of making its own.
#include <QApplication>

#include <gtest/gtest.h>

#include <memory>

namespace {

class Application : public ::testing::Environment {
public:
    void SetUp() override { m_pApp = std::make_unique<QApplication>(m_argc, m_argv); }
    void TearDown() override { m_pApp.reset(); }

private:
    char m_szName[18] = "velmar_view_tests";
    char* m_argv[2] = {m_szName, nullptr};
    int m_argc = 1;
    std::unique_ptr<QApplication> m_pApp;
};

// gtest owns and deletes the environment.
[[maybe_unused]] ::testing::Environment* const g_pApplication =
    ::testing::AddGlobalTestEnvironment(new Application);

} // namespace
