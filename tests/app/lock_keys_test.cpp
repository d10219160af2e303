// The lock-key panes of the status bar: CAP, NUM and SCRL show while their
// locks are on and clear when they go off, as an X server reports them, for
// a key pressed in the program and for a lock changed where no key reaches
// it. Where the window system cannot tell (the offscreen platform), they stay
// blank.
#include "framework/bars.h"
#include "tests/support/input.h"
#include "tests/support/program.h"

#include <QGuiApplication>
#include <QLabel>
#include <QProcess>
#include <QStandardPaths>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include <xcb/xcb.h>
// The extension's C header names a structure field "explicit".
#define explicit explicit_
#include <xcb/xkb.h>
#undef explicit

namespace {

struct Lock {
    UINT nID;
    const char* key; // the X key that toggles it
    const char* text;
};
const Lock kLocks[] = {
    {ID_INDICATOR_CAPS, "Caps_Lock", "CAP"},
    {ID_INDICATOR_NUM, "Num_Lock", "NUM"},
    {ID_INDICATOR_SCRL, "Scroll_Lock", "SCRL"},
};

class LockKeys : public testing::Test {
protected:
    // What the pane shows, not the string it keeps.
    std::string Shown(UINT nID) const {
        CStatusBar* pBar = m_app.StatusBar();
        const int nIndex = pBar ? pBar->CommandToIndex(nID) : -1;
        const QLabel* label =
            nIndex < 0
                ? nullptr
                : pBar->GetSafeHwnd()->findChild<QLabel*>(QStringLiteral("pane%1").arg(nIndex));
        return label ? label->text().toStdString() : "(no pane)";
    }
    // Waits until the panes show these three texts.
    bool ShowsWithin(const std::string (&texts)[3], int nMs) const {
        return QTest::qWaitFor(
            [&] {
                for (int i = 0; i < 3; ++i)
                    if (Shown(kLocks[i].nID) != texts[i])
                        return false;
                return true;
            },
            nMs);
    }
    std::string Describe() const {
        std::string s;
        for (const Lock& lock : kLocks)
            s += std::string(lock.text) + " pane \"" + Shown(lock.nID) + "\" ";
        return s;
    }
    void SavePanes(const std::string& name) const {
        if (const char* folder = std::getenv("VELMAR_PICTURES"))
            m_app.StatusBar()->GetSafeHwnd()->grab().save(
                QString::fromStdString(std::string(folder) + "/" + name + ".png"));
    }

    Program m_app{8};
};

TEST_F(LockKeys, StayBlankWhereTheWindowSystemCannotTell) {
    if (QGuiApplication::platformName() == "xcb")
        GTEST_SKIP() << "an X server tells the locks";
    Idle();
    for (const Lock& lock : kLocks)
        EXPECT_EQ(Shown(lock.nID), "") << lock.text;
}

TEST_F(LockKeys, FollowTheLocksOfTheXServer) {
    if (QGuiApplication::platformName() != "xcb")
        GTEST_SKIP() << "needs an X server (tests/support/under_xvfb.sh)";
    const QString xdotool = QStandardPaths::findExecutable("xdotool");
    if (xdotool.isEmpty())
        GTEST_SKIP() << "xdotool is not installed: no way to press a lock key";
    ASSERT_TRUE(QTest::qWaitForWindowActive(m_app.MainWindow(), 3000));
    ASSERT_TRUE(ShowsWithin({"", "", ""}, 3000)) << "all locks off at first: " << Describe();

    // Caps Lock and Num Lock pressed as the user would, in the program's
    // window: the pane alone lights, and clears at the second press. (The
    // standard X keymap gives Scroll Lock no modifier to lock, so its key
    // lights nothing; its indicator is set below as another client would.)
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(kLocks[i].key);
        std::string lit[3] = {"", "", ""};
        lit[i] = kLocks[i].text;
        ASSERT_EQ(QProcess::execute(xdotool, {"key", kLocks[i].key}), 0);
        EXPECT_TRUE(ShowsWithin(lit, 3000)) << Describe();
        if (i == 0)
            SavePanes("lock keys, CAP lit");
        ASSERT_EQ(QProcess::execute(xdotool, {"key", kLocks[i].key}), 0);
        EXPECT_TRUE(ShowsWithin({"", "", ""}, 3000)) << Describe();
    }

    // Changed on the server by another client, where no key reaches the
    // program, only the server's word that an indicator changed: Caps Lock
    // locked and unlocked, the Scroll Lock indicator turned on and off.
    xcb_connection_t* other = xcb_connect(nullptr, nullptr);
    ASSERT_EQ(xcb_connection_has_error(other), 0);
    const auto version =
        xcb_xkb_use_extension_reply(other, xcb_xkb_use_extension(other, 1, 0), nullptr);
    ASSERT_NE(version, nullptr);
    std::free(version);
    const auto scroll =
        xcb_intern_atom_reply(other, xcb_intern_atom(other, 0, 11, "Scroll Lock"), nullptr);
    ASSERT_NE(scroll, nullptr);
    struct Step {
        bool bScroll; // the Scroll Lock indicator, else the Caps Lock modifier
        bool bOn;
        std::string shown[3];
    };
    const Step steps[] = {
        {false, true, {"CAP", "", ""}},
        {true, true, {"CAP", "", "SCRL"}},
        {false, false, {"", "", "SCRL"}},
        {true, false, {"", "", ""}},
    };
    for (const Step& step : steps) {
        if (step.bScroll)
            xcb_xkb_set_named_indicator(other, XCB_XKB_ID_USE_CORE_KBD,
                                        XCB_XKB_LED_CLASS_DFLT_XI_CLASS, XCB_XKB_ID_DFLT_XI_ID,
                                        scroll->atom, 1, step.bOn ? 1 : 0, 0, 0, 0, 0, 0, 0, 0, 0,
                                        0);
        else
            xcb_xkb_latch_lock_state(other, XCB_XKB_ID_USE_CORE_KBD, XCB_MOD_MASK_LOCK,
                                     step.bOn ? XCB_MOD_MASK_LOCK : 0, 0, 0, 0, 0, 0);
        xcb_flush(other);
        EXPECT_TRUE(ShowsWithin(step.shown, 3000)) << (step.bScroll ? "Scroll Lock " : "Caps Lock ")
                                                   << (step.bOn ? "on: " : "off: ") << Describe();
    }
    std::free(scroll);
    xcb_disconnect(other);
}

} // namespace
