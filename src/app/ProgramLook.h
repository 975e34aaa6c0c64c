#pragma once

class QApplication;

namespace orvex::app {

/// Gives the application the program's default font: the system's dialog font at 8 points, semi-
/// condensed. The windows are laid out in twips for it; tests that check what fits use it too.
void setProgramFont(QApplication& app);

} // namespace orvex::app
