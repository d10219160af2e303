// Reading the menu bar of a main window.
#include "tests/support/menus.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QWidget>

namespace {

// Finds popups and items among the menu bar's QAction objects without triggering them. The lookups
// all begin at MenuBar, which accepts a null window, so a missing window or menu bar gives an
// empty list or null. MenuItem matches texts and has the popup updated first, while MenuAction
// matches the command id kept in the action's data and sees the state that the last update left.
QMenuBar* MenuBar(QWidget* pMainWindow) {
    return pMainWindow == nullptr ? nullptr : pMainWindow->findChild<QMenuBar*>();
}

} // namespace

std::vector<std::string> MenuPopups(QWidget* pMainWindow) {
    std::vector<std::string> popups;
    if (QMenuBar* pMenuBar = MenuBar(pMainWindow))
        for (QAction* pAction : pMenuBar->actions())
            if (pAction->isVisible())
                popups.push_back(pAction->text().toStdString());
    return popups;
}

QAction* MenuItem(QWidget* pMainWindow, const std::string& popup, const std::string& item) {
    QMenuBar* pMenuBar = MenuBar(pMainWindow);
    if (pMenuBar == nullptr)
        return nullptr;
    // Texts are compared with their mnemonic marks: "File" does not find a popup titled "&File".
    for (QAction* pPopup : pMenuBar->actions())
        if (pPopup->isVisible() && pPopup->text().toStdString() == popup && pPopup->menu()) {
            // Invoking the signal by name updates the items without showing the popup. It has to
            // come before actions() is read, as a handler may change the list.
            QMenu* pMenu = pPopup->menu();
            // Opening a menu is when the program brings its items up to date.
            QMetaObject::invokeMethod(pMenu, "aboutToShow");
            for (QAction* pAction : pMenu->actions())
                if (pAction->text().toStdString() == item)
                    return pAction;
            // The first popup with this title decides; a later one of the same title is not
            // searched.
            return nullptr;
        }
    return nullptr;
}

QAction* MenuAction(QWidget* pMainWindow, UINT nID) {
    // Only the direct items of each popup are compared, not those of nested submenus.
    if (QMenuBar* pMenuBar = MenuBar(pMainWindow))
        for (QAction* pPopup : pMenuBar->actions())
            if (pPopup->menu())
                for (QAction* pAction : pPopup->menu()->actions())
                    if (!pAction->isSeparator() && pAction->data().toUInt() == nID &&
                        pAction->isVisible())
                        return pAction;
    return nullptr;
}
