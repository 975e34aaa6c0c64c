/*
 * Checks the compact Schmidt-Cassegrain wizard and the spherical, Baker-Schmidt and monocentric
 * Schmidt-Cassegrain wizards. The compact path runs in two steps, computeCompactLayout for the
 * mirrors and then computeCompactCorrector for three corrector solutions, before compactHandover
 * picks one of them. The other wizards compute in one call and hand over through
 * schmidtCassegrainHandover. A power argument of 0 takes the computed power. Each valid handover
 * is applied to a fresh Workspace and traced, and refused inputs must give their message and no
 * handover.
 */
#include "core/LensSystemAccess.h"
#include "core/RealRayLoop.h"
#include "predesign/CompactSchmidtCassegrain.h"
#include "predesign/HandoverApply.h"
#include "predesign/SchmidtCassegrainWizards.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>

using namespace orvex;
using namespace orvex::predesign;

namespace {

CorrectorGlass bk7() {
    glass::GlassRegisters regs;
    // The corrector glass is indexed at the first wavelength only.
    return {"SCHOTT", "N-BK7", correctorIndices("SCHOTT", "N-BK7", {0.54607f}, regs), {0.54607f}};
}

CompactLayoutResult workedLayout() {
    // The layout's focal length is 2000 and its primary focal length 500, so the magnification is
    // 2000 / 500 = 4. The aperture is 200 (f/10). The refused S = F1 case puts -500 in the fourth
    // box.
    return computeCompactLayout({2000, 500, 200, 150, 20});
}

CompactCorrectorResult workedCorrector() {
    // The corrector inputs are zone 0.866, plate thickness 5 (row 1), index 1.5187 and 380. The
    // handover splits 380 into 10 from the plate to the screen plus the 370 separation.
    return computeCompactCorrector(workedLayout(), {0.866, 5, 1.5187, 380});
}

std::unique_ptr<Workspace> applied(const PredesignHandover& h) {
    auto ws = std::make_unique<Workspace>();
    ws->frmdati.Form_Load(ws->lens, ws->glassRegisters);
    ws->lens.WLCount = 1;
    ws->lens.ObsInner[3] = 7; // a hole an earlier design left in its screen
    NoFrameDesignCommands frame;
    const CentralUpdateResult u = ApplyPredesignHandover(*ws, frame, h);
    // EXPECT rather than ASSERT, because gtest's ASSERT can only return from void functions.
    EXPECT_TRUE(u.succeeded) << u.failure;
    return ws;
}

// The largest distance from the axis of on-axis rays outside the central obscuration, on the image plane
// of the design's back focal length.
double onAxisSpotRadius(const Workspace& ws) {
    TraceSettings settings = FullFieldSettings(ws.lens, ws.paraxial);
    settings.beamL = 0;
    settings.beamM = 0;
    settings.beamN = 1;
    double worst = 0;
    // Rays start at 0.4 of the beam radius, beyond the obstruction at 27.85 / 100 of it.
    for (double f = 0.4; f <= 1.0001; f += 0.05) {
        TraceRay ray;
        TraceThroughSystem(ray, ws.lens, indexArray(ws.lens, 1), settings, 0.0, f * ws.lens.BeamHalfDiam);
        worst = std::max(worst, std::hypot(ray.PosX, ray.PosY));
    }
    return worst;
}

} // namespace

TEST(CompactSchmidtCassegrain, WorkedLayout) {
    const CompactLayoutResult r = workedLayout();
    ASSERT_TRUE(r.valid) << r.message;
    EXPECT_EQ(r.labels.magnification, "4.000");
    EXPECT_EQ(r.labels.separation, "-370.000");
    // The primary is -1000 = 2 · -500 and the secondary radius -346.666 = 2 · -173.333. The
    // obstruction 27.85 is half the 55.70 secondary diameter.
    EXPECT_EQ(r.labels.secondaryRadius, "-346.666");
    EXPECT_EQ(r.labels.secondaryDiameter, "55.70");
    EXPECT_EQ(r.labels.backFocalLength, "520.000");
    EXPECT_EQ(r.labels.obstruction, "27.85");
    EXPECT_EQ(r.labels.apertureRatio, "10.00");
    EXPECT_EQ(r.labels.primaryRadius, "-1000.000");
    EXPECT_DOUBLE_EQ(r.layout.secondaryFocalLength, -173.333);
    EXPECT_DOUBLE_EQ(r.layout.backFocalLength(), 520);
}

