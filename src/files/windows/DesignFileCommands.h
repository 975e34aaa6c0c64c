#pragma once

// The File menu's design-file commands. Each is a whole command on the program's one design: it asks
// for the file, shows its own messages, and changes the design only when the file was read whole.
namespace orvex::files {

/// Writes the design to a ".ovx" file chosen in a Save dialog, then runs the update. A file that cannot
/// be written is reported and left as it was, and the update does not run.
void SaveDesign();

/// Replaces the design by a ".ovx" file chosen in an Open dialog. The file is read and checked whole
/// first: a failure shows "Loading Error!" or "Invalid File" and leaves the design and its windows as
/// they were. Then every window but the frame closes, the lens data window opens at the frame's top
/// left captioned with the file's name, receives the design, and the update runs.
void OpenDesign();

/// The same as OpenDesign for the three older layouts: before 3.5, 4.0 to 5.0 and 5.1 to 6.1. The
/// oldest leaves the lens data window where the frame puts a new window.
void ImportDesignV3();
void ImportDesignV4();
void ImportDesignV5();

/// Writes the design as a ".zmx" lens file chosen in a Save dialog; runs no update and changes nothing.
void ExportZemax();

/// Hands the commands above to the frame's File menu and toolbar.
void registerDesignFileCommands();

} // namespace orvex::files
