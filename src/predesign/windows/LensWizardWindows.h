#pragma once

namespace orvex::predesign {

/// Registers the lens pre-design wizards under the names the frame's pre-design commands open.
void registerLensWizardWindows();

} // namespace orvex::predesign
