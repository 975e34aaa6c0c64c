#pragma once
#include "core/BoundedArray.h"

#include <cstdint>
#include <string>

namespace orvex {

using FocusRayArray = BoundedArray<double, 0, 4000>;
// Three field points, six wavelengths and 50 rays each.
using OptFocusArray = BoundedArray<double, 0, 900>;

/// The best-focus routines' result and working sets. Lengths in millimetres, angles in radians; element 0
/// of the ray arrays is not used.
struct FocusResult {
    // Axial shift of the image plane from ParaxialData.Bfl found by the last successful best-focus run.
    float Shift = 0;

    // The geometric best focus: its on-axis field and the rays it stored, k = 1..K.
    double FieldAngleY = 0;
    double FieldAngleX = 0;
    double ChiefN = 0;
    double ChiefM = 0;
    double ChiefL = 0;
    float WLWeight = 0; // weight of the wavelength being traced
    FocusRayArray RayN; // direction cosines after the step to the image plane
    FocusRayArray RayM;
    FocusRayArray RayL;
    FocusRayArray RayZ; // position on the image plane, in the image frame
    FocusRayArray RayY;
    FocusRayArray RayX;
    BoundedArray<float, 0, 4000> RayWeight;

    // The optimiser's best-focus working set.
    OptFocusArray OptPupilX; // pupil samples, element 0 the chief ray
    OptFocusArray OptPupilY;
    std::int16_t OptPupilCount = 0;
    std::int16_t OptRayCount = 0;
    OptFocusArray OptRayN; // direction cosines after the last surface
    OptFocusArray OptRayM;
    OptFocusArray OptRayL;
    OptFocusArray OptRayZ; // position after the last surface, X and Y from OptRefX, OptRefY
    OptFocusArray OptRayY;
    OptFocusArray OptRayX;
    BoundedArray<float, 0, 900> OptRayWeight; // field weight times wavelength weight
    std::int16_t OptPassCount = 0;            // rays traced since the start of the current field point
    double OptRefY = 0;                       // image of the first ray of the current field point
    double OptRefX = 0;
    float OptWaveWeight = 0;
    float OptFieldWeight = 0;
    double OptChiefN = 0;
    double OptChiefM = 0;
    double OptChiefL = 0;
};

/// What a best-focus run tells its caller: on success the shift, also left in FocusResult.Shift; on a
/// failure the message to show, with FocusResult.Shift as it was.
struct FocusOutcome {
    bool valid = false;
    std::string status;
    float shift = 0; // mm from ParaxialData.Bfl; 0 after a failure
};

} // namespace orvex
