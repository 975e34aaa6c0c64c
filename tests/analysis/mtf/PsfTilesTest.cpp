#include "analysis/mtf/PsfTiles.h"
#include "analysis/geometric/windows/DesignFixture.h"
#include "analysis/mtf/ColourImage.h"
#include "analysis/mtf/PsfPictures.h"
#include "analysis/wavefront/WavefrontDesigns.h"
#include "base/NumberText.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using namespace orvex;
using namespace orvex::mtf;
using namespace orvex::wavefront_designs;

namespace {

LensSystem paraboloid() {
    return concaveMirror(1000, -1, 50);
}

ParaxialData paraboloidParaxial() {
    ParaxialData p = mirrorParaxial(1000);
    p.FNumber = 5;
    p.NA = 0.1f;
    return p;
}

// The radius (samples, interpolated) where row N/2 of the map falls to half its centre value.
double halfMaximumRadius(const PsfMap& map) {
    const int c = map.size / 2;
    const double half = map.at(c, c) / 2;
    for (int r = 1; r < c; ++r)
        if (map.at(c, c + r) < half) {
            const double a = map.at(c, c + r - 1), b = map.at(c, c + r);
            return r - 1 + (a - half) / (a - b);
        }
    return 0;
}

} // namespace

TEST(ThroughFocus, ColumnsHalfAStepApartAroundTheCentre) {
    const std::array<double, 5> at = throughFocusDistances(100, 0.1);
    const double expected[5] = {99.9, 99.95, 100, 100.05, 100.1};
    for (std::size_t c = 0; c < 5; ++c)
        EXPECT_NEAR(at[c], expected[c], 1e-12);
    EXPECT_EQ(throughFocusCaptions(100, 0.1),
              (std::array<std::string, 5>{"-0.100", "-0.050", "100.000", "0.050", "0.100"}));
    for (const double d : throughFocusDistances(100, 0))
        EXPECT_EQ(d, 100);
}

TEST(TotalField, OuterTilesAtSeventyPercentOfTheFullField) {
    LensSystem lens;
    lens.FieldY4 = 20;
    lens.FieldX4 = 5;
    const double F = totalFieldHalf(lens, 20, 5);
    const char* columns[5] = {"-14.142", "-9.899", "0.000", "9.899", "14.142"};
    for (std::size_t k = 0; k < 5; ++k)
        EXPECT_EQ(numtext::fixedText(kTotalFieldFactors[k] * F, 3), columns[k]);
    EXPECT_NEAR(totalFieldHalf(lens, 3, -8), 0.7071 * 5, 1e-12); // the larger typed X sets F from X
    lens.FieldY4 = 0;
    EXPECT_EQ(totalFieldHalf(lens, 0, 0), 0);
}

TEST(PsfTile, PitchFollowsTheGridAsThePsfWindowDoes) {
    // F/10 at 0.55 µm.
    struct Case {
        int gridCount, N;
        double pitch;
    };
    for (const Case c :
         {Case{32, 128, 0.001375}, Case{64, 256, 0.001375}, Case{128, 256, 0.00275}, Case{256, 256, 0.0055}})
        EXPECT_NEAR(psfSampling(0.00055, 0.05, c.gridCount, c.N).samplePitchMm, c.pitch, 1e-15)
            << c.gridCount;

    const LensSystem lens = paraboloid();
    PsfRunSettings s;
    s.gridHalf = 64;
    s.wavelengthMm = 0.00055;
    s.imageDistanceMm = -500;
    PsfWork work;
    SilentProgress progress;
    const PsfTile tile = computePsfTile(lens, paraboloidParaxial(), lens.IndexWL1, s, work, progress);
    ASSERT_TRUE(tile.valid) << tile.status;
    EXPECT_NEAR(tile.sampling.samplePitchMm, 0.00055 * 5 * 128 / 256, 1e-15);

    // Every ray blocked: a dark tile, not a failure.
    LensSystem stopped = lens;
    stopped.SemiDiam[1] = 0.01;
    const PsfTile dark = computePsfTile(stopped, paraboloidParaxial(), stopped.IndexWL1, s, work, progress);
    EXPECT_TRUE(dark.valid);
    EXPECT_FALSE(psfDrawable(dark.range));
}

