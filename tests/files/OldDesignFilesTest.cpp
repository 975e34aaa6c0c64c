/*
 * Checks parseOldDesignFile on the three older layouts. oldFile builds one two-surface design in
 * each layout's item order. openOld parses that text and applies it to records that were set
 * beforehand to values the file must replace or reset. The tests then compare those records and
 * the window texts that applyDesignFile fills. Further tests show the parser refusing overlong
 * texts, files of another layout, counts out of range and wavelengths of zero or below, each with
 * the message it must give, and skipping a leading byte-order mark without changing what is read.
 */
#include "files/OldDesignFiles.h"
#include "files/DesignFile.h"
#include "files/DesignOpen.h"

#include "DesignFixtures.h"

#include <gtest/gtest.h>

using namespace orvex;
using namespace orvex::files;
using namespace orvex::files::testing;

namespace {

// Two surfaces in the item order of the older layouts; line ends do not matter to them.
std::string oldFile(DesignFileLayout layout) {
    // Version4 and Version5 add a five-item line after each surface and one for the image plane.
    // Version5 also adds a fourth count item and a last line. The third count item, 1.5, comes
    // back as the window's full y field " 1.5". Version5's fourth item, .25, comes back as the x
    // field " .25".
    const bool tilts = layout != DesignFileLayout::Version3;
    const bool v5 = layout == DesignFileLayout::Version5;
    std::vector<std::string> lines = {
        "\"Old design\"",
        v5 ? "2,3,1.5,.25" : "2,3,1.5",
        ".5875618,.4861327,.6562725,0,0,0",
        "12.5,50,5",
        "2,36,94",
        "1.5168,1.52238,1.51432,0,0,0",
        "4,0",
        "0,0,0,0",
    };
    // The first item, .5, becomes DecenterY[1] = 0.5 in Version4 and Version5.
    if (tilts)
        lines.push_back(".5,0,.01,0,1");
    // Second surface: semi-diameter 12.5, radius -50 and thickness 7.5. Its glass line picks OHARA
    // (3), so only Ohara's code 94 is converted, to BAH32. Its last line gives A4 = 1E-06, and the
    // row shows HIGH-ORDER.
    for (const char* l : {"12.5,-50,7.5", "3,36,94", "1,1,1,0,0,0", "3,-1", "0,1E-06,2E-09,0"})
        lines.push_back(l);
    if (tilts)
        lines.push_back("0,0,0,0,0");
    // The Version5 line for the image plane: its first item becomes DecenterY[3] = 0.25.
    if (v5)
        lines.push_back(".25,0,0,0,1");
    return fileOf(lines);
}

struct Opened {
    LensSystem lens;
    LensDataEntries entries;
};

Opened openOld(DesignFileLayout layout) {
    Opened o;
    // Every preset here differs from what the file or a reset gives. The test therefore sees Stop
    // become 1, the object distance 0 and the temperature 20, and the DecenterY values taken from
    // the file or set to 0.
    ClearDesign(o.lens);
    o.lens.Stop = 2;
    o.lens.ObjectDistance = 300;
    o.lens.Temperature = 35;
    o.lens.DecenterY[1] = 4;
    o.lens.DecenterY[3] = 4;
    const ParseResult read = parseOldDesignFile(oldFile(layout), layout);
    // EXPECT rather than ASSERT, because a helper that returns a value cannot use ASSERT. On
    // failure the untouched Opened is returned, and the comparisons that follow report it.
    EXPECT_TRUE(read) << read.message;
    if (read) {
        // applyDesignFile reports success with a result that tests false.
        EXPECT_FALSE(applyDesignFile(*read.design, o.lens, o.entries));
    }
    return o;
}

} // namespace

