/*
 * Tests how the optimiser's variable and operand grids are laid out, refreshed and written back
 * after a run. LayOutOptimizationGrids sizes both grids from a lens and its paraxial data, and
 * RefreshVariableGrid rewrites the variable grid's values from a changed lens and the lens grid.
 * MarksOf reads the "V" and "P" letters in the grid cells back as OptimizerMarks, which a
 * DampedLeastSquaresRun takes. After one iteration, WriteRunGrids copies the run's accepted design
 * into the lens and variable grids, and the test checks those texts against run.records().
 */
#include "optimize/OptimizationGrids.h"
#include "core/FrmdatiModel.h"
#include "base/NumberText.h"
#include "edit/OptimizerMarks.h"
#include "optimize/OptimizerDesigns.h"

#include <gtest/gtest.h>

#include <memory>

namespace orvex {
namespace {

namespace og = optimizer_grid;

TEST(OptimizationGrids, VariableGridSizeAndLayoutFollowTheSurfaceCount) {
    // The size changes between 11 and 12 surfaces: 12 and 40 give the same size, while 11 gives a
    // narrower and taller one.
    EXPECT_EQ(VariableGridSize(12), std::make_pair(9800, 4125));
    EXPECT_EQ(VariableGridSize(40), std::make_pair(9800, 4125));
    EXPECT_EQ(VariableGridSize(11), std::make_pair(9550, 4170));

    // Even a lens with no surfaces gets a header row and an "Img" row, and the operand grid always
    // has a header row plus 100 numbered rows.
    GridModel variables, operands;
    LensSystem empty;
    LayOutOptimizationGrids(variables, operands, empty, ParaxialData{});
    EXPECT_EQ(variables.rows(), 2);
    EXPECT_EQ(variables.text(1, 0), "Img");
    EXPECT_EQ(operands.rows(), 101);
    EXPECT_EQ(operands.text(100, 0), "100 ");

    const LensSystem lens = test::cookeTriplet();
    ParaxialData paraxial;
    paraxial.Bfl = 42.123456;
    paraxial.ImageHeight = 18.2f;
    // Laying out a second time with "V" already set shows that a new layout keeps each row's
    // marks.
    LayOutOptimizationGrids(variables, operands, lens, paraxial);
    variables.setText(2, og::Curvature, "V");
    LayOutOptimizationGrids(variables, operands, lens, paraxial);
    // Row 0 holds the headers, rows 1 to 6 the surfaces, and row 7 the image: 8 rows in all.
    EXPECT_EQ(variables.rows(), 8);
    EXPECT_EQ(variables.text(0, variable_grid::Thickness), " Ax.Thickness");
    EXPECT_EQ(variables.text(5, 0), "5 ");
    EXPECT_EQ(variables.text(7, 0), "Img");
    // The last surface's thickness shows the back focal length, 42.123456 cut to seven significant
    // digits.
    EXPECT_EQ(variables.text(6, variable_grid::Thickness), "42.12346");
    EXPECT_EQ(variables.text(7, variable_grid::Radius), "0");
    EXPECT_EQ(variables.text(2, og::Curvature), "V"); // marks stay by row

    LensSystem flat = lens;
    flat.Radius[4] = kFlatRadius;
    flat.SurfaceType[1] = surface_type::HighOrder;
    GridModel lensGrid(8, lens_grid::ColumnCount);
    lensGrid.setText(1, lens_grid::GlassIndex, "N-SK16");
    RefreshVariableGrid(variables, flat, paraxial, lensGrid);
    // A flat radius shows as " 0" with a leading space, while the image row's radius is "0"
    // without one.
    EXPECT_EQ(variables.text(4, variable_grid::Radius), " 0");
    EXPECT_EQ(variables.text(1, variable_grid::HighOrder), "High-Order SRF.");
    EXPECT_EQ(variables.text(2, variable_grid::HighOrder), "");
    EXPECT_EQ(variables.text(1, variable_grid::Glass), "N-SK16");
    EXPECT_EQ(variables.text(6, variable_grid::Thickness), "42.12346"); // the back focal length stays
    // The image row's half diameter is ImageHeight 18.2 written with three decimals.
    EXPECT_EQ(variables.text(7, variable_grid::HalfDiameter), "18.200");
    EXPECT_EQ(variables.text(2, og::Curvature), "V");
}

TEST(OptimizationGrids, MarksAndVaryAll) {
    GridModel variables;
    GridModel operands;
    LayOutOptimizationGrids(variables, operands, test::cookeTriplet(), ParaxialData{});
    // Marks curvature rows 1 to 6 as variable, and each marked cell takes the MarkedBack colour.
    MarkAllVariable(variables, og::Curvature, 6);
    variables.setText(3, og::Thickness, "P");
    variables.setText(7, og::Curvature, "P");
    const OptimizerMarks marks = MarksOf(variables, 6);
    for (int s = 1; s <= 6; ++s) {
        EXPECT_EQ(marks.curvature[s], OptimizerMark::Variable);
        EXPECT_EQ(variables.backColor(s, og::Curvature), og::MarkedBack);
    }
    // MarksOf(variables, 6) also reads row 7, the image row.
    EXPECT_EQ(marks.curvature[7], OptimizerMark::Pickup);
    EXPECT_EQ(marks.thickness[3], OptimizerMark::Pickup);
    EXPECT_EQ(marks.thickness[4], OptimizerMark::None);
}

TEST(OptimizationGrids, ChoosingAnOperandResetsItsRowAndHeaders) {
    GridModel variables, operands;
    LayOutOptimizationGrids(variables, operands, test::cookeTriplet(), ParaxialData{});
    const struct {
        const char* name;
        const char* first;
        const char* second;
    } cases[] = {{"TOTAL AX. THICK.", "Surf.", "Surf."},
                 {"MIN F_NUMBER", "", ""},
                 {"MAX HALF-DIAM.", "Surf.", ""},
                 {"OPER. SUM", "Oper.", "Oper."},
                 {"OPER. LESS THAN", "Oper.", ""}};
    for (const auto& c : cases) {
        // Each pass puts values into First and Current first, so the checks below show that
        // choosing an operand clears them.
        operands.setText(4, operand_grid::First, "3");
        operands.setText(4, operand_grid::Current, "1.5");
        ChooseOperand(operands, 4, c.name);
        EXPECT_EQ(operands.text(4, operand_grid::Name), c.name);
        EXPECT_EQ(operands.text(4, operand_grid::First), "");
        EXPECT_EQ(operands.text(4, operand_grid::Current), "");
        // Target and Weight are reset to "0", not to empty.
        EXPECT_EQ(operands.text(4, operand_grid::Target), "0");
        EXPECT_EQ(operands.text(4, operand_grid::Weight), "0");
        // Row 0's First and Second headers name what each operand takes: a surface, an operand, or
        // nothing.
        EXPECT_EQ(operands.text(0, operand_grid::First), c.first);
        EXPECT_EQ(operands.text(0, operand_grid::Second), c.second);
    }
    EXPECT_TRUE(OperandRowFilled(operands, 4));
    operands.setText(4, operand_grid::Contribution, "12");
    // An empty name clears every cell from Name to Contribution, including a Contribution the
    // choice did not set.
    ChooseOperand(operands, 4, "");
    for (int c = operand_grid::Name; c <= operand_grid::Contribution; ++c)
        EXPECT_EQ(operands.text(4, c), "") << c;
    EXPECT_FALSE(OperandRowFilled(operands, 4));
}

TEST(OptimizationGrids, RunGridsShowTheAcceptedDesignAndKeepHighOrderWords) {
    LensSystem lens = test::cookeTriplet();
    // A high-order surface whose conic varies: after the run its type must stay HighOrder.
    lens.SurfaceType[1] = surface_type::HighOrder;
    lens.A4[1] = 1e-6;
    GridModel variables, operands;
    LayOutOptimizationGrids(variables, operands, lens, ParaxialData{});
    GridModel lensGrid(8, lens_grid::ColumnCount);
    for (int s = 1; s <= 6; ++s) {
        lensGrid.setText(s, lens_grid::Radius, numtext::generalText(lens.Radius[s], true));
        lensGrid.setText(s, lens_grid::Thickness, numtext::generalText(lens.Thickness[s], true));
        lensGrid.setText(s, lens_grid::Type, "SPHERE");
    }
    variables.setText(1, og::Conic, "V");
    variables.setText(2, og::Curvature, "V");
    variables.setText(1, og::Thickness, "V");
    variables.setText(3, og::Thickness, "P");
    auto state = std::make_unique<OptimizerState>();
    // The pickup makes surface 3's thickness equal 1 times surface 1's thickness plus an offset.
    state->PickupThickFrom[3] = 1;
    state->PickupThickScale[3] = 1;
    // The pickup as its dialog left it: the design already follows it.
    const double offset = lens.Thickness[3] - lens.Thickness[1];
    state->PickupThickOffset[3] = offset;
    const OptimizerMarks marks = MarksOf(variables, 6);
    RunSetup setup;
    setup.settings = test::settingsFor(ErrorFunction::RmsSpotRadius, RayDistribution::Radau);
    setup.mode = IterationMode::Fixed;
    // One fixed iteration, so the run ends with RunEnd::Count and has a design to write.
    setup.iterationLimit = 1;
    setup.imageDistance = lens.Thickness[6];
    DampedLeastSquaresRun run(lens, *state, marks, setup);
    bool stop = false;
    const IterationReport report = run.iterate(stop);
    ASSERT_EQ(report.end, RunEnd::Count);
    WriteRunGrids(lensGrid, variables, run, marks, *state);

    const LensSystem& result = run.records();
    EXPECT_EQ(result.SurfaceType[1], surface_type::HighOrder);
    // Varying the conic of surface 1 does not change the type text in the lens grid.
    EXPECT_EQ(lensGrid.text(1, lens_grid::Type), "SPHERE"); // never turned CONIC
    EXPECT_NEAR(numtext::readNumber(lensGrid.text(2, lens_grid::Radius)), result.Radius[2], 1e-11);
    EXPECT_NEAR(numtext::readNumber(variables.text(2, variable_grid::Radius)), result.Radius[2], 1e-11);
    EXPECT_NEAR(numtext::readNumber(lensGrid.text(1, lens_grid::Thickness)), result.Thickness[1], 1e-12);
    EXPECT_NEAR(numtext::readNumber(variables.text(1, variable_grid::Conic)), result.Conic[1], 1e-12);
    // The run must have moved surface 1's thickness, or the pickup checks below would prove
    // nothing.
    EXPECT_NE(result.Thickness[1], lens.Thickness[1]);
    // The written thickness of surface 3 follows the new thickness of surface 1 plus the same
    // offset.
    EXPECT_NEAR(numtext::readNumber(lensGrid.text(3, lens_grid::Thickness)), result.Thickness[1] + offset,
                1e-12);
    EXPECT_NEAR(result.Thickness[3], result.Thickness[1] + offset, 1e-12);
}

} // namespace
} // namespace orvex
