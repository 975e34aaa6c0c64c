#pragma once
#include <QIcon>
#include <QPixmap>

namespace orvex::shell {

/// Picture `number` (1 to 19) of the frame's picture list, drawn at `size` pixels square; a null pixmap
/// for any other number.
QPixmap toolbarPicture(int number, int size = 32);

/// The same picture as an icon, sharp at the toolbar's 32 pixels and on screens with more dots per pixel.
QIcon toolbarIcon(int number);

} // namespace orvex::shell
