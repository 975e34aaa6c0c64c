/*
 * Checks the optical path difference fans and the tables and text built from them. opdFanSamples
 * lays out both fans in one array: samples 1 to 21 run the tangential fan from +beam to -beam in
 * Y, and samples 22 to 42 run the sagittal fan from +beam to -beam in X, in steps of a tenth of
 * the beam, with samples 0 and 43 left at zero. computeOpdFans traces those samples at a chosen
 * image distance. Mirrors at their paraxial focus, R/2, are checked against the third-order
 * spherical term and against TraceOpdGrid. computeOpdFanTables and opdFanTableLines turn the fans
 * into rounded tables and into screen or printer lines.
 */
#include "WavefrontDesigns.h"

#include "analysis/geometric/windows/DesignFixture.h"
#include "analysis/wavefront/OpdFanTables.h"
#include "analysis/wavefront/OpdGridTrace.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace orvex;
using namespace orvex::wavefront;
using namespace orvex::wavefront_designs;

namespace {

// Mirror radius and beam semi-diameter in mm; a concave mirror of radius 1000 focuses at -500, the
// image distance used below.
constexpr double kRadius = 1000;
constexpr double kBeam = 50;

// Settings left at their defaults except the image distance, which is all the mirror tests vary.
OpdFanSettings atFocus(double distance) {
    OpdFanSettings s;
    s.imageDistanceMm = distance;
    return s;
}

} // namespace

TEST(OpdFans, SamplesSpanBothFansFromRimToRim) {
    const OpdFanSamples s = opdFanSamples(kBeam);
    // Sample 1 is the upper rim and sample 21 the lower; sample 6 sits halfway, so each step is a
    // tenth of the beam, 5 mm here.
    EXPECT_DOUBLE_EQ(s.pupilY[1], kBeam);
    EXPECT_DOUBLE_EQ(s.pupilY[21], -kBeam);
    EXPECT_NEAR(s.pupilY[kTangentialCentre], 0, 1e-9);
    EXPECT_EQ(s.pupilX[5], 0);
    EXPECT_DOUBLE_EQ(s.pupilX[22], kBeam);
    EXPECT_DOUBLE_EQ(s.pupilX[42], -kBeam);
    // The sagittal centre is not on the axis but 5e-8 above it in Y.
    EXPECT_DOUBLE_EQ(s.pupilY[kSagittalCentre], 5e-8);
    EXPECT_DOUBLE_EQ(s.pupilX[6] + s.pupilY[6], 0.5 * kBeam); // the 50 percent zone
    EXPECT_EQ(s.pupilY[0], 0);
    EXPECT_EQ(s.pupilY[43], 0);
}

// A paraboloid's fans are rounding noise: the plot's scale stops at a hundredth of a wave, where they lie
// flat along the axis.
TEST(OpdFans, PerfectMirrorGivesFlatFansAndTheSmallestScale) {
    const LensSystem lens = concaveMirror(kRadius, -1, kBeam);
    const OpdFanResult r = computeOpdFans(lens, mirrorParaxial(kRadius), atFocus(-kRadius / 2));
    ASSERT_TRUE(r.valid) << r.status;
    for (int s = 1; s <= kFanSamples; ++s)
        EXPECT_LT(std::abs(r.onAxis.opd(s, 1)), 1e-6) << s;
    // The tangential centre holds kFanCentreMark rather than an OPD, and that mark is the fan's
    // maximum when every traced value is near 0.
    EXPECT_EQ(r.onAxis.opd(kTangentialCentre, 1), kFanCentreMark);
    EXPECT_DOUBLE_EQ(r.onAxis.maximum[1], kFanCentreMark);
    EXPECT_DOUBLE_EQ(opdFanScale(r.onAxis), 0.01);
    EXPECT_FALSE(r.onAxis.traced[2]);
}

