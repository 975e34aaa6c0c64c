#pragma once

namespace orvex::app {

/// Joins the frame to the program's design: the update switches the frame's menus and toolbar through
/// it, and the pre-design and New Design commands reset the design through the lens data part.
void connectDesignToFrame();

} // namespace orvex::app
