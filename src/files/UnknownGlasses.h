#pragma once
#include "core/LensSystem.h"

#include <string>

namespace orvex::files {

/// What Open says of surfaces 1..SurfaceCount whose medium names a glass its catalog does not hold:
/// a heading, then one line per such surface naming the glass, its catalog and the surface. Such a
/// surface keeps the indices the file stores. Empty when every glass is known.
std::string unknownGlassNotice(const LensSystem& lens);

} // namespace orvex::files
