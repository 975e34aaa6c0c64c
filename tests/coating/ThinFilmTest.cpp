/*
 * Checks multilayerRT and surfaceRT at a wavelength of 0.55 in two ways: against reference
 * reflectances and transmittances, and against rules any stack must keep. Those rules are energy
 * balance without absorption, equal s and p at normal incidence, total reflection at grazing
 * incidence, and one result from either side of a coating. Each FilmLayer holds an index, an
 * extinction and a thickness in the wavelength's units, as the quarter-wave helper's arithmetic
 * shows. Stacks that cannot be evaluated must throw DivisionByZeroError or OverflowError instead
 * of returning a number.
 */
#include "coating/ThinFilm.h"
#include "base/Errors.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using namespace orvex;
using namespace orvex::coating;

namespace {

constexpr float kWL = 0.55f;
constexpr double kPi = 3.14159265358979;

double cosOf(double degrees) {
    return std::cos(degrees * kPi / 180);
}

FilmLayer quarterWave(double n) {
    return {n, 0, 0.55 / (4 * n)};
}

// One reference row: the layers, incident index n0, exit index ne, angle in degrees, whether the
// stack is applied reversed, the polarisation, and the expected R and T.
struct StackCase {
    const char* name;
    std::vector<FilmLayer> layers;
    double n0, ne, degrees;
    bool reverse;
    Polarization polarization;
    double R, T; // T < 0: not checked
};

} // namespace

TEST(ThinFilm, PublishedStacksAtFiveHundredFiftyNanometres) {
    // One unit of thickness at k = 6.69 acts as bulk metal: ((n − 1)² + k²)/((n + 1)² + k²) =
    // 44.758/48.598 ≈ 0.920984, the expected normal-incidence reflectance.
    const FilmLayer metal{0.96, 6.69, 1.0};
    const FilmLayer thin{2.0, 1.0, 0.01};
    // A quarter wave of 1.38 on 1.52 gives R = ((1.52 − 1.9044)/(1.52 + 1.9044))² ≈ 0.0126 and,
    // without absorption, T = 1 − R. Two quarter waves nearly cancel because 1.70² = 2.89 is close
    // to 1.52 · 1.38² ≈ 2.895, leaving 6.6e-7. Zero thickness gives the bare ((1.52 − 1)/2.52)² ≈
    // 0.04258.
    const std::vector<StackCase> cases = {
        {"quarter wave MgF2 on crown",
         {quarterWave(1.38)},
         1,
         1.52,
         0,
         false,
         Polarization::S,
         0.012601,
         0.987399},
        {"two layers, low index outside",
         {quarterWave(1.38), quarterWave(1.70)},
         1,
         1.52,
         0,
         false,
         Polarization::S,
         6.6e-7,
         -1},
        {"two layers reversed",
         {quarterWave(1.38), quarterWave(1.70)},
         1,
         1.52,
         0,
         true,
         Polarization::S,
         0.156151,
         -1},
        {"zero thickness is the bare interface",
         {{1.38, 0, 0}},
         1,
         1.52,
         0,
         false,
         Polarization::P,
         0.042580,
         0.957420},
        {"thick metal, normal", {metal}, 1, 1, 0, false, Polarization::S, 0.920984, -1},
        {"thick metal, 45 s", {metal}, 1, 1, 45, false, Polarization::S, 0.943748, -1},
        {"thick metal, 45 p", {metal}, 1, 1, 45, false, Polarization::P, 0.890660, -1},
        {"thin absorber, 45 s", {thin}, 1, 1.52, 45, false, Polarization::S, 0.191480, 0.603784},
        {"thin absorber, 45 p", {thin}, 1, 1.52, 45, false, Polarization::P, 0.041356, 0.742501},
        {"exit beyond critical, s", {{1.38, 0, 0.1}}, 1.5, 1, 60, false, Polarization::S, 1, 0},
        {"exit beyond critical, p", {{1.38, 0, 0.1}}, 1.5, 1, 60, false, Polarization::P, 1, 0},
        {"evanescent layer, s", {{1.0, 0, 0.2}}, 1.52, 1.52, 60, false, Polarization::S, 0.924083, 0.075917},
        {"evanescent layer, p", {{1.0, 0, 0.2}}, 1.52, 1.52, 60, false, Polarization::P, 0.963981, 0.036019},
        {"signs of the media do not count",
         {quarterWave(1.38)},
         -1,
         -1.52,
         0,
         false,
         Polarization::S,
         0.012601,
         0.987399},
    };
    // Past critical, 1.5 · sin 60° ≈ 1.30 exceeds the exit index 1, so R = 1 and T = 0. In the
    // evanescent cases 1.52 · sin 60° ≈ 1.32 exceeds the layer's index, yet light crosses the 0.2
    // gap and R + T = 1 (0.924083 + 0.075917). The thin absorber keeps R + T near 0.795.
    for (const StackCase& c : cases) {
        const FilmRT rt =
            multilayerRT(c.layers, c.n0, c.ne, cosOf(c.degrees), kWL, c.reverse, c.polarization);
        // Near-zero reflectances such as 6.6e-7 need the tighter 5e-8 bound; with 1e-6, anything
        // up to about 1.7e-6 would pass.
        const double tolerance = c.R < 1e-5 ? 5e-8 : 1e-6;
        EXPECT_NEAR(rt.R, c.R, tolerance) << c.name;
        if (c.T >= 0) {
            EXPECT_NEAR(rt.T, c.T, 1e-6) << c.name;
        }
    }
}

