#pragma once
#include "core/LensDataFixture.h"
#include "core/LensSystemAccess.h"

#include <string>

namespace orvex::test {

/// Types a glass row: the catalog's word and "+ name" (or "- name" after a mirror) in the grid, the
/// name and medium in the records, and a first index of the direction given.
inline void typeGlassRow(Workspace& ws, int row, const std::string& semiDiameter, const std::string& radius,
                         const std::string& thickness, MediumCode medium, const std::string& word,
                         const std::string& name, bool negative = false) {
    GridModel& grid = ws.frmdati.MSFlexGrid1;
    grid.setText(row, 2, semiDiameter);
    grid.setText(row, 3, radius);
    grid.setText(row, 4, thickness);
    grid.setText(row, 5, word);
    grid.setText(row, 6, (negative ? "- " : "+ ") + name);
    ws.lens.Medium[row] = medium;
    (*glassNames(ws.lens, medium))[row] = name;
    ws.lens.IndexWL1[row] = negative ? -1.5 : 1.5;
}

/// Types a DIRECT row whose law is n^2 = c1 + c3 / L^2 (L in mm).
inline void typeDirectRow(Workspace& ws, int row, const std::string& semiDiameter, const std::string& radius,
                          const std::string& thickness, double c1, double c3, bool negative = false) {
    GridModel& grid = ws.frmdati.MSFlexGrid1;
    grid.setText(row, 2, semiDiameter);
    grid.setText(row, 3, radius);
    grid.setText(row, 4, thickness);
    grid.setText(row, 5, "DIRECT");
    grid.setText(row, 6, negative ? "-1.6" : "1.6");
    ws.lens.Medium[row] = MediumCode::Direct;
    ws.lens.DirectCoef(row, 1) = c1;
    ws.lens.DirectCoef(row, 3) = c3;
    ws.lens.IndexWL1[row] = negative ? -1.6 : 1.6;
}

} // namespace orvex::test
