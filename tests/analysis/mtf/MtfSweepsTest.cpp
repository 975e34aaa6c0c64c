/*
 * Tests the MTF sweeps on an f/5 paraboloid: through-focus curves at one frequency, MTF against
 * field at several frequencies, and the text listings of both. It also tests
 * `ReadMtfAtFrequency`'s interpolation. Each call of the `throughFocus` helper builds its own
 * settings, `PsfWork` and progress, so the sweeps do not share state.
 */
#include "analysis/mtf/MtfSweeps.h"
#include "analysis/mtf/IdealMtf.h"
#include "analysis/wavefront/WavefrontDesigns.h"

#include <gtest/gtest.h>

using namespace orvex;
using namespace orvex::mtf;
using namespace orvex::wavefront_designs;

namespace {

// The f/5 paraboloid at 0.55 um, 1000 mm vertex radius, field points 2..4 at 0.01 to 0.03 degrees.
LensSystem paraboloid() {
    // A conic constant of -1 makes the mirror a paraboloid.
    LensSystem lens = concaveMirror(1000, -1, 50);
    // Wavelength 1 gets weight 1, and the polychromatic runs below are compared with wavelength 1
    // alone.
    lens.WLWeight[1] = 1;
    lens.FieldY2 = 0.01;
    lens.FieldY4 = 0.03;
    return lens;
}

ParaxialData paraboloidParaxial() {
    ParaxialData p = mirrorParaxial(1000);
    p.FNumber = 5;
    return p;
}

// The image distance of -500 mm is the focal distance of a 1000 mm radius mirror, measured back
// along the reflected beam.
ThroughFocusResult throughFocus(const LensSystem& lens, double defocus, double frequency = 20, int field = 1,
                                bool polychromatic = false, double imageDistanceMm = -500) {
    ThroughFocusSettings s;
    s.mtf.gridHalf = 16;
    s.mtf.field = field;
    s.mtf.polychromatic = polychromatic;
    s.mtf.imageDistanceMm = imageDistanceMm;
    s.defocusMm = defocus;
    s.frequency = frequency;
    PsfWork work;
    SilentProgress progress;
    return computeThroughFocusMtf(lens, paraboloidParaxial(), glass::GlassRegisters(), s, work, progress);
}

} // namespace

// Samples are spaced cutoff / (N/2) = 100 per mm apart. So 150 reads halfway between 0.8 and 0.5,
// which is 0.65. A negative frequency reads as its magnitude, and anything from the cutoff upwards
// reads 0.
TEST(ReadMtfAtFrequency, InterpolatesBetweenSamplesAndGivesZeroFromTheCutoff) {
    DiffractionMtfResult curves;
    curves.N = 8;
    curves.cutoff = 400;
    curves.tangential = {1, 0.8, 0.5, 0.2, 0};
    curves.sagittal = {1, 0.6, 0.4, 0.1, 0};
    struct Case {
        double f, tangential, sagittal;
    } cases[] = {{0, 1, 1}, {100, 0.8, 0.6}, {150, 0.65, 0.5}, {-150, 0.65, 0.5}, {400, 0, 0}, {900, 0, 0}};
    for (const Case& c : cases) {
        const MtfPair m = ReadMtfAtFrequency(curves, c.f);
        EXPECT_NEAR(m.tangential, c.tangential, 1e-12) << c.f;
        EXPECT_NEAR(m.sagittal, c.sagittal, 1e-12) << c.f;
    }
}

TEST(ThroughFocusMtf, ParaboloidPeaksSymmetricallyAtTheIdealValue) {
    // A defocus of 0.1 mm gives 21 shifts from -0.1 to 0.1, with focus at index 10.
    const ThroughFocusResult r = throughFocus(paraboloid(), 0.1);
    ASSERT_TRUE(r.valid) << r.status;
    EXPECT_NEAR(r.shiftMm[0], -0.1, 1e-12);
    EXPECT_NEAR(r.shiftMm[20], 0.1, 1e-12);
    EXPECT_NEAR(r.tangential[10], 0.930, 0.01);
    EXPECT_NEAR(r.tangential[10], IdealMtf(20, r.cutoff), 0.01);
    // The curve is symmetric about focus, and the sagittal value is highest at focus.
    for (int k = 0; k < 10; ++k) {
        EXPECT_NEAR(r.tangential[static_cast<std::size_t>(k)], r.tangential[static_cast<std::size_t>(20 - k)],
                    0.01);
        EXPECT_LE(r.sagittal[static_cast<std::size_t>(k)], r.sagittal[10] + 1e-9);
    }
    // A negative defocus sweeps the same range; 0 is refused.
    const ThroughFocusResult negative = throughFocus(paraboloid(), -0.1);
    ASSERT_TRUE(negative.valid);
    // Negating the defocus walks the same shifts, so the values are identical.
    EXPECT_EQ(negative.tangential, r.tangential);
    const ThroughFocusResult zero = throughFocus(paraboloid(), 0);
    EXPECT_FALSE(zero.valid);
    EXPECT_EQ(zero.status, kZeroDefocusText);
}

