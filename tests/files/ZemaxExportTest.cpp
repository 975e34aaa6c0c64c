/*
 * Exports lens systems with writeZemaxFile and checks the written lines record by record, against
 * whole expected surface blocks or single lines. The helpers build a two-mirror test lens and four
 * field entries, and `exported` splits the written text into lines. Each test then reads out
 * either a fixed line index in the header or a slice found by `block`. The image surface's block
 * runs to the end of the file, so its expected lines also cover the closing records.
 */
#include "files/ZemaxExport.h"

#include "DesignFixtures.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace orvex;
using namespace orvex::files;
using namespace orvex::files::testing;

namespace {

// A Cassegrain-like mirror pair behind an obscuration screen; surface 2 is the stop.
LensSystem mirrorPair() {
    // Index 0 is object space and only its index is set; surfaces are 1-based, so the arrays below
    // are read at i - 1.
    LensSystem lens;
    lens.SurfaceCount = 3;
    lens.WLCount = 1;
    lens.WL[1] = 0.54607f;
    lens.IndexWL1[0] = 1;
    const double radius[] = {kFlatRadius, -1200, -500};
    const double thickness[] = {800, -775, 0};
    const double semiDiam[] = {40, 125, 40};
    const double index[] = {1, -1, 1};
    // Surface 1 has type 4 and the two mirrors type 2; the screen's block ends in OBSC where the
    // mirrors' ends in FLAP.
    const float type[] = {4, 2, 2};
    const double conic[] = {0, -1, -2.5};
    for (int i = 1; i <= 3; ++i) {
        lens.Radius[i] = radius[i - 1];
        lens.Thickness[i] = thickness[i - 1];
        lens.SemiDiam[i] = semiDiam[i - 1];
        lens.IndexWL1[i] = index[i - 1];
        // The medium follows the sign of the index: surface 2 reflects into index -1 and surface 3
        // back into +1.
        lens.Medium[i] = index[i - 1] > 0 ? MediumCode::AirPositive : MediumCode::AirNegative;
        lens.SurfaceType[i] = type[i - 1];
        lens.Conic[i] = conic[i - 1];
    }
    lens.Stop = 2;
    // ENPD in the header is twice this, 250.
    lens.BeamHalfDiam = 125;
    return lens;
}

ZemaxFieldEntries angles() {
    ZemaxFieldEntries f;
    f.x = {"0", "0", "0", "0"};
    f.y = {"0", " .2", " .35", " .5"};
    return f;
}

// Only Bfl is set in the paraxial data, since the tests show it is what the last surface's DISZ
// takes: 875 here unless a test passes its own.
std::vector<std::string> exported(const LensSystem& lens, const ZemaxFieldEntries& field, double bfl = 875) {
    ParaxialData paraxial;
    paraxial.Bfl = bfl;
    return fileLines(writeZemaxFile(lens, paraxial, field));
}

// The lines of the block that starts with `first`, up to the next "SURF" line.
std::vector<std::string> block(const std::vector<std::string>& lines, const std::string& first) {
    // A missing block fails the test and yields no lines, so later index reads fail instead of
    // reading past the end.
    auto start = std::find(lines.begin(), lines.end(), first);
    EXPECT_NE(start, lines.end()) << first;
    if (start == lines.end())
        return {};
    // The slice stops before the next "SURF" line, so it holds the header line and that surface's
    // records; the last surface's slice runs to the end of the file.
    auto end =
        std::find_if(start + 1, lines.end(), [](const std::string& l) { return l.starts_with("SURF"); });
    return {start, end};
}

} // namespace