TEST(PsfTile, ViewAndPixelGrid) {
    TileView v = psfTileView(256, 4);
    EXPECT_DOUBLE_EQ(v.left, 96);
    EXPECT_DOUBLE_EQ(v.bottom, 159);
    v = psfTileView(256, -1);
    EXPECT_DOUBLE_EQ(v.left, 256);
    EXPECT_DOUBLE_EQ(v.right, -1);
    const PsfRange range{0, 10, 10};
    EXPECT_EQ(psfMapColour(4, range, PsfColourScheme::FalseColour, false), (Rgb{0, 255, 255})); // t2
    // A 9 µm pixel on a 0.9 mm patch of 256 samples: 2.56 samples, a pixel every 3.
    const std::vector<TileSegment> grid = psfTilePixelGrid(9, 0.9, 256);
    ASSERT_FALSE(grid.empty());
    EXPECT_DOUBLE_EQ(grid[2].x1, 3);
    EXPECT_NEAR(grid[2].x2, 3 + 2.56, 1e-12);
    for (const double side : {0.0, -9.0, 0.001})
        EXPECT_TRUE(psfTilePixelGrid(side, 0.9, 256).empty()) << side;
    // A pixel wider than the tile (the step far beyond a whole number's range) is one pixel at the
    // corner: its top edge and its right edge.
    for (const double side : {1000.0, 2e9, 1e300}) {
        const std::vector<TileSegment> one = psfTilePixelGrid(side, 0.9, 256);
        ASSERT_EQ(one.size(), 2u) << side;
        EXPECT_DOUBLE_EQ(one[0].x2, side / 1000 / 0.9 * 256) << side;
    }
}

TEST(ColourImage, ColourSumsAreTheRoundedTermsOfEachPlane) {
    // Each plane's factor times the sample on each half of a whole number, a rounding error either side of
    // it, and below zero (a resampled PSF rings): the library's rounding of every term, added.
    const auto rounded = [](double x) { return static_cast<int>(std::nearbyint(x)); };
    std::vector<double> samples;
    for (const double factor : {225.0, 42.0, 255.0, 46.0})
        for (int m = -40; m <= 300; ++m) {
            const double v = (m + 0.5) / factor;
            samples.insert(samples.end(), {v, std::nextafter(v, -9.0), std::nextafter(v, 9.0), m / factor});
        }
    for (std::size_t k = 0; k < samples.size(); ++k) {
        const double v1 = samples[k];
        const double v2 = samples[(k * 7 + 3) % samples.size()];
        const double v3 = samples[(k * 13 + 5) % samples.size()];
        const double v4 = samples[(k * 31 + 11) % samples.size()];
        const std::array<int, 3> expected{rounded(225 * v3) + rounded(42 * v4), rounded(255 * v1),
                                          rounded(225 * v2) + rounded(46 * v4)};
        ASSERT_EQ(colourSum(v1, v2, v3, v4), expected) << v1 << " " << v2 << " " << v3 << " " << v4;
    }
}

TEST(ColourImage, PlanesSumAndAreScaledTogether) {
    EXPECT_EQ(colourSum(1, 1, 1, 1), (std::array<int, 3>{267, 255, 271}));
    EXPECT_EQ(colourSum(0, 0, 0, 0), (std::array<int, 3>{0, 0, 0}));
    // Blue twice as bright as green: both are scaled by the same range, in whichever order they come.
    std::array<PsfMap, 5> maps;
    for (int k = 1; k <= 4; ++k) {
        maps[static_cast<std::size_t>(k)].size = 2;
        maps[static_cast<std::size_t>(k)].value = {0, 0, 0, 0};
    }
    maps[1].value[0] = 1;
    maps[2].value[0] = 2;
    const ColourImage image = colourPicture(maps);
    EXPECT_EQ(image.rgb[0], (std::array<int, 3>{0, 128, 225})); // 127.5 to even
    maps[1].value[0] = maps[2].value[0] = maps[3].value[0] = maps[4].value[0] = 2;
    EXPECT_EQ(colourPicture(maps).rgb[0], (std::array<int, 3>{255, 255, 255}));
    const std::vector<double> lines = colourPixelGridLines(9, 0.0015, 256);
    ASSERT_FALSE(lines.empty());
    EXPECT_DOUBLE_EQ(lines[0], 6);
    EXPECT_DOUBLE_EQ(lines[1], 12);
    EXPECT_TRUE(colourPixelGridLines(0.1, 0.0015, 256).empty());
}

