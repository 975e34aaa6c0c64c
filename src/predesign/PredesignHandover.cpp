/*
 * Builds the grid texts and record values of a hand-over and maps the window's 1-based numbers
 * onto them. surfaceOf turns one mirror surface's numbers into a row, with its medium word and
 * index sign following the air direction. mirrorTelescopeHandover fills the default three rows as
 * screen, primary and secondary, marks the primary as the stop, and writes the beam and field
 * texts. cell and surface throw IndexOutOfRangeError outside their ranges.
 */
#include "predesign/PredesignHandover.h"

#include "base/Errors.h"
#include "base/NumberText.h"
#include "predesign/WizardNumbers.h"

namespace orvex::predesign {
namespace {

std::string numberText(double v) {
    // finite runs before formatting, so a value that is not finite throws instead of reaching the
    // grid.
    return numtext::generalText(finite(v), true);
}

const char* typeWord(int surfaceType) {
    switch (surfaceType) {
    case kSurfaceObsScreen:
        return "OBS.SCREEN";
    case kSurfaceConic:
        return "CONIC";
    case kSurfaceHighOrder:
        return "HIGH-ORDER";
    default:
        return "SPHERE";
    }
}

HandoverSurface surfaceOf(const MirrorSurfaceValues& v, int medium) {
    HandoverSurface s;
    s.semiDiameter = numberText(v.semiDiameter);
    s.radius = numberText(v.radius);
    s.thickness = numberText(v.thickness);
    s.medium = medium;
    // Only kMediumAirNegative gives the negative pair; any other medium is written as positive
    // air.
    s.mediumWord = medium == kMediumAirNegative ? "AIR (Negat)" : "AIR (Posit)";
    s.glassIndex = medium == kMediumAirNegative ? "- 1" : "+ 1";
    s.surfaceType = v.surfaceType;
    s.typeWord = typeWord(v.surfaceType);
    s.conic = finite(v.conic);
    return s;
}

} // namespace

const std::string& HandoverSurface::cell(int column) const {
    switch (column) {
    case 1:
        return stopMark;
    case 2:
        return semiDiameter;
    case 3:
        return radius;
    case 4:
        return thickness;
    case 5:
        return mediumWord;
    case 6:
        return glassIndex;
    case 7:
        return typeWord;
    default:
        throw IndexOutOfRangeError("Subscript out of range: column " + std::to_string(column));
    }
}

const HandoverSurface& PredesignHandover::surface(int number) const {
    // Both surfaceCount and the vector's size are checked, so a count larger than the rows still
    // throws rather than reading past the end.
    if (number < 1 || number > surfaceCount || number > static_cast<int>(surfaces.size()))
        throw IndexOutOfRangeError("Subscript out of range: surface " + std::to_string(number));
    return surfaces[number - 1];
}

PredesignHandover mirrorTelescopeHandover(const MirrorTelescopeLayout& layout) {
    PredesignHandover h;

    MirrorSurfaceValues screen = layout.screen;
    // The screen's type and conic are forced here, whatever the layout holds.
    screen.surfaceType = kSurfaceObsScreen;
    screen.conic = 0.0;
    // Indices 0 to 2 rely on the three default rows of PredesignHandover.
    h.surfaces[0] = surfaceOf(screen, kMediumAirPositive);

    h.surfaces[1] = surfaceOf(layout.primary, kMediumAirNegative);
    // The stop mark on surface 2 matches the default stopSurface of 2.
    h.surfaces[1].stopMark = "AS";

    h.surfaces[2] = surfaceOf(layout.secondary, kMediumAirPositive);
    // Forced to "0", whatever layout.secondary.thickness holds.
    h.surfaces[2].thickness = "0";
    if (layout.secondaryTiltA)
        h.surfaces[2].tiltA = finite(*layout.secondaryTiltA);

    // Rounded to 2 decimals before formatting, so a diameter of 203.254 gives 101.63.
    h.beamHalfDiameterText = numberText(numtext::roundTo(finite(layout.primaryDiameter / 2), 2));
    const double fullField = finite(layout.fieldDiameter / 2);
    h.fullFieldText = numberText(fullField);
    // A field diameter of 20 gives a full field of 10 and points 0, 4 and 7.
    h.fieldPointText = {numberText(0.0), numberText(fullField * 0.4), numberText(fullField * 0.7)};
    return h;
}

} // namespace orvex::predesign