TEST(ZemaxExport, MirrorSurfaceBlock) {
    const auto lines = exported(mirrorPair(), angles());
    const std::vector<std::string> expected = {
        "SURF 2 ",
        "  STOP",
        "  TYPE STANDARD",
        "  CURV -.000833333333333333 0  0  0  0 \"\"",
        "  HIDE 0 0 0 0 0 0 0 0 0 0",
        "  MIRR 2 0",
        "  SLAB 0",
        "  DISZ -775",
        "  GLAS MIRROR 0 0 1.5 4.0E+1 0 0 0 0 0 0",
        "  CONI -1",
        "  DIAM  125 1  0  0  1 \"\"",
        "  POPS 0 0 0 0 0 0 0 0 1 1 1 1 0 0 0 0",
        "  FLAP  0  125 0 ",
    };
    EXPECT_EQ(block(lines, "SURF 2 "), expected);

    const auto screen = block(lines, "SURF 1 ");
    // The screen has no STOP line, so its CURV sits at index 2; a value that is not negative gets
    // a space where the minus would be, as in "DISZ  800" against "DISZ -775".
    ASSERT_EQ(screen.size(), 10u) << "air to air: no glass line, no conic";
    EXPECT_EQ(screen[2], "  CURV  1.0000000001E-11 0  0  0  0 \"\"");
    EXPECT_EQ(screen[6], "  DISZ  800");
    EXPECT_EQ(screen[9], "  OBSC  0  40 0 ");

    const auto last = block(lines, "SURF 3 ");
    EXPECT_EQ(last[6], "  DISZ  875") << "the last surface reaches the paraxial image";
    // Surface 3 is still written as MIRROR although its index is +1 again, so the glass line
    // follows the mirror and not the index's sign.
    EXPECT_EQ(last[7], "  GLAS MIRROR 0 0 1.5 4.0E+1 0 0 0 0 0 0");
    EXPECT_EQ(last[8], "  CONI -2.5");
    // On the last glass surface MAZH takes the place that FLAP has on the others.
    EXPECT_EQ(last[9], "  MAZH  0  0 ");

    const std::vector<std::string> image = {
        "SURF 4 ",
        "  Type STANDARD",
        "  CURV  0  0  0  0  0  0 \"\"",
        "  HIDE 0 0 0 0 0 0 0 0 0",
        "  MIRR 2 0",
        "  SLAB 0",
        "  DISZ 0",
        "  DIAM  0  0  0  0  1 \"\"",
        "  POPS 0 0 0 0 0 0 0 0 1 1 1 1 0 0 0 0",
        "BLANK",
        "TOL TOFF   0   0              0              0   0 0 0",
        "MNUM 1 1",
        "MOFF   0   1 \" 0 0 0 1 1 0 0.0 \"\"",
    };
    EXPECT_EQ(block(lines, "SURF 4 "), image);
}

TEST(ZemaxExport, HeaderRecords) {
    LensSystem lens = mirrorPair();
    lens.WLCount = 6;
    // Wavelengths .45 to .7 in steps of .05, which WAVM 1 to WAVM 6 show.
    for (int k = 1; k <= 6; ++k)
        lens.WL[k] = 0.4f + 0.05f * k;
    ZemaxFieldEntries field = angles();
    // A typed "-5" replaces the first x entry, while the y entries keep their leading spaces,
    // which the YFLN line drops.
    field.x[0] = "-5";
    const auto lines = exported(lens, field);
    EXPECT_EQ(lines[0], "VERS 140820  475  36431 ");
    EXPECT_EQ(lines[7], "ENPD 250 ");
    EXPECT_EQ(lines[14], "FTYP 0  0  4  6  0  0  0 ");
    // Only four field entries are given, and both XFLN and YFLN are padded with zeros to twelve.
    EXPECT_EQ(lines[17], "XFLN -5 0 0 0 0  0  0  0  0  0  0  0 ");
    EXPECT_EQ(lines[18], "YFLN 0 .2 .35 .5 0  0  0  0  0  0  0  0 ");
    EXPECT_EQ(lines[19], "FWGN 1  1  1  1  1  1  1  1  1  1  1  1 ");
    EXPECT_EQ(lines[25], "WAVM 1  .45");
    EXPECT_EQ(lines[30], "WAVM 6  .7");
    // Slots 7 to 24 after the lens's own wavelengths are written as .55 with a trailing 1.
    EXPECT_EQ(lines[31], "WAVM 7  .55 1 ");
    EXPECT_EQ(lines[48], "WAVM 24  .55 1 ");
    EXPECT_EQ(lines[49], "PWAV 1 ");
    EXPECT_EQ(lines[52], "GSTD 0  100  100  100  100  100  100  0  1  1  0  0  1  1  1  1  1  1 ");
    EXPECT_EQ(lines[54], "COFN QF \"COATING.DAT\" \"SCATTER_PROFILE.DAT\" \"ABG_DATA.DAT\" \"PROFILE.GRD\"");
    EXPECT_EQ(lines[55], "COFN COATING.DAT SCATTER_PROFILE.DAT ABG_DATA.DAT PROFILE.GRD");
    EXPECT_EQ(lines[56], "SURF 0");
    // Surface 0 is the object; the default lens has it at infinity with a zero DIAM.
    EXPECT_EQ(lines[62], "  DISZ INFINITY");
    EXPECT_EQ(lines[63], "  DIAM  0  0  0  0  1 \"\"");
    EXPECT_EQ(lines[64], "  POPS 0  0  0  0  0  0  0  0  1  1  1  1  0  0  0  0 ");
}

TEST(ZemaxExport, FieldTypeAndFiniteObject) {
    LensSystem lens = mirrorPair();
    ZemaxFieldEntries field = angles();
    EXPECT_EQ(exported(lens, field)[14].substr(0, 7), "FTYP 0 ");
    field.imageHeight = true;
    // imageHeight gives FTYP 2 whether the object is at infinity or not; only without it does a
    // finite object give FTYP 1.
    EXPECT_EQ(exported(lens, field)[14].substr(0, 7), "FTYP 2 ");
    lens.ObjectDistance = 500;
    lens.ObjectHeight = 10;
    EXPECT_EQ(exported(lens, field)[14].substr(0, 7), "FTYP 2 ");
    field.imageHeight = false;
    const auto lines = exported(lens, field);
    EXPECT_EQ(lines[14].substr(0, 7), "FTYP 1 ");
    EXPECT_EQ(lines[62], "  DISZ  500");
    // The finite object's distance goes to the object surface's DISZ and its height to DIAM2.
    EXPECT_EQ(lines[63], "  DIAM2  10 0  0  0  1 \"\"");
}

