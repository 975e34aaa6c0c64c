/*
 * Tests the spot diagram engine and its helpers. These include the chief ray direction, the
 * aperture and obscuration rules of the detailed tracer, the counts, texts and reference point
 * produced by computeSpot, and the frame helpers that map list entries to grid sizes, colours and
 * captions. spotOf runs a complete computation with silent progress, and atFocus puts the image
 * plane at the back focal length. traceSamples bypasses the pupil grid: it loads chosen pupil
 * points and calls TraceDetailedSpotRays directly, so each aperture rule can be checked one ray at
 * a time. halfGridCount builds the same grid computeSpot uses, so the expected dot counts follow
 * from it.
 */
#include "analysis/geometric/SpotEngine.h"
#include "AberrationDesigns.h"
#include "analysis/geometric/SpotFrame.h"
#include "base/Errors.h"
#include "base/NumberText.h"
#include "core/SpotPupilGrid.h"
#include "support/MirrorDesigns.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

using namespace orvex;
using namespace orvex::test_designs;

namespace {

SpotResult spotOf(const LensSystem& lens, const ParaxialData& paraxial, SpotSettings settings) {
    SilentProgress progress;
    return computeSpot(lens, paraxial, settings, progress);
}

SpotSettings atFocus(const ParaxialData& paraxial) {
    SpotSettings settings;
    settings.imageDistanceMm = paraxial.Bfl;
    return settings;
}

// Count is the last index in use, not a number of points, since sample 0 is the chief ray. The
// tests therefore expect Count + 1 dots.
int halfGridCount(const LensSystem& lens, std::int16_t gridHalf) {
    auto set = std::make_unique<PupilRaySet>();
    set->GridHalf = gridHalf;
    EXPECT_TRUE(BuildSpotPupilGrid(lens, false, *set).valid);
    return static_cast<int>(set->Count);
}

// One flat surface, then 10 mm of air to the image; a ray's height stays what it was on the pupil.
LensSystem window(float type, double semiDiam, double inner) {
    LensSystem lens;
    lens.SurfaceCount = 1;
    lens.Radius[1] = kFlatRadius;
    lens.SurfaceType[1] = type;
    lens.SemiDiam[1] = semiDiam;
    lens.ObsInner[1] = inner;
    lens.IndexWL1[0] = 1;
    lens.IndexWL1[1] = 1;
    return lens;
}

// Traces rays from the given points of the pupil plane at wavelength 1.
std::unique_ptr<PupilRaySet> traceSamples(const LensSystem& lens,
                                          const std::vector<std::pair<double, double>>& xy,
                                          std::vector<SpotDot>& dots) {
    auto set = std::make_unique<PupilRaySet>();
    for (std::size_t s = 0; s < xy.size(); ++s) {
        set->PupilX[static_cast<long>(s)] = xy[s].first;
        set->PupilY[static_cast<long>(s)] = xy[s].second;
    }
    // Sample 0 comes first, so Count = size - 1 follows the same convention as the grid.
    set->Count = static_cast<float>(xy.size() - 1);
    TraceSetup setup;
    loadWorkingIndices(setup, lens, 1);
    // These 10 mm from the surface to the image are the air the window comment refers to. The
    // unusual colour 0x123456 shows whether a dot kept its wavelength colour or was blackened as
    // vignetted.
    setup.ActualBFL = 10;
    setup.WLColour = 0x123456;
    setup.WLWeight = 1;
    // The plot scale is 0.002 mm per picture unit, so a dot at height h is plotted at h / 0.002.
    TraceDetailedSpotRays(lens, ParaxialData{}, setup, 1, 0.002f, *set, dots);
    return set;
}

} // namespace

