#include "analysis/overview/OverviewPanes.h"

#include "analysis/geometric/AberrationDesigns.h"
#include "analysis/geometric/ZonalTrace.h"
#include "analysis/mtf/IdealMtf.h"
#include "analysis/wavefront/WavefrontDesigns.h"
#include "base/Errors.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

using namespace orvex;
using namespace orvex::overview;
using namespace orvex::wavefront_designs;

namespace {

// The f/5 paraboloid: 1000 mm vertex radius, 100 mm beam, focus 500 mm in front of it.
constexpr double kRadius = 1000;

LensSystem paraboloid() {
    return concaveMirror(kRadius, -1, 50);
}

ParaxialData paraboloidParaxial() {
    ParaxialData p = mirrorParaxial(kRadius);
    p.FNumber = 5;
    return p;
}

TEST(MtfPane, ParaboloidOnAxisFollowsTheIdealCurveInBothDirections) {
    mtf::PsfWork work;
    const MtfPane pane = computeMtfPane(paraboloid(), paraboloidParaxial(), -kRadius / 2, 1, work);
    ASSERT_TRUE(pane.valid) << pane.status;
    ASSERT_EQ(pane.tangential.size(), 33u);
    ASSERT_EQ(pane.ideal.size(), 33u);
    EXPECT_NEAR(pane.cutoff, 1 / (5 * 0.00055), 1e-6 * pane.cutoff);
    EXPECT_DOUBLE_EQ(pane.frequency[32], pane.cutoff);
    for (std::size_t k = 0; k < pane.tangential.size(); ++k) {
        EXPECT_NEAR(pane.tangential[k], pane.sagittal[k], 1e-9) << k;
        EXPECT_NEAR(pane.tangential[k], pane.ideal[k], 0.01) << k;
    }
    EXPECT_DOUBLE_EQ(pane.tangential[0], 1);
}

TEST(MtfPane, DefocusLowersTheCurveAndAFasterMirrorKeepsAllItsFrequencies) {
    mtf::PsfWork work;
    const MtfPane focused = computeMtfPane(paraboloid(), paraboloidParaxial(), -kRadius / 2, 1, work);
    const MtfPane defocused =
        computeMtfPane(paraboloid(), paraboloidParaxial(), -kRadius / 2 + 0.05, 1, work);
    ASSERT_TRUE(focused.valid && defocused.valid);
    EXPECT_LT(defocused.tangential[8], focused.tangential[8] - 0.05);

    // f/1.5 at 0.55 um: a cutoff far above 1000 cycles/mm still has an ideal curve at every sample.
    ParaxialData fast = paraboloidParaxial();
    fast.FNumber = 1.5;
    const MtfPane wide = computeMtfPane(concaveMirror(150, -1, 50), fast, -75, 1, work);
    ASSERT_TRUE(wide.valid) << wide.status;
    EXPECT_GT(wide.cutoff, 1000);
    EXPECT_NEAR(wide.ideal[16], mtf::IdealMtf(wide.cutoff / 2, wide.cutoff), 1e-12);
}

TEST(MtfPane, EveryMarkedCellIsLitEvenWithAnOpdOfExactlyZero) {
    wavefront::OpdGrid grid;
    grid.reset(2); // 4 x 4 cells
    grid.markOpd(0, 0);
    grid.opd(0, 0) = 0;
    grid.markOpd(1, 2);
    grid.opd(1, 2) = 0.25;
    grid.opd(3, 3) = 0.5; // unmarked: outside the beam or blocked
    mtf::ComplexField field;
    EXPECT_EQ(placeMarkedPupil(grid, 8, field), 2);
    // Cell (a, b) lands at (N - 1 - off - a, N - 1 - off - b), off = 2; the value is sin, cos of 2 pi W.
    EXPECT_EQ(field.Re(5, 5), 0);
    EXPECT_EQ(field.Im(5, 5), 1);
    EXPECT_NEAR(field.Re(4, 3), 1, 1e-12);
    EXPECT_NEAR(field.Im(4, 3), 0, 1e-12);
    EXPECT_EQ(field.Re(2, 2), 0);
    EXPECT_EQ(field.Im(2, 2), 0);
    double energy = 0;
    for (std::size_t c = 0; c < field.re.size(); ++c)
        energy += field.re[c] * field.re[c] + field.im[c] * field.im[c];
    EXPECT_NEAR(energy, 2, 1e-12);
    EXPECT_THROW(placeMarkedPupil(grid, 2, field), IndexOutOfRangeError);
}

TEST(MtfPane, FailuresAreReportedNotDrawn) {
    mtf::PsfWork work;
    // Wavelength 2 has no indices in this design.
    const MtfPane unused = computeMtfPane(paraboloid(), paraboloidParaxial(), -kRadius / 2, 2, work);
    EXPECT_FALSE(unused.valid);
    EXPECT_EQ(unused.status, "wavelength 2 not in use");
    EXPECT_TRUE(unused.tangential.empty());

    ParaxialData noAperture = paraboloidParaxial();
    noAperture.FNumber = 0;
    const MtfPane failed = computeMtfPane(paraboloid(), noAperture, -kRadius / 2, 1, work);
    EXPECT_FALSE(failed.valid);
    EXPECT_FALSE(failed.status.empty());
}

} // namespace

