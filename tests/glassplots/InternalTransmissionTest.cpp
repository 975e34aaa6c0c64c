/*
 * Tests the internal-transmission curve. The table is read from 1-based register arrays of
 * wavelength, internal transmittance and reference thickness. The curve has 101 samples from the
 * first to the last table wavelength, interpolated linearly within ascending intervals. Each value
 * is then scaled to the requested thickness d as τ^(d / reference), using the reference of the
 * interval's lower entry. `readTransmissionCurve` loads the table from the catalog's file in the
 * program folder. The view, grid and titles are built from the curve.
 */
#include "GlassPlotFixtures.h"

#include "base/Errors.h"
#include "glass/GlassCatalogs.h"
#include "glass/TransmissionFile.h"
#include "glassplots/InternalTransmission.h"

#include <gtest/gtest.h>

#include <cmath>

namespace orvex::glassplots {
namespace {

struct Entry {
    double wavelengthUm, tau, referenceMm;
};

// Fills entries 1..n, matching the 1-based register arrays, and sets the count to n.
glass::GlassRegisters tableOf(std::initializer_list<Entry> entries) {
    glass::GlassRegisters regs;
    int j = 0;
    for (const Entry& e : entries) {
        ++j;
        regs.TransmWL[j] = e.wavelengthUm;
        regs.TransmInternal[j] = e.tau;
        regs.TransmThickness[j] = e.referenceMm;
    }
    regs.TransmCount = static_cast<std::int16_t>(j);
    return regs;
}

TEST(InternalTransmission, AtTheReferenceThicknessTheCurveInterpolatesTheTable) {
    // The range is 0.4–0.6 µm with a step of 0.002. Sample 25 is 0.45, halfway from 0.5 to 0.9,
    // giving 0.7. Sample 75 is 0.55, halfway from 0.9 to 0.7, giving 0.8. Sample 100 is the last
    // entry itself.
    const TransmissionCurve curve =
        computeTransmissionCurve(tableOf({{0.4, 0.5, 10}, {0.5, 0.9, 10}, {0.6, 0.7, 10}}), 10);
    ASSERT_EQ(curve.wavelengthUm.size(), 101u);
    EXPECT_DOUBLE_EQ(curve.wavelengthUm[0], 0.4);
    EXPECT_NEAR(curve.wavelengthUm[25], 0.45, 1e-12);
    EXPECT_NEAR(curve.transmittance[0], 0.5, 1e-12);
    EXPECT_NEAR(curve.transmittance[25], 0.7, 1e-9);
    EXPECT_NEAR(curve.transmittance[75], 0.8, 1e-9);
    EXPECT_DOUBLE_EQ(curve.transmittance[100], 0.7);
}

TEST(InternalTransmission, TwiceTheReferenceThicknessSquaresTheTransmittance) {
    // 0.9^(20/10) = 0.81.
    const TransmissionCurve curve = computeTransmissionCurve(tableOf({{0.4, 0.9, 10}, {0.6, 0.9, 10}}), 20);
    for (double t : curve.transmittance)
        EXPECT_NEAR(t, 0.81, 1e-12);
    // A thickness of 0 gives τ^0 = 1 everywhere.
    const TransmissionCurve none = computeTransmissionCurve(tableOf({{0.4, 0.3, 10}, {0.6, 0.2, 10}}), 0);
    for (double t : none.transmittance)
        EXPECT_DOUBLE_EQ(t, 1.0);
}

TEST(InternalTransmission, AnIntervalUsesTheReferenceThicknessOfItsLowerEntry) {
    // At 0.5 µm the interpolated value is 0.81, scaled with the lower entry's 10 mm to 0.81^(5/10)
    // = 0.9.
    const TransmissionCurve curve = computeTransmissionCurve(tableOf({{0.4, 0.81, 10}, {0.6, 0.81, 5}}), 5);
    EXPECT_NEAR(curve.transmittance[50], 0.9, 1e-12) << "0.81^(5/10)";
    EXPECT_DOUBLE_EQ(curve.transmittance[100], 0.81) << "the last entry converted with its own thickness";
}

TEST(InternalTransmission, ASampleInNoIntervalOfADescendingTableStaysZero) {
    // No sample falls inside an ascending interval, so samples 0–99 keep 0. Sample 100 is the last
    // entry at its own 10 mm.
    const TransmissionCurve curve = computeTransmissionCurve(tableOf({{0.6, 0.9, 10}, {0.4, 0.8, 10}}), 10);
    EXPECT_NEAR(curve.wavelengthUm[50], 0.5, 1e-12);
    EXPECT_DOUBLE_EQ(curve.transmittance[0], 0.0);
    EXPECT_DOUBLE_EQ(curve.transmittance[99], 0.0);
    EXPECT_DOUBLE_EQ(curve.transmittance[100], 0.8);
}

TEST(InternalTransmission, NBK7FromItsFileScaledToTenMillimetres) {
    const TransmissionCurve curve =
        readTransmissionCurve(glass::schottTable(), "N-BK7", 10, fixtures::programFolder());
    // The file's table: 0.3 µm 0.05, 1.06 µm 0.997, 1.53 µm 0.98, 2.5 µm 0.36, all for 25 mm.
    const double k = 10.0 / 25.0;
    EXPECT_DOUBLE_EQ(curve.firstUm, 0.3);
    EXPECT_DOUBLE_EQ(curve.lastUm, 2.5);
    EXPECT_NEAR(curve.transmittance[0], std::pow(0.05, k), 1e-12);
    EXPECT_NEAR(curve.transmittance[100], std::pow(0.36, k), 1e-12);
    // Sample 35 lies at 1.07 µm, a fiftieth of the way from 1.06 to 1.53 µm.
    EXPECT_NEAR(curve.wavelengthUm[35], 1.07, 1e-12);
    // Sample 35 = 0.3 + 35 × 0.022 = 1.07 µm. That is 0.01 / 0.47 of the way from 1.06 µm, where τ
    // drops from 0.997 by 0.017 across the interval.
    EXPECT_NEAR(curve.transmittance[35], std::pow(0.997 - 0.017 * (0.01 / 0.47), k), 1e-9);
    // At 25 mm the curve is the table's own interpolation.
    const TransmissionCurve ref =
        readTransmissionCurve(glass::schottTable(), "N-BK7", 25, fixtures::programFolder());
    EXPECT_NEAR(ref.transmittance[35], 0.997 - 0.017 * (0.01 / 0.47), 1e-9);
}

TEST(InternalTransmission, FaultsAreReportedNotPlotted) {
    const std::string folder = fixtures::programFolder();
    // SF57HHT has no block in the SCHOTT file.
    try {
        readTransmissionCurve(glass::schottTable(), "SF57HHT", 25, folder);
        FAIL() << "a glass without data must not give a curve";
    } catch (const OrvexError& error) {
        // The exact text of the message is part of the contract.
        EXPECT_STREQ(error.what(), "No transmission data for SF57HHT");
    }
    EXPECT_THROW(readTransmissionCurve(glass::schottTable(), "N-BK7", 25, folder + "/no-such-folder"),
                 OrvexError);
    // Empty registers hold no entries.
    EXPECT_THROW(computeTransmissionCurve(glass::GlassRegisters{}, 25), OrvexError);
    // A reference thickness of 0 makes the exponent d / 0.
    EXPECT_THROW(computeTransmissionCurve(tableOf({{0.4, 0.9, 0}, {0.6, 0.9, 0}}), 25), DivisionByZeroError);
    // 0 raised to the power −5/10 overflows.
    EXPECT_THROW(computeTransmissionCurve(tableOf({{0.4, 0.0, 10}, {0.6, 0.0, 10}}), -5), OverflowError);
    // One entry: the span is empty and no view can be set.
    const TransmissionCurve single = computeTransmissionCurve(tableOf({{0.5, 0.9, 10}}), 10);
    // With a single entry the first and last wavelengths are equal, so the view has a span of
    // zero.
    EXPECT_THROW(transmissionView(single), DivisionByZeroError);
}

TEST(InternalTransmission, GridLabelsAndTitles) {
    const TransmissionCurve curve = computeTransmissionCurve(tableOf({{0.4, 0.9, 10}, {1.4, 0.9, 10}}), 25);
    // The x axis is padded by 0.05 on each side of 0.4–1.4; the y axis is fixed at −0.1 to 1.1.
    const PlotView view = transmissionView(curve);
    EXPECT_NEAR(view.left, 0.35, 1e-12);
    EXPECT_NEAR(view.right, 1.45, 1e-12);
    EXPECT_DOUBLE_EQ(view.top, 1.1);
    EXPECT_DOUBLE_EQ(view.bottom, -0.1);
    const PlotGrid grid = transmissionGrid(curve);
    EXPECT_EQ(grid[0].yLabel.text, "0.0");
    EXPECT_EQ(grid[3].yLabel.text, "0.3");
    EXPECT_EQ(grid[10].yLabel.text, "1.0");
    EXPECT_EQ(grid[0].xLabel.text, "0.40");
    EXPECT_EQ(grid[10].xLabel.text, "1.40");
    // The y labels stand 0.03 above their lines, at the last table wavelength.
    EXPECT_NEAR(grid[3].yLabel.y, 0.33, 1e-12);
    EXPECT_DOUBLE_EQ(grid[3].yLabel.x, 1.4);

    const TransmissionTitles titles = transmissionTitles(curve, "N-BK7", 25);
    EXPECT_EQ(titles.plotTitle.text, "N-BK7    Thickness  25 (mm)");
    // The thickness is written without a leading zero.
    EXPECT_EQ(transmissionTitles(curve, "N-BK7", 0.5).plotTitle.text, "N-BK7    Thickness  .5 (mm)");
    EXPECT_EQ(titles.axisTitle.text, "WAVELENGTHS  (microns)");
    EXPECT_NEAR(titles.axisTitle.x, 0.8, 1e-12);
    EXPECT_EQ(titles.transmissionTitle.text, "TRANSMISSION");
    EXPECT_NEAR(titles.transmissionTitle.x, 1.3, 1e-12);
}

} // namespace
} // namespace orvex::glassplots
