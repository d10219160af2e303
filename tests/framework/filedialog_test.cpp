// Open and Save As: with a test script installed they show the framework's
// own dialog, which the script answers; without one they ask Qt for the
// desktop's own. The tests without a script act from a timer on whatever
// modal window is up, as a user would.
#include "tests/support/test_app.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QTemporaryDir>
#include <QTimer>

#include <functional>
#include <string>
#include <vector>

namespace {

// Acts on the modal windows that come up while no script is installed: each
// newly active one gets the next action. A window for which no action is
// left, or a wait of seconds for the next one, fails the test and closes
// every dialog still open, so that no test waits for a window it never
// sees (a desktop's own dialog lives outside the application's widgets).
class UnscriptedUser {
public:
    using Action = std::function<void(QWidget* window)>;

    explicit UnscriptedUser(std::vector<Action> actions) : m_actions(std::move(actions)) {
        QObject::connect(&m_timer, &QTimer::timeout, [this] { Step(); });
        m_timer.start(5);
    }
    UnscriptedUser(const UnscriptedUser&) = delete;
    UnscriptedUser& operator=(const UnscriptedUser&) = delete;

    // How many of the actions have run.
    std::size_t Done() const { return m_nNext; }

private:
    void Step() {
        QWidget* window = QApplication::activeModalWidget();
        if (window == nullptr || window == m_last || !window->isVisible()) {
            if (m_nNext < m_actions.size() && ++m_nIdleSteps > 1000)
                GiveUp("no window came up for the next action");
            return;
        }
        m_nIdleSteps = 0;
        m_last = window;
        if (m_nNext == m_actions.size()) {
            GiveUp("a window came up that the test did not expect: " +
                   window->windowTitle().toStdString());
            return;
        }
        // Outside this timer's slot: an action that opens a modal window
        // waits in its loop, while this timer must go on stepping.
        QTimer::singleShot(0, window, [action = m_actions[m_nNext++], window] { action(window); });
    }

    void GiveUp(const std::string& why) {
        ADD_FAILURE() << why;
        m_timer.stop();
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (auto* dialog = qobject_cast<QDialog*>(widget); dialog && dialog->isVisible())
                dialog->reject();
    }

    std::vector<Action> m_actions;
    std::size_t m_nNext = 0;
    int m_nIdleSteps = 0;
    QPointer<QWidget> m_last;
    QTimer m_timer;
};

// Types path into the dialog's name box, as a user would. (selectFile
// leaves a box that has the focus as it is.)
void TypeName(QFileDialog* pDialog, const QString& path) {
    auto* pName = pDialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    ASSERT_NE(pName, nullptr) << "the dialog has no name box";
    pName->setText(path);
}

struct DialogCase {
    const char* caption;
    UINT nID;
};

const DialogCase kDialogs[] = {{"Open", ID_FILE_OPEN}, {"Save As", ID_FILE_SAVE_AS}};

class FileDialog : public testing::Test {
protected:
    void SetUp() override {
        ClearTestSettings();
        ASSERT_TRUE(session.started());
    }
    void Command(UINT nID) {
        QAction* pAction = MenuAction(session.mainWidget(), nID);
        ASSERT_NE(pAction, nullptr);
        pAction->trigger();
        Idle();
    }

    AppSession session;
};

} // namespace

TEST_F(FileDialog, AScriptGetsTheFrameworksOwnDialog) {
    for (const DialogCase& dialogCase : kDialogs) {
        SCOPED_TRACE(dialogCase.caption);
        ModalQueue modals;
        modals.Push([](const fw::ModalInfo& info) {
            auto* pDialog = qobject_cast<QFileDialog*>(info.widget);
            ASSERT_NE(pDialog, nullptr) << info.text;
            EXPECT_TRUE(pDialog->testOption(QFileDialog::DontUseNativeDialog));
            // Its widgets are on the screen, for the script to act on.
            EXPECT_FALSE(pDialog->testAttribute(Qt::WA_DontShowOnScreen));
            pDialog->reject();
        });
        Command(dialogCase.nID);
        EXPECT_TRUE(modals.AllAnswered());
        ASSERT_EQ(modals.Log().size(), 1u);
        EXPECT_EQ(modals.Log().front().kind, fw::ModalKind::FileDialog);
        EXPECT_EQ(modals.Log().front().text, dialogCase.caption);
    }
}

TEST_F(FileDialog, WithoutAScriptTheDesktopsOwnDialogIsAskedFor) {
    ASSERT_FALSE(fw::HasModalScript());
    for (const DialogCase& dialogCase : kDialogs) {
        SCOPED_TRACE(dialogCase.caption);
        std::string title;
        UnscriptedUser user({[&](QWidget* window) {
            auto* pDialog = qobject_cast<QFileDialog*>(window);
            ASSERT_NE(pDialog, nullptr) << window->windowTitle().toStdString();
            title = pDialog->windowTitle().toStdString();
            EXPECT_FALSE(pDialog->testOption(QFileDialog::DontUseNativeDialog));
            EXPECT_TRUE(pDialog->testOption(QFileDialog::DontConfirmOverwrite))
                << "replacing a file is the framework's question";
            pDialog->reject();
        }});
        Command(dialogCase.nID);
        EXPECT_EQ(user.Done(), 1u);
        EXPECT_EQ(title, dialogCase.caption);
    }
}

// Where the desktop offers no dialog of its own (as on this platform), Qt's
// comes up without a script, and a name longer than its folder allows is
// told and keeps the dialog open, as with the framework's own dialog.
TEST_F(FileDialog, WithoutAScriptATooLongNameIsToldAndTheDialogStaysOpen) {
    ASSERT_FALSE(fw::HasModalScript());
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString tooLong = dir.filePath(QString(300, QLatin1Char('n')));
    const QString good = dir.filePath(QStringLiteral("board.tst"));
    QPointer<QFileDialog> first;
    std::string message;
    bool bDesktopDialog = false;
    UnscriptedUser user({
        [&](QWidget* window) {
            first = qobject_cast<QFileDialog*>(window);
            ASSERT_NE(first, nullptr);
            if (first->testAttribute(Qt::WA_DontShowOnScreen)) {
                bDesktopDialog = true; // the desktop's own, out of a test's reach
                first->reject();
                return;
            }
            TypeName(first, tooLong);
            QMetaObject::invokeMethod(first, "accept");
        },
        [&](QWidget* window) {
            auto* pBox = qobject_cast<QMessageBox*>(window);
            ASSERT_NE(pBox, nullptr) << window->windowTitle().toStdString();
            message = pBox->text().toStdString();
            EXPECT_TRUE(first && first->isVisible()) << "the dialog closed for the message";
            pBox->button(QMessageBox::Ok)->click();
        },
        [&](QWidget* window) {
            EXPECT_EQ(window, first);
            auto* pDialog = qobject_cast<QFileDialog*>(window);
            ASSERT_NE(pDialog, nullptr);
            pDialog->selectFile(good);
            QMetaObject::invokeMethod(pDialog, "accept");
        },
    });
    Command(ID_FILE_SAVE_AS);
    if (bDesktopDialog)
        GTEST_SKIP() << "this desktop has a file dialog of its own";
    EXPECT_EQ(user.Done(), 3u);
    EXPECT_EQ(message, "The file name is too long.");
    EXPECT_FALSE(QFile::exists(tooLong));
    QFile saved(good);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly)) << "the good name was not saved";
    EXPECT_EQ(saved.readAll().toStdString(), CTestDoc::kContent);
}
