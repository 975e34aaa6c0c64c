/*
 * Registers factories for four editing windows with the window registry and keeps the table of
 * insertion followers. Each factory asks its context source for a fresh EditContext at the moment
 * the window is made, so the registry holds only the source. setInsertionFollower fills or clears
 * the table that followInsertion walks after a successful insertion.
 */
#include "edit/windows/EditWindows.h"

#include "core/windows/DesignWorkspace.h"

#include "edit/windows/FrmInsert.h"
#include "edit/windows/FrmSolve.h"
#include "edit/windows/FrmTilt.h"
#include "edit/windows/FrmWL.h"
#include "platform/MdiFrame.h"
#include "platform/WindowRegistry.h"

#include <map>

namespace orvex::edit {

namespace {

// A function-local static, built on first use. std::map keeps its keys in enum order, so
// OptimizerMarks runs before Coatings.
std::map<InsertionFollower, std::function<void(const SurfaceInsertion&)>>& followers() {
    static std::map<InsertionFollower, std::function<void(const SurfaceInsertion&)>> installed;
    return installed;
}

} // namespace

void registerEditWindows(EditContextSource source) {
    using platform::WindowKind;
    platform::WindowRegistry& registry = platform::windows();
    registry.registerWindow(
        QStringLiteral("FrmWL"),
        [source] {
            const EditContext c = source();
            return new FrmWL(c.ws, c.frame);
        },
        WindowKind::TopLevel);
    registry.registerWindow(
        QStringLiteral("FrmInsert"),
        [source] {
            const EditContext c = source();
            return new FrmInsert(c.ws, c.frame);
        },
        WindowKind::TopLevel);
    registry.registerWindow(
        QStringLiteral("FrmSolve"),
        [source] {
            const EditContext c = source();
            return new FrmSolve(c.ws, c.frame);
        },
        WindowKind::TopLevel);
    registry.registerWindow(
        QStringLiteral("FrmTilt"),
        [source] {
            const EditContext c = source();
            return new FrmTilt(c.ws, c.frame, c.app);
        },
        WindowKind::Child);
}

void registerEditWindows(AppState& app) {
    // The lambda holds app by reference and calls workspace() and frameCommands() each time a
    // window is made, so app must outlive the registry's factories.
    registerEditWindows([&app] { return EditContext{workspace(), frameCommands(), app}; });
}

void setInsertionFollower(InsertionFollower follower, std::function<void(const SurfaceInsertion&)> carry) {
    if (carry)
        followers()[follower] = std::move(carry);
    else
        followers().erase(follower);
}

void followInsertion(const SurfaceInsertion& insertion) {
    // An exception thrown by one follower leaves the loop, so later followers do not run; the
    // dialogs that call this catch it.
    for (const auto& [follower, carry] : followers()) {
        if (follower == InsertionFollower::OptimizerMarks &&
            !platform::windows().isLoaded(QStringLiteral("FrmOpt")))
            continue;
        carry(insertion);
    }
}

} // namespace orvex::edit
