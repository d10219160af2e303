// Bars and the message pane: toolbar buttons from the resource and its strip,
// tooltips, fly-by and menu prompts, and panes as wide as their strings whose
// texts are cut, never widening them. Accelerator keys as Qt sees them.
#include "tests/support/test_app.h"
#include "tests/support/test_ids.h"

#include "framework/internal/menus.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QEvent>
#include <QLabel>
#include <QMenu>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

namespace {
// Returns a std::string, so the tests compare the pane with literals by content.
std::string MessagePane(CTestMainFrame* pFrame) {
    return std::string(pFrame->m_wndStatusBar.GetPaneText(0));
}
} // namespace

TEST(Bars, ToolbarButtonsComeFromTheResourceWithTheGreyAsTheirMask) {
    AppSession session;
    ASSERT_TRUE(session.started());
    auto* bar = qobject_cast<QToolBar*>(session.mainFrame()->m_wndToolBar.m_hWnd);
    ASSERT_NE(bar, nullptr);
    std::string layout;
    for (QAction* action : bar->actions())
        layout += action->isSeparator() ? "| " : std::to_string(action->data().toUInt()) + " ";
    EXPECT_EQ(layout, std::to_string(ID_FILE_NEW) + " | " + std::to_string(ID_T_NONE) + " " +
                          std::to_string(ID_T_APP) + " ");
    QAction* app = bar->actions().at(3);
    EXPECT_EQ(app->toolTip().toStdString(), "App");
    // The light grey is see-through, enabled or disabled: no box of another
    // colour around the image, whatever the toolbar paints under it.
    const QImage image = app->icon().pixmap(16, 15).toImage();
    EXPECT_EQ(qAlpha(image.pixel(0, 0)), 0);
    EXPECT_EQ(image.pixel(7, 5), 0xFFFF0000u); // red in the third image of the strip
    const QImage disabled = app->icon().pixmap(QSize(16, 15), QIcon::Disabled).toImage();
    EXPECT_EQ(qAlpha(disabled.pixel(0, 0)), 0);
    EXPECT_EQ(qAlpha(disabled.pixel(7, 5)), 255);
    EXPECT_TRUE(bar->isMovable());
    EXPECT_TRUE(bar->isFloatable());
    EXPECT_EQ(bar->allowedAreas(), Qt::AllToolBarAreas);
}

TEST(Bars, FlyByAndMenuPromptsGoToTheMessagePane) {
    AppSession session;
    ASSERT_TRUE(session.started());
    CTestMainFrame* pFrame = session.mainFrame();
    EXPECT_EQ(MessagePane(pFrame), "Ready");
    auto* bar = qobject_cast<QToolBar*>(pFrame->m_wndToolBar.m_hWnd);
    QWidget* button = bar->widgetForAction(bar->actions().at(3));
    QEvent enter(QEvent::Enter);
    // sendEvent delivers before it returns, so the pane can be read at once, and no real mouse
    // pointer is needed.
    QCoreApplication::sendEvent(button, &enter);
    EXPECT_EQ(MessagePane(pFrame), "Run the application's command");
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(button, &leave);
    EXPECT_EQ(MessagePane(pFrame), "Ready");

    // A command without a string has an empty prompt.
    QAction* none = MenuAction(session.mainWidget(), ID_T_NONE);
    auto* menu = qobject_cast<QMenu*>(none->parent());
    ASSERT_NE(menu, nullptr);
    emit menu->hovered(MenuAction(session.mainWidget(), ID_T_APP));
    EXPECT_EQ(MessagePane(pFrame), "Run the application's command");
    // Hovered after a command that has a prompt, so an empty pane shows that the old text was
    // cleared.
    emit menu->hovered(none);
    EXPECT_EQ(MessagePane(pFrame), "");
    emit menu->aboutToHide();
    EXPECT_EQ(MessagePane(pFrame), "Ready");
}

