/*
 * Adds the six meniscus and Houghton wizards to the shared window registry, each under its class's
 * Name and with a factory that builds a new window of that class. None of them passes a window
 * kind, unlike the telescope selector in the mirror-wizard registration.
 */
#include "predesign/windows/MeniscusWindows.h"

#include "platform/WindowRegistry.h"
#include "predesign/windows/FrmHCass.h"
#include "predesign/windows/FrmHCassAsf.h"
#include "predesign/windows/FrmLurie.h"
#include "predesign/windows/FrmLurieAspheric.h"
#include "predesign/windows/FrmMak.h"
#include "predesign/windows/FrmMakCass.h"

namespace orvex::predesign {

// The names registered here have to match the names of the rows in meniscusLook's table; a window
// whose name has no row throws when it is built.
void registerMeniscusWindows() {
    platform::WindowRegistry& registry = platform::windows();
    registry.registerWindow(QString::fromLatin1(FrmLurie::Name), [] { return new FrmLurie; });
    registry.registerWindow(QString::fromLatin1(FrmLurieAspheric::Name), [] { return new FrmLurieAspheric; });
    registry.registerWindow(QString::fromLatin1(FrmMak::Name), [] { return new FrmMak; });
    registry.registerWindow(QString::fromLatin1(FrmMakCass::Name), [] { return new FrmMakCass; });
    registry.registerWindow(QString::fromLatin1(FrmHCass::Name), [] { return new FrmHCass; });
    registry.registerWindow(QString::fromLatin1(FrmHCassAsf::Name), [] { return new FrmHCassAsf; });
}

} // namespace orvex::predesign
