/*
 * Checks the element drawings. ComputeLensElement takes two consecutive surfaces, and
 * ComputeMirrorElement takes one mirror surface and the blank's settings; both return rim sags,
 * edge thickness, drawn profiles, material or weight, or refuse bad input with a status message.
 * SagTable and PowerInFringes are checked on their own. LensElementSheet and MirrorElementSheet
 * lay a computed element out as text, line and upright-text items, which are found by position and
 * text and compared with closed-form values. The helpers build designs with emptyDesign and
 * addSurface and pull the texts out of a sheet picture.
 */
#include "layout/ElementDrawing.h"
#include "LayoutDesigns.h"
#include "base/Errors.h"
#include "base/NumberText.h"
#include "layout/ElementSheet.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <variant>

using namespace orvex;
using namespace orvex::layout;
using namespace orvex::layout_designs;

namespace {

/// A lens of radii r1, r2, semi-diameters sd1, sd2 and axial thickness t, index `index` inside.
LensSystem lensOf(double r1, double r2, double t, double sd1, double sd2, double index = 1.5,
                  float type = surface_type::Sphere) {
    LensSystem lens = emptyDesign(10);
    // The front surface carries the glass index and thickness t; the back surface returns to an
    // index of ±1 with the same sign, so a negative index stays on the reversed side of a mirror
    // and is followed by 50 units of air.
    addSurface(lens, r1, t, sd1, index, type);
    addSurface(lens, r2, 50, sd2, index > 0 ? 1 : -1, type);
    return lens;
}

/// A mirror at surface 1 of radius R and semi-diameter sd, met from the left (index after it -1) or from
/// the right (light arriving right to left, leaving with index +1).
LensSystem mirrorOf(double R, double sd, bool fromLeft, float type = surface_type::Sphere) {
    LensSystem lens = emptyDesign(10);
    // For light arriving from the right, the index before the mirror is already -1, and the mirror
    // turns it back to +1.
    lens.IndexWL1[0] = fromLeft ? 1 : -1;
    // The thickness after the mirror takes the sign of the travel direction: -500 when met from
    // the left, +500 when met from the right.
    addSurface(lens, R, fromLeft ? -500 : 500, sd, fromLeft ? -1 : 1, type);
    return lens;
}

std::string joined(const SheetText& t) {
    // Sheet texts can be split into runs of separate styles, so a text is matched by joining its
    // runs.
    std::string text;
    for (const std::string& run : t.runs)
        text += run;
    return text;
}

std::vector<SheetText> textsOf(const SheetPicture& picture) {
    std::vector<SheetText> texts;
    for (const SheetItem& item : picture.items)
        if (const auto* t = std::get_if<SheetText>(&item))
            texts.push_back(*t);
    return texts;
}

/// The text printed on the row of `caption` at x, in a table of captions and values.
std::string valueBeside(const SheetPicture& picture, const std::string& caption, double x) {
    // The caption must match exactly, and the value must share its y and stand at exactly x; the
    // first match is returned, and "(none)" makes a miss readable in the EXPECT_EQ output.
    const std::vector<SheetText> texts = textsOf(picture);
    for (const SheetText& c : texts)
        if (joined(c) == caption)
            for (const SheetText& v : texts)
                if (v.y == c.y && v.x == x)
                    return joined(v);
    return "(none)";
}

glass::GlassRegisters registers() {
    glass::GlassRegisters regs;
    // The catalog lookups read temperature and pressure from these registers, so every case uses
    // the same conditions.
    regs.Temperature = 20;
    regs.Pressure = 1;
    return regs;
}

} // namespace

