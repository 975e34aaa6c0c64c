#pragma once
#include "analysis/geometric/StandardSpot.h"

#include <array>
#include <string>

namespace orvex {

/// The inputs of the multi spot diagram: those of the standard one and the focus step.
struct MultiSpotSettings : FieldSpotSettings {
    double defocusMm = 0.1; // "Defocus +/-"; a negative value acts as its size
};

/// The image distances of the five columns, left to right, in single precision as the headings show them.
struct MultiSpotDistances {
    double bfl = 0;
    float minusD = 0;
    float minusHalfD = 0;
    float plusHalfD = 0;
    float plusD = 0;
};

/// The five distances around bfl (mm) for the focus step d: bfl - d, bfl - d/2, bfl + d/2, bfl + d.
MultiSpotDistances multiSpotDistances(double bfl, double defocusMm);

/// The column headings left to right: bfl - d, bfl and bfl + d in their shortest form with a sign blank,
/// bfl - d/2 and bfl + d/2 with 3 decimals.
std::array<std::string, 5> multiSpotHeadings(const MultiSpotDistances& distances);

/// What the multi spot diagram shows; on a failure as StandardSpotResult.
struct MultiSpotResult {
    bool valid = false;
    std::string status;
    std::string pupilGridStatus;
    bool zoomReset = false;
    float plotScale = 0;
    bool wholePupil = false;
    std::array<std::string, 5> headings; // under the columns, left to right
    std::vector<PlotPoint> points;
    std::vector<spot_overlay::Primitive> overlay; // drawn over the dots
    std::array<std::optional<FieldLabels>, 4> labels;
};

/// The multi spot diagram: rows y = 0, 150, 300, 450 for field points 1..4 and columns x = -350, -175, 0,
/// 175, 350 for the image distances bfl - d .. bfl + d in a picture of -420..420 by -90..555 units; every
/// dot of a row relative to its first ray at bfl. Never throws: a failure gives valid false and
/// kSpotCheckDataText.
MultiSpotResult computeMultiSpot(const LensSystem& lens, const ParaxialData& paraxial,
                                 const MultiSpotSettings& settings, Progress& progress);

} // namespace orvex
