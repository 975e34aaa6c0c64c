#include "analysis/geometric/ChromaticFocalShift.h"
#include "analysis/geometric/FocalShiftExport.h"
#include "base/Errors.h"
#include "base/FileAccess.h"

#include "GeometricDesigns.h"
#include "support/MirrorDesigns.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

using namespace orvex;
using namespace orvex::geometric_designs;

namespace {

ChromaticFocalShiftSettings scan(double shortUm, double longUm, double zone = 0, double ref = 0) {
    ChromaticFocalShiftSettings s;
    s.shortWlUm = shortUm;
    s.longWlUm = longUm;
    s.pupilZone = zone;
    s.refBflMm = ref;
    return s;
}

const glass::GlassRegisters kEnvironment{};

} // namespace

TEST(ChromaticFocalShift, SingletShiftsByFocalLengthOverAbbeNumberFromFToC) {
    const LensSystem lens = bk7Singlet(0.5, 5);
    const auto r =
        computeChromaticFocalShift(lens, ParaxialData{}, kEnvironment, scan(kDFC[1], kDFC[2], 0, 99));
    ASSERT_TRUE(r.valid) << r.status;
    // A thin lens: the blue focus lies f / V nearer than the red one (N-BK7: V = 64.17).
    const double shift = r.ZoneBfl[1] - r.ZoneBfl[21];
    EXPECT_NEAR(shift, -100.0 / 64.17, 0.03 * 100.0 / 64.17);
    for (int k = 2; k <= kFocalShiftSteps; ++k)
        EXPECT_GT(r.ZoneBfl[k], r.ZoneBfl[k - 1]) << k; // N-BK7 disperses normally
    EXPECT_DOUBLE_EQ(r.shift(21), r.ZoneBfl[21] - 99);
    EXPECT_DOUBLE_EQ(r.Bmax, r.ZoneBfl[21]);
    EXPECT_DOUBLE_EQ(r.Bmin, r.ZoneBfl[1]);
    // S is the larger distance of the extremes from the reference.
    EXPECT_DOUBLE_EQ(r.halfWidth, std::max(std::fabs(r.Bmax - 99), std::fabs(r.Bmin - 99)));
}

TEST(ChromaticFocalShift, MirrorHasNoChromaticFocalShift) {
    LensSystem lens = test_designs::mirror(-1000, 0, 50);
    lens.Medium[1] = MediumCode::AirNegative;
    const auto first = computeChromaticFocalShift(lens, ParaxialData{}, kEnvironment, scan(0.4, 0.7));
    ASSERT_TRUE(first.valid) << first.status;
    for (int k = 1; k <= kFocalShiftSteps; ++k)
        EXPECT_EQ(first.ZoneBfl[k], first.ZoneBfl[1]);
    EXPECT_NEAR(first.ZoneBfl[1], -500, 1e-3);
    // With the reference at that focus there is nothing to draw.
    const auto r =
        computeChromaticFocalShift(lens, ParaxialData{}, kEnvironment, scan(0.4, 0.7, 0, first.ZoneBfl[1]));
    EXPECT_EQ(r.halfWidth, 0);
}

// A design free of chromatic focal shift is drawn along its reference, on a scale of half the diffraction
// limit (the depth of focus, 2 lambda N^2) rather than one its rounding noise would fill.
TEST(ChromaticFocalShift, NoShiftIsDrawnOnAScaleOfTheDepthOfFocus) {
    LensSystem lens = test_designs::mirror(-1000, 0, 50);
    lens.Medium[1] = MediumCode::AirNegative;
    ParaxialData paraxial;
    paraxial.FNumber = 10;
    const auto first = computeChromaticFocalShift(lens, paraxial, kEnvironment, scan(0.4, 0.7));
    const auto r =
        computeChromaticFocalShift(lens, paraxial, kEnvironment, scan(0.4, 0.7, 0, first.ZoneBfl[1] + 1e-12));
    ASSERT_TRUE(r.valid) << r.status;
    EXPECT_NEAR(r.halfWidth, 2 * 0.5876e-3 * 100, 1e-8);
}

// A mirror has the same focus at any wavelength, so nothing stops a scan of wavelengths beyond single
// precision but the scan itself: its steps and table are no numbers, and it says so instead of plotting.
TEST(ChromaticFocalShift, AScanBeyondSinglePrecisionOrWithoutAFiniteShiftFails) {
    LensSystem lens = test_designs::mirror(-1000, 0, 50);
    lens.Medium[1] = MediumCode::AirNegative;
    const ChromaticFocalShiftSettings scans[] = {scan(0.4, 1e100), scan(1e100, 1e101), scan(1e39, 0.5),
                                                 scan(0.4, 0.7, 0, 1e308), scan(0.4, 0.7, 0, -1e308)};
    for (const ChromaticFocalShiftSettings& s : scans) {
        const auto r = computeChromaticFocalShift(lens, ParaxialData{}, kEnvironment, s);
        EXPECT_FALSE(r.valid) << s.shortWlUm << " " << s.longWlUm << " " << s.refBflMm;
        EXPECT_FALSE(r.status.empty());
    }
}

