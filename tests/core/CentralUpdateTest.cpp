/*
 * Tests the central update, which reads a workspace's lens grid and entry boxes into its lens
 * records, computes the paraxial results and writes them back to the form. Designs are built with
 * newDesign and typeRow. They are then run through CmdUpdate_Click with a RecordingFrame, which
 * counts the enable and analyses-off calls, or through update. The cases cover focal-length and
 * aperture display, the field from angles or image heights, finite objects, pupil placement, the
 * uncentred flag, automatic semi-diameters, rollback on failure and the one-time environment
 * correction.
 */
#include "LensDataFixture.h"

#include "base/Errors.h"
#include "base/NumberText.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace orvex;
using namespace orvex::test;

namespace {

// A concave mirror of radius -1000 (focal length 500) after New Design, beam half-diameter 50.
std::unique_ptr<Workspace> concaveMirror() {
    auto ws = newDesign(1);
    typeRow(*ws, 1, "60", "-1000", "0", true);
    ws->frmdati.Text1.setText("50");
    return ws;
}

} // namespace

TEST(CentralUpdate, ConcaveMirrorShowsFocalLengthFNumberAndAiryDisk) {
    auto ws = concaveMirror();
    RecordingFrame frame;
    // On success the frame gets one enable call and no analyses-off call, and no message is
    // returned.
    const CentralUpdateResult r = CmdUpdate_Click(*ws, frame);
    ASSERT_TRUE(r.succeeded) << r.failure;
    EXPECT_TRUE(r.messages.empty());
    EXPECT_EQ(frame.enabled, 1);
    EXPECT_EQ(frame.analysesOff, 0);
    const FrmdatiModel& m = ws->frmdati;
    // A radius of -1000 gives a focal length of -500, and the image lies in the focal plane, so
    // the back focal length matches. Beam half-diameter 50 gives Epd 100, f-number 500/100 = 5 and
    // NA 50/500 = 0.1.
    EXPECT_EQ(m.Lblfocale.text(), "-500");
    EXPECT_EQ(m.Lblbfl.text(), "-500");
    EXPECT_EQ(m.Lblrappfoc.text(), " 5");
    EXPECT_EQ(m.Label15.text(), "Apert. Ratio");
    EXPECT_EQ(m.LblImage.text(), " 0");
    EXPECT_FLOAT_EQ(ws->lens.WL[1], 0.54607f);
    EXPECT_FLOAT_EQ(ws->paraxial.NA, 0.1f);
    // Both values are stored already rounded to four decimals.
    EXPECT_DOUBLE_EQ(ws->paraxial.AiryDiameter, 0.0067);
    EXPECT_DOUBLE_EQ(ws->paraxial.AiryRadius, 0.0034);
    EXPECT_DOUBLE_EQ(ws->paraxial.FNumber, 5);
    EXPECT_DOUBLE_EQ(ws->paraxial.Epd, 100);
    EXPECT_NEAR(ws->paraxial.Efl, -500, 1e-3);
    // lastIntercept carries the back focal length out in the result.
    EXPECT_DOUBLE_EQ(r.lastIntercept, ws->paraxial.Bfl);
    EXPECT_FLOAT_EQ(ws->pupilRays.Radius, 50);
    EXPECT_EQ(ws->lens.IndexWL1[1], -1);
    EXPECT_EQ(ws->lens.SurfaceType[1], surface_type::Sphere);
    // After the update the grid cursor is left on row 1, column 2.
    EXPECT_EQ(m.MSFlexGrid1.row(), 1);
    EXPECT_EQ(m.MSFlexGrid1.col(), 2);
}

TEST(CentralUpdate, AFlatSystemLeavesParallelAndGetsAHugeFocalLength) {
    auto ws = newDesign(2);
    ASSERT_TRUE(update(*ws).succeeded);
    // A system with no power still gets a finite focal length, from a ray height of 0.01 and a
    // slope of 1e-7: -0.01/1e-7 is about -100000, which is what the labels show.
    EXPECT_NEAR(ws->paraxial.Efl, -0.01 / std::tan(1e-7), 1e-6);
    EXPECT_NEAR(ws->paraxial.Bfl, -0.01 / std::sin(1e-7), 1e-6);
    EXPECT_EQ(ws->frmdati.Lblfocale.text(), "-100000");
    EXPECT_EQ(ws->frmdati.Lblbfl.text(), "-100000");
    // The record holds kFlatRadius, while the grid cell still shows 0.
    EXPECT_EQ(ws->lens.Radius[1], kFlatRadius);
    EXPECT_EQ(ws->frmdati.MSFlexGrid1.text(1, 3), "0");
}

