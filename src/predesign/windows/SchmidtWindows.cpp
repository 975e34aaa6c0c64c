#include "predesign/windows/SchmidtWindows.h"

#include "platform/WindowRegistry.h"
#include "predesign/windows/FrmSchmidt.h"
#include "predesign/windows/FrmWright.h"

namespace orvex::predesign {

void registerSchmidtWindows() {
    platform::WindowRegistry& registry = platform::windows();
    registry.registerWindow(QString::fromLatin1(FrmSchmidt::Name), [] { return new FrmSchmidt; });
    registry.registerWindow(QString::fromLatin1(FrmWright::Name), [] { return new FrmWright; });
}

} // namespace orvex::predesign
