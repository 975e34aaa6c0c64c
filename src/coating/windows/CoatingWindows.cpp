/*
 * Holds the one CoatingData shared for the whole run and registers the three coating windows by
 * name with the window registry. Each factory builds a fresh window over the same workspace,
 * coating data and program folder.
 */
#include "coating/windows/CoatingWindows.h"

#include "coating/windows/FrmCOAT_TRvsANGLE.h"
#include "coating/windows/FrmCOAT_TRvsWL.h"
#include "coating/windows/FrmCoatOptimize.h"
#include "core/windows/DesignWorkspace.h"
#include "platform/WindowRegistry.h"
#include "shell/windows/ProcessState.h"

#include <QCoreApplication>

namespace orvex::coating {

CoatingData& coatingData() {
    // A function-local static, built on the first call and returned on every later one, so all
    // windows load into one store.
    static CoatingData data;
    return data;
}

void registerCoatingWindows(Workspace& ws, CoatingData& coatings, const std::string& programFolder) {
    // The factories keep ws and coatings by reference, so both must outlive any window the
    // registry makes later. The folder is copied into each factory.
    platform::windows().registerWindow(
        QString::fromLatin1(FrmCOAT_TRvsANGLE::Name),
        [&ws, &coatings, programFolder] { return new FrmCOAT_TRvsANGLE(ws, coatings, programFolder); });
    platform::windows().registerWindow(
        QString::fromLatin1(FrmCOAT_TRvsWL::Name),
        [&ws, &coatings, programFolder] { return new FrmCOAT_TRvsWL(ws, coatings, programFolder); });
    platform::windows().registerWindow(
        QString::fromLatin1(FrmCoatOptimize::Name), [&ws, &coatings, programFolder] {
            return new FrmCoatOptimize(ws, coatings, shell::appState(), programFolder);
        });
}

void registerCoatingWindows() {
    registerCoatingWindows(workspace(), coatingData(), QCoreApplication::applicationDirPath().toStdString());
}

} // namespace orvex::coating
