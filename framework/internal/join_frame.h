// Internal to the framework: a control bar's widget joins its frame.
#pragma once

#include "framework/bars.h"

class QMainWindow;
class QWidget;

namespace fw {

// Binds widget to pBar and lists it with the frame pParentWnd; null (and
// the widget deleted) when the parent is no frame with a main window.
QMainWindow* JoinFrame(CControlBar* pBar, CWnd* pParentWnd, QWidget* widget, UINT nID);

} // namespace fw
