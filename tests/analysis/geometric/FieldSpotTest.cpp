/*
 * Tests the standard, through-focus and matrix spot diagrams on a spherical mirror of radius -1000
 * with four field points in the Y-Z plane. The helpers build the design and at-focus settings,
 * count the rays one field traces from the pupil grid, pick plotted points inside a square window
 * and test a point set for mirror symmetry about a vertical line. Point counts are checked against
 * that grid count: a centred design traces half the pupil and draws each ray twice, and any other
 * design traces the whole pupil once. Spots are found by the centres of their cells, and labels,
 * headings and status texts are compared as exact strings.
 */
#include "analysis/geometric/MatrixSpot.h"
#include "analysis/geometric/MultiSpot.h"
#include "analysis/geometric/StandardSpot.h"
#include "base/NumberText.h"
#include "core/SpotPupilGrid.h"
#include "support/MirrorDesigns.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <set>
#include <vector>

using namespace orvex;
using namespace orvex::test_designs;

namespace {

// A spherical f/10 mirror with four field points in the Y-Z plane, degrees.
LensSystem fieldMirror() {
    // A radius of -1000 puts the focus 500 mm from the mirror, which the image-height checks below
    // rely on.
    LensSystem lens = mirror(-1000, 0, 50);
    // With FieldY1 left at 0 the four fields are 0, 0.1, 0.2 and 0.3 degrees.
    lens.FieldY2 = 0.1;
    lens.FieldY3 = 0.2;
    lens.FieldY4 = 0.3;
    return lens;
}

// The field texts are typed in uneven forms (".1", "0.2", "  0.30"); the labels come out as " .1",
// " .2", " .3", so the code reformats them rather than copying them.
FieldSpotSettings atFocus(const ParaxialData& paraxial) {
    FieldSpotSettings settings;
    settings.imageDistanceMm = paraxial.Bfl;
    settings.gridHalf = 6;
    settings.fieldTexts.yTexts = {"0", ".1", "0.2", "  0.30"};
    return settings;
}

// Builds the same grid the spot routines use and returns its Count rounded plus one, which the
// tests take as the number of rays one field traces.
long samples(const LensSystem& lens, bool wholePupil, std::int16_t gridHalf) {
    auto set = std::make_unique<PupilRaySet>();
    set->GridHalf = gridHalf;
    EXPECT_TRUE(BuildSpotPupilGrid(lens, wholePupil, *set).valid);
    return std::lround(set->Count) + 1;
}

// A point is kept when both coordinates lie strictly within `within` of (x, y). A small window
// such as 1e-9 tests for a point exactly at a cell centre, and a wide one (70 to 99) gathers one
// whole spot.
std::vector<PlotPoint> near(const std::vector<PlotPoint>& points, double x, double y, double within) {
    std::vector<PlotPoint> out;
    for (const PlotPoint& p : points)
        if (std::abs(p.x - x) < within && std::abs(p.y - y) < within)
            out.push_back(p);
    return out;
}

// A point set is mirror symmetric about x = cx when every point has its mirror image in it.
bool mirrorSymmetric(const std::vector<PlotPoint>& points, double cx) {
    // Coordinates are rounded to micro-units so a reflected point matches despite floating-point
    // error. Only presence is tested, so one point may serve as the mirror image of several.
    std::multiset<std::pair<long, long>> keys;
    for (const PlotPoint& p : points)
        keys.insert({std::lround(p.x * 1e6), std::lround(p.y * 1e6)});
    for (const PlotPoint& p : points)
        if (!keys.count({std::lround((2 * cx - p.x) * 1e6), std::lround(p.y * 1e6)}))
            return false;
    return true;
}

} // namespace

