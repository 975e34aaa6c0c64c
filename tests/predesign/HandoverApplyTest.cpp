/*
 * Applies a Newtonian handover to a freshly loaded Workspace through ApplyPredesignHandover, with
 * a frame that does nothing. The test then checks the form grid, the lens surface data, the form
 * fields and the paraxial results. It also checks that obscuration and decentre values set before
 * the apply are cleared.
 */
#include "predesign/HandoverApply.h"
#include "predesign/NewtonianWizard.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

using namespace orvex;
using namespace orvex::predesign;

namespace {

std::unique_ptr<Workspace> loadedWorkspace() {
    auto ws = std::make_unique<Workspace>();
    // Form_Load fills the form model from the lens and glass registers, and runs before any
    // handover is applied.
    ws->frmdati.Form_Load(ws->lens, ws->glassRegisters);
    return ws;
}

} // namespace

TEST(HandoverApply, NewtonianBecomesAThreeSurfaceDesignAndUpdates) {
    const auto handover = newtonianHandover(computeNewtonian({1000, 200, 200, 20}));
    ASSERT_TRUE(handover);
    auto ws = loadedWorkspace();
    // Non-zero obscuration and decentre are set here so the test can show that applying the
    // handover resets them.
    ws->lens.ObsInner[1] = 4;
    ws->lens.DecenterY[2] = 1;
    NoFrameDesignCommands frame;
    const CentralUpdateResult r = ApplyPredesignHandover(*ws, frame, *handover);
    ASSERT_TRUE(r.succeeded) << r.failure;

    const FrmdatiModel& m = ws->frmdati;
    const GridModel& grid = m.MSFlexGrid1;
    ASSERT_EQ(grid.rows(), 4);
    EXPECT_EQ(ws->lens.SurfaceCount, 3);
    EXPECT_EQ(ws->lens.Stop, 2);
    EXPECT_EQ(grid.text(1, 1), "");
    EXPECT_EQ(grid.text(2, 1), "AS");
    for (int s = 1; s <= 3; ++s)
        for (int col = 2; col <= 7; ++col)
            EXPECT_EQ(grid.text(s, col), handover->surface(s).cell(col)) << s << "," << col;
    EXPECT_EQ(ws->lens.SurfaceType[1], surface_type::ObsScreen);
    EXPECT_EQ(ws->lens.Medium[2], MediumCode::AirNegative);
    // Surface 2 lies in negative air, so its index is -1. Surface 3 is back in positive air with
    // an index of 1.
    EXPECT_EQ(ws->lens.IndexWL1[2], -1);
    EXPECT_EQ(ws->lens.IndexWL1[3], 1);
    EXPECT_DOUBLE_EQ(ws->lens.TiltA[3], *handover->surface(3).tiltA);
    // The working tilt is the negated tilt from the handover, with tilt order 1.
    EXPECT_DOUBLE_EQ(ws->lens.WorkTiltA[3], -*handover->surface(3).tiltA);
    EXPECT_EQ(ws->lens.TiltOrder[3], 1);
    EXPECT_EQ(ws->lens.ObsInner[1], 0);
    EXPECT_EQ(ws->lens.DecenterY[2], 0);
    EXPECT_TRUE(m.OptionImgHeight.value());
    EXPECT_EQ(m.Text1.text(), handover->beamHalfDiameterText);
    // The full field " 10" is half the field diameter of 20, and the third point " 7" is 0.7 of
    // it.
    EXPECT_EQ(m.Txtangolo.text(), " 10");
    EXPECT_EQ(m.Txt3y.text(), " 7");
    EXPECT_FLOAT_EQ(ws->lens.WL[1], 0.54607f);
    EXPECT_NEAR(std::fabs(ws->paraxial.Efl), 1000, 1e-3);
    // The surface 3 tilt makes the system uncentred.
    EXPECT_EQ(ws->lens.Uncentred, 1);
    // The full field is an image height of 10: the chief ray lands there.
    EXPECT_NEAR(std::fabs(ws->paraxial.ImageHeight), 10, 0.05);
}
