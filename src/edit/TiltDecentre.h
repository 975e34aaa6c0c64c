#pragma once
#include "core/FrameDesignCommands.h"
#include "base/GridModel.h"
#include "core/Workspace.h"

#include <string>
#include <vector>

namespace orvex {

/// Columns and looks of the tilt and decentre editor's grid: row 0 headings, rows 1..n the surfaces,
/// row n + 1 the image plane ("Img").
namespace tilt_grid {
inline constexpr int Surface = 0;
inline constexpr int DecenterY = 1;
inline constexpr int DecenterX = 2;
inline constexpr int TiltA = 3;
inline constexpr int TiltB = 4;
inline constexpr int DecenterThenTilt = 5;
inline constexpr int TiltThenDecenter = 6;
inline constexpr int ColumnCount = 7;
inline constexpr GridModel::Color NonZeroBack = GridModel::rgb(200, 255, 255);
inline constexpr GridModel::Color ZeroBack = GridModel::rgb(255, 255, 255);
} // namespace tilt_grid

/// Degrees to radians and back, as the editor converts tilts.
inline constexpr double kTiltPi = 3.14159265358979;

/// Lays out the editor's grid for the design's surfaces and fills it from the stored decentres (lens
/// units), tilts (shown in degrees: Tilt A to single precision, Tilt B in full) and orders ("X" under
/// the order; 0 shows as order 1), with the non-zero value cells coloured. Throws
/// IndexOutOfRangeError for a surface count outside 0..100.
void buildTiltGrid(GridModel& grid, const LensSystem& lens);

/// Gives a value cell (columns 1 to 4) the colour of its value: marked when it reads as non-zero.
void colourTiltCell(GridModel& grid, int row, int col);

/// A click on an order cell (column 5 or 6): an "X" moves to the other column, an empty cell takes
/// it from the other; the clicked cell ends white. Any other text, or another column: false, nothing
/// changes.
bool toggleTiltOrder(GridModel& grid, int row, int col);

/// "&Delete all Tilt/Dec": every row's values "0" and order "X" in column 5; colours stay.
void deleteAllTiltDecenter(GridModel& grid);

struct TiltStoreResult {
    /// Every row was read and stored and the update ran: the editor closes.
    bool stored = false;
    /// Texts to show in this order, each in an OK box.
    std::vector<std::string> messages;
};

/// The editor's O.K: reads every row of the grid (decentres, tilts in degrees, order marks) first and,
/// only when all of them read, stores them for surfaces 1..n and the image plane (tilts in radians,
/// order 1 or 2 by its "X", unchanged without one), clears slots n + 2 to 102 and runs the central
/// update. A grid that does not match the design, or a value too large to read, stores nothing and
/// says why. Never throws an engine error.
TiltStoreResult storeTiltGrid(const GridModel& grid, Workspace& ws, FrameDesignCommands& frame);

} // namespace orvex
