/*
 * Adds the four mirror-telescope wizards and the telescope selector to the shared window registry,
 * each under its class's Name with a factory that builds a new window. The wizards take the
 * registry's default kind, and only the selector is registered as a top-level window.
 */
#include "predesign/windows/PredesignWindows.h"

#include "platform/WindowRegistry.h"
#include "predesign/windows/FrmCouder.h"
#include "predesign/windows/FrmTelDes.h"
#include "predesign/windows/Frmcassegrain.h"
#include "predesign/windows/Frmgregory.h"
#include "predesign/windows/Frmnewton.h"

namespace orvex::predesign {

void registerPredesignWindows() {
    platform::WindowRegistry& registry = platform::windows();
    registry.registerWindow(QString::fromLatin1(Frmnewton::Name), [] { return new Frmnewton; });
    registry.registerWindow(QString::fromLatin1(Frmcassegrain::Name), [] { return new Frmcassegrain; });
    registry.registerWindow(QString::fromLatin1(Frmgregory::Name), [] { return new Frmgregory; });
    registry.registerWindow(QString::fromLatin1(FrmCouder::Name), [] { return new FrmCouder; });
    // Only FrmTelDes passes a kind: TopLevel makes it a window of its own rather than one inside
    // the frame.
    registry.registerWindow(
        QString::fromLatin1(FrmTelDes::Name), [] { return new FrmTelDes; }, platform::WindowKind::TopLevel);
}

} // namespace orvex::predesign
