#pragma once

namespace orvex::predesign {

/// Makes the mirror-telescope wizards and the telescope selector known to the window registry:
/// "Frmnewton", "Frmcassegrain", "Frmgregory", "FrmCouder" inside the frame, "FrmTelDes" as a
/// window of its own.
void registerPredesignWindows();

} // namespace orvex::predesign
