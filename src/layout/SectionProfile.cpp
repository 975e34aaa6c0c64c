/*
 * Builds and draws the meridional outline of lens surfaces. ProfileOf samples the sag of a
 * surface's base radius from +SD to -SD and maps each sample into section coordinates through
 * PlaceInSection. DrawProfile joins the samples with straight lines, and DrawElementEdges closes
 * an element between two profiles with its rim lines. DrawElementEdges reads the points and end
 * sags that a successful ProfileOf stored, so both profiles must be built before it is called.
 */
#include "layout/SectionProfile.h"

namespace orvex::layout {

SectionPoint PlaceInSection(const LayoutPlacement& placement, int surface, double y, double z) {
    // The sagittal coordinate is set to 0 before placement, and the result is swapped to (z, y)
    // because the section draws Z across.
    const LayoutPoint p = PlaceOnSurface(placement, surface, {0, y, z});
    return {p.z, p.y};
}

bool ProfileOf(const LensSystem& lens, const LayoutPlacement& placement, int surface, double semiDiam,
               SectionProfile& profile) {
    // Cleared first, so a sag that fails partway leaves the profile marked undrawn even though
    // some heights have already been overwritten.
    profile.drawn = false;
    const double radius = lens.Radius[surface];
    std::array<double, kProfilePoints> sags{};
    for (std::size_t k = 0; k < kProfilePoints; ++k) {
        // The step is SD / 100. k = 0 gives +SD, k = 100 the axis and k = 200 -SD; SD 10 samples
        // every 0.1.
        profile.heights[k] = semiDiam - static_cast<double>(k) * semiDiam / 100;
        if (!SphereSag(radius, profile.heights[k], sags[k]))
            return false;
    }
    for (std::size_t k = 0; k < kProfilePoints; ++k)
        profile.points[k] = PlaceInSection(placement, surface, profile.heights[k], sags[k]);
    // The sags at +SD and -SD are kept for DrawElementEdges, which places the rim corners with
    // them.
    profile.sagTop = sags.front();
    profile.sagBottom = sags.back();
    profile.drawn = true;
    return true;
}

void DrawProfile(const SectionProfile& profile, std::int32_t colour, int width, LayoutPicture& picture) {
    for (std::size_t k = 1; k < kProfilePoints; ++k) {
        const SectionPoint& from = profile.points[k - 1];
        const SectionPoint& to = profile.points[k];
        picture.line(from.z, from.y, to.z, to.y, colour, width);
    }
}

void DrawElementEdges(const LensSystem& lens, const LayoutPlacement& placement, int surface,
                      const SectionProfile& before, const SectionProfile& here, std::int32_t colour,
                      int width, LayoutPicture& picture) {
    const double sdHere = lens.SemiDiam[surface];
    const double sdBefore = lens.SemiDiam[surface - 1];
    // The radial step belongs to the surface with the smaller or equal semi-diameter and reaches
    // the larger one. Example: SD 8 here and 10 before puts the rims at ±10 with this surface's
    // end sags, in this surface's frame.
    const bool stepHere = sdHere <= sdBefore;
    const int owner = stepHere ? surface : surface - 1;
    const double sdStep = stepHere ? sdBefore : sdHere;
    const SectionProfile& stepProfile = stepHere ? here : before;
    const SectionPoint rims[2] = {PlaceInSection(placement, owner, sdStep, stepProfile.sagTop),
                                  PlaceInSection(placement, owner, -sdStep, stepProfile.sagBottom)};
    // Index 0 is the +SD end and index 200 the -SD end of each profile, so side 0 draws the top
    // edge and side 1 the bottom one.
    const std::size_t ends[2] = {0, kProfilePoints - 1};
    for (int side = 0; side < 2; ++side) {
        const SectionPoint& from = here.points[ends[side]];
        const SectionPoint& rim = rims[side];
        const SectionPoint& to = before.points[ends[side]];
        picture.line(from.z, from.y, rim.z, rim.y, colour, width);
        picture.line(rim.z, rim.y, to.z, to.y, colour, width);
    }
}

} // namespace orvex::layout
