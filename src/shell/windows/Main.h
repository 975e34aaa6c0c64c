#pragma once

namespace orvex::shell {

/// Registers the shell's own windows (the splash, the help pages and the about box) by name.
void registerShellWindows();

/// The program's entry: shows the splash and returns to the event loop; the splash's timer opens the
/// frame.
void Main();

} // namespace orvex::shell
