// Internal to the framework: a frame's menu bar built from a menu resource,
// its command UI, the recent-file entries and the Window menu's list, and
// the accelerator table as window shortcuts.
#pragma once

#include "framework/internal/frame_state.h"

#include <QKeySequence>

class QMainWindow;

namespace fw {

// Replaces the menu bar of window by menu resource menuId (FALSE when missing).
bool BuildMenuBar(CFrameWnd* pFrame, QMainWindow* window, UINT menuId);
// Brings the menu's items up to date: recent files, window list, then the
// command UI of every item routed through pFrame.
void UpdateMenuCmdUI(CFrameWnd* pFrame);

QKeySequence AccelKey(const CAccelEntry& entry);
// The table's keys as shortcuts of window, each running its command.
void InstallAccelerators(CFrameWnd* pFrame, QWidget* window, const CAcceleratorResource& table);

} // namespace fw
