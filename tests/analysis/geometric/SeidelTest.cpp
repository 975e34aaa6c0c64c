/*
 * Tests the paraxial ray trace, the third-order aberration terms computed from it, and the text
 * listings built on both. The designs are thin lenses, a plate, a single flat surface and mirrors,
 * chosen so that the expected slopes, coefficients and listed texts can be worked out by hand.
 * traceAndSum runs the trace first and the term computation second, because the terms read the
 * trace it fills. Listing lines are found by lineOf using the exact text of their first item,
 * trailing spaces included, and compared through texts.
 */
#include "analysis/geometric/ParaxialListings.h"
#include "analysis/geometric/ParaxialRayTrace.h"
#include "analysis/geometric/ThirdOrder.h"
#include "base/Errors.h"

#include "GeometricDesigns.h"
#include "support/MirrorDesigns.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

using namespace orvex;
using orvex::test_designs::mirror;

namespace {

// Degrees are turned into radians with this constant for the expected tangents. It has fifteen
// significant digits, enough for the 1e-12 tolerances below.
constexpr double kPi = 3.14159265358979;

// Owns the trace and the per-surface terms through unique_ptr, so returning a Traced moves two
// pointers. The sums are held by value.
struct Traced {
    std::unique_ptr<ParaxialTrace> trace = std::make_unique<ParaxialTrace>();
    std::unique_ptr<ThirdOrderTerms> terms = std::make_unique<ThirdOrderTerms>();
    ThirdOrderSums sums;
};

// Order matters here: ComputeThirdOrderTerms reads the trace written by TraceParaxialRays and
// returns the totals over all surfaces.
Traced traceAndSum(const LensSystem& lens, const ParaxialData& paraxial) {
    Traced t;
    TraceParaxialRays(lens, paraxial, *t.trace);
    t.sums = ComputeThirdOrderTerms(lens, *t.trace, *t.terms);
    return t;
}

// The texts of a listing line, in order.
std::vector<std::string> texts(const ListingLine& line) {
    std::vector<std::string> out;
    for (const ListingItem& item : line.items)
        out.push_back(item.text);
    return out;
}

// The first line whose first item is `label`, or nullptr.
const ListingLine* lineOf(const Listing& lines, const std::string& label) {
    for (const ListingLine& line : lines)
        if (!line.items.empty() && line.items.front().text == label)
            return &line;
    return nullptr;
}

// A thin lens of focal length f (n = 1.5, both radii 2 (n - 1) f), thickness 0, stop on the lens.
LensSystem thinLens(double f, double h) {
    LensSystem lens;
    // With n = 1.5, 2 (n - 1) f is simply f. For f = 100 the lensmaker sum is 0.5 (1/100 + 1/100)
    // = 1/100, so the focal length comes out at 100.
    const double R = 2 * 0.5 * f;
    geometric_designs::addSurface(lens, R, 0, 20);
    // Index 1 is the medium after surface 1, which makes the zero-thickness gap between the two
    // surfaces glass.
    lens.IndexWL1[1] = 1.5;
    geometric_designs::addSurface(lens, -R, 0, 20);
    // The beam half-diameter is the marginal ray's height on the lens, and so also half the
    // entrance pupil diameter when the stop is on the lens.
    lens.BeamHalfDiam = h;
    return lens;
}

} // namespace

