#pragma once
#include "analysis/geometric/FieldSpotTracer.h"
#include "analysis/geometric/SpotFieldPoints.h"
#include "analysis/geometric/SpotOverlay.h"
#include "core/LensSystem.h"
#include "core/ParaxialData.h"
#include "core/Progress.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace orvex {

/// Message of a standard, multi or matrix spot diagram that failed.
inline constexpr const char* kSpotCheckDataText = "ERROR! check data";

/// Most image points one field point may hold in the standard and multi spot diagrams.
inline constexpr long kFieldSpotStoreLimit = 32000;

/// The inputs of the standard and multi spot diagrams, as their controls hold them.
struct FieldSpotSettings {
    double zoom = 1;            // ZOOM box; 0 (empty or not a number) acts as 1, a negative as its size
    std::int16_t gridHalf = 13; // grid steps across the pupil radius ("Rays/color")
    double imageRadiusMm = 0;   // "Field Curv.Rad.", 0 = flat
    double imageDistanceMm = 0; // "Actual  B.F.L." as read: an empty box puts the image on the last surface
    std::array<bool, 6> wavelengths = {true, false, false, false, false, false};
    int overlay = 0;          // "Show Scale" list index
    std::int32_t outline = 0; // RGB of overlay and texts: white on the "Black" back colour, else black
    LensDataFieldTexts fieldTexts;
};

/// What the standard spot diagram shows. On a failure the overlay and the dots reached are kept, as the
/// picture keeps what was drawn, and the labels of the failing and later field points stay unset.
struct StandardSpotResult {
    bool valid = false;
    std::string status;          // kSpotCheckDataText on a failure
    std::string pupilGridStatus; // the pupil grid's own message; the run goes on with the chief ray
    bool zoomReset = false;      // the ZOOM box is to read "1"
    float plotScale = 0;         // mm per picture unit: 1 / |zoom| / 500
    bool wholePupil = false;     // false: the half pupil x >= 0 was traced and every dot is mirrored
    std::vector<spot_overlay::Primitive> overlay; // drawn first, the dots over it
    std::vector<PlotPoint> points;
    std::array<std::optional<FieldLabels>, 4> labels; // field points 1..4
};

/// The whole pupil is traced when the design is uncentred or any field point has an X component; the
/// design's own flag is never changed.
bool fieldSpotWholePupil(const LensSystem& lens);

/// The standard spot diagram: the four field points side by side at (-300 | -100 | 100 | 300, 150) in a
/// picture of -420..420 by -45..415 units, each ticked wavelength in its colour, every dot relative to the
/// field point's first ray, with the chosen overlay. Never throws: a failure gives valid false and
/// kSpotCheckDataText.
StandardSpotResult computeStandardSpot(const LensSystem& lens, const ParaxialData& paraxial,
                                       const FieldSpotSettings& settings, Progress& progress);

} // namespace orvex