TEST(ThinFilm, ThickMetalPassesAlmostNothingAndGainAmplifies) {
    const std::vector<FilmLayer> metal = {{0.96, 6.69, 1.0}};
    // Intensity falls roughly as exp(−4πkd/λ) = exp(−4π · 6.69/0.55) ≈ exp(−152.9), about 1e-66,
    // under the 1e-60 bound.
    EXPECT_LT(multilayerRT(metal, 1, 1, 1, kWL, false, Polarization::S).T, 1e-60);
    // A negative extinction amplifies, and R is required to exceed 1, so results are not clamped.
    const std::vector<FilmLayer> gain = {{0.96, -6.69, 1.0}};
    EXPECT_GT(multilayerRT(gain, 1, 1, 1, kWL, false, Polarization::S).R, 1);
}

TEST(ThinFilm, LosslessStackConservesEnergyAndNormalIncidenceIgnoresPolarization) {
    const std::vector<FilmLayer> stack = {quarterWave(1.38), {2.1, 0, 0.13}, quarterWave(1.70)};
    // Angles 0, 7, …, 84 in both polarisations; with no absorbing layer R + T must equal 1 to
    // within 1e-12.
    for (int degrees = 0; degrees <= 89; degrees += 7)
        for (Polarization pol : {Polarization::S, Polarization::P}) {
            const FilmRT rt = multilayerRT(stack, 1, 1.52, cosOf(degrees), kWL, false, pol);
            EXPECT_NEAR(rt.R + rt.T, 1, 1e-12) << degrees;
        }
    // At normal incidence s and p must agree exactly, here with the stack reversed going from 1.6
    // into 1.
    const FilmRT s = multilayerRT(stack, 1.6, 1, 1, kWL, true, Polarization::S);
    const FilmRT p = multilayerRT(stack, 1.6, 1, 1, kWL, true, Polarization::P);
    EXPECT_DOUBLE_EQ(s.R, p.R);
    EXPECT_DOUBLE_EQ(s.T, p.T);
}

TEST(ThinFilm, GrazingIncidenceReflectsEverything) {
    const std::vector<FilmLayer> stack = {quarterWave(1.38)};
    for (Polarization pol : {Polarization::S, Polarization::P}) {
        const FilmRT rt = multilayerRT(stack, 1, 1.52, 0, kWL, false, pol);
        EXPECT_NEAR(rt.R, 1, 1e-6);
        EXPECT_NEAR(rt.T, 0, 1e-6);
    }
}