// Cells sit at x = -300, -100, 100 and 300 with y = 150, and the window of 99 keeps each spot
// apart from its neighbours.
TEST(StandardSpot, CentredDesignTracesTheHalfPupilAndDrawsEachPointMirrored) {
    const LensSystem lens = fieldMirror();
    const ParaxialData paraxial = paraxialOf(lens);
    SilentProgress progress;
    const StandardSpotResult result = computeStandardSpot(lens, paraxial, atFocus(paraxial), progress);
    ASSERT_TRUE(result.valid) << result.status;
    EXPECT_FALSE(result.wholePupil);
    EXPECT_FLOAT_EQ(result.plotScale, 0.002f);
    const long half = samples(lens, false, 6);
    // Four fields, each with the half-pupil rays drawn plus their mirror images.
    EXPECT_EQ(result.points.size(), static_cast<std::size_t>(4 * 2 * half));
    for (double cx : {-300.0, -100.0, 100.0, 300.0}) {
        const auto spot = near(result.points, cx, 150, 99);
        EXPECT_EQ(spot.size(), static_cast<std::size_t>(2 * half));
        EXPECT_TRUE(mirrorSymmetric(spot, cx));
    }
    // The axial spot's first ray is the chief ray, at the centre of its cell.
    EXPECT_FALSE(near(result.points, -300, 150, 1e-9).empty());
    EXPECT_EQ(result.points[0].colour, lens.WLColour[1]);

    ASSERT_TRUE(result.labels[3].has_value());
    EXPECT_EQ(result.labels[0]->kind, "Angle");
    EXPECT_EQ(result.labels[1]->value, " .1");
    EXPECT_EQ(result.labels[2]->value, " .2");
    EXPECT_EQ(result.labels[3]->value, " .3");
    EXPECT_EQ(result.labels[0]->imageHeight, "0.000");
    // The chief ray leaves the mirror's vertex at the field angle and meets the image 500 mm back.
    const double expected = 500 * std::tan(0.3 * 3.14159265358979 / 180);
    EXPECT_EQ(result.labels[3]->imageHeight, numtext::fixedText(expected, 3));
    // The progress reporter must reach exactly 1 once all four fields are done.
    EXPECT_DOUBLE_EQ(progress.fraction(), 1.0);
}

TEST(StandardSpot, AFieldWithAnXComponentTracesTheWholePupilOnceLeavingTheDesignAlone) {
    LensSystem lens = fieldMirror();
    lens.FieldX4 = 0.2;
    const ParaxialData paraxial = paraxialOf(lens);
    SilentProgress progress;
    const StandardSpotResult result = computeStandardSpot(lens, paraxial, atFocus(paraxial), progress);
    ASSERT_TRUE(result.valid);
    EXPECT_TRUE(result.wholePupil);
    // The design is passed as const and its flag stays 0; only the run switches to the whole
    // pupil.
    EXPECT_EQ(lens.Uncentred, 0);
    const long whole = samples(lens, true, 6);
    // The whole pupil is traced once per field, with no mirrored copies.
    EXPECT_EQ(result.points.size(), static_cast<std::size_t>(4 * whole));

    // Image-height mode: the value labels show the derived angles.
    FieldSpotSettings settings = atFocus(paraxial);
    settings.fieldTexts.imageHeightMode = true;
    const StandardSpotResult heights = computeStandardSpot(lens, paraxial, settings, progress);
    EXPECT_EQ(heights.labels[3]->value, "0.300");
}

TEST(StandardSpot, FiniteObjectShowsObjectHeightsAndZoomScalesTheSpots) {
    LensSystem lens = fieldMirror();
    lens.ObjectDistance = 5000;
    lens.FieldY4 = 20;
    lens.FieldY3 = -12.5;
    ParaxialData paraxial = paraxialOf(lens);
    // -1 / (0.002 - 0.0002) = -555.6; the image lies on the object's side, hence the negative
    // sign.
    paraxial.Bfl = -1 / (1 / 500.0 - 1 / 5000.0); // the mirror images the object 555.6 mm in front of it
    SilentProgress progress;
    FieldSpotSettings settings = atFocus(paraxial);
    const StandardSpotResult one = computeStandardSpot(lens, paraxial, settings, progress);
    ASSERT_TRUE(one.valid) << one.status;
    EXPECT_EQ(one.labels[3]->kind, "Obj.Height");
    // For a finite object the labels show object heights with three decimals, and a negative
    // height keeps its sign.
    EXPECT_EQ(one.labels[3]->value, "20.000");
    EXPECT_EQ(one.labels[2]->value, "-12.500");

    // A zoom of -2 doubles each point's offset from its cell centre, as the loop checks. The cell
    // centre is inferred from which quarter of the plot x falls in, and one point in 37 is
    // sampled.
    settings.zoom = -2;
    const StandardSpotResult two = computeStandardSpot(lens, paraxial, settings, progress);
    ASSERT_EQ(two.points.size(), one.points.size());
    for (std::size_t i = 0; i < one.points.size(); i += 37) {
        const double cx = one.points[i].x < -200  ? -300
                          : one.points[i].x < 0   ? -100
                          : one.points[i].x < 200 ? 100
                                                  : 300;
        EXPECT_NEAR(two.points[i].x - cx, 2 * (one.points[i].x - cx), 1e-6);
        EXPECT_NEAR(two.points[i].y - 150, 2 * (one.points[i].y - 150), 1e-6);
    }
    settings.zoom = 0;
    // A zoom of 0 is reported back through zoomReset instead of collapsing the spots.
    EXPECT_TRUE(computeStandardSpot(lens, paraxial, settings, progress).zoomReset);
}