TEST(CentralUpdate, HugeFocalLengthsAreShownWithoutDecimals) {
    auto ws = concaveMirror();
    ws->frmdati.MSFlexGrid1.setText(1, 3, "-40000000");
    ASSERT_TRUE(update(*ws).succeeded);
    // A radius of -40000000 gives a focal length of -20000000 and an f-number of 20000000/100 =
    // 200000, both shown without decimals.
    EXPECT_EQ(ws->frmdati.Lblfocale.text(), "-20000000");
    EXPECT_EQ(ws->frmdati.Lblrappfoc.text(), " 200000");
}

TEST(CentralUpdate, ImageHeightsBecomeFieldAnglesAndTheLabelDropsItsLeadingZero) {
    auto ws = concaveMirror();
    // In image-height mode, Txtangolo and Txt2y are heights in the image plane. Each is turned
    // into a field angle of atan(h/500), in degrees.
    ws->frmdati.OptionImgHeight_Click();
    ws->frmdati.Txtangolo.setText("0.25");
    ws->frmdati.Txt2y.setText("0.1");
    ASSERT_TRUE(update(*ws).succeeded);
    EXPECT_NEAR(ws->lens.FieldY4, std::atan(0.25 / 500) * 180 / 3.14159265358979, 1e-9);
    EXPECT_NEAR(ws->lens.FieldY2, std::atan(0.1 / 500) * 180 / 3.14159265358979, 1e-9);
    EXPECT_EQ(ws->lens.FieldX4, 0);
    EXPECT_NEAR(std::fabs(ws->paraxial.ImageHeight), 0.25, 1e-4);
    EXPECT_EQ(ws->frmdati.LblImage.text(), numtext::labelText(ws->paraxial.ImageHeight, 3));
    // labelText drops the leading zero, so 0.25 is shown as " .25".
    EXPECT_EQ(ws->frmdati.LblImage.text(), " .25");
}

TEST(CentralUpdate, FiniteObjectShowsTheImageSpaceApertureAndKeepsTheFocalLength) {
    auto ws = concaveMirror();
    // Option2 selects a finite object. Text2 is then its distance and Txtangolo its height.
    ws->frmdati.Option2_Click();
    ws->frmdati.Text2.setText("1000");
    ws->frmdati.Txtangolo.setText("10");
    ASSERT_TRUE(update(*ws).succeeded);
    const FrmdatiModel& m = ws->frmdati;
    EXPECT_EQ(m.Label15.text(), "Image NA");
    EXPECT_EQ(m.Lblrappfoc.text(), numtext::labelText(ws->paraxial.NA, 5));
    // The rim ray reaches the mirror at height 50 from 1000 mm away, so NA is about
    // sin(atan(0.05)).
    EXPECT_NEAR(ws->paraxial.NA, std::sin(std::atan(0.05)), 2e-3);
    EXPECT_EQ(m.Lblfocale.text(), "-500");
    // Object at the centre of curvature: the image lies there too.
    EXPECT_NEAR(ws->paraxial.Bfl, -1000, 0.01);
    EXPECT_EQ(ws->lens.ObjectHeight, 10);
    EXPECT_EQ(ws->lens.FieldY4, 10);
    EXPECT_NEAR(ws->paraxial.ImageHeight, -10, 0.01); // inverted
}

TEST(CentralUpdate, FiniteObjectFieldFromImageHeights) {
    auto ws = newDesign(2);
    typeRow(*ws, 1, "20", "100", "5");
    ws->frmdati.MSFlexGrid1.setText(1, 6, "1.5");
    typeRow(*ws, 2, "20", "-100", "0");
    ws->frmdati.Text1.setText("10");
    ws->frmdati.Option2_Click();
    ws->frmdati.OptionImgHeight_Click();
    ws->frmdati.Text2.setText("500");
    ws->frmdati.Txtangolo.setText("-3");
    // The lens has radii 100 and -100, thickness 5 and index 1.5, with the object 500 mm in front.
    ASSERT_TRUE(update(*ws).succeeded) << update(*ws).failure;
    // The chief ray of the object height found reaches the image height asked for.
    EXPECT_NEAR(ws->paraxial.ImageHeight, -3, 0.01);
    EXPECT_EQ(ws->lens.ObjectHeight, ws->lens.FieldY4);
}

