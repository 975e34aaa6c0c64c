#pragma once
#include "core/FrameDesignCommands.h"
#include "core/Workspace.h"
#include "predesign/PredesignHandover.h"

#include <QString>

#include <string>
#include <vector>

class QWidget;

namespace orvex {

/// The program's one design and the lens data window's model, for the windows. Engine routines never
/// reach it: windows pass it (or its parts) to them.
Workspace& workspace();

/// The frame's switch of the commands that need a design; one that does nothing until the frame
/// registers itself.
FrameDesignCommands& frameCommands();
/// Registers the frame (nullptr when it goes); the caller keeps ownership.
void setFrameCommands(FrameDesignCommands* frame);

/// Shows each text in an OK box without icon, in order.
void showMessages(const std::vector<std::string>& messages, QWidget* parent = nullptr);

/// Shows the window `name` modally when the program has it and returns it if it is still loaded
/// afterwards; when the window is not part of this build, says so in a message box naming
/// `description` and returns nullptr.
QWidget* showModalWindow(const QString& name, const QString& description, QWidget* parent = nullptr);

/// Unloads every window but the frame, then clears surfaces 1 to 102 of the design (ClearDesign).
void ClearDesign();

/// Scales the design by `factor` and runs the update, showing what went wrong; true when scaled.
bool ScaleSystem(float factor);

/// Writes a pre-design wizard's design into the lens data window and runs the update, showing its
/// messages; true when the update succeeded.
bool ApplyPredesignHandover(const predesign::PredesignHandover& handover);

/// The environmental correction as the Environmental Conditions window runs it (the registers hold the
/// new environment), with its messages shown; true when it was applied.
bool CorrectEnvironment();

} // namespace orvex
