#pragma once

class QLineEdit;

namespace orvex::platform {

/// Makes `box` select its whole text each time it receives the focus. The selection waits until the
/// click that gave the focus has placed the cursor, which would otherwise undo it.
void selectAllOnFocus(QLineEdit* box);

} // namespace orvex::platform