TEST(ThinFilm, UncomputableStacksThrow) {
    const std::vector<FilmLayer> none;
    // An empty stack and a layer of index 0 and extinction 0 must both raise DivisionByZeroError.
    EXPECT_THROW(multilayerRT(none, 1, 1.5, 1, kWL, false, Polarization::S), DivisionByZeroError);
    const std::vector<FilmLayer> blank = {{0, 0, 0.1}};
    EXPECT_THROW(multilayerRT(blank, 1, 1.5, 1, kWL, false, Polarization::S), DivisionByZeroError);
    const std::vector<FilmLayer> tooThick = {{0.96, 6.69, 20.0}};
    EXPECT_THROW(multilayerRT(tooThick, 1, 1, 1, kWL, false, Polarization::S), OverflowError);
    // Thick enough for the matrix to overflow while the hyperbolic functions still hold: 5 um of
    // aluminium, or a layer of k = 593. Each is the same error, never a NaN reflectance.
    for (const FilmLayer& layer : {FilmLayer{0.96, 6.69, 5.0}, FilmLayer{1.0, 593, 0.1}}) {
        const std::vector<FilmLayer> stack = {layer};
        for (Polarization pol : {Polarization::S, Polarization::P})
            EXPECT_THROW(multilayerRT(stack, 1, 1.52, 0.9, kWL, false, pol), OverflowError) << layer.k;
        EXPECT_THROW(surfaceRT(stack, 1, 1.52, 0.9, kWL), OverflowError) << layer.k;
    }
}

TEST(SurfaceRT, CoatedBareAndMirrorRules) {
    struct Case {
        const char* name;
        std::vector<FilmLayer> layers;
        double n, nPrime, degrees;
        SurfaceRT expected;
    };
    const std::vector<FilmLayer> ar = {quarterWave(1.38)};
    // Bare air to glass reflects ((1.5 − 1)/2.5)² = 0.04 at 0°. Glass to air at 42° is past the
    // critical angle asin(1/1.5) ≈ 41.8°. A negative exit index is a mirror, expected as 0.94 in
    // TransUnpol with every other field zero. Equal media reflect nothing, coated or not.
    const std::vector<Case> cases = {
        {"bare air to glass", {}, 1, 1.5, 0, {0.04, 0.04, 0.04, 0.96, 0.96, 0.96}},
        {"bare glass to air past critical", {}, 1.5, 1, 42, {1, 1, 1, 0, 0, 0}},
        {"bare mirror in air", {}, 1, -1, 30, {0, 0, 0, 0, 0, 0.94}},
        {"bare, same medium", {}, 1.5, 1.5, 30, {0, 0, 0, 1, 1, 1}},
        {"coated, same medium", ar, 1.5, 1.5, 30, {0, 0, 0, 1, 1, 1}},
        {"coated air to glass", ar, 1, 1.52, 0, {0.012601, 0.012601, 0.012601, 0.987399, 0.987399, 0.987399}},
    };
    for (const Case& c : cases) {
        const SurfaceRT rt = surfaceRT(c.layers, c.n, c.nPrime, cosOf(c.degrees), kWL);
        EXPECT_NEAR(rt.ReflS, c.expected.ReflS, 1e-6) << c.name;
        EXPECT_NEAR(rt.ReflP, c.expected.ReflP, 1e-6) << c.name;
        EXPECT_NEAR(rt.ReflUnpol, c.expected.ReflUnpol, 1e-6) << c.name;
        EXPECT_NEAR(rt.TransS, c.expected.TransS, 1e-6) << c.name;
        EXPECT_NEAR(rt.TransP, c.expected.TransP, 1e-6) << c.name;
        EXPECT_NEAR(rt.TransUnpol, c.expected.TransUnpol, 1e-6) << c.name;
    }
}

TEST(SurfaceRT, GlassToAirPutsLayerOneOnTheAirSide) {
    // The same two-layer coating seen from either side gives one reflectance: layer 1 faces the air.
    const std::vector<FilmLayer> stack = {quarterWave(1.38), quarterWave(1.70)};
    const double fromAir = surfaceRT(stack, 1, 1.52, 1, kWL).ReflUnpol;
    const double fromGlass = surfaceRT(stack, 1.52, 1, 1, kWL).ReflUnpol;
    EXPECT_NEAR(fromAir, 6.6e-7, 5e-8);
    EXPECT_NEAR(fromGlass, fromAir, 1e-12);
    // Only magnitudes count: −1.52 into −1, like 1.52 into 1, goes to the smaller index and is
    // reversed, while 1.52 into 1.6 is not.
    EXPECT_TRUE(reversedStack(-1.52, -1));
    EXPECT_FALSE(reversedStack(1.52, 1.6));
}
