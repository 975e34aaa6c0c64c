/*
 * Tests the environment list and the change of temperature and pressure that it drives.
 * buildEnvironmentList fills a grid with one row per air gap and then one per mirror, each with
 * its thermal expansion coefficient shown in microns, and returns the number of rows.
 * storeEnvironment reads the coefficients typed there and the new temperature and pressure. It
 * scales lengths by the expansion, recomputes the glass indices at the new temperature and enables
 * the frame. A refused entry or an unknown glass changes neither the design nor the registers.
 */
#include "EditToolsFixture.h"

#include "edit/EnvironmentList.h"
#include "glass/GlassCatalogs.h"

#include <gtest/gtest.h>

using namespace orvex;
using namespace orvex::test;

namespace {

// An N-BK7 singlet (semi-diameters 30, radii 150 and -150, centre 8), 100 mm of air, then a mirror in
// air of semi-diameter 1000 and radius -2000; 20 °C and pressure 1.
std::unique_ptr<Workspace> singletAndMirror(const std::string& glass = "N-BK7") {
    auto ws = newDesign(3);
    typeGlassRow(*ws, 1, "30", "150", "8", MediumCode::Schott, "SCHOTT", glass);
    typeRow(*ws, 2, "30", "-150", "100");
    typeRow(*ws, 3, "1000", "-2000", "0", true);
    ws->frmdati.Text1.setText("20");
    EXPECT_TRUE(update(*ws).succeeded);
    return ws;
}

// The first two fields are the present 20 °C and pressure 1; the other two are the new values as
// typed.
EnvironmentEntry entry(const char* actualTemperature, const char* actualPressure) {
    return {" 20", " 1", actualTemperature, actualPressure};
}

// Types a coefficient into the list row of that surface and kind.
void typeCoefficient(GridModel& list, int rows, std::string_view kind, int surface, const std::string& text) {
    // Each row whose kind and surface text match gets the coefficient, so the caller needs no row
    // numbers.
    for (int r = 1; r <= rows; ++r)
        if (list.text(r, env_grid::Kind) == kind &&
            list.text(r, env_grid::Surface) == std::to_string(surface))
            list.setText(r, env_grid::Coefficient, text);
}

// Works out the Schott index at one wavelength and temperature at pressure 1, to compare with the
// index that the store puts into the design.
double schottIndex(const char* glass, float wavelength, float temperature) {
    glass::GlassRegisters regs;
    regs.GlassKey = glass;
    regs.Wavelength = wavelength;
    regs.Temperature = temperature;
    regs.Pressure = 1;
    glass::GlassIndexSchott(regs);
    return regs.Index;
}

} // namespace

TEST(EnvironmentList, ListsEveryAirGapThenEveryMirror) {
    auto ws = singletAndMirror();
    ws->lens.SpacerExpansion[2] = 0.000023;
    ws->lens.MirrorExpansion[3] = 0.00000002;
    GridModel list;
    // A spacer expansion of 0.000023 is shown as " 23" and a mirror expansion of 0.00000002 as "
    // .02", both in microns.
    ASSERT_EQ(buildEnvironmentList(list, ws->lens), 2);
    EXPECT_EQ(list.rows(), 6);
    EXPECT_EQ(list.cols(), 4);
    EXPECT_EQ(list.fixedCols(), 0);
    EXPECT_EQ(list.text(0, 0), " AIRGAPS/MIRRORS LIST");
    EXPECT_EQ(list.text(0, 3), " Thermal Exp.Coeff.(microns)");
    EXPECT_EQ(list.colWidth(0), 2300);
    EXPECT_EQ(list.text(1, 0), "AIRGAP after Surf.");
    EXPECT_EQ(list.text(1, 1), "2");
    EXPECT_EQ(list.text(1, 2), "100");
    EXPECT_EQ(list.text(1, 3), " 23");
    EXPECT_EQ(list.text(2, 0), "MIRROR");
    EXPECT_EQ(list.text(2, 1), "3");
    EXPECT_EQ(list.text(2, 2), "");
    EXPECT_EQ(list.text(2, 3), " .02");
    EXPECT_EQ(list.text(3, 0), "");
}

