/*
 * Tests systemDataReport, which turns a LensSystem, its ParaxialData and the SystemReportTexts
 * into a Listing of lines of positioned text items, laid out for ReportMedium::Screen or
 * ReportMedium::Printer. One fixture lens feeds every test. joined and lineStarting let the checks
 * compare whole rows and find a row by its first item instead of by a fixed index. The tests cover
 * the first-order lines, which change with the object distance, the surface and aspheric rows, and
 * the rule width, columns and index precision that differ on paper.
 */
#include "reports/SystemDataReport.h"

#include "base/NumberText.h"

#include <gtest/gtest.h>

using namespace orvex;
using namespace orvex::reports;

namespace {

// A three-surface lens with the stop on surface 3: a flat front of catalog glass, a high-order back,
// then a DIRECT medium behind an obscuration screen.
LensSystem threeSurfaces() {
    // The local arrays are 0-based but the lens arrays are indexed by surface number from 1, hence
    // radii[i - 1] for surface i.
    LensSystem lens;
    lens.FileTitle = "LENS.OVX";
    lens.Description = "three surfaces";
    lens.SurfaceCount = 3;
    lens.Stop = 3;
    // Both kFlatRadius and the very large 2000000 show as "0.000" in the surface rows, as a flat
    // surface.
    const double radii[] = {kFlatRadius, -80, 2000000};
    const float types[] = {surface_type::Sphere, surface_type::HighOrder, surface_type::ObsScreen};
    const MediumCode media[] = {MediumCode::Schott, MediumCode::AirPositive, MediumCode::Direct};
    for (int i = 1; i <= 3; ++i) {
        lens.Radius[i] = radii[i - 1];
        lens.SurfaceType[i] = types[i - 1];
        lens.Medium[i] = media[i - 1];
        lens.SemiDiam[i] = 12.5;
        lens.Thickness[i] = 4;
        // Surface 2 gets index 1 because its medium is air; surfaces 1 and 3 get 1.5168, which the
        // index row later shows as 1.51680000 on screen.
        lens.IndexWL1[i] = i == 2 ? 1 : 1.5168;
    }
    lens.A4[2] = 1e-7;
    // The row for surface 2 is expected to show -1.0000, the working tilt WorkTiltA in degrees,
    // rather than the +1 that TiltA would give.
    lens.TiltA[2] = 0.0174533;
    lens.WorkTiltA[2] = -0.0174533;
    // Index 4 lies past SurfaceCount 3, and its decenter appears as " .5 " in the IMAGE row.
    lens.DecenterY[4] = 0.5f;
    lens.WL[1] = 0.5876f;
    lens.BeamHalfDiam = 12.5;
    return lens;
}

// A "|" follows every item, the last one included, so an empty line gives "" and a one-item line
// ends in "|".
std::string joined(const ListingLine& line) {
    std::string text;
    for (const ListingItem& item : line.items)
        text += item.text + "|";
    return text;
}

// Returns the first line whose first item matches, or nullptr; the pointer is into lines and is
// only valid while that Listing is alive and unchanged.
const ListingLine* lineStarting(const Listing& lines, const std::string& first) {
    for (const ListingLine& line : lines)
        if (!line.items.empty() && line.items[0].text == first)
            return &line;
    return nullptr;
}

TEST(SystemDataReport, FirstOrderLinesFollowTheObjectDistance) {
    LensSystem lens = threeSurfaces();
    ParaxialData paraxial;
    paraxial.Efl = 100;
    paraxial.Bfl = 95.25;
    paraxial.FNumber = 4;
    paraxial.NA = 0.125f;
    // The first text, "5", comes out as "Half-Field Angle  --->5.000"; no glass texts are given.
    SystemReportTexts texts{"5", {}};
    Listing lines = systemDataReport(lens, paraxial, texts, ReportMedium::Screen);
    // More than eight lines are needed before lines[1] to lines[5] can be indexed.
    ASSERT_GT(lines.size(), 8u);
    EXPECT_EQ(joined(lines[1]), "  FILE |LENS.OVX|");
    EXPECT_EQ(lines[1].items[1].position, 3);
    // On screen the rule is 107 '=' after one blank; on paper it is 120.
    EXPECT_EQ(lines[3].items[0].text, " " + std::string(107, '='));
    EXPECT_TRUE(lines[4].bold && lines[5].bold);
    EXPECT_EQ(
        lines[4].items[0].text,
        "  FOCAL LENGTH ---> 100.000      BACK FOCAL LENGTH ---> 95.250     APERTURE RATIO     ---> 4.00");
    // With no object distance set, the lens counts as at infinity: the ratio line shows FNumber 4
    // as "4.00", and the second line gives the field angle and ends with INFINITY.
    EXPECT_EQ(lines[5].items[0].text,
              "  Half-Field Angle  --->5.000          Entr. Beam Half-Diam.  ---> 12.500"
              "     Object Distance  ---> INFINITY ");

    // A finite distance of 500 switches the first line to the numerical aperture, 0.125 as
    // "0.12500", and the second line to object height, distance and beam half-diameter.
    lens.ObjectDistance = 500;
    lens.ObjectHeight = -20;
    lines = systemDataReport(lens, paraxial, texts, ReportMedium::Screen);
    EXPECT_EQ(
        lines[4].items[0].text,
        "  FOCAL LENGTH ---> 100.000      BACK FOCAL LENGTH ---> 95.250     NUMERICAL APERTURE ---> 0.12500");
    EXPECT_EQ(lines[5].items[0].text, "  Object Height     --->-20.000        Object Distance   --->500.000"
                                      "          Entr. Beam Half-Diam.  ---> 12.500");
}

TEST(SystemDataReport, SurfaceRowsShowLabelsRadiiMediaAndWorkingTilts) {
    const LensSystem lens = threeSurfaces();
    // The glass text at index 1, "  N-BK7", names surface 1's medium; surfaces with empty texts
    // keep medium names such as " AIR (Posit.)" and " Direct".
    const SystemReportTexts texts{"0", {"", "  N-BK7", "", ""}};
    const Listing lines = systemDataReport(lens, ParaxialData{}, texts, ReportMedium::Screen);
    const ListingLine* heading = lineStarting(lines, " SURF.");
    ASSERT_TRUE(heading);
    EXPECT_TRUE(heading->underline);
    EXPECT_EQ(heading->items[4].position, 57);
    const ListingLine* first = lineStarting(lines, " 1 ");
    const ListingLine* second = lineStarting(lines, " 2 ");
    // The stop surface's label carries "AS" in place of the plain " 3 ".
    const ListingLine* stop = lineStarting(lines, "  3  AS");
    const ListingLine* image = lineStarting(lines, " IMAGE");
    ASSERT_TRUE(first && second && stop && image);
    EXPECT_EQ(joined(*first), " 1 | 12.5 |0.000|4.0000|  N-BK7| SPHERE| 0 | 0 |0.0000|0.0000|");
    EXPECT_EQ(joined(*second), " 2 | 12.5 |-80.000|4.0000| AIR (Posit.)| HIGH-ORD.| 0 | 0 |-1.0000|0.0000|");
    EXPECT_EQ(joined(*stop), "  3  AS| 12.5 |0.000|4.0000| Direct| OBSC.SCREEN| 0 | 0 |0.0000|0.0000|");
    // The IMAGE row has no semidiameter or thickness item, so its medium already sits at index 2,
    // at position 57.
    EXPECT_EQ(joined(*image), " IMAGE|0.000| Direct| SPHERE| .5 | 0 |0.0000|0.0000|");
    EXPECT_EQ(image->items[2].position, 57);

    // Surfaces other than spheres head the aspheric section; only conics and high-order ones have rows.
    const ListingLine* aspheres = lineStarting(lines, " ASPHERIZATIONS");
    ASSERT_TRUE(aspheres);
    EXPECT_TRUE(aspheres->underline);
    // The high-order surface 2 gives the last row, with A4 1e-7 written as "1E-07"; the
    // obscuration screen on surface 3 adds no row.
    EXPECT_EQ(joined(lines.back()), " 2 | 1E-07 | 0 | 0 |");
    EXPECT_EQ(lines.back().items[1].position, 50);
}

TEST(SystemDataReport, PaperHasTheWiderRuleNarrowerColumnsAndFullIndices) {
    const LensSystem lens = threeSurfaces();
    const SystemReportTexts texts{"0", {}};
    const Listing screen = systemDataReport(lens, ParaxialData{}, texts, ReportMedium::Screen);
    const Listing paper = systemDataReport(lens, ParaxialData{}, texts, ReportMedium::Printer);
    EXPECT_EQ(paper[3].items[0].text, " " + std::string(120, '='));
    // Paper columns are narrower: the heading's fifth item stands at 55 here and at 57 on screen.
    EXPECT_EQ(lineStarting(paper, " SURF.")->items[4].position, 55);
    EXPECT_EQ(lineStarting(paper, " IMAGE")->items[3].position, 70);
    // Index rows: surface number in zone 3, then the six indices.
    auto indexRow = [](const Listing& lines) {
        for (std::size_t j = 0; j + 1 < lines.size(); ++j)
            if (!lines[j].items.empty() && lines[j].items[0].text == " INDEX")
                return lines[j + 1];
        return ListingLine{};
    };
    // The screen prints each index to eight decimals, while paper drops the trailing zeros, giving
    // 1.5168 and 0.
    EXPECT_EQ(joined(indexRow(screen)),
              " 1 |1.51680000|0.00000000|0.00000000|0.00000000|0.00000000|0.00000000|");
    EXPECT_EQ(joined(indexRow(paper)), " 1 | 1.5168 | 0 | 0 | 0 | 0 | 0 |");
}

} // namespace
