/*
 * Tests the text design file in both directions. writeDesignFile turns a LensSystem and its notes
 * into CR LF lines: a notes line, a header, six wavelengths, six lines per surface and nine lines
 * in all outside the surfaces. parseDesignFile turns bytes into a DesignFile, or into a failed
 * ParseResult with a message. applyDesignFile copies a parsed file into the lens records and the
 * grid texts of LensDataEntries, returning a message only on failure. commitLikeUpdate then feeds
 * those entries back as the update would. The tests check that save, open and save again reproduce
 * the same bytes, and that the reader accepts some variant forms and refuses every broken file
 * whole. They also cover text lengths, byte-order marks and reading from disk.
 */
#include "files/DesignFile.h"
#include "files/DesignOpen.h"
#include "glass/DirectIndex.h"

#include "DesignFixtures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>

using namespace orvex;
using namespace orvex::files;
using namespace orvex::files::testing;

namespace {

// Ten surfaces: every medium code, every surface type, tilts, an empty glass slot, a flat surface.
LensSystem everyKindDesign(bool finiteObject) {
    // Clearing first gives every array slot not set below its cleared value, so two builds of the
    // design write the same bytes.
    LensSystem lens;
    ClearDesign(lens);
    lens.SurfaceCount = 10;
    lens.WLCount = 3;
    lens.WL[1] = 0.5875618f;
    lens.WL[2] = 0.4861327f;
    lens.WL[3] = 0.6562725f;
    const MediumCode media[] = {MediumCode::Schott,     MediumCode::AirPositive, MediumCode::Ohara,
                                MediumCode::Direct,     MediumCode::Corning,     MediumCode::Hoya,
                                MediumCode::Lzos,       MediumCode::Special,     MediumCode::Chengdu,
                                MediumCode::AirNegative};
    for (int i = 1; i <= 10; ++i) {
        // Each surface gets its own values. For i = 1, the semi-diameter is 10 + 1/7 =
        // 10.1428571428571, the radius is +(40 + 1/3) and the thickness is 2 + 1/9, which is the
        // line A checked in LineCountAndItemForms.
        lens.SemiDiam[i] = 10 + i / 7.0;
        lens.Radius[i] = (i % 2 ? 1 : -1) * (40 + i / 3.0);
        lens.Thickness[i] = i == 10 ? 0.0 : 2 + i / 9.0;
        lens.Medium[i] = media[i - 1];
        // Surface 10 (AirNegative) gets index -1 and surface 2 (AirPositive) gets 1; both keep the
        // same value at all three wavelengths. Other surfaces get 1.5 + i/100 plus or minus fixed
        // offsets. For i = 1 this gives 1.51, 1.5181234567 and 1.5068765433.
        const double n = i == 10 ? -1.0 : (i == 2 ? 1.0 : 1.5 + i / 100.0);
        lens.IndexWL1[i] = n;
        lens.IndexWL2[i] = n == 1 || n == -1 ? n : n + 0.0081234567;
        lens.IndexWL3[i] = n == 1 || n == -1 ? n : n - 0.0031234567;
        // Surface types cycle 1, 2, 3, 4. Only spheres get a zero conic. For i = 2 the conic is
        // -0.5 - 2/11 = -.681818181818182.
        lens.SurfaceType[i] = static_cast<float>(1 + (i - 1) % 4);
        lens.Conic[i] = lens.SurfaceType[i] == surface_type::Sphere ? 0.0 : -0.5 - i / 11.0;
        // For surface 3, A4 = 3.75e-7, which its line E keeps. Surface 2's line E is written as
        // zeros.
        lens.A4[i] = 1.25e-7 * i;
        lens.A6[i] = -3.5e-11;
        lens.A8[i] = 7e-15;
    }
    // A flat radius is written as the item 0.
    lens.Radius[2] = kFlatRadius;
    lens.GlassSchott[1] = "N-BK7";
    lens.GlassOhara[3] = "S-BSL7";
    lens.GlassCorning[5] = "B1664";
    lens.GlassHoya[6] = "BSC7";
    lens.GlassLzos[7] = "LK5";
    lens.GlassSpecial[8] = "CAF2";
    lens.GlassChengdu[9] = "H-K9L";
    lens.GlassHoya[2] = "";        // never assigned
    lens.GlassSchott[3] = "N-SF5"; // left there by a picker
    lens.DecenterY[4] = 0.125f;
    lens.DecenterX[4] = -0.5f;
    lens.TiltA[4] = 0.0174532925199433;
    lens.TiltB[4] = -0.01;
    lens.TiltOrder[4] = 2;
    lens.TiltOrder[5] = 1;
    // Index 11 is one past the ten surfaces; its decentre and tilt go to the image-plane line.
    lens.DecenterY[11] = 0.3f;
    lens.TiltA[11] = 0.002;
    lens.Stop = 3;
    lens.BeamHalfDiam = 12.5;
    // A finite object sets the distance and height. An infinite one leaves the distance at 0 and
    // sets only the field values that the header line carries.
    if (finiteObject) {
        lens.ObjectDistance = 500.25;
        lens.ObjectHeight = 10.5;
        lens.FieldY4 = 10.5;
    } else {
        lens.FieldY4 = 1.5;
        lens.FieldX4 = 0.25;
    }
    lens.Temperature = 20;
    lens.Pressure = 1;
    return lens;
}

// Save, open as the reader and the update do, save again.
std::string saveOpenSave(const LensSystem& lens, const std::string& notes) {
    // Follows the path a saved file takes back into the editor: parse, apply to a cleared lens,
    // commit the grid entries as the update does, then save again.
    const std::string first = writeDesignFile(lens, notes);
    const ParseResult read = parseDesignFile(first);
    EXPECT_TRUE(read) << read.message;
    // An empty result on a parse failure makes the caller's byte comparison fail as well as the
    // expectation above.
    if (!read)
        return {};
    LensSystem opened;
    ClearDesign(opened);
    LensDataEntries entries;
    EXPECT_FALSE(applyDesignFile(*read.design, opened, entries));
    commitLikeUpdate(entries, opened);
    return writeDesignFile(opened, entries.notes);
}

// A two-surface file written by hand, with one item line per array entry. The lines are: notes,
// header (surface count, wavelength count, the two field values), wavelengths, then lines A to F
// for each surface (semi-diameter/radius/thickness, medium and seven glass slots, six indices,
// type/conic, four aspheric terms, decentre/tilt). After these come the image-plane tilt line,
// object distance/height, stop/beam, temperature/pressure and two closing lines.
const char* const kSample[] = {
    "\"Sample, two surfaces\"",
    "2,3,1.5,.25",
    ".5875618,.4861327,.6562725,0,0,0",
    "12.5,50,5",
    "2,\"BK7\",0,0,0,0,0,0",
    "1.5168,1.52238,1.51432,0,0,0",
    "1,0",
    "0,0,0,0",
    "0,0,0,0,0",
    "12.5,-50,0",
    "0,0,0,0,0,0,0,0",
    "1,1,1,0,0,0",
    "2,-1.2",
    "0,1E-06,0,0",
    "0,0,.01,0,1",
    "0,0,0,0,0",
    "0,0",
    "1,12.5",
    "20,1",
    "0,0",
    "0,0",
};

std::vector<std::string> sampleLines() {
    return {std::begin(kSample), std::end(kSample)};
}

} // namespace

