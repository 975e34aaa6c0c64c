#pragma once
#include "core/Workspace.h"

#include <functional>

namespace orvex::reports {

/// Makes the report windows known to the window registry: the data report and the sagitta window as
/// children of the frame, the wavefront export dialog and the tolerance text report as windows of their
/// own, each made on the design `design` gives at that moment. The tolerance report takes the ticked
/// kinds and the grid of the loaded tolerance window (none: an empty grid).
void registerReportWindows(std::function<Workspace&()> design);
/// The same on the program's design (workspace()).
void registerReportWindows();

} // namespace orvex::reports
