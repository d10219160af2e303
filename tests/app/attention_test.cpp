// On an X server with a window manager: a Solve with its boxes, from the
// count to the end question, never has the window manager flag a window of
// the program as asking for attention. Each box takes the keyboard as it
// opens, and the main window is not asked to come forward between boxes.
#include "res/resource.h"
#include "tests/support/program.h"

#include <QGuiApplication>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QTest>
#include <QWidget>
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
    std::vector<std::string> states;
    int nBoxes = 0;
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
        box->button(info.type == MB_OK ? QMessageBox::Ok : QMessageBox::No)->click();
    });
    program.Command(ID_TOOLS_SOLVE);
    program.Modals().SetHandler({});
    QTest::qWait(150);
    EXPECT_EQ(WindowState(main).find("DEMANDS_ATTENTION"), std::string::npos)
        << "the main window after the Solve: " << WindowState(main);
    // 5 x 5: the count, ten completions, the end question.
    EXPECT_EQ(nBoxes, 12);
}

} // namespace