TEST(LensElement, EdgeGeometryUsesTheTracedSurfaces) {
    struct Case {
        double r1, r2;
        float type;
        double rimFront, rimBack, edge;
    } const cases[] = {
        {50, -50, surface_type::Sphere, 4.174243, -4.174243, 1.651514},
        {100, -100, surface_type::Sphere, 2.020410, -2.020410, 5.959179},
        // HIGH-ORDER without terms is its base sphere
        {100, -100, surface_type::HighOrder, 2.020410, -2.020410, 5.959179},
    };
    // Worked rims for h = 20 and t = 10: R 50 gives 50 - sqrt(2500 - 400) = 4.174243 and edge 10 -
    // 2·4.174243 = 1.651514; R 100 gives 100 - sqrt(9600) = 2.020410 and edge 5.959179.
    for (const Case& c : cases) {
        glass::GlassRegisters regs = registers();
        const double t = 10;
        const LensElement e = ComputeLensElement(lensOf(c.r1, c.r2, t, 20, 20, 1.5, c.type), 1, 2, 0, regs);
        ASSERT_TRUE(e.valid) << e.status;
        EXPECT_NEAR(e.frontRimSag, c.rimFront, 1e-6);
        EXPECT_NEAR(e.backRimSag, c.rimBack, 1e-6);
        EXPECT_NEAR(e.edgeThickness, c.edge, 1e-6);
        // the section's edge lines join the rims of the two drawn profiles
        EXPECT_NEAR(e.frontProfile.x.front(), e.frontRimSag, 1e-12);
        EXPECT_NEAR(e.backProfile.x.front(), t + e.backRimSag, 1e-12);
        EXPECT_EQ(e.frontProfile.x.size(), 201u);
        EXPECT_DOUBLE_EQ(e.frontProfile.y.back(), -20);
    }
    glass::GlassRegisters regs = registers();
    const LensElement biconvex = ComputeLensElement(lensOf(50, -50, 10, 20, 20), 1, 2, 0, regs);
    EXPECT_EQ(numtext::fixedText(biconvex.frontProfile.x[0], 3), "4.174");
    // The back rim lies at 10 - 4.174 = 5.826 from the front vertex.
    EXPECT_EQ(numtext::fixedText(biconvex.backProfile.x[0], 3), "5.826");
}

TEST(LensElement, DrawingSizeHoleSagsAndColumns) {
    glass::GlassRegisters regs = registers();
    const LensElement thick = ComputeLensElement(lensOf(200, -200, 25, 10, 8), 1, 2, 0, regs);
    // Here the 25 thickness is larger than the 20 diameter, and the drawing size follows the
    // thickness.
    EXPECT_DOUBLE_EQ(thick.drawingSize, 25);
    EXPECT_DOUBLE_EQ(thick.maxSemiDiameter, 10);

    // A hole of diameter 10 has radius 5, so the hole sags are ±(50 - sqrt(2500 - 25)) ≈ ±0.2506,
    // their sign following each radius.
    const LensElement holed = ComputeLensElement(lensOf(50, -50, 10, 20, 20), 1, 2, 10, regs);
    EXPECT_NEAR(holed.holeSagFront, 50 - std::sqrt(2500.0 - 25), 1e-9);
    EXPECT_NEAR(holed.holeSagBack, -(50 - std::sqrt(2500.0 - 25)), 1e-9);

    // Shapes follow the radius sign on each side: a positive front is convex (CX), a positive back
    // is concave (CC), and a radius of 0 is FLAT. With a negative index, surface 2 becomes the
    // left side.
    struct Case {
        double r1, r2, index;
        int left;
        const char *leftShape, *rightShape;
    } const cases[] = {
        {50, -50, 1.5, 1, "CX", "CX"},  {50, 80, 1.5, 1, "CX", "CC"},   {-50, 50, 1.5, 1, "CC", "CC"},
        {0, -50, 1.5, 1, "FLAT", "CX"}, {50, -50, -1.5, 2, "CC", "CC"}, // after a mirror the sides swap
    };
    for (const Case& c : cases) {
        const LensElement e = ComputeLensElement(lensOf(c.r1, c.r2, 10, 20, 15, c.index), 1, 2, 0, regs);
        ASSERT_TRUE(e.valid && e.left && e.right) << e.status;
        EXPECT_EQ(e.left->surface, c.left);
        EXPECT_EQ(e.left->shape, c.leftShape) << c.r1 << " " << c.r2 << " " << c.index;
        EXPECT_EQ(e.right->shape, c.rightShape) << c.r1 << " " << c.r2 << " " << c.index;
        // The diameter text is twice the semi-diameter, with no decimals: 40 for surface 1 and 30
        // for surface 2.
        EXPECT_EQ(e.left->diameter, c.left == 1 ? "40" : "30");
    }
    EXPECT_EQ(radiusText(kFlatRadius), "INFINITY");
    // The flat-radius marker prints as INFINITY, and a negative radius prints as its magnitude
    // with three decimals.
    EXPECT_EQ(radiusText(-50), "50.000");
}

