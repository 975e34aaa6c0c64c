#pragma once

namespace orvex::geometric {

/// Makes the detailed, standard, multi and matrix spot windows known to the window registry, each on the
/// program's design, so that the frame's menu items open them; gives the frame the index of surface 1 at
/// each wavelength, by which it enables the wavelength boxes after opening, when nothing gave it yet.
void registerSpotWindows();

} // namespace orvex::geometric
