/*
 * Builds, fills and reads back a 22-column grid that shows, for each surface, every tolerance
 * kind's nominal value, tolerance and result. LoadToleranceGrid lays out row 0 for headers, rows
 * 1..n for the surfaces and row n + 1 for the image surface. RefreshToleranceGrid rebuilds that
 * layout when the row count no longer matches the design, then writes the nominal values.
 * ReadToleranceGrid turns the typed cells into ToleranceSettings, and WriteToleranceResults paints
 * a run's results back. Each function takes the surface count from the grid's row count, so the
 * grid must be loaded before any of them is used.
 */
#include "tolerance/ToleranceGrid.h"

#include "base/Errors.h"
#include "base/NumberText.h"

#include <cmath>
#include <vector>

namespace orvex::tolerance {

using namespace tolerance_grid;

namespace {

// Radians to degrees, since the tilts are shown in degrees.
constexpr double kToDegrees = 180 / 3.14159265358979;

// The grid's surface count is its row count less the header row and the image row: a grid of 2
// rows has 0 surfaces.
int surfacesOf(const GridModel& grid) {
    return grid.rows() - 2;
}

std::string plain(double value) {
    return numtext::generalText(value, false);
}

struct ColumnLayout {
    const char* header;
    int width;
};

// Indexed by column: Label at 0, then kind k at 1 + 3k (nominal), 2 + 3k (tolerance) and 3 + 3k
// (result). The empty headers are the result columns, which SetCriterionHeaders fills.
constexpr ColumnLayout kColumns[ColumnCount] = {
    {"Srf.", 400}, {"Nominal Radius", 1400}, {"+/- Tol.(mm)", 1250},
    {"", 1100},    {"Nomin. Thick.", 1300},  {"+/- Tol.(mm)", 1250},
    {"", 1000},    {"Nom. Conic", 1200},     {"+/- Tol.", 1250},
    {"", 1000},    {"Nom. Dec.X", 1200},     {"+/- Tol.(mm)", 1250},
    {"", 1000},    {"Nom. Dec.Y", 1200},     {"+/- Tol.(mm)", 1250},
    {"", 1100},    {"Nom. Tilt A", 1200},    {"+/- Tol.(deg.)", 1250},
    {"", 1000},    {"Nom. Tilt B", 1200},    {"+/- Tol.(deg.)", 1250},
    {"", 1000},
};

} // namespace

const char* CriterionHeader(ToleranceCriterion criterion) {
    switch (criterion) {
    case ToleranceCriterion::GeomSpot:
        return "GEOM.SPOT";
    case ToleranceCriterion::RmsSpot:
        return "RMS SPOT";
    case ToleranceCriterion::RmsOpd:
        return "RMS OPD";
    case ToleranceCriterion::Strehl:
        return "STREHL";
    case ToleranceCriterion::PeakToValley:
        return "PEAK TO V.";
    }
    // Reached only for a value that is none of the enumerators.
    return "";
}

void LoadToleranceGrid(GridModel& grid, const LensSystem& lens,
                       const std::array<bool, kToleranceKindCount>& kinds, ToleranceCriterion criterion) {
    // A negative surface count is taken as 0, which gives a grid of just the header and image
    // rows.
    const int n = std::max<int>(0, lens.SurfaceCount);
    // Headers must stay clickable: no fixed rows or columns.
    grid.setFixedRows(0);
    grid.setFixedCols(0);
    grid.setCols(ColumnCount);
    grid.setRows(0);
    grid.setRows(n + 2);
    grid.setRowHeight(0, 460);
    for (int c = 0; c < ColumnCount; ++c) {
        grid.setColWidth(c, kColumns[c].width);
        grid.setText(0, c, kColumns[c].header);
        if (c >= 1 && c <= 11)
            grid.setColAlignment(c, GridAlignment::LeftCenter);
    }
    SetCriterionHeaders(grid, criterion);
    // For example, with n = 3 rows 1..3 are labelled "1 " to "3 ", and row 4 is relabelled "Img".
    // Its column 1 holds the image-surface radius, which IsEditableToleranceCell lets the user
    // edit and ReadToleranceGrid reads.
    for (int r = 1; r <= n + 1; ++r) {
        grid.setRowHeight(r, 300);
        grid.setText(r, Label, std::to_string(r) + " ");
    }
    grid.setText(n + 1, Label, "Img");
    grid.setText(n + 1, 1, "0");
    for (int r = 1; r <= n; ++r)
        for (int k = 0; k < kToleranceKindCount; ++k) {
            grid.setBackColor(r, nominalColumn(k), kNominalColour);
            grid.setBackColor(r, resultColumn(k), kResultColour);
        }
    // Only ticked kinds get their default tolerances here.
    for (int k = 0; k < kToleranceKindCount; ++k)
        if (kinds[k])
            ApplyKindBox(grid, lens, static_cast<ToleranceKind>(k), true);
    // The header colours run last, so tolerance columns get kToleranceHeaderColour and all other
    // columns kHeaderColour.
    for (int c = 0; c < ColumnCount; ++c)
        grid.setBackColor(0, c, kindOfToleranceColumn(c) >= 0 ? kToleranceHeaderColour : kHeaderColour);
    for (int r = 0; r <= n + 1; ++r)
        grid.setBackColor(r, Label, kHeaderColour);
}

bool RefreshToleranceGrid(GridModel& grid, const LensSystem& lens, const ParaxialData& paraxial,
                          const std::array<bool, kToleranceKindCount>& kinds, ToleranceCriterion criterion) {
    // A rebuild replaces the ticked kinds' typed tolerances with their defaults, so it happens
    // only when the surface count has changed.
    const bool rebuilt = surfacesOf(grid) != std::max<int>(0, lens.SurfaceCount);
    if (rebuilt)
        LoadToleranceGrid(grid, lens, kinds, criterion);
    const int n = surfacesOf(grid);
    for (int r = 1; r <= n; ++r) {
        // A radius with a magnitude above 999999999 is shown as "0", meaning a flat surface.
        grid.setText(r, nominalColumn(0), std::abs(lens.Radius[r]) > 999999999 ? "0" : plain(lens.Radius[r]));
        grid.setText(r, nominalColumn(1), plain(lens.Thickness[r]));
        grid.setText(r, nominalColumn(2), plain(lens.Conic[r]));
        // Decentres are stored as float, so they are formatted in single precision.
        grid.setText(r, nominalColumn(3), numtext::generalTextSingle(lens.DecenterX[r], false));
        grid.setText(r, nominalColumn(4), numtext::generalTextSingle(lens.DecenterY[r], false));
        grid.setText(r, nominalColumn(5), plain(lens.TiltA[r] * kToDegrees));
        grid.setText(r, nominalColumn(6), plain(lens.TiltB[r] * kToDegrees));
    }
    // The last thickness cell shows the paraxial back focal length. ReadToleranceGrid reads this
    // cell as the nominal image distance, so the shown value is the one a run starts from.
    if (n >= 1)
        grid.setText(n, nominalColumn(1), numtext::fixedText(paraxial.Bfl, 5));
    return rebuilt;
}

std::string DefaultToleranceText(const LensSystem& lens, ToleranceKind kind, int surface) {
    switch (kind) {
    case ToleranceKind::Radius:
        // The default is 0.2 % of the radius and keeps its sign. For example, a radius of 50 gives
        // 0.1, written with 3 decimals.
        return numtext::fixedText(0.2 / 100 * lens.Radius[surface], 3);
    case ToleranceKind::Thickness:
        // The last surface's thickness tolerance cell is read as the focus offset, so its default
        // is no offset.
        return surface == lens.SurfaceCount ? "0" : "0.2";
    case ToleranceKind::Conic:
        return "0.01";
    case ToleranceKind::DecenterX:
    case ToleranceKind::DecenterY:
        return "0.1";
    case ToleranceKind::TiltA:
    case ToleranceKind::TiltB:
        return "0.01";
    }
    return "0";
}

void ApplyKindBox(GridModel& grid, const LensSystem& lens, ToleranceKind kind, bool ticked) {
    const int k = static_cast<int>(kind);
    const int n = surfacesOf(grid);
    for (int r = 1; r <= n; ++r) {
        if (ticked) {
            grid.setText(r, toleranceColumn(k), DefaultToleranceText(lens, kind, r));
        } else {
            // Unticking clears the results as well as the tolerances.
            grid.setText(r, toleranceColumn(k), "0");
            grid.setText(r, resultColumn(k), "");
        }
    }
}

void SetCriterionHeaders(GridModel& grid, ToleranceCriterion criterion) {
    for (int k = 0; k < kToleranceKindCount; ++k)
        grid.setText(0, resultColumn(k), CriterionHeader(criterion));
}

bool IsEditableToleranceCell(const GridModel& grid, int row, int col) {
    const int n = surfacesOf(grid);
    // Column 1 of the image row is the image-surface radius; only tolerance columns on surface
    // rows are otherwise editable.
    if (col == 1 && row == n + 1)
        return true;
    return kindOfToleranceColumn(col) >= 0 && row >= 1 && row <= n;
}

std::optional<int> NegateToleranceColumn(GridModel& grid, int col) {
    if (kindOfToleranceColumn(col) < 0)
        return std::nullopt;
    // All rows are parsed before any is written, so an overflow returns its 1-based row and leaves
    // the column untouched.
    std::vector<std::string> negated;
    for (int r = 1; r <= surfacesOf(grid); ++r) {
        try {
            // 0.0 - x gives +0 for a zero cell, whereas -x would give -0.
            negated.push_back(plain(0.0 - numtext::readNumber(grid.text(r, col))));
        } catch (const OverflowError&) {
            return r;
        }
    }
    for (int r = 1; r <= surfacesOf(grid); ++r)
        grid.setText(r, col, negated[static_cast<std::size_t>(r - 1)]);
    return std::nullopt;
}

void ReadToleranceGrid(const GridModel& grid, ToleranceSettings& settings) {
    const int n = surfacesOf(grid);
    // Cleared first, so surfaces beyond n and index 0 read as 0.
    settings.tolerance.fill(0);
    for (int k = 0; k < kToleranceKindCount; ++k)
        for (int r = 1; r <= n; ++r)
            settings.tolerance(k, r) = numtext::readNumber(grid.text(r, toleranceColumn(k)));
    settings.nominalImageDistanceMm = n >= 1 ? numtext::readNumber(grid.text(n, nominalColumn(1))) : 0;
    // The thickness kind never perturbs surface n, so that tolerance cell serves as the focus
    // offset.
    settings.focusOffsetMm = n >= 1 ? numtext::readNumber(grid.text(n, toleranceColumn(1))) : 0;
    // With n = 0 this reads row 1, the image row.
    settings.imageRadiusMm = numtext::readNumber(grid.text(n + 1, 1));
}

void WriteToleranceResults(GridModel& grid, const ToleranceRunResult& result) {
    const int n = surfacesOf(grid);
    for (int k = 0; k < kToleranceKindCount; ++k) {
        const ToleranceColumn& column = result.columns[k];
        // Kinds that did not run keep whatever their result cells already show.
        if (!column.run)
            continue;
        const int c = resultColumn(k);
        for (int r = 1; r <= n; ++r) {
            // Cases not evaluated (a stopped run) keep their old text but still get the result
            // colour.
            if (column.cases[r].evaluated)
                grid.setText(r, c, column.cases[r].text);
            grid.setBackColor(r, c, kResultColour);
        }
        grid.setBackColor(0, c, kHeaderColour);
        // A worstRow of 0 marks the header cell itself, meaning no case beat the start value.
        if (column.worstRow >= 0 && column.worstRow <= n) {
            grid.setBackColor(column.worstRow, c, kWorstColour);
            grid.setCurrent(column.worstRow, c);
        }
    }
}

} // namespace orvex::tolerance
