#pragma once

namespace orvex::app {

/// Makes every window of the program known to the window registry, and the design-file commands to the
/// frame; a menu command whose window is not registered says so when it is chosen.
void registerProgramWindows();

} // namespace orvex::app
