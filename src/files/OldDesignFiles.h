#pragma once
#include "files/DesignFile.h"

#include <string_view>

namespace orvex::files {

/// Reads and checks a whole file of an older layout (Version3, Version4 or Version5); never throws. Only
/// the order of the items counts, not where a line ends: notes; surface count, wavelength count, full-field
/// Y and, from Version5, full-field X; six wavelengths; per surface semi-diameter, radius, thickness,
/// medium code, SCHOTT and OHARA slots, six indices, type, conic, a2 to a8 and, from Version4, decentres,
/// tilts and tilt order; from Version5 the image plane's five. The fields no older layout holds keep the
/// values a fresh design has: the other glass slots 0, the object at infinity, stop 1, 20 °C and normal
/// air pressure. Fails with "Invalid File" for a file that ends early or holds more items, a text where a
/// number belongs, a surface count outside 1..100 or a wavelength count outside 0..6.
ParseResult parseOldDesignFile(std::string_view bytes, DesignFileLayout layout);

} // namespace orvex::files
