#pragma once

namespace orvex::predesign {

/// Registers the meniscus and Houghton pre-design wizards under the names the frame's pre-design
/// commands open.
void registerMeniscusWindows();

} // namespace orvex::predesign
