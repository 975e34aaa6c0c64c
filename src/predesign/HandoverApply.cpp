/*
 * Writes a wizard's hand-over into the workspace's lens records and lens data window, then runs
 * the central update and returns its result. The steps run in a fixed order: wavelengths, surface
 * count, stop, then each surface's grid cells and records, then the beam and field boxes,
 * obscuration radii and decentre reset. Everything written before CmdUpdate_Click is what the
 * update sees.
 */
#include "predesign/HandoverApply.h"

#include "core/DesignReset.h"
#include "core/LensSystemAccess.h"

namespace orvex::predesign {

CentralUpdateResult ApplyPredesignHandover(Workspace& ws, FrameDesignCommands& frame,
                                           const PredesignHandover& handover) {
    LensSystem& lens = ws.lens;
    FrmdatiModel& m = ws.frmdati;
    GridModel& grid = m.MSFlexGrid1;

    lens.WL[1] = static_cast<float>(handover.firstWavelengthUm);
    // At most five extra wavelengths are written, into WL[2] through WL[6]; any further ones are
    // dropped.
    for (std::size_t k = 0; k < handover.moreWavelengthsUm.size() && k < 5; ++k)
        lens.WL[static_cast<int>(k) + 2] = handover.moreWavelengthsUm[k];
    m.setTxtnumsup(handover.surfaceCountText, lens);
    if (handover.writeStop)
        m.markStop(handover.stopSurface, lens);
    for (int s = 1; s <= handover.surfaceCount; ++s) {
        const HandoverSurface& surface = handover.surface(s);
        for (int col = lens_grid::SemiDiameter; col <= lens_grid::Type; ++col)
            if (col != lens_grid::Thickness || surface.writeThickness)
                grid.setText(s, col, surface.cell(col));
        lens.Conic[s] = surface.conic;
        lens.Medium[s] = static_cast<MediumCode>(surface.medium);
        lens.SurfaceType[s] = static_cast<float>(surface.surfaceType);
        if (surface.tiltA) {
            lens.TiltA[s] = *surface.tiltA;
            lens.TiltOrder[s] = 1;
        }
        // If either asphere coefficient is given, all three are rewritten: A2 is cleared and a
        // missing A4 or A6 becomes 0.
        if (surface.a4 || surface.a6) {
            lens.A2[s] = 0;
            lens.A4[s] = surface.a4.value_or(0.0);
            lens.A6[s] = surface.a6.value_or(0.0);
        }
        if (surface.glassName)
            if (SurfaceTextArray* names = glassNames(lens, lens.Medium[s]))
                (*names)[s] = *surface.glassName;
        // Up to six indices go into IndexWL1 through IndexWL6 of this surface.
        for (std::size_t k = 0; k < surface.indices.size() && k < 6; ++k)
            indexArray(lens, static_cast<int>(k) + 1)[s] = surface.indices[k];
        if (surface.directCoef)
            for (int k = 1; k <= 6; ++k)
                lens.DirectCoef(s, k) = (*surface.directCoef)[static_cast<std::size_t>(k - 1)];
    }
    m.Text1.setText(handover.beamHalfDiameterText);
    if (handover.writeField) {
        // The field option handler runs before the field texts are set, so the texts are written
        // under the chosen mode.
        if (handover.fieldAsImageHeight)
            m.OptionImgHeight_Click();
        else
            m.OptionAngle_Click();
        m.Txtangolo.setText(handover.fullFieldText);
        m.Txt1y.setText(handover.fieldPointText[0]);
        m.Txt2y.setText(handover.fieldPointText[1]);
        m.Txt3y.setText(handover.fieldPointText[2]);
    }
    if (handover.clearObsInner)
        lens.ObsInner.fill(0);
    if (handover.resetDecentreTilt)
        ResetDecentreTilt(lens);
    return CmdUpdate_Click(ws, frame);
}

} // namespace orvex::predesign