TEST(ParaxialTrace, ThinLensFromInfinityFocusesAtItsFocalLength) {
    LensSystem lens = thinLens(100, 10);
    lens.FieldY4 = 5;
    ParaxialData paraxial; // stop on the lens: the chief ray crosses surface 1 on the axis
    const Traced t = traceAndSum(lens, paraxial);
    const ParaxialTrace& r = *t.trace;
    // A marginal ray at height 10 leaves with slope -10/100 = -0.1. Slot 3 holds the slope after
    // the last surface, that is, in image space.
    EXPECT_NEAR(r.MarginalU[3], -10.0 / 100, 1e-12);
    EXPECT_NEAR(-r.MarginalY[1] / r.MarginalU[3], 100, 1e-9);
    // Through the centre of a thin lens the chief ray goes on undeviated.
    EXPECT_NEAR(r.ChiefU[3], std::tan(5 * kPi / 180), 1e-12);
    // The Lagrange invariant here equals minus the marginal height times the chief slope: -10 tan
    // 5°.
    EXPECT_NEAR(r.Lagrange, -10 * std::tan(5 * kPi / 180), 1e-12);

    const ListingResult setup = paraxialSetupListing(lens, paraxial, " 5");
    ASSERT_FALSE(setup.failed) << setup.status;
    EXPECT_EQ(texts(*lineOf(setup.lines, "EFFECTIVE FOCAL LENGTH")),
              (std::vector<std::string>{"EFFECTIVE FOCAL LENGTH", "100.000"}));
    EXPECT_EQ(texts(*lineOf(setup.lines, "OBJECT DISTANCE       "))[1], "INFINITY");
    EXPECT_EQ(texts(*lineOf(setup.lines, "HALF- FIELD ANGLE     "))[1], " 5 ");
    EXPECT_EQ(texts(*lineOf(setup.lines, "LATERAL MAGNIFICATION"))[1], " 0 ");
    EXPECT_EQ(texts(*lineOf(setup.lines, "GAUSSIAN IMAGE DISTANCE"))[1], "100.000");
    EXPECT_EQ(texts(*lineOf(setup.lines, "GAUSSIAN IMAGE HEIGHT "))[1], "8.7489"); // 100 tan 5°
    // The F-number is the focal length over the pupil diameter: 100 / (2 · 10) = 5.
    EXPECT_EQ(texts(*lineOf(setup.lines, "F-NUMBER             "))[1], "5.0000");
    EXPECT_EQ(texts(*lineOf(setup.lines, "ENTRANCE PUPIL DIAMETER"))[1], " 20 ");
}

// An object at 2f = 200 gives marginal slope 10/200 = 0.05 into the lens and an image 200 beyond
// it, at magnification -1. Efl and Bfl are supplied in the paraxial data that the setup listing
// receives.
TEST(ParaxialTrace, FiniteObjectAtTwiceTheFocalLengthIsImagedAtUnitMagnification) {
    LensSystem lens = thinLens(100, 10);
    lens.ObjectDistance = 200;
    lens.ObjectHeight = 5;
    lens.FieldY4 = 5;
    ParaxialData paraxial;
    paraxial.Efl = 100;
    paraxial.Bfl = 200;
    const Traced t = traceAndSum(lens, paraxial);
    EXPECT_NEAR(t.trace->MarginalU[1], 10.0 / 200, 1e-15);
    // The thickness is zero, so the marginal height at surface 2 equals the height at surface 1.
    // Then -y/u' is the image distance.
    EXPECT_NEAR(-t.trace->MarginalY[2] / t.trace->MarginalU[3], 200, 1e-9);
    const ListingResult setup = paraxialSetupListing(lens, paraxial, "5");
    ASSERT_FALSE(setup.failed);
    EXPECT_EQ(texts(*lineOf(setup.lines, "LATERAL MAGNIFICATION"))[1], "-1.000000");
    EXPECT_EQ(texts(*lineOf(setup.lines, "OBJECT DISTANCE       "))[1], " 200 ");
    EXPECT_EQ(texts(*lineOf(setup.lines, "OBJECT HEIGHT         "))[1], " 5 ");
    EXPECT_EQ(texts(*lineOf(setup.lines, "EFFECTIVE FOCAL LENGTH"))[1], "100.000");
    EXPECT_EQ(texts(*lineOf(setup.lines, "GAUSSIAN IMAGE DISTANCE"))[1], "200.000");
}

TEST(ParaxialTrace, ChiefFieldIsTheLargerComponentWithYOnATie) {
    struct Case {
        double y, x, field;
    };
    // Each case gives y, x and the expected field. The component with the larger magnitude wins
    // and keeps its sign, as in (1, -4) → -4. On a tie such as (-2, 2), Y is used.
    for (const Case c : {Case{0, 3, 3}, Case{-2, 2, -2}, Case{1, -4, -4}, Case{2, 1, 2}}) {
        LensSystem lens;
        lens.FieldY4 = c.y;
        lens.FieldX4 = c.x;
        EXPECT_EQ(paraxialChiefField(lens), c.field) << c.y << " " << c.x;
    }
}

