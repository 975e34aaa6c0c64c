/*
 * Builds a fresh design of n flat air surfaces from the count typed into New Design, then runs the
 * central update. The count text is read twice, once to validate it and once to use it. The lens,
 * the form's labels and the grid rows are all written before CmdUpdate_Click runs, and the
 * update's messages become the result's messages.
 */
#include "core/NewDesign.h"

#include "core/DesignReset.h"
#include "base/Errors.h"
#include "base/NumberText.h"

#include <cmath>

namespace orvex {

namespace {

double countOf(std::string_view countText) {
    try {
        return numtext::readNumber(countText);
    } catch (const OverflowError&) {
        // An overflowing number reads as HUGE_VAL, so it fails the range test as too large instead
        // of escaping as an exception.
        return HUGE_VAL;
    }
}

} // namespace

bool isNewDesignCount(std::string_view countText) {
    const double v = countOf(countText);
    return v >= 1 && v <= lens_grid::MaxSurfaces;
}

NewDesignResult NewDesign(Workspace& ws, FrameDesignCommands& frame, std::string_view countText) {
    NewDesignResult result;
    if (!isNewDesignCount(countText)) {
        result.messages.emplace_back(kInvalidEntry);
        return result;
    }
    const double v = countOf(countText);
    LensSystem& lens = ws.lens;
    FrmdatiModel& m = ws.frmdati;

    lens.Uncentred = 0;
    for (int i = 1; i <= lens_grid::MaxSurfaces; ++i)
        ClearSurface(lens, i);
    lens.WLCount = 1;
    lens.WL[1] = kNewDesignWavelengthUm;
    lens.FileTitle.clear();

    m.Txtcaratteristiche.setText("");
    m.Lblbfl.setText("");
    m.Lblfocale.setText("");
    m.Lblrappfoc.setText("");
    m.Txtangolo.setText("0");
    m.cmdupdate.setEnabled(true);
    m.CmdWLSel.setEnabled(true);

    // Rounding is half to even, so 2.5 gives 2 and 3.5 gives 4. The range test above keeps n
    // within 1..100.
    const int n = static_cast<int>(numtext::roundHalfEven(std::fabs(v)));
    lens.SurfaceCount = static_cast<std::int16_t>(n);
    m.setTxtnumsup(std::to_string(n), lens);

    GridModel& grid = m.MSFlexGrid1;
    for (int row = 1; row <= n; ++row) {
        grid.setText(row, lens_grid::Medium, "AIR (Posit)");
        grid.setText(row, lens_grid::GlassIndex, " 1");
        grid.setText(row, lens_grid::SemiDiameter, "1");
        grid.setText(row, lens_grid::Radius, "0");
        grid.setText(row, lens_grid::Thickness, "1");
        grid.setText(row, lens_grid::Type, "SPHERE");
    }
    // This overwrites row n after the loop, so the last surface gets thickness 0 and every other
    // surface gets 1.
    grid.setText(n, lens_grid::Thickness, "0");
    m.Text1.setText("1");

    result.accepted = true;
    result.messages = CmdUpdate_Click(ws, frame).messages;
    return result;
}

} // namespace orvex