TEST(LensElement, MaterialThroughTheCatalogs) {
    LensSystem lens = lensOf(50, -50, 10, 20, 20);
    lens.Medium[1] = MediumCode::Schott;
    lens.GlassSchott[1] = "N-BK7";
    glass::GlassRegisters regs = registers();
    LensElement e = ComputeLensElement(lens, 1, 2, 0, regs);
    // N-BK7 read through the Schott catalog gives nd 1.51680 and vd 64.17 under the registers
    // above.
    ASSERT_TRUE(e.material.nd && e.material.vd) << e.material.status;
    EXPECT_EQ(numtext::fixedText(*e.material.nd, 5), "1.51680");
    EXPECT_EQ(numtext::fixedText(*e.material.vd, 2), "64.17");
    EXPECT_EQ(e.material.caption, "Glass:");
    EXPECT_TRUE(e.material.schott);

    lens.GlassSchott[1] = "NO-SUCH";
    // An unknown glass name leaves nd empty and fills the material status instead of failing the
    // whole element.
    e = ComputeLensElement(lens, 1, 2, 0, regs);
    EXPECT_FALSE(e.material.nd);
    EXPECT_FALSE(e.material.status.empty());

    lens.Medium[1] = MediumCode::Direct;
    e = ComputeLensElement(lens, 1, 2, 0, regs);
    // A directly entered medium is labelled as user glass and has no catalog nd.
    EXPECT_EQ(e.material.caption + e.material.name, "Glass USER GLASS");
    EXPECT_FALSE(e.material.nd);
}

TEST(LensElement, RefusesAnyPairButTwoConsecutiveSurfaces) {
    LensSystem lens = lensOf(50, -50, 10, 20, 20);
    // A flat third surface makes 2-3 a valid pair, while 4 and 5 lie beyond the design.
    addSurface(lens, 0, 0, 20);
    glass::GlassRegisters regs = registers();
    struct Case {
        int front, back;
        const char* message;
    } const cases[] = {
        {4, 5, kInvalidSurfaceEntry}, {1, 4, kInvalidSurfaceEntry}, {3, 2, kBackBeforeFront},
        {2, 2, kNotConsecutive},      {1, 3, kNotConsecutive},      {0, 1, kNotConsecutive},
        {-1, 0, kNotConsecutive},
    };
    for (const Case& c : cases) {
        const LensElement e = ComputeLensElement(lens, c.front, c.back, 0, regs);
        EXPECT_FALSE(e.valid);
        EXPECT_EQ(e.status, c.message) << c.front << "," << c.back;
        // A refused element carries no profile points.
        EXPECT_TRUE(e.frontProfile.x.empty());
    }
    EXPECT_TRUE(ComputeLensElement(lens, 2, 3, 0, regs).valid);

    LensSystem single = emptyDesign(10);
    addSurface(single, 50, 10, 20, 1.5);
    // A one-surface design reports its own message, even though the pair 1,1 is also not
    // consecutive.
    EXPECT_EQ(ComputeLensElement(single, 1, 1, 0, regs).status, kOneSurfaceSystem);

    // a design of more than twenty surfaces draws its later elements too
    LensSystem long_ = emptyDesign(10);
    // The 24 surfaces alternate between R 100 into glass and R -100 out of it, so 21-22 is a real
    // lens.
    for (int i = 0; i < 24; ++i)
        addSurface(long_, i % 2 ? -100 : 100, 5, 10, i % 2 ? 1 : 1.5);
    EXPECT_TRUE(ComputeLensElement(long_, 21, 22, 0, regs).valid);

    // errors end with a message, not half a drawing
    EXPECT_EQ(ComputeLensElement(lensOf(15, -50, 10, 20, 20), 1, 2, 0, regs).status, kBeyondCurve);
    EXPECT_EQ(ComputeLensElement(lensOf(50, -50, 10, 0, 20), 1, 2, 0, regs).status, kNoSemiDiameter);
}

