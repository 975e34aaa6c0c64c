#include "analysis/geometric/GeometricPsf.h"
#include "analysis/geometric/PsfSurface.h"
#include "base/Errors.h"

#include "EnergyDesigns.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace orvex;
using namespace orvex::energy_designs;
using namespace orvex::psf_surface;

namespace {

GeometricPsfResult psfOf(const LensSystem& lens, const ParaxialData& paraxial,
                         GeometricPsfSettings settings = {}) {
    SilentProgress progress;
    return computeGeometricPsf(lens, paraxial, settings, progress);
}

double count(const PsfHistogram& h, int i, int j) {
    return h.count[static_cast<std::size_t>(i)][static_cast<std::size_t>(j)];
}

int samplesInsideBeam(const PsfPupilSample& sample, double h) {
    int inside = 0;
    for (std::size_t k = 0; k < sample.x.size(); ++k)
        inside += sample.x[k] * sample.x[k] + sample.y[k] * sample.y[k] <= h * h + 0.0001 ? 1 : 0;
    return inside;
}

} // namespace

TEST(GeometricPsf, PupilSampleIsACellCentredSquare) {
    const PsfPupilSample sample = buildPsfPupilSample(1, 2);
    ASSERT_EQ(sample.rows, 4);
    EXPECT_EQ(sample.y[0], 0.75);
    EXPECT_EQ(sample.y[15], -0.75);
    EXPECT_EQ(sample.x[0], -0.75);
    EXPECT_EQ(sample.x[3], 0.75);
    EXPECT_EQ(sample.y[4], 0.25);

    // Rows within 0.005 of the axis move to y = 0.0000005.
    const PsfPupilSample small = buildPsfPupilSample(0.01, 2);
    ASSERT_EQ(small.rows, 4);
    EXPECT_NEAR(small.y[0], 0.0075, 1e-15);
    EXPECT_EQ(small.y[4], 0.0000005);
    EXPECT_EQ(small.y[8], 0.0000005);
    EXPECT_EQ(buildPsfPupilSample(25, 40).rows, 80);
    EXPECT_THROW(buildPsfPupilSample(1, 0), DivisionByZeroError);
    EXPECT_THROW(buildPsfPupilSample(0, 5), IndexOutOfRangeError);
}

// Every point counts once, on a shared edge too, so the histogram adds up to the number of points.
TEST(GeometricPsf, HistogramCountsEveryPointOnce) {
    // 30 mm square spot from (0, 0) to (30, 30): cells of 1 mm, corners and edges included.
    std::vector<ImagePoint> points = {{0, 0}, {30, 30}, {1, 29}, {15, 15}, {0, 30}, {30, 0}};
    const PsfHistogram square = BuildPsfHistogram(points);
    EXPECT_EQ(square.total, 6);
    EXPECT_EQ(square.side, 30);
    EXPECT_EQ(square.top, 30);
    EXPECT_EQ(square.left, 0);
    EXPECT_EQ(count(square, 1, 1), 1);   // (0, 30)
    EXPECT_EQ(count(square, 30, 30), 1); // (30, 0)
    EXPECT_EQ(count(square, 2, 2), 1);   // (1, 29) on the corner of four cells: below and right
    EXPECT_EQ(count(square, 16, 16), 1);
    for (int k = 0; k <= 31; ++k) {
        EXPECT_EQ(count(square, 31, k), 0);
        EXPECT_EQ(count(square, k, 31), 0);
    }

    // A spot wider than high is centred vertically; a taller one horizontally.
    const PsfHistogram wide = BuildPsfHistogram({{0, 0}, {30, 6}});
    EXPECT_EQ(wide.top, 18);
    EXPECT_EQ(wide.left, 0);
    EXPECT_EQ(count(wide, 19, 1), 1);
    EXPECT_EQ(count(wide, 13, 30), 1);
    const PsfHistogram tall = BuildPsfHistogram({{0, 0}, {6, 30}});
    EXPECT_EQ(tall.top, 30);
    EXPECT_EQ(tall.left, -12);

    // A spot of no extent is one peak in the middle.
    const PsfHistogram point = BuildPsfHistogram({{2, 3}, {2, 3}, {2, 3}});
    EXPECT_EQ(point.emax, 3);
    EXPECT_EQ(count(point, 15, 15), 3);
    EXPECT_EQ(point.total, 3);
    EXPECT_THROW(BuildPsfHistogram({}), DivisionByZeroError);
}

