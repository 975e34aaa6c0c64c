#pragma once

class QWidget;

namespace orvex::platform {

/// The widget that carries a window's frame: the sub-window around a child of the frame window,
/// or the window itself. Move and size this one to place a window by its outer edges.
QWidget* outerWindow(QWidget* window);

/// Places a window at (free width / horizontalDivisor, free height / verticalDivisor), where the
/// free space is what the screen's available area (or the frame's client area, for a child window)
/// leaves beside the window's outer size; 2 and 2 centre it. A window larger than that area is
/// pushed back to its top left corner, so that its title bar stays reachable.
void CenterForm(QWidget* form, int horizontalDivisor = 2, int verticalDivisor = 2);

/// A child window of the frame that lies partly outside the frame's client area is moved into it; one
/// larger than the client area is first made as large as it. Maximised and minimised windows, and
/// windows of their own, stay as they are.
void keepInsideFrame(QWidget* window);

/// A window of its own that has not been placed (by CenterForm or a move) is centred over the frame's
/// client area, so that it neither covers the frame's menu bar nor opens at the screen's corner; it
/// stays on the screen.
void placeOverFrame(QWidget* window, const QWidget* frameClientArea);

/// Every loaded window of the registry but the frame that is maximised becomes normal-sized; the
/// frame's child windows do this as they close.
void restoreMaximizedWindows();

} // namespace orvex::platform