TEST(OldDesignFiles, EachVersionReadsItsLayout) {
    struct Case {
        DesignFileLayout layout;
        const char* lastThickness;
        const char* fieldX;
        const char* beam;
        float surface1DecenterY;
        float imageDecenterY;
    };
    // Version5 writes the last thickness as " 0" and the beam text with a leading space. The older
    // two leave the beam text "12.5" and the x field "0", since their files carry no x field.
    const Case cases[] = {
        {DesignFileLayout::Version3, " 7.5", "0", "12.5", 0.0f, 0.0f},
        {DesignFileLayout::Version4, " 7.5", "0", "12.5", 0.5f, 0.0f},
        {DesignFileLayout::Version5, " 0", " .25", " 12.5", 0.5f, 0.25f},
    };
    for (const auto& c : cases) {
        const int v = static_cast<int>(c.layout);
        const Opened o = openOld(c.layout);
        const LensSystem& lens = o.lens;
        const LensDataEntries& e = o.entries;
        EXPECT_EQ(lens.Description, "Old design") << v;
        EXPECT_EQ(lens.SurfaceCount, 2) << v;
        EXPECT_EQ(lens.GlassSchott[1], "BK7") << v;
        EXPECT_EQ(lens.GlassOhara[1], "94") << "the other catalog's slot is not converted";
        EXPECT_EQ(lens.GlassOhara[2], "BAH32") << v;
        EXPECT_EQ(lens.GlassSchott[2], "36") << v;
        EXPECT_EQ(lens.GlassCorning[1], "0") << v;
        EXPECT_EQ(lens.A4[2], 1e-6) << v;
        EXPECT_EQ(lens.DecenterY[1], c.surface1DecenterY) << v;
        EXPECT_EQ(lens.DecenterY[3], c.imageDecenterY) << v;
        EXPECT_EQ(lens.Stop, 1) << v;
        EXPECT_EQ(lens.ObjectDistance, 0) << v;
        EXPECT_EQ(lens.Temperature, 20.0f) << v;
        EXPECT_EQ(lens.Pressure, 1.0f) << v;

        // The first surface's glass line has 2, which picks SCHOTT, so code 36 becomes BK7 and its
        // Ohara slot stays "94".
        EXPECT_EQ(e.rows[0], (LensGridRowTexts{"", "AS", " 12.5", " 50", " 5", "SCHOTT", "+ BK7", ""}))
            << "no type word for an obscuration screen, version " << v;
        EXPECT_EQ(e.rows[1], (LensGridRowTexts{"", "", " 12.5", "-50", c.lastThickness, "OHARA", "+ BAH32",
                                               "HIGH-ORDER"}))
            << v;
        EXPECT_EQ(e.fieldY, (std::array<std::string, 4>{"0", "0", "0", " 1.5"})) << v;
        EXPECT_EQ(e.fieldX, (std::array<std::string, 4>{"0", "0", "0", c.fieldX})) << v;
        EXPECT_FALSE(e.finiteObject) << v;
        EXPECT_EQ(e.beamHalfDiam, c.beam) << v;
    }
}

TEST(OldDesignFiles, OlderLayoutsKnowNoCatalogBeyondOhara) {
    std::string bytes = oldFile(DesignFileLayout::Version5);
    // The second surface's catalog code becomes 6, which the older layouts do not map. Parsing
    // still succeeds, but the row's catalog and glass texts stay empty.
    bytes.replace(bytes.find("3,36,94"), 7, "6,36,94");
    const ParseResult read = parseOldDesignFile(bytes, DesignFileLayout::Version5);
    ASSERT_TRUE(read);
    LensSystem lens;
    ClearDesign(lens);
    LensDataEntries e;
    ASSERT_FALSE(applyDesignFile(*read.design, lens, e));
    EXPECT_EQ(e.rows[1][5], "");
    EXPECT_EQ(e.rows[1][6], "");
}

