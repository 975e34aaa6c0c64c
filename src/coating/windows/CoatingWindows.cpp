#include "coating/windows/CoatingWindows.h"

#include "coating/windows/FrmCOAT_TRvsANGLE.h"
#include "core/windows/DesignWorkspace.h"
#include "platform/WindowRegistry.h"

#include <QCoreApplication>

namespace orvex::coating {

void registerCoatingWindows(Workspace& ws, const std::string& programFolder) {
    platform::windows().registerWindow(QString::fromLatin1(FrmCOAT_TRvsANGLE::Name), [&ws, programFolder] {
        return new FrmCOAT_TRvsANGLE(ws, programFolder);
    });
}

void registerCoatingWindows() {
    registerCoatingWindows(workspace(), QCoreApplication::applicationDirPath().toStdString());
}

} // namespace orvex::coating