// N is the component along the axis and M the Y component, so M = sin(y) when x = 0. Swapping the
// angles swaps M with L and leaves N unchanged.
TEST(TraceSetup, ChiefDirectionIsAUnitVectorOfTheFieldAngles) {
    const ChiefDirection axis = chiefDirection(0, 0);
    EXPECT_EQ(axis.N, 1);
    EXPECT_EQ(axis.M, 0);
    EXPECT_EQ(axis.L, 0);
    for (auto [y, x] : {std::pair{0.1, 0.0}, {0.0, 0.2}, {0.3, -0.4}}) {
        const ChiefDirection d = chiefDirection(y, x);
        EXPECT_NEAR(d.N * d.N + d.M * d.M + d.L * d.L, 1, 1e-15);
        const ChiefDirection swapped = chiefDirection(x, y);
        EXPECT_NEAR(swapped.L, d.M, 1e-15);
        EXPECT_NEAR(swapped.N, d.N, 1e-15);
    }
    EXPECT_NEAR(chiefDirection(0.1, 0).M, std::sin(0.1), 1e-15);
    // Tolerance 0: the conversion uses exactly this fifteen-digit value of pi.
    EXPECT_NEAR(degreesToRadians(180), 3.14159265358979, 0);
}

// A ray up to 0.1 mm beyond a semi-diameter passes; on an obscuration screen only the ring strictly
// between the inner radius and the semi-diameter stops rays.
TEST(DetailedSpotTracer, ApertureMarginAndObscurationRing) {
    struct Case {
        float type;
        double semiDiam, inner, height;
        bool passes;
    };
    // The sphere cases show a 0.1 mm clearance: 10.1 passes, 10.1001 is stopped, and -10.05
    // passes. On the screen with semi-diameter 6 and inner radius 3, heights 3, 6 and 7 pass while
    // 3.5 is stopped. With inner radius 0, any height above 0 is stopped.
    const Case cases[] = {
        {surface_type::Sphere, 10, 0, 10.1, true},     {surface_type::Sphere, 10, 0, 10.1001, false},
        {surface_type::Conic, 10, 0, -10.05, true},    {surface_type::ObsScreen, 6, 3, 3, true},
        {surface_type::ObsScreen, 6, 3, 3.5, false},   {surface_type::ObsScreen, 6, 3, 6, true},
        {surface_type::ObsScreen, 6, 3, 7, true},      {surface_type::ObsScreen, 6, 0, 0, true},
        {surface_type::ObsScreen, 6, 0, 0.001, false},
    };
    for (const Case& c : cases) {
        std::vector<SpotDot> dots;
        auto set = traceSamples(window(c.type, c.semiDiam, c.inner), {{0, 0}, {0, c.height}}, dots);
        // The chief sample at (0, 0) always passes, so the passed count is 2 or 1.
        EXPECT_EQ(set->PassedCount, c.passes ? 2 : 1) << c.type << " " << c.height;
        EXPECT_EQ(set->VignettedCount, c.passes ? 0 : 1) << c.type << " " << c.height;
        ASSERT_EQ(dots.size(), 2u);
        // Vignetted rays still yield a dot, flagged and drawn black at its traced position.
        EXPECT_EQ(dots[1].vignetted, !c.passes);
        EXPECT_EQ(dots[1].colour, c.passes ? 0x123456 : spot_frame::kBlack);
        EXPECT_NEAR(dots[1].y, c.height / 0.002f, 1e-6);
    }
}

// A ray already stopped by an aperture that then misses a later surface is dropped, still counted.
TEST(DetailedSpotTracer, VignettedRayThatMissesLaterIsDropped) {
    LensSystem lens = window(surface_type::Sphere, 5, 0);
    lens.SurfaceCount = 2;
    lens.Thickness[1] = 1;
    lens.Radius[2] = 8;
    lens.SurfaceType[2] = surface_type::Sphere;
    lens.SemiDiam[2] = 8;
    lens.IndexWL1[2] = 1;
    std::vector<SpotDot> dots;
    auto set = traceSamples(lens, {{0, 0}, {0, 3}, {0, 9}, {0, -2}}, dots);
    EXPECT_EQ(set->PassedCount, 3);
    EXPECT_EQ(set->VignettedCount, 1);
    EXPECT_EQ(set->TracedCount, 3);
    EXPECT_EQ(dots.size(), 3u);

    // Unvignetted, the same ray ends the run.
    lens.SemiDiam[1] = 20;
    // With both apertures opened to 20, height 9 reaches the sphere unstopped, and its miss throws
    // RayMissError.
    lens.SemiDiam[2] = 20;
    dots.clear();
    EXPECT_THROW(traceSamples(lens, {{0, 0}, {0, 9}}, dots), RayMissError);
}

