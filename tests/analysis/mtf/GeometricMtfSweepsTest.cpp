/*
 * Runs the three geometric MTF computations on an f/5 paraboloid (through focus, versus field and
 * the single plot) and then their listings. Mirror holds the lens and paraxial data and builds
 * settings that place the image at the back focal distance with a chosen defocus. At focus on
 * axis, the results must match the ideal MTF. Off focus, they must match the ideal times the
 * uniform-disc MTF from uniformDisc. Missing wavelengths, zero defocus and stop requests must give
 * an invalid result with a status text.
 */
#include "analysis/mtf/GeometricMtfSweeps.h"
#include "analysis/mtf/IdealMtf.h"
#include "analysis/mtf/MtfSweeps.h"
#include "analysis/wavefront/WavefrontDesigns.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace orvex;
using namespace orvex::mtf;
using namespace orvex::wavefront_designs;

namespace {

constexpr double kPi = 3.14159265358979;

// The f/5 paraboloid of 500 mm focal length at 0.55 µm: cutoff 363.6 cycles/mm.
struct Mirror {
    LensSystem lens = concaveMirror(1000, -1, 50);
    ParaxialData paraxial = mirrorParaxial(1000);
    // FieldY4 of 0.03 becomes the end point of the versus-field sweep.
    Mirror() {
        paraxial.FNumber = 5;
        lens.FieldY4 = 0.03;
    }
    // Only the image distance and defocus are set; the other MTF settings keep their defaults. The
    // refusal test empties the wavelengths from these defaults to trigger kNoWavelengthText.
    GeometricSweepSettings sweep(double defocusMm) const {
        GeometricSweepSettings s;
        s.mtf.imageDistanceMm = paraxial.Bfl;
        s.defocusMm = defocusMm;
        return s;
    }
};

// This is 2·J1(x)/x with x = 2πfr. It is 0/0 at r = 0, which is why the focus step is checked
// against 1 instead.
double uniformDisc(double f, double r) {
    const double x = 2 * kPi * f * r;
    return 2 * std::cyl_bessel_j(1.0, x) / x;
}

} // namespace

TEST(GeometricMtfSweeps, ThroughFocusIsIdealAtFocusAndAUniformDiscAtEveryOtherStep) {
    const Mirror m;
    SilentProgress progress;
    // A negative defocus sweeps the same 21 image distances about the focus; 5 mm blurs the spot to
    // many times the pupil lattice's period at the plotted frequencies.
    for (const double D : {0.5, -0.5, 5.0}) {
        // Each sweep has 21 steps: step 0 is at −|D|, step 10 at the focus and step 20 at +|D|.
        const GeometricSweep r = computeGeometricThroughFocus(m.lens, m.paraxial, m.sweep(D), progress);
        ASSERT_TRUE(r.valid) << r.status;
        EXPECT_DOUBLE_EQ(r.span, std::abs(D));
        EXPECT_NEAR(r.position[0], -std::abs(D), 1e-12);
        EXPECT_NEAR(r.position[20], std::abs(D), 1e-12);
        for (std::size_t j = 0; j < 3; ++j) {
            const double f = r.frequencies[j];
            // Through focus, the ideal factor is taken at the frequency rounded to a whole number,
            // so the expected value rounds f too.
            const double ideal = IdealMtf(std::nearbyint(f), r.cutoff);
            EXPECT_NEAR(r.tangential[j][10], ideal, 1e-12) << f;
            EXPECT_NEAR(r.sagittal[j][10], ideal, 1e-12) << f;
            // Every other step is a uniform disc: the rim ray, from height 50 mm and sag 50^2 / 2000 mm,
            // crosses the axis at the focus.
            for (std::size_t k = 0; k < 21; ++k) {
                // The rim ray's slope is 50 mm over 500 − 1.25 mm. At 0.5 mm defocus this gives a
                // disc radius of about 0.0501 mm.
                const double radius = std::abs(r.position[k]) * 50 / (500 - 50.0 * 50 / 2000);
                const double disc = k == 10 ? 1.0 : std::abs(uniformDisc(f, radius));
                // The 0.02 tolerance allows for the pupil lattice's sampling of the disc.
                EXPECT_NEAR(r.tangential[j][k], disc * ideal, 0.02) << f << " " << k;
                EXPECT_NEAR(r.sagittal[j][k], disc * ideal, 0.02) << f << " " << k;
            }
        }
    }
    EXPECT_EQ(computeGeometricThroughFocus(m.lens, m.paraxial, m.sweep(0), progress).status,
              kZeroDefocusText);
}