TEST(CompactSchmidtCassegrain, WorkedCorrectorSolutions) {
    const CompactCorrectorResult r = workedCorrector();
    ASSERT_TRUE(r.valid) << r.message;
    struct Case {
        CompactSolution solution;
        const char* power;
        const char* box;
        const char* primaryConic;
        const char* secondaryConic;
        const char* radius;
    };
    // Each solution fills only the conic boxes of its aspheric mirrors, and its power box repeats
    // the power text.
    const Case cases[] = {
        {CompactSolution::AsphericalSecondary, "0.82391", "0.82391", "", "-1.17242", "-83788.231"},
        {CompactSolution::AsphericalPrimary, "1.30551", "1.30551", "0.61020", "", "-52879.063"},
        {CompactSolution::BothAspherical, "1.27355", "1.27355", "0.56970", "-0.07781", "-54206.138"}};
    for (const Case& c : cases) {
        // Labels and solutions are indexed by the enum's integer value.
        const CompactSolutionLabels& t = r.labels[static_cast<int>(c.solution)];
        EXPECT_EQ(t.power, c.power);
        EXPECT_EQ(t.powerBox, c.box);
        EXPECT_EQ(t.primaryConic, c.primaryConic);
        EXPECT_EQ(t.secondaryConic, c.secondaryConic);
        EXPECT_EQ(t.baseRadius, c.radius);
        // The profile is the reference profile times the unrounded power.
        const CompactSolutionValues& v = r.solutions[static_cast<int>(c.solution)];
        EXPECT_DOUBLE_EQ(v.profile.a4, r.reference.a4 * v.power);
    }
}

TEST(CompactSchmidtCassegrain, RefusedStepsGiveTheirMessage) {
    struct Case {
        CompactLayoutInputs layout;
        CompactCorrectorInputs corrector;
        const char* message;
    };
    const Case cases[] = {
        {{0, 0, 0, 0, 0}, {0.866, 5, 1.5187, 380}, "Data Input ERROR! "},
        {{2000, 500, 200, -500, 20}, {0.866, 5, 1.5187, 380}, "Data Input ERROR! "}, // S = F1
        {{2000, 500, 200, 150, 20}, {0.04, 5, 1.5187, 380}, "Min. value of Neutral Zone is 0.05"},
        {{2000, 500, 200, 150, 20}, {-0.04, 5, 1.5187, 380}, "Min. value of Neutral Zone is 0.05"},
        {{2000, 500, 200, 150, 20}, {0.866, 5, 0, 380}, "Invalid Index value!"},
        {{2000, 500, 200, 150, 20}, {0.866, 5, 1, 380}, "ERROR! "},
        {{2000, 500, 200, 150, 20}, {0.866, 5, 1.5187, 0}, "ERROR! "},
        {{2000, 500, 2100, 150, 20}, {1, 5, 1.5187, 380}, "ERROR! "}}; // the zone beyond the primary's radius
    for (const Case& c : cases) {
        const CompactLayoutResult layout = computeCompactLayout(c.layout);
        const CompactCorrectorResult r = computeCompactCorrector(layout, c.corrector);
        EXPECT_FALSE(r.valid) << c.message;
        // A failed layout still leaves the corrector result invalid. The message is taken from
        // whichever step failed first.
        EXPECT_EQ(layout.valid ? r.message : layout.message, c.message);
        EXPECT_FALSE(compactHandover(r, CompactSolution::AsphericalPrimary, bk7(), 0));
    }
    // 0.05 in either sign is the smallest zone accepted.
    EXPECT_TRUE(computeCompactCorrector(workedLayout(), {0.05, 5, 1.5187, 380}).valid);
    EXPECT_TRUE(computeCompactCorrector(workedLayout(), {-0.05, 5, 1.5187, 380}).valid);
}

