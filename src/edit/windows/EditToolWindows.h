#pragma once
#include "edit/OptimizerMarkerRecords.h"
#include "edit/SurfaceBuffer.h"
#include "edit/SurfaceDeletion.h"
#include "edit/windows/EditWindows.h"

#include <functional>

namespace orvex::edit {

/// Makes known to the window registry: the Environmental Conditions window (FrmEnvCond), the Delete
/// Surface/s dialog (FrmDelete), the Semi-Diameter Solve dialog (FrmSolveSemiDiam), the Copy/Paste
/// dialog (FrmCopyPaste), the Reverse/Invert dialog (FrmReverse) and the optimisation marker dialogs
/// (FrmVarHighOrder, FrmVarConic, FrmVarGlass; these load only while the optimiser's records are
/// installed).
void registerEditToolWindows(EditContextSource source);
/// The same on the program's design (workspace()) and the frame's command switch (frameCommands()).
void registerEditToolWindows(AppState& app);

/// The surface buffer of the run, which copy fills and paste reads.
SurfaceBuffer& surfaceBuffer();

/// Records kept by surface number outside the workspace that follow a deletion of surfaces.
enum class DeletionFollower {
    /// The optimiser's marks, pickups and per-surface flags (RenumberOptimizerMarksAfterDeletion); run
    /// only while the optimisation window "FrmOpt" is loaded.
    OptimizerMarks,
    /// The coatings of the surfaces.
    Coatings,
};

/// Installs what carries those records along after a successful deletion; an empty function removes it.
void setDeletionFollower(DeletionFollower follower, std::function<void(const SurfaceDeletion&)> carry);
/// Runs the installed followers for a deletion that succeeded.
void followDeletion(const SurfaceDeletion& deletion);

/// Installs the optimiser's records that the marker dialogs read and write (nullptr removes them); the
/// caller keeps ownership.
void setOptimizerMarkerRecords(OptimizerMarkerRecords* records);
/// The records installed, or nullptr.
OptimizerMarkerRecords* optimizerMarkerRecords();

} // namespace orvex::edit
