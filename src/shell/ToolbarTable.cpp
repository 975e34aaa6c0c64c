/*
 * Holds the toolbar as one constant array of buttons written in index order, and answers lookups
 * on it. A button either repeats a menu item named by its control, and then runs that item's
 * Command from the menu table, or carries its own Command built here. toolbarCommand resolves a
 * key through either path, and toolbarButton goes straight to the array by index. analysisButtons
 * derives its list from the menu table's analysis commands, so a change to either table can change
 * its result.
 */
#include "shell/ToolbarTable.h"

#include <algorithm>

namespace orvex::shell {
namespace {

// A separator has an empty key, which isSeparator tests and findToolbarKey refuses, so a click can
// never resolve to it; its picture is 0.
constexpr ToolbarButton separator(int index) {
    return {index, {}, {}, 0, false, {}, {}};
}
constexpr ToolbarButton repeating(int index, std::string_view key, std::string_view tooltip, int picture,
                                  bool enabled, std::string_view menuControl) {
    return {index, key, tooltip, picture, enabled, menuControl, {}};
}
constexpr ToolbarButton own(int index, std::string_view key, std::string_view tooltip, int picture,
                            bool enabled, Command command) {
    return {index, key, tooltip, picture, enabled, {}, command};
}
constexpr Command opens(Opening opening, std::string_view window) {
    Command c;
    c.opening = opening;
    c.window = window;
    return c;
}
constexpr Command unloadAndShowTrapped(std::string_view window, std::string_view message) {
    Command c = opens(Opening::UnloadAndShow, window);
    c.trap = Trap::Whole;
    c.trapMessage = message;
    return c;
}

// The Seidel button traps the unloading of the old window as well as the showing, unlike its menu
// command, and the two layout buttons end silently where their menu commands give a message.
constexpr ToolbarButton kButtons[] = {
    repeating(1, "New", "New Design", 1, true, "mnuFileNew"),
    repeating(2, "Open", "Open existing Design", 2, true, "Mnufileopen"),
    repeating(3, "Save", "Save current Design", 3, false, "mnuFileSave"),
    separator(4),
    repeating(5, "MultiAnl", "Multi-Analisys Plot", 19, false, "MnuAnlMultiAnalisi1"),
    repeating(6, "SpotDiagram", "Detailed Spot-Diagram", 4, false, "MnuAnlSpot"),
    repeating(7, "MultiSpot", "Multi Spot-Diagram", 5, false, "MnuAnlMultiSpot"),
    repeating(8, "Spherical", "Spherical Ab./Coma", 6, false, "MnuAnlSpher"),
    repeating(9, "FieldCurvature", "Field Curvature", 7, false, "MnuAnlCurv"),
    repeating(10, "RayFan", "Ray Fans", 8, false, "MnuAnlRayFan"),
    own(11, "Seidel", "Paraxial Calculation", 9, false,
        unloadAndShowTrapped("Frmseidel1", "ERROR ! Check input data")),
    separator(12),
    own(13, "2DLayout", "2D Layout", 10, false, unloadAndShowTrapped("Frmlayout", {})),
    own(14, "3DLayout", "3D Layout", 11, false, unloadAndShowTrapped("Frmlayout3D", {})),
    separator(15),
    repeating(16, "OPDFan", "OPD Fans", 12, false, "MnuAnlOPDcurves"),
    repeating(17, "WaveFront", "WaveFront plot", 13, false, "MnuWF"),
    repeating(18, "PSF", "Diffraction PSF", 14, false, "MnuDiffPSF"),
    repeating(19, "MTF", "Diffraction MTF", 15, false, "MnuAnlDiffMTFfield"),
    repeating(20, "Interferogram", "Interferogram", 16, false, "MnuAnlInterferogram"),
    separator(21),
    repeating(22, "Optimization", "Optimization", 17, false, "MnuToolsOPT"),
    own(23, "TelDes", "Telescope Pre-Design", 18, true, opens(Opening::ShowModal, "FrmTelDes")),
};
// Guards the count only. toolbarButton also relies on each row's index being its position plus
// one, which holds because the rows are written 1 to 23 in order.
static_assert(std::size(kButtons) == ToolbarButtonCount);

} // namespace

std::span<const ToolbarButton> toolbarTable() {
    return kButtons;
}

const ToolbarButton* toolbarButton(int index) {
    // Indexes the array directly: index 11 gives kButtons[10], the Seidel button. Index 0,
    // negatives and 24 upward give nullptr.
    return index >= 1 && index <= ToolbarButtonCount ? &kButtons[index - 1] : nullptr;
}

const ToolbarButton* findToolbarKey(std::string_view key) {
    // Separators have empty keys, so without this guard an empty key would find the first
    // separator, button 4.
    if (key.empty())
        return nullptr;
    const auto it = std::find_if(std::begin(kButtons), std::end(kButtons),
                                 [&](const ToolbarButton& b) { return b.key == key; });
    return it == std::end(kButtons) ? nullptr : &*it;
}

const Command* toolbarCommand(std::string_view key) {
    const ToolbarButton* button = findToolbarKey(key);
    if (!button)
        return nullptr;
    // An own-command button returns its own command. A repeating one returns the menu row's
    // command, so the MultiSpot key runs exactly what MnuAnlMultiSpot runs,
    // WindowStep::WavelengthBoxes included. A repeats name that is missing from the menu gives
    // nullptr, just as an unknown key does.
    if (button->repeats.empty())
        return &button->command;
    const MenuItem* item = findMenuItem(button->repeats);
    return item ? &item->command : nullptr;
}

std::vector<int> analysisButtons() {
    const std::vector<std::string_view> analyses = analysisCommands();
    auto isAnalysis = [&](std::string_view control) {
        return std::find(analyses.begin(), analyses.end(), control) != analyses.end();
    };
    std::vector<int> buttons;
    for (const ToolbarButton& button : kButtons) {
        if (button.isSeparator())
            continue;
        bool opensAnalysis = false;
        // A repeated control counts when it is a direct Analysis command or when its parent is
        // one, which covers submenu items: button 18 repeats MnuDiffPSF, whose parent MnuAnlPSF is
        // in the list. An own-command button counts when some listed command opens the same
        // window, so Seidel matches MnuAnlParax through Frmseidel1. FrmTelDes matches nothing, so
        // button 23 stays out, and button 22 repeats MnuToolsOPT under Tools, so it stays out too.
        if (!button.repeats.empty())
            opensAnalysis = isAnalysis(button.repeats) || (findMenuItem(button.repeats) &&
                                                           isAnalysis(findMenuItem(button.repeats)->parent));
        else
            for (const MenuItem& item : menuTable())
                if (isAnalysis(item.control) && !button.command.window.empty() &&
                    item.command.window == button.command.window)
                    opensAnalysis = true;
        if (opensAnalysis)
            buttons.push_back(button.index);
    }
    return buttons;
}

std::vector<int> buttonsOffUntilUpdate() {
    // A literal list, not derived from kButtons or from the offAtStart flags, so it must be edited
    // by hand whenever buttons move.
    return {3, 5, 6, 7, 8, 9, 10, 12, 13, 14, 16, 19, 20};
}

} // namespace orvex::shell