TEST(ZemaxExport, GlassesAsphericsAndOneSurface) {
    LensSystem lens;
    lens.SurfaceCount = 4;
    lens.WLCount = 1;
    lens.WL[1] = 0.5875618f;
    lens.IndexWL1[0] = 1;
    // The media cover, in turn, a catalog glass with a prefixed name, a plain catalog glass, a
    // DIRECT index and air.
    const MediumCode media[] = {MediumCode::Lzos, MediumCode::Schott, MediumCode::Direct,
                                MediumCode::AirPositive};
    const double index[] = {1.5, 1.6, 1.7, 1};
    for (int i = 1; i <= 4; ++i) {
        lens.Radius[i] = 0; // not yet updated: taken as flat
        lens.SemiDiam[i] = 10;
        lens.Medium[i] = media[i - 1];
        lens.IndexWL1[i] = index[i - 1];
        lens.SurfaceType[i] = 1;
    }
    lens.GlassLzos[1] = "LK5";
    lens.GlassSchott[2] = "N-BK7";
    // Type 3 on surface 2 makes it EVENASPH, with the conic in CONI and A4, A6, A8 in PARM 2 to 4.
    lens.SurfaceType[2] = 3;
    lens.Conic[2] = -0.5;
    lens.A4[2] = 1e-6;
    lens.A6[2] = -2.5e-10;
    lens.A8[2] = 0;
    lens.Stop = 1;
    const auto lines = exported(lens, angles(), 95.5);

    const auto lzos = block(lines, "SURF 1 ");
    // Surface 1 is the stop here, so its CURV moves to index 3 and its GLAS line to index 8.
    EXPECT_EQ(lzos[3], "  CURV  1.0000000001E-11 0  0  0  0 \"\"");
    // The catalog name is written with an "LZ_" prefix.
    EXPECT_EQ(lzos[8], "  GLAS LZ_LK5 0 0 1.5 4.0E+1 0 0 0 0 0 0");

    const std::vector<std::string> asphere = {
        "SURF 2 ",
        "  TYPE EVENASPH",
        "  CURV  1.0000000001E-11 0  0  0  0 \"\"",
        "  HIDE 0 0 0 0 0 0 0 0 0 0",
        "  MIRR 2 0",
        "  SLAB 0",
        "  PARM  1  0 ",
        "  PARM  2  1E-06",
        "  PARM  3 -2.5E-10",
        "  PARM  4  0",
        "  PARM  5  0 ",
        "  PARM  6  0 ",
        "  PARM  7  0 ",
        "  PARM  8  0 ",
        "  DISZ  0",
        "  GLAS N-BK7 0 0 1.5 4.0E+1 0 0 0 0 0 0",
        "  CONI -.5",
        "  DIAM  10 1  0  0  1 \"\"",
        "  POPS 0 0 0 0 0 0 0 0 1 1 1 1 0 0 0 0",
        "  FLAP  0  10 0 ",
    };
    EXPECT_EQ(block(lines, "SURF 2 "), asphere);
    // Thickness was never set, so a DIRECT surface writes DISZ 0 and goes straight on to DIAM.
    EXPECT_EQ(block(lines, "SURF 3 ")[6], "  DISZ  0");
    EXPECT_EQ(block(lines, "SURF 3 ")[7], "  DIAM  10 1  0  0  1 \"\"")
        << "a DIRECT medium has no glass line";
    const auto last = block(lines, "SURF 4 ");
    EXPECT_EQ(last[6], "  DISZ  95.5");
    EXPECT_EQ(last[7], "  MAZH  0  0 ");
    EXPECT_EQ(block(lines, "SURF 5 ")[1], "  Type STANDARD");

    LensSystem single = lens;
    // With one surface left, surface 1 takes the Bfl of 42 as its DISZ and the image becomes SURF
    // 2.
    single.SurfaceCount = 1;
    const auto one = exported(single, angles(), 42);
    EXPECT_EQ(block(one, "SURF 1 ")[7], "  DISZ  42");
    EXPECT_EQ(block(one, "SURF 2 ")[1], "  Type STANDARD");
}

TEST(ZemaxExport, ValuesThatCannotBeWrittenThrow) {
    LensSystem lens = mirrorPair();
    // An infinite thickness cannot be written as a number, so the whole export throws
    // OverflowError rather than returning text.
    lens.Thickness[1] = std::numeric_limits<double>::infinity();
    ParaxialData paraxial;
    EXPECT_THROW(writeZemaxFile(lens, paraxial, angles()), OverflowError);
}
