#include "analysis/geometric/StandardSpot.h"

#include "analysis/geometric/TraceSetup.h"
#include "core/Errors.h"
#include "core/NumberText.h"
#include "core/SpotPupilGrid.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace orvex {

namespace {

constexpr std::array<double, 4> kCentresX = {-300, -100, 100, 300};
constexpr double kCentreY = 150;

void run(const LensSystem& lens, const ParaxialData& paraxial, const FieldSpotSettings& settings,
         Progress& progress, StandardSpotResult& result) {
    double zoom = settings.zoom;
    if (zoom == 0) {
        result.zoomReset = true;
        zoom = 1;
    }
    result.plotScale = static_cast<float>(1 / std::abs(zoom) / 500);
    // An overlay that cannot be drawn leaves the picture to the spots.
    try {
        result.overlay =
            spot_overlay::standardOverlay(settings.overlay, paraxial, result.plotScale, settings.outline);
    } catch (const OrvexError&) {
        result.overlay.clear();
    }

    result.wholePupil = fieldSpotWholePupil(lens);
    auto set = std::make_unique<PupilRaySet>();
    set->GridHalf = settings.gridHalf;
    const PupilGridStatus grid = BuildSpotPupilGrid(lens, result.wholePupil, *set);
    if (!grid.valid)
        result.pupilGridStatus = grid.status;

    const ImageColumn column{settings.imageDistanceMm, 0};
    const auto passes =
        static_cast<int>(std::count(settings.wavelengths.begin(), settings.wavelengths.end(), true));
    result.points.reserve(fieldSpotDotBound(*set, passes, 1, result.wholePupil));
    TraceSetup setup;
    for (int k = 1; k <= 4; ++k) {
        const FieldStart start = fieldStart(lens, k);
        FieldSpotState state;
        state.storeLimit = kFieldSpotStoreLimit;
        PassLayout layout;
        layout.cellX = kCentresX[static_cast<std::size_t>(k - 1)];
        layout.cellY = kCentreY;
        layout.mmPerUnit = result.plotScale;
        layout.wholePupil = result.wholePupil;
        for (int w = 1; w <= 6; ++w) {
            if (!settings.wavelengths[static_cast<std::size_t>(w - 1)])
                continue;
            loadWorkingIndices(setup, lens, w);
            layout.colour = lens.WLColour[w];
            traceFieldSpotPass(lens, paraxial, start, setup.Index, settings.imageRadiusMm, {&column, 1},
                               layout, *set, state, result.points);
        }
        FieldLabels labels;
        labels.kind = lens.ObjectDistance != 0 ? "Obj.Height" : "Angle";
        labels.value = fieldValueText(lens, k, settings.fieldTexts);
        if (state.hasReference)
            labels.imageHeight = numtext::fixedText(signedImageHeight(state.refX, state.refY), 3);
        result.labels[static_cast<std::size_t>(k - 1)] = labels;
        progress.report(k / 4.0);
    }
    result.valid = true;
}

} // namespace

bool fieldSpotWholePupil(const LensSystem& lens) {
    return lens.Uncentred != 0 || anyFieldOffYZPlane(lens);
}

StandardSpotResult computeStandardSpot(const LensSystem& lens, const ParaxialData& paraxial,
                                       const FieldSpotSettings& settings, Progress& progress) {
    StandardSpotResult result;
    try {
        run(lens, paraxial, settings, progress, result);
    } catch (const OrvexError&) {
        result.valid = false;
        result.status = kSpotCheckDataText;
    }
    return result;
}

} // namespace orvex