// The button is told that the pointer entered it but never that it left (as
// when a menu closes over it and modal boxes come and go): the next move of
// the pointer over anything else, with no menu open, brings "Ready" back.
TEST(Bars, AButtonsPromptGoesWhenThePointerMovesOverNoButton) {
    AppSession session;
    ASSERT_TRUE(session.started());
    CTestMainFrame* pFrame = session.mainFrame();
    auto* bar = qobject_cast<QToolBar*>(pFrame->m_wndToolBar.m_hWnd);
    QWidget* button = bar->widgetForAction(bar->actions().at(3));
    QWidget* view = session.activeView()->GetSafeHwnd();
    QTest::mouseMove(view, view->rect().center());
    Idle();
    EXPECT_EQ(MessagePane(pFrame), "Ready");

    QEvent enter(QEvent::Enter);
    QCoreApplication::sendEvent(button, &enter);
    EXPECT_EQ(MessagePane(pFrame), "Run the application's command");
    QTest::mouseMove(view, view->rect().center() + QPoint(3, 2));
    Idle();
    EXPECT_EQ(MessagePane(pFrame), "Ready");
}

TEST(Bars, PanesAreAsWideAsTheirStringsAndLongTextsAreCut) {
    AppSession session;
    ASSERT_TRUE(session.started());
    CStatusBar& status = session.mainFrame()->m_wndStatusBar;
    auto* label = status.m_hWnd->findChild<QLabel*>("pane1");
    ASSERT_NE(label, nullptr);
    // The string whole inside the frame and the label's indent of half an "x"
    // (on both sides, so that the text does not touch the right edge).
    const QFontMetrics metrics = label->fontMetrics();
    const int width = metrics.horizontalAdvance("Pane      Width") +
                      2 * (label->frameWidth() + metrics.horizontalAdvance('x') / 2);
    EXPECT_EQ(label->width(), width);
    EXPECT_EQ(std::string(status.GetPaneText(status.CommandToIndex(ID_INDICATOR_CAPS))), "CAP");
    g_paneText = "a text much longer than the pane that shows it";
    theApp.OnIdle(0);
    Idle();
    EXPECT_EQ(label->text().toStdString(), g_paneText);
    EXPECT_EQ(label->width(), width);
    g_paneText.clear();
}

TEST(Bars, AMissingIndicatorStringFailsSetIndicators) {
    AppSession session;
    ASSERT_TRUE(session.started());
    static const UINT indicators[] = {ID_SEPARATOR, 0xF1FF};
    EXPECT_FALSE(session.mainFrame()->m_wndStatusBar.SetIndicators(indicators, 2));
}

TEST(Accelerators, VirtualKeysBecomeQtKeys) {
    constexpr BYTE kVirt = FVIRTKEY | FNOINVERT;
    struct Case {
        CAccelEntry entry;
        const char* keys;
    };
    // The command id is 0 throughout, as only flags and key matter here. Letters can be written as
    // characters because their virtual key codes equal the capital's ASCII code. The last entry
    // adds FACCEL_END, the end-of-table mark, which must not change the key: it still gives
    // "Ctrl+Z".
    const std::vector<Case> cases = {
        {{kVirt | FCONTROL, 'C', 0}, "Ctrl+C"},
        {{kVirt | FCONTROL, VK_INSERT, 0}, "Ctrl+Ins"},
        {{kVirt | FSHIFT, VK_INSERT, 0}, "Shift+Ins"},
        {{kVirt | FSHIFT, VK_DELETE, 0}, "Shift+Del"},
        {{kVirt | FALT, VK_BACK, 0}, "Alt+Backspace"},
        {{kVirt, VK_F1, 0}, "F1"},
        {{kVirt, VK_F6, 0}, "F6"},
        {{kVirt | FSHIFT, VK_F6, 0}, "Shift+F6"},
        {{kVirt | FCONTROL | FACCEL_END, 'Z', 0}, "Ctrl+Z"},
    };
    // By default toString gives Qt's portable form, so the expected names do not depend on the
    // user's language.
    for (const Case& c : cases)
        EXPECT_EQ(fw::AccelKey(c.entry).toString().toStdString(), c.keys);
}