TEST(CentralUpdate, EntryBoxEdgeCases) {
    struct Case {
        const char* beam;
        const char* distance;
        double beamMm;
        double distanceMm;
        const char* beamAfter;
        const char* distanceAfter;
    };
    const Case cases[] = {
        {"0", "0", 60, 0, "60", "0"},
        {"50", "", 50, 0, "50", "0"},
        {"50", "1e10", 50, 0, "50", "1e10"},
        {" 5 0", "9.9e9", 50, 9.9e9, " 5 0", "9.9e9"},
    };
    for (const Case& c : cases) {
        auto ws = concaveMirror();
        ws->frmdati.Text1.setText(c.beam);
        ws->frmdati.Text2.setText(c.distance);
        ASSERT_TRUE(update(*ws).succeeded) << c.beam << " " << c.distance;
        EXPECT_EQ(ws->lens.BeamHalfDiam, c.beamMm);
        EXPECT_EQ(ws->lens.ObjectDistance, c.distanceMm);
        EXPECT_EQ(ws->frmdati.Text1.text(), c.beamAfter);
        EXPECT_EQ(ws->frmdati.Text2.text(), c.distanceAfter);
    }
}

TEST(CentralUpdate, ObjectHeightZeroBecomesTinyButTheFieldStaysZero) {
    auto ws = concaveMirror();
    ws->frmdati.Option2_Click();
    ws->frmdati.Text2.setText("2000");
    ASSERT_TRUE(update(*ws).succeeded);
    // No object height is entered. The stored height becomes 1e-6, while the field stays at
    // exactly 0.
    EXPECT_EQ(ws->lens.FieldY4, 0);
    EXPECT_EQ(ws->lens.ObjectHeight, 1e-6);
}

TEST(CentralUpdate, EntrancePupilFromTheStop) {
    // A thin positive lens 50 mm in front of a stop: the pupil is its image seen from the front.
    auto ws = newDesign(3);
    typeRow(*ws, 1, "20", "100", "2");
    ws->frmdati.MSFlexGrid1.setText(1, 6, "1.5");
    typeRow(*ws, 2, "20", "-100", "50");
    typeRow(*ws, 3, "20", "0", "0");
    ws->frmdati.Text1.setText("5");
    ws->frmdati.Txtangolo.setText("1");
    // markStop makes surface 3 the stop.
    ws->frmdati.markStop(3, ws->lens);
    ASSERT_TRUE(update(*ws).succeeded);
    EXPECT_LT(ws->paraxial.EntrancePupil, -50);
    // The field angle of 1 degree from Txtangolo, applied at the pupil position, gives the chief
    // ray height.
    EXPECT_NEAR(ws->paraxial.ChiefHeight, std::tan(3.14159265358979 / 180) * ws->paraxial.EntrancePupil,
                1e-12);

    // A mark on row 1 puts the pupil on surface 1, whatever the stop record says.
    ws->frmdati.MSFlexGrid1.setText(1, 1, "AS");
    ASSERT_TRUE(update(*ws).succeeded);
    EXPECT_EQ(ws->lens.Stop, 3);
    EXPECT_EQ(ws->paraxial.EntrancePupil, 0);
    EXPECT_EQ(ws->paraxial.ChiefHeight, 0);
}

TEST(CentralUpdate, TiltsAndDecentresMakeTheSystemUncentred) {
    auto ws = concaveMirror();
    ws->lens.TiltA[1] = 0.01;
    ASSERT_TRUE(update(*ws).succeeded);
    // The working tilt is the entered tilt with its sign reversed.
    EXPECT_EQ(ws->lens.WorkTiltA[1], -0.01);
    EXPECT_EQ(ws->lens.Uncentred, 1);
    EXPECT_TRUE(ws->frmdati.Label4.visible());

    ws->lens.TiltA[1] = 0;
    // A decentre on surface 2, which here is past the single surface, also shows the uncentred
    // label.
    ws->lens.DecenterX[2] = 0.5f; // the image plane
    ASSERT_TRUE(update(*ws).succeeded);
    EXPECT_TRUE(ws->frmdati.Label4.visible());

    ws->lens.DecenterX[2] = 0;
    ASSERT_TRUE(update(*ws).succeeded);
    EXPECT_EQ(ws->lens.Uncentred, 0);
    EXPECT_FALSE(ws->frmdati.Label4.visible());
}