// With no field given, the chief ray is traced at 1e-7 degrees rather than zero, so the Lagrange
// invariant never becomes zero. Its height on surface 1 is that slope times the entrance pupil
// distance, 50.
TEST(ParaxialTrace, ZeroFieldTracesATinyChiefRay) {
    LensSystem lens = thinLens(100, 10);
    ParaxialData paraxial;
    paraxial.EntrancePupil = 50;
    ParaxialTrace trace;
    TraceParaxialRays(lens, paraxial, trace);
    const double u = std::tan(1e-7 * kPi / 180);
    EXPECT_DOUBLE_EQ(trace.ChiefU[1], u);
    EXPECT_DOUBLE_EQ(trace.ChiefY[1], u * 50);
    EXPECT_NE(trace.Lagrange, 0);
}

TEST(ParaxialTrace, AnIndexOfZeroIsADivisionByZero) {
    LensSystem lens = thinLens(100, 10);
    lens.IndexWL1[1] = 0;
    ParaxialTrace trace;
    // TraceParaxialRays throws, but thirdOrderListing does not: it reports failed and returns only
    // the six heading lines.
    EXPECT_THROW(TraceParaxialRays(lens, ParaxialData{}, trace), DivisionByZeroError);
    const ListingResult listing = thirdOrderListing(lens, ParaxialData{}, ThirdOrderMode::Seidel);
    EXPECT_TRUE(listing.failed);
    EXPECT_EQ(listing.lines.size(), 6u); // the heading only
}

// Worked example: a mirror of radius -1000 with marginal height 50 has incidence 50 / -1000 =
// -0.05. After reflection the slope is 2 · 0.05 = 0.1.
TEST(Seidel, SphericalMirrorWorkedExample) {
    const LensSystem lens = mirror(-1000, 0, 50);
    const Traced t = traceAndSum(lens, ParaxialData{});
    EXPECT_DOUBLE_EQ(t.trace->MarginalI[1], -0.05);
    EXPECT_DOUBLE_EQ(t.trace->MarginalU[2], 0.1);
    EXPECT_DOUBLE_EQ(t.trace->MarginalS[1], -5);
    EXPECT_DOUBLE_EQ(t.terms->Spherical[1], -0.0125);
    EXPECT_DOUBLE_EQ(thirdOrderDivisor(lens, *t.trace, ThirdOrderMode::Longitudinal), -0.02);
    EXPECT_DOUBLE_EQ(thirdOrderDivisor(lens, *t.trace, ThirdOrderMode::Transverse), 0.2);

    // The three modes list the same term differently. Seidel shows the raw -0.0125. Longitudinal
    // shows -0.0125 / -0.02 = 0.625. Transverse shows -0.0125 / 0.2 = -0.0625.
    const struct {
        ThirdOrderMode mode;
        const char* spherical;
    } cases[] = {{ThirdOrderMode::Longitudinal, "0.625000"},
                 {ThirdOrderMode::Transverse, "-0.062500"},
                 {ThirdOrderMode::Seidel, "-0.012500"}};
    for (const auto& c : cases) {
        const ListingResult listing = thirdOrderListing(lens, ParaxialData{}, c.mode);
        ASSERT_FALSE(listing.failed);
        const ListingLine* row = lineOf(listing.lines, " 1 ");
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(texts(*row)[1], c.spherical);
        EXPECT_EQ(lineOf(listing.lines, "[Asph.Contr.]"), nullptr); // a SPHERE has no aspheric row
    }
}