TEST(OpdFans, SphericalMirrorFansAreTheGridWithTheOppositeSign) {
    const LensSystem lens = concaveMirror(kRadius, 0, kBeam);
    const ParaxialData paraxial = mirrorParaxial(kRadius);
    const OpdFanResult r = computeOpdFans(lens, paraxial, atFocus(-kRadius / 2));
    ASSERT_TRUE(r.valid) << r.status;
    // W040 converted from mm to waves by dividing by the wavelength in mm.
    const double w040 = sphereW040Mm(kRadius, kBeam) / (kWavelengthUm / 1000);
    // Ray minus chief: the rim of a sphere is w040 ahead of the centre.
    EXPECT_NEAR(r.onAxis.opd(1, 1), -w040, 0.02 * w040);
    EXPECT_NEAR(r.onAxis.opd(21, 1), -w040, 0.02 * w040);
    EXPECT_NEAR(r.onAxis.opd(22, 1), -w040, 0.02 * w040);
    // Sample 6 is the 50 percent zone, so its OPD is rho^4 = 1/16 of the rim's.
    EXPECT_NEAR(r.onAxis.opd(6, 1), -w040 / 16, 0.02 * w040 / 16);
    EXPECT_NEAR(r.onAxis.maximum[1], std::abs(r.onAxis.opd(1, 1)), 1e-9);
    // The scale is the maximum less the centre mark.
    EXPECT_NEAR(opdFanScale(r.onAxis), r.onAxis.maximum[1] - kFanCentreMark, 1e-12);

    // The same point of the pupil-grid trace.
    OpdGridSettings s;
    s.gridHalf = 5; // cell (0, 5) is centred on (5, 45) mm
    s.wavelengthMm = opdWavelengthMm(lens, 1);
    s.imageDistanceMm = -kRadius / 2;
    OpdGrid grid;
    SilentProgress progress;
    TraceOpdGrid(lens, paraxial, opdWorkIndices(lens, 1), s, grid, progress);
    // Dividing by rho^4 carries the grid cell's OPD out to the rim, where it matches the fan's rim
    // value with its sign turned.
    EXPECT_NEAR(grid.opd(0, 5) / std::pow(std::hypot(grid.pupilX(0, 5), grid.pupilY(0, 5)) / kBeam, 4),
                -r.onAxis.opd(1, 1), 0.02 * w040);
}

TEST(OpdFans, ObscuredSamplesHoldZero) {
    LensSystem lens = concaveMirror(kRadius, -1, kBeam);
    lens.SurfaceType[1] = surface_type::Sphere;
    lens.Conic[1] = 0;
    lens.SemiDiam[1] = 30; // rays beyond 30.1 mm are stopped
    const OpdFanResult r = computeOpdFans(lens, mirrorParaxial(kRadius), atFocus(-kRadius / 2));
    ASSERT_TRUE(r.valid) << r.status;
    // Blocked samples hold 0, the sagittal rim at sample 42 among them.
    EXPECT_EQ(r.onAxis.opd(1, 1), 0);
    EXPECT_EQ(r.onAxis.opd(4, 1), 0); // 70 %: 35 mm
    EXPECT_NE(r.onAxis.opd(5, 1), 0); // 60 %: 30 mm
    EXPECT_EQ(r.onAxis.opd(42, 1), 0);
}

TEST(OpdFans, ARayThatMissesMakesAnInvalidResult) {
    LensSystem lens = concaveMirror(40, 0, kBeam);
    lens.Radius[1] = 40;
    // A radius of +40 makes the mirror convex and smaller than the beam; the fans report the miss
    // as an invalid result with a status, where TraceOpdGrid throws.
    const OpdFanResult r = computeOpdFans(lens, mirrorParaxial(40), atFocus(20));
    EXPECT_FALSE(r.valid);
    EXPECT_FALSE(r.status.empty());
}

