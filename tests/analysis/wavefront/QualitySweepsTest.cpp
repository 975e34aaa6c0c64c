/*
 * Checks the wavelength and field quality sweeps on the concave mirror from WavefrontDesigns.h,
 * plus the per-surface index lookup the wavelength sweep depends on. The axis and field-sample
 * helpers are tested on their own first. The sweep functions are then run end to end with
 * SilentProgress, and their 1-based results vectors are compared against closed-form expectations
 * or against the focus sweep.
 */
#include "WavefrontDesigns.h"

#include "analysis/wavefront/FieldQualitySweep.h"
#include "analysis/wavefront/IndicesAtWavelength.h"
#include "analysis/wavefront/OpdGridTrace.h"
#include "analysis/wavefront/WavelengthQualitySweep.h"
#include "base/Errors.h"
#include "glass/DirectIndex.h"
#include "glass/GlassCatalogs.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace orvex;
using namespace orvex::wavefront;
using namespace orvex::wavefront_designs;

namespace {

// With a radius of 1000 the paraxial focus is 500 mm in front of the mirror, and a half-beam of 50
// makes the mirror f/5.
constexpr double kMirrorRadius = 1000;
constexpr double kBeam = 50;

// Supplies the temperature and pressure registers that every index lookup here starts from.
glass::GlassRegisters roomAir() {
    glass::GlassRegisters r;
    r.Temperature = 20;
    r.Pressure = 1;
    return r;
}

} // namespace

TEST(WavelengthSweep, SamplesAccumulateInSinglePrecision) {
    const WavelengthSweepAxis axis = wavelengthSweepAxis(0.4, 0.7);
    // The step is (0.7 - 0.4) / 40 = 0.0075, computed in float.
    EXPECT_EQ(axis.stepUm, 0.00749999937f);
    const std::vector<float> w = axis.samples();
    // Slot 0 is unused, so the 41 samples sit at indices 1..41.
    ASSERT_EQ(w.size(), 42u);
    EXPECT_EQ(w[1], 0.400000006f);
    EXPECT_EQ(w[2], 0.407499999f);
    EXPECT_EQ(w[3], 0.414999992f);
    // Each sample is the previous one plus the float step, so after 40 additions the last falls
    // 2.5e-7 short of 0.7.
    EXPECT_EQ(w[41], 0.69999975f);
    // A negative first argument still gives a short end of 0.7, and running from 0.7 down to 0.4
    // makes the step negative.
    const WavelengthSweepAxis down = wavelengthSweepAxis(-0.7, 0.4);
    EXPECT_EQ(down.shortWlUm, 0.7f);
    EXPECT_LT(down.stepUm, 0);
    EXPECT_EQ(wavelengthSweepAxis(0.55, 0.55).stepUm, 0);
}

TEST(WavelengthSweep, FieldOfTheChosenPoint) {
    LensSystem lens = concaveMirror(kMirrorRadius, -1, kBeam);
    lens.FieldY3 = 0.5;
    lens.FieldX3 = 0.25;
    // Point 1 is on axis whatever the lens fields hold, with a tiny non-zero object height of
    // 1e-6.
    const QualitySample axis = wavelengthSweepField(lens, 1);
    EXPECT_EQ(axis.fieldAngleYRad, 0);
    EXPECT_EQ(axis.fieldAngleXRad, 0);
    EXPECT_EQ(axis.objectHeightMm, 0.000001);
    const QualitySample third = wavelengthSweepField(lens, 3);
    // Point 3 takes FieldY3 and FieldX3 in degrees and converts them to radians.
    EXPECT_DOUBLE_EQ(third.fieldAngleYRad, 0.5 * 3.14159265358979 / 180);
    EXPECT_DOUBLE_EQ(third.fieldAngleXRad, 0.25 * 3.14159265358979 / 180);
    EXPECT_THROW(wavelengthSweepField(lens, 5), IndexOutOfRangeError);
}

