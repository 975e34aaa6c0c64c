/*
 * Registers the edit tool windows with the platform window registry and holds the state those
 * windows share: the surface copy buffer, the optimizer marker records and the callbacks that
 * follow a surface deletion. Each factory asks the EditContextSource for a fresh context whenever
 * it creates a window. The three variable windows can be created only while
 * setOptimizerMarkerRecords has supplied a non-null pointer.
 */
#include "edit/windows/EditToolWindows.h"

#include "core/windows/DesignWorkspace.h"
#include "edit/windows/FrmCopyPaste.h"
#include "edit/windows/FrmDelete.h"
#include "edit/windows/FrmEnvCond.h"
#include "edit/windows/FrmReverse.h"
#include "edit/windows/FrmSolveSemiDiam.h"
#include "edit/windows/FrmVarConic.h"
#include "edit/windows/FrmVarGlass.h"
#include "edit/windows/FrmVarHighOrder.h"
#include "platform/WindowRegistry.h"

#include <map>

namespace orvex::edit {

namespace {

// A function-local static, so the map exists on first use. It is keyed by DeletionFollower, so
// each follower has at most one callback, and followDeletion calls them in key order.
std::map<DeletionFollower, std::function<void(const SurfaceDeletion&)>>& followers() {
    static std::map<DeletionFollower, std::function<void(const SurfaceDeletion&)>> installed;
    return installed;
}

// Not owned here. setOptimizerMarkerRecords sets it, and the three variable windows' factories
// read it.
OptimizerMarkerRecords* g_markerRecords = nullptr;

} // namespace

SurfaceBuffer& surfaceBuffer() {
    // Allocated once and never deleted, so the reference stays valid for the rest of the process.
    static auto* buffer = new SurfaceBuffer;
    return *buffer;
}

void registerEditToolWindows(EditContextSource source) {
    using platform::WindowKind;
    platform::WindowRegistry& registry = platform::windows();
    registry.registerWindow(
        QStringLiteral("FrmEnvCond"),
        [source] {
            const EditContext c = source();
            return new FrmEnvCond(c.ws, c.frame, c.app);
        },
        WindowKind::TopLevel);
    registry.registerWindow(
        QStringLiteral("FrmDelete"),
        [source] {
            const EditContext c = source();
            return new FrmDelete(c.ws, c.frame);
        },
        WindowKind::TopLevel);
    registry.registerWindow(
        QStringLiteral("FrmSolveSemiDiam"),
        [source] {
            const EditContext c = source();
            return new FrmSolveSemiDiam(c.ws, c.frame);
        },
        WindowKind::TopLevel);
    registry.registerWindow(
        QStringLiteral("FrmCopyPaste"),
        [source] {
            const EditContext c = source();
            return new FrmCopyPaste(c.ws, c.frame, surfaceBuffer());
        },
        WindowKind::TopLevel);
    registry.registerWindow(
        QStringLiteral("FrmReverse"),
        [source] {
            const EditContext c = source();
            return new FrmReverse(c.ws, c.frame);
        },
        WindowKind::TopLevel);
    registry.registerWindow(
        QStringLiteral("FrmVarHighOrder"),
        [source]() -> QWidget* {
            // Without marker records this factory returns nullptr instead of a window.
            if (!g_markerRecords)
                return nullptr;
            const EditContext c = source();
            return new FrmVarHighOrder(c.ws, c.frame, *g_markerRecords);
        },
        WindowKind::TopLevel);
    registry.registerWindow(
        QStringLiteral("FrmVarConic"),
        [source]() -> QWidget* {
            if (!g_markerRecords)
                return nullptr;
            const EditContext c = source();
            return new FrmVarConic(c.ws, c.frame, *g_markerRecords);
        },
        WindowKind::TopLevel);
    registry.registerWindow(
        QStringLiteral("FrmVarGlass"),
        [source]() -> QWidget* {
            if (!g_markerRecords)
                return nullptr;
            const EditContext c = source();
            return new FrmVarGlass(c.ws, c.frame, *g_markerRecords);
        },
        WindowKind::TopLevel);
}

void registerEditToolWindows(AppState& app) {
    // Captures app by reference, so app must outlive the registered factories. workspace() and
    // frameCommands() are called anew at each window creation.
    registerEditToolWindows([&app] { return EditContext{workspace(), frameCommands(), app}; });
}

void setDeletionFollower(DeletionFollower follower, std::function<void(const SurfaceDeletion&)> carry) {
    // An empty function removes the follower; a non-empty one replaces any earlier callback for
    // it.
    if (carry)
        followers()[follower] = std::move(carry);
    else
        followers().erase(follower);
}

void followDeletion(const SurfaceDeletion& deletion) {
    for (const auto& [follower, carry] : followers()) {
        // The optimizer marks follow a deletion only while "FrmOpt" is loaded; every other
        // follower always runs.
        if (follower == DeletionFollower::OptimizerMarks &&
            !platform::windows().isLoaded(QStringLiteral("FrmOpt")))
            continue;
        carry(deletion);
    }
}

void setOptimizerMarkerRecords(OptimizerMarkerRecords* records) {
    // Passing nullptr makes the three variable windows unavailable again.
    g_markerRecords = records;
}

OptimizerMarkerRecords* optimizerMarkerRecords() {
    return g_markerRecords;
}

} // namespace orvex::edit