TEST(ElementDrawing, SagTableAndPowerInFringes) {
    LensSystem lens = lensOf(100, -100, 10, 10, 10);
    lens.SurfaceType[2] = surface_type::Conic;
    lens.Conic[2] = -1;
    // The back becomes a paraboloid (K = -1), whose sag is y²/2R: 0.5 at y = 10 and 0.605 at y =
    // 11.
    lens.Radius[2] = 100;
    glass::GlassRegisters regs = registers();
    const LensElement e = ComputeLensElement(lens, 1, 2, 0, regs);
    EXPECT_EQ(e.sagTableSurface, 2); // a SPHERE front tabulates a CONIC back
    // Rows step by a tenth of the semi-diameter, so row 10 is the rim and row 11 lies one step
    // beyond it.
    ASSERT_EQ(e.sagTable.size(), 12u);
    EXPECT_EQ(e.sagTable[10].sagText, "0.50000");
    EXPECT_EQ(e.sagTable[11].sagText, "0.60500");
    EXPECT_EQ(e.sagTable[11].heightText, " 11");

    lens.SemiDiam[2] = 5;
    lens.SurfaceType[2] = surface_type::HighOrder;
    lens.A8[2] = 1e-6;
    const std::vector<SagRow> high = SagTable(lens, 2);
    ASSERT_EQ(high.size(), 13u);
    // With semi-diameter 5, row 10 is y = 5: the parabola gives 25/200 = 0.125 and A8·5⁸ =
    // 1e-6·390625 = 0.390625, compared after rounding to float.
    EXPECT_EQ(high[10].sagText, numtext::fixedText(static_cast<float>(0.125 + 0.390625), 6)); // A8 counts
    // A spherical surface yields no sag table.
    EXPECT_TRUE(SagTable(lens, 1).empty());
    lens.SemiDiam[2] = 0;
    // A zero semi-diameter makes the table throw rather than return rows.
    EXPECT_THROW(SagTable(lens, 2), OrvexError);

    EXPECT_EQ(PowerInFringes(40, 0.1, 100), "6.33");
    // The radius sign does not change the fringe count, and a zero radius throws instead of giving
    // a value.
    EXPECT_EQ(PowerInFringes(40, 0.1, -100), "6.33");
    EXPECT_THROW(PowerInFringes(40, 0.1, 0), DivisionByZeroError);
}

