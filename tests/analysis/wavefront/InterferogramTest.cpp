#include "analysis/wavefront/Interferogram.h"
#include "base/Errors.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace orvex;
using namespace orvex::wavefront;

namespace {

// A lattice of 2n x 2n cells whose OPD rises along the rows: row i holds base + slope (2n - 1 - i); the
// corner cell (0, 0) holds no data.
OpdGrid ramp(int n, double base, double slope) {
    OpdGrid grid;
    layoutPupilLattice(grid, 1, n, LatticeRounding::RowByMultiple);
    for (int i = 0; i < 2 * n; ++i)
        for (int j = 0; j < 2 * n; ++j)
            grid.opd(i, j) = base + slope * (2 * n - 1 - i);
    grid.opd(0, 0) = 0;
    return grid;
}

} // namespace

TEST(Fringes, TriangleWaveBrightAtTheHighestOpd) {
    OpdGrid grid = ramp(8, 1, 0.125); // 1 .. 2.875 waves
    FringeSettings plate;
    plate.opdPerFringe = 0.5;
    const FringeImage image = computeFringes(grid, plate);
    EXPECT_EQ(image.rows, 16);
    EXPECT_EQ(image.at(0, 0), -1);
    EXPECT_EQ(image.at(0, 1), 255); // the highest value
    EXPECT_DOUBLE_EQ(image.highest, 2.875);
    for (int i = 0; i < 16; ++i) {
        const double w = 1 + 0.125 * (15 - i);
        const double phase = (2.875 - w) / 0.5;
        const double expected = 255 * std::abs(1 - 2 * (phase - std::floor(phase)));
        EXPECT_NEAR(image.at(i, 3), expected, 1.0) << i;
    }
    EXPECT_EQ(image.at(2, 3), 0);   // 0.25 waves below the top: dark
    EXPECT_EQ(image.at(4, 3), 255); // 0.5 below: bright again
}

TEST(Fringes, WellCorrectedWavefrontIsUniformlyBright) {
    OpdGrid grid = ramp(4, 0.01, 0.0002); // 0.0014 waves of range

    const FringeImage image = computeFringes(grid, FringeSettings{});
    for (int i = 0; i < 8; ++i) {
        for (int j = 0; j < 8; ++j) {
            if (i + j > 0) {
                EXPECT_GE(image.at(i, j), 253);
            }
        }
    }
}

TEST(Fringes, TiltAddsLinearlyToTheCellsWithData) {
    OpdGrid grid = ramp(2, 1, 0);
    FringeSettings plate;
    plate.opdPerFringe = 0.5;
    plate.tiltYFringes = 2; // one wave at row 0, falling to 0 at row 2N
    computeFringes(grid, plate);
    EXPECT_DOUBLE_EQ(grid.opd(0, 1), 2);
    EXPECT_DOUBLE_EQ(grid.opd(2, 1), 1.5);
    EXPECT_EQ(grid.opd(0, 0), 0);
    EXPECT_EQ(grid.opd(4, 4), 0);

    grid = ramp(2, 1, 0);
    plate.tiltYFringes = 0;
    plate.tiltXFringes = 4;
    computeFringes(grid, plate);
    EXPECT_DOUBLE_EQ(grid.opd(1, 0), 3); // largest at the left column
    EXPECT_DOUBLE_EQ(grid.opd(1, 3), 1.5);
}

TEST(Fringes, NoStepAndTooManyFringesRaiseErrors) {
    OpdGrid grid = ramp(2, 1, 1);
    FringeSettings plate;
    plate.opdPerFringe = 0;
    EXPECT_THROW(computeFringes(grid, plate), DivisionByZeroError);
    grid = ramp(2, 1, 10); // 30 waves of range
    plate.opdPerFringe = 0.001;
    EXPECT_THROW(computeFringes(grid, plate), OverflowError);
}

TEST(Fringes, DisplayColours) {
    EXPECT_EQ(fringeColour(200, 0), (Rgb{200, 200, 200}));
    EXPECT_EQ(fringeColour(200, 1), (Rgb{200, 0, 0}));
    EXPECT_EQ(fringeColour(200, 2), (Rgb{0, 200, 0}));
    EXPECT_EQ(fringeColour(-1, 1), (Rgb{255, 255, 255}));
}