TEST(CentralUpdate, RecordsFollowTheGridAndTheSurfaceTypes) {
    auto ws = concaveMirror();
    // The spoilt values are a cleared surface type, a conic of -1, no WL entries and a zero
    // weight.
    ws->lens.SurfaceType[1] = surface_type::Cleared;
    ws->lens.Conic[1] = -1;
    ws->lens.WLCount = 0;
    ws->lens.WLWeight[1] = 0;
    ws->frmdati.MSFlexGrid1.setText(1, 4, "123");
    // "- 1" is read as -1 once its space is ignored.
    ws->frmdati.MSFlexGrid1.setText(1, 6, "- 1");
    ws->frmdati.Txtcaratteristiche.setText("a mirror");
    ASSERT_TRUE(update(*ws).succeeded);
    EXPECT_EQ(ws->lens.SurfaceType[1], surface_type::Sphere);
    EXPECT_EQ(ws->lens.Conic[1], -1); // zeroed by the next update only
    // An empty WL set is refilled with one entry of weight 1, and the colours are set.
    EXPECT_EQ(ws->lens.WLCount, 1);
    EXPECT_EQ(ws->lens.WLWeight[1], 1);
    EXPECT_EQ(ws->lens.WLColour[1], GridModel::rgb(0, 255, 0));
    EXPECT_EQ(ws->lens.WLColour[6], GridModel::rgb(128, 0, 200));
    EXPECT_EQ(ws->lens.IndexWL1[1], -1);
    EXPECT_EQ(ws->lens.IndexWL2[1], 0);
    // In this one-surface design, the thickness typed as 123 is stored and shown as 0.
    EXPECT_EQ(ws->lens.Thickness[1], 0);
    EXPECT_EQ(ws->frmdati.MSFlexGrid1.text(1, 4), "0");
    EXPECT_EQ(ws->lens.Description, "a mirror");
    ASSERT_TRUE(update(*ws).succeeded);
    EXPECT_EQ(ws->lens.Conic[1], 0);

    // A medium that is neither air keeps the surface's indices, whatever column 6 holds.
    ws->frmdati.MSFlexGrid1.setText(1, 5, "DIRECT");
    ws->frmdati.MSFlexGrid1.setText(1, 6, "1.7");
    ASSERT_TRUE(update(*ws).succeeded);
    EXPECT_EQ(ws->lens.IndexWL1[1], -1);
}

// The commands are enabled first, as ever; a failure then turns the analyses off again, so that none
// of them computes on a design the update could not compute (a beam of 1E+39 hung every geometric MTF).
TEST(CentralUpdate, AFailureChangesNothingButStillEnablesTheCommands) {
    auto ws = concaveMirror();
    ASSERT_TRUE(update(*ws).succeeded);
    const double efl = ws->paraxial.Efl;

    struct Case {
        const char* what;
        void (*spoil)(Workspace&);
    };
    const Case cases[] = {
        {"ray misses", [](Workspace& w) { w.frmdati.MSFlexGrid1.setText(1, 3, "0.005"); }},
        {"index 0", [](Workspace& w) { w.frmdati.MSFlexGrid1.setText(1, 6, "0"); }},
        {"no beam",
         [](Workspace& w) {
             w.frmdati.Text1.setText("0");
             w.frmdati.MSFlexGrid1.setText(1, 2, "0");
         }},
        {"count above the grid", [](Workspace& w) { w.frmdati.txtnumsup.setText("3"); }},
        {"negative count", [](Workspace& w) { w.frmdati.txtnumsup.setText("-1"); }},
        {"image heights without distance",
         [](Workspace& w) {
             w.frmdati.Option2.setValue(true);
             w.frmdati.Option1.setValue(false);
             w.frmdati.OptionImgHeight_Click();
         }},
    };
    for (const Case& c : cases) {
        auto spoilt = concaveMirror();
        ASSERT_TRUE(update(*spoilt).succeeded);
        c.spoil(*spoilt);
        // The beam box is changed to 70 unless the spoil set it to 0. Each failed run must
        // therefore still leave BeamHalfDiam at 50, which shows that no record was written.
        spoilt->frmdati.Text1.setText(spoilt->frmdati.Text1.text() == "0" ? "0" : "70");
        RecordingFrame frame;
        const CentralUpdateResult r = CmdUpdate_Click(*spoilt, frame);
        EXPECT_FALSE(r.succeeded) << c.what;
        // A failure returns exactly one message, kDataInputError.
        EXPECT_EQ(r.messages, std::vector<std::string>{std::string(kDataInputError)}) << c.what;
        // The commands are still enabled once, and the analyses are turned off once.
        EXPECT_EQ(frame.enabled, 1) << c.what;
        EXPECT_EQ(frame.analysesOff, 1) << c.what;
        EXPECT_EQ(spoilt->lens.BeamHalfDiam, 50) << c.what;
        EXPECT_EQ(spoilt->lens.Radius[1], -1000) << c.what;
        EXPECT_EQ(spoilt->paraxial.Efl, efl) << c.what;
        // The label keeps the result of the earlier successful update.
        EXPECT_EQ(spoilt->frmdati.Lblfocale.text(), "-500") << c.what;
    }
}