// A symmetric design traces the half pupil; its counts show the whole pupil, doubled.
TEST(SpotEngine, CentredDesignShowsDoubledCounts) {
    const LensSystem lens = mirror(-2000, -1, 50);
    const ParaxialData paraxial = paraxialOf(lens);
    const SpotResult spot = spotOf(lens, paraxial, atFocus(paraxial));
    ASSERT_TRUE(spot.valid) << spot.status;
    const int half = halfGridCount(lens, 13);
    EXPECT_FALSE(spot.uncentred);
    EXPECT_EQ(spot.dots.size(), static_cast<std::size_t>(half + 1));
    const std::string doubled = " " + std::to_string(2 * (half + 1));
    EXPECT_EQ(spot.statistics.totalRaysText, doubled);
    EXPECT_EQ(spot.statistics.passedRaysText, doubled);
    EXPECT_EQ(spot.statistics.vignettedRaysText, " 0");
    EXPECT_EQ(spot.statistics.vignettedPercentText, "0.00");
    EXPECT_EQ(spot.statistics.rmsText, "0.00000");
    EXPECT_EQ(spot.statistics.diameterText, "0.00000");
    EXPECT_EQ(spot.statistics.imageHeightText, "0.000");
    for (const SpotDot& dot : spot.dots)
        EXPECT_EQ(dot.colour, 0x00FF00);
}

// A field off the Y-Z plane traces the whole pupil for this run; the counts carry the chief ray.
TEST(SpotEngine, FieldWithAnXComponentTracesTheWholePupil) {
    LensSystem lens = mirror(-2000, -1, 50);
    lens.FieldY2 = 0.2;
    lens.FieldX2 = 0.1;
    const ParaxialData paraxial = paraxialOf(lens);
    SpotSettings settings = atFocus(paraxial);
    settings.field = 2;
    const SpotResult spot = spotOf(lens, paraxial, settings);
    ASSERT_TRUE(spot.valid) << spot.status;
    const int half = halfGridCount(lens, 13);
    // The uncentred flag belongs to the result. The lens passed in keeps Uncentred at 0.
    EXPECT_TRUE(spot.uncentred);
    EXPECT_EQ(spot.dots.size(), static_cast<std::size_t>(2 * half + 1));
    // The counts 2 · half + 2 are one more than the dot count 2 · half + 1.
    EXPECT_EQ(spot.statistics.totalRaysText, " " + std::to_string(2 * half + 2));
    EXPECT_EQ(spot.statistics.passedRaysText, " " + std::to_string(2 * half + 2));
    EXPECT_EQ(spot.angleText, "0.200");
    EXPECT_EQ(lens.Uncentred, 0);
    // The reference point is the chief ray's image, off the axis by about f tan(field).
    const double f = std::abs(paraxial.Efl);
    const double expected = f * std::hypot(std::tan(0.2 * kPi / 180), std::tan(0.1 * kPi / 180));
    EXPECT_NEAR(std::abs(spot.statistics.imageHeight), expected, 0.01);
}

