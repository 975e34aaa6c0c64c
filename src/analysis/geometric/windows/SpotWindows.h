#pragma once

namespace orvex::geometric {

/// Makes the detailed, standard, multi and matrix spot windows known to the window registry, each on the
/// program's design, so that the frame's menu items open them.
void registerSpotWindows();

} // namespace orvex::geometric
