#include "predesign/windows/LensWizardWindows.h"

#include "platform/WindowRegistry.h"
#include "predesign/windows/FrmDoublet.h"
#include "predesign/windows/FrmTriplet.h"

namespace orvex::predesign {

// Adds the doublet and triplet wizards to the platform window registry under each class's Name,
// each with a factory that makes a new window when asked.
void registerLensWizardWindows() {
    platform::WindowRegistry& registry = platform::windows();
    registry.registerWindow(QString::fromLatin1(FrmDoublet::Name), [] { return new FrmDoublet; });
    registry.registerWindow(QString::fromLatin1(FrmTriplet::Name), [] { return new FrmTriplet; });
}

} // namespace orvex::predesign
