#pragma once
#include <QString>

class QWidget;

// The frame's commands set up some windows they open by the names of those windows' controls (the
// spot windows' wavelength boxes, the RMS window's mode buttons): every window gives its controls
// their names as object names. A control that is not there is reported on the debug output and skipped.
namespace orvex::shell {

QWidget* namedControl(QWidget* window, const QString& name);
void setControlEnabled(QWidget* window, const QString& name, bool enabled);
void setControlVisible(QWidget* window, const QString& name, bool visible);
/// Sets the text of an entry box (single or multi-line), a label or a button.
void setControlText(QWidget* window, const QString& name, const QString& text);
/// Ticks or clears a check box or an option button.
void setControlChecked(QWidget* window, const QString& name, bool checked);

} // namespace orvex::shell
