#include "predesign/windows/MeniscusWindows.h"

#include "platform/WindowRegistry.h"
#include "predesign/windows/FrmLurie.h"
#include "predesign/windows/FrmLurieAspheric.h"

namespace orvex::predesign {

void registerMeniscusWindows() {
    platform::WindowRegistry& registry = platform::windows();
    registry.registerWindow(QString::fromLatin1(FrmLurie::Name), [] { return new FrmLurie; });
    registry.registerWindow(QString::fromLatin1(FrmLurieAspheric::Name), [] { return new FrmLurieAspheric; });
}

} // namespace orvex::predesign