// A design scaled down has its spots scaled down alike: the pupil sample is the same rays of the beam at
// any size. A beam of 1 mm half-diameter once took in points outside it and gave spots up to a tenth too
// large. Apertures stop rays beyond the semi-diameter plus a clearance of 0.1 mm, so the small triplet
// gets the semi-diameters that stop the same rays as the large one at its full field.
TEST(SpotEngine, ScaledDesignHasScaledSpots) {
    auto full = test::referenceDesign("CookeTriplet");
    auto small = test::referenceDesign("CookeTriplet");
    NoFrameDesignCommands frame;
    ASSERT_TRUE(ScaleSystem(*small, frame, 0.2f).scaled);
    ASSERT_NEAR(small->lens.BeamHalfDiam, 1, 1e-9);
    for (int s = 1; s <= small->lens.SurfaceCount; ++s)
        small->lens.SemiDiam[s] = 0.2 * (full->lens.SemiDiam[s] + 0.1) - 0.1;
    for (int field : {1, 3, 4}) { // 0, 14 and 20 degrees
        SpotSettings settings;
        settings.field = field;
        const SpotResult big = spotOf(full->lens, full->paraxial, settings);
        const SpotResult scaled = spotOf(small->lens, small->paraxial, settings);
        ASSERT_TRUE(big.valid && scaled.valid);
        // The spot rms must scale by the same 0.2, within half a percent.
        EXPECT_NEAR(scaled.statistics.rms / big.statistics.rms, 0.2, 0.2 * 0.005) << big.angleText;
    }
}

TEST(SpotEngine, PlotFrameFollowsTheZoom) {
    const LensSystem lens = mirror(-2000, -1, 50);
    const ParaxialData paraxial = paraxialOf(lens);
    struct Case {
        double zoom;
        bool reset;
        double plotZoom;
        const char* scale;
    };
    // A zoom of 0 is reset to 1. Otherwise the plot zoom is 1/|zoom|: -2 gives 0.5 and 4 gives
    // 0.25. The scale becomes plotZoom / 500 mm per unit, and the listed scale text follows it:
    // 0.380 at a plot zoom of 1, 0.190 at 0.5.
    for (const Case& c : {Case{0, true, 1, "0.380"}, Case{1, false, 1, "0.380"},
                          Case{-2, false, 0.5, "0.190"}, Case{4, false, 0.25, "0.095"}}) {
        SpotSettings settings = atFocus(paraxial);
        settings.zoom = c.zoom;
        const SpotResult spot = spotOf(lens, paraxial, settings);
        EXPECT_EQ(spot.zoomReset, c.reset);
        EXPECT_DOUBLE_EQ(spot.plotZoom, c.plotZoom);
        EXPECT_EQ(spot.plotScale, static_cast<float>(c.plotZoom / 500));
        EXPECT_EQ(spot.scaleText, c.scale);
        // The Airy radius is converted into picture units, while its text lists the diameter, 2 ·
        // AiryRadius, to six decimals.
        EXPECT_NEAR(spot.airyRadiusUnits, paraxial.AiryRadius / spot.plotScale, 1e-9);
        EXPECT_EQ(spot.airyText, numtext::fixedText(2 * paraxial.AiryRadius, 6));
    }
}

TEST(SpotEngine, WavelengthsAreTracedInOrderWithTheirColours) {
    LensSystem lens = mirror(-2000, 0, 50);
    addWavelength(lens, 2, 0.4861f, 0xFF0000);
    addWavelength(lens, 4, 0.6563f, 0x0000FF);
    const ParaxialData paraxial = paraxialOf(lens);
    SpotSettings settings = atFocus(paraxial);
    // There are six wavelength flags, and only wavelengths 2 and 4 are chosen. Dots come in
    // wavelength order, an equal block for each, and each carries that wavelength's colour.
    settings.wavelengths = {false, true, false, true, false, false};
    const SpotResult spot = spotOf(lens, paraxial, settings);
    ASSERT_TRUE(spot.valid);
    const std::size_t perWavelength = spot.dots.size() / 2;
    EXPECT_EQ(spot.dots.front().wavelength, 2);
    EXPECT_EQ(spot.dots.front().colour, 0xFF0000);
    EXPECT_EQ(spot.dots[perWavelength].wavelength, 4);
    EXPECT_EQ(spot.dots.back().colour, 0x0000FF);
    // The design is centred, so each wavelength's block is counted doubled, 2 · 2 · perWavelength
    // in all.
    EXPECT_EQ(spot.statistics.totalRaysText, " " + std::to_string(4 * perWavelength));

    // Choosing no wavelength is not an error: the run is valid with no dots and an empty count
    // text.
    settings.wavelengths = {};
    const SpotResult none = spotOf(lens, paraxial, settings);
    EXPECT_TRUE(none.valid);
    EXPECT_TRUE(none.dots.empty());
    EXPECT_TRUE(none.statistics.totalRaysText.empty());
}

