/*
 * Checks the start-up registration of the program's windows against what the shell's commands
 * name. Both tests register the windows and connect the hooks on the shared test application, with
 * no frame built. The first requires each name in a fixed list to be available and three of them
 * to be among the menu commands' windows. The second requires each window named by a menu or
 * toolbar entry to be available.
 */
#include "app/ProgramWindows.h"
#include "app/ProgramHooks.h"
#include "platform/QtTestApp.h"
#include "platform/WindowRegistry.h"
#include "shell/MenuTable.h"
#include "shell/ToolbarTable.h"

#include <QApplication>

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

// Called at the start of each test, before registration, with its result unused.
QApplication& app() {
    return orvex::test::qtApp();
}

} // namespace

// Every window that has been built must be reachable from the menus: losing a registration at start-up
// turns a working command into "not available".
TEST(ProgramWindows, BuiltWindowsAreRegisteredAtStartUp) {
    app();
    orvex::app::registerProgramWindows();
    orvex::app::connectProgramHooks();
    // Each name goes to isAvailable as Latin-1 and is streamed into the failure message, so a
    // missing registration is named in the test output.
    const char* built[] = {
        "Frmdati",
        "Frmnumsup",
        "frmSurface",
        "FrmSchott",
        "FrmOh",
        "FrmDirect",
        "FrmGlassData",
        "FrmGlassNdVd",
        "FrmPvsP",
        "FrmWL",
        "FrmInsert",
        "FrmTilt",
        "FrmSolve",
        "FrmEnvCond",
        "FrmDelete",
        "FrmReverse",
        "FrmSolveSemiDiam",
        "frmspot",
        "FrmSpotStandard",
        "Frmmultispot",
        "FrmMatrix",
        "FrmTotalFieldSpot",
        "FrmRMS",
        "Frmeep",
        "Frmpsf",
        "FrmBestFocus",
        "Frmabsferica",
        "Frmcodding",
        "FrmDist",
        "FrmRayFan",
        "FrmCFS",
        "FrmLatCol",
        "Frmseidel1",
        "FrmRealRay",
        "FrmVign",
        "FrmGhost",
        "FrmOPDfan",
        "FrmWFront",
        "FrmZernike",
        "FrmInterferogram",
        "FrmRonchi",
        "FrmFocault",
        "Frmlayout",
        "Frmlayout3D",
        "FrmFootPrint",
        "Frmnewton",
        "Frmcassegrain",
        "Frmgregory",
        "FrmCouder",
        "FrmTelDes",
        "FrmSchmidt",
        "FrmWright",
        "FrmDiffPSF",
        "FrmDiffrTFPSF",
        "FrmDiffTotalPSF",
        "FrmVisualPSF",
        "FrmOpt",
        "FrmSchCass",
        "FrmSCassSpherical",
        "FrmBaker",
        "FrmMonocentric",
        "FrmLurie",
        "FrmLurieAspheric",
        "FrmTolerance1",
        "FrmStrehlVSFocus",
        "FrmRMSwavefrontVSFocus",
        "FrmStrehlVSWaveL",
        "FrmRMSwavefrontVSWL",
        "FrmStrehlVSField",
        "FrmRMSwavefrontVSField",
    };
    for (const char* name : built)
        EXPECT_TRUE(orvex::platform::windows().isAvailable(QString::fromLatin1(name))) << name;

    // And each of them is a window some menu command opens, or one the lens data window opens.
    std::set<std::string> opened;
    // Gathers the window named by each menu command; only three are required afterwards, so the
    // set may also hold names of windows not in the list above.
    for (const auto& item : orvex::shell::menuTable())
        opened.insert(std::string(item.command.window));
    EXPECT_TRUE(opened.count("frmspot"));
    EXPECT_TRUE(opened.count("FrmWFront"));
    EXPECT_TRUE(opened.count("FrmTolerance1"));
}

TEST(ProgramWindows, EveryWindowAMenuOrToolbarButtonOpensIsRegistered) {
    // A command whose window is missing would answer the user that it is not available.
    app();
    orvex::app::registerProgramWindows();
    orvex::app::connectProgramHooks();
    // An empty window name passes, since there is no window to look up for it; any other name must
    // be available in the registry.
    const auto registered = [](std::string_view window) {
        return window.empty() ||
               orvex::platform::windows().isAvailable(QString::fromStdString(std::string(window)));
    };
    for (const auto& item : orvex::shell::menuTable())
        EXPECT_TRUE(registered(item.command.window)) << item.command.window;
    for (const auto& button : orvex::shell::toolbarTable())
        EXPECT_TRUE(registered(button.command.window)) << button.command.window;
}