// A defocused paraboloid: every sample inside the beam reaches the image and is counted once.
TEST(GeometricPsf, IntegratesToTheRayCount) {
    const LensSystem lens = paraboloid();
    const ParaxialData paraxial = paraxialOf(lens);
    GeometricPsfSettings settings;
    settings.imageDistanceMm = paraxial.Bfl + 1;
    const GeometricPsfResult result = psfOf(lens, paraxial, settings);
    ASSERT_TRUE(result.valid) << result.status;
    EXPECT_EQ(result.storedRays, samplesInsideBeam(buildPsfPupilSample(25, 16), 25));
    EXPECT_EQ(result.histogram.total, result.storedRays);
    // The outermost rows of the sample lie half a step inside the beam.
    EXPECT_NEAR(result.histogram.side, 2 * (25 - 25.0 / 32) / 500, 0.0002);
    EXPECT_EQ(result.airyText, "0.0143");

    settings.wavelengths = {};
    EXPECT_EQ(psfOf(lens, paraxial, settings).status, kAllRaysVignettedText);
    EXPECT_EQ(psfOf(stopThenSphere(20), imagePlaneAt(10)).status, kPsfErrorText);
    const GeometricPsfResult stopped = psfOf(stopThenSphere(5), imagePlaneAt(10));
    EXPECT_TRUE(stopped.valid);
    EXPECT_EQ(stopped.histogram.total, stopped.storedRays);
}

TEST(PsfSurface, ViewRotationAndBandColours) {
    const ViewMatrix identity = SetPsfViewRotation(0, 0, 0);
    const ViewPoint p = RotatePsfPoint(identity, 1, 2, 3);
    EXPECT_EQ(p.x, 1);
    EXPECT_EQ(p.y, 2);
    EXPECT_EQ(p.z, 3);
    // A quarter turn about Y carries Z onto -X (the matrix is the transpose of the rotation).
    const ViewPoint q = RotatePsfPoint(SetPsfViewRotation(0, 3.14159265358979 / 2, 0), 0, 0, 1);
    EXPECT_NEAR(q.x, -1, 1e-12);
    EXPECT_NEAR(q.z, 0, 1e-12);

    EXPECT_EQ(bandColour(0, 10), 50 * 65536);
    EXPECT_EQ(bandColour(2, 10), 255 * 65536);             // top of the first band
    EXPECT_EQ(bandColour(3, 10), 128 * 256 + 255 * 65536); // half-way to cyan
    EXPECT_EQ(bandColour(10, 10), 255);                    // the peak is red
    EXPECT_EQ(bandColour(8, 10), 255 + 255 * 256);         // yellow
}

TEST(PsfSurface, QuadrilateralsStylesAndTheEmptyView) {
    PsfHistogram histogram;
    histogram.count[15][15] = 4;
    histogram.emax = 4;
    PsfView view;
    const std::vector<PsfQuad> solid = PlotIsometricPsf(histogram, view);
    ASSERT_EQ(solid.size(), 870u);
    const PsfQuad& peak = solid[static_cast<std::size_t>(14 * 29 + 14)];
    EXPECT_EQ(peak.fill, 255);
    EXPECT_EQ(peak.pen, 0);
    EXPECT_EQ(solid.front().fill, kGroundColour);
    // The peak corner stands 15 units above the ground at angles 0.
    view.alphaDegrees = view.betaDegrees = view.gammaDegrees = 0;
    const PsfQuad flat = PlotIsometricPsf(histogram, view)[static_cast<std::size_t>(14 * 29 + 14)];
    EXPECT_EQ(flat.corners[0].y, -15);
    EXPECT_EQ(flat.corners[1].y, 0);

    view.solid = false;
    view.whiteBackground = true;
    const PsfQuad outline = PlotIsometricPsf(histogram, view)[static_cast<std::size_t>(14 * 29 + 14)];
    EXPECT_EQ(outline.pen, 255);
    EXPECT_EQ(outline.fill, 0xFFFFFF);
    view.whiteBackground = false;
    EXPECT_EQ(PlotIsometricPsf(histogram, view).front().fill, 0);

    EXPECT_TRUE(PlotIsometricPsf(PsfHistogram{}, view).empty());
}

// An image plane far beyond focus spreads the spot past single precision: the counted square would have
// no cells, and an index made from a NaN would fall outside the histogram. The run fails instead.
TEST(GeometricPsf, AnImagePlaneTooFarAwayFailsInsteadOfCounting) {
    const LensSystem lens = paraboloid();
    const ParaxialData paraxial = paraxialOf(lens);
    for (double distance : {1e40, 1e100, 1e153, -1e300}) {
        GeometricPsfSettings settings;
        settings.imageDistanceMm = distance;
        const GeometricPsfResult result = psfOf(lens, paraxial, settings);
        EXPECT_FALSE(result.valid) << distance;
        EXPECT_EQ(result.status, kPsfErrorText) << distance;
    }
    const double nan = std::nan("");
    for (const std::vector<ImagePoint>& points :
         {std::vector<ImagePoint>{{0, 0, 1}, {1e40, 0, 1}}, std::vector<ImagePoint>{{0, 0, 1}, {nan, 1, 1}},
          std::vector<ImagePoint>{{1e39, 1e39, 1}, {1e39, 1e39, 1}}})
        EXPECT_THROW(BuildPsfHistogram(points), OverflowError);
}