TEST(ChromaticFocalShift, ScanTakesMagnitudesAndStepsInSinglePrecision) {
    LensSystem lens = test_designs::mirror(-1000, 0, 0.8);
    lens.Medium[1] = MediumCode::AirNegative;
    ChromaticFocalShiftSettings s = scan(-0.7, 0.4, 0.5, -500);
    s.maxScale = -0.5;
    const auto r = computeChromaticFocalShift(lens, ParaxialData{}, kEnvironment, s);
    ASSERT_TRUE(r.valid);
    EXPECT_EQ(r.ShortWL, 0.7f);
    EXPECT_EQ(r.LongWL, 0.4f);
    EXPECT_EQ(r.WLStep, (0.4f - 0.7f) / 20); // downwards
    EXPECT_EQ(r.ExportWL[1], 0.7f);
    EXPECT_EQ(r.ExportWL[21], static_cast<float>(0.7f + 20.0f * r.WLStep));
    EXPECT_EQ(r.ZoneHeight, 1.0f); // 0.4 mm of zone is raised to 1
    EXPECT_EQ(r.RefBfl, -500);
    EXPECT_EQ(r.halfWidth, -0.5); // a typed scale keeps its sign
}

TEST(ChromaticFocalShift, DiffractionLimitIsFourWavelengthsTimesFNumberSquared) {
    LensSystem lens = test_designs::mirror(-1000, 0, 50);
    lens.Medium[1] = MediumCode::AirNegative;
    ParaxialData paraxial;
    paraxial.FNumber = 10;
    const auto r = computeChromaticFocalShift(lens, paraxial, kEnvironment, scan(0.5, 0.6));
    EXPECT_NEAR(r.diffractionLimit, 4 * 0.5876e-3 * 100, 1e-8);
}

TEST(ChromaticFocalShift, IndicesFollowTheMediumAndTheDirectionOfTheLight) {
    LensSystem lens = bk7Singlet();
    glass::GlassRegisters regs;
    EXPECT_EQ(indexAtWavelength(lens, regs, 2, 0.5f), 1);
    EXPECT_NEAR(indexAtWavelength(lens, regs, 1, kDFC[0]), lens.IndexWL1[1], 1e-9);

    // A DIRECT medium after a mirror is negative like a catalog glass there.
    lens.Medium[1] = MediumCode::Direct;
    lens.DirectCoef(1, 1) = 2.25; // n = 1.5 at every wavelength
    lens.IndexWL1[1] = -1.5;
    EXPECT_EQ(indexAtWavelength(lens, regs, 1, 0.55f), -1.5);
    lens.Medium[1] = MediumCode::Schott;
    EXPECT_LT(indexAtWavelength(lens, regs, 1, 0.55f), -1.5);

    lens.GlassSchott[1] = "NO-SUCH-GLASS";
    EXPECT_THROW(indexAtWavelength(lens, regs, 1, 0.55f), GlassNotFoundError);
    const auto r = computeChromaticFocalShift(lens, ParaxialData{}, kEnvironment, scan(0.5, 0.6));
    EXPECT_FALSE(r.valid);
    EXPECT_NE(r.status.find("NO-SUCH-GLASS"), std::string::npos) << r.status;
    EXPECT_NE(r.status.find("surface 1"), std::string::npos) << r.status;
}

TEST(ChromaticFocalShift, SystemWithoutPowerHasNoFocus) {
    LensSystem lens;
    addSurface(lens, 0, 5, 20);
    lens.BeamHalfDiam = 5;
    const auto r = computeChromaticFocalShift(lens, ParaxialData{}, kEnvironment, scan(0.5, 0.6));
    EXPECT_FALSE(r.valid);
    EXPECT_FALSE(r.status.empty());
}

TEST(FocalShiftExport, FileHoldsTitleReferenceZoneAndTwentyOneSteps) {
    ChromaticFocalShiftResult r;
    r.RefBfl = 99.5;
    r.PupilZone = 0.5;
    for (int k = 1; k <= kFocalShiftSteps; ++k) {
        r.ExportWL[k] = static_cast<float>(0.5f + (k - 1) * 0.01f);
        r.ZoneBfl[k] = 99.5 + (k - 11) * 0.25;
    }
    const std::string text = focalShiftFileText("", r);
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t end; (end = text.find("\r\n", start)) != std::string::npos; start = end + 2)
        lines.push_back(text.substr(start, end - start));
    EXPECT_EQ(start, text.size()); // every line ends in CR LF
    ASSERT_EQ(lines.size(), 22u);
    EXPECT_EQ(lines[0], "\"\",99.5,.5");
    EXPECT_EQ(lines[1], ".5,-2.5");
    EXPECT_EQ(lines[11], ".600000023841858,0");
    EXPECT_EQ(lines[21], ".699999988079071,2.5");
    EXPECT_EQ(text.find(' '), std::string::npos);

    r.PupilZone = 1;
    const std::string titled = focalShiftFileText("TRIPLET.OVX", r);
    EXPECT_EQ(titled.substr(0, titled.find("\r\n")), "\"TRIPLET.OVX\",99.5,1");
}

TEST(FocalShiftExport, WritingReplacesTheFileWhole) {
    const auto folder = std::filesystem::temp_directory_path() / "orvex_cfs_test";
    std::filesystem::create_directories(folder);
    const auto path = folder / "SHIFT.CFS";
    ChromaticFocalShiftResult r;
    r.RefBfl = 1;
    ASSERT_FALSE(files::writeFileReplacing(path, "old contents that are longer than nothing"));
    EXPECT_FALSE(writeFocalShiftFile(path, "A.OVX", r));
    EXPECT_EQ(files::readFileBytes(path), focalShiftFileText("A.OVX", r));
    EXPECT_TRUE(writeFocalShiftFile(folder / "missing" / "X.CFS", "A.OVX", r));
    std::filesystem::remove_all(folder);
}