TEST(DesignFile, SaveOpenSaveIsByteIdentical) {
    // The round trip must hold for both object kinds, with notes that themselves contain a CR LF.
    for (bool finite : {false, true}) {
        const LensSystem lens = everyKindDesign(finite);
        const std::string notes = "Every medium\r\nand every type";
        EXPECT_EQ(saveOpenSave(lens, notes), writeDesignFile(lens, notes)) << "finite " << finite;
    }
    // A single flat surface checks the smallest design the writer accepts.
    LensSystem single;
    ClearDesign(single);
    single.SurfaceCount = 1;
    single.WLCount = 1;
    single.WL[1] = 0.54607f;
    single.SemiDiam[1] = 3;
    single.Radius[1] = kFlatRadius;
    single.SurfaceType[1] = 1;
    single.IndexWL1[1] = 1;
    single.Stop = 1;
    single.BeamHalfDiam = 3;
    single.Temperature = 20;
    single.Pressure = 1;
    EXPECT_EQ(saveOpenSave(single, ""), writeDesignFile(single, ""));
}

TEST(DesignFile, ExtremeValuesReadBackAndAreWrittenAlikeEachTime) {
    struct Case {
        const char* what;
        std::function<void(LensSystem&)> set;
        const char* item; // as the file holds it
    };
    // Singles just above a power of ten show how the writer prints a single that is to seven
    // significant digits.
    const float above1E28 = std::nextafter(1e28f, 1e29f);
    const float above1Em38 = std::nextafter(1e-38f, 1.0f);
    const Case cases[] = {
        {"largest semi-diameter", [](LensSystem& l) { l.SemiDiam[1] = DBL_MAX; }, "1.79769313486231E+308"},
        {"thickness a few ulps below", [](LensSystem& l) { l.Thickness[1] = -std::nextafter(DBL_MAX, 0.0); },
         "-1.79769313486231E+308"},
        {"conic", [](LensSystem& l) { l.Conic[1] = DBL_MAX; }, "1.79769313486231E+308"},
        {"object distance",
         [](LensSystem& l) {
             l.ObjectDistance = DBL_MAX;
             l.ObjectHeight = l.FieldY4 = 1.5;
             l.FieldX4 = 0;
         },
         "1.79769313486231E+308"},
        {"decentre just above 1E+28", [&](LensSystem& l) { l.DecenterY[1] = above1E28; }, "9.999999E+27"},
        {"temperature just above 1E-38", [&](LensSystem& l) { l.Temperature = above1Em38; }, "9.999999E-39"},
        // A wavelength is only read within what the catalogs cover: the ends of that span.
        {"shortest wavelength", [](LensSystem& l) { l.WL[1] = 0.3f; }, "\r\n.3,.4861327"},
        {"longest wavelength", [](LensSystem& l) { l.WL[1] = 10; }, "\r\n10,.4861327"},
        {"largest single", [](LensSystem& l) { l.Pressure = FLT_MAX; }, "3.402823E+38"},
        {"smallest single", [](LensSystem& l) { l.TiltOrder[2] = std::numeric_limits<float>::denorm_min(); },
         "1.401298E-45"},
    };
    for (const auto& c : cases) {
        LensSystem lens = everyKindDesign(false);
        // Each case trims the design to two surfaces, with a zero last thickness and the stop on
        // surface 1, then sets one extreme value. That value must appear in the written form and
        // survive the round trip unchanged.
        lens.SurfaceCount = 2;
        lens.Thickness[2] = 0;
        lens.Stop = 1;
        c.set(lens);
        const std::string first = writeDesignFile(lens, "x");
        EXPECT_NE(first.find(c.item), std::string::npos) << c.what << "\n" << first;
        EXPECT_EQ(saveOpenSave(lens, "x"), first) << c.what;
    }
}

