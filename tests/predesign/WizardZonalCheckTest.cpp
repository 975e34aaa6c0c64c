#include "predesign/WizardZonalCheck.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace orvex;
using namespace orvex::predesign;

namespace {

// A concave spherical mirror of radius R, stop at the mirror, traced in three wavelengths alike.
LensSystem sphericalMirror(double radius) {
    LensSystem lens;
    lens.SurfaceCount = 1;
    lens.Radius[1] = radius;
    lens.IndexWL1[1] = lens.IndexWL2[1] = lens.IndexWL3[1] = -1;
    return lens;
}

// A ray parallel to the axis at height h on a sphere of radius R crosses the axis at R (1 - 1/(2 cos I))
// from the vertex, sin I = h / R.
double mirrorIntercept(double radius, double h) {
    const double sinI = h / radius;
    return radius * (1 - 1 / (2 * std::sqrt(1 - sinI * sinI)));
}

} // namespace

TEST(WizardZonalCheck, SphericalMirrorMatchesItsClosedForm) {
    const double R = -1000;
    const ZonalCheck check = traceZonalCheck(sphericalMirror(R), 100);
    ASSERT_TRUE(check.valid) << check.message;
    const double paraxial = mirrorIntercept(R, 1);
    EXPECT_NEAR(check.Bfl, paraxial, 1e-9);
    EXPECT_NEAR(check.Efl, -500, 1e-3);
    for (int z = 1; z <= 10; ++z) {
        const double h = 10.0 * z;
        const double L = mirrorIntercept(R, h);
        const double cosRatio = std::sqrt(1 - 1e-6) / std::sqrt(1 - (h / R) * (h / R));
        SCOPED_TRACE(z);
        EXPECT_NEAR(check.zones.LSAWL(1)[z], L - paraxial, 1e-9);
        EXPECT_NEAR(check.zones.InterceptWL(1)[z], L, 1e-9);
        // The stop at the mirror puts the exit pupil at its vertex: OSC = (l'/L)(cos I'p / cos I) - 1.
        EXPECT_NEAR(check.zones.OSCWL(1)[z], paraxial / L * cosRatio - 1, 1e-12);
        EXPECT_NEAR(check.zones.TSAWL(1)[z], -(L - paraxial) * std::tan(check.zones.AngleWL(1)[z]), 1e-12);
        EXPECT_NEAR(std::fabs(check.zones.AngleWL(1)[z]), 2 * std::asin(h / -R), 1e-12);
    }
    EXPECT_EQ(check.zones.LSAWL(1)[0], 0);
}

TEST(WizardZonalCheck, EqualWavelengthsGiveEqualCurvesAndColumns) {
    // A meniscus in front of a mirror, the glass of one index at all three wavelengths.
    LensSystem lens;
    lens.SurfaceCount = 3;
    const double radii[] = {-178.507, -184.306, -1000};
    const double thick[] = {10, 693.78, 0};
    const double index[] = {1.5168, 1, -1};
    for (int k = 1; k <= 3; ++k) {
        lens.Radius[k] = radii[k - 1];
        lens.Thickness[k] = thick[k - 1];
        lens.IndexWL1[k] = lens.IndexWL2[k] = lens.IndexWL3[k] = index[k - 1];
    }
    const ZonalCheck check = traceZonalCheck(lens, 50);
    ASSERT_TRUE(check.valid);
    for (int z = 0; z <= 10; ++z)
        for (int wl : {2, 3}) {
            EXPECT_EQ(check.zones.LSAWL(wl)[z], check.zones.LSAWL(1)[z]);
            EXPECT_EQ(check.zones.OSCWL(wl)[z], check.zones.OSCWL(1)[z]);
        }
    // Another blue index: the blue paraxial focus shift shows in zone 0 of wavelength 2 only.
    for (int k = 1; k <= 1; ++k)
        lens.IndexWL2[k] = 1.5224;
    const ZonalCheck blue = traceZonalCheck(lens, 50);
    ASSERT_TRUE(blue.valid);
    EXPECT_EQ(blue.zones.LSAWL(1)[0], 0);
    EXPECT_NE(blue.zones.LSAWL(2)[0], 0);
    EXPECT_EQ(blue.zones.LSAWL(3)[0], 0);
}

TEST(WizardZonalCheck, FailuresGiveAnInvalidCheckWithZeroedArraysAndAReason) {
    struct Case {
        const char* what;
        LensSystem lens;
        double zoneRadius;
    };
    LensSystem noIndex = sphericalMirror(-1000);
    noIndex.IndexWL3[1] = 0;
    const Case cases[] = {{"zone ray misses the mirror", sphericalMirror(-50), 100},
                          {"index 0 at wavelength 3", noIndex, 100},
                          {"no surfaces", LensSystem{}, 100}};
    for (const Case& c : cases) {
        const ZonalCheck check = traceZonalCheck(c.lens, c.zoneRadius);
        EXPECT_FALSE(check.valid) << c.what;
        EXPECT_FALSE(check.message.empty()) << c.what;
        for (int wl = 1; wl <= 3; ++wl)
            for (int z = 0; z <= 10; ++z)
                EXPECT_EQ(check.zones.LSAWL(wl)[z], 0) << c.what;
    }
}

TEST(WizardZonalCheck, FlatRadiusZeroIsTracedAsAPlane) {
    LensSystem lens = sphericalMirror(-1000);
    lens.SurfaceCount = 2;
    lens.Radius[2] = lens.Radius[1];
    lens.IndexWL1[2] = lens.IndexWL2[2] = lens.IndexWL3[2] = -1;
    lens.Radius[1] = 0; // a plane in air in front of the mirror
    lens.Thickness[1] = 100;
    lens.IndexWL1[1] = lens.IndexWL2[1] = lens.IndexWL3[1] = 1;
    const ZonalCheck check = traceZonalCheck(lens, 100);
    ASSERT_TRUE(check.valid);
    EXPECT_NEAR(check.zones.LSAWL(1)[10], mirrorIntercept(-1000, 100) - mirrorIntercept(-1000, 1), 1e-9);
}

TEST(WizardZonalCheck, TableRunsFromTheRimDownWithTheOscNegatedAndThePlotScaleFitsTheLargestLsa) {
    ZonalTrace zones;
    for (int z = 1; z <= 10; ++z)
        zones.OSCWL(1)[z] = 0.0001 * z;
    zones.LSAWL(3)[7] = -0.2950;
    zones.LSAWL(2)[2] = 0.1;
    const std::vector<OscTableLine> table = zonalOscTable(zones);
    ASSERT_EQ(table.size(), 10u);
    EXPECT_EQ(table.front().zone, "100");
    EXPECT_EQ(table.front().y, 0);
    EXPECT_EQ(table.front().osc[0], "-0.001000");
    EXPECT_EQ(table.front().osc[1], "0.000000");
    EXPECT_EQ(table.back().zone, "10");
    EXPECT_EQ(table.back().y, 2250);
    EXPECT_EQ(table.back().osc[0], "-0.000100");

    const LsaPlotScale scale = zonalLsaScale(zones);
    EXPECT_DOUBLE_EQ(scale.maxLsa, 0.2950);
    EXPECT_EQ(scale.left, "-0.300");
    EXPECT_EQ(scale.right, "0.300");
}
