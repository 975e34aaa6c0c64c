/*
 * Checks the Schmidt camera wizard end to end. zonalCorrectorProfile gives the corrector sag.
 * computeSchmidtCamera turns the boxes into labels and a profile, and schmidtCameraHandover turns
 * a valid result and a corrector glass into a three-surface grid. ApplyPredesignHandover writes
 * that grid into a loaded Workspace, whose traced on-axis image is then measured. The glass lookup
 * used for the corrector is checked for unknown names.
 */
#include "predesign/SchmidtCamera.h"
#include "core/LensSystemAccess.h"
#include "core/RealRayLoop.h"
#include "predesign/HandoverApply.h"
#include "predesign/SchmidtCorrector.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>

using namespace orvex;
using namespace orvex::predesign;

namespace {

// The refused cases name these boxes as focal length 500, corrector 200, zone 0.866 and index
// 1.5187. This gives the ratio 500 / 200 = 2.50 and the zone height 0.866 · 100 = 86.60.
SchmidtCameraInputs worked() {
    return {500, 200, 20, 1, 0.866, 1.5187};
}

CorrectorGlass bk7() {
    glass::GlassRegisters regs;
    // The index comes from the catalogue at the one wavelength that the workspace below is given.
    return {"SCHOTT", "N-BK7", correctorIndices("SCHOTT", "N-BK7", {0.54607f}, regs), {0.54607f}};
}

std::unique_ptr<Workspace> loadedWorkspace() {
    auto ws = std::make_unique<Workspace>();
    // The workspace is loaded before any handover is applied, and then given the corrector glass's
    // single wavelength.
    ws->frmdati.Form_Load(ws->lens, ws->glassRegisters);
    ws->lens.WLCount = 1;
    ws->lens.WL[1] = 0.54607f;
    return ws;
}

// The largest distance from the axis of on-axis rays across the pupil, on the paraxial image plane.
double onAxisSpotRadius(const Workspace& ws) {
    TraceSettings settings = FullFieldSettings(ws.lens, ws.paraxial);
    // Direction cosines 0, 0, 1 send every ray parallel to the axis.
    settings.beamL = 0;
    settings.beamM = 0;
    settings.beamN = 1;
    double worst = 0;
    // Steps of 0.05 from -1 cover the whole pupil diameter. The bound 1.0001 keeps the last step,
    // near 1, despite rounding in the running sum.
    for (double f = -1; f <= 1.0001; f += 0.05) {
        TraceRay ray;
        TraceThroughSystem(ray, ws.lens, indexArray(ws.lens, 1), settings, 0.0, f * ws.lens.BeamHalfDiam);
        worst = std::max(worst, std::hypot(ray.PosX, ray.PosY));
    }
    return worst;
}

} // namespace

TEST(ZonalCorrectorProfile, HasItsDepthAndZeroSlopeAtTheNeutralZone) {
    // The sag at the zone height must equal the stored depth, and the central difference there
    // must be zero.
    const ZonalProfile p = zonalCorrectorProfile(-1000, 86.6, 1.5187);
    EXPECT_NEAR(p.sag(86.6), p.depth, 1e-12);
    const double slope = (p.sag(86.6 + 1e-4) - p.sag(86.6 - 1e-4)) / 2e-4;
    EXPECT_NEAR(slope, 0, 1e-9);
}

TEST(ZonalCorrectorProfile, FailsWhereTheFormulaHasNoValue) {
    EXPECT_THROW(zonalCorrectorProfile(-1000, 86.6, 1), OrvexError);
    EXPECT_THROW(zonalCorrectorProfile(-1000, 0, 1.5), OrvexError);
    EXPECT_THROW(zonalCorrectorProfile(-100, 150, 1.5), OrvexError);
}

TEST(SchmidtCamera, WorkedExampleGivesItsLabels) {
    const SchmidtCameraResult r = computeSchmidtCamera(worked());
    ASSERT_TRUE(r.valid) << r.message;
    EXPECT_EQ(r.labels.apertureRatio, "2.50");
    EXPECT_EQ(r.labels.mirrorDiameter, "240.00");
    EXPECT_EQ(r.labels.mirrorDistance, "1000.0000");
    EXPECT_EQ(r.labels.zoneDistance, "86.60");
    EXPECT_EQ(r.labels.baseRadius.substr(0, 7), "-69034.");
    EXPECT_NEAR(std::stod(r.labels.a4), 4.7468e-10, 0.0001e-10);
    EXPECT_NEAR(std::stod(r.labels.a6), 7.29e-16, 0.01e-16);
    EXPECT_EQ(r.labels.zoneSagitta, "-0.027313");
    EXPECT_EQ(r.labels.edgeSagitta, "-0.024231");
    EXPECT_NEAR(r.profile.a2, -7.2428e-6, 0.0001e-6);
}

TEST(SchmidtCamera, NegativeFocalLengthAndZoneGiveTheSameDesign) {
    SchmidtCameraInputs in = worked();
    in.focalLength = -500;
    in.neutralZone = -0.866;
    const SchmidtCameraResult r = computeSchmidtCamera(in);
    ASSERT_TRUE(r.valid);
    EXPECT_EQ(r.labels.baseRadius, computeSchmidtCamera(worked()).labels.baseRadius);
    EXPECT_EQ(r.labels.a4, computeSchmidtCamera(worked()).labels.a4);
}