TEST(StandardSpot, AnObscuredChiefRayIsStillTheReferenceButIsNotDrawn) {
    // A flat screen 200 mm in front of the mirror shades the chief ray of the full field only.
    LensSystem lens = fieldMirror();
    lens.SurfaceCount = 3;
    lens.Radius[1] = kFlatRadius;
    lens.SurfaceType[1] = surface_type::Sphere;
    lens.SemiDiam[1] = 60;
    lens.Thickness[1] = 200;
    lens.Radius[2] = kFlatRadius;
    lens.SurfaceType[2] = surface_type::ObsScreen;
    lens.SemiDiam[2] = 4;
    lens.ObsInner[2] = 0.5;
    lens.Thickness[2] = 100;
    lens.Radius[3] = -1000;
    lens.SurfaceType[3] = surface_type::Sphere;
    lens.SemiDiam[3] = 60;
    lens.IndexWL1[1] = 1;
    lens.IndexWL1[2] = 1;
    lens.IndexWL1[3] = -1;
    lens.FieldY4 = 0.3; // the chief ray crosses the screen 1.05 mm from the axis
    // Paraxial data comes from the plain mirror, so the image plane is the mirror's focus and
    // ignores the added flat surfaces.
    const ParaxialData paraxial = paraxialOf(mirror(-1000, 0, 50));
    SilentProgress progress;
    const StandardSpotResult result = computeStandardSpot(lens, paraxial, atFocus(paraxial), progress);
    ASSERT_TRUE(result.valid) << result.status;
    // The full-field cell has no point at its centre, yet the axial cell does, and the full
    // field's image-height label is still filled from its chief ray.
    EXPECT_TRUE(near(result.points, 300, 150, 1e-9).empty());
    EXPECT_FALSE(near(result.points, -300, 150, 1e-9).empty());
    EXPECT_FALSE(result.labels[3]->imageHeight.empty());
    EXPECT_NE(result.labels[3]->imageHeight, "0.000");
}

TEST(StandardSpot, ARayThatMissesEndsTheRunWithTheLabelsOfTheFieldsBefore) {
    // A steep sphere of radius 60 under a beam of radius 40: the lowest rays of a 30 degree field pass
    // beside it, while the fields near the axis reach it.
    LensSystem lens = fieldMirror();
    lens.Radius[1] = -60;
    lens.SemiDiam[1] = 100;
    lens.BeamHalfDiam = 40;
    lens.FieldY4 = 30;
    const ParaxialData paraxial = paraxialOf(lens);
    SilentProgress progress;
    FieldSpotSettings settings = atFocus(paraxial);
    const StandardSpotResult result = computeStandardSpot(lens, paraxial, settings, progress);
    // The run stops at the first field whose ray misses: labels and points of the earlier fields
    // are kept, and later labels stay empty.
    ASSERT_FALSE(result.valid);
    EXPECT_EQ(result.status, "ERROR! check data");
    EXPECT_TRUE(result.labels[0].has_value());
    EXPECT_FALSE(result.labels[3].has_value());
    EXPECT_FALSE(result.points.empty());
}

TEST(MultiSpot, HeadingsOfAThroughFocusRunAroundFiveHundred) {
    // Five planes from 499.9 to 500.1 in steps of 0.05. Even-indexed headings use the general
    // format and odd-indexed ones three decimals. The step's sign does not change them, and a zero
    // step repeats the same plane.
    const auto headings = multiSpotHeadings(multiSpotDistances(500, 0.1));
    EXPECT_EQ(headings[0], " 499.9");
    EXPECT_EQ(headings[1], "499.950");
    EXPECT_EQ(headings[2], " 500");
    EXPECT_EQ(headings[3], "500.050");
    EXPECT_EQ(headings[4], " 500.1");
    EXPECT_EQ(multiSpotHeadings(multiSpotDistances(500, -0.1)), headings);
    const auto still = multiSpotHeadings(multiSpotDistances(-499.123456, 0));
    EXPECT_EQ(still[1], "-499.123");
    EXPECT_EQ(still[3], "-499.123");
}

