#pragma once
#include "core/LensSystem.h"
#include "layout/LayoutGeometry.h"
#include "layout/LayoutPicture.h"

#include <array>

namespace orvex::layout {

/// Points of a surface profile in the meridional section.
inline constexpr int kProfilePoints = 201;

/// A point of the meridional section: Z across, Y up, lens units.
struct SectionPoint {
    double z = 0;
    double y = 0;
};

/// A point of a surface's own frame in the section; the sagittal coordinate is dropped before the turn.
/// Throws IndexOutOfRangeError.
SectionPoint PlaceInSection(const LayoutPlacement& placement, int surface, double y, double z);

/// The meridional profile of a surface: the sag of its base radius at 201 heights from +SD down to -SD,
/// placed in the section.
struct SectionProfile {
    bool drawn = false;
    std::array<double, kProfilePoints> heights{};
    std::array<SectionPoint, kProfilePoints> points{};
    double sagTop = 0;
    double sagBottom = 0;
};

/// The profile of `surface` of semi-diameter `semiDiam` (not 0); false, with `profile` not drawn, when
/// the semi-diameter exceeds the magnitude of the radius. Throws IndexOutOfRangeError.
bool ProfileOf(const LensSystem& lens, const LayoutPlacement& placement, int surface, double semiDiam,
               SectionProfile& profile);

/// The lines of a profile in one colour and width.
void DrawProfile(const SectionProfile& profile, std::int32_t colour, int width, LayoutPicture& picture);

/// The edges of the element between surfaces `surface` - 1 and `surface`, both drawn: a radial step at
/// the smaller surface out to the larger semi-diameter, then a line to the rim of the larger surface.
/// Throws IndexOutOfRangeError.
void DrawElementEdges(const LensSystem& lens, const LayoutPlacement& placement, int surface,
                      const SectionProfile& before, const SectionProfile& here, std::int32_t colour,
                      int width, LayoutPicture& picture);

} // namespace orvex::layout