TEST(SchmidtCamera, RefusedInputsGiveTheirMessageAndNoHandover) {
    struct Case {
        double focal, corrector, zone, index;
        const char* message;
    };
    // A zone magnitude below 0.05 is refused in either sign. An index below 1 gets its own
    // message, while an index of exactly 1 gets the general one.
    const Case cases[] = {{500, 200, 0.866, 0.99, "Invalid Index value!"},
                          {500, 200, 0.866, 0, "Invalid Index value!"},
                          {500, 200, 0.04, 1.5, "Min. value of Neutral Zone is 0.05"},
                          {500, 200, -0.04, 1.5, "Min. value of Neutral Zone is 0.05"},
                          {500, 200, 0.866, 1, "Data input ERROR ! "},
                          {0, 200, 0.866, 1.5, "Data input ERROR ! "},
                          {500, 0, 0.866, 1.5, "Data input ERROR ! "},
                          {100, 500, 0.9, 1.5, "Data input ERROR ! "}};
    for (const Case& c : cases) {
        const SchmidtCameraResult r = computeSchmidtCamera({c.focal, c.corrector, 20, 1, c.zone, c.index});
        EXPECT_FALSE(r.valid) << c.message;
        EXPECT_EQ(r.message, c.message);
        EXPECT_FALSE(schmidtCameraHandover(r, bk7()));
    }
}

TEST(SchmidtCamera, HandoverRowsAndAWorkingDesign) {
    const auto h = schmidtCameraHandover(computeSchmidtCamera(worked()), bk7());
    ASSERT_TRUE(h);
    EXPECT_EQ(h->surfaceCountText, "3");
    EXPECT_EQ(h->surface(1).stopMark, "AS");
    EXPECT_EQ(h->surface(1).mediumWord, "SCHOTT");
    EXPECT_EQ(h->surface(1).glassIndex, "+ N-BK7");
    EXPECT_EQ(h->surface(2).typeWord, "HIGH-ORDER");
    EXPECT_EQ(h->surface(2).glassIndex, "+ 1");
    EXPECT_EQ(h->surface(3).glassIndex, "- 1");
    // The mirror radius -1000 is twice the focal length, and the corrector-to-mirror thickness
    // 1000 matches it. The mirror semi-diameter is half of 240.
    EXPECT_EQ(h->surface(3).radius, "-1000");
    EXPECT_EQ(h->surface(2).thickness, "1000");
    EXPECT_EQ(h->surface(3).semiDiameter, "120");
    EXPECT_EQ(h->beamHalfDiameterText, "100.00");
    EXPECT_EQ(h->fullFieldText, "10");
    EXPECT_EQ(h->fieldPointText[1], "4");

    auto ws = loadedWorkspace();
    // A leftover inner obscuration of 5 must be cleared when the handover is applied, so ObsInner
    // ends at 0.
    ws->lens.ObsInner[2] = 5;
    NoFrameDesignCommands frame;
    const CentralUpdateResult u = ApplyPredesignHandover(*ws, frame, *h);
    ASSERT_TRUE(u.succeeded) << u.failure;
    const LensSystem& lens = ws->lens;
    EXPECT_EQ(lens.SurfaceCount, 3);
    EXPECT_EQ(lens.Stop, 1);
    EXPECT_EQ(lens.Medium[1], MediumCode::Schott);
    EXPECT_EQ(lens.GlassSchott[1], "N-BK7");
    EXPECT_NEAR(lens.IndexWL1[1], 1.5187, 1e-3);
    // The high-order plate lands as surface type 3, with its profile's A4 carried at full
    // precision.
    EXPECT_EQ(lens.SurfaceType[2], 3.0f);
    EXPECT_EQ(lens.Conic[2], -1);
    EXPECT_DOUBLE_EQ(lens.A4[2], computeSchmidtCamera(worked()).profile.a4);
    EXPECT_EQ(lens.ObsInner[2], 0);

    // A spread under 0.01 across the pupil shows that the plate cancels the spherical mirror's
    // aberration.
    EXPECT_LT(onAxisSpotRadius(*ws), 0.01);
}

TEST(SchmidtCamera, DirectIndexIsWrittenAsText) {
    const auto h = schmidtCameraHandover(computeSchmidtCamera(worked()), {"DIRECT", "", {1.52}, {0.54607f}});
    ASSERT_TRUE(h);
    EXPECT_EQ(h->surface(1).mediumWord, "DIRECT");
    EXPECT_EQ(h->surface(1).glassIndex, "1.52");
    // A DIRECT corrector writes its index as text and uses medium code 4.
    EXPECT_EQ(h->surface(1).medium, 4);
}

TEST(CorrectorGlass, UnknownGlassIsAnError) {
    glass::GlassRegisters regs;
    EXPECT_THROW(correctorIndices("SCHOTT", "NO-SUCH", {0.5f}, regs), GlassNotFoundError);
    EXPECT_THROW(correctorIndices("NOWHERE", "N-BK7", {0.5f}, regs), GlassNotFoundError);
    EXPECT_EQ(correctorGlassNames("SCHOTT").size(), 357u);
    EXPECT_TRUE(correctorGlassNames("DIRECT").empty());
}