// Making the mirror a paraboloid (conic -1) adds an aspheric contribution of +0.0125 that cancels
// the sphere's -0.0125, so the total spherical term is zero.
TEST(Seidel, ParaboloidHasNoSphericalAberration) {
    const LensSystem lens = mirror(-1000, -1, 50);
    const Traced t = traceAndSum(lens, ParaxialData{});
    EXPECT_DOUBLE_EQ(t.trace->AsphCoef[1], 1.25e-10);
    EXPECT_NEAR(t.terms->AsphSpherical[1], 0.0125, 1e-15);
    EXPECT_NEAR(t.sums.Spherical, 0, 1e-15);

    const ListingResult listing = thirdOrderListing(lens, ParaxialData{}, ThirdOrderMode::Longitudinal);
    const ListingLine* aspheric = lineOf(listing.lines, "[Asph.Contr.]");
    ASSERT_NE(aspheric, nullptr);
    // In longitudinal mode the aspheric row lists 0.0125 / -0.02 = -0.625 under the surface
    // number. The row's label is anchored at zone position 1.
    EXPECT_EQ(texts(*aspheric), (std::vector<std::string>{"[Asph.Contr.]", " 1 ", "-0.625000", "0.000000",
                                                          "0.000000", "0.000000"}));
    EXPECT_EQ(aspheric->items[0].at, ListingItem::At::Zone);
    EXPECT_EQ(aspheric->items[0].position, 1);
    const ListingLine* sum = lineOf(listing.lines, "[ SUM ]");
    ASSERT_NE(sum, nullptr);
    EXPECT_EQ(texts(*sum)[1], "0.000000");
    // The line before the last one carries only the heading of the tangential coma section.
    EXPECT_EQ(texts(listing.lines[listing.lines.size() - 2]), (std::vector<std::string>{"[TANG.Coma]"}));
}

// When the entrance pupil is at the centre of curvature (1000 = |R|), the chief ray meets the
// mirror along a normal, so its incidence is zero. With it, the coma and astigmatism sums vanish,
// while the spherical sum remains.
TEST(Seidel, MirrorWithItsStopAtTheCentreOfCurvatureHasNoComaOrAstigmatism) {
    LensSystem lens = mirror(-1000, 0, 50);
    lens.FieldY4 = 1;
    ParaxialData paraxial;
    paraxial.EntrancePupil = 1000;
    paraxial.ChiefHeight = std::tan(kPi / 180) * 1000;
    const Traced t = traceAndSum(lens, paraxial);
    EXPECT_NEAR(t.trace->ChiefI[1], 0, 1e-15);
    EXPECT_NEAR(t.sums.Coma, 0, 1e-15);
    EXPECT_NEAR(t.sums.Astig, 0, 1e-15);
    EXPECT_NE(t.sums.Spherical, 0);
}

// For a single mirror, the Petzval radius is expected at R/2 = -1000/2 = -500. The third argument
// of mirror sets the marginal height, as the Lagrange value -50 tan 1° shows.
TEST(Seidel, PetzvalRadiusOfAMirrorIsHalfItsRadius) {
    LensSystem lens = mirror(-1000, 0, 50);
    lens.FieldY4 = 1;
    const Traced t = traceAndSum(lens, ParaxialData{});
    EXPECT_DOUBLE_EQ(t.trace->Lagrange, -50 * std::tan(kPi / 180));
    EXPECT_NEAR(petzvalRadius(lens, *t.trace, t.sums), -500, 1e-9);
    const ListingResult setup = paraxialSetupListing(lens, ParaxialData{}, "1");
    EXPECT_EQ(texts(*lineOf(setup.lines, "PETZVAL CURVATURE RADIUS"))[1], "-500.000");
}

TEST(Seidel, PlaneParallelPlateHasAFlatPetzvalSurface) {
    LensSystem lens;
    // Radius 0 marks a flat surface, and the thickness of 10 makes the plate.
    geometric_designs::addSurface(lens, 0, 10, 20);
    lens.IndexWL1[1] = 1.5;
    geometric_designs::addSurface(lens, 0, 0, 20);
    lens.BeamHalfDiam = 5;
    lens.FieldY4 = 3;
    const Traced t = traceAndSum(lens, ParaxialData{});
    EXPECT_EQ(t.sums.Petzval, 0);
    // A flat Petzval surface is reported as radius 0 rather than infinity, and is listed as " 0 ".
    EXPECT_EQ(petzvalRadius(lens, *t.trace, t.sums), 0);
    const ListingResult setup = paraxialSetupListing(lens, ParaxialData{}, "3");
    ASSERT_FALSE(setup.failed) << setup.status;
    EXPECT_EQ(texts(*lineOf(setup.lines, "PETZVAL CURVATURE RADIUS"))[1], " 0 ");
}