TEST(CompactSchmidtCassegrain, AsphericalPrimaryHandover) {
    const CompactCorrectorResult r = workedCorrector();
    const auto h = compactHandover(r, CompactSolution::AsphericalPrimary, bk7(), 0);
    ASSERT_TRUE(h);
    const char* semi[] = {"100", "100", "27.85", "100", "27.85"};
    const char* radius[] = {"0", "-52879.0628", "0", "-1000", "-346.666"};
    const char* thickness[] = {"5", "10", "370", "-370", "0"};
    const char* type[] = {"SPHERE", "HIGH-ORDER", "OBS.SCREEN", "CONIC", "SPHERE"};
    const char* medium[] = {"SCHOTT", "AIR (Posit)", "AIR (Posit)", "AIR (Negat)", "AIR (Posit)"};
    for (int s = 1; s <= 5; ++s) {
        EXPECT_EQ(h->surface(s).stopMark, s == 1 ? "AS" : "") << s;
        EXPECT_EQ(h->surface(s).semiDiameter, semi[s - 1]) << s;
        // Surface 2's radius text carries more digits than the label, so it is checked numerically
        // below.
        if (s != 2) {
            EXPECT_EQ(h->surface(s).radius, radius[s - 1]) << s;
        }
        EXPECT_EQ(h->surface(s).thickness, thickness[s - 1]) << s;
        EXPECT_EQ(h->surface(s).typeWord, type[s - 1]) << s;
        EXPECT_EQ(h->surface(s).mediumWord, medium[s - 1]) << s;
    }
    EXPECT_NEAR(std::stod(h->surface(2).radius), -52879.063, 0.001);
    EXPECT_EQ(h->surface(1).glassIndex, "+ N-BK7");
    // The plate row carries conic -1, and the primary carries the solution's conic 0.6102.
    EXPECT_EQ(h->surface(2).conic, -1);
    EXPECT_EQ(h->surface(4).conic, 0.6102);
    EXPECT_EQ(h->beamHalfDiameterText, "100");
    EXPECT_FALSE(h->writeField);

    // A typed power rescales A4 and A6 from the reference profile, not the radius.
    const double power = 2 * r.solutions[static_cast<int>(CompactSolution::AsphericalPrimary)].power;
    const auto doubled = compactHandover(r, CompactSolution::AsphericalPrimary, bk7(), power);
    ASSERT_TRUE(doubled);
    EXPECT_EQ(doubled->surface(2).radius, h->surface(2).radius);
    // The tolerances lie far below the size of the coefficients.
    EXPECT_NEAR(*doubled->surface(2).a4, 2 * *h->surface(2).a4, 1e-22);
    EXPECT_NEAR(*doubled->surface(2).a6, 2 * *h->surface(2).a6, 1e-28);
}

TEST(CompactSchmidtCassegrain, EverySolutionHandsOverAWorkingTelescope) {
    const CompactCorrectorResult r = workedCorrector();
    struct Case {
        CompactSolution solution;
        const char* primaryType;
        const char* secondaryType;
    };
    const Case cases[] = {{CompactSolution::AsphericalPrimary, "CONIC", "SPHERE"},
                          {CompactSolution::AsphericalSecondary, "SPHERE", "CONIC"},
                          {CompactSolution::BothAspherical, "CONIC", "CONIC"}};
    for (const Case& c : cases) {
        const auto h = compactHandover(r, c.solution, bk7(), 0);
        ASSERT_TRUE(h);
        const auto ws = applied(*h);
        const LensSystem& lens = ws->lens;
        // Grid row 4 is the primary and row 5 the secondary, and column 7 holds the type word.
        EXPECT_EQ(ws->frmdati.MSFlexGrid1.text(4, 7), c.primaryType);
        EXPECT_EQ(ws->frmdati.MSFlexGrid1.text(5, 7), c.secondaryType);
        EXPECT_EQ(lens.SurfaceCount, 5);
        EXPECT_EQ(lens.Stop, 1);
        // Surface type 4 is the OBS.SCREEN row, whose leftover inner obscuration 7 from applied()
        // must be cleared.
        EXPECT_EQ(lens.SurfaceType[3], 4.0f);
        EXPECT_EQ(lens.ObsInner[3], 0);
        EXPECT_FLOAT_EQ(lens.WL[1], 0.54607f);
        // The corrector's weak power moves the focal length a little off the mirrors' 2000.
        EXPECT_NEAR(ws->paraxial.Efl, 2000, 200);
        // An aplanatic third-order solution: the on-axis image is small against the f/10 Airy disc.
        EXPECT_LT(onAxisSpotRadius(*ws), 0.05);
    }
}

