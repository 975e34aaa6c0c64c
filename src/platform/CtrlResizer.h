#pragma once
#include <QList>

class QWidget;

namespace orvex::platform {

/// Stretches a window's controls with the window. The first call for a window while it is visible
/// records its outer size and the position, size and font size of each of its controls (whole twips
/// and whole points, halves to even: 8.25 points is recorded as 8); every later call scales the
/// recorded values by the ratio of the window's present outer size to the recorded one: left and
/// width by the width ratio, top, height and font size by the height ratio, a font never below 7 points
/// (or its recorded size, when that is smaller). The window itself is not
/// resized. With allControls false only controls whose "Tag" property contains "AutoResize" (any
/// case) are scaled. A hidden window is left alone. Windows are told apart by their objectName,
/// without regard to case, and keep their record for the whole run, so a window shown again is scaled
/// against its first size. There is no limit on the number of windows.
void ResizeFormControls(QWidget* form, bool allControls);

/// The controls of a window in the order the resizer counts them: its named descendant widgets,
/// without Qt's internal parts (named "qt_..."), menus, windows, and widgets placed by a layout.
QList<QWidget*> formControls(QWidget* form);

} // namespace orvex::platform
