#pragma once

namespace orvex::predesign {

/// Registers the Schmidt-type pre-design wizards under the names the frame's pre-design commands open.
void registerSchmidtWindows();

} // namespace orvex::predesign
