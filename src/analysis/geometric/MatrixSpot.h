#pragma once
#include "analysis/geometric/FieldSpotTracer.h"
#include "analysis/geometric/SpotFieldPoints.h"
#include "analysis/geometric/SpotOverlay.h"
#include "core/LensSystem.h"
#include "core/ParaxialData.h"
#include "base/Progress.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace orvex {

/// The wavelengths in use in ascending order and the column of each.
struct MatrixRanking {
    std::array<float, 7> sortedWL{}; // positions 1..WLCount
    std::array<int, 7> columnOf{};   // wavelength k = 1..WLCount: its column 1..6; 0 for any other k
};

/// Ranks WL(1)..WL(WLCount) (at most 6) by a selection sort; each wavelength takes the last sorted
/// position that holds its value, so equal wavelengths share the later column and the one before stays
/// empty.
MatrixRanking RankMatrixWavelengths(const LensSystem& lens);

/// Picture x of the centre of column 1..6: 140 c - 490.
double matrixColumnX(int column);

/// The matrix window's inputs, as its controls hold them.
struct MatrixSpotSettings {
    double zoom = 1;            // ZOOM box; 0 (empty or not a number) acts as 1, a negative as its size
    std::int16_t gridHalf = 13; // grid steps across the pupil radius ("Number of rays ")
    double imageRadiusMm = 0;   // "Field Curv.Rad."
    double imageDistanceMm = 0; // "Actual  B.F.L."; 0 traces to ParaxialData.Bfl
    int overlay = 0;            // "Show Scale" list index
    std::int32_t outline = 0;   // RGB of overlay and texts: white on the "Black" back colour, else black
    LensDataFieldTexts fieldTexts;
};

/// What the matrix spot diagram shows. On a failure the overlay, the dots and the labels reached are kept.
struct MatrixSpotResult {
    bool valid = false;
    std::string status;          // kSpotCheckDataText on a failure
    std::string pupilGridStatus; // the pupil grid's own message
    bool zoomReset = false;      // the ZOOM box is to read "1"
    double matrixScale = 0;      // mm per picture unit, 1 / (500 |zoom|)
    bool wholePupil = false;     // false: the half pupil x >= 0 was traced and every dot is mirrored
    MatrixRanking ranking;
    std::array<std::string, 6> wavelengthTexts;   // "WaveLengths --->" labels 0..5, empty when unused
    std::array<std::string, 6> airyTexts;         // "Airy Diameter --->" labels 0..5
    std::vector<spot_overlay::Primitive> overlay; // drawn first, the dots over it
    std::vector<PlotPoint> points;
    std::array<std::optional<FieldLabels>, 4> labels; // rows 1..4
};

/// The matrix spot diagram: one row per field point (y = 0, 150, 300, 450), one column per wavelength in
/// use ordered by wavelength, in a picture of -420..420 by -90..555 units; every dot of a row relative to
/// the image of wavelength 1's chief ray at that field. Wavelength 1 is always traced, a further one when
/// its index after surface 1 is not 0. The whole pupil is traced when the design is uncentred or any field
/// point has an X component. Never throws: a failure gives valid false and kSpotCheckDataText.
MatrixSpotResult computeMatrixSpot(const LensSystem& lens, const ParaxialData& paraxial,
                                   const MatrixSpotSettings& settings, Progress& progress);

} // namespace orvex
