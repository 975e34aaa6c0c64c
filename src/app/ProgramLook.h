#pragma once

class QApplication;

namespace orvex::app {

/// Gives the application the program's look: the system's dialog font at 8 points, semi-condensed,
/// and the style that breaks long button captions into lines. The windows are laid out in twips for
/// it; tests that check what fits use it too.
void setProgramLook(QApplication& app);

} // namespace orvex::app