TEST(ColourImage, RedImageOfAPerfectSystemIsLargerByTheWavelengthRatio) {
    const LensSystem lens = paraboloid();
    const ColourIndices colours = indicesAtColourWavelengths(lens, glass::GlassRegisters());
    ASSERT_FALSE(colours.directWarning);
    PsfWork work;
    SilentProgress progress;
    const std::array<PsfMap, 5> maps =
        colourPsfs(lens, paraboloidParaxial(), colours, 0, 0, -500, 0, work, progress);
    EXPECT_NEAR(halfMaximumRadius(maps[3]) / halfMaximumRadius(maps[2]), 0.6562 / 0.4861, 0.02);
}

TEST(ColourImage, DirectMediumNeedsThreeWavelengths) {
    LensSystem lens = paraboloid();
    lens.Medium[1] = MediumCode::Direct;
    lens.WLCount = 2;
    EXPECT_TRUE(indicesAtColourWavelengths(lens, glass::GlassRegisters()).directWarning);
    EXPECT_EQ(std::string(kDirectWarningText),
              "Warning: Min. 3 wavelengths are needed for computing dispersion coefficients!\n"
              "Please select (at least) three wavelengths then open the\n"
              "DIRECT INDEX window  and enter refraction index for 3 wavelengths !");
}

TEST(TotalField, FiniteObjectRaysStartFromTheObjectPointsX) {
    LensSystem lens = concaveMirror(1000, 0, 50);
    lens.ObjectDistance = 2000;
    wavefront::OpdGridSettings s;
    s.gridHalf = 4;
    s.wavelengthMm = 0.00055;
    s.fieldY = 0;
    s.fieldX = 10;
    s.imageDistanceMm = -2000.0 / 3;
    wavefront::OpdGrid grid;
    SilentProgress progress;
    const double onAxis =
        wavefront::TraceOpdGrid(lens, ParaxialData(), lens.IndexWL1, s, grid, progress).imageX;
    s.finiteObjectX = true;
    const double offAxis =
        wavefront::TraceOpdGrid(lens, ParaxialData(), lens.IndexWL1, s, grid, progress).imageX;
    EXPECT_NEAR(onAxis, 0, 1e-9);
    EXPECT_NEAR(std::abs(offAxis), 10.0 / 3, 0.05); // magnification 1/3 of the mirror
}

TEST(TotalField, ApertureOfATiltedMirrorIsTestedAfterItsFrameTurns) {
    // The Newtonian's diagonal cut down to 1.15 times the radius of the axial cone where it meets it. On
    // the mirror the cone's footprint is an ellipse some 1.4 times as long; in the turned frame it is the
    // cone's circle, which the diagonal holds whole.
    auto ws = test::openReferenceDesign("Newtonian");
    LensSystem lens = ws->lens;
    int diagonal = 0;
    for (int s = 1; s <= lens.SurfaceCount; ++s)
        if (lens.TiltA[s] != 0)
            diagonal = s;
    ASSERT_GT(diagonal, 1);
    const double cone = lens.BeamHalfDiam * std::abs(ws->paraxial.Bfl / ws->paraxial.Efl);
    ASSERT_GT(cone, 1);
    PsfRunSettings run;
    run.gridHalf = 32;
    run.wavelengthMm = lens.WL[1] / 1000.0;
    run.imageDistanceMm = ws->paraxial.Bfl;
    run.variant.statistics = false;
    PsfWork work;
    SilentProgress progress;
    auto blocked = [&](double semiDiam, bool afterTurn) {
        lens.SemiDiam[diagonal] = semiDiam;
        run.variant.apertureAfterMirrorTurn = afterTurn;
        return ComputeDiffractionPsf(lens, ws->paraxial, lens.IndexWL1, nullptr, run, work, progress)
            .chief.blockedCells;
    };
    const double tight = 1.15 * cone - 0.1;
    const int unlimited = blocked(1000, true);
    EXPECT_EQ(blocked(1000, false), unlimited);
    EXPECT_EQ(blocked(tight, true), unlimited);
    EXPECT_GT(blocked(tight, false), unlimited + 100);
    // Smaller than the cone, the diagonal stops rays in the turned frame too.
    EXPECT_GT(blocked(0.8 * cone, true), unlimited + 100);
}
