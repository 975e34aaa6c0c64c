#pragma once
#include "shell/AppState.h"

namespace orvex::shell {

/// The program's one AppState, alive for the whole run.
AppState& appState();

} // namespace orvex::shell
