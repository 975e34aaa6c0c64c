#pragma once
#include <QImage>
#include <QPixmap>
#include <QRect>

class QWidget;

namespace orvex::platform {

/// The window's client area in its own coordinates: the whole widget less a menu bar at its top.
QRect clientArea(const QWidget* window);

/// The picture of a captured bitmap. Every display is drawn in true colour here, so no palette is
/// ever needed and the colours are those of the screen.
QImage MakeBitmapPicture(const QPixmap& bitmap);

/// A picture of an area of the window as it is shown: of its client area when `client` is set,
/// else of the whole window with its title bar and borders; left and top are measured from that
/// area's top left corner, all in pixels. The client area is rendered off screen, so windows
/// overlapping it are not in the picture. The frame of a top-level window is read from the screen
/// (the offscreen platform of the tests leaves it black); where the platform lets no program read
/// the screen, the picture holds the window's own drawing at its place inside the frame.
QImage CaptureWindowArea(QWidget* window, bool client, int left, int top, int width, int height);

/// The whole window, title bar and borders included: for a child window of the frame, its sub-window
/// as the frame draws it; for a top-level window, the screen area of its frame.
QImage CaptureFormPicture(QWidget* form);

/// The form's client area.
QImage CaptureClientPicture(QWidget* form);

} // namespace orvex::platform
