#pragma once
#include "base/GridModel.h"
#include "core/LensSystem.h"
#include "edit/OptimizerMarks.h"
#include "edit/SurfaceDeletion.h"

namespace orvex {

/// The marker dialog being opened, by the column of the variable grid it marks.
enum class MarkerDialog { Conic, HighOrder, Glass };

/// The optimiser's side of the marker dialogs and of the deletion of surfaces: its variable grid
/// FrmOpt.MSFlexGrid1, the per-surface fields of OptimizerState and the refresh of its window. The
/// optimisation window implements it over its own records; the pickups of the base class are, by mark
/// column: PickupCurvFrom and PickupCurvScale (3), PickupThickFrom, PickupThickScale and
/// PickupThickOffset (5), PickupConicFrom (7), PickupHighOrderFrom (9), PickupGlassFrom ("P") and
/// PickupGlassMinusFrom ("P-") (11).
class OptimizerMarkerRecords : public OptimizerSurfaceRecords {
  public:
    /// The variable grid: rows 1..n the surfaces, row n+1 the image, columns as in optimizer_grid.
    virtual GridModel& variableGrid() = 0;
    /// The surface a marker dialog opens on, minus 1 (ConicDlgRow, HighOrderDlgRow, GlassDlgRow).
    virtual int dialogRow(MarkerDialog dialog) const = 0;
    /// Whether the aspheric coefficient of `order` 4, 6 or 8 of `surface` varies when its high-order
    /// mark is "V" (VarA4, VarA6, VarA8 holding -1).
    virtual bool termVaries(int surface, int order) const = 0;
    virtual void setTermVaries(int surface, int order, bool varies) = 0;
    /// Whether the glass substitution of a variable medium of `surface` searches the catalog of
    /// `catalog` (VarGlassSchott, VarGlassOhara, VarGlassCorning, VarGlassHoya, VarGlassLzos,
    /// VarGlassChengdu, VarGlassSpecial holding -1).
    virtual bool catalogSearched(int surface, MediumCode catalog) const = 0;
    virtual void setCatalogSearched(int surface, MediumCode catalog, bool searched) = 0;
    /// Moves the flags kept by surface number (VarA4, VarA6, VarA8 and the catalog flags) down over
    /// the deleted surfaces; the freed numbers at the end get none.
    virtual void removeSurfaceFlags(const SurfaceDeletion& deletion) = 0;
    /// FrmOpt.Form_Activate: refreshes the window's data columns from the design, marks untouched.
    virtual void Form_Activate() = 0;
    /// Gives the focus to the window's "OPTIMIZE" button.
    virtual void focusOptimize() = 0;
};

/// Carries the marks of the variable grid (columns 3, 5, 7, 9 and the glass column 11) with their
/// surfaces after a deletion, the image row included: pickups keep their factors and offsets and point
/// to their source surface's new number wherever they are; a pickup whose source was deleted becomes
/// fixed (empty, the surface keeping its present value). The grid must still be laid out for the design
/// before the deletion. Throws IndexOutOfRangeError when it has fewer columns than the glass column needs.
void RenumberOptimizerMarksAfterDeletion(GridModel& variableGrid, OptimizerMarkerRecords& records,
                                         const SurfaceDeletion& deletion);

} // namespace orvex
