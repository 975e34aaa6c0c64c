/*
 * Builds a geometric point spread function: the unvignetted image points of one field point,
 * counted into a 30 x 30 square. run builds one pupil sample, and for each ticked wavelength it
 * loads that wavelength's indices, keeps the samples inside the beam circle and batch-traces them.
 * It then settles the rays in the same order and collects those that pass. BuildPsfHistogram
 * places the square over the spot and counts each point into a cell found by cellOf.
 * computeGeometricPsf catches only OrvexError and replaces the whole result with an empty one
 * carrying the error text.
 */
#include "analysis/geometric/GeometricPsf.h"

#include "analysis/geometric/BatchRayFate.h"
#include "analysis/geometric/SpotFieldPoints.h"
#include "analysis/geometric/TraceSetup.h"
#include "base/Errors.h"
#include "base/NumberText.h"
#include "core/BatchTrace.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace orvex {

namespace {

// The row index runs from 0 to 82, so a sample holds at most 83 rows.
constexpr int kMaxPupilRows = 83;
constexpr double kRowTolerance = 0.00001;
// Added to h² so that sample points on the rim of the beam are kept.
constexpr double kCircleTolerance = 0.0001;
constexpr double kNearAxisRow = 0.005;
constexpr double kNearAxisY = 0.0000005;
// Cell 15 of 1..30, used when the spot has no extent.
constexpr int kCentreCell = kPsfCells / 2;
// The square's side and edges are held in single precision; a spot reaching further has no cells.
constexpr double kLargestSide = 1e30;

// Returns a cell from 1 to 30. For example, 0.0125 mm with 0.005 mm cells gives floor 2, so cell
// 3. A point on the far edge gives 30, which is clamped to 29 and so lands in cell 30. A negative
// distance gives cell 1.
int cellOf(double fromEdge, float cell) {
    double k = std::floor(fromEdge / static_cast<double>(cell));
    if (!(k >= 0)) // NaN included: a cast of NaN to an index is no index at all
        k = 0;
    return static_cast<int>(std::clamp(k, 0.0, static_cast<double>(kPsfCells - 1))) + 1;
}

void run(const LensSystem& lens, const ParaxialData& paraxial, const GeometricPsfSettings& settings,
         Progress& progress, GeometricPsfResult& result) {
    // One sample serves every wavelength.
    const PsfPupilSample sample = buildPsfPupilSample(lens.BeamHalfDiam, settings.gridHalf);
    const TraceSettings trace =
        fieldTraceSettings(lens, paraxial, settings.field, settings.imageRadiusMm, settings.imageDistanceMm);

    const double h = lens.BeamHalfDiam;
    const double circle = h * h + kCircleTolerance;
    const int ticked =
        static_cast<int>(std::count(settings.wavelengths.begin(), settings.wavelengths.end(), true));
    const int rows = sample.rows;
    std::vector<ImagePoint> points;
    points.reserve(static_cast<std::size_t>(rows * rows * ticked));
    TraceSetup setup;
    TraceRay ray;
    int pass = 0;
    for (int k = 1; k <= 6; ++k) {
        if (!settings.wavelengths[static_cast<std::size_t>(k - 1)])
            continue;
        loadWorkingIndices(setup, lens, k);
        std::vector<double> startX, startY;
        startX.reserve(sample.x.size());
        startY.reserve(sample.x.size());
        // This filter and its order must match the settle loop below, because `next` indexes the
        // batch only over the kept points.
        for (std::size_t at = 0; at < sample.x.size() && at < static_cast<std::size_t>(rows * rows); ++at) {
            if (sample.x[at] * sample.x[at] + sample.y[at] * sample.y[at] <= circle) {
                startX.push_back(sample.x[at]);
                startY.push_back(sample.y[at]);
            }
        }
        BatchRays rays;
        BatchTracer(lens, setup.Index, trace).trace(startX.data(), startY.data(), startX.size(), rays);
        std::size_t next = 0;
        for (int i = 0; i < rows; ++i) {
            for (int j = 0; j < rows; ++j) {
                const auto at = static_cast<std::size_t>(i * rows + j);
                const double X = sample.x[at];
                const double Y = sample.y[at];
                if (X * X + Y * Y > circle)
                    continue;
                // Only rays that pass are stored, each with a weight of 1.
                if (settleBatchRay(rays, next++, lens, setup.Index, trace, false, X, Y, ray) ==
                    RayFate::Passed)
                    points.push_back({ray.PosX, ray.PosY, 1});
            }
            // For example, 2 ticked wavelengths on the second pass (pass = 1) after row 16 of 32
            // report (1 + 0.5) / 2 = 0.75.
            progress.report((pass + static_cast<double>(i + 1) / rows) / std::max(ticked, 1));
        }
        ++pass;
    }
    result.storedRays = static_cast<long>(points.size());
    // With no point, valid stays false and the histogram is not built.
    if (points.empty()) {
        result.status = kAllRaysVignettedText;
        return;
    }
    result.histogram = BuildPsfHistogram(points);
    result.sideText = numtext::fixedText(result.histogram.side, 4);
    result.airyText = numtext::fixedText(paraxial.AiryDiameter, 4);
    result.valid = true;
}

} // namespace

