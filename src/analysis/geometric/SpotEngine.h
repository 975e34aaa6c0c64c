#pragma once
#include "analysis/geometric/DetailedSpotTracer.h"
#include "analysis/geometric/SpotStatistics.h"
#include "core/LensSystem.h"
#include "core/ParaxialData.h"
#include "base/Progress.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace orvex {

/// The detailed spot diagram's inputs, as the window's controls hold them.
struct SpotSettings {
    int field = 1;              // field point 1..4 ("Field 1" .. "Field 4")
    double zoom = 1;            // ZOOM box; 0 (empty or not a number) acts as 1, a negative as its size
    std::int16_t gridHalf = 13; // grid steps across the pupil radius ("Rays per color")
    double imageRadiusMm = 0;   // "Field Curv.Rad.", 0 = flat
    double imageDistanceMm = 0; // "Actual B.F.L.", from the last surface
    std::array<bool, 6> wavelengths = {true, false, false, false, false, false};
};

/// Message of a detailed spot run that failed.
inline constexpr const char* kSpotErrorText = "Ray-Trace ERROR! ";

/// What the detailed spot diagram shows. Texts left empty leave their labels as they were; on a failure
/// the values and dots reached before it are kept, as the picture keeps what was drawn.
struct SpotResult {
    bool valid = false;
    std::string status;          // kSpotErrorText on a failure, shown in an OK box
    std::string pupilGridStatus; // the pupil grid's own message; the run then goes on with the chief ray
    bool zoomReset = false;      // the ZOOM box is to read "1"
    double plotZoom = 1;         // 1 / |zoom|
    float plotScale = 0;         // mm per picture unit, plotZoom / 500
    std::string angleText;       // the field's Y value, 3 decimals
    std::string scaleText;       // under the scale bar: its length in mm, 3 decimals
    std::string airyText;        // "<--- AIRY Diam.": 2 x ParaxialData.AiryRadius, 6 decimals
    double airyRadiusUnits = 0;  // radius of the Airy circle, picture units
    bool uncentred = false;      // the whole pupil was traced; false: draw every dot also at (-x, y)
    std::vector<SpotDot> dots;   // in tracing order, the wavelengths in order 1..6
    SpotStatistics statistics;
};

/// The detailed spot diagram of one field point over the ticked wavelengths: a square pupil grid traced
/// to the image surface with single-precision indices, the dots in picture units and the statistics.
/// The whole pupil is traced when the design is uncentred or the field has an X component; the design
/// is not changed. Never throws: a failure gives valid false and kSpotErrorText.
SpotResult computeSpot(const LensSystem& lens, const ParaxialData& paraxial, const SpotSettings& settings,
                       Progress& progress);

} // namespace orvex
