/*
 * Tests the temperature and pressure correction, Correggi_Parametri_Indici, on a design built by
 * typing rows into the lens grid and running an update. Each test sets the target conditions in
 * the workspace's glass registers, runs the correction, and compares grid texts, surface data and
 * indices with figures worked from the expansion coefficients or from schottIndex, which reads the
 * glass catalogue directly. The last two tests cover an unknown glass, once when the user asks for
 * the correction and once when the update runs it itself.
 */
#include "LensDataFixture.h"

#include "core/EnvironmentCorrection.h"
#include "base/NumberText.h"
#include "glass/GlassCatalogs.h"

#include <gtest/gtest.h>

using namespace orvex;
using namespace orvex::test;

namespace {

// A singlet of `glass` (SCHOTT) with semi-diameters 30, radii 150 and -150 and centre thickness 8, an air
// gap of 100 on a spacer of 23 um/m/°C, then a mirror in air: semi-diameter 1000, radius -2000, substrate
// 0.02 um/m/°C. The design holds 20 °C and pressure 1.
std::unique_ptr<Workspace> singletAndMirror(const std::string& glass) {
    auto ws = newDesign(3);
    LensSystem& lens = ws->lens;
    GridModel& grid = ws->frmdati.MSFlexGrid1;
    typeRow(*ws, 1, "30", "150", "8");
    grid.setText(1, 5, "SCHOTT");
    grid.setText(1, 6, "+ " + glass);
    lens.Medium[1] = MediumCode::Schott;
    lens.GlassSchott[1] = glass;
    lens.IndexWL1[1] = 1.6;
    typeRow(*ws, 2, "30", "-150", "100");
    // The mirror row takes the negative-air medium, so the index after the reflection reads -1.
    typeRow(*ws, 3, "1000", "-2000", "0", true);
    // Coefficients are per °C. On a 20 °C rise the 100 mm gap grows by 100 × 0.000023 × 20 =
    // 0.046, and the mirror radius grows by 2000 × 0.00000002 × 20 = 0.0008.
    lens.SpacerExpansion[2] = 0.000023;
    lens.MirrorExpansion[3] = 0.00000002;
    ws->frmdati.Text1.setText("20");
    // The update must succeed so that each test starts from lens data that already records the
    // design conditions.
    EXPECT_TRUE(update(*ws).succeeded);
    return ws;
}

// Gives the index for this glass, wavelength, temperature and pressure straight from the
// catalogue, as the expected value after a correction.
double schottIndex(const std::string& glass, float wavelength, float temperature, float pressure) {
    glass::GlassRegisters regs;
    regs.GlassKey = glass;
    regs.Wavelength = wavelength;
    regs.Temperature = temperature;
    regs.Pressure = pressure;
    glass::GlassIndexSchott(regs);
    return regs.Index;
}

} // namespace

TEST(EnvironmentCorrection, SingletAndMirrorWarmedByTwentyDegrees) {
    auto ws = singletAndMirror("N-BK7");
    // Only the target in the glass registers changes. The correction compares it with the lens's
    // 20 °C, which gives the EnvDeltaT of 20 checked at the end.
    ws->glassRegisters.Temperature = 40;
    RecordingFrame frame;
    const EnvironmentCorrectionResult r = Correggi_Parametri_Indici(*ws, frame, EnvironmentRun::ByUser);
    EXPECT_TRUE(r.applied);
    EXPECT_TRUE(r.messages.empty()) << r.messages.front();
    EXPECT_EQ(frame.enabled, 1);
    const GridModel& grid = ws->frmdati.MSFlexGrid1;
    // Both faces of the glass scale by one factor from the glass's catalogue data: radius 150
    // becomes 150.0213 and semi-diameter 30 becomes 30.004.
    EXPECT_EQ(grid.text(1, 2), " 30.004");
    EXPECT_EQ(grid.text(1, 3), " 150.0213");
    EXPECT_EQ(grid.text(1, 4), " 8.0011");
    EXPECT_EQ(grid.text(2, 2), " 30.004");
    EXPECT_EQ(grid.text(2, 3), "-150.0213");
    // Row 2's thickness is the air gap, so it follows the spacer coefficient (100 becomes
    // 100.046), not the glass factor.
    EXPECT_EQ(grid.text(2, 4), " 100.046");
    // The mirror's semi-diameter text stays as typed, while its radius grows by the substrate's
    // 0.0008.
    EXPECT_EQ(grid.text(3, 2), " 1000");
    EXPECT_EQ(grid.text(3, 3), "-2000.0008");
    EXPECT_EQ(numtext::readNumber(grid.text(3, 4)), 0);
    EXPECT_EQ(ws->lens.Radius[1], 150.0213);
    EXPECT_EQ(ws->lens.Thickness[2], 100.046);
    // The glass index is recomputed at 40 °C for wavelength 1, and the air rows keep 1 and -1.
    EXPECT_DOUBLE_EQ(ws->lens.IndexWL1[1], schottIndex("N-BK7", 0.54607f, 40, 1));
    EXPECT_EQ(ws->lens.IndexWL1[2], 1);
    EXPECT_EQ(ws->lens.IndexWL1[3], -1);
    EXPECT_EQ(ws->lens.Temperature, 40);
    EXPECT_EQ(ws->lens.Pressure, 1);
    EXPECT_EQ(ws->scratch.EnvDeltaT, 20);
}

