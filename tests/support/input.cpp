// The user's actions on widgets, sent as real events through QTest.
#include "tests/support/input.h"

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QTest>
#include <QWidget>

// Acts on widgets through synthetic key events and button clicks, so that the widgets' own
// handlers react as they do for a user. TypeInto and PasteInto both select and delete the old text
// first, and Dismiss tries PressButton label by label before it closes the window. None of these
// actions calls Idle, so what they leave in the queue waits for the caller.
void Idle() {
    // Three rounds: what one round posts (layouts, repaints, deletions) runs
    // in the next.
    for (int i = 0; i < 3; ++i) {
        QApplication::sendPostedEvents();
        QApplication::processEvents();
        // processEvents leaves deferred deletions alone, so a widget given to deleteLater would
        // live on without this call.
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

bool PressButton(QWidget* pWindow, const std::string& label) {
    for (QAbstractButton* pButton : pWindow->findChildren<QAbstractButton*>()) {
        QString text = pButton->text();
        text.remove(QLatin1Char('&'));
        if (pButton->isVisible() && text.toStdString() == label) {
            // The click may close the window, so the loop ends here and does not touch the list of
            // buttons again.
            pButton->click();
            return true;
        }
    }
    return false;
}

void PressKey(QWidget* pWindow, int key, int modifiers) {
    QWidget* pTarget = pWindow->focusWidget();
    if (pTarget == nullptr)
        pTarget = pWindow;
    QTest::keyClick(pTarget, static_cast<Qt::Key>(key),
                    static_cast<Qt::KeyboardModifiers>(modifiers));
}

void TypeInto(QLineEdit* pEdit, const std::string& text) {
    pEdit->setFocus();
    QTest::keyClick(pEdit, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(pEdit, Qt::Key_Delete);
    // An empty text sends no keys here and leaves the box cleared.
    QTest::keyClicks(pEdit, QString::fromStdString(text));
}

void PasteInto(QLineEdit* pEdit, const std::string& text) {
    QApplication::clipboard()->setText(QString::fromStdString(text));
    pEdit->setFocus();
    QTest::keyClick(pEdit, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(pEdit, Qt::Key_Delete);
    // The text arrives as one insertion, while TypeInto has it checked character by character.
    QTest::keyClick(pEdit, Qt::Key_V, Qt::ControlModifier);
}

void Dismiss(QWidget* pWindow) {
    // Refusals come before OK: a box with OK and Cancel is cancelled, not accepted.
    for (const char* label : {"Cancel", "No", "OK", "Close"})
        if (PressButton(pWindow, label))
            return;
    pWindow->close();
}