// The chief ray, stopped by a central obscuration, still sets the reference point.
TEST(SpotEngine, VignettedFirstRayIsStillTheReference) {
    LensSystem lens = mirror(-2000, -1, 50);
    ParaxialData paraxial = paraxialOf(lens);
    // Surface 1 becomes a flat obscuration screen of semi-diameter 10, and surface 2 becomes the
    // paraboloid, reflecting into index -1.
    lens.SurfaceCount = 2;
    lens.Radius[2] = lens.Radius[1];
    lens.Conic[2] = -1;
    lens.SurfaceType[2] = surface_type::Conic;
    lens.SemiDiam[2] = 50;
    lens.IndexWL1[2] = -1;
    lens.TiltOrder[3] = 1;
    lens.Radius[1] = kFlatRadius;
    lens.SurfaceType[1] = surface_type::ObsScreen;
    lens.SemiDiam[1] = 10;
    lens.IndexWL1[1] = 1;
    lens.FieldY1 = 1;
    // With the pupil 100 mm before the screen and a 1° field, the chief ray lands about 100 tan 1°
    // ≈ 1.75 mm off the axis, inside the screen.
    paraxial.EntrancePupil = 100; // the chief ray meets the screen 1.7 mm off the axis
    SpotSettings settings = atFocus(paraxial);
    settings.wavelengths = {true, false, false, false, false, false};
    const SpotResult spot = spotOf(lens, paraxial, settings);
    ASSERT_TRUE(spot.valid) << spot.status;
    ASSERT_FALSE(spot.dots.empty());
    EXPECT_TRUE(spot.dots[0].vignetted);
    // The reference point is the chief ray's own image, so its dot sits at the origin even though
    // the ray is vignetted.
    EXPECT_EQ(spot.dots[0].x, 0);
    EXPECT_EQ(spot.dots[0].y, 0);
    // The image height is about f tan 1°, where f = 1000 for a mirror of radius -2000.
    EXPECT_NEAR(std::abs(spot.statistics.imageHeight), 1000 * std::tan(kPi / 180), 0.05);
    EXPECT_NE(spot.statistics.vignettedRaysText, " 0");
}

TEST(SpotEngine, FailedRunKeepsTheTextsWrittenBeforeIt) {
    const LensSystem lens = mirror(-40, 0, 50); // rays beyond 40 mm miss the mirror, inside its semi-diameter
    const ParaxialData paraxial = paraxialOf(lens);
    const SpotResult spot = spotOf(lens, paraxial, atFocus(paraxial));
    // The field angle and Airy texts are written before the trace and survive the failure, along
    // with the dots traced so far. The diameter text, written after the trace, stays empty.
    EXPECT_FALSE(spot.valid);
    EXPECT_EQ(spot.status, "Ray-Trace ERROR! ");
    EXPECT_EQ(spot.angleText, "0.000");
    EXPECT_FALSE(spot.airyText.empty());
    EXPECT_TRUE(spot.statistics.diameterText.empty());
    EXPECT_FALSE(spot.dots.empty());

    SpotSettings noField = atFocus(paraxial);
    // Field 5 is not set on this lens, and the run ends with the same ray-trace error.
    noField.field = 5;
    EXPECT_EQ(spotOf(mirror(-2000, 0, 50), paraxial, noField).status, "Ray-Trace ERROR! ");
}