TEST(EnvironmentCorrection, IndicesKeepTheirSignAndOnlyTheWavelengthsInUseChange) {
    auto ws = singletAndMirror("N-BK7");
    ws->lens.WLCount = 2;
    ws->lens.WL[2] = 0.6563f;
    // A negative index must keep its sign on the corrected value.
    ws->lens.IndexWL1[1] = -1.5;
    // WLCount is 2, so wavelength 3 is not in use and its index must stay 9.
    ws->lens.IndexWL3[1] = 9;
    ws->glassRegisters.Pressure = 0.5f;
    NoFrameDesignCommands frame;
    ASSERT_TRUE(Correggi_Parametri_Indici(*ws, frame, EnvironmentRun::ByUser).applied);
    EXPECT_DOUBLE_EQ(ws->lens.IndexWL1[1], -schottIndex("N-BK7", 0.54607f, 20, 0.5f));
    EXPECT_DOUBLE_EQ(ws->lens.IndexWL2[1], -schottIndex("N-BK7", 0.6563f, 20, 0.5f));
    EXPECT_EQ(ws->lens.IndexWL3[1], 9);
    // The temperature stays at 20 and only the pressure changes, so the geometry is untouched and
    // the radius text stays 150.
    EXPECT_EQ(ws->frmdati.MSFlexGrid1.text(1, 3), " 150");
    EXPECT_EQ(ws->lens.Pressure, 0.5f);
}

TEST(EnvironmentCorrection, ADirectMediumNeitherExpandsNorChangesItsIndices) {
    auto ws = singletAndMirror("N-BK7");
    // For a Direct medium, neither the geometry nor the index follows the temperature, yet the
    // lens still records the new 60 °C.
    ws->lens.Medium[1] = MediumCode::Direct;
    ws->lens.IndexWL1[1] = 1.7;
    ws->glassRegisters.Temperature = 60;
    NoFrameDesignCommands frame;
    ASSERT_TRUE(Correggi_Parametri_Indici(*ws, frame, EnvironmentRun::ByUser).applied);
    EXPECT_EQ(ws->frmdati.MSFlexGrid1.text(1, 2), " 30");
    EXPECT_EQ(ws->frmdati.MSFlexGrid1.text(1, 3), " 150");
    EXPECT_EQ(ws->frmdati.MSFlexGrid1.text(1, 4), " 8");
    EXPECT_EQ(ws->lens.IndexWL1[1], 1.7);
    EXPECT_EQ(ws->lens.Temperature, 60);
}

TEST(EnvironmentCorrection, AnUnknownGlassStopsTheUsersCorrectionWithNothingChanged) {
    auto ws = singletAndMirror("N-BK7X");
    ws->glassRegisters.Temperature = 40;
    // Row 2's radius is kept so the test can show that a surface after the failing one is left
    // untouched too.
    const std::string radius = ws->frmdati.MSFlexGrid1.text(2, 3);
    RecordingFrame frame;
    const EnvironmentCorrectionResult r = Correggi_Parametri_Indici(*ws, frame, EnvironmentRun::ByUser);
    EXPECT_FALSE(r.applied);
    ASSERT_EQ(r.messages.size(), 1u);
    EXPECT_NE(r.messages[0].find("\"N-BK7X\""), std::string::npos) << r.messages[0];
    EXPECT_NE(r.messages[0].find("surface 1"), std::string::npos) << r.messages[0];
    // A refused correction makes no enable call on the frame.
    EXPECT_EQ(frame.enabled, 0);
    EXPECT_EQ(ws->frmdati.MSFlexGrid1.text(2, 3), radius);
    EXPECT_EQ(ws->lens.Radius[1], 150);
    EXPECT_EQ(ws->lens.IndexWL1[1], 1.6);
    EXPECT_EQ(ws->lens.Temperature, 20);
    // The register target of 40 is put back to 20, so the registers and the lens agree again.
    EXPECT_EQ(ws->glassRegisters.Temperature, 20);
}

TEST(EnvironmentCorrection, TheUpdateReportsAnUnknownGlassOnceAndDoesNotRetry) {
    auto ws = singletAndMirror("N-BK7X");
    // Zeroed conditions make the update run the correction itself, which environmentCorrected
    // confirms.
    ws->lens.Temperature = 0;
    ws->lens.Pressure = 0;
    const CentralUpdateResult r = update(*ws);
    EXPECT_TRUE(r.succeeded) << r.failure;
    EXPECT_TRUE(r.environmentCorrected);
    ASSERT_EQ(r.messages.size(), 1u);
    const std::string& message = r.messages[0];
    const auto first = message.find("N-BK7X");
    ASSERT_NE(first, std::string::npos);
    // The glass name must appear exactly once in the single message.
    EXPECT_EQ(message.find("N-BK7X", first + 1), std::string::npos) << message;
    EXPECT_EQ(ws->lens.IndexWL1[1], 1.6);
    EXPECT_EQ(ws->lens.Temperature, 20);
    EXPECT_EQ(ws->lens.Pressure, 1);
    EXPECT_EQ(ws->frmdati.MSFlexGrid1.text(1, 3), " 150");
    // The first update left the lens at 20 °C and pressure 1, and a second update reports nothing
    // more.
    EXPECT_TRUE(update(*ws).messages.empty());
}
