#pragma once
#include "core/PupilRaySet.h"

#include <string>

namespace orvex {

/// The statistics beside the detailed spot diagram, lengths in millimetres, with their label texts.
/// A text is empty while it has not been computed: the window then leaves its label as it was.
struct SpotStatistics {
    bool valid = false;   // every value below was computed
    double diameter = 0;  // larger of the X and Y extents of the passed rays
    double centroidY = 0; // weighted centroid, from the reference point
    double centroidX = 0;
    double rms = 0;        // weighted RMS distance from the weighted centroid
    float imageHeight = 0; // distance of the reference point from the axis, signed with its Y
    double vignettedPercent = 0;
    float totalRays = 0;
    float passedRays = 0;
    float vignettedRays = 0;

    std::string diameterText;         // "SPOT diameter", 5 decimals
    std::string rmsText;              // "RMS- Radius", 5 decimals
    std::string imageHeightText;      // "Image Height", 3 decimals
    std::string vignettedPercentText; // " % VIGNETT.", 2 decimals
    std::string totalRaysText;        // "Total Rays ", a blank and the number
    std::string passedRaysText;       // "No-VIGN.rays"
    std::string vignettedRaysText;    // " VIGNETT.rays"
};

/// Fills `out` from the passed rays 1..set.PassedCount stored in `set` and the reference point, element 0.
/// A centred run (uncentred false) traced the half pupil x >= 0: the mirror images (-x, y) of the stored
/// points are appended and set.PassedCount and set.VignettedCount doubled first, so the counts shown are
/// those of the whole pupil; an uncentred run shows the chief ray too (+ 1). Fills set.RelY, RelX,
/// CentroidY, CentroidX, SumSqY, SumSqX, WeightSum and SpotDiameter. Does nothing when no ray passed.
/// Throws IndexOutOfRangeError when the mirror half passes element 32000, DivisionByZeroError when the
/// weights add up to 0, BadNumberError for weights that make a negative sum of squares; `out` then holds
/// the texts computed before the error.
void computeSpotStatistics(PupilRaySet& set, bool uncentred, SpotStatistics& out);

} // namespace orvex