// A zero grid half-size makes the pupil grid fail. The run still returns valid with the chief ray
// alone.
TEST(SpotEngine, PupilGridFailureIsReportedAndTheRunGoesOnWithTheChiefRay) {
    const LensSystem lens = mirror(-2000, -1, 50);
    const ParaxialData paraxial = paraxialOf(lens);
    SpotSettings settings = atFocus(paraxial);
    settings.gridHalf = 0;
    const SpotResult spot = spotOf(lens, paraxial, settings);
    EXPECT_TRUE(spot.valid);
    EXPECT_EQ(spot.pupilGridStatus, "Error ! Check data ");
    EXPECT_EQ(spot.dots.size(), 1u);
}

TEST(SpotFrame, ListsChooseGridsAndColours) {
    using namespace spot_frame;
    // Every rays-per-colour entry maps to the same grid half-size by text and by position.
    for (std::size_t i = 0; i < kRaysPerColourEntries.size(); ++i) {
        EXPECT_EQ(gridHalfOfRaysText(kRaysPerColourEntries[i]), kGridHalfOfRaysEntry[i]);
        EXPECT_EQ(gridHalfOfRaysPosition(static_cast<int>(i)), kGridHalfOfRaysEntry[i]);
    }
    // "558" is a listed entry that gives 13. An empty text gives 10, a text not in the list gives
    // no value, and position 8 throws.
    EXPECT_EQ(gridHalfOfRaysText("558"), 13);
    EXPECT_EQ(gridHalfOfRaysText(""), 10);
    EXPECT_EQ(gridHalfOfRaysText("600"), std::nullopt);
    EXPECT_THROW(gridHalfOfRaysPosition(8), IndexOutOfRangeError);
    EXPECT_EQ(backColourOfPosition(2), 0xE6E6E6);
    EXPECT_EQ(foreColourOfBackText("Black"), kWhite);
    EXPECT_EQ(foreColourOfBackText("Grey"), kBlack);
}

TEST(SpotFrame, WavelengthBoxesAndFocusTexts) {
    using namespace spot_frame;
    LensSystem lens = mirror(-2000, 0, 50);
    addWavelength(lens, 3, 0.4861f, 0xFF0000);
    // This wavelength gets a value but no indices. Its box is enabled, but not after the design is
    // opened. Wavelength 3, added with indices, is enabled both ways.
    lens.WL[2] = 0.6563f; // a wavelength whose indices were never computed
    EXPECT_EQ(wavelengthBoxCaption(lens, 1), "0.5876");
    // An unset wavelength gets the caption "0.0000" and a disabled box. A fresh lens still enables
    // box 1.
    EXPECT_EQ(wavelengthBoxCaption(lens, 4), "0.0000");
    EXPECT_TRUE(wavelengthBoxEnabled(lens, 2));
    EXPECT_FALSE(wavelengthBoxEnabledAfterOpening(lens, 2));
    EXPECT_TRUE(wavelengthBoxEnabledAfterOpening(lens, 3));
    EXPECT_FALSE(wavelengthBoxEnabled(lens, 4));
    LensSystem empty;
    EXPECT_TRUE(wavelengthBoxEnabled(empty, 1));
    EXPECT_TRUE(wavelengthBoxEnabledAfterOpening(empty, 1));

    const ParaxialData paraxial = paraxialOf(lens);
    EXPECT_EQ(referenceBflText(paraxial), "-1000.000");
    // The mirror of radius -2000 has a back focal length of -1000. Adding the shift 0.203179 gives
    // -999.796821, listed to four decimals as -999.7968.
    EXPECT_EQ(autoFocusBflText(paraxial, 0.203179f), "-999.7968");
}
