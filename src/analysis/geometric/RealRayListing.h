#pragma once
#include "analysis/geometric/ListingText.h"
#include "core/BoundedArray.h"
#include "core/LensSystem.h"
#include "core/ParaxialData.h"

#include <string>
#include <vector>

namespace orvex {

/// The notes of a row whose ray was stopped.
inline constexpr const char* kVignettingNote = "Vignetting at this surface !";
inline constexpr const char* kObscuredNote = "Vignetted surface !";

/// The line under the listing of an uncentred design.
inline constexpr const char* kUncentredRealRayWarning =
    "     UNCENTERED SYSTEM !!: ALL VALUES ARE IN LOCAL COORDINATE SYSTEM";

/// Signed single-precision indices after every surface at the chosen wavelength, element 0 object space.
using RealRayIndices = BoundedArray<float, 0, 102>;

/// The real-ray window's inputs.
struct RealRaySettings {
    int field = 1;     // field point 1..4
    double pupilX = 0; // start point on the entrance-pupil plane, mm
    double pupilY = 0;
    double imageDistanceMm = 0; // last surface to the image plane
};

/// Where the ray meets one surface, in that surface's frame (mm), and the note on its passage.
struct RealRayRow {
    int surface = 0;
    double X = 0;
    double Y = 0;
    double Z = 0;
    std::string note; // kVignettingNote, kObscuredNote or " "
};

struct RealRayResult {
    bool valid = false;
    std::string status;           // why the ray stopped
    std::vector<RealRayRow> rows; // the surfaces the ray passed, in order
    RealRayRow image;             // the image plane, when valid
};

/// The indices of wavelength k (1..6) in single precision, element 0 untouched. Throws
/// IndexOutOfRangeError for another k.
void loadRealRayIndices(const LensSystem& lens, int k, RealRayIndices& index);

/// Traces one skew ray from the pupil point of `settings` in the field point chosen, with `index`, to
/// the image plane, noting where it passes beyond a semi-diameter (0.1 mm margin) or through an
/// obscuration. Never throws: a ray that fails gives valid false, the rows it passed and the status.
RealRayResult traceRealRay(const LensSystem& lens, const ParaxialData& paraxial, const RealRayIndices& index,
                           const RealRaySettings& settings);

/// The listing of a traced ray: headings, a row per surface (and the image when the ray got there) and,
/// for an uncentred design that was traced through, the warning.
Listing realRayListing(const LensSystem& lens, const RealRayResult& result);

/// The header printed on the window above the listing: file title, description and two rules.
Listing realRayHeader(const LensSystem& lens);

} // namespace orvex
