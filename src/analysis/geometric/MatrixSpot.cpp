/*
 * Builds the matrix spot diagram. Wavelengths are ranked into columns, and their Airy sizes and
 * labels and the scale overlay are filled in. Then, for each of four field rows, one spot pass is
 * traced per wavelength in use through a single shared pupil ray set, and every dot is appended to
 * result.points. One FieldSpotState is shared by all passes of a row, and the row's image-height
 * label is read from it. computeMatrixSpot sets the scale from the zoom first, and any OrvexError
 * becomes kSpotCheckDataText while the parts already filled are kept.
 */
#include "analysis/geometric/MatrixSpot.h"

#include "analysis/geometric/StandardSpot.h"
#include "analysis/geometric/TraceSetup.h"
#include "base/Errors.h"
#include "base/NumberText.h"
#include "core/SpotPupilGrid.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace orvex {

namespace {

// Picture y of the cell centre of field rows 1..4.
constexpr std::array<double, 4> kRowsY = {0, 150, 300, 450};

int wavelengthsInUse(const LensSystem& lens) {
    // The clamp keeps k within the 7-slot arrays, whose slot 0 is unused.
    return std::clamp<int>(lens.WLCount, 0, 6);
}

// Airy disk radius (mm) of wavelength k: from the f-number at infinity, from the numerical aperture for a
// finite object.
double airyRadius(const LensSystem& lens, const ParaxialData& paraxial, int k) {
    if (lens.ObjectDistance == 0)
        return 1.22 * lens.WL[k] * paraxial.FNumber / 1000;
    if (paraxial.NA == 0)
        throw DivisionByZeroError("No numerical aperture for the Airy disk of a finite object");
    // For example, NA = 0.1 with λ = 0.55 µm gives 0.61·0.55/100 ≈ 0.00336 mm.
    return 0.61 * lens.WL[k] / (1000 * static_cast<double>(paraxial.NA));
}

void run(const LensSystem& lens, const ParaxialData& paraxial, const MatrixSpotSettings& settings,
         Progress& progress, MatrixSpotResult& result) {
    result.ranking = RankMatrixWavelengths(lens);
    const int nwl = wavelengthsInUse(lens);
    std::array<double, 7> airy{};
    for (int k = 1; k <= nwl; ++k) {
        airy[static_cast<std::size_t>(k)] = airyRadius(lens, paraxial, k);
        const int column = result.ranking.columnOf[static_cast<std::size_t>(k)];
        // A wavelength without a valid column still gets its Airy radius for the overlay but no
        // label. The label shows the diameter, 2r.
        if (column < 1 || column > 6)
            continue;
        result.airyTexts[static_cast<std::size_t>(column - 1)] =
            numtext::fixedText(2 * airy[static_cast<std::size_t>(k)], 4);
        result.wavelengthTexts[static_cast<std::size_t>(column - 1)] =
            numtext::generalTextSingle(lens.WL[k], true);
    }
    result.overlay = spot_overlay::matrixOverlay(settings.overlay, paraxial, result.matrixScale,
                                                 settings.outline, nwl, airy, result.ranking.columnOf);

    const double distance = settings.imageDistanceMm != 0 ? settings.imageDistanceMm : paraxial.Bfl;
    const ImageColumn column{distance, 0};
    result.wholePupil = fieldSpotWholePupil(lens);
    auto set = std::make_unique<PupilRaySet>();
    set->GridHalf = settings.gridHalf;
    // A failed pupil grid only records its message; the tracing goes on with whatever set was
    // built.
    const PupilGridStatus grid = BuildSpotPupilGrid(lens, result.wholePupil, *set);
    if (!grid.valid)
        result.pupilGridStatus = grid.status;

    // Wavelength 1 plus each further wavelength with a nonzero index after surface 1 is traced.
    // The same test is used below, so the reservation matches the passes.
    int passes = 1;
    for (int k = 2; k <= 6; ++k)
        passes += wavelengthIndices(lens, k)[1] != 0 ? 1 : 0;
    result.points.reserve(fieldSpotDotBound(*set, passes, 1, result.wholePupil));
    TraceSetup setup;
    for (int row = 1; row <= 4; ++row) {
        FieldStart start = fieldStart(lens, row);
        // The cast rounds the object height to single precision before it is traced and labelled.
        start.objectHeightMm = static_cast<float>(start.objectHeightMm);
        FieldSpotState state;
        PassLayout layout;
        layout.cellY = kRowsY[static_cast<std::size_t>(row - 1)];
        layout.mmPerUnit = result.matrixScale;
        layout.wholePupil = result.wholePupil;
        for (int k = 1; k <= 6; ++k) {
            if (k >= 2 && wavelengthIndices(lens, k)[1] == 0)
                continue;
            loadWorkingIndices(setup, lens, k);
            layout.colour = lens.WLColour[k];
            // A wavelength without a column of its own is drawn where the previous one was.
            const int c = result.ranking.columnOf[static_cast<std::size_t>(k)];
            if (c >= 1 && c <= 6)
                layout.cellX = matrixColumnX(c);
            traceFieldSpotPass(lens, paraxial, start, setup.Index, settings.imageRadiusMm, {&column, 1},
                               layout, *set, state, result.points);
        }
        FieldLabels labels;
        const bool finite = lens.ObjectDistance != 0;
        labels.kind = finite ? "Object Height" : "Angle";
        labels.value = finite ? numtext::fixedText(start.objectHeightMm, 3)
                              : fieldValueText(lens, row, settings.fieldTexts);
        // The image-height label exists only when a pass found the reference chief-ray image.
        if (state.hasReference)
            labels.imageHeight =
                numtext::fixedText(signedImageHeight(state.refX, state.refY), finite ? 3 : 2);
        result.labels[static_cast<std::size_t>(row - 1)] = labels;
        progress.report(row / 4.0);
    }
    result.valid = true;
}

} // namespace

