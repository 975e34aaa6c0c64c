/*
 * Checks the Wright camera predesign from its inputs to a traced lens. `computeWrightCamera` turns
 * a `WrightCameraInputs` into formatted labels and a corrector profile, or into an invalid result
 * with a message. `wrightCameraHandover` turns a valid result, a corrector glass and a power into
 * surface rows, with 0 as the power giving the same corrector as the calculated design. The last
 * test applies those rows to a fresh workspace and traces axial rays through the result.
 */
#include "predesign/WrightCamera.h"
#include "core/LensSystemAccess.h"
#include "core/RealRayLoop.h"
#include "predesign/HandoverApply.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>

using namespace orvex;
using namespace orvex::predesign;

namespace {

// Only the argument `dp` changes between tests; the failure cases override single named fields of
// this set.
WrightCameraInputs worked(double dp = 1000) {
    return {1000, 200, 50, 150, dp, 1, 0.866, 1.5187};
}

// One index at one wavelength; the focusing test sets the workspace to this same wavelength so the
// corrector's index applies.
const CorrectorGlass kDirect{"DIRECT", "", {1.5187}, {0.54607f}};

} // namespace

TEST(WrightCamera, WorkedExampleGivesItsLabelsAndRows) {
    const WrightCameraResult r = computeWrightCamera(worked());
    ASSERT_TRUE(r.valid) << r.message;
    const WrightCameraLabels& t = r.labels;
    EXPECT_EQ(t.apertureRatio, "5.00");
    EXPECT_EQ(t.mirrorDiameter, "250.00");
    EXPECT_EQ(t.minorAxis, "72.50");
    EXPECT_EQ(t.offset, "3.78");
    EXPECT_EQ(t.zoneDistance, "86.60");
    EXPECT_EQ(t.conic, "1.0000");
    EXPECT_EQ(t.power, "2.00000");
    EXPECT_NEAR(std::stod(t.zoneSagitta), r.profile.depth, 1e-6);

    // Power 0 keeps the calculated power: the corrector radius is 1/(4 a2) and a4 is doubled, so
    // with the calculated power of 2.00000 each coefficient is scaled by that power.
    const auto h = wrightCameraHandover(r, kDirect, 0);
    ASSERT_TRUE(h);
    EXPECT_EQ(h->surface(1).semiDiameter, "100");
    EXPECT_EQ(h->surface(2).semiDiameter, "100");
    EXPECT_EQ(h->surface(3).semiDiameter, "125");
    EXPECT_EQ(h->surface(1).radius, "0");
    EXPECT_NEAR(std::stod(h->surface(2).radius), 1 / (4 * r.profile.a2), 1e-6);
    EXPECT_EQ(h->surface(3).radius, "-2000");
    EXPECT_EQ(h->surface(1).thickness, "1");
    EXPECT_EQ(h->surface(2).thickness, "1000");
    EXPECT_EQ(h->surface(3).thickness, "0");
    EXPECT_EQ(h->surface(3).typeWord, "CONIC");
    EXPECT_EQ(h->surface(3).conic, 1.0);
    EXPECT_DOUBLE_EQ(*h->surface(2).a4, 2 * r.profile.a4);
}

TEST(WrightCamera, PowerAndConicFollowTheRoundedDistanceRatio) {
    // Each expected conic is the power minus 1: 2 gives 1, 1 gives 0. For 1234.5678 the power
    // 1.61943 is 2000/1235 and not 2000/1234.5678 (1.62000), so the ratio is taken after rounding.
    const WrightCameraResult schmidt = computeWrightCamera(worked(2000));
    ASSERT_TRUE(schmidt.valid);
    EXPECT_EQ(schmidt.labels.power, "1.00000");
    EXPECT_EQ(schmidt.labels.conic, "0.0000");
    const WrightCameraResult odd = computeWrightCamera(worked(1234.5678));
    ASSERT_TRUE(odd.valid);
    EXPECT_EQ(odd.labels.power, "1.61943");
    EXPECT_EQ(odd.labels.conic, "0.6194");
}

