/*
 * Builds the standard spot diagram. It takes the plot scale from the zoom, draws the chosen
 * overlay with that scale, decides whether the whole pupil or only its x >= 0 half is traced, and
 * builds the pupil grid. It then traces the four field points into four cells at one image
 * distance. computeStandardSpot turns any OrvexError from these steps into valid false and
 * kSpotCheckDataText, while the partial result is kept.
 */
#include "analysis/geometric/StandardSpot.h"

#include "base/Errors.h"
#include "core/SpotPupilGrid.h"

#include <cmath>
#include <memory>

namespace orvex {

namespace {

// Cells for field points 1..4 from left to right, all on the row y = 150.
constexpr std::array<FieldCell, 4> kCells = {{{-300, 150}, {-100, 150}, {100, 150}, {300, 150}}};

void run(const LensSystem& lens, const ParaxialData& paraxial, const FieldSpotSettings& settings,
         Progress& progress, StandardSpotResult& result) {
    // The scale is set first because the overlay and the traced dots are both placed with it.
    result.plotScale = fieldSpotPlotScale(settings.zoom, result.zoomReset);
    // An overlay that cannot be drawn leaves the picture to the spots.
    try {
        result.overlay =
            spot_overlay::standardOverlay(settings.overlay, paraxial, result.plotScale, settings.outline);
    } catch (const OrvexError&) {
        // An overlay failure only empties the overlay; the run goes on.
        result.overlay.clear();
    }

    // Stored in the result before tracing, because traceFieldSpots reads result.wholePupil to lay
    // out and mirror the dots.
    result.wholePupil = fieldSpotWholePupil(lens);
    // A grid that fails leaves its message in pupilGridStatus and does not stop the trace.
    const auto set = fieldSpotPupilSet(lens, settings.gridHalf, result.wholePupil, result.pupilGridStatus);
    const ImageColumn column{settings.imageDistanceMm, 0};
    // The single image column is passed as a span of one element.
    traceFieldSpots(lens, paraxial, settings, *set, {&column, 1}, kCells, progress, result);
    result.valid = true;
}

} // namespace

bool fieldSpotWholePupil(const LensSystem& lens) {
    return lens.Uncentred != 0 || anyFieldOffYZPlane(lens);
}

float fieldSpotPlotScale(double zoom, bool& zoomReset) {
    if (zoom == 0) {
        zoomReset = true;
        zoom = 1;
    }
    // zoom 2 or -2 gives 1 / 2 / 500 = 0.001 mm per picture unit.
    return static_cast<float>(1 / std::abs(zoom) / 500);
}

std::unique_ptr<PupilRaySet> fieldSpotPupilSet(const LensSystem& lens, std::int16_t gridHalf, bool wholePupil,
                                               std::string& status) {
    auto set = std::make_unique<PupilRaySet>();
    set->GridHalf = gridHalf;
    const PupilGridStatus grid = BuildSpotPupilGrid(lens, wholePupil, *set);
    if (!grid.valid)
        status = grid.status;
    return set;
}

StandardSpotResult computeStandardSpot(const LensSystem& lens, const ParaxialData& paraxial,
                                       const FieldSpotSettings& settings, Progress& progress) {
    StandardSpotResult result;
    try {
        run(lens, paraxial, settings, progress, result);
    } catch (const OrvexError&) {
        // The points and labels reached before the throw stay in the result.
        result.valid = false;
        result.status = kSpotCheckDataText;
    }
    return result;
}

} // namespace orvex