TEST(EnvironmentList, TwoMirrorsListTheirGapAndBothMirrors) {
    auto ws = newDesign(2);
    typeRow(*ws, 1, "100", "-2000", "-800", true);
    typeRow(*ws, 2, "30", "0", "0");
    ws->frmdati.Text1.setText("100");
    ASSERT_TRUE(update(*ws).succeeded);
    GridModel list;
    ASSERT_EQ(buildEnvironmentList(list, ws->lens), 3);
    EXPECT_EQ(list.text(1, 0), "AIRGAP after Surf.");
    EXPECT_EQ(list.text(1, 2), "-800");
    EXPECT_EQ(list.text(2, 1), "1");
    EXPECT_EQ(list.text(3, 1), "2");
    EXPECT_EQ(list.text(3, 0), "MIRROR");

    // A design with no surfaces lists no rows, and its grid still has 2 rows.
    LensSystem none;
    GridModel empty;
    EXPECT_EQ(buildEnvironmentList(empty, none), 0);
    EXPECT_EQ(empty.rows(), 2);
}

TEST(EnvironmentList, StoreCarriesTheDesignToTheNewTemperature) {
    auto ws = singletAndMirror();
    GridModel list;
    const int rows = buildEnvironmentList(list, ws->lens);
    typeCoefficient(list, rows, env_grid::AirGap, 2, "23");
    typeCoefficient(list, rows, env_grid::Mirror, 3, ".02");
    RecordingFrame frame;
    const EnvironmentStoreResult r = storeEnvironment(*ws, frame, entry("40", "1"), list, rows);
    ASSERT_TRUE(r.applied);
    EXPECT_TRUE(r.messages.empty()) << r.messages.front();
    const GridModel& grid = ws->frmdati.MSFlexGrid1;
    EXPECT_EQ(grid.text(1, 2), " 30.004");
    EXPECT_EQ(grid.text(1, 3), " 150.0213");
    EXPECT_EQ(grid.text(1, 4), " 8.0011");
    EXPECT_EQ(grid.text(2, 3), "-150.0213");
    // The air gap of 100 with 23 microns per degree over 20 degrees grows by 100 × 0.000023 × 20 =
    // 0.046.
    EXPECT_EQ(grid.text(2, 4), " 100.046");
    // The mirror radius of -2000 grows by 2000 × 0.00000002 × 20 = 0.0008.
    EXPECT_EQ(grid.text(3, 3), "-2000.0008");
    EXPECT_DOUBLE_EQ(ws->lens.SpacerExpansion[2], 0.000023);
    EXPECT_DOUBLE_EQ(ws->lens.MirrorExpansion[3], 0.00000002);
    EXPECT_DOUBLE_EQ(ws->lens.IndexWL1[1], schottIndex("N-BK7", ws->lens.WL[1], 40));
    EXPECT_EQ(ws->lens.Temperature, 40);
    EXPECT_EQ(ws->glassRegisters.Temperature, 40);
    EXPECT_EQ(frame.enabled, 1);
}

TEST(EnvironmentList, ARefusedOrFailedStoreChangesNothing) {
    struct Case {
        const char* glass;
        const char* temperature;
        const char* pressure;
    };
    // Refusals: an empty temperature or pressure, text that is not a number, a number with
    // trailing text, a temperature too large to hold, and a glass name that the Schott lookup does
    // not know.
    for (const Case c :
         {Case{"N-BK7", "", "1"}, Case{"N-BK7", "40", ""}, Case{"N-BK7", "abc", "1"},
          Case{"N-BK7", "40", "1 atm"}, Case{"N-BK7", "1E39", "1"}, Case{"N-BK7X", "40", "1"}}) {
        SCOPED_TRACE(std::string(c.glass) + " at " + c.temperature + " / " + c.pressure);
        auto ws = singletAndMirror(c.glass);
        ws->lens.SpacerExpansion[2] = 0.00001;
        GridModel list;
        const int rows = buildEnvironmentList(list, ws->lens);
        typeCoefficient(list, rows, env_grid::AirGap, 2, "23");
        const std::string radius = ws->frmdati.MSFlexGrid1.text(1, 3);
        NoFrameDesignCommands frame;
        const EnvironmentStoreResult r =
            storeEnvironment(*ws, frame, entry(c.temperature, c.pressure), list, rows);
        EXPECT_FALSE(r.applied);
        ASSERT_EQ(r.messages.size(), 1u);
        // The coefficient typed as 23 is not stored, so the spacer keeps 0.00001.
        EXPECT_EQ(ws->lens.SpacerExpansion[2], 0.00001);
        EXPECT_EQ(ws->lens.Temperature, 20);
        EXPECT_EQ(ws->glassRegisters.Temperature, 20);
        EXPECT_EQ(ws->frmdati.MSFlexGrid1.text(1, 3), radius);
    }
}
