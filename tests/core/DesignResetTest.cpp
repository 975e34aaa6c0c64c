/*
 * Tests ScaleSystem, which multiplies a design's lengths by a factor and rewrites the grid, the
 * entry boxes and the records. The reset routines ClearDesign and ResetDecentreTilt are tested
 * too, along with ArcCos, Sinh and Cosh. scalableDesign builds a four-surface design, including a
 * high-order surface, and updates it, so each test starts from computed records.
 */
#include "LensDataFixture.h"

#include "core/DesignReset.h"
#include "base/Errors.h"
#include "core/MathRoutines.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>

using namespace orvex;
using namespace orvex::test;

namespace {

// Four surfaces: radius 100, a flat, a HIGH-ORDER surface and a long air space.
std::unique_ptr<Workspace> scalableDesign() {
    auto ws = newDesign(4);
    typeRow(*ws, 1, "25", "100", "12.5");
    ws->frmdati.MSFlexGrid1.setText(1, 6, "1.5");
    typeRow(*ws, 2, "25", "0", "1200");
    typeRow(*ws, 3, "25", "-300", "10");
    typeRow(*ws, 4, "25", "0", "0");
    ws->lens.SurfaceType[3] = surface_type::HighOrder;
    ws->lens.A4[3] = 1e-6;
    ws->lens.A6[3] = 1e-9;
    ws->lens.A8[3] = 1e-12;
    ws->frmdati.Text1.setText("10");
    EXPECT_TRUE(update(*ws).succeeded);
    return ws;
}

} // namespace

TEST(ScaleSystem, ByTwoRewritesTheGridAndTheRecords) {
    auto ws = scalableDesign();
    RecordingFrame frame;
    const ScaleSystemResult r = ScaleSystem(*ws, frame, 2);
    ASSERT_TRUE(r.scaled);
    EXPECT_TRUE(r.messages.empty());
    EXPECT_EQ(frame.enabled, 1);
    const GridModel& grid = ws->frmdati.MSFlexGrid1;
    // Semi-diameters are written with two decimals, thicknesses with three, and radii as whole
    // numbers. The flat radius stays "0".
    EXPECT_EQ(grid.text(1, 2), "50.00");
    EXPECT_EQ(grid.text(1, 3), "200");
    EXPECT_EQ(grid.text(1, 4), "25.000");
    EXPECT_EQ(grid.text(2, 3), "0");
    EXPECT_EQ(grid.text(2, 4), "2400.000");
    EXPECT_EQ(grid.text(3, 3), "-600");
    EXPECT_EQ(ws->frmdati.Text1.text(), "20.00");
    EXPECT_EQ(ws->scratch.ScaleFactor, 2);
    // Each coefficient is divided by the factor to the power of its order less one. For example,
    // 1e-6/2^3 = 1.25e-7, 1e-9/2^5 = 3.125e-11 and 1e-12/2^7 = 7.8125e-15.
    EXPECT_DOUBLE_EQ(ws->lens.A4[3], 1.25e-7);
    EXPECT_DOUBLE_EQ(ws->lens.A6[3], 3.125e-11);
    EXPECT_DOUBLE_EQ(ws->lens.A8[3], 7.8125e-15);
    EXPECT_EQ(ws->lens.Radius[1], 200);
    EXPECT_EQ(ws->lens.Radius[2], kFlatRadius);
    EXPECT_EQ(ws->lens.Thickness[2], 2400);
    EXPECT_EQ(ws->lens.BeamHalfDiam, 20);
}

TEST(ScaleSystem, LargeRadiiAndFiniteObjects) {
    auto ws = scalableDesign();
    ws->frmdati.MSFlexGrid1.setText(3, 3, "10000000");
    ws->frmdati.Option2_Click();
    ws->frmdati.Text2.setText("500");
    ASSERT_TRUE(update(*ws).succeeded);
    // NoFrameDesignCommands stands in for the frame when its calls are not counted.
    NoFrameDesignCommands frame;
    ASSERT_TRUE(ScaleSystem(*ws, frame, 0.5f).scaled);
    EXPECT_EQ(ws->frmdati.MSFlexGrid1.text(3, 3), "5000000");
    EXPECT_EQ(ws->frmdati.Text2.text(), "250.000");
    ASSERT_TRUE(ScaleSystem(*ws, frame, 4).scaled);
    // Scaling 5000000 by 4 gives 20000000, which is then stored as flat and shown as 0.
    EXPECT_EQ(ws->frmdati.MSFlexGrid1.text(3, 3), "0");
    EXPECT_EQ(ws->lens.Radius[3], kFlatRadius);
}

