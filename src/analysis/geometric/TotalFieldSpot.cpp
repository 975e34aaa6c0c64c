/*
 * Builds the total-field spot mosaic, a 5 x 5 grid of field points spanning the field. It builds
 * one whole-pupil grid and fixes the field half-width once. For each cell it sets the object
 * position, or the beam direction for an object at infinity, and traces every ticked wavelength.
 * Each wavelength is traced first in a batch; rays that fail are traced again one by one. The dots
 * are placed relative to the cell's first successful ray. A throw ends the run;
 * computeTotalFieldSpot marks the failure and empties only the failing cell's dots.
 */
#include "analysis/geometric/TotalFieldSpot.h"

#include "analysis/geometric/StandardSpot.h"
#include "analysis/geometric/TraceSetup.h"
#include "core/BatchTrace.h"
#include "base/Errors.h"
#include "base/NumberText.h"
#include "core/RealRayLoop.h"
#include "core/SpotPupilGrid.h"
#include "core/Vignetting.h"

#include <array>
#include <cmath>
#include <memory>
#include <string>

namespace orvex {

namespace {

// Column factors; rows use these negated, so row 0 is at +1, the top.
constexpr std::array<double, 5> kFactors = {-1, -0.7, 0, 0.7, 1};
constexpr double kHalfWidthOfField = 0.7071;
// The scale bar spans 190 plot units.
constexpr double kCellHalfWidth = 190;
constexpr double kPlotUnitsPerMm = 500;
// Cell 10 is row 2, column 0; its label gets 3 decimals.
constexpr int kThreeDecimalCell = 10;

// The rays of one cell at one wavelength, each dot placed from the cell's reference point.
void traceCell(const LensSystem& lens, const TraceSettings& settings, const TraceSetup& setup,
               const PupilRaySet& set, double plotUnit, bool& hasReference, double& refX, double& refY,
               std::vector<PlotPoint>& points) {
    const std::int32_t colour = static_cast<std::int32_t>(std::lround(setup.WLColour));
    // Elements 0..last are all traced, the element at index 0 included.
    const long last = std::lround(set.Count);
    BatchRays rays;
    // The whole set is traced as a batch first; only failed rays go through the single-ray path.
    BatchTracer(lens, setup.Index, settings).trace(set, last, rays);
    TraceRay ray;
    for (long s = 0; s <= last; ++s) {
        const auto u = static_cast<std::size_t>(s);
        int hits = 0;
        try {
            if (rays.failed(u)) {
                // Traced again alone, for the error and for whether an aperture had stopped the ray first.
                TraceCountingHits(ray, lens, setup.Index, settings, set.PupilX[s], set.PupilY[s], hits);
            } else {
                hits = rays.hits[u];
                rays.load(u, ray);
            }
        } catch (const RayFailureError&) {
            // A ray already stopped by an aperture shows nothing; its later miss must not end the mosaic.
            if (hits == 0)
                throw;
            continue;
        }
        // The reference comes from the first ray traced without failure, even one an aperture
        // stopped. It is kept across wavelengths, so all colours in a cell share it.
        if (!hasReference) {
            hasReference = true;
            refX = ray.PosX;
            refY = ray.PosY;
        }
        // Only rays no aperture stopped are drawn; plotUnit 0.002 and a 0.01 mm offset give 5
        // units.
        if (hits == 0)
            points.push_back({(ray.PosX - refX) / plotUnit, (ray.PosY - refY) / plotUnit, colour});
    }
}

void run(const LensSystem& lens, const ParaxialData& paraxial, const TotalFieldSpotSettings& settings,
         Progress& progress, TotalFieldSpotResult& result) {
    // The mosaic always covers both halves of the pupil, whatever symmetry the design has.
    auto set = std::make_unique<PupilRaySet>();
    set->GridHalf = settings.gridHalf;
    // Always the whole pupil; a failed grid only records its message.
    const PupilGridStatus grid = BuildSpotPupilGrid(lens, true, *set);
    if (!grid.valid)
        result.pupilGridStatus = grid.status;

    // At zoom 1, 0.002 × 190 = 0.38, shown as "0.380".
    result.scaleText = numtext::fixedText(result.plotUnit * kCellHalfWidth, 3);
    result.airyRadiusUnits = paraxial.AiryRadius / result.plotUnit;

    TraceSettings trace;
    trace.entrancePupilMm = paraxial.EntrancePupil;
    trace.imageRadiusMm = settings.imageRadiusMm;
    // An image distance of 0 traces to the paraxial back focal length.
    trace.imageDistanceMm = settings.imageDistanceMm != 0 ? settings.imageDistanceMm : paraxial.Bfl;

    const bool finite = lens.ObjectDistance != 0;
    const double A = totalFieldHalfWidth(lens, settings.fullFieldYEntry, settings.fullFieldXEntry);
    TraceSetup setup;
    for (int k = 0; k < kTotalFieldCells; ++k) {
        TotalFieldCell& cell = result.cells[static_cast<std::size_t>(k)];
        cell.fieldX = totalFieldColumnFactor(k % 5) * A;
        // k = 12 gives column 2, row 2, both factors 0: the axis. k = 0 gives x = -A, y = +A.
        cell.fieldY = totalFieldRowFactor(k / 5) * A;
        cell.label = totalFieldLabel(finite, k, cell.fieldX, cell.fieldY);
        // Set before tracing, so a throw leaves it pointing at this cell; it is reset to -1 only
        // after all cells succeed.
        result.failedCell = k;
        // A finite object is moved in mm; at infinity the beam direction is set from the two field
        // angles.
        if (finite) {
            trace.objectXMm = cell.fieldX;
            trace.objectHeightMm = cell.fieldY;
        } else {
            const ChiefDirection beam = chiefDirection(cell.fieldY, cell.fieldX);
            trace.beamN = beam.N;
            trace.beamM = beam.M;
            trace.beamL = beam.L;
        }
        bool hasReference = false;
        double refX = 0;
        double refY = 0;
        for (int w = 1; w <= 6; ++w) {
            if (!settings.wavelengths[static_cast<std::size_t>(w - 1)])
                continue;
            loadWorkingIndices(setup, lens, w);
            setup.WLColour = static_cast<float>(lens.WLColour[w]);
            traceCell(lens, trace, setup, *set, result.plotUnit, hasReference, refX, refY, cell.points);
        }
        progress.report(static_cast<double>(k + 1) / kTotalFieldCells);
    }
    result.failedCell = -1;
    result.valid = true;
}

double factorAt(int position, const char* what) {
    // Positions outside 0..4 throw instead of reading past kFactors.
    if (position < 0 || position > 4)
        throw IndexOutOfRangeError(std::string("The total-field mosaic has no ") + what + " " +
                                   std::to_string(position));
    return kFactors[static_cast<std::size_t>(position)];
}

} // namespace

double totalFieldColumnFactor(int column) {
    return factorAt(column, "column");
}

double totalFieldRowFactor(int row) {
    return -factorAt(row, "row");
}

double totalFieldHalfWidth(const LensSystem& lens, double fullFieldYEntry, double fullFieldXEntry) {
    if (lens.ObjectDistance != 0)
        return kHalfWidthOfField * lens.ObjectHeight;
    // At infinity, a field of 20 degrees gives 20 × 0.7071 × π / 180 ≈ 0.2468 rad.
    const double F = std::abs(fullFieldXEntry) > std::abs(fullFieldYEntry) ? lens.FieldX4 : lens.FieldY4;
    return F * kHalfWidthOfField * kPi / 180;
}

std::string totalFieldLabel(bool finiteObject, int cell, double x, double y) {
    if (finiteObject)
        return "Xfield  " + numtext::fixedText(x, 2) + "   Yfield  " + numtext::fixedText(y, 2);
    const int decimals = cell == kThreeDecimalCell ? 3 : 2;
    // Field angles are stored in radians and shown in degrees.
    return "Xfield " + numtext::fixedText(x * 180 / kPi, decimals) + "   Yfield " +
           numtext::fixedText(y * 180 / kPi, decimals);
}

TotalFieldSpotResult computeTotalFieldSpot(const LensSystem& lens, const ParaxialData& paraxial,
                                           const TotalFieldSpotSettings& settings, Progress& progress) {
    TotalFieldSpotResult result;
    double zoom = settings.zoom;
    if (zoom == 0) {
        result.zoomReset = true;
        zoom = 1;
    }
    // Set before run because run uses it for the scale text, the Airy radius and every dot; zoom 4
    // gives 0.0005 mm per unit.
    result.plotUnit = 1 / std::abs(zoom) / kPlotUnitsPerMm;
    try {
        run(lens, paraxial, settings, progress, result);
    } catch (const OrvexError&) {
        result.valid = false;
        result.status = kSpotCheckDataText;
        // Only the failing cell's dots are cleared; its label and the earlier complete cells stay.
        if (result.failedCell >= 0)
            result.cells[static_cast<std::size_t>(result.failedCell)].points.clear();
    }
    return result;
}

} // namespace orvex
