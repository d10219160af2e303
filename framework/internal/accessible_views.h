// Internal to the framework: the accessibility interfaces of views that are
// fw::AccessibleTable, as Qt's accessibility (and through it the desktop's
// accessibility bus) reads them.
#pragma once

class QString;
class QWidget;

namespace fw {

// Makes Qt ask the framework for the interface of every view; once is enough.
void InstallAccessibleViews();
// After a paint of view: tells a screen reader what changed, when one has
// looked at the view.
void AccessibleViewPainted(QWidget* view);
// Says text to a screen reader as a notification shown in widget's window,
// as fw::Announce does for a window of the program.
void AnnounceIn(QWidget* widget, const QString& text);

} // namespace fw