TEST(MirrorElement, SagittaVolumeAndWeight) {
    struct Case {
        const char* what;
        double R, sd;
        bool fromLeft;
        float type;
        double thickness, hole, density;
        const char *sagitta, *edge, *volume, *weight, *curvature;
    } const cases[] = {
        {"concave", -1000, 50, true, surface_type::Sphere, 20, 0, 2.6, "1.2508", "21.2508", "161990.42",
         "421.18", "CONCAVE"},
        {"holed", -1000, 50, true, surface_type::Sphere, 20, 20, 2.6, "1.2508", "21.2508", "155699.38",
         "404.82", "CONCAVE"},
        {"flat", 0, 30, true, surface_type::Sphere, 10, 0, 2.6, "0.0000", "10.0000", "28274.33", "73.51",
         "FLAT"},
        {"empty density", -1000, 50, true, surface_type::Sphere, 20, 0, 0, "1.2508", "21.2508", "161990.42",
         "404.98", "CONCAVE"},
        {"high-order", -1000, 50, true, surface_type::HighOrder, 20, 0, 2.6, "1.2508", "21.2508", "161990.42",
         "421.18", "CONCAVE"},
        {"convex from the left", 1000, 50, true, surface_type::Sphere, 20, 0, 2.6, "1.2508", "18.7492",
         "152168.84", "395.64", "CONVEX"},
        {"convex from the right", -1000, 50, false, surface_type::Sphere, 20, 0, 2.6, "1.2508", "18.7492",
         "152168.84", "395.64", "CONVEX"},
    };
    // Worked concave case: the sag is 1000 - sqrt(1e6 - 2500) = 1.2508 and the edge 20 + 1.2508.
    // The volume is the cylinder π·50²·21.2508 less the cap ≈ 4913, which gives 161990.42 and, at
    // density 2.6, 421.18. A density of 0 gives 404.98, the weight at 2.5.
    for (const Case& c : cases) {
        MirrorSettings m;
        m.surface = 1;
        m.thickness = c.thickness;
        m.holeDiameter = c.hole;
        m.density = c.density;
        const MirrorElement e = ComputeMirrorElement(mirrorOf(c.R, c.sd, c.fromLeft, c.type), m);
        ASSERT_TRUE(e.valid) << c.what << ": " << e.status;
        EXPECT_EQ(numtext::fixedText(std::fabs(e.sagitta), 4), c.sagitta) << c.what;
        EXPECT_EQ(numtext::fixedText(e.edgeThickness, 4), c.edge) << c.what;
        EXPECT_EQ(numtext::fixedText(e.volume, 2), c.volume) << c.what;
        EXPECT_EQ(numtext::fixedText(e.weight, 2), c.weight) << c.what;
        // CONCAVE or CONVEX depends on the travel direction as well as the radius sign: R -1000
        // met from the right is convex, with the edge 20 - 1.2508.
        EXPECT_EQ(e.curvature, c.curvature) << c.what;
        // the face is drawn on the left, its rim where the sheet's edge thickness starts
        EXPECT_NEAR(e.backRimX - e.face.x.front(), e.edgeThickness, 1e-9) << c.what;
    }
}