// The off-axis and zonal panes, on designs typed and updated as a user would.
namespace {

using orvex::test::mirrorBehindStop;
using orvex::test::referenceDesign;

TEST(LayoutPane, ViewFollowsTheSystemsProportions) {
    // The f/2 mirror's track runs 100 mm from its vertex to the focus in front of it. With a
    // semi-diameter of 10 it is longer than four times its extent; with 200 it is not.
    struct Case {
        double semiDiameter;
        double width;
        double left;
    };
    const Case cases[] = {{10, 1.2 * 100, -100 - 0.1 * 100}, {200, 4.8 * 200, -100 - 0.4 * 200}};
    for (const Case& c : cases) {
        auto ws = orvex::test::concaveMirror("-200", 0, "5");
        ws->lens.SemiDiam[1] = c.semiDiameter;
        const LensSystem before = ws->lens;
        const LayoutPane pane = computeLayoutPane(ws->lens, ws->paraxial);
        ASSERT_TRUE(pane.valid) << pane.status;
        EXPECT_FALSE(pane.picture.items.empty());
        const layout::LayoutView& view = pane.fit.view;
        EXPECT_NEAR(view.width(), c.width, 1e-6) << c.semiDiameter;
        EXPECT_NEAR(std::abs(view.height()), c.width / 2, 1e-6) << c.semiDiameter;
        EXPECT_NEAR(view.left, c.left, 1e-6) << c.semiDiameter;
        EXPECT_EQ(ws->lens.Thickness[1], before.Thickness[1]);
    }
    const layout::Layout2DSettings settings = layoutPaneSettings(3);
    EXPECT_EQ(settings.rayHalfCount, 1);
    EXPECT_EQ(settings.lastSurface, 4);
}

// The Cooke triplet's three lenses are hatched across in light blue, each line joining the same profile
// point of the element's two faces, under the rays; only the three on-axis rays come in from the left of
// surface 1, the full-field rays start on it.
TEST(LayoutPane, GlassIsHatchedAndOnlyTheOnAxisRaysComeIn) {
    auto ws = referenceDesign("CookeTriplet");
    const LayoutPane pane = computeLayoutPane(ws->lens, ws->paraxial);
    ASSERT_TRUE(pane.valid) << pane.status;
    const std::int32_t hatching = layout::rgbRef(200, 240, 255);
    const std::int32_t onAxis = layout::rgbRef(0, 200, 0), fullField = layout::rgbRef(200, 0, 0);
    int hatched = 0, hatchedAfterOthers = 0, incoming[2] = {0, 0};
    bool otherSeen = false;
    for (const layout::PictureItem& item : pane.picture.items) {
        const auto* line = std::get_if<layout::PictureLine>(&item);
        if (!line || line->colour != hatching) {
            otherSeen = true;
        } else {
            ++hatched;
            hatchedAfterOthers += otherSeen;
            continue;
        }
        // surface 1's vertex lies at 0: a ray line starting well left of it comes in from the left
        if (line->x1 < -1 && (line->colour == onAxis || line->colour == fullField))
            ++incoming[line->colour == onAxis ? 0 : 1];
    }
    int elements = 0;
    for (int s = 1; s < ws->lens.SurfaceCount; ++s)
        elements += ws->lens.IndexWL1[s] != 1 && ws->lens.IndexWL1[s] != -1;
    EXPECT_EQ(elements, 3);
    EXPECT_EQ(hatched, 201 * elements);
    EXPECT_EQ(hatchedAfterOthers, 0);
    EXPECT_EQ(incoming[0], 3);
    EXPECT_EQ(incoming[1], 0);

    // The 2D layout window keeps its own rules: no hatching, incoming rays for both fans.
    layout::Layout2DSettings window = layoutPaneSettings(ws->lens.SurfaceCount);
    window.hatchGlass = false;
    window.onAxisIncomingOnly = false;
    const layout::LayoutPicture plain = layout::DrawLayout(ws->lens, ws->paraxial, pane.fit, window);
    EXPECT_EQ(std::count_if(plain.items.begin(), plain.items.end(),
                            [&](const layout::PictureItem& item) {
                                const auto* line = std::get_if<layout::PictureLine>(&item);
                                return line && line->colour == hatching;
                            }),
              0);
}

TEST(FieldCurvaturePane, CurvesAreThoseOfTheFieldCurvatureAnalysis) {
    auto ws = referenceDesign("CookeTriplet");
    for (double image : {0.0, ws->paraxial.Bfl + 0.5}) {
        FieldCurvatureSettings settings;
        settings.imageDistanceMm = image;
        const FieldCurvatureResult run = computeFieldCurvature(ws->lens, ws->paraxial, settings);
        const FieldCurvaturePane pane = computeFieldCurvaturePane(ws->lens, ws->paraxial, image, 1);
        ASSERT_TRUE(run.valid && pane.valid) << pane.status;
        EXPECT_EQ(pane.Zt, run.Zt);
        EXPECT_EQ(pane.Zs, run.Zs);
        EXPECT_EQ(pane.unitsPerPlot, run.Zmax / 250);
    }
    int unused = 2;
    while (unused <= 6 && wavelengthInUse(ws->lens, unused))
        ++unused;
    ASSERT_LE(unused, 6);
    const FieldCurvaturePane pane = computeFieldCurvaturePane(ws->lens, ws->paraxial, 0, unused);
    EXPECT_FALSE(pane.valid);
    EXPECT_EQ(pane.status, wavelengthNotInUseText(unused));
    EXPECT_EQ(pane.status, "wavelength " + std::to_string(unused) + " not in use");
}

TEST(DistortionPane, CurveIsTheRelativeDistortionAtTheFirstWavelengthAndParaxialFocus) {
    auto ws = referenceDesign("CookeTriplet");
    const DistortionResult run = computeDistortion(ws->lens, ws->paraxial, DistortionSettings{});
    const DistortionPane pane = computeDistortionPane(ws->lens, ws->paraxial);
    ASSERT_TRUE(run.valid && pane.valid) << pane.status;
    for (int k = 0; k <= kDistortionSteps; ++k)
        EXPECT_EQ(pane.relative[static_cast<std::size_t>(k)], run.relative(k)) << k;
    EXPECT_EQ(pane.relative[0], 0);
    // The triplet's curve is largest inside the field, so the scale must reach past its full-field end
    // for every step to lie on the picture.
    double largest = 0;
    for (int k = 0; k <= kDistortionSteps; ++k)
        largest = std::max(largest, std::abs(run.relative(k)));
    EXPECT_GT(largest, std::abs(run.relative(kDistortionSteps)) * 1.1);
    EXPECT_EQ(pane.range, largest);
}

TEST(LongSphericalPane, ZonesAreMeasuredFromTheImagePlane) {
    auto ws = referenceDesign("CookeTriplet");
    const double B = ws->paraxial.Bfl;
    const ZonalTrace trace = CalcSphericalZones(ws->lens, ws->paraxial, B);
    const LongSphericalPane pane = computeLongSphericalPane(ws->lens, ws->paraxial, B);
    const LongSphericalPane moved = computeLongSphericalPane(ws->lens, ws->paraxial, B + 0.25);
    ASSERT_TRUE(trace.valid && pane.valid && moved.valid) << pane.status;
    double widest = 0;
    for (int k = 1; k <= 6; ++k) {
        const auto kk = static_cast<std::size_t>(k);
        EXPECT_EQ(pane.inUse[kk], wavelengthInUse(ws->lens, k)) << k;
        for (int i = 0; i <= kLsaPaneZones; ++i) {
            const auto ii = static_cast<std::size_t>(i);
            const double expected = pane.inUse[kk] ? trace.InterceptWL(k)[i] - B : 0;
            EXPECT_EQ(pane.aberration[kk][ii], expected) << k << " " << i;
            if (pane.inUse[kk]) {
                EXPECT_NEAR(moved.aberration[kk][ii], expected - 0.25, 1e-9) << k << " " << i;
            }
            widest = std::max(widest, std::abs(expected));
        }
    }
    EXPECT_TRUE(pane.inUse[1]);
    EXPECT_EQ(pane.maxAberration, widest);
}

TEST(SpotPane, ThreeFieldsStackedAndScaledBySpotScale) {
    auto ws = referenceDesign("CookeTriplet");
    const SpotPane one = computeSpotPane(ws->lens, ws->paraxial, 0, 0);
    const SpotPane atBfl = computeSpotPane(ws->lens, ws->paraxial, ws->paraxial.Bfl, 1);
    const SpotPane two = computeSpotPane(ws->lens, ws->paraxial, 0, 2);
    ASSERT_TRUE(one.valid && two.valid && atBfl.valid) << one.status;
    EXPECT_EQ(one.spotScale, 1);
    EXPECT_FLOAT_EQ(one.plotScale, 0.0005f);
    EXPECT_EQ(one.scaleText, "0.100");
    EXPECT_EQ(two.scaleText, "0.050");
    EXPECT_TRUE(one.mirrored);
    EXPECT_EQ(one.fieldsDone, 3);
    EXPECT_NEAR(one.airyRadiusUnits, ws->paraxial.AiryRadius / 0.0005, 1e-3);
    const double offsets[3] = {0, 200, 420};
    for (std::size_t f = 0; f < 3; ++f) {
        EXPECT_EQ(one.fields[f].offset, offsets[f]);
        ASSERT_FALSE(one.fields[f].dots.empty());
        ASSERT_EQ(two.fields[f].dots.size(), one.fields[f].dots.size());
        ASSERT_EQ(atBfl.fields[f].dots.size(), one.fields[f].dots.size());
        // The first dot is the chief ray of the first wavelength: the field's reference point.
        EXPECT_DOUBLE_EQ(one.fields[f].dots[0].x, 0);
        EXPECT_DOUBLE_EQ(one.fields[f].dots[0].y, offsets[f]);
        for (std::size_t d = 0; d < one.fields[f].dots.size(); ++d) {
            const SpotDot& a = one.fields[f].dots[d];
            const SpotDot& b = two.fields[f].dots[d];
            EXPECT_FALSE(a.vignetted);
            EXPECT_NEAR(b.x, 2 * a.x, 1e-6);
            EXPECT_NEAR(b.y - offsets[f], 2 * (a.y - offsets[f]), 1e-6);
            EXPECT_EQ(atBfl.fields[f].dots[d].x, a.x);
        }
    }

    // A full field off the Y-Z plane traces the whole pupil and plots no mirrored points, without
    // marking the design.
    LensSystem skew = ws->lens;
    skew.FieldX4 = 2;
    const SpotPane whole = computeSpotPane(skew, ws->paraxial, 0, 1);
    ASSERT_TRUE(whole.valid) << whole.status;
    EXPECT_FALSE(whole.mirrored);
    EXPECT_GT(whole.fields[0].dots.size(), one.fields[0].dots.size());
    EXPECT_EQ(skew.Uncentred, ws->lens.Uncentred);
}

TEST(OverviewPanes, AFailingPaneReportsWhatFailedAndTheOthersStillDraw) {
    // Chief rays 60 degrees off axis through a stop moved 1000 mm in front pass 690 mm from the mirror's
    // centre of curvature and miss its sphere of radius 200; the on-axis beam still reaches it.
    auto ws = mirrorBehindStop("-200", "50", "5", "10");
    ws->lens.Thickness[1] = 1000;
    ws->lens.FieldY4 = 60;
    const FieldCurvaturePane curvature = computeFieldCurvaturePane(ws->lens, ws->paraxial, 0, 1);
    const DistortionPane distortion = computeDistortionPane(ws->lens, ws->paraxial);
    EXPECT_FALSE(curvature.valid);
    EXPECT_EQ(curvature.status.rfind("field curvature: ", 0), 0u) << curvature.status;
    EXPECT_FALSE(distortion.valid);
    EXPECT_EQ(distortion.status.rfind("distortion: ", 0), 0u) << distortion.status;
    EXPECT_TRUE(computeLongSphericalPane(ws->lens, ws->paraxial, ws->paraxial.Bfl).valid);
    mtf::PsfWork work;
    EXPECT_TRUE(computeMtfPane(ws->lens, ws->paraxial, ws->paraxial.Bfl, 1, work).valid);
    // The spot pane keeps the on-axis spot, traced before the 0.7 field failed, and draws no Airy circles.
    const SpotPane spot = computeSpotPane(ws->lens, ws->paraxial, 0, 1);
    EXPECT_FALSE(spot.valid);
    EXPECT_EQ(spot.status, "ERROR! check data");
    EXPECT_EQ(spot.fieldsDone, 1);
    EXPECT_FALSE(spot.fields[0].dots.empty());
    EXPECT_TRUE(spot.fields[1].dots.empty());
    EXPECT_EQ(spot.airyRadiusUnits, 0);

    // A beam wider than the mirror's sphere: zones that cannot be traced fail the pane instead of being
    // drawn as an aberration of minus the image distance.
    ws->lens.BeamHalfDiam = 250;
    const LongSphericalPane lsa = computeLongSphericalPane(ws->lens, ws->paraxial, ws->paraxial.Bfl);
    EXPECT_FALSE(lsa.valid);
    EXPECT_EQ(lsa.status.rfind("spherical aberration: ", 0), 0u) << lsa.status;
    EXPECT_EQ(lsa.maxAberration, 0);
}

} // namespace

