#pragma once
#include "core/LensSystem.h"
#include "core/ParaxialData.h"

#include <string>
#include <vector>

namespace orvex::layout {

/// A point of the entrance beam, lens units on the entrance-pupil plane.
struct BeamSample {
    double x = 0;
    double y = 0;
};

/// The footprint's ray grid: element 0 the centre ray, then the points of a 51 by 51 square grid of
/// step |h0| / 25 that lie inside the beam circle of radius h0, rows from the top, each from the left.
std::vector<BeamSample> FootprintGrid(double beamHalfDiam);

/// How a footprint ray fared up to the chosen surface.
enum class FootprintFate {
    Passed,        // through every surface up to and including the chosen one
    StoppedHere,   // stopped at the chosen surface (whatever happened before)
    StoppedBefore, // stopped only before it
};

struct FootprintDot {
    double x = 0; // lens units on the chosen surface, in its frame
    double y = 0;
    FootprintFate fate = FootprintFate::Passed;
};

/// The footprint of one field point on one surface.
struct FootprintResult {
    bool valid = false;
    std::string status; // why there is no footprint
    int surface = 0;
    double semiDiam = 0; // of the chosen surface: the plot's radius unit
    std::vector<FootprintDot> dots;
    int tracedCount = 0;
    int vignettedCount = 0; // stopped anywhere from surface 1 to the chosen one, failed rays included
    int passedCount = 0;
    int failedCount = 0;        // missed a surface or were totally reflected before reaching it
    std::string vignettingText; // the stopped share of the traced rays, percent with 2 decimals
};

/// Traces the grid of the entrance beam for field point `field` (1..4) at the design wavelength from
/// the entrance-pupil plane to surface `surface` (1..n), testing every aperture on the way with a margin
/// of 0.1 lens units. A ray that misses a surface or is totally reflected counts as stopped there and
/// has no dot. Invalid (with its message) for a surface outside 1..n or without a semi-diameter, or a
/// field outside 1..4.
FootprintResult computeFootprint(const LensSystem& lens, const ParaxialData& paraxial, int surface,
                                 int field);

} // namespace orvex::layout
