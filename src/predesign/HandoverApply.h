#pragma once
#include "core/CentralUpdate.h"
#include "core/FrameDesignCommands.h"
#include "core/Workspace.h"
#include "predesign/PredesignHandover.h"

namespace orvex::predesign {

/// Writes a wizard's design into the lens data window and the records, in the order the wizards do:
/// wavelength 1, the surface count, the stop (unless the hand-over leaves it), each row's cells with its
/// medium, type, conic, tilt, glass, indices and DIRECT coefficients, the beam box, the image-height field
/// option and boxes, the obscuration inner radii, the reset of decentres and tilts; then runs the update and
/// returns what it did.
CentralUpdateResult ApplyPredesignHandover(Workspace& ws, FrameDesignCommands& frame,
                                           const PredesignHandover& handover);

} // namespace orvex::predesign