TEST(OldDesignFiles, OverlongTextsAreRefusedNamingTheirLine) {
    for (const DesignFileLayout layout :
         {DesignFileLayout::Version3, DesignFileLayout::Version4, DesignFileLayout::Version5}) {
        std::string notes = oldFile(layout);
        notes.replace(notes.find("Old design"), 10, std::string(kMaxNotesBytes + 1, 'x'));
        EXPECT_EQ(parseOldDesignFile(notes, layout).message,
                  "Invalid File\nLine 1: an item is longer than 65536 characters.");
        std::string glass = oldFile(layout);
        glass.replace(glass.find("2,36,94"), 7, "2,\"" + std::string(kMaxNameBytes + 1, 'N') + "\",94");
        EXPECT_EQ(parseOldDesignFile(glass, layout).message,
                  "Invalid File\nLine 5: a glass name is longer than 256 characters.");
    }
}

// A byte-order mark that an editor put at the start changes nothing in what an older file holds.
TEST(OldDesignFiles, AByteOrderMarkAtTheStartIsSkipped) {
    for (const DesignFileLayout layout :
         {DesignFileLayout::Version3, DesignFileLayout::Version4, DesignFileLayout::Version5}) {
        const ParseResult plain = parseOldDesignFile(oldFile(layout), layout);
        // The marked text must format to the same design as the plain one, so nothing of the mark
        // reaches the notes.
        const ParseResult marked = parseOldDesignFile("\xEF\xBB\xBF" + oldFile(layout), layout);
        ASSERT_TRUE(plain && marked) << marked.message;
        EXPECT_EQ(formatDesignFile(*marked.design), formatDesignFile(*plain.design));
    }
}

TEST(OldDesignFiles, AFileOfAnotherLayoutIsRefused) {
    struct Case {
        DesignFileLayout written;
        DesignFileLayout readAs;
    };
    const Case cases[] = {
        {DesignFileLayout::Version4, DesignFileLayout::Version5}, // runs out at the image plane
        {DesignFileLayout::Version5, DesignFileLayout::Version4}, // items left over
        {DesignFileLayout::Version3, DesignFileLayout::Version4},
        {DesignFileLayout::Version4, DesignFileLayout::Version3},
    };
    for (const auto& c : cases) {
        const ParseResult read = parseOldDesignFile(oldFile(c.written), c.readAs);
        EXPECT_FALSE(read) << static_cast<int>(c.written) << " as " << static_cast<int>(c.readAs);
        EXPECT_EQ(read.message, "Invalid File");
    }
    LensSystem lens;
    ClearDesign(lens);
    lens.SurfaceCount = 1;
    lens.WLCount = 1;
    lens.WL[1] = 0.5f;
    lens.SurfaceType[1] = 1;
    lens.Stop = 1;
    // A file in the current layout, from a minimal one-surface design, must not pass as Version5
    // either.
    EXPECT_FALSE(parseOldDesignFile(writeDesignFile(lens, "current"), DesignFileLayout::Version5));
}

TEST(OldDesignFiles, CountsOutsideTheRecordsAreRefused) {
    // Zero and 101 surfaces, 9 in the second count item, and a quoted text where the field number
    // belongs.
    for (const char* count : {"0,3,1.5,.25", "101,3,1.5,.25", "2,9,1.5,.25", "2,3,\"wide\",.25"}) {
        std::string bytes = oldFile(DesignFileLayout::Version5);
        bytes.replace(bytes.find("2,3,1.5,.25"), 11, count);
        EXPECT_EQ(parseOldDesignFile(bytes, DesignFileLayout::Version5).message, "Invalid File") << count;
    }
}

TEST(OldDesignFiles, AWavelengthOfZeroOrBelowIsRefused) {
    for (auto layout : {DesignFileLayout::Version3, DesignFileLayout::Version4, DesignFileLayout::Version5})
        for (const char* wl : {"0", "-.5875618"}) {
            std::string bytes = oldFile(layout);
            // Replaces the first wavelength on the third line.
            bytes.replace(bytes.find(".5875618"), 8, wl);
            EXPECT_EQ(parseOldDesignFile(bytes, layout).message, "Invalid File") << wl;
        }
}
