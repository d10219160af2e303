// Windows on a small screen: the main window, its status panes and close
// box, the board-size and About dialogs, the Open and Save As dialogs, the
// print and Print Setup dialogs, the window list and print preview's Close
// button all lie within the screen's available area. CTest runs this file
// on offscreen screens of 640 x 480, 640 x 480 at scale 2, 800 x 600 at
// scale 1.5 and 1280 x 1024 at scale 3 (426 x 341 device-independent
// pixels).
#include "framework/frame.h"
#include "res/resource.h"
#include "tests/support/input.h"
#include "tests/support/program.h"

#include <QAbstractButton>
#include <QDialogButtonBox>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStatusBar>
#include <QWidget>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::string Describe(const QRect& r) {
    return std::to_string(r.width()) + "x" + std::to_string(r.height()) + "+" +
           std::to_string(r.x()) + "+" + std::to_string(r.y());
}

QRect Area() {
    return QGuiApplication::primaryScreen()->availableGeometry();
}

// The widget's rectangle on the screen.
QRect OnScreen(const QWidget* widget) {
    return QRect(widget->mapToGlobal(QPoint(0, 0)), widget->size());
}

void ExpectWithin(const QRect& rect, const std::string& what) {
    EXPECT_TRUE(Area().contains(rect))
        << what << " at " << Describe(rect) << " is not within the screen's " << Describe(Area());
}

// The scroll area a too large dialog's contents were put in, if the widget
// is among them.
const QScrollArea* ScrolledIn(const QWidget* widget, const QWidget* window) {
    for (const QWidget* w = widget->parentWidget(); w && w != window; w = w->parentWidget())
        if (const auto* scroll = qobject_cast<const QScrollArea*>(w))
            return scroll;
    return nullptr;
}

// A top-level window with its frame, and every visible button in it: on the
// screen, or among contents that scroll within a part of it on the screen.
// The row of OK and Cancel never scrolls away.
void ExpectWindowWithin(const QWidget* window, const std::string& what) {
    ExpectWithin(window->frameGeometry(), what);
    for (const QAbstractButton* button : window->findChildren<QAbstractButton*>()) {
        if (!button->isVisible() || qobject_cast<const QScrollBar*>(button->parentWidget()))
            continue;
        const std::string name = what + ", button \"" + button->text().toStdString() + "\"";
        const QScrollArea* scroll = ScrolledIn(button, window);
        if (scroll && !qobject_cast<const QDialogButtonBox*>(button->parentWidget()))
            ExpectWithin(OnScreen(scroll->viewport()), name + " scrolls in a part that");
        else
            ExpectWithin(OnScreen(button), name);
    }
}

class SmallScreen : public ::testing::Test {
protected:
    void SetUp() override {
        program.SetNextSize(8);
        program.Modals().SetHandler([this](const fw::ModalInfo& info) { return Seen(info); });
        ASSERT_TRUE(program.Start());
        ASSERT_LE(Area().width(), 640) << "not the small screen this test is for";
        ASSERT_GT(QGuiApplication::primaryScreen()->devicePixelRatio(), 0.0);
    }

    bool Seen(const fw::ModalInfo& info) {
        ExpectWindowWithin(info.widget, info.text);
        ++nChecked;
        if (SizeEdit(info) != nullptr)
            return false; // answered with the next size
        if (info.kind == fw::ModalKind::MessageBox)
            return PressButton(info.widget, "OK");
        if (info.kind == fw::ModalKind::PrintPreview)
            return PressButton(info.widget, "Close");
        return PressButton(info.widget, "Cancel") || PressButton(info.widget, "OK");
    }

    Program program;
    int nChecked = 0;
};

} // namespace

TEST_F(SmallScreen, MainWindowWithItsPanesFits) {
    QWidget* window = program.MainFrame()->GetSafeHwnd();
    ASSERT_TRUE(window->isVisible());
    ExpectWindowWithin(window, "the main window");
    auto* bar = window->findChild<QStatusBar*>();
    ASSERT_NE(bar, nullptr);
    for (const QLabel* pane : bar->findChildren<QLabel*>())
        if (pane->isVisible())
            ExpectWithin(OnScreen(pane), "the pane \"" + pane->text().toStdString() + "\"");
}

TEST_F(SmallScreen, DialogsAndPreviewFit) {
    // The last: the Window menu's list of every window.
    const UINT nMoreWindows = AFX_IDM_LAST_MDICHILD + 1;
    for (const UINT nID : {ID_FILE_NEW, ID_APP_ABOUT, ID_FILE_OPEN, ID_FILE_SAVE_AS, ID_FILE_PRINT,
                           ID_FILE_PRINT_SETUP, ID_FILE_PRINT_PREVIEW, nMoreWindows}) {
        SCOPED_TRACE(nID);
        const int nBefore = nChecked;
        program.Command(nID);
        EXPECT_GT(nChecked, nBefore) << "no window opened";
    }
}