TEST(SchmidtCassegrainWizards, WorkedExamples) {
    struct Case {
        const char* name;
        SchmidtCassegrainResult result;
        SchmidtCassegrainLabels labels;
        const char* correctorThickness; // row 2, corrector to the screen
        const char* correctorSemiDiameter;
        const char* primarySemiDiameter;
        const char* beam;
        double efl;
    };
    // Each row-2 thickness is the corrector distance less the separation: 323.750 - 308.333 =
    // 15.417, 624.554 - 137.653 = 486.901 and 1799.999 - 558.621 = 1241.378.
    const Case cases[] = {{"spherical",
                           computeSphericalSchmidtCassegrain({2000, 400, 200, 150, 20, 0.866, 5, 1.52}),
                           {"-800.000", "-229.166", "-308.333", "200", "48.92", "5.000", "458.333", "24.46",
                            "10.00", "323.750", "0.73600", "-48092.993", "", ""},
                           "15.417",
                           "100",
                           "100",
                           "100",
                           2000},
                          {"Baker-Schmidt",
                           computeBakerSchmidt({500, 100, 100, 10, 0.866, 5, 1.52}),
                           {"-524.696", "-524.696", "-137.653", "112.49", "56.22", "1.906", "237.653",
                            "56.22", "5.00", "624.554", "0.47482", "", "", ""},
                           "486.901",
                           "50",
                           "56.245",
                           "50",
                           500},
                          {"monocentric",
                           computeMonocentric({2000, 200, 200, 20, 0.866, 5, 1.52}),
                           {"-1800.000", "-1241.379", "-558.621", "218.00", "88.28", "2.222", "758.621",
                            "44.14", "10.00", "1799.999", "0.56138", "", "", ""},
                           "1241.378",
                           "100",
                           "108.999995",
                           "100",
                           2000}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const SchmidtCassegrainResult& r = c.result;
        ASSERT_TRUE(r.valid) << r.message;
        const SchmidtCassegrainLabels& t = r.labels;
        EXPECT_EQ(t.primaryRadius, c.labels.primaryRadius);
        EXPECT_EQ(t.secondaryRadius, c.labels.secondaryRadius);
        EXPECT_EQ(t.separation, c.labels.separation);
        EXPECT_EQ(t.primaryDiameter, c.labels.primaryDiameter);
        EXPECT_EQ(t.secondaryDiameter, c.labels.secondaryDiameter);
        EXPECT_EQ(t.magnification, c.labels.magnification);
        EXPECT_EQ(t.backFocalLength, c.labels.backFocalLength);
        EXPECT_EQ(t.obstruction, c.labels.obstruction);
        EXPECT_EQ(t.apertureRatio, c.labels.apertureRatio);
        EXPECT_EQ(t.correctorDistance, c.labels.correctorDistance);
        EXPECT_EQ(t.power, c.labels.power);
        if (!c.labels.baseRadius.empty()) {
            EXPECT_EQ(t.baseRadius, c.labels.baseRadius);
        }
        // The stored back focal length already equals its three-decimal label.
        EXPECT_DOUBLE_EQ(r.backFocalLength, std::stod(c.labels.backFocalLength));

        const auto h = schmidtCassegrainHandover(r, bk7(), 0);
        ASSERT_TRUE(h);
        EXPECT_EQ(h->surface(2).thickness, c.correctorThickness);
        EXPECT_EQ(h->surface(1).semiDiameter, c.correctorSemiDiameter);
        EXPECT_EQ(h->surface(4).semiDiameter, c.primarySemiDiameter);
        EXPECT_EQ(h->beamHalfDiameterText, c.beam);
        // substr(1) drops the separation label's minus sign to give surface 3's thickness.
        EXPECT_EQ(h->surface(3).thickness, t.separation.substr(1));
        EXPECT_EQ(h->surface(4).typeWord, "SPHERE");
        EXPECT_EQ(h->surface(5).typeWord, "SPHERE");
        const auto ws = applied(*h);
        // The traced focal length must lie within 10 % of the focal length box.
        EXPECT_NEAR(ws->paraxial.Efl, c.efl, c.efl * 0.1);
    }
}

TEST(SchmidtCassegrainWizards, TheThirdCoefficientsOfTheWorkedExamples) {
    const SchmidtCassegrainResult spherical =
        computeSphericalSchmidtCassegrain({2000, 400, 200, 150, 20, 0.866, 5, 1.52});
    EXPECT_NEAR(std::stod(spherical.labels.a4), 6.7469e-10, 0.0001e-10);
    EXPECT_NEAR(std::stod(spherical.labels.a6), 1.6406e-15, 0.0001e-15);
    EXPECT_NEAR(spherical.profile.depth, -0.053434, 1e-5);
    const SchmidtCassegrainResult mono = computeMonocentric({2000, 200, 200, 20, 0.866, 5, 1.52});
    EXPECT_NEAR(std::stod(mono.labels.baseRadius), -7.19907e5, 1);
    EXPECT_NEAR(std::stod(mono.labels.a4), 4.6063e-11, 0.0001e-11);
    EXPECT_NEAR(std::stod(mono.labels.a6), 2.1479e-17, 0.0001e-17);
}