TEST(OpdFanTables, RowsAreRelativeToTheCentreWithSixDecimals) {
    auto ws = test::openReferenceDesign("CookeTriplet");
    OpdFanSettings s;
    s.imageDistanceMm = ws->paraxial.Bfl;
    // Tables are taken at the triplet's back focal length and compared with fans computed under
    // the same settings.
    const OpdFanTablesResult t = computeOpdFanTables(ws->lens, ws->paraxial, s);
    ASSERT_TRUE(t.valid) << t.status;
    const OpdFanResult fans = computeOpdFans(ws->lens, ws->paraxial, s);
    // Row 11 is zero in all six columns because every row is stored relative to the centre.
    for (int k = 1; k <= 6; ++k) {
        EXPECT_EQ(t.tables.FanTanAxis(11, k), 0);
        EXPECT_EQ(t.tables.FanSagField(11, k), 0);
    }
    // Columns 4 to 6 of the tangential field table stay 0 on every row.
    for (int k = 4; k <= 6; ++k)
        for (int r = 1; r <= 21; ++r)
            EXPECT_EQ(t.tables.FanTanField(r, k), 0);
    const double expected = fans.fullField.opd(3, 2) - fans.fullField.opd(11, 2);
    EXPECT_NEAR(t.tables.FanTanField(3, 2), expected, 5e-7);
    // The stored value equals itself rounded to six decimals.
    EXPECT_EQ(t.tables.FanTanField(3, 2), std::round(t.tables.FanTanField(3, 2) * 1e6) / 1e6);
    EXPECT_NE(t.tables.FanTanAxis(1, 1), 0);
    // The full field's upper rim is vignetted: its row holds minus the centre's mark, which rounds to 0.
    EXPECT_EQ(fans.fullField.opd(1, 1), 0);
    EXPECT_EQ(t.tables.FanTanField(1, 1), 0);
    // fanTableZone maps row 1 to +100 percent and row 21 to -100.
    EXPECT_EQ(fanTableZone(1), 100);
    EXPECT_EQ(fanTableZone(21), -100);
    EXPECT_EQ(t.tables.FanTanAxis(22, 1), 0); // rows beyond 21 are never written
}

TEST(OpdFanTables, TextLinesPutItemsInTheirZones) {
    OpdFanTables tables;
    tables.FanTanAxis(1, 1) = -0.25;
    tables.FanTanAxis(1, 2) = 1.5;
    const std::vector<FanTextLine> screen = opdFanTableLines(tables, FanTextTarget::Screen);
    ASSERT_GT(screen.size(), 6u);
    EXPECT_TRUE(screen[0].zones.empty());
    EXPECT_EQ(screen[1].zones, (std::vector<std::string>{"", "", "TANGENTIAL OPD (On Axis)"}));
    EXPECT_TRUE(screen[1].underline);
    EXPECT_EQ(screen[3].zones[1], "%Zone");
    // Zone 1 heads the percent zone and zone 7 the sixth wavelength.
    EXPECT_EQ(screen[3].zones[7], "W.L.6");
    EXPECT_EQ(screen[6].zones,
              (std::vector<std::string>{"", " 100 ", "-.25 ", " 1.5 ", " 0 ", " 0 ", " 0 ", " 0 "}));
    EXPECT_EQ(screen[16].zones[1], " 0 ");
    // Six heading lines and the first table's 21 rows, then three more tables of three heading
    // lines and 21 rows each.
    EXPECT_EQ(screen.size(), 6u + 21 + 3 * (3 + 21));

    const std::vector<FanTextLine> printer = opdFanTableLines(tables, FanTextTarget::Printer);
    EXPECT_TRUE(printer[1].bold);
    EXPECT_EQ(printer[1].zones[3], "Optical Path Difference Data (waves)");
    int pages = 0;
    for (const FanTextLine& line : printer)
        pages += line.newPage ? 1 : 0;
    // The printer layout starts exactly one new page across all its lines.
    EXPECT_EQ(pages, 1);
}
