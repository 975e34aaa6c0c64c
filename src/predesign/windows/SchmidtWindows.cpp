/*
 * Registers the six Schmidt-type wizards with the platform window registry, each under its class's
 * Name string and with a factory lambda that builds the window.
 */
#include "predesign/windows/SchmidtWindows.h"

#include "platform/WindowRegistry.h"
#include "predesign/windows/FrmBaker.h"
#include "predesign/windows/FrmMonocentric.h"
#include "predesign/windows/FrmSCassSpherical.h"
#include "predesign/windows/FrmSchCass.h"
#include "predesign/windows/FrmSchmidt.h"
#include "predesign/windows/FrmWright.h"

namespace orvex::predesign {

void registerSchmidtWindows() {
    platform::WindowRegistry& registry = platform::windows();
    // Each name maps to a lambda that constructs a new window with new every time the registry
    // calls it; the Name is converted from Latin-1.
    registry.registerWindow(QString::fromLatin1(FrmSchmidt::Name), [] { return new FrmSchmidt; });
    registry.registerWindow(QString::fromLatin1(FrmWright::Name), [] { return new FrmWright; });
    registry.registerWindow(QString::fromLatin1(FrmSchCass::Name), [] { return new FrmSchCass; });
    registry.registerWindow(QString::fromLatin1(FrmSCassSpherical::Name),
                            [] { return new FrmSCassSpherical; });
    registry.registerWindow(QString::fromLatin1(FrmBaker::Name), [] { return new FrmBaker; });
    registry.registerWindow(QString::fromLatin1(FrmMonocentric::Name), [] { return new FrmMonocentric; });
}

} // namespace orvex::predesign
