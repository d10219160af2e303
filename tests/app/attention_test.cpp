// On an X server with a window manager: a Solve with its boxes, from the
// count to the end question, never has the window manager flag a window of
// the program as asking for attention. Each box has the keyboard, and the
// main window does not get it back between two boxes: each time it did, the
// program would ask the window system to activate it (Qt's Wayland client
// does at every change of the focus), and a compositor that refuses flags
// the window as urgent.
#include "res/resource.h"
#include "tests/support/program.h"

#include <QApplication>
#include <QGuiApplication>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QTest>
#include <QWidget>
#include <QWindow>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The window manager's state of a top-level window, as xprop reads it.
std::string WindowState(const QWidget* window) {
    QProcess xprop;
    xprop.start(QStringLiteral("xprop"), {QStringLiteral("-id"), QString::number(window->winId()),
                                          QStringLiteral("_NET_WM_STATE")});
    if (!xprop.waitForFinished(5000))
        return "xprop did not answer";
    return xprop.readAllStandardOutput().trimmed().toStdString();
}

TEST(Attention, NoWindowAsksForAttentionDuringASolve) {
    if (QGuiApplication::platformName() != QStringLiteral("xcb"))
        GTEST_SKIP() << "needs an X server with a window manager";
    Program program(5);
    QWidget* main = program.MainWindow();
    main->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(main));
    int nBoxes = 0;
    int nMainFocused = 0;
    bool bBetweenBoxes = false;
    const QMetaObject::Connection focus =
        QObject::connect(qApp, &QGuiApplication::focusWindowChanged, [&](QWindow* window) {
            if (bBetweenBoxes && window == main->windowHandle())
                ++nMainFocused;
        });
    program.Modals().AnswerEvery([&](const fw::ModalInfo& info) {
        if (info.kind == fw::ModalKind::Progress)
            return;
        auto* box = qobject_cast<QMessageBox*>(info.widget);
        ASSERT_NE(box, nullptr) << info.text;
        ++nBoxes;
        // Long enough for the window manager to have taken every request.
        QTest::qWait(150);
        EXPECT_TRUE(box->isActiveWindow()) << "\"" << info.text << "\" has not the keyboard";
        for (const QWidget* w : {main, static_cast<QWidget*>(box)}) {
            const std::string state = WindowState(w);
            EXPECT_EQ(state.find("DEMANDS_ATTENTION"), std::string::npos)
                << (w == main ? "the main window" : "the box") << " during \"" << info.text
                << "\": " << state;
        }
        // The end question is the last box.
        bBetweenBoxes = info.type != MB_YESNO;
        box->button(info.type == MB_OK ? QMessageBox::Ok : QMessageBox::No)->click();
    });
    program.Command(ID_TOOLS_SOLVE);
    program.Modals().SetHandler({});
    QObject::disconnect(focus);
    EXPECT_EQ(nMainFocused, 0) << "the main window had the keyboard between two boxes";
    QTest::qWait(150);
    EXPECT_EQ(WindowState(main).find("DEMANDS_ATTENTION"), std::string::npos)
        << "the main window after the Solve: " << WindowState(main);
    // 5 x 5: the count, ten completions, the end question.
    EXPECT_EQ(nBoxes, 12);
}

} // namespace