TEST(DesignFile, GlassNamesReadBackAsTheSameName) {
    struct Case {
        MediumCode medium;
        SurfaceTextArray LensSystem::*slot;
        const char* name;
        const char* line; // surface line B as written
    };
    // A name that reads as a number is quoted in the slot of the surface's own medium, so it reads
    // back as text. In another catalog's slot it is written bare, yet it still reads back as the
    // same name. A text name such as N-BK7 is always quoted.
    const Case cases[] = {
        {MediumCode::Schott, &LensSystem::GlassSchott, "36", "2,\"36\",0,0,0,0,0,0"},
        {MediumCode::Ohara, &LensSystem::GlassOhara, "94", "3,0,\"94\",0,0,0,0,0"},
        {MediumCode::Hoya, &LensSystem::GlassHoya, "0", "6,0,0,0,\"0\",0,0,0"},
        {MediumCode::Ohara, &LensSystem::GlassSchott, "36", "3,36,\"0\",0,0,0,0,0"}, // another catalog's slot
        {MediumCode::Schott, &LensSystem::GlassSchott, "N-BK7", "2,\"N-BK7\",0,0,0,0,0,0"},
    };
    for (const auto& c : cases) {
        LensSystem lens = everyKindDesign(false);
        lens.Medium[1] = c.medium;
        // All three slots are set to "0" so that only the case's own slot differs between cases.
        lens.GlassSchott[1] = lens.GlassOhara[1] = lens.GlassHoya[1] = "0";
        (lens.*c.slot)[1] = c.name;
        const std::string bytes = writeDesignFile(lens, "x");
        EXPECT_EQ(fileLines(bytes)[4], c.line) << c.name;
        const ParseResult read = parseDesignFile(bytes);
        ASSERT_TRUE(read) << c.name;
        LensSystem opened;
        LensDataEntries entries;
        ASSERT_FALSE(applyDesignFile(*read.design, opened, entries));
        EXPECT_EQ((opened.*c.slot)[1], c.name);
    }
    LensSystem quoted = everyKindDesign(false);
    quoted.GlassSchott[1] = "BK\"7";
    // A name containing a double quote could not be read back as itself, so the writer throws
    // rather than save it.
    EXPECT_THROW(writeDesignFile(quoted, "x"), OrvexError) << "no file that reads back another name";
}

TEST(DesignFile, LineCountAndItemForms) {
    LensSystem lens = everyKindDesign(false);
    lens.FieldY4 = 1234.56789;
    const auto lines = fileLines(writeDesignFile(lens, ""));
    // Six lines for each of the ten surfaces plus nine others gives 69.
    ASSERT_EQ(lines.size(), 6u * 10 + 9);
    EXPECT_EQ(lines[0], "\"No description\"");
    // Field value 1234.56789 is written as the single 1234.5679.
    EXPECT_EQ(lines[1], "10,3,1234.5679,.25");
    EXPECT_EQ(lines[2], ".5875618,.4861327,.6562725,0,0,0");
    EXPECT_EQ(lines[3], "10.1428571428571,40.3333333333333,2.11111111111111");
    EXPECT_EQ(lines[4], "2,\"N-BK7\",0,0,0,0,0,0");
    EXPECT_EQ(lines[5], "1.51,1.5181234567,1.5068765433,0,0,0");
    EXPECT_EQ(lines[9], "10.2857142857143,0,2.22222222222222") << "a flat surface is written as 0";
    EXPECT_EQ(lines[10], "0,0,0,0,,0,0,0") << "a slot never assigned is written as nothing";
    EXPECT_EQ(lines[12], "2,-.681818181818182");
    EXPECT_EQ(lines[13], "0,0,0,0") << "a CONIC surface keeps no aspheric terms";
    EXPECT_EQ(lines[16], "3,\"N-SF5\",\"S-BSL7\",0,0,0,0,0");
    EXPECT_EQ(lines[19], "0,3.75E-07,-3.5E-11,7E-15") << "a HIGH-ORDER surface keeps them";
    EXPECT_EQ(lines[26], ".125,-.5,.0174532925199433,-.01,2");
    EXPECT_EQ(lines[63], ".3,0,.002,0,0") << "image plane";
    EXPECT_EQ(lines[64], "0,0");
    EXPECT_EQ(lines[65], "3,12.5");
    EXPECT_EQ(lines[66], "20,1");
    EXPECT_EQ(lines[67], "0,0");
    EXPECT_EQ(lines[68], "0,0");

    LensSystem hundred = everyKindDesign(false);
    hundred.SurfaceCount = 100;
    // 100 surfaces gives 6 × 100 + 9 = 609 lines. One more surface makes the writer throw.
    EXPECT_EQ(fileLines(writeDesignFile(hundred, "x")).size(), 609u);
    hundred.SurfaceCount = 101;
    EXPECT_THROW(writeDesignFile(hundred, "x"), IndexOutOfRangeError);
}