// The blank's volume by the shell method, summed numerically from the hole to the rim between the face
// (x = S(y) for light met from the left, a sphere or conic plus its aspheric terms) and the back (flat at t,
// or a sphere offset so that its flat annulus or its hole edge lies at t).
TEST(MirrorElement, VolumeIsTheBlanksOwnAndTheEdgeReachesTheBackRim) {
    struct Case {
        const char* what;
        double R, K;
        float type;
        double a4, a6;
        double sd, thickness, hole, backRadius, flatDiameter;
    } const cases[] = {
        {"f/2 paraboloid, flat back", -400, -1, surface_type::Conic, 0, 0, 50, 15, 0, 0, 0},
        {"f/2 paraboloid, hole and flat annulus", -400, -1, surface_type::Conic, 0, 0, 50, 15, 20, -800, 40},
        {"meniscus blank", -1000, 0, surface_type::Sphere, 0, 0, 50, 20, 0, 500, 0},
        {"aspheric on a hyperboloid, holed meniscus", -300, -1.5, surface_type::HighOrder, 2e-8, -1e-12, 40,
         8, 10, -350, 0},
    };
    // Standard conic sag; with K = -1 it reduces to y²/2R, and with K = 0 to the sphere.
    const auto conicSag = [](double R, double K, double y) {
        return y * y / (R * (1 + std::sqrt(1 - (K + 1) * y * y / (R * R))));
    };
    for (const Case& c : cases) {
        LensSystem lens = mirrorOf(c.R, c.sd, true, c.type);
        lens.Conic[1] = c.K;
        lens.A4[1] = c.a4;
        lens.A6[1] = c.a6;
        MirrorSettings m;
        m.surface = 1;
        m.thickness = c.thickness;
        m.holeDiameter = c.hole;
        m.backRadius = c.backRadius;
        m.backFlatDiameter = c.flatDiameter;
        const MirrorElement e = ComputeMirrorElement(lens, m);
        ASSERT_TRUE(e.valid) << c.what << ": " << e.status;

        const auto face = [&](double y) {
            return conicSag(c.R, c.K, y) + c.a4 * std::pow(y, 4) + c.a6 * std::pow(y, 6);
        };
        // r is the hole radius and f the flat annulus radius, never less than r, so a plain holed
        // back is flat out to the hole.
        const double r = c.hole / 2, f = std::max(c.flatDiameter / 2, r);
        // zb is the back sphere's sag at f, used to place the sphere so that it meets the flat
        // part at t.
        const double zb = c.backRadius == 0 ? 0 : conicSag(c.backRadius, 0, f);
        const auto back = [&](double y) {
            if (c.backRadius == 0)
                return c.thickness;
            // Both branches give the same value at y = f, so the back is continuous and only its
            // slope changes there.
            return std::fabs(zb) + c.thickness + (y <= f ? zb : conicSag(c.backRadius, 0, y));
        };
        // Simpson's rule on 2 pi y (back - face), split at the edge of the flat annulus.
        const auto simpson = [&](double a, double b) {
            // Simpson's rule needs an even number of intervals; the weights run 1, 4, 2, …, 4, 1.
            const int n = 20000;
            const double step = (b - a) / n;
            double sum = 0;
            for (int i = 0; i <= n; ++i) {
                const double y = a + i * step;
                const double weight = i == 0 || i == n ? 1 : i % 2 ? 4 : 2;
                sum += weight * 2 * std::numbers::pi * y * (back(y) - face(y));
            }
            return sum * step / 3;
        };
        // The integral is split at f because the back has a kink there, which would spoil
        // Simpson's accuracy across it.
        const double volume = simpson(r, f) + simpson(f, c.sd);
        // The relative tolerance of 2e-7 scales with the blank's size.
        EXPECT_NEAR(e.volume, volume, 2e-7 * volume) << c.what;
        EXPECT_NEAR(e.edgeThickness, back(c.sd) - face(c.sd), 1e-9) << c.what;
        EXPECT_NEAR(e.backRimX - e.face.x.front(), e.edgeThickness, 1e-9) << c.what;
    }

    // The sheet's example: a meniscus blank spans 23.757 between its rims.
    MirrorSettings m;
    m.surface = 1;
    m.thickness = 20;
    m.backRadius = 500;
    // Traced: the face sag at 50 is -1.25078 and the back sphere of R 500 adds 2.50629, so 20 +
    // 2.50629 + 1.25078 = 23.757.
    EXPECT_EQ(numtext::fixedText(ComputeMirrorElement(mirrorOf(-1000, 50, true), m).edgeThickness, 3),
              "23.757");
}

