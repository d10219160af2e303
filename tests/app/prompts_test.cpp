// The message pane while the user looks at commands: "Ready" at rest, the
// first line of the command's string while the pointer is on a menu item,
// disabled ones included, nothing on a separator or a Tools item, and the
// first line on a toolbar button whose tooltip is the second line, and
// "Ready" again as soon as the pointer is over no button.
#include "framework/bars.h"
#include "framework/frame.h"
#include "res/resource.h"
#include "tests/support/program.h"
#include "view/velmarview.h"

#include <QAbstractButton>
#include <QAction>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <QToolBar>
#include <gtest/gtest.h>

namespace {

struct PromptCase {
    const char* popup;
    const char* item; // null: the separator after `after`
    const char* after;
    const char* prompt;
    UINT nID = 0; // instead of a text: the visible item of this command
};

const PromptCase kMenuPrompts[] = {
    {"&File", "&New\tCtrl+N", nullptr, "Create a new document"},
    {"&File", nullptr, "Save &As...", ""},
    // The grayed placeholder, or the first entry of the list once it has one.
    {"&File", "first recent file", nullptr, "Open this document", ID_FILE_MRU_FILE1},
    {"&File", "E&xit", nullptr, "Quit the application; prompts to save documents"},
    {"&Edit", "&Undo\tCtrl+Z", nullptr, "Undo the last action"}, // disabled
    {"&Edit", "&Paste\tCtrl+V", nullptr, "Insert Clipboard contents"},
    {"Tools", "Solve", nullptr, ""},
    {"Tools", "Clear Board", nullptr, ""},
    {"&View", "&Status Bar", nullptr, "Show or hide the status bar"},
    {"&Window", "&1 Velmar1", nullptr, "Activate this window"},
    {"&Help", "&About Velmar...\t<F1>", nullptr,
     "Display program information, version number and copyright"},
};

class Prompts : public testing::Test {
protected:
    void SetUp() override {
        m_queue.Push(EnterSize("8"));
        ASSERT_TRUE(m_app.Start());
        ASSERT_NE(m_app.StatusBar(), nullptr);
    }
    void TearDown() override { EXPECT_TRUE(m_queue.AllAnswered()); }

    std::string MessagePane() const { return m_app.PaneText(ID_SEPARATOR); }
    // On an X server the pointer's events come a moment later.
    bool PaneBecomes(const std::string& text) const {
        const bool bShown = QTest::qWaitFor([&] { return MessagePane() == text; }, 1000);
        EXPECT_EQ(MessagePane(), text);
        return bShown;
    }

    // The popup, opened from the menu bar with a click as the user opens it.
    QMenu* Open(const char* popup) const {
        auto* bar = m_app.MainWindow()->findChild<QMenuBar*>();
        for (QAction* action : bar->actions())
            if (action->isVisible() && action->text() == popup) {
                QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(action).center());
                Idle();
                return action->menu();
            }
        return nullptr;
    }

    static QAction* Find(QMenu* menu, const PromptCase& c) {
        const QList<QAction*> actions = menu->actions();
        for (qsizetype i = 0; i < actions.size(); ++i) {
            if (!actions[i]->isVisible())
                continue;
            if (c.nID != 0 && actions[i]->data().toUInt() == c.nID)
                return actions[i];
            if (c.nID == 0 && c.item && actions[i]->text() == c.item)
                return actions[i];
            if (!c.item && actions[i]->text() == c.after && i + 1 < actions.size() &&
                actions[i + 1]->isSeparator())
                return actions[i + 1];
        }
        return nullptr;
    }

    Program m_app;
    ModalQueue& m_queue = m_app.Modals();
};

TEST_F(Prompts, MenuItemsUnderThePointer) {
    EXPECT_EQ(MessagePane(), "Ready");
    for (const PromptCase& c : kMenuPrompts) {
        SCOPED_TRACE(std::string(c.popup) + " > " + (c.item ? c.item : "separator"));
        QMenu* menu = Open(c.popup);
        ASSERT_NE(menu, nullptr);
        ASSERT_TRUE(menu->isVisible());
        // Another item first, so that a prompt left over from it shows.
        QAction* first = menu->actions().constFirst();
        QTest::mouseMove(menu, menu->actionGeometry(first).center());
        QAction* action = Find(menu, c);
        ASSERT_NE(action, nullptr);
        QTest::mouseMove(menu, menu->actionGeometry(action).center());
        Idle();
        EXPECT_EQ(MessagePane(), c.prompt);
        // Off the menu and clear of the toolbar, whose buttons have prompts too.
        QWidget* window = m_app.MainWindow();
        QTest::mouseMove(menu, menu->mapFromGlobal(window->mapToGlobal(window->rect().center())));
        menu->close();
        Idle();
        EXPECT_EQ(MessagePane(), "Ready");
    }
}