TEST(Seidel, AfocalSystemDividesBy1e8InsteadOfZero) {
    LensSystem lens;
    // A single flat air-to-air surface leaves the beam parallel.
    geometric_designs::addSurface(lens, 0, 0, 20); // air to air: the image slope is exactly 0
    lens.BeamHalfDiam = 5;
    lens.FieldY4 = 3;
    ParaxialTrace trace;
    TraceParaxialRays(lens, ParaxialData{}, trace);
    ASSERT_EQ(trace.MarginalU[2], 0);
    // The exact zero slope is replaced by 1e-8 for the listings. This gives EFL = -5 / 1e-8 = -5e8
    // below, and a longitudinal divisor of 2 · (1e-8)² = 2e-16 instead of a division by zero.
    EXPECT_EQ(listedImageSlope(lens, trace), 1e-8);
    EXPECT_DOUBLE_EQ(thirdOrderDivisor(lens, trace, ThirdOrderMode::Longitudinal), 2e-16);
    const ListingResult setup = paraxialSetupListing(lens, ParaxialData{}, "3");
    ASSERT_FALSE(setup.failed) << setup.status;
    EXPECT_EQ(texts(*lineOf(setup.lines, "EFFECTIVE FOCAL LENGTH"))[1], "-500000000.000");
    // The Seidel coefficients divide by nothing.
    EXPECT_FALSE(thirdOrderListing(lens, ParaxialData{}, ThirdOrderMode::Seidel).failed);
    EXPECT_FALSE(thirdOrderListing(lens, ParaxialData{}, ThirdOrderMode::Longitudinal).failed);
}

// The mirror row lists height 50 with zero slopes. The image row lists height 0 and slope 0.1,
// matching the reflected marginal ray of the worked example.
TEST(ParaxialListings, RayTraceListsEverySurfaceAndTheImage) {
    const LensSystem lens = mirror(-1000, 0, 50);
    const ListingResult listing = paraxialRayTraceListing(lens, ParaxialData{});
    ASSERT_FALSE(listing.failed);
    EXPECT_EQ(texts(*lineOf(listing.lines, " 1 ")),
              (std::vector<std::string>{" 1 ", "50.000000", "0.000000", "0.000000", "0.000000"}));
    const ListingLine* image = lineOf(listing.lines, "IMAGE");
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(texts(*image)[1], "0.000000");
    EXPECT_EQ(texts(*image)[2], "0.100000");
    EXPECT_EQ(image->items[4].position, 90);
}

// With the uncentred flag set, every listing ends with an empty line followed by the warning line,
// which is marked as a warning. Cleared, the listing ends on an empty line.
TEST(ParaxialListings, UncentredDesignEndsEveryListingWithTheWarning) {
    LensSystem lens = mirror(-1000, 0, 50);
    lens.Uncentred = 1;
    const ListingResult listings[] = {paraxialSetupListing(lens, ParaxialData{}, "0"),
                                      paraxialRayTraceListing(lens, ParaxialData{}),
                                      thirdOrderListing(lens, ParaxialData{}, ThirdOrderMode::Transverse)};
    for (const ListingResult& l : listings) {
        ASSERT_FALSE(l.failed);
        const ListingLine& last = l.lines.back();
        EXPECT_TRUE(last.warning);
        EXPECT_EQ(texts(last), (std::vector<std::string>{kUncentredParaxialWarning}));
        EXPECT_TRUE(l.lines[l.lines.size() - 2].items.empty());
    }
    lens.Uncentred = 0;
    EXPECT_TRUE(paraxialRayTraceListing(lens, ParaxialData{}).lines.back().items.empty());
}
