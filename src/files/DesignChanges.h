#pragma once
#include "core/Workspace.h"

#include <string>

namespace orvex::files {

/// Everything of the design that a user's edit can change, as one text: the design file it would
/// save, the lens grid's cells and the lens data window's entry boxes and options. Two workspaces
/// hold the same design when their snapshots are equal.
std::string designSnapshot(const Workspace& ws);

/// Takes the design as it stands as the one last opened or saved: it is not modified until it
/// changes again.
void markDesignSaved(Workspace& ws);

/// True when the design differs from the one last opened, saved or started afresh, so that
/// discarding it would lose work. A design without surfaces (as the program starts) is never
/// modified.
bool isDesignModified(const Workspace& ws);

} // namespace orvex::files