TEST(DesignFile, NotesNeverBreakTheTextItem) {
    const LensSystem lens = everyKindDesign(false);
    const std::string bytes = writeDesignFile(lens, "pasted \"quote\"\nsecond line\rthird");
    // Double quotes in the notes become single quotes, and a lone LF or a lone CR becomes CR LF,
    // so the notes stay one quoted item.
    EXPECT_TRUE(bytes.starts_with("\"pasted 'quote'\r\nsecond line\r\nthird\"\r\n10,3,1.5,.25\r\n"));
    const ParseResult read = parseDesignFile(bytes);
    ASSERT_TRUE(read);
    EXPECT_EQ(read.design->notes, "pasted 'quote'\r\nsecond line\r\nthird");
}

TEST(DesignFile, HandWrittenSampleReadsIntoRecordsAndWindow) {
    const ParseResult read = parseDesignFile(fileOf(sampleLines()));
    ASSERT_TRUE(read) << read.message;
    LensSystem lens;
    ClearDesign(lens);
    // A stop preset to 2 shows that the file's stop 1 replaces whatever the lens held.
    lens.Stop = 2;
    LensDataEntries e;
    ASSERT_FALSE(applyDesignFile(*read.design, lens, e));

    EXPECT_EQ(lens.Description, "Sample, two surfaces");
    EXPECT_EQ(lens.SurfaceCount, 2);
    EXPECT_EQ(lens.WLCount, 3);
    EXPECT_EQ(lens.WL[1], 0.5875618f);
    EXPECT_EQ(lens.WL[3], 0.6562725f);
    EXPECT_EQ(lens.SemiDiam[1], 12.5);
    EXPECT_EQ(lens.Radius[1], 50);
    EXPECT_EQ(lens.Thickness[1], 5);
    EXPECT_EQ(lens.Medium[1], MediumCode::Schott);
    EXPECT_EQ(lens.GlassSchott[1], "BK7");
    EXPECT_EQ(lens.GlassOhara[1], "0");
    EXPECT_EQ(lens.IndexWL1[1], 1.5168);
    EXPECT_EQ(lens.IndexWL2[1], 1.52238);
    EXPECT_EQ(lens.SurfaceType[1], 1.0f);
    EXPECT_EQ(lens.Radius[2], -50);
    EXPECT_EQ(lens.Medium[2], MediumCode::AirPositive);
    EXPECT_EQ(lens.SurfaceType[2], 2.0f);
    EXPECT_EQ(lens.Conic[2], -1.2);
    EXPECT_EQ(lens.A4[2], 1e-6) << "the reader takes the terms as the file holds them";
    EXPECT_EQ(lens.TiltA[2], 0.01);
    EXPECT_EQ(lens.TiltOrder[2], 1.0f);
    EXPECT_EQ(lens.Stop, 1);
    EXPECT_EQ(lens.BeamHalfDiam, 12.5);
    EXPECT_EQ(lens.ObjectDistance, 0);
    EXPECT_EQ(lens.Temperature, 20.0f);
    EXPECT_EQ(lens.Pressure, 1.0f);

    EXPECT_EQ(e.notes, "Sample, two surfaces");
    EXPECT_EQ(e.surfaceCount, " 2");
    ASSERT_EQ(e.rows.size(), 2u);
    // Column 1 marks the stop with "AS". Non-negative numbers take a leading blank, while "-50"
    // takes its sign instead. The glass cell pairs the index's sign with the name.
    EXPECT_EQ(e.rows[0], (LensGridRowTexts{"", "AS", " 12.5", " 50", " 5", "SCHOTT", "+ BK7", "SPHERE"}));
    EXPECT_EQ(e.rows[1], (LensGridRowTexts{"", "", " 12.5", "-50", " 0", "AIR (Posit)", "+ 1", "CONIC"}));
    EXPECT_FALSE(e.finiteObject);
    EXPECT_EQ(e.objectDistance, "0");
    // Four field entries are built from the header's single values at fractions 0, 0.4, 0.7 and 1.
    // From 1.5 this gives 0, .6, 1.05 and 1.5; from .25 it gives 0, .1, .175 and .25.
    EXPECT_EQ(e.fieldY, (std::array<std::string, 4>{" 0", " .6", " 1.05", " 1.5"}));
    EXPECT_EQ(e.fieldX, (std::array<std::string, 4>{" 0", " .1", " .175", " .25"}));
    EXPECT_EQ(e.beamHalfDiam, " 12.5");
}

