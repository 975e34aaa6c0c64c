/*
 * Exercises the vignetting grid, CalcVignetting and CalcRelativeIllumination on small air systems
 * built below. Collimated beams are cut by semi-diameters, obscuration screens or a sphere the
 * rays miss. Each calculation fills a caller-owned PupilRaySet. The illumination cases pass on the
 * field angles and full field that CalcVignetting returned, so the two run in that order. Results
 * are read per field point 1..11 as percentages, effective f-numbers and their fixed-point text.
 */
#include "analysis/geometric/VignettingField.h"
#include "GeometricDesigns.h"
#include "base/NumberText.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace orvex::analysis {
namespace {

using geometric_designs::addSurface;

// Two flat air surfaces t apart, semi-diameters sd1 and sd2, beam half-diameter h, object at infinity.
LensSystem airWindow(double h, double t, double sd1, double sd2) {
    // An index of 1 at the only wavelength makes both gaps air, so rays run straight from the
    // first surface to the second, t behind it.
    LensSystem lens;
    lens.WLCount = 1;
    lens.IndexWL1[0] = 1;
    addSurface(lens, 0, t, sd1);
    addSurface(lens, 0, 0, sd2);
    lens.BeamHalfDiam = h;
    return lens;
}

ParaxialData paraxialWithEfl(double efl) {
    // Only Efl and ImageHeight are set; the failure test also sets EntrancePupil on a copy.
    ParaxialData p;
    p.Efl = efl;
    p.ImageHeight = 10;
    return p;
}

// Each field point's one-decimal text is followed by a space, as in the expected row strings.
std::string illuminationRow(const IlluminationResult& r) {
    std::string row;
    for (int k = 1; k <= kVignettingFieldPoints; ++k)
        row += numtext::fixedText(r.RelativeIllumination[k], 1) + " ";
    return row;
}

TEST(VignettingGrid, DensityChoicesGiveTheGridCounts) {
    auto set = std::make_unique<PupilRaySet>();
    const int expected[3] = {529, 1009, 1961};
    for (int choice = 0; choice < 3; ++choice) {
        BuildVignettingGrid(2, vignettingGridHalf(choice), *set);
        EXPECT_EQ(set->Count, expected[choice]);
        EXPECT_EQ(set->PupilY[0], 0);
        // Slot 0 is the centre ray at PupilY 0; the grid starts in slot 1 at the top of the pupil
        // radius 2.
        EXPECT_DOUBLE_EQ(set->PupilY[1], 2); // first row from the top, at x = 0
        EXPECT_NEAR(set->PupilX[1], 0, 1e-12);
    }
}

TEST(Vignetting, UnobstructedSystemIsNotVignettedAndKeepsTheFullBeamFNumber) {
    LensSystem lens = airWindow(5, 10, 15, 15);
    lens.FieldY4 = 10;
    auto set = std::make_unique<PupilRaySet>();
    const VignettingResult r = CalcVignetting(lens, paraxialWithEfl(100), 13, *set);
    ASSERT_TRUE(r.valid) << r.status;
    ASSERT_EQ(r.fNumberCount, 11);
    for (int k = 1; k <= 11; ++k) {
        EXPECT_EQ(r.VignettingPct[k], 0) << k;
        // Efl 100 over a 10 mm beam diameter gives f/10 at every point.
        EXPECT_EQ(numtext::fixedText(r.EffFNumber[k], 2), "10.00");
    }
    EXPECT_EQ(set->PassedCount, 530); // centre ray on top of the grid
}

TEST(Vignetting, CentralObscurationStopsItsShareOfTheArea) {
    // An obscuration screen stops heights strictly between its inner radius and its semi-diameter.
    struct Case {
        double inner, outer, share;
    } cases[] = {{0, 5, 0.25}, {3, 5, 0.16}, {0, 2, 0.04}};
    for (const Case& c : cases) {
        LensSystem lens = airWindow(10, 5, 0, 20);
        lens.SurfaceType[1] = surface_type::ObsScreen;
        lens.SemiDiam[1] = c.outer;
        lens.ObsInner[1] = c.inner;
        auto set = std::make_unique<PupilRaySet>();
        const VignettingResult r = CalcVignetting(lens, paraxialWithEfl(100), 25, *set);
        ASSERT_TRUE(r.valid);
        EXPECT_NEAR(r.VignettingPct[1] / 100, c.share, 0.012) << c.inner << " " << c.outer;
        // The effective f-number is Efl / (2h) = 5, raised by the root of the unvignetted area
        // fraction.
        EXPECT_NEAR(r.EffFNumber[1], 100 / (20 * std::sqrt(1 - r.VignettingPct[1] / 100)), 1e-9);
    }
}

TEST(Vignetting, FullyVignettedPointEndsTheFNumberRow) {
    // 100 mm behind the entrance, a 5.3 mm aperture loses the whole 5 mm beam once it moves by 10.4 mm;
    // a single ray left (the centre ray counted on top of the grid) already reads 100.
    LensSystem lens = airWindow(5, 100, 15, 5.3);
    lens.FieldY4 = 10;
    auto set = std::make_unique<PupilRaySet>();
    const VignettingResult r = CalcVignetting(lens, paraxialWithEfl(100), 13, *set);
    ASSERT_TRUE(r.valid);
    EXPECT_EQ(r.VignettingPct[1], 0);
    EXPECT_GT(r.VignettingPct[2], 0);
    EXPECT_LT(r.VignettingPct[6], 100);
    // Point 7 is fully vignetted, so the f-number row holds only points 1 to 6.
    EXPECT_EQ(r.VignettingPct[7], 100);
    EXPECT_EQ(r.fNumberCount, 6);
}

TEST(Vignetting, RaysThatMissASurfaceCountAsStopped) {
    LensSystem lens = airWindow(5, 1, 20, 20);
    lens.Radius[2] = 3; // parallel rays above 3 mm miss this sphere
    auto set = std::make_unique<PupilRaySet>();
    const VignettingResult r = CalcVignetting(lens, paraxialWithEfl(100), 25, *set);
    ASSERT_TRUE(r.valid);
    // A beam of radius 5 keeping only heights up to 3 loses 1 - 9 / 25 = 64% of its area.
    EXPECT_NEAR(r.VignettingPct[1], 64, 1.5);
}

TEST(RelativeIllumination, WithoutVignettingIsTheCosFourthLaw) {
    struct Case {
        double fieldY, fieldX, objectDistance, objectHeight;
        const char* row;
    } cases[] = {
        {10, 0, 0, 0, "100.0 99.9 99.8 99.5 99.0 98.5 97.8 97.1 96.2 95.2 94.1 "},
        {10, 0, 100, 10, "100.0 100.0 99.9 99.8 99.7 99.5 99.3 99.0 98.7 98.4 98.0 "},
        {0, 0, 0, 0, "100.0 100.0 100.0 100.0 100.0 100.0 100.0 100.0 100.0 100.0 100.0 "},
    };
    for (const Case& c : cases) {
        LensSystem lens = airWindow(5, 10, 15, 15);
        lens.FieldY4 = c.fieldY;
        lens.FieldX4 = c.fieldX;
        lens.ObjectDistance = c.objectDistance;
        lens.ObjectHeight = c.objectHeight;
        auto set = std::make_unique<PupilRaySet>();
        const ParaxialData p = paraxialWithEfl(100);
        const VignettingResult v = CalcVignetting(lens, p, 13, *set);
        const IlluminationResult r =
            CalcRelativeIllumination(lens, p, 13, v.fieldAngleY, v.fieldAngleX, v.fullFieldY, *set);
        ASSERT_TRUE(r.valid) << r.status;
        EXPECT_EQ(illuminationRow(r), c.row);
        EXPECT_EQ(r.Transmission[1], 100); // 530 of 529 is held at 100
        // The exit pupil of these windows is read at -10 with the beam radius 5.
        EXPECT_NEAR(r.exitPupilDistance, -10, 1e-9);
        EXPECT_NEAR(r.exitPupilRadius, 5, 1e-9);
    }
}

TEST(RelativeIllumination, FieldAngleComponentsAddInQuadrature) {
    LensSystem lens = airWindow(5, 10, 15, 15);
    lens.FieldY4 = 3;
    lens.FieldX4 = 4;
    auto set = std::make_unique<PupilRaySet>();
    const IlluminationResult r =
        CalcRelativeIllumination(lens, paraxialWithEfl(100), 13, 3 * M_PI / 180, 4 * M_PI / 180, 3, *set);
    ASSERT_TRUE(r.valid);
    // 3 and 4 degrees add to 5 degrees in quadrature; cos^4(5 degrees) = 0.9849, read as 98.5.
    EXPECT_EQ(numtext::fixedText(r.RelativeIllumination[11], 1), "98.5");
}

TEST(RelativeIllumination, FailuresReportAndLeaveNoRow) {
    auto set = std::make_unique<PupilRaySet>();
    // A screen over the whole axial beam.
    LensSystem blocked = airWindow(5, 10, 0, 15);
    blocked.SurfaceType[1] = surface_type::ObsScreen;
    blocked.SemiDiam[1] = 50;
    // An inner radius of -1 lets the screen stop every height from 0 up to 50, the whole 5 mm
    // beam.
    blocked.ObsInner[1] = -1;
    IlluminationResult r = CalcRelativeIllumination(blocked, paraxialWithEfl(100), 13, 0.1, 0, 5, *set);
    EXPECT_FALSE(r.valid);
    EXPECT_FALSE(r.status.empty());
    // A finite object on the entrance-pupil plane.
    LensSystem finite = airWindow(5, 10, 15, 15);
    finite.ObjectDistance = 20;
    ParaxialData p = paraxialWithEfl(100);
    // The object at 20 lies on the entrance-pupil plane, also at 20.
    p.EntrancePupil = 20;
    r = CalcRelativeIllumination(finite, p, 13, 0, 0, 5, *set);
    EXPECT_FALSE(r.valid);
}

} // namespace
} // namespace orvex::analysis
