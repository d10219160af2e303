// The main window is one native window: none of the widgets inside it (bars,
// the MDI area, board windows, views) gets a window of its own, whatever the
// program has opened. A native child is a surface of its own under a Wayland
// compositor, and what is painted into the main window then reaches the
// screen at the wrong place or not at all.
#include "res/resource.h"
#include "tests/support/program.h"

#include <QMainWindow>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QStatusBar>
#include <QWidget>
#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

// Names every widget inside window that has a native window of its own.
std::string NativeChildren(const QWidget* window) {
    std::string names;
    for (const QWidget* w : window->findChildren<QWidget*>()) {
        if (w->isWindow())
            continue;
        if (w->testAttribute(Qt::WA_NativeWindow) || w->internalWinId() != 0)
            names += std::string(" ") + w->metaObject()->className() + " '" +
                     w->objectName().toStdString() + "'";
    }
    return names;
}

TEST(NativeWindows, NoWidgetInsideTheMainWindowHasAWindowOfItsOwn) {
    Program program(8);
    QWidget* main = program.MainWindow();
    ASSERT_NE(main, nullptr);
    auto* frame = qobject_cast<QMainWindow*>(main);
    ASSERT_NE(frame, nullptr);
    // The widgets the size dialog came before: the bars and the MDI area.
    ASSERT_NE(frame->menuBar(), nullptr);
    ASSERT_NE(frame->statusBar(), nullptr);
    ASSERT_NE(frame->centralWidget(), nullptr);

    struct Step {
        const char* what;
        std::function<void()> run;
    };
    const Step steps[] = {
        {"after start-up and its size dialog", [] {}},
        {"after File New and its size dialog", [&] { program.OpenBoard(5); }},
        {"after the About dialog",
         [&] {
             program.Modals().Push(EscapeDialog(IDD_ABOUTBOX));
             program.Command(ID_APP_ABOUT);
         }},
        {"after a Solve with its boxes",
         [&] {
             program.Modals().Push(AcceptMessage()); // the count
             program.Modals().Push([](const fw::ModalInfo& info) {
                 auto* box = qobject_cast<QMessageBox*>(info.widget);
                 ASSERT_NE(box, nullptr);
                 box->button(QMessageBox::Cancel)->click();
             });
             program.Command(ID_TOOLS_SOLVE);
         }},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.run();
        Idle();
        EXPECT_TRUE(program.Modals().AllAnswered());
        EXPECT_EQ(NativeChildren(main), "") << "native child windows " << step.what;
        EXPECT_NE(main->internalWinId(), 0u) << "the main window itself is native";
    }
}

} // namespace