TEST(ScaleSystem, AFactorThatCannotScaleChangesNothing) {
    // Zero, infinity and NaN are all refused.
    for (float factor : {0.0f, std::numeric_limits<float>::infinity(), std::nanf("")}) {
        auto ws = scalableDesign();
        const std::string cell = ws->frmdati.MSFlexGrid1.text(1, 3);
        const double a4 = ws->lens.A4[3];
        RecordingFrame frame;
        const ScaleSystemResult r = ScaleSystem(*ws, frame, factor);
        EXPECT_FALSE(r.scaled) << factor;
        EXPECT_EQ(r.messages, std::vector<std::string>{std::string(kScaleError)}) << factor;
        EXPECT_EQ(ws->frmdati.MSFlexGrid1.text(1, 3), cell) << factor;
        EXPECT_EQ(ws->lens.Radius[1], 100) << factor;
        EXPECT_EQ(ws->lens.A4[3], a4) << factor;
        // A refused factor returns kScaleError, leaves the grid and the records untouched, and
        // never enables the commands.
        EXPECT_EQ(frame.enabled, 0) << factor;
    }
}

TEST(DesignReset, ClearDesignClearsSurfacesOneTo102Only) {
    auto ws = scalableDesign();
    LensSystem& lens = ws->lens;
    lens.IndexWL1[0] = 1;
    lens.Radius[102] = 5;
    lens.DecenterY[103] = 2;
    lens.GlassSchott[2] = "N-BK7";
    lens.Medium[2] = MediumCode::Schott;
    lens.ObsInner[1] = 3;
    ClearDesign(lens);
    // Slots 1 to 102 are zeroed, with the medium set to AirPositive and the glass name set to "0".
    for (int i = 1; i <= 102; ++i) {
        EXPECT_EQ(lens.Radius[i], 0);
        EXPECT_EQ(lens.IndexWL1[i], 0);
        EXPECT_EQ(lens.SemiDiam[i], 0);
        EXPECT_EQ(lens.SurfaceType[i], 0);
        EXPECT_EQ(lens.TiltOrder[i], 0);
        EXPECT_EQ(lens.Medium[i], MediumCode::AirPositive);
        EXPECT_EQ(lens.GlassSchott[i], "0");
    }
    // Slots 0 and 103, the surface count, ObsInner and the WL count are left alone.
    EXPECT_EQ(lens.IndexWL1[0], 1);
    EXPECT_EQ(lens.DecenterY[103], 2);
    EXPECT_EQ(lens.SurfaceCount, 4);
    EXPECT_EQ(lens.ObsInner[1], 3);
    EXPECT_EQ(lens.WLCount, 1);
}

TEST(DesignReset, ResetDecentreTiltKeepsTheTiltsAsEntered) {
    LensSystem lens;
    lens.TiltA[3] = 0.5;
    lens.WorkTiltA[3] = -0.5;
    lens.DecenterX[0] = 1;
    lens.DecenterX[103] = 1;
    ResetDecentreTilt(lens);
    // Only the working tilts are cleared. The decentres and TiltOrder, which is set to 1, cover
    // slots 0 to 102, but not 103.
    EXPECT_EQ(lens.TiltA[3], 0.5);
    EXPECT_EQ(lens.WorkTiltA[3], 0);
    EXPECT_EQ(lens.DecenterX[0], 0);
    EXPECT_EQ(lens.DecenterX[103], 1);
    EXPECT_EQ(lens.TiltOrder[0], 1);
    EXPECT_EQ(lens.TiltOrder[102], 1);
    EXPECT_EQ(lens.TiltOrder[103], 0);
}

TEST(MathRoutines, ArcCosSinhCosh) {
    const std::pair<double, double> cases[] = {
        {1, 0}, {-1, std::numbers::pi}, {0, std::numbers::pi / 2}, {0.5, std::numbers::pi / 3}, {2, 0}};
    for (auto [x, expected] : cases)
        EXPECT_NEAR(ArcCos(x), expected, 1e-14) << x;
    // ArcCos(2) returns 0, but ArcCos(-2) throws OrvexError.
    EXPECT_THROW(ArcCos(-2), OrvexError);
    EXPECT_EQ(Sinh(0), 0);
    EXPECT_EQ(Cosh(0), 1);
    EXPECT_NEAR(Sinh(1), std::sinh(1.0), 1e-15);
    EXPECT_NEAR(Cosh(-2), std::cosh(2.0), 1e-14);
    // An argument of 710 is above ln of the largest double, about 709.78, so the result cannot be
    // held and OverflowError is thrown.
    EXPECT_THROW(Sinh(710), OverflowError);
    EXPECT_THROW(Cosh(-710), OverflowError);
}