TEST_F(Prompts, ToolBarButtonsUnderThePointer) {
    const std::pair<UINT, const char*> buttons[] = {
        {ID_FILE_NEW, "Create a new document\nNew"},
        {ID_FILE_SAVE, "Save the active document\nSave"},
        {ID_EDIT_CUT, "Cut the selection and put it on the Clipboard\nCut"}, // disabled
        {ID_APP_ABOUT, "Display program information, version number and copyright\nAbout"},
    };
    auto* bar = m_app.MainWindow()->findChild<QToolBar*>();
    ASSERT_NE(bar, nullptr);
    for (auto [nID, text] : buttons) {
        const std::string string(text);
        const std::string prompt = string.substr(0, string.find('\n'));
        const std::string tip = string.substr(string.find('\n') + 1);
        SCOPED_TRACE(tip);
        QAction* button = m_app.ToolBarButton(nID);
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->toolTip().toStdString(), tip);
        QWidget* widget = bar->widgetForAction(button);
        ASSERT_NE(widget, nullptr);
        QTest::mouseMove(widget, widget->rect().center());
        Idle();
        EXPECT_EQ(MessagePane(), prompt);
        QTest::mouseMove(m_app.MainWindow(), m_app.MainWindow()->rect().center());
        Idle();
        EXPECT_EQ(MessagePane(), "Ready");
    }
}

// The pointer leaves a button in ways the button is not told of: here the
// Tools menu closes over the Copy button when Solve is chosen, and the boxes
// of Solve open and close. Once the pointer is over no button, and no menu
// is open, the pane says "Ready" again.
TEST_F(Prompts, AButtonsPromptGoesOnceThePointerIsOverNoButton) {
    m_queue.Push(EnterSize("4"));
    m_app.Key(Qt::Key_N, Qt::ControlModifier);
    QWidget* view = m_app.ActiveView() ? m_app.ActiveView()->GetSafeHwnd() : nullptr;
    ASSERT_NE(view, nullptr);
    auto* bar = m_app.MainWindow()->findChild<QToolBar*>();
    ASSERT_NE(bar, nullptr);
    QWidget* copy = bar->widgetForAction(m_app.ToolBarButton(ID_EDIT_COPY));
    ASSERT_NE(copy, nullptr);

    QMenu* tools = Open("Tools");
    ASSERT_NE(tools, nullptr);
    QAction* solve = nullptr;
    for (QAction* action : tools->actions())
        if (action->text() == "Solve")
            solve = action;
    ASSERT_NE(solve, nullptr);
    // The menu over the toolbar, its Solve item over the Copy button.
    const QPoint copyCentre = copy->mapToGlobal(copy->rect().center());
    tools->move(copyCentre - tools->actionGeometry(solve).center());
    Idle();
    const QPoint onSolve = tools->actionGeometry(solve).center();
    ASSERT_EQ(tools->mapToGlobal(onSolve), copyCentre);
    QTest::mouseMove(tools, onSolve);
    Idle();

    // Each box closed with the pointer, as the user closes it: OK, then Yes
    // (the first solution stays).
    std::vector<std::string> texts;
    auto click = [&texts](const char* label) {
        return [&texts, label](const fw::ModalInfo& info) {
            texts.push_back(info.text);
            // On an X server the box takes clicks only once the server has mapped it.
            EXPECT_TRUE(QTest::qWaitForWindowExposed(info.widget)) << info.text;
            for (auto* button : info.widget->findChildren<QAbstractButton*>())
                if (button->text().remove('&') == label) {
                    QTest::mouseMove(button, button->rect().center());
                    QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
                    return;
                }
            ADD_FAILURE() << "no " << label << " on " << info.text;
        };
    };
    m_queue.Push(click("OK"));
    m_queue.Push(click("Yes"));
    QTest::mouseClick(tools, Qt::LeftButton, {}, onSolve);
    Idle();
    ASSERT_EQ(texts,
              (std::vector<std::string>{"2 Solution(s) found.", "Solution 0.\nThis Solution?"}));

    // Into the board, then about it.
    QTest::mouseMove(view, view->rect().center());
    EXPECT_TRUE(PaneBecomes("Ready"));
    QTest::mouseMove(view, view->rect().center() + QPoint(5, 7));
    EXPECT_TRUE(PaneBecomes("Ready"));

    // Over a button, its prompt; off the buttons again, "Ready".
    QTest::mouseMove(copy, copy->rect().center());
    EXPECT_TRUE(PaneBecomes("Copy the selection and put it on the Clipboard"));
    QTest::mouseMove(view, view->rect().center());
    EXPECT_TRUE(PaneBecomes("Ready"));
}

} // namespace
