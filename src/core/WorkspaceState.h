#pragma once
#include "core/Workspace.h"

#include <memory>

namespace orvex {

/// A copy of everything a command may change in the workspace: the records and the lens data
/// window's grid and controls (not their observers).
struct WorkspaceState;

/// Copies the workspace's design; about the size of the workspace.
std::shared_ptr<const WorkspaceState> captureWorkspace(const Workspace& ws);

/// Puts a captured design back. Only what differs is written, so the views of the lens data window
/// hear of each change as they would of an edit.
void restoreWorkspace(Workspace& ws, const WorkspaceState& state);

} // namespace orvex