TEST(MultiSpot, DefocusedColumnsOfAnInclinedFieldMoveOppositeWays) {
    LensSystem lens = fieldMirror();
    lens.FieldY4 = 2;
    const ParaxialData paraxial = paraxialOf(lens);
    MultiSpotSettings settings;
    static_cast<FieldSpotSettings&>(settings) = atFocus(paraxial);
    settings.defocusMm = 1;
    settings.zoom = 0.25; // 8 um a unit: every defocused spot stays inside its cell
    SilentProgress progress;
    const MultiSpotResult result = computeMultiSpot(lens, paraxial, settings, progress);
    ASSERT_TRUE(result.valid) << result.status;
    const long half = samples(lens, false, 6);
    // Four field rows times five focus columns, each drawing the half pupil twice.
    EXPECT_EQ(result.points.size(), static_cast<std::size_t>(4 * 5 * 2 * half));
    // Mean y of the full-field row's spots in the outer columns, relative to the reference at BFL.
    auto meanY = [&](double column) {
        // The full-field row is centred at y = 450, with columns at x = -350, -175, 0, 175 and
        // 350.
        const auto cell = near(result.points, column, 450, 74);
        double sum = 0;
        for (const PlotPoint& p : cell)
            sum += p.y - 450;
        return sum / static_cast<double>(cell.size());
    };
    // The beam moves 1 mm x tan 2 degrees = 4.4 units with the focus.
    const double centre = meanY(0);
    EXPECT_NEAR(meanY(-350) - centre, -(meanY(350) - centre), 0.01);
    EXPECT_NEAR(std::abs(meanY(350) - centre), 4.36, 0.3);
    EXPECT_NEAR(meanY(175) - centre, (meanY(350) - centre) / 2, 0.01);
    EXPECT_TRUE(mirrorSymmetric(near(result.points, 350, 450, 70), 350));
    // The axial row sits at the bottom, its reference at the centre of the middle cell.
    EXPECT_FALSE(near(result.points, 0, 0, 1e-9).empty());
    // The middle heading is the back focal length in the general format.
    EXPECT_EQ(result.headings[2], numtext::generalText(paraxial.Bfl, true));
    EXPECT_EQ(result.labels[3]->value, " .3");
}

TEST(MatrixSpot, ColumnsFollowIncreasingWavelengthAndEqualOnesShareTheLaterColumn) {
    LensSystem lens = fieldMirror();
    addWavelength(lens, 2, 0.4861f, 0x0000FF);
    addWavelength(lens, 3, 0.6563f, 0xFF0000);
    lens.WL[1] = 0.5876f;
    // Columns are ranked by wavelength: 0.4861 gets 1, 0.5876 gets 2 and 0.6563 gets 3.
    MatrixRanking ranking = RankMatrixWavelengths(lens);
    EXPECT_EQ(ranking.columnOf[1], 2);
    EXPECT_EQ(ranking.columnOf[2], 1);
    EXPECT_EQ(ranking.columnOf[3], 3);
    EXPECT_FLOAT_EQ(ranking.sortedWL[1], 0.4861f);

    lens.WL[3] = 0.5876f;
    // With wavelengths 1 and 3 equal, both take column 3, which leaves column 2 with no wavelength
    // or Airy text.
    ranking = RankMatrixWavelengths(lens);
    EXPECT_EQ(ranking.columnOf[1], 3);
    EXPECT_EQ(ranking.columnOf[3], 3);
    EXPECT_EQ(ranking.columnOf[2], 1);

    ParaxialData paraxial = paraxialOf(lens);
    paraxial.FNumber = 10;
    MatrixSpotSettings settings;
    settings.gridHalf = 6;
    settings.fieldTexts.yTexts = {"0", "0.1", "0.2", "0.3"};
    SilentProgress progress;
    const MatrixSpotResult result = computeMatrixSpot(lens, paraxial, settings, progress);
    ASSERT_TRUE(result.valid) << result.status;
    EXPECT_EQ(result.wavelengthTexts[0], " .4861");
    EXPECT_EQ(result.wavelengthTexts[1], "");
    EXPECT_EQ(result.wavelengthTexts[2], " .5876");
    EXPECT_EQ(result.airyTexts[1], "");
    // Airy diameter 2 x 1.22 x lambda x N, with lambda in um divided by 1000 for mm: 2 x 1.22 x
    // 0.5876 x 10 / 1000 = 0.0143 mm.
    EXPECT_EQ(result.airyTexts[2], numtext::fixedText(2 * 1.22 * 0.5876f * 10 / 1000, 4));
    EXPECT_TRUE(near(result.points, -210, 0, 70).empty());
    EXPECT_FALSE(near(result.points, -70, 0, 70).empty());
    // Every row's reference is wavelength 1's chief ray, traced to ParaxialData.Bfl for an empty box.
    EXPECT_FALSE(near(result.points, -70, 450, 1e-9).empty());
    // 500 x tan 0.3 degrees = 2.62 mm, here with two decimals for an infinite object.
    EXPECT_EQ(result.labels[3]->imageHeight,
              numtext::fixedText(500 * std::tan(0.3 * 3.14159265358979 / 180), 2));
    EXPECT_EQ(result.labels[3]->kind, "Angle");
    EXPECT_EQ(result.labels[1]->value, " .1");
}

