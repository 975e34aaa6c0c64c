#pragma once
#include "core/LensSystem.h"
#include "core/ParaxialData.h"

#include <array>
#include <string>

namespace orvex::files {

/// The field entries of the lens data window that the lens file takes as typed.
struct ZemaxFieldEntries {
    bool imageHeight = false;     // "Img. Height" chosen, else "Angle"
    std::array<std::string, 4> x; // Txt1x, Txt2x, Txt3x, TxtangoloX
    std::array<std::string, 4> y; // Txt1y, Txt2y, Txt3y, Txtangolo
};

/// The bytes of the sequential ".zmx" lens file of the design, lines ended by CR LF: entrance pupil,
/// field type and points, wavelengths, then the object, every surface (curvature, thickness, glass or
/// mirror, conic, aspheric terms, semi-diameter, stop, obscuration) and the image. A radius of 0 is
/// written as flat. Throws OverflowError for a value that is not finite or a field text too large to read.
std::string writeZemaxFile(const LensSystem& lens, const ParaxialData& paraxial,
                           const ZemaxFieldEntries& field);

} // namespace orvex::files