TEST(DesignFile, ReaderRebuildsWhatTheFileDoesNotHold) {
    struct Case {
        const char* what;
        std::vector<std::pair<int, std::string>> edits; // line number (1-based), new text
        int stop;
        const char* beam;
        std::array<std::string, 4> fieldY;
        std::array<std::string, 4> fieldX;
        bool finite;
    };
    const std::array<std::string, 4> zeros{"0", "0", "0", "0"};
    // Stop 0 becomes surface 1. A beam half-diameter of exactly 1 is replaced by 12.5, surface 1's
    // semi-diameter in the sample, while 1.0001 is kept. A finite object spreads its height 10
    // over the field as 0, 4, 7 and 10, and leaves unpadded zeros for X.
    const Case cases[] = {
        {"stop 0 is surface 1",
         {{18, "0,12.5"}},
         1,
         " 12.5",
         {" 0", " .6", " 1.05", " 1.5"},
         {" 0", " .1", " .175", " .25"},
         false},
        {"beam of 1 gives way to surface 1",
         {{18, "2,1"}},
         2,
         " 12.5",
         {" 0", " .6", " 1.05", " 1.5"},
         {" 0", " .1", " .175", " .25"},
         false},
        {"beam just above 1 stays",
         {{18, "2,1.0001"}},
         2,
         " 1.0001",
         {" 0", " .6", " 1.05", " 1.5"},
         {" 0", " .1", " .175", " .25"},
         false},
        {"finite object takes the object height",
         {{17, "500,10"}},
         1,
         " 12.5",
         {" 0", " 4", " 7", " 10"},
         zeros,
         true},
    };
    for (const auto& c : cases) {
        auto lines = sampleLines();
        // The edits use line numbers from 1, hence the index minus 1.
        for (const auto& [line, text] : c.edits)
            lines[line - 1] = text;
        const ParseResult read = parseDesignFile(fileOf(lines));
        ASSERT_TRUE(read) << c.what;
        LensSystem lens;
        ClearDesign(lens);
        LensDataEntries e;
        ASSERT_FALSE(applyDesignFile(*read.design, lens, e)) << c.what;
        EXPECT_EQ(lens.Stop, c.stop) << c.what;
        for (int r = 1; r <= 2; ++r)
            EXPECT_EQ(e.rows[r - 1][1], r == c.stop ? "AS" : "") << c.what;
        EXPECT_EQ(e.beamHalfDiam, c.beam) << c.what;
        EXPECT_EQ(e.fieldY, c.fieldY) << c.what;
        EXPECT_EQ(e.fieldX, c.fieldX) << c.what;
        EXPECT_EQ(e.finiteObject, c.finite) << c.what;
        EXPECT_EQ(e.objectDistance, c.finite ? " 500" : "0") << c.what;
    }
}

TEST(DesignFile, MediumCellsAndOldGlassNumbers) {
    struct Case {
        const char* mediumLine;
        const char* indexLine;
        const char* medium;
        const char* glass;
        const char* schottSlot;
        const char* oharaSlot;
    };
    // A number in the medium's own slot is looked up as an old catalog number: 36 gives BK7 under
    // SCHOTT and 94 gives BAH32 under OHARA. A number not looked up, such as 250, a quoted number,
    // or a number in another catalog's slot is kept as its digits. DIRECT shows the signed index,
    // and an unknown medium 12 leaves both cells empty.
    const Case cases[] = {
        {"2,36,0,0,0,0,0,0", "1.5168,1,1,0,0,0", "SCHOTT", "+ BK7", "BK7", "0"},
        {"2,36,0,0,0,0,0,0", "-1.5168,1,1,0,0,0", "SCHOTT", "- BK7", "BK7", "0"},
        {"2,250,0,0,0,0,0,0", "1.5,1,1,0,0,0", "SCHOTT", "+ 250", "250", "0"},
        {"2,\"36\",0,0,0,0,0,0", "1.5,1,1,0,0,0", "SCHOTT", "+ 36", "36", "0"},
        {"3,36,94,0,0,0,0,0", "1.5,1,1,0,0,0", "OHARA", "+ BAH32", "36", "BAH32"},
        {"2,36,94", "1.5,1,1,0,0,0", "SCHOTT", "+ BK7", "BK7", "94"},
        {"4,0,0,0,0,0,0,0", "-1.5168,-1.52,-1.51,0,0,0", "DIRECT", "-1.5168", "0", "0"},
        {"1,0,0,0,0,0,0,0", "5,5,5,0,0,0", "AIR (Negat)", "- 1", "0", "0"},
        {"5,0,0,0,0,0,0,0", "1.5,1,1,0,0,0", "CORNING", "+ 0", "0", "0"},
        {"7,0,0,0,0,\"LK5\",0,0", "1.5,1,1,0,0,0", "LZOS", "+ LK5", "0", "0"},
        {"12,0,0,0,0,0,0,0", "1.5,1,1,0,0,0", "", "", "0", "0"},
    };
    for (const auto& c : cases) {
        auto lines = sampleLines();
        lines[4] = c.mediumLine;
        lines[5] = c.indexLine;
        // A three-item medium line needs the other surface's medium line to have three items too,
        // because mixed forms are refused.
        if (std::count(c.mediumLine, c.mediumLine + std::strlen(c.mediumLine), ',') == 2)
            lines[10] = "0,0,0";
        const ParseResult read = parseDesignFile(fileOf(lines));
        ASSERT_TRUE(read) << c.mediumLine;
        LensSystem lens;
        ClearDesign(lens);
        LensDataEntries e;
        ASSERT_FALSE(applyDesignFile(*read.design, lens, e)) << c.mediumLine;
        EXPECT_EQ(e.rows[0][5], c.medium) << c.mediumLine;
        EXPECT_EQ(e.rows[0][6], c.glass) << c.mediumLine;
        EXPECT_EQ(lens.GlassSchott[1], c.schottSlot) << c.mediumLine;
        EXPECT_EQ(lens.GlassOhara[1], c.oharaSlot) << c.mediumLine;
        // The Chengdu slot lies outside every line tested here, so it must read back as "0".
        EXPECT_EQ(lens.GlassChengdu[1], "0") << c.mediumLine;
    }
}