MatrixRanking RankMatrixWavelengths(const LensSystem& lens) {
    MatrixRanking ranking;
    const int nwl = wavelengthsInUse(lens);
    for (int j = 1; j <= nwl; ++j)
        ranking.sortedWL[static_cast<std::size_t>(j)] = lens.WL[j];
    auto& sorted = ranking.sortedWL;
    // Ascending selection sort of positions 1..nwl.
    for (int j = 1; j < nwl; ++j) {
        int smallest = j;
        for (int i = j + 1; i <= nwl; ++i)
            if (sorted[static_cast<std::size_t>(i)] < sorted[static_cast<std::size_t>(smallest)])
                smallest = i;
        std::swap(sorted[static_cast<std::size_t>(j)], sorted[static_cast<std::size_t>(smallest)]);
    }
    // The last matching sorted position wins. For WL = {0.55, 0.48, 0.55}, sorting gives {0.48,
    // 0.55, 0.55}, so wavelengths 1 and 3 both take column 3, wavelength 2 takes column 1, and
    // column 2 stays empty.
    for (int k = 1; k <= nwl; ++k)
        for (int j = 1; j <= nwl; ++j)
            if (sorted[static_cast<std::size_t>(j)] == lens.WL[k])
                ranking.columnOf[static_cast<std::size_t>(k)] = j;
    return ranking;
}

double matrixColumnX(int column) {
    // Column 1 is at -350 and column 6 at 350, 140 units apart.
    return 140.0 * column - 490;
}

MatrixSpotResult computeMatrixSpot(const LensSystem& lens, const ParaxialData& paraxial,
                                   const MatrixSpotSettings& settings, Progress& progress) {
    MatrixSpotResult result;
    double zoom = settings.zoom;
    if (zoom == 0) {
        result.zoomReset = true;
        zoom = 1;
    }
    // The scale is set before the trace so it holds even on failure. A zoom of 2 gives 0.001 mm
    // per unit, and a negative zoom counts by its size.
    result.matrixScale = 1 / (500 * std::abs(zoom));
    try {
        run(lens, paraxial, settings, progress, result);
    } catch (const OrvexError&) {
        result.valid = false;
        result.status = kSpotCheckDataText;
    }
    return result;
}

} // namespace orvex