TEST(MirrorElement, RefusesBadEntries) {
    const LensSystem lens = mirrorOf(-1000, 50, true);
    struct Case {
        int surface;
        double thickness;
        const char* message;
    } const cases[] = {
        {2, 20, kInvalidSurfaceEntry},
        {0, 20, kInvalidSurfaceEntry},
        {-3, 20, kInvalidSurfaceEntry},
        {1, 0, kInvalidMirrorThickness},
    };
    // The design has one surface, so 2, 0 and -3 are invalid, and a thickness of 0 makes no blank.
    for (const Case& c : cases) {
        MirrorSettings m;
        m.surface = c.surface;
        m.thickness = c.thickness;
        const MirrorElement e = ComputeMirrorElement(lens, m);
        EXPECT_FALSE(e.valid);
        EXPECT_EQ(e.status, c.message);
    }
    // Entries that make no blank, or numbers the sheet cannot show.
    struct Entry {
        const char* what;
        double thickness, hole, density;
        const char* message;
    } const entries[] = {
        {"negative thickness", -5, 0, 2.6, kInvalidMirrorThickness},
        {"thickness beyond any blank", 1e40, 0, 2.6, kInvalidMirrorThickness},
        {"hole as wide as the mirror", 20, 100, 2.6, kInvalidHoleDiameter},
        {"hole wider than the mirror", 20, 120, 2.6, kInvalidHoleDiameter},
        {"negative hole", 20, -10, 2.6, kInvalidHoleDiameter},
        {"negative density", 20, 0, -1, kInvalidDensity},
        {"weight beyond any number", 35, 0, 1e308, kInvalidDensity},
    };
    for (const Entry& c : entries) {
        MirrorSettings m;
        m.surface = 1;
        m.thickness = c.thickness;
        m.holeDiameter = c.hole;
        m.density = c.density;
        const MirrorElement e = ComputeMirrorElement(lens, m);
        EXPECT_FALSE(e.valid) << c.what;
        EXPECT_EQ(e.status, c.message) << c.what;
    }
    MirrorSettings m;
    m.surface = 1;
    m.thickness = 20;
    // R -30 is smaller than the semi-diameter of 50, so the face leaves the sphere.
    EXPECT_EQ(ComputeMirrorElement(mirrorOf(-30, 50, true), m).status, kBeyondCurve);
    EXPECT_EQ(ComputeMirrorElement(mirrorOf(-1000, 0, true), m).status, kNoSemiDiameter);
    // A back radius of 20 is smaller than the semi-diameter of 50, so the back sphere cannot span
    // the blank.
    m.backRadius = 20; // a back sphere smaller than the blank
    EXPECT_EQ(ComputeMirrorElement(lens, m).status, kBeyondCurve);
}

// An equiconvex N-BK7 lens, R 100, 10 thick, 40 across: the rims stand at the sphere's sag
// s = R - sqrt(R^2 - h^2) from each vertex, so the edge is 10 - 2s thick.
TEST(ElementSheet, LensSectionDimensionsTheRimsAndTheSheetListsTheGlass) {
    LensSystem lens = lensOf(100, -100, 10, 20, 20);
    lens.Medium[1] = MediumCode::Schott;
    lens.GlassSchott[1] = "N-BK7";
    glass::GlassRegisters regs = registers();
    const LensElement e = ComputeLensElement(lens, 1, 2, 0, regs);
    ASSERT_TRUE(e.valid) << e.status;
    LensSheetEntries entries;
    entries.axialPlus = "0.05";
    entries.indexTolerance = "0.001";
    entries.left.chamfer = "0.5 x 45";
    const LensSheet sheet = LensElementSheet(e, entries);

    // For R 100 and h 20, s = 100 - sqrt(9600) = 2.0204, so the edge is 10 - 2s ≈ 5.959.
    const double s = 100 - std::sqrt(100.0 * 100 - 20 * 20);
    // Y1 = 1.4 × the semi-diameter; the rim extension lines run upright from y = 20 to 0.85·Y1 =
    // 23.8, at x = s and x = 10 - s.
    const double g = 20, Y1 = 1.4 * g;
    int rimLines = 0;
    for (const SheetItem& item : sheet.section.items)
        if (const auto* l = std::get_if<SheetLine>(&item);
            l && !l->fromCurrent && l->x1 == l->x2 && l->y1 == 20 && std::fabs(l->y2 - 0.85 * Y1) < 1e-12)
            rimLines += std::fabs(l->x1 - s) < 1e-9 || std::fabs(l->x1 - (10 - s)) < 1e-9;
    EXPECT_EQ(rimLines, 2);

    const std::vector<SheetText> texts = textsOf(sheet.section);
    auto at = [&](const std::string& text) {
        for (const SheetText& t : texts)
            if (joined(t) == text)
                return &t;
        return static_cast<const SheetText*>(nullptr);
    };
    const SheetText* edge = at(numtext::fixedText(10 - 2 * s, 3));
    ASSERT_NE(edge, nullptr);
    // The edge dimension is written at 0.93·Y1 = 26.04, above the extension lines.
    EXPECT_DOUBLE_EQ(edge->y, 0.93 * Y1);
    const SheetText* tolerance = at("+0.05");
    // The tolerance is tied through follows to the axial dimension "10.000" rather than given its
    // own position.
    ASSERT_TRUE(tolerance && tolerance->follows);
    EXPECT_EQ(tolerance->follows->text, "10.000");
    int diameters = 0;
    for (const SheetItem& item : sheet.section.items)
        if (const auto* u = std::get_if<SheetUpright>(&item))
            diameters += u->text == "40.000";
    EXPECT_EQ(diameters, 2);

    EXPECT_EQ(sheet.axialThickness, "10");
    // The material entry joins the glass name and its catalog, and the table shows the same text
    // at x 430.
    EXPECT_EQ(sheet.materialEntry, "N-BK7   Schott");
    EXPECT_EQ(valueBeside(sheet.table, "Glass:", 430), "N-BK7   Schott");
    // The nd value carries the entered index tolerance after it.
    EXPECT_EQ(valueBeside(sheet.table, "Nd", 390), "1.51680  +/- 0.001");
    const std::vector<SheetText> table = textsOf(sheet.table);
    const auto chamfer =
        std::find_if(table.begin(), table.end(), [](const SheetText& t) { return joined(t) == "0.5 x 45"; });
    ASSERT_NE(chamfer, table.end());
    EXPECT_EQ(chamfer->follows->text, "Chamfer");
    // Two spherical surfaces give no sag-table picture.
    EXPECT_FALSE(sheet.sags);
}