TEST(CentralUpdate, AutomaticSemiDiametersAreTheRayHeightPlusTheMargin) {
    // A mirror and a plane 200 mm in front of it, in the converging beam.
    auto ws = newDesign(2);
    typeRow(*ws, 1, "60", "-1000", "-200", true);
    typeRow(*ws, 2, "7", "0", "0", true);
    ws->frmdati.Text1.setText("50");
    ws->lens.SDMargin[1] = 1.5f;
    ws->lens.SDMargin[2] = 0.25f;
    GridModel& grid = ws->frmdati.MSFlexGrid1;
    // This background colour marks a semi-diameter cell as automatic. Such a cell is computed from
    // the ray height plus SDMargin and then rewritten.
    grid.setBackColor(1, 2, lens_grid::AutoSemiDiameterBack);
    grid.setBackColor(2, 2, lens_grid::AutoSemiDiameterBack);
    ASSERT_TRUE(update(*ws).succeeded);
    // On the mirror the ray height is the beam radius 50, plus the margin 1.5, written with three
    // decimals.
    EXPECT_DOUBLE_EQ(ws->lens.SemiDiam[1], 51.5);
    EXPECT_EQ(grid.text(1, 2), "51.500");
    // The rim rays of a beam focused 500 mm away are 3/5 of its radius from the axis after 200 mm.
    EXPECT_NEAR(ws->lens.SemiDiam[2], 30.25, 0.2);
    EXPECT_EQ(grid.text(2, 2), numtext::fixedText(ws->lens.SemiDiam[2], 3));

    // A fixed cell is read as typed and never rewritten.
    grid.setBackColor(2, 2, lens_grid::FixedSemiDiameterBack);
    grid.setText(2, 2, "40");
    ASSERT_TRUE(update(*ws).succeeded);
    EXPECT_EQ(ws->lens.SemiDiam[2], 40);
    EXPECT_EQ(grid.text(2, 2), "40");
}

TEST(CentralUpdate, ADesignWithoutEnvironmentIsCorrectedOnceAtTwentyDegrees) {
    auto ws = concaveMirror();
    ws->lens.Temperature = 0;
    ws->lens.Pressure = 0;
    const CentralUpdateResult r = update(*ws);
    ASSERT_TRUE(r.succeeded) << r.failure;
    // A temperature and pressure of 0 are replaced by 20 and 1, and the glass registers follow.
    // The result reports the correction only on that run.
    EXPECT_TRUE(r.environmentCorrected);
    EXPECT_EQ(ws->lens.Temperature, 20);
    EXPECT_EQ(ws->lens.Pressure, 1);
    EXPECT_EQ(ws->glassRegisters.Temperature, 20);
    // The correction leaves the typed radius as it was.
    EXPECT_EQ(ws->frmdati.MSFlexGrid1.text(1, 3), "-1000");
    EXPECT_FALSE(update(*ws).environmentCorrected);

    // A design on which the update fails reports it from the inner run and from the outer one.
    ws->lens.Temperature = 0;
    ws->lens.Pressure = 0;
    ws->frmdati.MSFlexGrid1.setText(1, 6, "0");
    ws->lens.IndexWL1[1] = 0;
    const CentralUpdateResult failed = update(*ws);
    EXPECT_FALSE(failed.succeeded);
    EXPECT_EQ(failed.messages.size(), 2u);
    // The environment is still set even though the update fails.
    EXPECT_EQ(ws->lens.Temperature, 20);
}
