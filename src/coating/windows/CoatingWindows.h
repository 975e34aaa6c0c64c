#pragma once
#include "coating/CoatingData.h"
#include "core/Workspace.h"

#include <string>

namespace orvex::coating {

/// The coatings of the surfaces as the coating windows last loaded them: one for the whole run, shared
/// by every coating window and kept when a design is opened or a window closed.
CoatingData& coatingData();

/// Makes the coating analysis windows known to the window registry as children of the frame, working
/// on `ws` and `coatings` and reading the coating files from `programFolder`.
void registerCoatingWindows(Workspace& ws, CoatingData& coatings, const std::string& programFolder);

/// The same for the program's design, its coating data and the program's own folder.
void registerCoatingWindows();

} // namespace orvex::coating
