#pragma once
#include "core/BoundedArray.h"
#include "core/LensSystem.h"
#include "core/ParaxialData.h"
#include "core/PupilRaySet.h"

#include <string>

namespace orvex::analysis {

/// Field points of the vignetting and illumination curves, from the axis (1) to the full field (11).
inline constexpr int kVignettingFieldPoints = 11;

/// Grid steps across the pupil radius for the ray-density choice 0 ("500"), 1 ("1000") or 2 ("2000").
int vignettingGridHalf(int densityChoice);

/// Fills set.PupilY, set.PupilX (mm) with the points of a square grid of gridHalf steps per unit radius
/// that lie in the unit circle (x^2 + y^2 < 1.001), rows from the top, each from the left, scaled by
/// beamHalfDiamMm; element 0 the centre. Sets set.GridHalf and set.Count (529, 1009, 1961 for 13, 18, 25).
void BuildVignettingGrid(double beamHalfDiamMm, int gridHalf, PupilRaySet& set);

/// The vignetting of the entrance beam at the eleven field points.
struct VignettingResult {
    double fullFieldY = 0;  // LensSystem.FieldY4
    double fullFieldX = 0;  // LensSystem.FieldX4
    double fieldAngleY = 0; // full-field angles, radians
    double fieldAngleX = 0;
    BoundedArray<double, 0, 20> VignettingPct; // elements 1..11, percent of the grid stopped
    BoundedArray<double, 0, 20> EffFNumber;    // elements 1..fNumberCount
    int fNumberCount = 0;                      // the row ends before the first fully vignetted point
    bool valid = false;
    std::string status; // why a failed run shows nothing
};

/// Traces the grid (Count + 1 rays, the centre ray included) at each field point with the design
/// wavelength, counting the rays stopped by a semi-diameter (+0.1 mm) or an obscuration screen; a ray
/// that misses a surface or is totally reflected counts as stopped. V = 100 x stopped / Count, at most
/// 100. Never throws: a failure is reported in `status` with valid false.
VignettingResult CalcVignetting(const LensSystem& lens, const ParaxialData& paraxial, int gridHalf,
                                PupilRaySet& set);

/// The relative illumination at the eleven field points.
struct IlluminationResult {
    double exitPupilDistance = 0;                     // mm from the last vertex
    double exitPupilRadius = 0;                       // mm
    BoundedArray<double, 0, 20> Transmission;         // elements 1..11, percent
    BoundedArray<double, 0, 20> RelativeIllumination; // elements 1..11, percent of the axis
    bool valid = false;
    std::string status;
};

/// cos^4 of the field angle times the share of the grid that passes every aperture and the paraxial
/// exit pupil (+0.1 mm), relative to the axis, percent. fieldAngleY and fieldAngleX are the full-field
/// angles in radians, fullFieldY the full field Y value. Never throws: an exit pupil at infinity, an
/// object on the entrance-pupil plane or no axial ray passing give valid false and a status.
IlluminationResult CalcRelativeIllumination(const LensSystem& lens, const ParaxialData& paraxial,
                                            int gridHalf, double fieldAngleY, double fieldAngleX,
                                            double fullFieldY, PupilRaySet& set);

} // namespace orvex::analysis
