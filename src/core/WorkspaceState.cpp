/*
 * Takes and puts back a snapshot of the workspace: the five records by copy, plus the lens data
 * window's grid and control states. captureWorkspace copies the records, walks the grid row by row
 * into a GridState and saves each control in the order controls() lists them. restoreWorkspace
 * copies the records back, then writes the grid and the controls. The grid restore writes only
 * what differs. Controls are matched to saved states by position, so the list of controls must
 * keep its order between capture and restore.
 */
#include "core/WorkspaceState.h"

#include <vector>

namespace orvex {

namespace {

struct ControlState {
    std::string text;
    bool enabled = true;
    bool visible = true;
    bool value = false;
    int listIndex = -1;
};

// cells holds rows*cols entries; rowHeights has one entry per row, colWidths and alignments one
// per column.
struct GridState {
    int rows = 0;
    int cols = 0;
    int fixedRows = 0;
    int fixedCols = 0;
    int row = 0;
    int col = 0;
    std::vector<GridModel::Cell> cells; // row-major
    std::vector<int> colWidths;
    std::vector<int> rowHeights;
    std::vector<GridAlignment> alignments;
};

// Row heights and cells are gathered in one pass; in a 3 by 4 grid, cell (1, 2) lands at index
// 1*4+2 = 6.
GridState captureGrid(const GridModel& grid) {
    GridState s;
    s.rows = grid.rows();
    s.cols = grid.cols();
    s.fixedRows = grid.fixedRows();
    s.fixedCols = grid.fixedCols();
    s.row = grid.row();
    s.col = grid.col();
    s.cells.reserve(static_cast<std::size_t>(s.rows) * static_cast<std::size_t>(s.cols));
    for (int r = 0; r < s.rows; ++r) {
        s.rowHeights.push_back(grid.rowHeight(r));
        for (int c = 0; c < s.cols; ++c)
            s.cells.push_back(grid.cell(r, c));
    }
    for (int c = 0; c < s.cols; ++c) {
        s.colWidths.push_back(grid.colWidth(c));
        s.alignments.push_back(grid.colAlignment(c));
    }
    return s;
}

void restoreGrid(GridModel& grid, const GridState& s) {
    // Size and fixed parts are set first, so every row and column indexed below already exists.
    if (grid.rows() != s.rows)
        grid.setRows(s.rows);
    if (grid.cols() != s.cols)
        grid.setCols(s.cols);
    if (grid.fixedRows() != s.fixedRows)
        grid.setFixedRows(s.fixedRows);
    if (grid.fixedCols() != s.fixedCols)
        grid.setFixedCols(s.fixedCols);
    // i follows the capture order, so it always equals r*s.cols + c.
    std::size_t i = 0;
    for (int r = 0; r < s.rows; ++r) {
        if (grid.rowHeight(r) != s.rowHeights[static_cast<std::size_t>(r)])
            grid.setRowHeight(r, s.rowHeights[static_cast<std::size_t>(r)]);
        for (int c = 0; c < s.cols; ++c, ++i) {
            const GridModel::Cell& want = s.cells[i];
            const GridModel::Cell& have = grid.cell(r, c);
            if (have.text != want.text)
                grid.setText(r, c, want.text);
            if (have.backColor != want.backColor)
                grid.setBackColor(r, c, want.backColor);
            if (have.foreColor != want.foreColor)
                grid.setForeColor(r, c, want.foreColor);
            if (have.bold != want.bold)
                grid.setBold(r, c, want.bold);
        }
    }
    for (int c = 0; c < s.cols; ++c) {
        if (grid.colWidth(c) != s.colWidths[static_cast<std::size_t>(c)])
            grid.setColWidth(c, s.colWidths[static_cast<std::size_t>(c)]);
        if (grid.colAlignment(c) != s.alignments[static_cast<std::size_t>(c)])
            grid.setColAlignment(c, s.alignments[static_cast<std::size_t>(c)]);
    }
    // The current cell goes last, after the grid has its saved size.
    if (grid.row() != s.row || grid.col() != s.col)
        grid.setCurrent(s.row, s.col);
}

} // namespace

struct WorkspaceState {
    LensSystem lens;
    ParaxialData paraxial;
    Scratch scratch;
    glass::GlassRegisters glassRegisters;
    PupilRaySet pupilRays;
    GridState grid;
    std::vector<ControlState> controls;
    std::string savedSnapshot;
};

// Returned as shared const, so every holder shares one snapshot that none of them can change.
std::shared_ptr<const WorkspaceState> captureWorkspace(const Workspace& ws) {
    auto s = std::make_shared<WorkspaceState>();
    s->lens = ws.lens;
    s->paraxial = ws.paraxial;
    s->scratch = ws.scratch;
    s->glassRegisters = ws.glassRegisters;
    s->pupilRays = ws.pupilRays;
    s->grid = captureGrid(ws.frmdati.MSFlexGrid1);
    for (const ControlModel* c : ws.frmdati.controls())
        s->controls.push_back({c->text(), c->enabled(), c->visible(), c->value(), c->listIndex()});
    s->savedSnapshot = ws.savedSnapshot;
    return s;
}

// Records go back before the grid and controls, so any view notified by those writes already finds
// the restored records.
void restoreWorkspace(Workspace& ws, const WorkspaceState& s) {
    ws.lens = s.lens;
    ws.paraxial = s.paraxial;
    ws.scratch = s.scratch;
    ws.glassRegisters = s.glassRegisters;
    ws.pupilRays = s.pupilRays;
    ws.savedSnapshot = s.savedSnapshot;
    restoreGrid(ws.frmdati.MSFlexGrid1, s.grid);
    const auto& controls = ws.frmdati.controls();
    // Stops at the shorter list; extra controls or extra saved states are left alone.
    for (std::size_t i = 0; i < controls.size() && i < s.controls.size(); ++i) {
        const ControlState& c = s.controls[i];
        controls[i]->reset(c.text, c.enabled, c.visible, c.value, c.listIndex);
    }
}

} // namespace orvex
