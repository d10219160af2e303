// The menu bar of a main window as a user reads it: the popups it shows and
// their items, found by their text or by the command they send.
#pragma once

#include "framework/types.h"

#include <string>
#include <vector>

class QAction;
class QWidget;

// The titles of the popups the menu bar shows, in order.
std::vector<std::string> MenuPopups(QWidget* pMainWindow);
// The item of a popup the menu bar shows, after the menu has opened (so the
// program has updated its items); null if there is none.
QAction* MenuItem(QWidget* pMainWindow, const std::string& popup, const std::string& item);
// The visible item of any popup that sends this command, or null; the menu
// is not opened.
QAction* MenuAction(QWidget* pMainWindow, UINT nID);