TEST(GeometricMtfSweeps, RefusalsAndStopsGiveAStatusAndNoNumbers) {
    const Mirror m;
    GeometricSweepSettings none = m.sweep(0.1);
    // With no wavelengths, the versus-field sweep and the single plot both refuse with
    // kNoWavelengthText.
    none.mtf.wavelengths = {};
    SilentProgress progress;
    const GeometricSweep unticked = computeGeometricVersusField(m.lens, m.paraxial, none, progress);
    EXPECT_FALSE(unticked.valid);
    EXPECT_EQ(unticked.status, kNoWavelengthText);
    EXPECT_EQ(computeGeometricMtfPlot(m.lens, m.paraxial, none.mtf, progress).status, kNoWavelengthText);

    SilentProgress stopping;
    // When a stop is requested before the call, the result is invalid, but its tables are still
    // sized and hold zeros, so [0][0] can be read.
    stopping.requestStop();
    const GeometricSweep stopped = computeGeometricThroughFocus(m.lens, m.paraxial, m.sweep(0.1), stopping);
    EXPECT_FALSE(stopped.valid);
    EXPECT_EQ(stopped.tangential[0][0], 0);
    EXPECT_EQ(computeGeometricMtfPlot(m.lens, m.paraxial, m.sweep(0.1).mtf, stopping).valid, false);
}

TEST(GeometricMtfSweeps, VersusFieldSpansTheFullFieldAndFallsOffAxis) {
    Mirror m;
    SilentProgress progress;
    GeometricSweepSettings s = m.sweep(0);
    s.mtf.imageDistanceMm = m.paraxial.Bfl;
    const GeometricSweep r = computeGeometricVersusField(m.lens, m.paraxial, s, progress);
    ASSERT_TRUE(r.valid) << r.status;
    // The last of the 21 field steps is the full field, 0.03. At step 0, on axis, the first
    // plotted frequency, 10 cycles/mm, matches the ideal value.
    EXPECT_NEAR(r.position[20], 0.03, 1e-15);
    EXPECT_NEAR(r.tangential[0][0], IdealMtf(10, r.cutoff), 1e-12);
    // Coma of the paraboloid grows with the field and lowers the modulation there.
    EXPECT_LT(r.tangential[2][20], r.tangential[2][0]);

    struct Case {
        double fieldY, fieldX, objectDistance, span;
    };
    // versusFieldSpan gives 0.03 when both fields are set, the X field when only X is set, and 1
    // when both are zero or in the case with an object distance of −800.
    for (const Case c :
         {Case{0.03, 0.01, 0, 0.03}, Case{0, 0.02, 0, 0.02}, Case{0, 0, 0, 1}, Case{0, 5, -800, 1}}) {
        m.lens.FieldY4 = c.fieldY;
        m.lens.FieldX4 = c.fieldX;
        m.lens.ObjectDistance = c.objectDistance;
        EXPECT_DOUBLE_EQ(versusFieldSpan(m.lens), c.span);
    }
}

TEST(GeometricMtfSweeps, ListingsHoldOneRowPerSampleOrStep) {
    const Mirror m;
    SilentProgress progress;
    const GeometricMtfPlot plot = computeGeometricMtfPlot(m.lens, m.paraxial, m.sweep(0).mtf, progress);
    ASSERT_TRUE(plot.valid) << plot.status;
    const Listing frequency = geometricMtfListing(plot);
    EXPECT_EQ(frequency[1].items[0].text, "FIELD      ");
    EXPECT_EQ(frequency[1].items[1].text, "0.000");
    // Seven lines come before one row per curve bin. The last row is the cutoff, 363.64, where the
    // modulation is 0.000.
    EXPECT_EQ(frequency.size(), 7u + static_cast<std::size_t>(plot.curve.bins));
    const ListingLine& last = frequency.back();
    EXPECT_EQ(last.items[0].text, "363.64");
    EXPECT_EQ(last.items[1].text, "0.000");

    const GeometricSweep focus = computeGeometricThroughFocus(m.lens, m.paraxial, m.sweep(0.1), progress);
    const Listing f = geometricThroughFocusListing(focus);
    EXPECT_EQ(f[2].items[0].text, "Geometrical MTF (Though Focus)   ");
    // The listing has five header lines, then, for each of three frequencies, three lines plus one
    // per step. Row 8 is the first step, −0.10 for a defocus of 0.1 mm.
    EXPECT_EQ(f.size(), 5u + 3 * (3 + kGeometricSteps));
    EXPECT_EQ(f[8].items[0].text, "-0.10");
    EXPECT_EQ(f.back().items[0].text, "0.10");
    EXPECT_EQ(f.back().items[3].text, " 40 ");

    const GeometricSweep field = computeGeometricVersusField(m.lens, m.paraxial, m.sweep(0.1), progress);
    const Listing v = geometricVersusFieldListing(field);
    EXPECT_EQ(v[1].items[0].text, "Geom. MTF versus Field");
    // The listing has four header lines, then three blocks of two lines plus one per step, then
    // two closing lines. Its last row ends at the full field, 0.030.
    EXPECT_EQ(v.size(), 4u + 3 * (2 + kGeometricSteps) + 2);
    EXPECT_EQ(v[4].items[0].text, "FIELD");
    EXPECT_EQ(v.back().items[0].text, "0.030");
}