TEST(SchmidtCassegrainWizards, RefusedInputsGiveTheirMessage) {
    struct Case {
        const char* name;
        SchmidtCassegrainResult result;
        const char* message;
    };
    const Case cases[] = {
        {"spherical, empty index", computeSphericalSchmidtCassegrain({2000, 400, 200, 150, 20, 0.866, 5, 0}),
         "Invalid Index value!"},
        {"spherical, n = 1", computeSphericalSchmidtCassegrain({2000, 400, 200, 150, 20, 0.866, 5, 1}),
         "Data input ERROR ! "},
        {"spherical, all empty", computeSphericalSchmidtCassegrain({0, 0, 0, 0, 0, 0, 0, 1.52}),
         "Data input ERROR ! "},
        {"Baker, index", computeBakerSchmidt({500, 100, 100, 10, 0.866, 5, 0.99}), "Invalid Index value!"},
        {"Baker, E = EFL", computeBakerSchmidt({500, 100, 500, 10, 0.866, 5, 1.52}), "Data input ERROR ! "},
        {"Baker, zone 0", computeBakerSchmidt({500, 100, 100, 10, 0, 5, 1.52}), "Data input ERROR ! "},
        {"monocentric, empty index", computeMonocentric({2000, 200, 200, 20, 0.866, 5, 0}),
         "Invalid Index value!"},
        {"monocentric, E = EFL", computeMonocentric({2000, 200, 2000, 20, 0.866, 5, 1.52}),
         "Data input ERROR!"},
        {"monocentric, n = 1", computeMonocentric({2000, 200, 200, 20, 0.866, 5, 1}), "Data input ERROR!"}};
    for (const Case& c : cases) {
        EXPECT_FALSE(c.result.valid) << c.name;
        EXPECT_EQ(c.result.message, c.message) << c.name;
        EXPECT_FALSE(schmidtCassegrainHandover(c.result, bk7(), 0)) << c.name;
    }
    // The Baker-Schmidt takes a zone of 0.04 (it has no zone check); the monocentric the magnitudes.
    EXPECT_TRUE(computeBakerSchmidt({500, 100, 100, 10, 0.04, 5, 1.52}).valid);
    const SchmidtCassegrainResult negative = computeMonocentric({2000, 200, 200, 20, -0.866, -5, 1.52});
    ASSERT_TRUE(negative.valid);
    EXPECT_EQ(negative.labels.baseRadius,
              computeMonocentric({2000, 200, 200, 20, 0.866, 5, 1.52}).labels.baseRadius);
    // The magnitude of the -5 thickness is kept.
    EXPECT_EQ(negative.correctorThickness, 5);
}

TEST(SchmidtCassegrainWizards, ActualPowerScalesRadiusAndTerms) {
    const SchmidtCassegrainResult r = computeBakerSchmidt({500, 100, 100, 10, 0.866, 5, 1.52});
    const auto reference = schmidtCassegrainHandover(r, bk7(), 0);
    // Half the reference power doubles the plate radius and halves A4 and A6.
    const auto half = schmidtCassegrainHandover(r, bk7(), r.referencePower / 2);
    ASSERT_TRUE(reference && half);
    EXPECT_NEAR(std::stod(half->surface(2).radius), 2 * std::stod(reference->surface(2).radius), 1e-6);
    EXPECT_NEAR(*half->surface(2).a4, *reference->surface(2).a4 / 2, 1e-24);
    EXPECT_NEAR(*half->surface(2).a6, *reference->surface(2).a6 / 2, 1e-30);
    EXPECT_EQ(reference->surface(5).radius, "-524.696");
    // A power too small for a radius would leave the plate flat: refused before anything is written.
    EXPECT_THROW(schmidtCassegrainHandover(r, bk7(), 1e-310), OrvexError);
    SchmidtCassegrainResult flat = r;
    flat.referencePower = 0;
    // A power argument of 0 falls back on referencePower, so a zero reference throws as well.
    EXPECT_THROW(schmidtCassegrainHandover(flat, bk7(), 0), OrvexError);
}
