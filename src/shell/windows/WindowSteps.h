#pragma once
#include "shell/MenuTable.h"

class QWidget;

namespace orvex::shell {

struct ShellHooks;

/// True when the hooks hold what the step needs.
bool stepAvailable(WindowStep step, const ShellHooks& hooks);

/// The part of a command's step that comes before its window is shown; the window is loaded, hidden.
void stepBeforeShow(WindowStep step, QWidget* window, const ShellHooks& hooks);

/// The part that comes after the show; for a modal window after it closed, when `window` is nullptr
/// if it was unloaded.
void stepAfterShow(WindowStep step, QWidget* window, const ShellHooks& hooks);

} // namespace orvex::shell