TEST(DesignFile, DirectMediumIsFittedFromItsStoredIndices) {
    LensSystem lens = everyKindDesign(false);
    const ParseResult read = parseDesignFile(writeDesignFile(lens, "d"));
    ASSERT_TRUE(read);
    LensSystem opened;
    ClearDesign(opened);
    LensDataEntries e;
    ASSERT_FALSE(applyDesignFile(*read.design, opened, e));
    // Surface 4 has the Direct medium. Its six coefficients, fitted when the file is applied, must
    // reproduce the stored indices at the design's wavelengths to within 1e-8.
    glass::DirectCoefficients coef;
    for (int j = 1; j <= 6; ++j)
        coef[j] = opened.DirectCoef(4, j);
    EXPECT_NEAR(glass::DirectIndexAt(coef, 0.5875618, true), 1.54, 1e-8);
    EXPECT_NEAR(glass::DirectIndexAt(coef, 0.4861327, true), 1.5481234567, 1e-8);
    EXPECT_EQ(opened.IndexWL1[4], 1.54) << "the stored indices stay";

    // A wavelength of 0 in use makes the fit impossible: the design stays as it was.
    DesignFile broken = *read.design;
    // A zero wavelength in use makes the fit impossible. The apply call must then fail with
    // "Invalid File" and leave both the lens and the entries exactly as they were.
    broken.wl[2] = 0;
    LensSystem before = everyKindDesign(true);
    LensSystem kept = before;
    LensDataEntries untouched;
    untouched.notes = "old";
    EXPECT_EQ(applyDesignFile(broken, kept, untouched), std::optional<std::string>("Invalid File"));
    EXPECT_EQ(writeDesignFile(kept, "n"), writeDesignFile(before, "n"));
    EXPECT_EQ(untouched.notes, "old");
}

TEST(DesignFile, AcceptedVariants) {
    struct Case {
        const char* what;
        std::string bytes;
    };
    auto three = sampleLines();
    // A surface-1 medium line cut to three items needs surface 2's line cut too.
    three[4] = "2,\"BK7\",0";
    three[10] = "0,0,0";
    auto lfOnly = fileOf(sampleLines());
    std::erase(lfOnly, '\r');
    auto noLastBreak = fileOf(sampleLines());
    noLastBreak.resize(noLastBreak.size() - 2);
    auto emptyNumbers = sampleLines();
    // Empty items and blanks around a number are accepted. The third item still reads as tilt A
    // 0.01.
    emptyNumbers[14] = ",, .01 ,,1";
    const Case cases[] = {
        {"3-item medium lines", fileOf(three)},
        {"line feeds only", lfOnly},
        {"no line end after the last line", noLastBreak},
        {"empty number items", fileOf(emptyNumbers)},
    };
    for (const auto& c : cases) {
        const ParseResult read = parseDesignFile(c.bytes);
        ASSERT_TRUE(read) << c.what;
        EXPECT_EQ(read.design->surfaces[0].glass[SlotSchott], FileItem::ofText("BK7")) << c.what;
        EXPECT_EQ(read.design->surfaces[1].tilt.tiltA, 0.01) << c.what;
        // Slots a line leaves out read as the number 0, the same as written zeros.
        for (int slot = SlotCorning; slot <= SlotChengdu; ++slot)
            EXPECT_EQ(read.design->surfaces[0].glass[slot], FileItem::ofNumber(0)) << c.what;
    }
}

