#pragma once
#include "analysis/geometric/ListingText.h"
#include "analysis/geometric/ThirdOrder.h"
#include "core/LensSystem.h"
#include "core/ParaxialData.h"

#include <string>

namespace orvex {

/// The paraxial analysis window's message for a listing that failed.
inline constexpr const char* kParaxialListingErrorText = "Error!";

/// The line that ends every listing of an uncentred design.
inline constexpr const char* kUncentredParaxialWarning =
    "Uncentered system: calculation based on paraxial raytrace may be invalid";

/// "Paraxial SETUP": object, focal lengths, magnification, image distance and height, F-number, Lagrange
/// invariant, pupils and the Petzval radius. `fullFieldText` is the lens data window's full-field Y box,
/// shown as the half-field angle of an object at infinity. Never throws: a failure gives the heading and
/// failed true.
ListingResult paraxialSetupListing(const LensSystem& lens, const ParaxialData& paraxial,
                                   const std::string& fullFieldText);

/// "Parax. RAY-TRACE": heights and slopes of the marginal and chief rays at every surface and at the
/// paraxial image. Never throws.
ListingResult paraxialRayTraceListing(const LensSystem& lens, const ParaxialData& paraxial);

/// "LONGITUDINAL Ab.", "TRANSVERSAL Ab." or "SEIDEL Coeff.": the five third-order contributions of every
/// surface, the aspheric additions and the sums, in the form of `mode`. Never throws.
ListingResult thirdOrderListing(const LensSystem& lens, const ParaxialData& paraxial, ThirdOrderMode mode);

} // namespace orvex
