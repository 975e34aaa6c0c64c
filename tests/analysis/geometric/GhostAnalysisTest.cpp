#include "analysis/geometric/GhostAnalysis.h"
#include "AberrationDesigns.h"
#include "GeometricDesigns.h"
#include "analysis/geometric/GhostTrace.h"
#include "base/NumberText.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <numbers>
#include <utility>

namespace orvex::analysis {
namespace {

using geometric_designs::addSurface;

// A flat plate of index 1.5, 10 mm thick, semi-diameter 20, in a 5 mm beam from infinity.
LensSystem plate() {
    LensSystem lens;
    lens.WLCount = 1;
    lens.IndexWL1[0] = 1;
    addSurface(lens, 0, 10, 20);
    lens.IndexWL1[1] = 1.5;
    addSurface(lens, 0, 0, 20);
    lens.BeamHalfDiam = 5;
    lens.FieldY4 = 1;
    return lens;
}

ParaxialData plateParaxial() {
    ParaxialData p;
    p.ImageHeight = 20;
    return p;
}

GhostInputs plateInputs() {
    GhostInputs in;
    in.actualBflMm = 50;
    for (int i = 1; i <= 3; ++i)
        in.Refl[i] = 0.01;
    return in;
}

TEST(GhostAnalysis, PlateGivesThreeCollimatedGhostsInPairOrder) {
    const LensSystem lens = plate();
    GhostRandom random;
    auto set = std::make_unique<PupilRaySet>();
    const GhostAnalysisResult r = RunGhostAnalysis(lens, plateParaxial(), plateInputs(), random, *set);
    ASSERT_TRUE(r.valid) << r.status;
    ASSERT_EQ(r.rows.size(), 3u);
    const int pairs[3][2] = {{3, 1}, {3, 2}, {2, 1}};
    double cumulative = 0;
    for (std::size_t k = 0; k < 3; ++k) {
        const GhostRow& row = r.rows[k];
        EXPECT_EQ(row.mirrorSurf1, pairs[k][0]);
        EXPECT_EQ(row.mirrorSurf2, pairs[k][1]);
        // The plate keeps the beam parallel: the ghost is as wide as the random sample of the beam, which
        // lies inside it, and never focuses.
        EXPECT_EQ(row.landing.raysPassed, 1001);
        EXPECT_EQ(row.cells[6], "100.00");
        EXPECT_LE(row.blurDiameter, 10 + 1e-9);
        EXPECT_GT(row.blurDiameter, 9.7);
        EXPECT_GT(std::fabs(row.focal.efl), 99999); // flat surfaces of a huge radius: all but afocal
        EXPECT_NEAR(row.relIntensity, 0.02 * 0.02 * 1e-4 / (row.blurDiameter * row.blurDiameter), 1e-15);
        cumulative += numtext::readNumber(row.cells[7]);
        EXPECT_NEAR(numtext::readNumber(row.cells[8]), cumulative, cumulative * 0.01);
    }
    // Field 1 is on the axis: the chief ray of each ghost lands on the centre.
    EXPECT_EQ(r.rows[0].cells[3], "0.000");
    EXPECT_EQ(set->Count, 1000);
    EXPECT_EQ(r.sortedRows.size(), 3u);
}

TEST(GhostAnalysis, RefusesWithoutHalfFieldImageHeightOrWithFullObstruction) {
    GhostRandom random;
    auto set = std::make_unique<PupilRaySet>();
    LensSystem noField = plate();
    noField.FieldY4 = 0;
    EXPECT_EQ(RunGhostAnalysis(noField, plateParaxial(), plateInputs(), random, *set).status,
              "Enter Half-Field!");
    ParaxialData noImage = plateParaxial();
    noImage.ImageHeight = 0;
    EXPECT_FALSE(RunGhostAnalysis(plate(), noImage, plateInputs(), random, *set).valid);
    GhostInputs full = plateInputs();
    full.obstruction = 1;
    EXPECT_FALSE(RunGhostAnalysis(plate(), plateParaxial(), full, random, *set).valid);
}

// Ten plates: 210 pairs. The run reports how far it is, and a STOP keeps the pairs traced so far, in
// table order and as a whole run gives them, with a status that says the table is partial.
TEST(GhostAnalysis, ReportsProgressAndStopsBetweenPairs) {
    LensSystem lens;
    lens.WLCount = 1;
    lens.IndexWL1[0] = 1;
    for (int k = 0; k < 10; ++k) {
        addSurface(lens, 0, 2, 20);
        lens.IndexWL1[lens.SurfaceCount] = 1.5;
        addSurface(lens, 0, 3, 20);
    }
    lens.BeamHalfDiam = 5;
    lens.FieldY4 = 1;
    GhostInputs in = plateInputs();
    for (int i = 1; i <= 21; ++i)
        in.Refl[i] = 0.01;
    auto set = std::make_unique<PupilRaySet>();

    GhostRandom random;
    SilentProgress silent;
    const GhostAnalysisResult whole = RunGhostAnalysis(lens, plateParaxial(), in, random, *set, silent);
    ASSERT_EQ(whole.rows.size(), 210u);
    EXPECT_EQ(silent.fraction(), 1);
    EXPECT_GT(silent.reports(), 1);
    EXPECT_TRUE(whole.status.empty());

    // Asks to stop once the first batch is reported.
    class StopAfterFirstBatch final : public Progress {
      public:
        void report(double) override { m_reported = true; }
        bool stopRequested() override { return m_reported; }

      private:
        bool m_reported = false;
    } stop;
    GhostRandom again;
    const GhostAnalysisResult part = RunGhostAnalysis(lens, plateParaxial(), in, again, *set, stop);
    ASSERT_TRUE(part.valid);
    ASSERT_GT(part.rows.size(), 0u);
    ASSERT_LT(part.rows.size(), 210u);
    EXPECT_EQ(part.status,
              "Stopped: only the first " + std::to_string(part.rows.size()) + " ghosts are listed");
    for (std::size_t k = 0; k < part.rows.size(); ++k) {
        EXPECT_EQ(part.rows[k].mirrorSurf1, whole.rows[k].mirrorSurf1);
        EXPECT_EQ(part.rows[k].mirrorSurf2, whole.rows[k].mirrorSurf2);
        EXPECT_EQ(part.rows[k].cells, whole.rows[k].cells);
    }
}

TEST(GhostAnalysis, MirrorsNeverReflectFirstAndScreensTakeNoPart) {
    LensSystem lens = plate();
    addSurface(lens, 0, 5, 20, surface_type::ObsScreen); // surface 3
    lens.IndexWL1[3] = 1;
    lens.SemiDiam[3] = 1;
    GhostInputs in = plateInputs();
    in.Refl[4] = 0.2;
    GhostRandom random;
    auto set = std::make_unique<PupilRaySet>();
    const GhostAnalysisResult r = RunGhostAnalysis(lens, plateParaxial(), in, random, *set);
    ASSERT_TRUE(r.valid);
    for (const GhostRow& row : r.rows) {
        EXPECT_NE(row.mirrorSurf1, 3);
        EXPECT_NE(row.mirrorSurf2, 3);
    }
    EXPECT_EQ(r.rows.size(), 3u); // (4,1), (4,2), (2,1)
}

TEST(GhostSample, IsFixedFromTheStartAndContinuesBetweenAnalyses) {
    GhostRandom a, b;
    auto first = std::make_unique<PupilRaySet>();
    auto again = std::make_unique<PupilRaySet>();
    BuildGhostSample(5, a, *first);
    BuildGhostSample(5, b, *again);
    for (int k = 0; k <= 1000; ++k)
        ASSERT_EQ(first->PupilY[k], again->PupilY[k]);
    BuildGhostSample(5, a, *again);
    EXPECT_NE(first->PupilY[1], again->PupilY[1]);
    for (int k = 1; k <= 1000; ++k) {
        const double x = again->PupilX[k], y = again->PupilY[k];
        EXPECT_LE(x * x + y * y, 25.1 + 1e-9);
        EXPECT_GE(std::fabs(y), 0.05);
        EXPECT_GE(std::fabs(x), 0.05);
    }
}

// The sample lies inside the beam whatever its size: an allowance of 0.1 mm^2 on the circle once took in
// points out to 1.05 times the radius of a 1 mm beam.
TEST(GhostSample, LiesInsideTheBeamAtAnyScale) {
    for (double radius : {0.5, 1.0, 5.0, 50.0, 200.0}) {
        GhostRandom random;
        auto set = std::make_unique<PupilRaySet>();
        BuildGhostSample(radius, random, *set);
        double largest = 0;
        for (int k = 1; k <= 1000; ++k)
            largest = std::max(largest, std::hypot(set->PupilX[k], set->PupilY[k]));
        EXPECT_LE(largest, radius * (1 + 1e-12)) << radius;
        EXPECT_GT(largest, 0.95 * radius) << radius;
    }
}

TEST(GhostFocal, ActualBflShiftsEveryGhostFocusButNotItsEfl) {
    const LensSystem lens = geometric_designs::bk7Singlet();
    const auto near = MakeGhostSystem(lens, 5, 90);
    const auto far = MakeGhostSystem(lens, 5, 95);
    const GhostFocal a = GhostFocalData(*near, 2, 1);
    const GhostFocal b = GhostFocalData(*far, 2, 1);
    EXPECT_NEAR(a.bfl - b.bfl, 5, 1e-3);
    EXPECT_FLOAT_EQ(a.efl, b.efl);
    // Both reflections inside the glass: a strong positive ghost, shorter than the lens itself.
    EXPECT_GT(a.efl, 0);
    EXPECT_LT(a.efl, 100);
}

TEST(DoubleBounce, EmptyPairIsThePlainForwardTrace) {
    const LensSystem lens = geometric_designs::bk7Singlet();
    ParaxialData p;
    const auto ghost = MakeGhostSystem(lens, 5, 96.7);
    auto set = std::make_unique<PupilRaySet>();
    GhostRandom random;
    BuildGhostSample(lens.BeamHalfDiam, random, *set);
    GhostLanding out;
    TraceDoubleBounce(*ghost, 0, 0, 0, 0, GhostStartFromField(0, 0, 0, 0), *set, out);
    EXPECT_EQ(out.raysPassed, 1001);
    EXPECT_NEAR(out.Y[0], 0, 1e-12);
    const double span = *std::max_element(out.Y.begin() + 1, out.Y.begin() + 1002) -
                        *std::min_element(out.Y.begin() + 1, out.Y.begin() + 1002);
    EXPECT_LT(span, 0.5); // near focus
}

TEST(DoubleBounce, RaysLandingBeyondTheImageHeightAreBlocked) {
    const LensSystem lens = plate();
    const auto ghost = MakeGhostSystem(lens, 2, 50); // image plane of radius 2 in a 5 mm beam
    auto set = std::make_unique<PupilRaySet>();
    GhostRandom random;
    BuildGhostSample(lens.BeamHalfDiam, random, *set);
    GhostLanding out;
    TraceDoubleBounce(*ghost, 2, 1, 0, 0, GhostStartFromField(0, 0, 0, 0), *set, out);
    EXPECT_GT(out.raysPassed, 0);
    EXPECT_LT(out.raysPassed, 400);
    EXPECT_EQ(out.raysPassed + out.raysBlocked, 1001);
    for (int k = 1; k <= out.raysPassed; ++k)
        EXPECT_LE(std::hypot(out.X[k], out.Y[k]), 2.1);
}

// A pupil sample of the given points after the chief ray.
std::unique_ptr<PupilRaySet> sampleOf(std::initializer_list<std::array<double, 2>> points) {
    auto set = std::make_unique<PupilRaySet>();
    int k = 0;
    for (const auto& [x, y] : points) {
        ++k;
        set->PupilX[k] = x;
        set->PupilY[k] = y;
    }
    set->Count = static_cast<float>(k);
    return set;
}

// Going back, a ray leaves the frames it entered going forward. A plate tilted by 5 degrees, with a dummy
// surface after it restoring the axis, sends its internal ghost out parallel to the beam, as any plate
// does; it once came out 7.5 degrees off.
TEST(DoubleBounce, GhostOfATiltedPlateLeavesParallelToTheBeam) {
    LensSystem lens = plate();
    lens.Thickness[2] = 5;
    addSurface(lens, 0, 0, 50);
    const double tilt = 5 * std::numbers::pi / 180;
    lens.WorkTiltA[1] = tilt;
    lens.WorkTiltA[3] = -tilt;
    const auto ghost = MakeGhostSystem(lens, 20, 50);
    const auto set = sampleOf({{0, 2}, {1, -1}, {-2, 0}});
    for (int s1 : {0, 2}) {
        GhostLanding near;
        GhostLanding far;
        TraceDoubleBounce(*ghost, s1, s1 - 1, 0, 0, GhostStartFromField(0, 0, 0, 0), *set, near);
        TraceDoubleBounce(*ghost, s1, s1 - 1, 0, 100, GhostStartFromField(0, 0, 0, 0), *set, far);
        ASSERT_EQ(near.raysPassed, 4) << s1;
        ASSERT_EQ(far.raysPassed, 4) << s1;
        for (int k = 1; k <= 4; ++k) {
            EXPECT_NEAR(far.Y[k], near.Y[k], 1e-9) << s1 << " " << k;
            EXPECT_NEAR(far.X[k], near.X[k], 1e-9) << s1 << " " << k;
        }
    }
}

// A lens decentred as a whole gives the ghosts of the centred lens in a beam moved the other way, in
// the lens's own frame; the backward legs once applied the decentre a second time.
TEST(DoubleBounce, DecentredLensGivesTheGhostsOfTheCentredOne) {
    LensSystem lens = geometric_designs::bk7Singlet();
    const auto centred = MakeGhostSystem(lens, 30, 96.7);
    lens.DecenterY[1] = 0.5f;
    lens.DecenterX[1] = -0.2f;
    const auto decentred = MakeGhostSystem(lens, 30, 96.7);
    auto moved = std::make_unique<PupilRaySet>();
    GhostRandom random;
    BuildGhostSample(lens.BeamHalfDiam, random, *moved);
    auto set = std::make_unique<PupilRaySet>(*moved);
    for (int k = 0; k <= 1000; ++k) {
        moved->PupilY[k] -= lens.DecenterY[1];
        moved->PupilX[k] -= lens.DecenterX[1];
    }
    const GhostStart start = GhostStartFromField(2, 0, 0, 0);
    for (auto [s1, s2] : {std::pair{2, 1}, std::pair{3, 1}, std::pair{3, 2}}) {
        GhostLanding expected;
        GhostLanding landed;
        TraceDoubleBounce(*centred, s1, s2, 0, 0, start, *moved, expected);
        TraceDoubleBounce(*decentred, s1, s2, 0, 0, start, *set, landed);
        ASSERT_GT(expected.raysPassed, 0) << s1 << s2;
        ASSERT_EQ(landed.raysPassed, expected.raysPassed) << s1 << s2;
        for (int k = 0; k <= expected.raysPassed; ++k) {
            EXPECT_NEAR(landed.Y[k], expected.Y[k], 1e-9) << s1 << s2 << " " << k;
            EXPECT_NEAR(landed.X[k], expected.X[k], 1e-9) << s1 << s2 << " " << k;
        }
    }
}

// In the Newtonian, light that the focal plane sends back goes by the diagonal to the primary, leaves it
// near parallel to the axis and comes by the diagonal to the focal plane again. The diagonal only folds
// the path: the same telescope unfolded, with a plain surface in its place, gives the same ghost, on
// the axis (where each ray lands as far from the centre as it entered, on the other side) and off it.
TEST(DoubleBounce, NewtonianFocalPlaneGhostIsTheGhostOfTheUnfoldedTelescope) {
    const auto ws = test::referenceDesign("Newtonian");
    const LensSystem& folded = ws->lens;
    ASSERT_EQ(folded.SurfaceCount, 3);
    LensSystem unfolded = folded;
    unfolded.WorkTiltA[3] = 0;
    unfolded.IndexWL1[3] = unfolded.IndexWL1[2];
    unfolded.SemiDiam[3] = 100;
    const auto foldedGhost = MakeGhostSystem(folded, 100, ws->paraxial.Bfl);
    const auto unfoldedGhost = MakeGhostSystem(unfolded, 100, -ws->paraxial.Bfl);
    // Outside the diagonal's shadow and inside its outline.
    const auto set = sampleOf({{30, 0}, {29, -5}, {-28, 6}, {-29, -3}});
    for (double field : {0.0, 0.5}) {
        GhostLanding expected;
        GhostLanding out;
        const GhostStart start = GhostStartFromField(field, 0, 0, 0);
        TraceDoubleBounce(*unfoldedGhost, 4, 2, 0, 0, start, *set, expected);
        TraceDoubleBounce(*foldedGhost, 4, 2, 0, 0, start, *set, out);
        ASSERT_EQ(expected.raysPassed, 5) << field;
        ASSERT_EQ(out.raysPassed, 5) << field;
        for (int k = 1; k <= 5; ++k) {
            EXPECT_NEAR(out.X[k], expected.X[k], 1e-6) << field << " " << k;
            EXPECT_NEAR(out.Y[k], expected.Y[k], 1e-6) << field << " " << k;
            if (field == 0 && k > 1) {
                EXPECT_NEAR(out.X[k], -set->PupilX[k - 1], 1e-6) << k;
                EXPECT_NEAR(out.Y[k], -set->PupilY[k - 1], 1e-6) << k;
            }
        }
    }
}

// The Newtonian's image plane reflects back to the diagonal, which sends the light back down the tube:
// parallel to the image plane, which it never meets. It once landed 2.77e17 mm off and, with the
// blur that gave, was marked as the strongest ghost.
TEST(GhostAnalysis, ARayLeavingParallelToTheImagePlaneMissesIt) {
    const auto ws = test::referenceDesign("Newtonian");
    GhostInputs in;
    in.actualBflMm = ws->paraxial.Bfl;
    in.Refl[1] = 0;
    in.Refl[2] = in.Refl[3] = 0.88;
    in.Refl[4] = 0.2;
    for (int field = 0; field <= 3; ++field) {
        in.fieldChoice = field;
        GhostRandom random;
        auto set = std::make_unique<PupilRaySet>();
        const GhostAnalysisResult result = RunGhostAnalysis(ws->lens, ws->paraxial, in, random, *set);
        ASSERT_TRUE(result.valid) << result.status;
        for (const GhostRow& row : result.rows) {
            EXPECT_LT(row.blurDiameter, 1e4) << row.mirrorSurf1 << "|" << row.mirrorSurf2;
            if (row.mirrorSurf1 == 4 && row.mirrorSurf2 == 3) {
                EXPECT_EQ(row.landing.raysPassed, 0) << field;
                EXPECT_EQ(row.relIntensity, 0) << field;
                // Off the axis the chief ray meets the plane's extension tens of metres off, where the
                // plane as drawn is not; on the axis it runs exactly parallel and meets it nowhere.
                if (field == 0) {
                    EXPECT_EQ(row.blurHeight, 0);
                }
            }
        }
    }
}

// The analysis traces each ray once over the way the ghosts of one first surface share (to it, and back
// as far as the front-most second surface); every ghost must land exactly where its whole double bounce,
// traced alone, puts it: the table's figures and texts come from those points alone. The Newtonian turns
// at a tilted diagonal; the lenses refract.
TEST(GhostAnalysis, SharedWaysLandEveryRayWhereTheWholePathDoes) {
    for (const char* name : {"Newtonian", "CookeTriplet", "Cassegrain"}) {
        const auto ws = test::referenceDesign(name);
        GhostInputs in;
        in.actualBflMm = ws->paraxial.Bfl;
        for (int i = 1; i <= ws->lens.SurfaceCount + 1; ++i)
            in.Refl[i] = 0.04;
        int landed = 0;
        for (int field = 0; field <= 3; ++field) {
            in.fieldChoice = field;
            GhostRandom random;
            auto set = std::make_unique<PupilRaySet>();
            const GhostAnalysisResult result = RunGhostAnalysis(ws->lens, ws->paraxial, in, random, *set);
            ASSERT_TRUE(result.valid) << name << " " << result.status;
            ASSERT_FALSE(result.rows.empty()) << name;
            const auto ghost = MakeGhostSystem(ws->lens, ws->paraxial.ImageHeight, in.actualBflMm);
            for (const GhostRow& row : result.rows) {
                GhostLanding whole;
                TraceDoubleBounce(*ghost, row.mirrorSurf1, row.mirrorSurf2, 0, 0, result.start, *set, whole);
                const std::string where = std::string(name) + " field " + std::to_string(field) + " " +
                                          std::to_string(row.mirrorSurf1) + "|" +
                                          std::to_string(row.mirrorSurf2);
                ASSERT_EQ(row.landing.raysPassed, whole.raysPassed) << where;
                ASSERT_EQ(row.landing.raysBlocked, whole.raysBlocked) << where;
                for (int k = 0; k <= whole.raysPassed; ++k) {
                    const auto slot = static_cast<std::size_t>(k);
                    ASSERT_EQ(row.landing.Y[slot], whole.Y[slot]) << where << " ray " << k;
                    ASSERT_EQ(row.landing.X[slot], whole.X[slot]) << where << " ray " << k;
                }
                landed += whole.raysPassed;
            }
        }
        EXPECT_GT(landed, 0) << name;
    }
}

// A concave mirror tilted by a sends the beam off at 2a to its focal plane. The focal plane's ghost
// comes back to the vertex along the chief ray, leaves the mirror along the beam's own axis and so meets
// the focal plane 100 tan 2a from its centre; the mirror entered as an untilted one between two surfaces
// that turn the axis by a gives the same. The backward leg once put this ghost on the centre.
TEST(DoubleBounce, FocalPlaneGhostOfATiltedMirrorLandsOffCentre) {
    const double a = 3 * std::numbers::pi / 180;
    LensSystem tilted;
    tilted.IndexWL1[0] = 1;
    addSurface(tilted, -200, -100, 30);
    tilted.IndexWL1[1] = -1;
    tilted.WorkTiltA[1] = a;
    LensSystem turned;
    turned.IndexWL1[0] = 1;
    addSurface(turned, 0, 0, 100);
    addSurface(turned, -200, 0, 30);
    turned.IndexWL1[2] = -1;
    addSurface(turned, 0, -100, 100);
    turned.IndexWL1[3] = -1;
    turned.WorkTiltA[1] = a;
    turned.WorkTiltA[3] = a;
    const auto set = sampleOf({{0, 5}, {3, -4}});
    for (auto [lens, mirror] : {std::pair{&tilted, 1}, std::pair{&turned, 2}}) {
        const auto ghost = MakeGhostSystem(*lens, 50, -100);
        const int image = ghost->SurfaceCount;
        GhostLanding out;
        TraceDoubleBounce(*ghost, image, mirror, 0, 0, GhostStartFromField(0, 0, 0, 0), *set, out);
        EXPECT_EQ(out.raysPassed, 3) << image;
        EXPECT_NEAR(out.X[0], 0, 1e-9) << image;
        EXPECT_NEAR(std::fabs(out.Y[0]), 100 * std::tan(2 * a), 1e-6) << image;
    }
}

TEST(GhostColour, ClassesRunFromBlackToRed) {
    EXPECT_EQ(GhostIntensityColour(0, 0, 1, 7), 0x000000u);
    EXPECT_EQ(GhostIntensityColour(1, 0, 1, 7), 0x0000FFu);
    EXPECT_EQ(GhostIntensityColour(1.5, 0, 1, 7), 0x0080FFu);
    EXPECT_EQ(GhostIntensityColour(3, 0, 1, 7), 0x00FF00u);
    EXPECT_EQ(GhostIntensityColour(5, 0, 1, 7), 0xFF0000u);
    EXPECT_EQ(GhostIntensityColour(5.5, 0, 1, 7), 7u);
}

TEST(GhostList, FieldsAtFixedColumnsAndOverlongCellsWrap) {
    GhostCells row = {"4", "1", "0.123", "1.000", "-12.34", "5.00", "100.00", "1.23E-05", "1.23E-05"};
    GhostCells wide = row;
    wide[2] = "123456789012.000"; // runs into column 25
    const std::string text = GhostListText({row, wide, GhostCells{}});
    const std::string heading = "SRF1.-SRF2--BLUR DIAM.--BLUR HEIGHT--GHOST EFL--GHOST BFL--% RAY PASSED--"
                                "REL.INTENSITY--CUMULATIVE INT.\r\n\r\n\r\n";
    ASSERT_EQ(text.substr(0, heading.size()), heading);
    std::string expected =
        " 4     1    0.123       1.000        -12.34      5.00         100.00      1.23E-05       "
        "1.23E-05\r\n";
    expected += " 4     1    123456789012.000\r\n" + std::string(24, ' ') +
                "1.000        -12.34      5.00         "
                "100.00      1.23E-05       1.23E-05\r\n";
    expected += std::string(89, ' ') + "\r\n";
    EXPECT_EQ(text.substr(heading.size()), expected);
}

TEST(ScientificText, RuntimeScientificForm) {
    EXPECT_EQ(numtext::scientificText(0), "0.00E+00");
    EXPECT_EQ(numtext::scientificText(0.000123456), "1.23E-04");
    EXPECT_EQ(numtext::scientificText(9.996), "1.00E+01");
    EXPECT_EQ(numtext::scientificText(-4.5e12), "-4.50E+12");
    EXPECT_EQ(numtext::scientificText(2.5e-100), "2.50E-100");
}

} // namespace
} // namespace orvex::analysis
