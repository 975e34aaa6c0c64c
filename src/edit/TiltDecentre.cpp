/*
 * Backs the tilt and decentre editor. buildTiltGrid lays out a GridModel and fills it from a
 * LensSystem. toggleTiltOrder and deleteAllTiltDecenter edit that grid in place. storeTiltGrid
 * reads the grid back into the workspace's lens and runs the central update. The grid is the only
 * state these calls share, and storing refuses any grid whose row count does not fit the lens's
 * SurfaceCount. Tilts are held in radians in the lens and shown in degrees in the grid.
 */
#include "edit/TiltDecentre.h"

#include "core/CentralUpdate.h"
#include "base/Errors.h"
#include "base/NumberText.h"

#include <array>
#include <exception>

namespace orvex {

namespace {

// The last per-surface slot that storeTiltGrid zeroes; every slot from n + 2 up to this one lies
// beyond the image plane.
constexpr int kLastClearedSlot = 102;
constexpr int kHeadingHeightTwips = 480;
constexpr int kRowHeightTwips = 298;

// Headings and widths are indexed by the tilt_grid column numbers, so their order must follow
// Surface through TiltThenDecenter.
constexpr std::array<const char*, tilt_grid::ColumnCount> kHeadings = {
    "Srf.", " Decenter Y", " Decenter X", "   Tilt  A ", "   Tilt  B ", " Dec. + Tilt", " Tilt + Dec."};
constexpr std::array<int, tilt_grid::ColumnCount> kWidths = {400, 1000, 1000, 1200, 1200, 900, 900};

// One grid row, parsed before anything is stored. order is 1 or 2 only when orderMarked; otherwise
// storeTiltGrid leaves the lens's order as it was.
struct TiltRow {
    float decenterY = 0;
    float decenterX = 0;
    double tiltA = 0;
    double tiltB = 0;
    float order = 0;
    bool orderMarked = false;
};

// Builds n + 2 rows: row 0 holds the headings, rows 1..n the surfaces and row n + 1 the image
// plane. For n = 0 the grid has only the heading row and the "Img" row.
void layOut(GridModel& grid, int n) {
    grid.setCols(tilt_grid::ColumnCount);
    grid.setRows(n + 2);
    grid.setFixedRows(1);
    grid.setFixedCols(1);
    grid.setRowHeight(0, kHeadingHeightTwips);
    for (int row = 1; row <= n; ++row) {
        grid.setRowHeight(row, kRowHeightTwips);
        grid.setText(row, tilt_grid::Surface, std::to_string(row) + " ");
    }
    // The image row gets the grid's default height, not the surface row height.
    grid.setRowHeight(n + 1, GridModel::DefaultRowHeightTwips);
    grid.setText(n + 1, tilt_grid::Surface, "Img");
    for (int col = 0; col < tilt_grid::ColumnCount; ++col) {
        grid.setColWidth(col, kWidths[static_cast<std::size_t>(col)]);
        grid.setText(0, col, kHeadings[static_cast<std::size_t>(col)]);
    }
    grid.setColAlignment(tilt_grid::Surface, GridAlignment::General);
    for (int col = tilt_grid::DecenterY; col <= tilt_grid::TiltB; ++col)
        grid.setColAlignment(col, GridAlignment::LeftCenter);
    grid.setColAlignment(tilt_grid::DecenterThenTilt, GridAlignment::CenterCenter);
    grid.setColAlignment(tilt_grid::TiltThenDecenter, GridAlignment::CenterCenter);
}

// Errors from readNumber propagate out of this function, and storeTiltGrid catches them before any
// value is written. If both order cells hold "X", column 5 wins and the order is 1.
TiltRow readRow(const GridModel& grid, int row) {
    TiltRow r;
    r.decenterY = numtext::toSingle(numtext::readNumber(grid.text(row, tilt_grid::DecenterY)));
    r.decenterX = numtext::toSingle(numtext::readNumber(grid.text(row, tilt_grid::DecenterX)));
    // Degrees to radians: a typed 90 becomes 90 * kTiltPi / 180 ≈ 1.5708. Unlike the decentres,
    // tilts are not narrowed to single precision.
    r.tiltA = numtext::readNumber(grid.text(row, tilt_grid::TiltA)) * kTiltPi / 180;
    r.tiltB = numtext::readNumber(grid.text(row, tilt_grid::TiltB)) * kTiltPi / 180;
    if (grid.text(row, tilt_grid::DecenterThenTilt) == "X") {
        r.order = 1;
        r.orderMarked = true;
    } else if (grid.text(row, tilt_grid::TiltThenDecenter) == "X") {
        r.order = 2;
        r.orderMarked = true;
    }
    return r;
}

} // namespace

void buildTiltGrid(GridModel& grid, const LensSystem& lens) {
    const int n = lens.SurfaceCount;
    if (n < 0 || n > 100)
        throw IndexOutOfRangeError("Surface count " + std::to_string(n) + " outside 0..100");
    layOut(grid, n);
    // Runs to n + 1, so the image plane's decentres, tilts and order are shown too.
    for (int i = 1; i <= n + 1; ++i) {
        grid.setText(i, tilt_grid::DecenterY, numtext::generalTextSingle(lens.DecenterY[i], false));
        grid.setText(i, tilt_grid::DecenterX, numtext::generalTextSingle(lens.DecenterX[i], false));
        grid.setText(i, tilt_grid::TiltA,
                     numtext::generalTextSingle(numtext::toSingle(lens.TiltA[i] * 180 / kTiltPi), false));
        grid.setText(i, tilt_grid::TiltB, numtext::generalText(lens.TiltB[i] * 180 / kTiltPi, false));
        const float order = lens.TiltOrder[i];
        // An order of 0 shows as decentre-then-tilt. Any order other than 0, 1 or 2 writes neither
        // order cell.
        if (order == 0 || order == 1) {
            grid.setText(i, tilt_grid::DecenterThenTilt, "X");
            grid.setText(i, tilt_grid::TiltThenDecenter, "");
        } else if (order == 2) {
            grid.setText(i, tilt_grid::TiltThenDecenter, "X");
            grid.setText(i, tilt_grid::DecenterThenTilt, "");
        }
    }
    // Colouring runs after all cells are filled, because colourTiltCell reads each cell's text
    // back.
    for (int i = 1; i <= n + 1; ++i)
        for (int col = tilt_grid::DecenterY; col <= tilt_grid::TiltB; ++col)
            colourTiltCell(grid, i, col);
    grid.setCurrent(n + 1, tilt_grid::TiltB);
}

// Only OverflowError is caught; any other error from readNumber reaches the caller.
void colourTiltCell(GridModel& grid, int row, int col) {
    bool zero = false;
    try {
        zero = numtext::readNumber(grid.text(row, col)) == 0;
    } catch (const OverflowError&) {
        zero = false; // too large to read, and certainly not 0
    }
    grid.setBackColor(row, col, zero ? tilt_grid::ZeroBack : tilt_grid::NonZeroBack);
}

bool toggleTiltOrder(GridModel& grid, int row, int col) {
    if (col != tilt_grid::DecenterThenTilt && col != tilt_grid::TiltThenDecenter)
        return false;
    // Rows above fixedRows (the heading) and rows past the last row are ignored.
    if (row < grid.fixedRows() || row >= grid.rows())
        return false;
    const int other =
        col == tilt_grid::DecenterThenTilt ? tilt_grid::TiltThenDecenter : tilt_grid::DecenterThenTilt;
    const std::string text = grid.text(row, col);
    if (text == "X") {
        grid.setText(row, col, "");
        grid.setText(row, other, "X");
    } else if (text.empty()) {
        grid.setText(row, col, "X");
        grid.setText(row, other, "");
    } else {
        return false;
    }
    // Only the clicked cell is recoloured; the other order cell keeps its colour.
    grid.setBackColor(row, col, tilt_grid::ZeroBack);
    return true;
}

void deleteAllTiltDecenter(GridModel& grid) {
    // Starts at row 1, so the headings stay, and includes the image-plane row.
    for (int row = 1; row < grid.rows(); ++row) {
        for (int col = tilt_grid::DecenterY; col <= tilt_grid::TiltB; ++col)
            grid.setText(row, col, "0");
        grid.setText(row, tilt_grid::DecenterThenTilt, "X");
        grid.setText(row, tilt_grid::TiltThenDecenter, "");
    }
}

// Works in two passes. First every row is parsed into rows, so a bad cell in any row leaves the
// lens untouched. Only then is the lens written.
TiltStoreResult storeTiltGrid(const GridModel& grid, Workspace& ws, FrameDesignCommands& frame) {
    TiltStoreResult result;
    const int n = ws.lens.SurfaceCount;
    std::vector<TiltRow> rows;
    try {
        // A grid built for another surface count is refused. With n = 5 the grid must have exactly
        // 7 rows and 7 columns.
        if (grid.rows() != n + 2 || grid.cols() != tilt_grid::ColumnCount)
            throw IndexOutOfRangeError("The grid does not show the design's " + std::to_string(n) +
                                       " surfaces");
        for (int i = 1; i <= n + 1; ++i)
            rows.push_back(readRow(grid, i));
    } catch (const std::exception& e) {
        // This catch also takes the size check above, so both failures give the same kind of
        // message and return with stored false.
        result.messages.push_back("Tilts and decentres not stored:\n" + std::string(e.what()));
        return result;
    }

    LensSystem& lens = ws.lens;
    for (int i = 1; i <= n + 1; ++i) {
        const TiltRow& r = rows[static_cast<std::size_t>(i - 1)];
        lens.DecenterY[i] = r.decenterY;
        lens.DecenterX[i] = r.decenterX;
        lens.TiltA[i] = r.tiltA;
        lens.TiltB[i] = r.tiltB;
        if (r.orderMarked)
            lens.TiltOrder[i] = r.order;
    }
    // Zeroes decentres, tilts and orders from n + 2 through 102, so no value survives beyond the
    // image plane.
    for (int i = n + 2; i <= kLastClearedSlot; ++i) {
        lens.DecenterY[i] = 0;
        lens.DecenterX[i] = 0;
        lens.TiltA[i] = 0;
        lens.TiltB[i] = 0;
        lens.TiltOrder[i] = 0;
    }
    // The update's messages become the result's messages; stored is set whatever the update
    // reports.
    CentralUpdateResult update = CmdUpdate_Click(ws, frame);
    result.messages = std::move(update.messages);
    result.stored = true;
    return result;
}

} // namespace orvex
