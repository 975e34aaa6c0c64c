#pragma once
#include "analysis/geometric/FieldSpotTracer.h"
#include "analysis/geometric/SpotFieldPoints.h"
#include "analysis/geometric/SpotOverlay.h"
#include "analysis/geometric/TraceSetup.h"
#include "core/LensSystem.h"
#include "base/NumberText.h"
#include "core/ParaxialData.h"
#include "base/Progress.h"
#include "core/PupilRaySet.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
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

/// The picture scale of the standard and multi spot diagrams in mm per picture unit: 1 / |zoom| / 500 in
/// single precision. A zoom of 0 acts as 1 and sets zoomReset.
float fieldSpotPlotScale(double zoom, bool& zoomReset);

/// The pupil set of the standard and multi spot diagrams: gridHalf steps across the pupil radius, the
/// whole pupil or its half x >= 0. A grid that cannot be built leaves its message in `status` and the set
/// as it was made.
std::unique_ptr<PupilRaySet> fieldSpotPupilSet(const LensSystem& lens, std::int16_t gridHalf, bool wholePupil,
                                               std::string& status);

/// The centre of the cell that one field point's spots are drawn in, picture units.
struct FieldCell {
    double x = 0;
    double y = 0;
};

/// The passes of the standard and multi spot diagrams into `result` (a StandardSpotResult or a
/// MultiSpotResult with its plotScale and wholePupil set): for field points 1..4, every ticked wavelength
/// traced from `set` to `columns` in the cell cells[k - 1], its dots appended to result.points, then the
/// field point's labels and the progress. Throws what traceFieldSpotPass throws; the dots and labels reached
/// stay in `result`.
template <class Result>
void traceFieldSpots(const LensSystem& lens, const ParaxialData& paraxial, const FieldSpotSettings& settings,
                     const PupilRaySet& set, std::span<const ImageColumn> columns,
                     const std::array<FieldCell, 4>& cells, Progress& progress, Result& result) {
    const auto passes =
        static_cast<int>(std::count(settings.wavelengths.begin(), settings.wavelengths.end(), true));
    result.points.reserve(
        fieldSpotDotBound(set, passes, static_cast<int>(columns.size()), result.wholePupil));
    TraceSetup setup;
    for (int k = 1; k <= 4; ++k) {
        const FieldStart start = fieldStart(lens, k);
        FieldSpotState state;
        state.storeLimit = kFieldSpotStoreLimit;
        PassLayout layout;
        layout.cellX = cells[static_cast<std::size_t>(k - 1)].x;
        layout.cellY = cells[static_cast<std::size_t>(k - 1)].y;
        layout.mmPerUnit = result.plotScale;
        layout.wholePupil = result.wholePupil;
        for (int w = 1; w <= 6; ++w) {
            if (!settings.wavelengths[static_cast<std::size_t>(w - 1)])
                continue;
            loadWorkingIndices(setup, lens, w);
            layout.colour = lens.WLColour[w];
            traceFieldSpotPass(lens, paraxial, start, setup.Index, settings.imageRadiusMm, columns, layout,
                               set, state, result.points);
        }
        FieldLabels labels;
        labels.kind = lens.ObjectDistance != 0 ? "Obj.Height" : "Angle";
        labels.value = fieldValueText(lens, k, settings.fieldTexts);
        if (state.hasReference)
            labels.imageHeight = numtext::fixedText(signedImageHeight(state.refX, state.refY), 3);
        result.labels[static_cast<std::size_t>(k - 1)] = labels;
        progress.report(k / 4.0);
    }
}

/// The standard spot diagram: the four field points side by side at (-300 | -100 | 100 | 300, 150) in a
/// picture of -420..420 by -45..415 units, each ticked wavelength in its colour, every dot relative to the
/// field point's first ray, with the chosen overlay. Never throws: a failure gives valid false and
/// kSpotCheckDataText.
StandardSpotResult computeStandardSpot(const LensSystem& lens, const ParaxialData& paraxial,
                                       const FieldSpotSettings& settings, Progress& progress);

} // namespace orvex