TEST(IndicesAtWavelength, MediaAndSigns) {
    // A lens of N-BK7 behind a mirror, then "AIR (Negat)" stored with a positive index, and a DIRECT
    // medium stored negative.
    LensSystem lens;
    lens.SurfaceCount = 4;
    lens.Medium[1] = MediumCode::AirNegative;
    lens.IndexWL1[1] = 5; // the code decides
    lens.Medium[2] = MediumCode::Schott;
    lens.GlassSchott[2] = "N-BK7";
    lens.IndexWL1[2] = -1.5;
    lens.Medium[3] = MediumCode::AirPositive;
    lens.IndexWL1[3] = -1;
    lens.Medium[4] = MediumCode::Direct;
    lens.IndexWL1[4] = -1.4;
    lens.DirectCoef(4, 1) = 2.0;
    lens.DirectCoef(4, 2) = 0.01;
    lens.DirectCoef(4, 3) = 3e-9; // the law takes the wavelength in mm
    const glass::GlassRegisters air = roomAir();
    for (const float wavelength : {0.4f, 0.5876f, 0.7f}) {
        // Object space (n[0]) is 1, and the air media give unit indices whose sign comes from the
        // medium code, whatever IndexWL1 stores.
        const SurfaceIndices n = IndicesAtWavelength(lens, air, wavelength);
        EXPECT_EQ(n[0], 1);
        EXPECT_EQ(n[1], -1);
        glass::GlassRegisters bk7 = air;
        bk7.GlassKey = "N-BK7";
        bk7.Wavelength = wavelength;
        glass::GlassIndexSchott(bk7);
        // The catalogue index for the glass takes the sign of the stored -1.5.
        EXPECT_DOUBLE_EQ(n[2], -bk7.Index) << wavelength;
        EXPECT_EQ(n[3], 1);
        glass::DirectCoefficients coef;
        for (int c = 1; c <= 6; ++c)
            coef[c] = lens.DirectCoef(4, c);
        EXPECT_DOUBLE_EQ(n[4], glass::DirectIndexAt(coef, wavelength, false)) << wavelength;
        // The direct-law index is rounded to eight decimals.
        EXPECT_DOUBLE_EQ(std::round(n[4] * 1e8) / 1e8, n[4]);
    }
    // With this constant term the law yields no real index, and the lookup throws instead of
    // returning NaN.
    lens.DirectCoef(4, 1) = -3; // no real index at any wavelength
    EXPECT_THROW(IndicesAtWavelength(lens, air, 0.55f), OrvexError);
    lens.DirectCoef(4, 1) = 2.0;
    lens.GlassSchott[2] = "NO-SUCH-GLASS";
    try {
        IndicesAtWavelength(lens, air, 0.55f);
        FAIL() << "an unknown glass gave indices";
    } catch (const GlassNotFoundError& error) {
        // The error carries the 1-based surface number and the glass name, so the caller can
        // report which surface failed.
        EXPECT_EQ(error.surface(), 2);
        EXPECT_EQ(error.glass(), "NO-SUCH-GLASS");
    }
}

TEST(WavelengthSweep, MirrorOpdInMillimetresDoesNotDependOnTheWavelength) {
    const LensSystem lens = concaveMirror(kMirrorRadius, -1, kBeam);
    WavelengthSweepSettings settings;
    settings.shortWlUm = 0.4;
    settings.longWlUm = 0.7;
    // Sitting 0.1 mm off the focus leaves pure defocus, so the RMS is non-zero and can be compared
    // across wavelengths.
    settings.imageDistanceMm = -500 + 0.1;
    SilentProgress progress;
    const QualitySweep rms = sweepQualityVersusWavelength(lens, mirrorParaxial(kMirrorRadius), roomAir(),
                                                          settings, QualityQuantity::Rms, progress);
    ASSERT_EQ(rms.sampleCount(), 41);
    EXPECT_EQ(progress.reports(), 41);
    const std::vector<float> w = wavelengthSweepAxis(0.4, 0.7).samples();
    // RMS in waves times the wavelength in micrometres gives the OPD as a length, which the mirror
    // keeps the same at every wavelength to within a relative 1e-6.
    const double first = rms.results[1] * w[1];
    for (int k = 1; k <= 41; ++k)
        EXPECT_NEAR(rms.results[k] * w[k], first, 1e-6 * first) << k;

    // Exactly at the focus the paraboloid is perfect, so every wavelength's Strehl ratio is
    // essentially 1.
    settings.imageDistanceMm = -500;
    const QualitySweep strehl = sweepQualityVersusWavelength(lens, mirrorParaxial(kMirrorRadius), roomAir(),
                                                             settings, QualityQuantity::Strehl, progress);
    for (int k = 1; k <= 41; ++k)
        EXPECT_GT(strehl.results[k], 0.9999f) << k;
}