TEST(WrightCamera, ActualPowerScalesTheCorrector) {
    const WrightCameraResult r = computeWrightCamera(worked());
    // A power of 1.5 turns the radius into 1/(3 a2) and multiplies a6 by 1.5, the same scaling
    // that 0 applies with the calculated power.
    const auto h = wrightCameraHandover(r, kDirect, 1.5);
    ASSERT_TRUE(h);
    EXPECT_NEAR(std::stod(h->surface(2).radius), 1 / (3 * r.profile.a2), 1e-6);
    EXPECT_DOUBLE_EQ(*h->surface(2).a6, 1.5 * r.profile.a6);
}

TEST(WrightCamera, FailuresGiveTheirMessageAndNoHandover) {
    struct Case {
        WrightCameraInputs in;
        const char* message;
    };
    WrightCameraInputs lowIndex = worked(), smallZone = worked(), unitIndex = worked(), eIsF = worked(),
                       noDistance = worked(), wideZone = worked();
    lowIndex.index = 0.5;
    smallZone.neutralZone = 0.04;
    unitIndex.index = 1;
    eIsF.axisToFocalPlane = 1000;
    noDistance.correctorDistance = 0.0004;
    wideZone.correctorDiameter = 5000;
    wideZone.neutralZone = 1;
    // An index of 1 and a tiny corrector distance share the generic message, while an index below
    // 1 and a small neutral zone get their own.
    const Case cases[] = {
        {lowIndex, "Invalid Index value!"}, {smallZone, "Change the value of Neutral Zone position"},
        {unitIndex, "Input data ERROR !"},  {eIsF, "Input data ERROR !"},
        {noDistance, "Input data ERROR !"}, {wideZone, "Input data ERROR !"}};
    for (const Case& c : cases) {
        const WrightCameraResult r = computeWrightCamera(c.in);
        EXPECT_FALSE(r.valid) << c.message;
        EXPECT_EQ(r.message, c.message);
        EXPECT_FALSE(wrightCameraHandover(r, kDirect, 0));
    }
    // A negative neutral zone is accepted even though 0.04 is refused.
    WrightCameraInputs negativeZone = worked();
    negativeZone.neutralZone = -0.9;
    EXPECT_TRUE(computeWrightCamera(negativeZone).valid);
}

TEST(WrightCamera, HandedOverDesignFocusesOnAxis) {
    const auto h = wrightCameraHandover(computeWrightCamera(worked()), kDirect, 0);
    ASSERT_TRUE(h);
    auto ws = std::make_unique<Workspace>();
    ws->frmdati.Form_Load(ws->lens, ws->glassRegisters);
    ws->lens.WLCount = 1;
    ws->lens.WL[1] = 0.54607f;
    NoFrameDesignCommands frame;
    const CentralUpdateResult u = ApplyPredesignHandover(*ws, frame, *h);
    ASSERT_TRUE(u.succeeded) << u.failure;
    EXPECT_EQ(ws->lens.Medium[1], MediumCode::Direct);
    EXPECT_DOUBLE_EQ(ws->lens.IndexWL1[1], 1.5187);
    EXPECT_EQ(ws->lens.SurfaceType[3], 2.0f);

    TraceSettings settings = FullFieldSettings(ws->lens, ws->paraxial);
    // Direction cosines (0, 0, 1) make every traced ray parallel to the axis.
    settings.beamL = settings.beamM = 0;
    settings.beamN = 1;
    double worst = 0;
    // Pupil fractions from -1 to 1 in steps of 0.1; the bound 1.0001 keeps the last step despite
    // the rounding that builds up in `f`.
    for (double f = -1; f <= 1.0001; f += 0.1) {
        TraceRay ray;
        TraceThroughSystem(ray, ws->lens, indexArray(ws->lens, 1), settings, 0.0, f * ws->lens.BeamHalfDiam);
        worst = std::max(worst, std::fabs(ray.PosY));
    }
    EXPECT_LT(worst, 0.01);
}