namespace {

// With no field at all the off-axis panes take a full field of 0.1 degree: field points 0.01 degree
// apart, the first at 0.001 degree.
TEST(OverviewPanes, NoFieldIsTakenAsATenthOfADegree) {
    auto ws = orvex::test::referenceDesign("CookeTriplet");
    LensSystem none = ws->lens;
    none.FieldY4 = 0;
    none.FieldX4 = 0;
    LensSystem tenth = none;
    tenth.FieldY4 = 0.1f;
    const FieldCurvaturePane a = computeFieldCurvaturePane(none, ws->paraxial, 0, 1);
    const FieldCurvaturePane b = computeFieldCurvaturePane(tenth, ws->paraxial, 0, 1);
    ASSERT_TRUE(a.valid && b.valid) << a.status;
    // Foci within a nanometre of each other; at the full field they lie some 20 nm from the image plane.
    EXPECT_LT(b.Zs[10], -1.5e-5);
    for (std::size_t k = 0; k < a.Zt.size(); ++k) {
        EXPECT_NEAR(a.Zt[k], b.Zt[k], 1e-9) << k;
        EXPECT_NEAR(a.Zs[k], b.Zs[k], 1e-9) << k;
    }
    FieldCurvatureSettings settings;
    const FieldCurvatureResult run = computeFieldCurvature(none, ws->paraxial, settings);
    EXPECT_NEAR(run.fieldValue(1), 0.01, 1e-9);

    const DistortionPane c = computeDistortionPane(none, ws->paraxial);
    const DistortionPane d = computeDistortionPane(tenth, ws->paraxial);
    ASSERT_TRUE(c.valid && d.valid) << c.status;
    for (std::size_t k = 0; k < c.relative.size(); ++k)
        EXPECT_NEAR(c.relative[k], d.relative[k], 1e-6 * std::abs(d.relative[10])) << k;
}

} // namespace