TEST(DesignFile, BrokenFilesAreRefusedWhole) {
    struct Case {
        const char* what;
        std::string bytes;
    };
    auto edited = [](int line, const std::string& text) {
        auto lines = sampleLines();
        lines[line - 1] = text;
        return fileOf(lines);
    };
    auto withoutLast = [](int count) {
        auto lines = sampleLines();
        lines.resize(lines.size() - count);
        return fileOf(lines);
    };
    const std::string whole = fileOf(sampleLines());
    // Every broken file gets the plain "Invalid File" message. From the cases accepted and
    // refused, the usable wavelength span is .3 to 10 µm.
    const Case cases[] = {
        {"truncated in a line", whole.substr(0, whole.size() / 2)},
        {"without the closing lines", withoutLast(2)},
        {"one closing line", withoutLast(1)},
        {"an item too many", edited(4, "12.5,50,5,1")},
        {"an item too few", edited(6, "1.5168,1.52238,1.51432,0,0")},
        {"surface count 0", edited(2, "0,3,1.5,.25")},
        {"surface count 101", edited(2, "101,3,1.5,.25")},
        {"surface count too large for its field", edited(2, "70000,3,1.5,.25")},
        {"wavelength count 7", edited(2, "2,7,1.5,.25")},
        {"stop past the last surface", edited(18, "3,12.5")},
        {"negative stop", edited(18, "-1,12.5")},
        {"text where a number belongs", edited(4, "12.5,abc,5")},
        {"quoted number where a number belongs", edited(4, "12.5,\"50\",5")},
        {"text in the field items", edited(2, "2,3,\"wide\",.25")},
        {"a value too large for a double", edited(4, "12.5,1E999,5")},
        {"a value too large for a single", edited(3, "1E39,.4861327,.6562725,0,0,0")},
        {"a wavelength of 0", edited(3, "0,.4861327,.6562725,0,0,0")},
        {"a negative wavelength in use", edited(3, ".5875618,.4861327,-.6562725,0,0,0")},
        {"every wavelength 0", edited(3, "0,0,0,0,0,0")},
        // Wavelengths no catalog gives an index at, which the analyses cannot sample.
        {"a wavelength of 1E30 um", edited(3, "1E30,.4861327,.6562725,0,0,0")},
        {"a wavelength of 1E-30 um", edited(3, ".5875618,1E-30,.6562725,0,0,0")},
        {"a wavelength just below the range", edited(3, ".2999,.4861327,.6562725,0,0,0")},
        {"a wavelength just above the range", edited(3, "10.01,.4861327,.6562725,0,0,0")},
        {"medium line of 5 items", edited(5, "2,\"BK7\",0,0,0")},
        {"medium lines of mixed forms", edited(11, "0,0,0")},
        {"a text without its closing quote", edited(1, "\"Sample")},
        {"a double quote inside an unquoted name", edited(5, "2,BK\"7,0,0,0,0,0,0")},
        {"more after the closing lines", fileOf(sampleLines()) + "0,0\r\n"},
        {"empty file", ""},
    };
    for (const auto& c : cases) {
        const ParseResult read = parseDesignFile(c.bytes);
        EXPECT_FALSE(read) << c.what;
        EXPECT_EQ(read.message, "Invalid File") << c.what;
    }
}

// A text longer than its field takes is refused with the line it starts on, before anything is copied
// from it; a text at the bound is read, and the writer refuses what the reader would.
TEST(DesignFile, OverlongTextsAreRefusedNamingTheirLine) {
    struct Case {
        const char* what;
        int line; // 1 = the notes line
        std::string text;
        const char* message; // nothing when the file is read
    };
    // The refusal messages name 65536 for notes and 256 for glass names as the bounds.
    const std::string atNotesBound(kMaxNotesBytes, 'x');
    const std::string name(kMaxNameBytes, 'N');
    const Case cases[] = {
        {"notes at the bound", 1, "\"" + atNotesBound + "\"", nullptr},
        {"notes one past the bound", 1, "\"" + atNotesBound + "x\"",
         "Invalid File\nLine 1: an item is longer than 65536 characters."},
        {"notes at the bound in lines of their own", 1,
         "\"" + std::string(kMaxNotesBytes / 2 - 1, 'x') + "\r\n" + std::string(kMaxNotesBytes / 2 - 1, 'x') +
             "\"",
         nullptr},
        {"a megabyte of notes without a blank", 1, "\"" + std::string(1 << 20, 'x') + "\"",
         "Invalid File\nLine 1: an item is longer than 65536 characters."},
        {"a megabyte of notes without the closing quote", 1, "\"" + std::string(1 << 20, 'x'),
         "Invalid File\nLine 1: an item is longer than 65536 characters."},
        {"a megabyte of an unquoted item", 4, std::string(1 << 20, '1') + ",50,5",
         "Invalid File\nLine 4: an item is longer than 65536 characters."},
        {"a glass name at the bound", 11, "3,0,\"" + name + "\",0,0,0,0,0", nullptr},
        {"a glass name one past the bound", 11, "3,0,\"" + name + "N\",0,0,0,0,0",
         "Invalid File\nLine 11: a glass name is longer than 256 characters."},
        {"an unquoted glass name past the bound", 5, "2," + name + "N,0,0,0,0,0,0",
         "Invalid File\nLine 5: a glass name is longer than 256 characters."},
    };
    for (const auto& c : cases) {
        auto lines = sampleLines();
        lines[c.line - 1] = c.text;
        const ParseResult read = parseDesignFile(fileOf(lines));
        if (!c.message) {
            ASSERT_TRUE(read) << c.what;
            // A file accepted at the bound must be formatted back byte for byte.
            EXPECT_EQ(formatDesignFile(*read.design), fileOf(lines)) << c.what;
            continue;
        }
        EXPECT_FALSE(read) << c.what;
        EXPECT_EQ(read.message, c.message) << c.what;
    }

    // Line breaks inside the notes count as lines of the file.
    auto lines = sampleLines();
    lines[0] = "\"first\r\nsecond\rthird\nfourth\"";
    lines[4] = "2,\"" + name + "N\",0,0,0,0,0,0";
    EXPECT_EQ(parseDesignFile(fileOf(lines)).message,
              "Invalid File\nLine 8: a glass name is longer than 256 characters.");

    LensSystem lens = everyKindDesign(false);
    // The writer refuses what the reader would, one character past either bound.
    EXPECT_THROW(writeDesignFile(lens, std::string(kMaxNotesBytes + 1, 'x')), OverlongTextError);
    lens.GlassSchott[1] = std::string(kMaxNameBytes + 1, 'N');
    EXPECT_THROW(writeDesignFile(lens, "notes"), OverlongTextError);
}