TEST(ThroughFocusMtf, ZeroFrequencyReadsOneAndAboveCutoffZero) {
    // 400 per mm lies above 1/(λ·F) = 1/(0.00055·5), about 364 per mm, so every shift reads 0
    // there. At 0 every shift reads 1.
    for (const double f : {0.0, 400.0}) {
        const ThroughFocusResult r = throughFocus(paraboloid(), 0.05, f);
        ASSERT_TRUE(r.valid);
        for (int k = 0; k < kFocusSteps; ++k) {
            EXPECT_NEAR(r.tangential[static_cast<std::size_t>(k)], f == 0 ? 1 : 0, 1e-12);
            EXPECT_NEAR(r.sagittal[static_cast<std::size_t>(k)], f == 0 ? 1 : 0, 1e-12);
        }
    }
}

TEST(ThroughFocusMtf, OneWavelengthMixEqualsWavelengthOneOffAxis) {
    // Field 2 is 0.01 degrees off axis, at 60 per mm.
    const ThroughFocusResult single = throughFocus(paraboloid(), 0.05, 60, 2);
    const ThroughFocusResult mix = throughFocus(paraboloid(), 0.05, 60, 2, true);
    ASSERT_TRUE(single.valid && mix.valid);
    for (int k = 0; k < kFocusSteps; ++k) {
        EXPECT_NEAR(mix.tangential[static_cast<std::size_t>(k)],
                    single.tangential[static_cast<std::size_t>(k)], 1e-6);
        EXPECT_NEAR(mix.sagittal[static_cast<std::size_t>(k)], single.sagittal[static_cast<std::size_t>(k)],
                    1e-6);
    }
}

// One computation per field step serves all three frequencies: 0 reads 1, 100 reads the ideal
// within 0.02, and 400 (above the cutoff) reads exactly 0.
TEST(MtfVersusField, ThreeFrequenciesFromOneComputationPerStep) {
    VersusFieldSettings s;
    s.mtf.gridHalf = 16;
    s.mtf.imageDistanceMm = -500;
    s.frequencies = {0, 100, 400};
    PsfWork work;
    SilentProgress progress;
    const VersusFieldResult r =
        computeMtfVersusField(paraboloid(), paraboloidParaxial(), glass::GlassRegisters(), s, work, progress);
    ASSERT_TRUE(r.valid) << r.status;
    for (int k = 0; k < kFieldSteps; ++k) {
        const auto at = static_cast<std::size_t>(k);
        EXPECT_NEAR(r.tangential[0][at], 1, 1e-12);
        EXPECT_NEAR(r.sagittal[0][at], 1, 1e-12);
        EXPECT_NEAR(r.tangential[1][at], IdealMtf(100, r.cutoff), 0.02) << k;
        EXPECT_EQ(r.tangential[2][at], 0);
        EXPECT_EQ(r.sagittal[2][at], 0);
    }
}

TEST(MtfSweepListings, RowsOfThisPlotWithTheIdealAtItsFrequency) {
    const ThroughFocusResult focus = throughFocus(paraboloid(), 0.1);
    const Listing focusLines = throughFocusListing(focus, 0);
    // The through-focus listing has 8 lines before the rows, then one row per focus step. Each
    // row's fourth item is the ideal MTF at 20 per mm.
    ASSERT_EQ(focusLines.size(), 8u + kFocusSteps);
    EXPECT_EQ(focusLines[2].items[1].text, "W.L. 0.000550");
    EXPECT_EQ(focusLines.back().items[0].text, "0.10");
    for (std::size_t k = 8; k < focusLines.size(); ++k)
        EXPECT_EQ(focusLines[k].items[3].text, "0.930");

    VersusFieldResult field;
    field.polychromatic = true;
    field.frequencies = {10, 20, 40};
    const Listing fieldLines = versusFieldListing(field, 0.03);
    // Expected line count for three frequencies: 6 lines at the top, a block of field rows for
    // each frequency, and 2 more. The last row of the first block reads the largest field passed
    // in, 0.03.
    ASSERT_EQ(fieldLines.size(), 6u + 3 * kFieldSteps + 2);
    EXPECT_EQ(fieldLines[2].items[1].text, "W.L. -->   POLYCHROMATIC");
    EXPECT_EQ(fieldLines[6 + kFieldSteps - 1].items[0].text, "0.030");
    EXPECT_EQ(fieldLines.back().items[3].text, " 40 ");
}

// The two runs agree only if the negative index given to the medium behind the dummy surface
// survives into the mix.
TEST(ThroughFocusMtf, DirectMediumBehindTheMirrorKeepsItsSignInTheMix) {
    // A plane dummy surface 100 mm in front of the mirror, followed by a DIRECT medium of index 1.
    LensSystem lens = paraboloid();
    lens.SurfaceCount = 2;
    lens.Thickness[1] = -100;
    // A radius this large leaves the surface flat for the beam's semi-diameter.
    lens.Radius[2] = 99999999990.0; // flat
    lens.Thickness[2] = -400;
    lens.SemiDiam[2] = 60;
    lens.SurfaceType[2] = surface_type::Sphere;
    lens.TiltOrder[3] = 1;
    lens.Medium[2] = MediumCode::Direct;
    lens.DirectCoef(2, 1) = 1;
    lens.IndexWL1[2] = -1;
    // The image distance of -400 mm matches the new last thickness.
    const ThroughFocusResult single = throughFocus(lens, 0.05, 60, 1, false, -400);
    const ThroughFocusResult mix = throughFocus(lens, 0.05, 60, 1, true, -400);
    ASSERT_TRUE(single.valid && mix.valid) << single.status << mix.status;
    for (int k = 0; k < kFocusSteps; ++k)
        EXPECT_NEAR(mix.tangential[static_cast<std::size_t>(k)],
                    single.tangential[static_cast<std::size_t>(k)], 1e-6);
}
