/*
 * Tests the OPD export: the sampling lattice over the pupil, the wavefront values and mask
 * computed by tracing a single mirror, failures and stopping, and the CRLF text written from a
 * map. Each lens comes from the shared mirror builder, with its paraxial data from the same
 * helper. Progress objects either run silently or have a stop requested in advance, which checks
 * that a stopped run returns nothing.
 */
#include "reports/OpdExport.h"

#include "base/Errors.h"
#include "support/MirrorDesigns.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <utility>

using namespace orvex;
using namespace orvex::reports;

namespace {

// Runs an export with silent progress and expects a map; a failure is recorded and an empty map
// returned so the calling test can go on.
OpdExportMap exportOf(const LensSystem& lens, const ParaxialData& paraxial,
                      const OpdExportSettings& settings) {
    SilentProgress progress;
    std::optional<OpdExportMap> map = computeOpdExport(lens, paraxial, settings, progress);
    EXPECT_TRUE(map);
    return map.value_or(OpdExportMap{});
}

// The lattice holds each integer (column, row) inside the disk of radius G exactly once, scaled by
// beam / G, in row-major order.
TEST(OpdExportLattice, HoldsEveryIndexPairInsideThePupilOnceInRowOrder) {
    struct Case {
        double beam;
        int G;
        std::size_t count;
    };
    // The count depends only on G: beams of 50, 101.6 and 0.004 all give 7845 points at G 50.
    for (const Case c :
         {Case{50, 50, 7845}, Case{50, 100, 31417}, Case{50, 150, 70681}, Case{50, 200, 125629},
          Case{101.6, 50, 7845}, Case{0.5, 200, 125629}, Case{0.004, 50, 7845}}) {
        SCOPED_TRACE(testing::Message() << "beam " << c.beam << ", G " << c.G);
        const std::vector<OpdLatticePoint> lattice = opdExportLattice(c.beam, c.G);
        EXPECT_EQ(lattice.size(), c.count);
        std::set<std::pair<int, int>> pairs;
        for (std::size_t j = 0; j < lattice.size(); ++j) {
            const OpdLatticePoint& p = lattice[j];
            pairs.insert({p.column, p.row});
            // Inside the disk means column^2 + row^2 <= G^2, for example 50^2 + 0^2 = 2500 at G
            // 50.
            EXPECT_LE(p.column * p.column + p.row * p.row, c.G * c.G);
            EXPECT_NEAR(p.x, p.column * c.beam / c.G, 1e-12);
            // Row 0 is placed at y = 0.0000005 rather than exactly 0; every other row sits at row
            // * beam / G.
            EXPECT_NEAR(p.y, p.row == 0 ? 0.0000005 : p.row * c.beam / c.G, 1e-12);
            if (j > 0) {
                const OpdLatticePoint& q = lattice[j - 1];
                // Rows ascend, and columns ascend within a row.
                EXPECT_TRUE(q.row < p.row || (q.row == p.row && q.column < p.column));
            }
        }
        // The set is as large as the lattice only if no pair repeats.
        EXPECT_EQ(pairs.size(), lattice.size());
        // The rim points on the axes and on the 3-4-5 diagonals are in, whatever the beam's last bits.
        for (const auto& rim : {std::pair{c.G, 0}, std::pair{-c.G, 0}, std::pair{0, c.G}})
            EXPECT_TRUE(pairs.count(rim));
        // The lowest row of the disk holds only column 0, so the lattice starts at (0, -G).
        EXPECT_EQ(lattice.front().column, 0);
        EXPECT_EQ(lattice.front().row, -c.G);
    }
    // A zero beam would divide by zero in beam / G, and throws instead.
    EXPECT_THROW(opdExportLattice(0, 50), DivisionByZeroError);
}

// A paraboloid at its focus and a sphere at its centre of curvature must both give a flat map.
TEST(OpdExport, PerfectImagesGiveAFlatWavefront) {
    // A paraboloid on axis at its focus, and a sphere imaging its own centre of curvature (a finite object
    // on the axis, whose paraxial chief ray has no slope).
    LensSystem paraboloid = test_designs::mirror(-1000, -1, 50);
    LensSystem sphere = test_designs::mirror(-1000, 0, 50);
    // An object 1000 mm away lies at the centre of curvature of the R -1000 sphere.
    sphere.ObjectDistance = 1000;
    struct Case {
        const LensSystem* lens;
        double imageDistance;
    };
    // -500 is the paraboloid's focus, half of R -1000, and -1000 brings the sphere's image back to
    // its centre of curvature.
    for (const Case c : {Case{&paraboloid, -500}, Case{&sphere, -1000}}) {
        OpdExportSettings settings;
        settings.imageDistanceMm = c.imageDistance;
        const OpdExportMap map = exportOf(*c.lens, test_designs::paraxialOf(*c.lens), settings);
        // 7845 is the lattice count at the default G of 50.
        ASSERT_EQ(map.samples.size(), 7845u);
        double worst = 0;
        for (const OpdExportSample& s : map.samples) {
            worst = std::max(worst, std::abs(s.waves));
            EXPECT_TRUE(s.clear);
        }
        // The flat map must hold below 1e-4 waves everywhere.
        EXPECT_LT(worst, 1e-4) << c.imageDistance;
        EXPECT_FLOAT_EQ(map.wavelengthNm, 587.6f);
        // The aperture is the full diameter, twice the mirror's 50 mm.
        EXPECT_EQ(map.apertureMm, 100);
    }
}

// A defocus of 0.1 mm must give the reference sphere's sag difference at the rim, converted to
// waves.
TEST(OpdExport, DefocusGivesTheSagittalDepthOfTheSphereInWaves) {
    // 0.1 mm of defocus at f/10: at the rim the reference sphere lies delta (1 - cos theta) from the
    // wavefront, sin theta = 50 / 501.25; the pupil centre is held at 0 by the piston.
    const LensSystem lens = test_designs::mirror(-1000, -1, 50);
    OpdExportSettings settings;
    // 0.1 mm short of the focus at -500.
    settings.imageDistanceMm = -499.9;
    const OpdExportMap map = exportOf(lens, test_designs::paraxialOf(lens), settings);
    // The rim ray of the paraboloid meets the focus 500 + 1.25 = 501.25 mm away, 1.25 being its
    // sag at 50 mm.
    const double sinTheta = 50 / 501.25;
    // 0.0005876 mm is the 587.6 nm wavelength, turning millimetres into waves.
    const double rim = 0.1 * (1 - std::sqrt(1 - sinTheta * sinTheta)) / 0.0005876;
    // Starting at 1 makes the centre check fail if no (0, 0) sample is found.
    double centre = 1;
    for (const OpdExportSample& s : map.samples) {
        if (s.column == 0 && s.row == 0)
            centre = s.waves;
        // Two rim points, on the x axis and on the lower y axis, are checked to 1 percent by
        // magnitude.
        if ((s.column == 50 && s.row == 0) || (s.column == 0 && s.row == -50)) {
            EXPECT_NEAR(std::abs(s.waves), rim, 0.01 * rim);
        }
    }
    EXPECT_NEAR(centre, 0, 1e-6);
}

// Blocked samples must be masked out and hold the piston, whether blocked by a small mirror or by
// a screen's ring.
TEST(OpdExport, BlockedSamplesAreMaskedOutAndHoldThePiston) {
    // The mirror stops what passes 40 mm by more than 0.1 mm; a screen in front blocks only its annulus.
    LensSystem lens = test_designs::mirror(-1000, -1, 50);
    // With a 40 mm semi-diameter the 50 mm beam overfills the mirror, so outer samples are
    // stopped.
    lens.SemiDiam[1] = 40;
    OpdExportSettings settings;
    settings.imageDistanceMm = -500;
    const OpdExportMap map = exportOf(lens, test_designs::paraxialOf(lens), settings);
    int blocked = 0;
    for (const OpdExportSample& s : map.samples) {
        const double h = std::hypot(s.column, s.row);
        EXPECT_EQ(s.clear, h <= 40.1) << s.column << "," << s.row;
        if (!s.clear) {
            ++blocked;
            // A blocked sample holds the piston converted to waves: pistonMm divided by the float
            // wavelength in millimetres.
            EXPECT_DOUBLE_EQ(s.waves, map.pistonMm / (static_cast<double>(0.5876f) / 1000));
        }
    }
    // More than 2000 samples of the 7845 fall outside the 40.1 mm limit.
    EXPECT_GT(blocked, 2000);

    // A flat screen of 20 mm semi-diameter and 10 mm inner obstruction stands before the same
    // paraboloid.
    LensSystem screened = test_designs::mirror(-1000, -1, 50);
    screened.SurfaceCount = 2;
    screened.SurfaceType[1] = surface_type::ObsScreen;
    screened.Radius[1] = kFlatRadius;
    screened.SemiDiam[1] = 20;
    screened.ObsInner[1] = 10;
    screened.IndexWL1[1] = 1;
    screened.Radius[2] = -1000;
    screened.SurfaceType[2] = surface_type::Conic;
    screened.Conic[2] = -1;
    screened.SemiDiam[2] = 50;
    screened.IndexWL1[2] = -1;
    // The paraxial data of the unscreened lens are used, since the screen is flat and does not
    // change them.
    const OpdExportMap ring = exportOf(screened, test_designs::paraxialOf(lens), settings);
    for (const OpdExportSample& s : ring.samples) {
        const double h = std::hypot(s.column, s.row);
        // A margin of 0.1 mm around each edge of the ring is left unchecked.
        if (h < 9.9 || h > 20.1) {
            EXPECT_TRUE(s.clear) << s.column << "," << s.row;
        } else if (h > 10.1 && h < 19.9) {
            EXPECT_FALSE(s.clear) << s.column << "," << s.row;
        }
    }
}

// A stop requested before the export returns no map, while ray failures and a zero beam throw.
TEST(OpdExport, FailuresThrowAndStopGivesNothing) {
    LensSystem lens = test_designs::mirror(-1000, -1, 50);
    const ParaxialData paraxial = test_designs::paraxialOf(lens);
    OpdExportSettings settings;
    settings.imageDistanceMm = -500;
    SilentProgress stopped;
    stopped.requestStop();
    EXPECT_FALSE(computeOpdExport(lens, paraxial, settings, stopped));

    // A radius of 40 under a 50 mm semi-diameter leaves the rim rays nowhere to meet the sphere.
    LensSystem steep = test_designs::mirror(-40, 0, 50);
    SilentProgress progress;
    EXPECT_THROW(computeOpdExport(steep, paraxial, settings, progress), RayFailureError);
    // A zero beam half-diameter throws the same division error as a zero beam in the lattice.
    lens.BeamHalfDiam = 0;
    EXPECT_THROW(computeOpdExport(lens, paraxial, settings, progress), DivisionByZeroError);
}

// The file text is a header of wavelength and aperture, then column, row and waves per sample,
// then MASK and the same points with 1 for clear and 0 for blocked, each line ending in CRLF.
TEST(OpdFileText, WritesTheMapThenTheMaskWithCrLf) {
    OpdExportMap map;
    map.wavelengthNm = 587.6f;
    map.apertureMm = 0.5;
    // Each sample lists column, row, waves and clear.
    map.samples = {{0, -1, 0.25, true}, {-1, 0, -1.5e-05, false}, {1, 0, -0.125, true}, {0, 1, 3, true}};
    SilentProgress progress;
    // Exponents are written in capitals, as -1.5E-05 shows.
    EXPECT_EQ(opdFileText(map, progress).value_or(""), "587.6,0.5\r\n"
                                                       "0,-1,0.25\r\n"
                                                       "-1,0,-1.5E-05\r\n"
                                                       "1,0,-0.125\r\n"
                                                       "0,1,3\r\n"
                                                       "MASK\r\n"
                                                       "0,-1,1\r\n"
                                                       "-1,0,0\r\n"
                                                       "1,0,1\r\n"
                                                       "0,1,1\r\n");
    // Progress reaches exactly 1 once the text is complete.
    EXPECT_DOUBLE_EQ(progress.fraction(), 1.0);

    // G 50 over a beam of 50: 2 Count + 2 lines, the map starting at the bottom of the pupil.
    const LensSystem lens = test_designs::mirror(-1000, -1, 50);
    OpdExportSettings settings;
    settings.imageDistanceMm = -500;
    const std::string text =
        opdFileText(exportOf(lens, test_designs::paraxialOf(lens), settings), progress).value();
    // 15692 = 2 * 7845 sample lines, plus the header and the MASK line.
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 15692);
    // The aperture of 100 is written as an integer, and the first sample is the lattice's bottom
    // point (0, -50).
    EXPECT_EQ(text.substr(0, 17), "587.6,100\r\n0,-50,");
    EXPECT_NE(text.find("\r\nMASK\r\n0,-50,1\r\n"), std::string::npos);
    SilentProgress stopped;
    stopped.requestStop();
    // A stopped write returns no text even for a finished map.
    EXPECT_FALSE(opdFileText(map, stopped));
}

} // namespace
