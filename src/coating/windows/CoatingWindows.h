#pragma once
#include "core/Workspace.h"

#include <string>

namespace orvex::coating {

/// Makes the coating analysis windows known to the window registry as children of the frame, working
/// on `ws` and reading the coating files from `programFolder`.
void registerCoatingWindows(Workspace& ws, const std::string& programFolder);

/// The same for the program's design and the program's own folder.
void registerCoatingWindows();

} // namespace orvex::coating