namespace {

// A paraboloid has no spherical aberration on axis: what its zones show is rounding, which the pane
// draws flat on a scale of the depth of focus, 2 lambda N^2, instead of magnifying it into a curve.
TEST(OverviewPanes, APerfectParaboloidIsScaledNoFinerThanItsFloors) {
    const LensSystem lens = paraboloid();
    const ParaxialData paraxial = paraboloidParaxial();
    const double depth = 2 * (lens.WL[1] / 1000) * 5 * 5;
    const LongSphericalPane lsa = computeLongSphericalPane(lens, paraxial, -kRadius / 2);
    ASSERT_TRUE(lsa.valid) << lsa.status;
    ASSERT_GT(lsa.maxAberration, 0);
    EXPECT_LT(lsa.maxAberration, 1e-6 * depth);
    EXPECT_NEAR(lsa.scale, depth, 1e-8); // the wavelength is held in single precision

    const DistortionPane distortion = computeDistortionPane(lens, paraxial);
    ASSERT_TRUE(distortion.valid) << distortion.status;
    EXPECT_TRUE(distortion.scale == 0 || distortion.scale >= kDistortionPaneFloor) << distortion.scale;
    EXPECT_EQ(distortion.scale, distortion.range == 0 ? 0 : std::max(distortion.range, kDistortionPaneFloor));

    // The Cooke triplet's own curves are wider than their floors and keep their scale.
    auto ws = referenceDesign("CookeTriplet");
    const LongSphericalPane triplet = computeLongSphericalPane(ws->lens, ws->paraxial, ws->paraxial.Bfl);
    ASSERT_TRUE(triplet.valid) << triplet.status;
    EXPECT_EQ(triplet.scale, triplet.maxAberration);
}

} // namespace
