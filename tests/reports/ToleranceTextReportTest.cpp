/*
 * Tests toleranceReportText, which writes the tolerance report as CRLF text, and
 * toleranceReportPrint, which lays it out as a Listing for paper. Both read the lens for the
 * nominal values and a ToleranceReportSource for the ticked kinds and the grid of tolerances and
 * results. gridOf builds that grid so each number shows where it came from: the tolerance of
 * surface i is "0.0i" and the result for kind k is "0.012k". In the text each ticked kind adds a
 * block with its heading and one tab-separated row per surface, while the radius heading appears
 * even when nothing is ticked.
 */
#include "reports/ToleranceTextReport.h"

#include <gtest/gtest.h>

using namespace orvex;
using namespace orvex::reports;

namespace {

// Two surfaces, the first flat and tilted by 1 degree, and a tolerance grid with its results.
LensSystem twoSurfaces() {
    LensSystem lens;
    lens.FileTitle = "T.OVX";
    lens.Description = "pair";
    lens.SurfaceCount = 2;
    // The flat radius prints as "0.00" in the text but as "0.000" on paper.
    lens.Radius[1] = kFlatRadius;
    lens.Radius[2] = -51.5;
    lens.Thickness[1] = 3.25;
    // TiltA shows up in the TILT Y block as 1.000.
    lens.TiltA[1] = 0.0174533;
    lens.DecenterX[2] = 0.05f;
    return lens;
}

// Row 0 holds the headings and rows 1 to surfaceRows hold the surfaces; kind k keeps its tolerance
// in column 3k+2 and its result in column 3k+3, so kind 3 on surface 2 reads "0.02" and "0.0123".
ToleranceReportSource gridOf(int surfaceRows) {
    ToleranceReportSource source;
    // With 22 columns, indices up to 21 exist, which is the result column of kind 6.
    source.cells.assign(static_cast<std::size_t>(surfaceRows) + 1, std::vector<std::string>(22));
    for (int k = 0; k < kToleranceReportKinds; ++k)
        source.cells[0][static_cast<std::size_t>(3 * k + 3)] = "RMS SPOT";
    for (int i = 1; i <= surfaceRows; ++i)
        for (int k = 0; k < kToleranceReportKinds; ++k) {
            source.cells[static_cast<std::size_t>(i)][static_cast<std::size_t>(3 * k + 2)] =
                "0.0" + std::to_string(i);
            source.cells[static_cast<std::size_t>(i)][static_cast<std::size_t>(3 * k + 3)] =
                "0.012" + std::to_string(k);
        }
    return source;
}

TEST(ToleranceTextReport, WritesOneBlockPerTickedKind) {
    const LensSystem lens = twoSurfaces();
    ToleranceReportSource source = gridOf(2);
    // With nothing ticked only the radius heading is written, with its CRLF and no rows.
    EXPECT_EQ(toleranceReportText(lens, source), "SURF.   NOMINAL RADIUS   TOLERANCE      RMS SPOT\r\n");

    source.ticked[1] = true;
    // Ticking only the thickness kind keeps the radius heading but with no rows; the thickness
    // block lists surface 1 only, with result "0.0121" from column 6.
    EXPECT_EQ(toleranceReportText(lens, source), "SURF.   NOMINAL RADIUS   TOLERANCE      RMS SPOT\r\n"
                                                 "\r\n\r\n"
                                                 "SURF.   NOMINAL THICKN.   TOLERANCE      RMS SPOT\r\n"
                                                 "\r\n1\t3.250\t0.01\t0.0121");

    source.ticked = {true, false, false, true, false, true, false};
    // Each block after the first starts after a blank line, each row starts with CRLF, and the
    // text has no trailing line end.
    EXPECT_EQ(toleranceReportText(lens, source), "SURF.   NOMINAL RADIUS   TOLERANCE      RMS SPOT\r\n"
                                                 "\r\n1\t0.00\t0.01\t0.0120"
                                                 "\r\n2\t-51.500\t0.02\t0.0120"
                                                 "\r\n\r\n"
                                                 "SURF.   NOMINAL DEC. X  TOLERANCE      RMS SPOT\r\n"
                                                 "\r\n1\t0.000\t0.01\t0.0123"
                                                 "\r\n2\t0.050\t0.02\t0.0123"
                                                 "\r\n\r\n"
                                                 "SURF.   NOMINAL TILT Y  TOLERANCE      RMS SPOT\r\n"
                                                 "\r\n1\t1.000\t0.01\t0.0125"
                                                 "\r\n2\t0.000\t0.02\t0.0125");
}

TEST(ToleranceTextReport, AGridShorterThanTheDesignListsItsRowsAndSaysSo) {
    LensSystem lens = twoSurfaces();
    // The design now has four surfaces but the grid only two, so rows stop at 2 and a note names
    // the missing range 3 to 4.
    lens.SurfaceCount = 4;
    ToleranceReportSource source = gridOf(2);
    source.ticked[0] = true;
    const std::string text = toleranceReportText(lens, source);
    EXPECT_NE(text.find("\r\n2\t-51.500\t0.02\t0.0120"), std::string::npos);
    EXPECT_EQ(text.find("\r\n3\t"), std::string::npos);
    EXPECT_NE(text.find("\r\n\r\nSurfaces 3 to 4 are not in the tolerance grid"), std::string::npos);
}

TEST(ToleranceTextReport, PaperHoldsTheRadiusBlockOnly) {
    const LensSystem lens = twoSurfaces();
    ToleranceReportSource source = gridOf(2);
    // Even with every kind ticked, the print holds only the radius block: 8 lines of headings and
    // 4 more for the two surfaces.
    source.ticked = {true, true, true, true, true, true, true};
    const Listing lines = toleranceReportPrint(lens, source);
    ASSERT_EQ(lines.size(), 8u + 4);
    EXPECT_EQ(lines[1].items[1].text, "T.OVX");
    EXPECT_EQ(lines[1].items[1].position, 3);
    EXPECT_EQ(lines[2].items[1].text, "pair");
    EXPECT_EQ(lines[3].items[0].text, " " + std::string(120, '='));
    EXPECT_EQ(lines[6].items[0].text, "SURF.   NOMINAL RADIUS   TOLERANCE      RMS SPOT");
    const ListingLine& flat = lines[8];
    ASSERT_EQ(flat.items.size(), 4u);
    EXPECT_EQ(flat.items[0].text, " 1 ");
    EXPECT_EQ(flat.items[1].text, "0.000");
    // Items are placed by position: the nominal value at 6, the tolerance at 26 and the result at
    // 45.
    EXPECT_EQ(flat.items[1].position, 6);
    EXPECT_EQ(flat.items[2].position, 26);
    EXPECT_EQ(flat.items[3].text, "0.0120");
    EXPECT_EQ(flat.items[3].position, 45);
    // The line right after the first surface row is blank.
    EXPECT_TRUE(lines[9].items.empty());

    source.ticked[0] = false;
    // Unticking the radius kind leaves the 8 heading lines with no rows.
    EXPECT_EQ(toleranceReportPrint(lens, source).size(), 8u);
}

} // namespace
