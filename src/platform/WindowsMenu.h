#pragma once
#include <QList>

class QAction;
class QMenu;

namespace orvex::platform {

class MdiFrame;

/// Appends the frame's visible child windows to `menu` in the order they came into the frame, numbered
/// "&1 " to "&9 " and then "10 " on before each caption, the active one checked; choosing one activates
/// it. Returns the items added, none when no child window is visible.
QList<QAction*> addChildWindowItems(QMenu& menu, MdiFrame& frame);

/// Makes `menu` a child window's own Windows menu: each time it opens it holds only the child windows of
/// the program's frame (nothing while there is no frame).
void keepWindowsMenu(QMenu* menu);

} // namespace orvex::platform
