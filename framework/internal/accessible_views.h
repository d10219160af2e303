// Internal to the framework: the accessibility interfaces of views that are
// fw::AccessibleTable, as Qt's accessibility (and through it the desktop's
// accessibility bus) reads them.
#pragma once

class QWidget;

namespace fw {

// Makes Qt ask the framework for the interface of every view; once is enough.
void InstallAccessibleViews();
// After a paint of view: tells a screen reader what changed, when one has
// looked at the view.
void AccessibleViewPainted(QWidget* view);

} // namespace fw