// A line break counts once, whichever form it has, when the reader and the writer measure the notes: notes
// at the bound open and save whatever breaks the file holds, and what is saved opens and saves again as it
// is. Save writes every break as CR LF.
TEST(DesignFile, NotesAtTheBoundSaveWhicheverLineBreaksTheFileHolds) {
    // 1023 lines of 63 characters and their break, and a last line of 64: 65536 characters.
    const auto notesWith = [](const std::string& lineBreak) {
        // With CR LF the notes take 1023 × 65 + 64 = 66559 bytes, yet they still count as 65536
        // characters because each break counts once.
        std::string notes;
        for (int k = 0; k < 1023; ++k)
            notes += std::string(63, 'x') + lineBreak;
        return notes + std::string(64, 'x');
    };
    const std::string saved = notesWith("\r\n");
    for (const char* lineBreak : {"\n", "\r", "\r\n"}) {
        SCOPED_TRACE(::testing::PrintToString(std::string(lineBreak)));
        const std::string notes = notesWith(lineBreak);
        auto lines = sampleLines();
        lines[0] = "\"" + notes + "\"";
        const ParseResult read = parseDesignFile(fileOf(lines));
        ASSERT_TRUE(read) << read.message;
        LensSystem lens;
        ClearDesign(lens);
        LensDataEntries entries;
        ASSERT_FALSE(applyDesignFile(*read.design, lens, entries));
        commitLikeUpdate(entries, lens);
        std::string first;
        ASSERT_NO_THROW(first = writeDesignFile(lens, entries.notes));
        // Whatever breaks were read, the saved notes use CR LF, and saving again from that file
        // must give the same bytes.
        EXPECT_TRUE(first.starts_with("\"" + saved + "\"\r\n2,3,1.5,.25\r\n"));
        const ParseResult again = parseDesignFile(first);
        ASSERT_TRUE(again) << again.message;
        EXPECT_EQ(again.design->notes, saved);
        EXPECT_EQ(formatDesignFile(*again.design), first);

        // One character more is refused on both sides, with the messages of today.
        lines[0] = "\"" + notes + "x\"";
        EXPECT_EQ(parseDesignFile(fileOf(lines)).message,
                  "Invalid File\nLine 1: an item is longer than 65536 characters.");
        try {
            writeDesignFile(lens, entries.notes + "x");
            ADD_FAILURE() << "notes one past the bound were saved";
        } catch (const OverlongTextError& e) {
            EXPECT_STREQ(e.what(), "The notes are longer than 65536 characters.");
        }
    }
}

// Some editors start a file with a UTF-8 byte-order mark; the file reads as it does without one, lines
// counted alike. Only that one mark at the very start is skipped.
TEST(DesignFile, AByteOrderMarkAtTheStartIsSkipped) {
    const std::string mark = "\xEF\xBB\xBF";
    const std::string plain = fileOf(sampleLines());
    const ParseResult marked = parseDesignFile(mark + plain);
    ASSERT_TRUE(marked) << marked.message;
    EXPECT_EQ(formatDesignFile(*marked.design), plain);

    auto lines = sampleLines();
    lines[4] = "2,\"" + std::string(kMaxNameBytes + 1, 'N') + "\",0,0,0,0,0,0";
    EXPECT_EQ(parseDesignFile(mark + fileOf(lines)).message,
              "Invalid File\nLine 5: a glass name is longer than 256 characters.");

    // Two marks, a blank before the mark, or the first two bytes of a mark are all refused.
    for (const std::string& bytes : {mark + mark + plain, " " + mark + plain, mark.substr(0, 2) + plain})
        EXPECT_EQ(parseDesignFile(bytes).message, "Invalid File")
            << ::testing::PrintToString(bytes.substr(0, 8));
}

// A file larger than any design is refused after reading its head only.
TEST(DesignFile, AHugeFileIsRefusedWithoutReadingItWhole) {
    // The sample plus five MiB of blanks exceeds the 4194304-byte bound stated in the message.
    const auto path = std::filesystem::temp_directory_path() / "orvex-huge-design.ovx";
    {
        auto lines = sampleLines();
        std::ofstream out(path, std::ios::binary);
        out << fileOf(lines);
        const std::string blanks(1 << 20, ' ');
        for (int k = 0; k < 5; ++k)
            out << blanks;
    }
    const ParseResult read = loadDesignFile(path, DesignFileLayout::Current);
    // The file is removed before the checks, so it goes whatever they find.
    std::filesystem::remove(path);
    EXPECT_FALSE(read);
    EXPECT_EQ(read.message, "Invalid File\nThe file is larger than 4194304 bytes.");
}

TEST(DesignFile, LoadingReportsAFileThatCannotBeRead) {
    // A missing file and a directory both give the same loading message, in either layout.
    const auto missing = std::filesystem::temp_directory_path() / "orvex-no-such-design.ovx";
    const ParseResult read = loadDesignFile(missing, DesignFileLayout::Current);
    EXPECT_FALSE(read);
    EXPECT_EQ(read.message, "Loading Error!");
    EXPECT_EQ(loadDesignFile(std::filesystem::temp_directory_path(), DesignFileLayout::Version5).message,
              "Loading Error!");
}
