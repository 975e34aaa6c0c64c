#include "predesign/windows/LensWizardWindows.h"

#include "platform/WindowRegistry.h"
#include "predesign/windows/FrmDoublet.h"

namespace orvex::predesign {

void registerLensWizardWindows() {
    platform::WindowRegistry& registry = platform::windows();
    registry.registerWindow(QString::fromLatin1(FrmDoublet::Name), [] { return new FrmDoublet; });
}

} // namespace orvex::predesign
