#pragma once
#include "analysis/geometric/FieldSpotTracer.h"
#include "core/LensSystem.h"
#include "core/ParaxialData.h"
#include "base/Progress.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace orvex {

/// Cells of the total-field mosaic: five rows of five, cell 5 r + c for row r from the top and column c
/// from the left; cell 12 is the axis.
inline constexpr int kTotalFieldCells = 25;
inline constexpr int kTotalFieldAxisCell = 12;

/// The total-field mosaic's inputs, as its controls and the lens data window's full-field boxes hold them.
struct TotalFieldSpotSettings {
    double zoom = 1;            // ZOOM box; 0 (empty or not a number) acts as 1, a negative as its size
    std::int16_t gridHalf = 13; // grid steps across the pupil radius ("Rays  per color")
    double imageRadiusMm = 0;   // "Field Curv.Rad.", 0 = flat
    double imageDistanceMm = 0; // "Actual  B.F.L."; 0 traces to ParaxialData.Bfl
    std::array<bool, 6> wavelengths = {true, false, false, false, false, false};
    double fullFieldYEntry = 0; // numbers in the lens data window's Y and X full-field boxes
    double fullFieldXEntry = 0;
};

/// One cell of the mosaic: its field point and label, and its dots in plot units (y upwards) from the
/// image of the first ray traced for it.
struct TotalFieldCell {
    double fieldX = 0; // mm for a finite object, radians at infinity
    double fieldY = 0;
    std::string label; // empty for a cell the run did not reach
    std::vector<PlotPoint> points;
};

/// What the total-field mosaic shows. On a failure the cells before the failing one are complete; that
/// one keeps its label and no dots, the later ones stay empty.
struct TotalFieldSpotResult {
    bool valid = false;
    std::string status;          // kSpotCheckDataText on a failure
    std::string pupilGridStatus; // the pupil grid's own message; the run then goes on with what was built
    bool zoomReset = false;      // the ZOOM box is to read "1"
    double plotUnit = 0.002;     // mm per plot unit, 1 / (500 |zoom|)
    std::string scaleText;       // beside the axis cell's bar: its 190 plot units in mm, 3 decimals
    double airyRadiusUnits = 0;  // radius of the Airy circles, plot units
    int failedCell = -1;         // the cell whose trace failed
    std::array<TotalFieldCell, kTotalFieldCells> cells;
};

/// The field factor of column c (0..4, X) or row r (0..4, Y) of the mosaic: -1, -0.7, 0, 0.7, 1 across and
/// 1, 0.7, 0, -0.7, -1 down. Throws IndexOutOfRangeError outside 0..4.
double totalFieldColumnFactor(int column);
double totalFieldRowFactor(int row);

/// The half-width of the field grid: 0.7071 of the full field, in mm for a finite object (its object
/// height), in radians at infinity (LensSystem.FieldX4 when the X entry is larger in magnitude than the Y
/// entry, else FieldY4, both in degrees).
double totalFieldHalfWidth(const LensSystem& lens, double fullFieldYEntry, double fullFieldXEntry);

/// The label of a cell at field (x, y): "Xfield  " and "   Yfield  " with 2 decimals in mm for a finite
/// object; "Xfield " and "   Yfield " in degrees with 2 decimals at infinity, 3 in cell 10.
std::string totalFieldLabel(bool finiteObject, int cell, double x, double y);

/// The total-field spot diagram: 25 spots over a 5 x 5 grid of field points spanning the whole field,
/// the whole pupil traced for every cell at the ticked wavelengths, each dot placed from the image of the
/// cell's first ray to reach the image surface. A ray stopped by a semi-diameter (0.1 mm margin) or an
/// obscuration screen is not drawn; one that then misses a later surface is dropped. The design is not
/// changed. Never throws: a failure gives valid false and kSpotCheckDataText.
TotalFieldSpotResult computeTotalFieldSpot(const LensSystem& lens, const ParaxialData& paraxial,
                                           const TotalFieldSpotSettings& settings, Progress& progress);

} // namespace orvex
