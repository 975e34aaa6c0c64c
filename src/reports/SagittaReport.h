#pragma once
#include "analysis/geometric/ListingText.h"
#include "core/LensSystem.h"
#include "core/ParaxialData.h"

#include <array>
#include <string>

namespace orvex::reports {

/// The sagitta table: the file line, its rules and heading, then one row per surface (twenty zones of a
/// high-order surface) with the height and the sag in the short number form, the sag as the trace meets
/// the surface. A semi-diameter the radius cannot reach ends the table with a line that says so.
Listing sagittaTableListing(const LensSystem& lens);

/// The seven quarter-wave allowances of one wavelength slot, as shown: text with 5 decimals, or empty for
/// a slot not in use (printed as the number 0).
struct AllowanceColumn {
    std::array<std::string, 7>
        values; // focus, long. spherical, transv. spherical, zonal, coma, axial, lateral
};

/// Sine of the image-space slope of the design's marginal ray at the first wavelength: from infinity at
/// the height of the entrance beam, or from the axial object point of a finite object through the rim of
/// the entrance beam on the entrance-pupil plane. Throws RayMissError, TotalReflectionError,
/// DivisionByZeroError as the meridional trace, and for an object on the entrance-pupil plane.
double marginalSlopeSine(const LensSystem& lens, const ParaxialData& paraxial);

/// The allowances of wavelength slots 1..6 for the slope sine u: slots beyond LensSystem.WLCount empty.
std::array<AllowanceColumn, 6> aberrationAllowances(const LensSystem& lens, double u);

/// The aberration allowances page: file line, rules, title, wavelengths and the seven lines. A marginal
/// ray that fails, or one that leaves parallel to the axis, ends the page with a line that says so.
Listing allowancesListing(const LensSystem& lens, const ParaxialData& paraxial);

/// The window's caption in the allowances mode.
inline constexpr const char* kAllowancesCaption = "   Aberration Allowances for current design";

} // namespace orvex::reports
