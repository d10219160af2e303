// Internal to the framework: the small helpers every Qt-facing part shares
// (text conversion, resource strings and images, the command path, idle
// scheduling). Program code never includes this header.
#pragma once

#include "framework/resources.h"

#include <QIcon>
#include <QPixmap>
#include <QString>

class CCmdTarget;
class CFrameWnd;
class QFileDialog;
class QWidget;

namespace fw {

inline QString ToQ(const char* psz) {
    return QString::fromUtf8(psz ? psz : "");
}
inline std::string FromQ(const QString& s) {
    return s.toStdString();
}

// The string of a resource id, split at its first line break.
QString ResourceString(UINT id); // empty when missing
QString CommandPrompt(UINT id);  // first line: the status-bar prompt
QString CommandTip(UINT id);     // second line: the tooltip
QString FirstField(const char* psz);

QImage LoadXpm(XpmData xpm);
QIcon LoadIcon(UINT id); // null icon when missing

// The window a modal dialog of the framework belongs to: the active modal
// window, else the main window (null before there is one).
QWidget* ModalParent();
QWidget* MainWidget();

// Commands given by the user (menu, toolbar, accelerator) go here: the
// command UI is brought up to date first, so nothing runs that is shown
// disabled. While it runs, CurrentCommandId() tells which one it is.
void RunCommand(CFrameWnd* pFrame, UINT nID);
bool IsCommandEnabled(CCmdTarget* pTarget, UINT nID);
UINT CurrentCommandId();

// The file dialog: Open for an existing file, or Save As proposing a name.
// Empty when cancelled.
QString AskFileName(bool bOpen, const QString& proposed = QString());
// A file dialog is the desktop's own (whichever Qt finds: portal, GTK, KDE)
// unless a test script is installed; the script gets Qt's own, whose
// widgets it can act on.
void UseDesktopDialogUnlessScripted(QFileDialog& dialog);

// Whether path names something that is not a regular file (a FIFO, a device
// node, a folder), a symlink counting as what it points to. Such a target is
// never written over: writing beside it and renaming would replace the node.
bool IsNoRegularFile(const QString& path);
// The message that refuses such a target, naming it.
QString NotARegularFile(const QString& path);

// Asks for an update of the command UI once the event queue has drained.
void ScheduleIdle();

} // namespace fw
