/*
 * Lays out and fills the optimisation window's two grids: the variable grid, with a header row,
 * one row per surface and an image row, and the operand grid, with a header and 100 operand rows.
 * LayOutOptimizationGrids builds the rows, widths and headers. RefreshVariableGrid then fills the
 * data columns from the design, and MarksOf reads the "V"/"P" cells back as OptimizerMarks. Both
 * stop at variables.rows(), so the grid should be laid out for the current surface count first. At
 * the end of a run, WriteRunGrids copies the run's accepted values and pickups into both the lens
 * grid and the variable grid.
 */
#include "optimize/OptimizationGrids.h"

#include "core/FrmdatiModel.h"
#include "base/NumberText.h"
#include "edit/OptimizerMarks.h"
#include "edit/SurfaceData.h"
#include "optimize/OperandKinds.h"

#include <cmath>

namespace orvex {

namespace {

namespace og = optimizer_grid;

std::string general(double value) {
    return numtext::generalText(value, true);
}

// Only the exact texts "V" and "P" count; any other text, including lowercase or padded, reads as
// no mark.
OptimizerMark markOf(const std::string& text) {
    if (text == "V")
        return OptimizerMark::Variable;
    if (text == "P")
        return OptimizerMark::Pickup;
    return OptimizerMark::None;
}

} // namespace

// The height grows 300 per surface row: 4 surfaces give 9550 x 2070. Above 11 surfaces the size is
// fixed at 9800 x 4125.
std::pair<int, int> VariableGridSize(int n) {
    if (n > 11)
        return {9800, 4125};
    return {9550, 300 * n + 870};
}

void LayOutOptimizationGrids(GridModel& variables, GridModel& operands, const LensSystem& lens,
                             const ParaxialData& paraxial) {
    const int n = lens.SurfaceCount;
    variables.setCols(variable_grid::ColumnCount);
    // Row 0 is the header, rows 1..n the surfaces and row n + 1 the image. With no surfaces the
    // two rows are the header and the image row.
    variables.setRows(n == 0 ? 2 : n + 2);
    variables.setFixedRows(1);
    variables.setFixedCols(1);
    // The widths here and the headers below are indexed by column, so each needs exactly
    // ColumnCount entries.
    const int widths[] = {400, 750, 1350, 400, 1200, 400, 1200, 400, 1300, 400, 1200, 400};
    for (int c = 0; c < variable_grid::ColumnCount; ++c) {
        variables.setColWidth(c, widths[c]);
        if (c > 0)
            variables.setColAlignment(c, GridAlignment::LeftCenter);
    }
    const char* headerTexts[] = {"Srf.",   " Half-D.", " Curv.Radius", "Var.", " Ax.Thickness", "Var.",
                                 " Conic", "Var.",     " High-Order",  "Var.", " Glass",        "Var."};
    for (int c = 0; c < variable_grid::ColumnCount; ++c)
        variables.setText(0, c, headerTexts[c]);
    variables.setRowHeight(0, 460);
    for (int r = 1; r < variables.rows(); ++r) {
        variables.setRowHeight(r, 300);
        // Every row is numbered here first, and the image row is relabelled "Img" just after.
        variables.setText(r, 0, std::to_string(r) + " ");
    }
    variables.setText(n + 1, 0, "Img");
    // Row n's thickness cell holds the back focal length. RefreshVariableGrid never writes
    // thickness for row n, so this text survives refreshes.
    if (n > 0)
        variables.setText(n, variable_grid::Thickness, numtext::fixedText(paraxial.Bfl, 5));
    variables.setText(n + 1, variable_grid::Radius, "0");
    variables.setText(n + 1, variable_grid::Thickness, "");

    operands.setCols(operand_grid::ColumnCount);
    operands.setRows(operand_grid::RowCount);
    operands.setFixedRows(1);
    operands.setFixedCols(1);
    const char* operandHeaders[] = {" Nr.",     " Operand", " Surf.",  " Surf.",
                                    " Current", " Target",  " Weight", " % Contrib."};
    const int operandWidths[] = {300, 1800, 500, 500, 1200, 1150, 800, 900};
    for (int c = 0; c < operand_grid::ColumnCount; ++c) {
        operands.setText(0, c, operandHeaders[c]);
        operands.setColWidth(c, operandWidths[c]);
        if (c > 0)
            operands.setColAlignment(c, GridAlignment::LeftCenter);
    }
    operands.setRowHeight(0, 330);
    for (int r = 1; r < operand_grid::RowCount; ++r) {
        operands.setRowHeight(r, 300);
        operands.setText(r, 0, std::to_string(r) + " ");
    }
}

void RefreshVariableGrid(GridModel& variables, const LensSystem& lens, const ParaxialData& paraxial,
                         const GridModel& lensGrid) {
    const int n = lens.SurfaceCount;
    // Bounding by rows() as well as n keeps a grid laid out for fewer surfaces from being written
    // past its end.
    for (int i = 1; i <= n && i < variables.rows(); ++i) {
        variables.setText(i, variable_grid::HalfDiameter, general(lens.SemiDiam[i]));
        const double radius = lens.Radius[i];
        // Radii with a magnitude above 999999999, the size given to a flat surface, show as 0.
        variables.setText(i, variable_grid::Radius, general(std::abs(radius) > 999999999 ? 0.0 : radius));
        if (i < n)
            variables.setText(i, variable_grid::Thickness, general(lens.Thickness[i]));
        variables.setText(i, variable_grid::Conic, general(lens.Conic[i]));
        variables.setText(i, variable_grid::HighOrder,
                          lens.SurfaceType[i] == surface_type::HighOrder ? "High-Order SRF." : "");
        // The glass text is copied from the lens grid's row; a row the lens grid lacks gets an
        // empty cell.
        variables.setText(i, variable_grid::Glass,
                          i < lensGrid.rows() ? lensGrid.text(i, lens_grid::GlassIndex) : "");
    }
    // The image row has no thickness or conic, and its half-diameter is the paraxial image height
    // to 3 decimals.
    if (n + 1 < variables.rows()) {
        variables.setText(n + 1, variable_grid::HalfDiameter, numtext::fixedText(paraxial.ImageHeight, 3));
        variables.setText(n + 1, variable_grid::Thickness, "");
        variables.setText(n + 1, variable_grid::Conic, "");
    }
}

OptimizerMarks MarksOf(const GridModel& variables, int n) {
    OptimizerMarks marks;
    // The image row n + 1 carries only a curvature mark. After reading it, the break skips the
    // thickness, conic and high-order columns, which exist only for surfaces.
    for (int r = 1; r <= n + 1 && r < variables.rows(); ++r) {
        marks.curvature[r] = markOf(variables.text(r, og::Curvature));
        if (r > n)
            break;
        marks.thickness[r] = markOf(variables.text(r, og::Thickness));
        marks.conic[r] = markOf(variables.text(r, og::Conic));
        marks.highOrder[r] = markOf(variables.text(r, og::HighOrder));
    }
    return marks;
}

// The image row is left out, and each marked cell also gets the marked back colour.
void MarkAllVariable(GridModel& variables, int column, int n) {
    for (int r = 1; r <= n && r < variables.rows(); ++r) {
        variables.setText(r, column, "V");
        variables.setBackColor(r, column, og::MarkedBack);
    }
}

bool OperandRowFilled(const GridModel& operands, int row) {
    return !operands.text(row, operand_grid::Name).empty();
}

std::optional<std::pair<std::string, std::string>> OperandArgumentHeaders(std::string_view name) {
    const OperandKind* kind = FindOperandKind(name);
    if (!kind)
        return std::nullopt;
    return std::pair<std::string, std::string>{OperandArgumentHeader(kind->first),
                                               OperandArgumentHeader(kind->second)};
}

// The argument and current cells are cleared and target and weight reset to "0" before the name is
// set.
void ChooseOperand(GridModel& operands, int row, std::string_view name) {
    operands.setText(row, operand_grid::First, "");
    operands.setText(row, operand_grid::Second, "");
    operands.setText(row, operand_grid::Current, "");
    operands.setText(row, operand_grid::Target, "0");
    operands.setText(row, operand_grid::Weight, "0");
    operands.setText(row, operand_grid::Name, std::string(name));
    // An empty name blanks every column from First through Contribution, overwriting the "0"s just
    // written.
    if (name.empty())
        for (int c = operand_grid::First; c <= operand_grid::Contribution; ++c)
            operands.setText(row, c, "");
    // The shared header row changes only for a known operand. An empty or unknown name leaves the
    // headers of the previous choice.
    if (const auto headers = OperandArgumentHeaders(name)) {
        operands.setText(0, operand_grid::First, headers->first);
        operands.setText(0, operand_grid::Second, headers->second);
    }
}

// The first loop writes each variable's accepted value. The second applies pickups in increasing
// surface order, so a pickup reads its source row's text after that row has been written.
void WriteRunGrids(GridModel& lensGrid, GridModel& variables, const DampedLeastSquaresRun& run,
                   const OptimizerMarks& marks, const OptimizerState& state) {
    const LensSystem& records = run.records();
    const AcceptedDesign& accepted = run.accepted();
    const int n = records.SurfaceCount;
    for (const OptimizerVariable& v : run.variables().variables) {
        const int s = v.surface;
        switch (v.kind) {
        case VariableKind::Curvature:
            // An image-row curvature (s = n + 1) goes to the variable grid only.
            if (s <= n)
                lensGrid.setText(s, lens_grid::Radius, general(accepted.AcceptedRadius[s]));
            variables.setText(s, variable_grid::Radius, general(accepted.AcceptedRadius[s]));
            break;
        case VariableKind::Thickness:
            lensGrid.setText(s, lens_grid::Thickness, general(accepted.AcceptedThickness[s]));
            variables.setText(s, variable_grid::Thickness, general(accepted.AcceptedThickness[s]));
            break;
        case VariableKind::Conic:
            // A HIGH-ORDER surface keeps its word, and with it its aspheric terms.
            if (records.SurfaceType[s] != surface_type::HighOrder)
                lensGrid.setText(s, lens_grid::Type, accepted.AcceptedConic[s] != 0 ? "CONIC" : "SPHERE");
            // The conic cell shows the records' conic, which holds the accepted value once the run
            // has written it back.
            variables.setText(s, variable_grid::Conic, general(records.Conic[s]));
            break;
        case VariableKind::A4:
            // Only a nonzero A4 marks the surface HIGH-ORDER; A6 and A8 variables change no cell
            // here.
            if (accepted.AcceptedHighOrder(s, 1) != 0) {
                lensGrid.setText(s, lens_grid::Type, "HIGH-ORDER");
                variables.setText(s, variable_grid::HighOrder, "High-Order SRF.");
            }
            break;
        default:
            break;
        }
    }
    for (int s = 1; s <= n; ++s) {
        if (marks.curvature[s] == OptimizerMark::Pickup) {
            const int from = state.PickupCurvFrom[s];
            const float scale = state.PickupCurvScale[s];
            // The pickup radius is the source row's current text times the scale. For example, a
            // source of "50" with scale -1 gives "-50".
            lensGrid.setText(s, lens_grid::Radius,
                             general(numtext::readNumber(lensGrid.text(from, lens_grid::Radius)) * scale));
            variables.setText(
                s, variable_grid::Radius,
                general(numtext::readNumber(variables.text(from, variable_grid::Radius)) * scale));
        }
        // The image row's curvature pickup is handled once, alongside the last surface, and only
        // in the variable grid.
        if (s == n && marks.curvature[n + 1] == OptimizerMark::Pickup) {
            const int from = state.PickupCurvFrom[n + 1];
            variables.setText(n + 1, variable_grid::Radius,
                              general(numtext::readNumber(variables.text(from, variable_grid::Radius)) *
                                      state.PickupCurvScale[n + 1]));
        }
        if (marks.thickness[s] == OptimizerMark::Pickup) {
            const int from = state.PickupThickFrom[s];
            const float scale = state.PickupThickScale[s];
            const double offset = state.PickupThickOffset[s];
            auto picked = [&](const GridModel& grid, int column) {
                // Source 0 stands for the object distance. A source of 100 with scale 1 and offset
                // 5 gives 105.
                const double source = from == 0 ? accepted.AcceptedObjectDistance
                                                : numtext::readNumber(grid.text(from, column));
                return general(scale * source + offset);
            };
            lensGrid.setText(s, lens_grid::Thickness, picked(lensGrid, lens_grid::Thickness));
            variables.setText(s, variable_grid::Thickness, picked(variables, variable_grid::Thickness));
        }
        if (marks.conic[s] == OptimizerMark::Pickup) {
            // A conic pickup makes the surface CONIC unless it is already HIGH-ORDER, so its
            // aspheric terms are kept.
            if (records.SurfaceType[s] != surface_type::HighOrder)
                lensGrid.setText(s, lens_grid::Type, "CONIC");
            variables.setText(s, variable_grid::Conic, general(records.Conic[s]));
        }
        if (marks.highOrder[s] == OptimizerMark::Pickup)
            lensGrid.setText(s, lens_grid::Type, "HIGH-ORDER");
    }
}

} // namespace orvex
