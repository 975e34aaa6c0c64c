/*
 * Fills the environment window's list of air gaps and mirrors in air from a lens design, and
 * stores the window's entries back into the design. buildEnvironmentList returns how many list
 * rows it wrote, and storeEnvironment reads exactly those rows back through listRowCount. Storing
 * parses every box and row into a copy first. It then writes the copy into the lens and the glass
 * registers and runs the environmental correction on the workspace; if the correction is not
 * applied, it puts back the values saved beforehand.
 */
#include "edit/EnvironmentList.h"

#include "core/EnvironmentCorrection.h"
#include "base/Errors.h"
#include "base/NumberText.h"

#include <algorithm>
#include <cmath>
#include <exception>

namespace orvex {

namespace {

// Turns the list's micrometres per metre and °C into the stored per-°C value: 23 in the grid
// becomes 0.000023.
constexpr double kMicro = 0.000001;

// Narrows the number to single precision; a value too large for a float, such as 1e39, becomes
// infinite and is thrown as OverflowError instead of being stored.
float singleNumber(std::string_view text) {
    const float value = numtext::toSingle(numtext::readNumber(text));
    if (!std::isfinite(value))
        throw OverflowError("Overflow");
    return value;
}

void writeRow(GridModel& grid, int row, std::string_view kind, int surface, const std::string& thickness,
              double coefficient) {
    grid.setText(row, env_grid::Kind, std::string(kind));
    grid.setText(row, env_grid::Surface, std::to_string(surface));
    grid.setText(row, env_grid::Thickness, thickness);
    // Shows the per-°C coefficient in micrometres per metre, the inverse of kMicro: 0.000023 is
    // shown as 23.
    grid.setText(row, env_grid::Coefficient, numtext::generalText(coefficient * 1000000, true));
}

// The coefficients as stored, to put back when the store does not go through.
struct Saved {
    float temperature;
    float pressure;
    BoundedArray<double, 0, 100> spacer;
    BoundedArray<double, 0, 100> mirror;
    float registerTemperature;
    float registerPressure;
};

} // namespace

// Reads the index of surface i-1, so i must be at least 1; the test is exact, so 1.0001 next to -1
// is not a mirror in air.
bool isAirMirror(const LensSystem& lens, int i) {
    const double before = lens.IndexWL1[i - 1];
    const double after = lens.IndexWL1[i];
    return (before == 1 && after == -1) || (before == -1 && after == 1);
}

int buildEnvironmentList(GridModel& grid, const LensSystem& lens) {
    const int n = lens.SurfaceCount;
    grid.setCols(env_grid::ColumnCount);
    // Each list entry takes one row after the header: at most n-1 gaps plus n mirrors, so 2n rows
    // always hold the list, and 2 keeps one body row when n is 0.
    grid.setRows(std::max(2, 2 * n));
    grid.setFixedRows(1);
    grid.setFixedCols(0);
    grid.setRowHeight(0, env_grid::HeaderHeightTwips);
    for (int col = 0; col < env_grid::ColumnCount; ++col) {
        grid.setColWidth(col, env_grid::ColumnWidthsTwips[col]);
        if (col >= env_grid::Surface)
            grid.setColAlignment(col, GridAlignment::LeftCenter);
    }
    grid.setText(0, env_grid::Kind, " AIRGAPS/MIRRORS LIST");
    grid.setText(0, env_grid::Surface, "SURF.");
    grid.setText(0, env_grid::Thickness, " Axial Thickness");
    grid.setText(0, env_grid::Coefficient, " Thermal Exp.Coeff.(microns)");

    int rows = 0;
    // The pre-increment numbers list rows from 1, gaps first and then mirrors; the count returned
    // is what storeEnvironment later reads back as listRowCount.
    for (int i = 1; i <= n - 1; ++i) {
        grid.setRowHeight(i, env_grid::RowHeightTwips);
        const MediumCode medium = lens.Medium[i];
        if (medium == MediumCode::AirPositive || medium == MediumCode::AirNegative)
            writeRow(grid, ++rows, env_grid::AirGap, i, numtext::generalText(lens.Thickness[i], false),
                     lens.SpacerExpansion[i]);
    }
    for (int i = 1; i <= n; ++i)
        if (isAirMirror(lens, i))
            writeRow(grid, ++rows, env_grid::Mirror, i, "", lens.MirrorExpansion[i]);
    return rows;
}

EnvironmentStoreResult storeEnvironment(Workspace& ws, FrameDesignCommands& frame,
                                        const EnvironmentEntry& entry, const GridModel& list,
                                        int listRowCount) {
    EnvironmentStoreResult result;
    // Text that is no number would read as 0 °C or 0 atm and rescale every length of the design.
    if (!numtext::isNumberText(entry.actualTemperature) || !numtext::isNumberText(entry.actualPressure)) {
        result.messages.emplace_back(kInvalidEnvironmentEntry);
        return result;
    }
    LensSystem& lens = ws.lens;
    const Saved saved{lens.Temperature,
                      lens.Pressure,
                      lens.SpacerExpansion,
                      lens.MirrorExpansion,
                      ws.glassRegisters.Temperature,
                      ws.glassRegisters.Pressure};
    // Every parsed value goes into this copy first, so a throw anywhere in the try leaves the lens
    // and the registers untouched.
    Saved wanted = saved;
    try {
        wanted.temperature = singleNumber(entry.currentTemperature);
        wanted.registerTemperature = singleNumber(entry.actualTemperature);
        wanted.pressure = singleNumber(entry.currentPressure);
        wanted.registerPressure = singleNumber(entry.actualPressure);
        // Rows whose Kind is neither the air-gap word nor the mirror word are skipped; the surface
        // text is rounded half to even, so 2.5 selects surface 2.
        for (int r = 1; r <= listRowCount; ++r) {
            const long s = numtext::roundHalfEven(numtext::readNumber(list.text(r, env_grid::Surface)));
            const double v = numtext::readNumber(list.text(r, env_grid::Coefficient)) * kMicro;
            const std::string& kind = list.text(r, env_grid::Kind);
            if (kind == env_grid::AirGap)
                wanted.spacer[s] = v;
            else if (kind == env_grid::Mirror)
                wanted.mirror[s] = v;
        }
    } catch (const std::exception&) {
        result.messages.emplace_back(kInvalidEnvironmentEntry);
        return result;
    }

    // The new values must be in the workspace before the correction runs on it.
    lens.Temperature = wanted.temperature;
    lens.Pressure = wanted.pressure;
    lens.SpacerExpansion = wanted.spacer;
    lens.MirrorExpansion = wanted.mirror;
    ws.glassRegisters.Temperature = wanted.registerTemperature;
    ws.glassRegisters.Pressure = wanted.registerPressure;
    EnvironmentCorrectionResult correction = Correggi_Parametri_Indici(ws, frame, EnvironmentRun::ByUser);
    // The correction's messages are returned whether or not it applied; on failure every saved
    // value is put back.
    result.messages = std::move(correction.messages);
    if (!correction.applied) {
        lens.Temperature = saved.temperature;
        lens.Pressure = saved.pressure;
        lens.SpacerExpansion = saved.spacer;
        lens.MirrorExpansion = saved.mirror;
        ws.glassRegisters.Temperature = saved.registerTemperature;
        ws.glassRegisters.Pressure = saved.registerPressure;
        return result;
    }
    result.applied = true;
    return result;
}

} // namespace orvex
