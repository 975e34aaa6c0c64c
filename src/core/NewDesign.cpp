#include "core/NewDesign.h"

#include "core/Errors.h"
#include "core/LensSystemAccess.h"
#include "core/NumberText.h"

#include <cmath>

namespace orvex {

namespace {

void clearSurface(LensSystem& lens, int i) {
    for (int k = 1; k <= 6; ++k)
        indexArray(lens, k)[i] = 0;
    lens.Radius[i] = 0;
    lens.Thickness[i] = 0;
    lens.SemiDiam[i] = 0;
    lens.SurfaceType[i] = surface_type::Cleared;
    lens.Conic[i] = 0;
    lens.A2[i] = 0;
    lens.A4[i] = 0;
    lens.A6[i] = 0;
    lens.A8[i] = 0;
    lens.Medium[i] = MediumCode::AirPositive;
    for (SurfaceTextArray* names : {&lens.GlassSchott, &lens.GlassOhara, &lens.GlassCorning, &lens.GlassHoya,
                                    &lens.GlassChengdu, &lens.GlassLzos, &lens.GlassSpecial})
        (*names)[i] = "0";
    lens.DecenterY[i] = 0;
    lens.DecenterX[i] = 0;
    lens.WorkTiltA[i] = 0;
    lens.WorkTiltB[i] = 0;
    lens.TiltOrder[i] = 0;
    lens.TiltA[i] = 0;
    lens.TiltB[i] = 0;
}

} // namespace

NewDesignResult NewDesign(Workspace& ws, FrameDesignCommands& frame, std::string_view countText) {
    NewDesignResult result;
    double v = 0;
    try {
        v = numtext::readNumber(countText);
    } catch (const OverflowError&) {
        v = HUGE_VAL;
    }
    if (v < 1 || v > lens_grid::MaxSurfaces) {
        result.messages.emplace_back(kInvalidEntry);
        return result;
    }
    LensSystem& lens = ws.lens;
    FrmdatiModel& m = ws.frmdati;

    lens.Uncentred = 0;
    for (int i = 1; i <= lens_grid::MaxSurfaces; ++i)
        clearSurface(lens, i);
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
    grid.setText(n, lens_grid::Thickness, "0");
    m.Text1.setText("1");

    result.accepted = true;
    result.messages = CmdUpdate_Click(ws, frame).messages;
    return result;
}

} // namespace orvex