TEST(FieldSweep, SamplesLieOnTheLineToTheFullField) {
    LensSystem lens = concaveMirror(kMirrorRadius, -1, kBeam);
    lens.FieldY4 = 0.4;
    lens.FieldX4 = 0.2;
    const double toRad = 3.14159265358979 / 180;
    for (const QualityQuantity q : {QualityQuantity::Strehl, QualityQuantity::Rms}) {
        // Sample s lies at (s - 1) / 20 of the full field, so sample 21 is the full field and
        // sample 22 goes 5% beyond it.
        for (int s = 1; s <= 22; ++s) {
            const QualitySample sample = fieldSweepSample(lens, q, s);
            EXPECT_NEAR(sample.fieldAngleYRad, (s - 1) / 20.0 * 0.4 * toRad, 1e-15) << s;
            EXPECT_NEAR(sample.fieldAngleXRad, (s - 1) / 20.0 * 0.2 * toRad, 1e-15) << s;
        }
        EXPECT_NEAR(fieldSweepSample(lens, q, 22).fieldAngleYRad, 1.05 * 0.4 * toRad, 1e-15);
    }
}

TEST(FieldSweep, OnAxisAndFiniteObjectsDifferBetweenTheWindows) {
    LensSystem lens = concaveMirror(kMirrorRadius, -1, kBeam);
    const double toRad = 3.14159265358979 / 180;
    FieldSweepSettings typed;
    // Both full-field values 0: the Strehl window stays on axis, the RMS window goes to 0.00001 degrees.
    EXPECT_EQ(fieldSweepSample(lens, QualityQuantity::Strehl, 21).fieldAngleYRad, 0);
    EXPECT_NEAR(fieldSweepSample(lens, QualityQuantity::Rms, 21).fieldAngleYRad, 0.00001 * toRad, 1e-18);
    EXPECT_NEAR(fieldSweepSample(lens, QualityQuantity::Rms, 21).fieldAngleXRad, 0.00001 * toRad, 1e-18);
    // With no field set, each window falls back to its own small non-zero full field.
    EXPECT_EQ(fieldSweepFullField(lens, typed, QualityQuantity::Strehl), 0.000001f);
    EXPECT_EQ(fieldSweepFullField(lens, typed, QualityQuantity::Rms), 0.0001f);
    lens.FieldX4 = 0.3;
    lens.FieldY4 = 0.1;
    typed.typedFieldX = -0.3;
    typed.typedFieldY = 0.1;
    // Here the fields X 0.3 and Y 0.1, with typed -0.3 and 0.1, give a Strehl full field of 0.3.
    EXPECT_EQ(fieldSweepFullField(lens, typed, QualityQuantity::Strehl), 0.3f);

    lens.ObjectDistance = 5000;
    lens.ObjectHeight = -20;
    // For a finite object the samples use object heights, and the windows differ in their tiny
    // first height and in the sign of the far height: Strehl gives +20.0001, RMS gives -19.999999.
    EXPECT_EQ(fieldSweepSample(lens, QualityQuantity::Strehl, 1).objectHeightMm, 0.0001);
    EXPECT_EQ(fieldSweepSample(lens, QualityQuantity::Rms, 1).objectHeightMm, 0.000001);
    EXPECT_NEAR(fieldSweepSample(lens, QualityQuantity::Strehl, 21).objectHeightMm, 20.0001, 1e-9);
    EXPECT_NEAR(fieldSweepSample(lens, QualityQuantity::Rms, 21).objectHeightMm, -19.999999, 1e-9);
    EXPECT_EQ(fieldSweepFullField(lens, typed, QualityQuantity::Rms), 20.0f);
}

TEST(FieldSweep, FirstSampleAtInfinityIsTheFocusSweepsOnAxisValue) {
    // Conic 0 makes the mirror a sphere, so its on-axis value carries spherical aberration and is
    // not trivially zero.
    LensSystem lens = concaveMirror(kMirrorRadius, 0, kBeam); // a sphere, so the axis is not perfect
    lens.FieldY4 = 0.5;
    FieldSweepSettings field;
    field.imageDistanceMm = -499.9;
    FocusSweepSettings focus;
    focus.actualBflMm = -499.9;
    SilentProgress progress;
    const QualitySweep across =
        sweepQualityVersusField(lens, mirrorParaxial(kMirrorRadius), field, QualityQuantity::Rms, progress);
    const QualitySweep still =
        sweepQualityVersusFocus(lens, mirrorParaxial(kMirrorRadius), focus, QualityQuantity::Rms, progress);
    // Both sweeps evaluate the same on-axis point at -499.9 mm as their first sample, so the
    // values must match exactly.
    EXPECT_EQ(across.results[1], still.results[1]);
    EXPECT_GT(across.results[21], across.results[1]); // coma off axis
}
