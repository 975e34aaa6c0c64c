#pragma once
#include <QList>
#include <QSize>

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
/// against its first size. There is no limit on the number of windows. A caption (a label, a button, a box)
/// whose font would be taller than its scaled control gets the largest font that fits it, below 7 points
/// if need be, so that captions never run into one another. A group box's title, drawn above its controls,
/// likewise gets the largest font that keeps it clear of the controls inside the box.
void ResizeFormControls(QWidget* form, bool allControls);

/// True when the window's outer height is at least that of its recorded form, so that a control whose
/// height the window sets by a rule of its own can have it again after a rescale.
bool reachesFormHeight(QWidget* form);

/// Records a visible window that was not recorded yet, as it is now: the frame calls it as a child window
/// first shows at its form size, so that a window's first resize while visible (a Cascade, a maximise) is not
/// taken for its form.
void recordFormControls(QWidget* form);

/// For a window that does not stretch its controls itself (never calls ResizeFormControls): the first call
/// while it is visible records it as ResizeFormControls does; later calls scale its controls down to its
/// present outer size where that is smaller than the recorded one, and leave them at their recorded size
/// where it is larger, so that every control stays inside a window made smaller than its form.
void ShrinkFormControls(QWidget* form);

/// The outer size, in pixels, at which the resizer recorded the window's controls: the size at which every
/// control is at its form place. Invalid when the window has not been recorded.
QSize recordedFormSize(const QWidget* form);

/// The controls of a window in the order the resizer counts them: its descendant widgets, named or not
/// (an unnamed caption moves with the box it names), without Qt's internal parts (named "qt_..."), the
/// unnamed inner parts of a control (a combo box's, a spin box's, a grid's), menus, windows, and widgets
/// placed by a layout.
QList<QWidget*> formControls(QWidget* form);

} // namespace orvex::platform