// A paraboloid R -1000 of 100 mm on a flat back 30 thick: the sag at the rim is h^2 / 2R = 1.25, the
// concave face leaves the edge 31.25 thick.
TEST(ElementSheet, MirrorSheetListsTheBlankAgainstClosedForms) {
    // Paraboloid R -1000 on a 100 diameter: the rim sag is 2500/2000 = 1.25, so the edge is 30 +
    // 1.25 = 31.25.
    LensSystem lens = mirrorOf(-1000, 50, true, surface_type::Conic);
    lens.Conic[1] = -1;
    MirrorSettings m;
    m.surface = 1;
    m.thickness = 30;
    const MirrorElement e = ComputeMirrorElement(lens, m);
    ASSERT_TRUE(e.valid) << e.status;
    const MirrorSheet sheet = MirrorElementSheet(lens, e, "PYREX");
    const std::string sag = numtext::fixedText(50.0 * 50 / 2000, 4);
    const std::string edge = numtext::fixedText(30 + 50.0 * 50 / 2000, 4);
    const struct {
        const char* caption;
        double x;
        std::string value;
    } rows[] = {
        {"Diameter", 150, "100.000"},        {"Sagitta ", 150, sag},
        {"Curv. Type ", 150, "CONCAVE"},     {"Surf. Type ", 150, "CONIC"},
        {"Conic Const. ", 150, "-1.000000"}, {"Edge Thick.", 500, edge},
        {"Axial Thick.", 500, "30.0000"},    {"Material type", 500, "PYREX"},
    };
    // Captions are matched with their trailing spaces; the left column of values stands at x 150
    // and the right one at x 500.
    for (const auto& r : rows)
        EXPECT_EQ(valueBeside(sheet.table, r.caption, r.x), r.value) << r.caption;

    const std::vector<SheetText> section = textsOf(sheet.section);
    ASSERT_FALSE(section.empty());
    // The last section text is the edge dimension, 31.250, written at 0.93 × 1.4 × 50 = 65.1.
    EXPECT_EQ(joined(section.back()), numtext::fixedText(30 + 1.25, 3));
    EXPECT_DOUBLE_EQ(section.back().y, 0.93 * 1.4 * 50);
    ASSERT_TRUE(sheet.sags);
    const std::vector<SheetText> sags = textsOf(*sheet.sags);
    // The last sag row is the rim sag, negative for the concave face: -1.25000.
    EXPECT_EQ(joined(sags.back()), numtext::fixedText(-50.0 * 50 / 2000, 5));
}
