#include "analysis/geometric/MultiSpot.h"

#include "analysis/geometric/TraceSetup.h"
#include "core/Errors.h"
#include "core/NumberText.h"
#include "core/SpotPupilGrid.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace orvex {

namespace {

constexpr std::array<double, 4> kRowsY = {0, 150, 300, 450};

void run(const LensSystem& lens, const ParaxialData& paraxial, const MultiSpotSettings& settings,
         Progress& progress, MultiSpotResult& result) {
    const MultiSpotDistances distances = multiSpotDistances(settings.imageDistanceMm, settings.defocusMm);
    result.wholePupil = fieldSpotWholePupil(lens);
    auto set = std::make_unique<PupilRaySet>();
    set->GridHalf = settings.gridHalf;
    const PupilGridStatus grid = BuildSpotPupilGrid(lens, result.wholePupil, *set);
    if (!grid.valid)
        result.pupilGridStatus = grid.status;
    result.headings = multiSpotHeadings(distances);

    // The centre column first: its image holds the row's reference point.
    const std::array<ImageColumn, 5> columns = {{{distances.bfl, 0},
                                                 {distances.plusHalfD, 175},
                                                 {distances.plusD, 350},
                                                 {distances.minusHalfD, -175},
                                                 {distances.minusD, -350}}};
    const auto passes =
        static_cast<int>(std::count(settings.wavelengths.begin(), settings.wavelengths.end(), true));
    result.points.reserve(fieldSpotDotBound(*set, passes, 5, result.wholePupil));
    TraceSetup setup;
    for (int k = 1; k <= 4; ++k) {
        const FieldStart start = fieldStart(lens, k);
        FieldSpotState state;
        state.storeLimit = kFieldSpotStoreLimit;
        PassLayout layout;
        layout.cellY = kRowsY[static_cast<std::size_t>(k - 1)];
        layout.mmPerUnit = result.plotScale;
        layout.wholePupil = result.wholePupil;
        for (int w = 1; w <= 6; ++w) {
            if (!settings.wavelengths[static_cast<std::size_t>(w - 1)])
                continue;
            loadWorkingIndices(setup, lens, w);
            layout.colour = lens.WLColour[w];
            traceFieldSpotPass(lens, paraxial, start, setup.Index, settings.imageRadiusMm, columns, layout,
                               *set, state, result.points);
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

MultiSpotDistances multiSpotDistances(double bfl, double defocusMm) {
    const float d = static_cast<float>(std::abs(defocusMm));
    MultiSpotDistances distances;
    distances.bfl = bfl;
    distances.minusD = static_cast<float>(bfl - d);
    distances.minusHalfD = static_cast<float>(bfl - d / 2.0);
    distances.plusHalfD = static_cast<float>(bfl + d / 2.0);
    distances.plusD = static_cast<float>(bfl + d);
    return distances;
}

std::array<std::string, 5> multiSpotHeadings(const MultiSpotDistances& distances) {
    return {numtext::generalTextSingle(distances.minusD, true), numtext::fixedText(distances.minusHalfD, 3),
            numtext::generalText(distances.bfl, true), numtext::fixedText(distances.plusHalfD, 3),
            numtext::generalTextSingle(distances.plusD, true)};
}

MultiSpotResult computeMultiSpot(const LensSystem& lens, const ParaxialData& paraxial,
                                 const MultiSpotSettings& settings, Progress& progress) {
    MultiSpotResult result;
    double zoom = settings.zoom;
    if (zoom == 0) {
        result.zoomReset = true;
        zoom = 1;
    }
    result.plotScale = static_cast<float>(1 / std::abs(zoom) / 500);
    try {
        run(lens, paraxial, settings, progress, result);
    } catch (const OrvexError&) {
        result.valid = false;
        result.status = kSpotCheckDataText;
    }
    // The overlay is drawn whether or not the spots could be.
    try {
        result.overlay =
            spot_overlay::multiOverlay(settings.overlay, paraxial, result.plotScale, settings.outline);
    } catch (const OrvexError&) {
        result.overlay.clear();
    }
    return result;
}

} // namespace orvex
