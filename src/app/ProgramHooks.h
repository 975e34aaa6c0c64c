#pragma once

namespace orvex::app {

/// Connects the frame's commands to the design: the shell's hooks to the lens data window's update,
/// reset and scaling, and the frame to the switch of the commands that need a design.
void connectProgramHooks();

} // namespace orvex::app