TEST(MatrixSpot, ATiltedDesignIsTracedOnTheWholePupil) {
    LensSystem lens = fieldMirror();
    lens.WorkTiltA[1] = 0.01;
    lens.TiltA[1] = -0.01;
    lens.Uncentred = 1;
    ParaxialData paraxial = paraxialOf(lens);
    paraxial.FNumber = 10;
    MatrixSpotSettings settings;
    settings.gridHalf = 6;
    settings.imageDistanceMm = paraxial.Bfl;
    SilentProgress progress;
    const MatrixSpotResult result = computeMatrixSpot(lens, paraxial, settings, progress);
    ASSERT_TRUE(result.valid) << result.status;
    // The Uncentred flag alone makes the run trace the whole pupil, and the flag on the design is
    // left as set.
    EXPECT_TRUE(result.wholePupil);
    EXPECT_EQ(lens.Uncentred, 1);
    const long whole = samples(lens, true, 6);
    EXPECT_EQ(result.points.size(), static_cast<std::size_t>(4 * whole));

    // The same design without the tilt flag draws the half pupil twice.
    lens.Uncentred = 0;
    lens.WorkTiltA[1] = 0;
    const MatrixSpotResult centred = computeMatrixSpot(lens, paraxial, settings, progress);
    EXPECT_FALSE(centred.wholePupil);
    EXPECT_EQ(centred.points.size(), static_cast<std::size_t>(4 * 2 * samples(lens, false, 6)));
}

TEST(MatrixSpot, FiniteObjectUsesTheNumericalApertureAndThreeDecimals) {
    LensSystem lens = fieldMirror();
    lens.ObjectDistance = 5000;
    lens.FieldY4 = 20;
    ParaxialData paraxial = paraxialOf(lens);
    paraxial.Bfl = -1 / (1 / 500.0 - 1 / 5000.0);
    paraxial.NA = 0.045f;
    MatrixSpotSettings settings;
    settings.gridHalf = 6;
    settings.zoom = 0;
    SilentProgress progress;
    const MatrixSpotResult result = computeMatrixSpot(lens, paraxial, settings, progress);
    ASSERT_TRUE(result.valid) << result.status;
    EXPECT_TRUE(result.zoomReset);
    // For a finite object the Airy diameter uses the numerical aperture: 2 x 0.61 x 0.5876 / (1000
    // x 0.045) = 0.0159 mm.
    EXPECT_EQ(result.airyTexts[0], numtext::fixedText(2 * 0.61 * 0.5876f / (1000 * 0.045f), 4));
    EXPECT_EQ(result.labels[3]->kind, "Object Height");
    EXPECT_EQ(result.labels[3]->value, "20.000");
    // The image height has exactly three digits after its decimal point.
    EXPECT_EQ(result.labels[3]->imageHeight.size(), result.labels[3]->imageHeight.find('.') + 4);

    // A numerical aperture of 0 fails the whole run before any point is drawn.
    paraxial.NA = 0;
    const MatrixSpotResult failed = computeMatrixSpot(lens, paraxial, settings, progress);
    EXPECT_FALSE(failed.valid);
    EXPECT_EQ(failed.status, "ERROR! check data");
    EXPECT_TRUE(failed.points.empty());
}
