#pragma once

namespace orvex::geometric {

/// Makes the total-field spot diagram, the RMS spot size curves, the geometric encircled energy and the
/// geometric point spread function known to the window registry, each on the program's design, so that
/// the frame's menu items open them.
void registerSpotWindowsII();

} // namespace orvex::geometric