// For example h = 10 and N = 2 give s = 5 and y0 = 7.5. The rows are 7.5, 2.5, -2.5 and -7.5,
// since -12.5 is below -10, and the columns use the same values from -7.5 up, so 2N = 4 each.
PsfPupilSample buildPsfPupilSample(double beamHalfDiam, int gridHalf) {
    if (gridHalf == 0)
        throw DivisionByZeroError("A pupil sample of no steps");
    const double h = beamHalfDiam;
    const double s = std::abs(h / gridHalf);
    const double y0 = h - (h / gridHalf) / 2;
    const float radius = static_cast<float>(-y0);
    PsfPupilSample sample;
    std::vector<double> rowY;
    for (int i = 0; y0 - i * s >= -h - kRowTolerance; ++i) {
        if (i >= kMaxPupilRows)
            throw IndexOutOfRangeError("The pupil sample has more than " + std::to_string(kMaxPupilRows) +
                                       " rows");
        const double y = y0 - i * s;
        // The near-axis row is moved away from y = 0.
        rowY.push_back(std::abs(y) < kNearAxisRow ? kNearAxisY : y);
    }
    sample.rows = static_cast<int>(rowY.size());
    sample.x.reserve(rowY.size() * rowY.size());
    sample.y.reserve(rowY.size() * rowY.size());
    for (double y : rowY)
        for (int j = 0; j < sample.rows; ++j) {
            sample.x.push_back(j * s + radius);
            sample.y.push_back(y);
        }
    return sample;
}

PsfHistogram BuildPsfHistogram(const std::vector<ImagePoint>& points) {
    if (points.empty())
        throw DivisionByZeroError("No image point to count");
    double xmin = points.front().x;
    double xmax = xmin;
    double ymin = points.front().y;
    double ymax = ymin;
    for (const ImagePoint& p : points) {
        // Any non-finite coordinate rejects the whole spot before the bounds are used.
        if (!std::isfinite(p.x) || !std::isfinite(p.y))
            throw OverflowError("The spot is too large to count");
        xmin = std::min(xmin, p.x);
        xmax = std::max(xmax, p.x);
        ymin = std::min(ymin, p.y);
        ymax = std::max(ymax, p.y);
    }
    const double width = std::abs(xmax - xmin);
    const double height = std::abs(ymax - ymin);
    // A spot beyond single precision (an image plane far out of focus) has no cells to count into.
    const double reach =
        std::max({std::abs(xmin), std::abs(xmax), std::abs(ymin), std::abs(ymax), width, height});
    if (!(reach <= kLargestSide))
        throw OverflowError("The spot is too large to count");
    PsfHistogram histogram;
    histogram.side = static_cast<float>(std::max(width, height));
    const float cell = histogram.side / kPsfCells;
    // The shorter extent is centred. For example, x from 0 to 2 and y from 0 to 1 give side 2, top
    // 1.5 and left 0.
    histogram.top = static_cast<float>(height < width ? histogram.side / 2 + (ymax + ymin) / 2 : ymax);
    histogram.left = static_cast<float>(height > width ? (xmax + xmin) / 2 - histogram.side / 2 : xmin);

    for (const ImagePoint& p : points) {
        int i = kCentreCell;
        int j = kCentreCell;
        // A spot of no extent gives cell 0, and every point then goes to the centre cell.
        if (cell > 0) {
            i = cellOf(histogram.top - p.y, cell);
            j = cellOf(p.x - histogram.left, cell);
        }
        histogram.count[static_cast<std::size_t>(i)][static_cast<std::size_t>(j)] += 1;
    }
    // Only cells 1..30 are summed; row and column 0 are never counted into.
    for (int i = 1; i <= kPsfCells; ++i)
        for (int j = 1; j <= kPsfCells; ++j) {
            const double e = histogram.count[static_cast<std::size_t>(i)][static_cast<std::size_t>(j)];
            histogram.emax = std::max(histogram.emax, e);
            histogram.total += e;
        }
    return histogram;
}

GeometricPsfResult computeGeometricPsf(const LensSystem& lens, const ParaxialData& paraxial,
                                       const GeometricPsfSettings& settings, Progress& progress) {
    GeometricPsfResult result;
    try {
        run(lens, paraxial, settings, progress, result);
    } catch (const OrvexError&) {
        // Partial fields from the failed run are discarded; progress may already have been
        // reported.
        result = GeometricPsfResult{};
        result.status = kPsfErrorText;
    }
    return result;
}

} // namespace orvex
