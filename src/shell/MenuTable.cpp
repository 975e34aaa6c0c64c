/*
 * Holds the frame's whole menu bar as one constant table of rows and answers questions about it.
 * Each row gives a control name, a caption, a parent menu, whether it starts disabled, and the
 * command it runs. Small constexpr builders fill in the Command fields so every row stays a
 * compile-time constant. Each lookup scans the array in menu order: findMenuItem by control name,
 * hasItems by parent, and the three list builders by the offAtStart flag and by each row's chain
 * of parents. Nothing here changes at run time, and the toolbar table reaches menu commands
 * through findMenuItem.
 */
#include "shell/MenuTable.h"

#include <algorithm>

namespace orvex::shell {
namespace {

// Base builder for every window-opening row. It sets only opening, window and step, so action
// stays None and trap stays None with an empty message unless trapped() adds them afterwards.
// Because it is constexpr, kMenu can be a constant array. It sits in an unnamed namespace, so the
// toolbar table's own opens() in its file does not clash with it.
constexpr Command opens(Opening opening, std::string_view window, WindowStep step = WindowStep::None) {
    Command c;
    c.opening = opening;
    c.window = window;
    c.step = step;
    return c;
}
// Most rows take the default step None; rows such as the three RMS modes pass a WindowStep so that
// one window serves several commands.
constexpr Command unloadAndShow(std::string_view window, WindowStep step = WindowStep::None) {
    return opens(Opening::UnloadAndShow, window, step);
}
// Used for the Edit dialogs, Best Focus and Environmental Conditions; Paste passes
// WindowStep::Paste so that it shares FrmCopyPaste with Copy.
constexpr Command unloadAndShowModal(std::string_view window, WindowStep step = WindowStep::None) {
    return opens(Opening::UnloadAndShowModal, window, step);
}
constexpr Command show(std::string_view window) {
    return opens(Opening::Show, window);
}
// Used by WaveLengths and the two Help items; like show(), it takes no step, so these rows always
// have WindowStep::None.
constexpr Command showModal(std::string_view window) {
    return opens(Opening::ShowModal, window);
}
// Builds an action-only command. Opening stays None, so isEmpty() is false only because action is
// set, and window stays empty unless preDesign fills it.
constexpr Command action(Action a) {
    Command c;
    c.action = a;
    return c;
}
// Pre-design rows carry the wizard's name in window while opening stays None. analysisWindows
// skips them because their action is not None, so a wizard never counts as an analysis window.
constexpr Command preDesign(std::string_view wizard) {
    Command c = action(Action::PreDesign);
    c.window = wizard;
    return c;
}
// Takes the command by value and returns the altered copy, so it can wrap any builder. For
// example, trapped(unloadAndShow("Frmcodding", WindowStep::FieldCurvature), Trap::Whole, ...)
// keeps the opening, window and step and only adds the trap and its message.
constexpr Command trapped(Command c, Trap trap, std::string_view message) {
    c.trap = trap;
    c.trapMessage = message;
    return c;
}

// Captions keep their blanks as the user has always seen them, doubled and trailing ones included.
constexpr MenuItem kMenu[] = {
    {"Mnufile", "&File", "", false, {}},
    {"mnuFileNew", "Create New Design", "Mnufile", false, action(Action::NewDesign)},
    {"Mnufileopen", "Open Existing Design", "Mnufile", false, action(Action::OpenDesign)},
    {"mnuFileSave", "Save Current Design", "Mnufile", true, action(Action::SaveDesign)},
    {"MnufileDiv", "-", "Mnufile", false, {}},
    {"Mnufileopenold", "Import from old Orvex version (<3.5 )", "Mnufile", false,
     action(Action::ImportDesignV3)},
    {"Mnufileopenold2", "Import from Orvex version 4.0-5.0", "Mnufile", false,
     action(Action::ImportDesignV4)},
    {"Mnufileopenold3", "Import from Orvex version 5.1-6.1", "Mnufile", false,
     action(Action::ImportDesignV5)},
    {"MnuFileDiv2", "-", "Mnufile", false, {}},
    {"MnuFileExportZemax", "Export to Zemax", "Mnufile", false, action(Action::ExportZemax)},
    {"MnufileDiv3", "-", "Mnufile", false, {}},
    {"mnuFileExit", "Exit", "Mnufile", false, action(Action::Exit)},
    {"MnuEdit", "&Edit", "", false, {}},
    {"MnuEditInsert", "Insert Surface/s", "MnuEdit", true, unloadAndShowModal("FrmInsert")},
    {"MnuEditDel", "Delete Surface/s", "MnuEdit", true, unloadAndShowModal("FrmDelete")},
    {"MnueditCopy", "Copy", "MnuEdit", true, unloadAndShowModal("FrmCopyPaste")},
    {"MnuEditPaste", "Paste", "MnuEdit", true, unloadAndShowModal("FrmCopyPaste", WindowStep::Paste)},
    {"MnuEditReverse", "Reverse", "MnuEdit", false, unloadAndShowModal("FrmReverse")},
    {"MnuEditDiv1", "-", "MnuEdit", false, {}},
    {"MnuEditSolveContact", "Solve for Edge Contact", "MnuEdit", true, unloadAndShowModal("FrmSolve")},
    {"MnuEditDiv2", "-", "MnuEdit", false, {}},
    {"MnuEditTilt", "TILT/ DECENTER", "MnuEdit", true, unloadAndShow("FrmTilt")},
    {"MnuEditDiv3", "-", "MnuEdit", false, {}},
    {"MnuEditWL", "WaveLengths", "MnuEdit", true, showModal("FrmWL")},
    {"MnuEnvCond", "Environmental Conditions", "MnuEdit", false, unloadAndShowModal("FrmEnvCond")},
    {"MnuTools", "&Tools", "", false, {}},
    {"MnuToolsOPT", "OPTIMIZATION", "MnuTools", true, unloadAndShow("FrmOpt")},
    {"MnuToolsBF", "Best Focus", "MnuTools", true, unloadAndShowModal("FrmBestFocus")},
    {"MnuToolsDiv1", "-", "MnuTools", false, {}},
    {"MnuToolsFactor", "Scale System", "MnuTools", true, action(Action::ScaleSystem)},
    {"MnuToolsFocal", "Make Focal", "MnuTools", true, action(Action::MakeFocal)},
    {"MnuToolsDiv2", "-", "MnuTools", false, {}},
    {"MnuToolsSagitta", "Sagitta Table", "MnuTools", true,
     unloadAndShow("FrmSagitta", WindowStep::SagittaTable)},
    {"MnuVolume", "ISO Element Drawing", "MnuTools", true, unloadAndShow("FrmVolume")},
    {"MnuToolDiv3", "-", "MnuTools", false, {}},
    {"MnuToolAbAll", "Aberration Allowances", "MnuTools", true,
     unloadAndShow("FrmSagitta", WindowStep::AberrationAllowances)},
    {"MnuToolDiv4", "-", "MnuTools", false, {}},
    {"MnuToolReport", "System Data Reports", "MnuTools", true, unloadAndShow("FrmReport")},
    {"MnuAnl", "&Analysis", "", false, {}},
    {"MnuAnlMultiAnalisi1", "&Multi-Analisys Plot", "MnuAnl", true, unloadAndShow("FrmMultiAnl")},
    {"MnuFileDivMultiAnalisi", "-", "MnuAnl", false, {}},
    {"MnuAnlSpot", "Detailed SpotDiagram ", "MnuAnl", true,
     unloadAndShow("frmspot", WindowStep::WavelengthBoxes)},
    {"MnuAnlStandardSpot", "Standard Spot Diagram", "MnuAnl", true,
     unloadAndShow("FrmSpotStandard", WindowStep::WavelengthBoxes)},
    {"MnuAnlMultiSpot", "Multi-SpotDiagram (through  Focus/Field)", "MnuAnl", true,
     unloadAndShow("Frmmultispot", WindowStep::WavelengthBoxes)},
    {"MnuAnMatrix", "Matrix SpotDiagram", "MnuAnl", true, unloadAndShow("FrmMatrix")},
    {"MnuAnlTotalField", "Total Field Spot Diagram", "MnuAnl", true, unloadAndShow("FrmTotalFieldSpot")},
    {"MnuRMS", "RMS Spot size versus....", "MnuAnl", true, {}},
    {"MnuRMSFocus", "...Focus", "MnuRMS", false, unloadAndShow("FrmRMS", WindowStep::RmsFocus)},
    {"MnuRMSField", "...Field", "MnuRMS", false, unloadAndShow("FrmRMS", WindowStep::RmsField)},
    {"MnuRMSWL", "...WaveLength", "MnuRMS", false, unloadAndShow("FrmRMS", WindowStep::RmsWavelength)},
    {"MnuAnDiv0", "-", "MnuAnl", false, {}},
    {"MnuAnlSpher", "Spherical Aberr. + Coma (O.S.C.)", "MnuAnl", true, unloadAndShow("Frmabsferica")},
    {"MnuAnlCurv", "Field Curvature (Sag.,Tang. and Average)", "MnuAnl", true,
     trapped(unloadAndShow("Frmcodding", WindowStep::FieldCurvature), Trap::Whole, "ERROR: check data!")},
    {"MnuAnlDist", "Distortion", "MnuAnl", true, unloadAndShow("FrmDist")},
    {"MnuAnlLatCol", "Lateral Color", "MnuAnl", true, unloadAndShow("FrmLatCol")},
    {"MnuAnlCFS", "Chromatic Focal Shift", "MnuAnl", true, unloadAndShow("FrmCFS")},
    {"MnuAnlRayFan", "Ray-Intercept curves", "MnuAnl", true, unloadAndShow("FrmRayFan")},
    {"MnuAnlDiv1", "-", "MnuAnl", false, {}},
    {"MnuAnlOPDcurves", "OPD  Curves", "MnuAnl", true, unloadAndShow("FrmOPDfan")},
    {"MnuWF", "Wave Front ", "MnuAnl", true, unloadAndShow("FrmWFront")},
    {"MnuAnlRmsWFversus", "RMS WaveFront versus...", "MnuAnl", true, {}},
    {"MnuAnlRmsWFvsWL", "...Wavelength", "MnuAnlRmsWFversus", false, unloadAndShow("FrmRMSwavefrontVSWL")},
    {"MnuAnlRmsWFvsFocus", "...Focus", "MnuAnlRmsWFversus", false, unloadAndShow("FrmRMSwavefrontVSFocus")},
    {"MnuAnlRmsWFvsField", "...Field", "MnuAnlRmsWFversus", false, unloadAndShow("FrmRMSwavefrontVSField")},
    {"MnuAnlStrehlVersus", "Strehl Ratio versus...", "MnuAnl", true, {}},
    {"MnuAnlStrehlVersusWl", "...Wavelenght", "MnuAnlStrehlVersus", false, unloadAndShow("FrmStrehlVSWaveL")},
    {"MnuAnlStrehlVersusFocus", "...Focus", "MnuAnlStrehlVersus", false, unloadAndShow("FrmStrehlVSFocus")},
    {"MnuAnlStrehlVersusField", "...Field", "MnuAnlStrehlVersus", false, unloadAndShow("FrmStrehlVSField")},
    {"MnuAnlInterferogram", "Interferogram", "MnuAnl", true, unloadAndShow("FrmInterferogram")},
    {"MnuAnlRonchiGram", "RonchiGram", "MnuAnl", true, unloadAndShow("FrmRonchi")},
    {"MnuAnlFocaultGram", "Foucault (Knife Edge test)", "MnuAnl", true, unloadAndShow("FrmFocault")},
    {"MnuZernike", "Zernike Analysis", "MnuAnl", true, unloadAndShow("FrmZernike")},
    {"MnuAnlDiv2", "-", "MnuAnl", false, {}},
    {"MnuAnlEEP", "Energy Plot ", "MnuAnl", true, {}},
    {"MnuAnlEEPGeo", "Geometrical  ", "MnuAnlEEP", false, unloadAndShow("Frmeep")},
    {"MnuAnlEEPDiff", "Diffraction   ", "MnuAnlEEP", false, unloadAndShow("FrmEEPDiff")},
    {"MnuAnlPSF", "PSF  (Point Spread Function)", "MnuAnl", true, {}},
    {"MnuAnlGeoPSF", "Geometric   PSF", "MnuAnlPSF", false, unloadAndShow("Frmpsf")},
    {"MnuDiffPSF", "Diffraction   PSF", "MnuAnlPSF", false, unloadAndShow("FrmDiffPSF")},
    {"MnuDiffTFPSF", "Diffraction Through Focus PSF", "MnuAnlPSF", false, unloadAndShow("FrmDiffrTFPSF")},
    {"MnuDiffTotalPSF", "Diffraction Total-Field PSF", "MnuAnlPSF", false, unloadAndShow("FrmDiffTotalPSF")},
    {"MnuVisualPSF", "Simulated Color Diffraction Image", "MnuAnlPSF", false, unloadAndShow("FrmVisualPSF")},
    {"MnuAnlMTF", "MTF  (Modulation Transfer Function)", "MnuAnl", true, {}},
    {"MnuAnlGeoMTFfield", "Geometric MTF          ", "MnuAnlMTF", false, unloadAndShow("FrmMTFGeoField")},
    {"MnuAnlGeoMTFsingleFreq", "Geom.  MTF versus Field", "MnuAnlMTF", false,
     unloadAndShow("FrmMTFsingleFreq")},
    {"MnuAnlGeoMTFtfocus", "Geometric Through Focus MTF", "MnuAnlMTF", false,
     unloadAndShow("FrmMTFGeotfocus")},
    {"MnuAnlDiffMTFDiv4", "-", "MnuAnlMTF", false, {}},
    {"MnuAnlDiffMTFfield", "Diffraction MTF  ", "MnuAnlMTF", false, unloadAndShow("FrmMTFfield")},
    {"MnuAnlDiffMTFvsField", "Diffraction MTF vs Field", "MnuAnlMTF", false,
     unloadAndShow("FrmMTFsingleFreqDiff")},
    {"MnuAnlDiffMTFtfocus", "Diffraction Through Focus MTF", "MnuAnlMTF", false,
     unloadAndShow("FrmMTFfocus")},
    {"MnuAnlDiv3", "-", "MnuAnl", false, {}},
    {"MnuAnlReal", "Real Rays", "MnuAnl", true, unloadAndShow("FrmRealRay")},
    {"MnuAnlParax", "Paraxial Analysis", "MnuAnl", true,
     trapped(unloadAndShow("Frmseidel1"), Trap::Show, "ERROR ! Check input data")},
    {"MnuAnlVign", "Vignetting / Relative Illumination ", "MnuAnl", true, unloadAndShow("FrmVign")},
    {"MnuAnlFootPrint", "FootPrint", "MnuAnl", true, unloadAndShow("FrmFootPrint")},
    {"MnuAnlGhost", "Ghost Analysis", "MnuAnl", true, unloadAndShow("FrmGhost")},
    {"MnuAnlDiv4", "-", "MnuAnl", false, {}},
    {"MnuAnlTransmission", "Transmission", "MnuAnl", true, unloadAndShow("FrmTransmission")},
    {"MnuCoating", "&Coating", "MnuAnl", true, {}},
    {"MnuAnlCoatTRvsANGLE", "&Transmission/Reflection VS Angle", "MnuCoating", false,
     show("FrmCOAT_TRvsANGLE")},
    {"MnuAnlCoatTRvsWL", "&Transmission/Reflection VS WaveLenght", "MnuCoating", false,
     show("FrmCOAT_TRvsWL")},
    {"MnuCoatOptimize", "&New/Optimize", "MnuCoating", false, show("FrmCoatOptimize")},
    {"MnuAnlDiv5", "-", "MnuAnl", false, {}},
    {"MnuTolerance", "Tolerance Analysis", "MnuAnl", true, {}},
    {"MnuAnlTolSensitivity", "Sensitivity", "MnuTolerance", false, unloadAndShow("FrmTolerance1")},
    {"MnuAnlDiv6", "-", "MnuAnl", false, {}},
    {"MnuAnlLayout", "2 D-Layout", "MnuAnl", true,
     trapped(unloadAndShow("Frmlayout"), Trap::Whole, "ERROR! ")},
    {"MnuAnlLayout3D", "3 D-Layout", "MnuAnl", true,
     trapped(unloadAndShow("Frmlayout3D"), Trap::Whole, "ERROR! ?")},
    {"MnuTelDes", "&Telescope Pre-Design", "", false, {}},
    {"MnuTelDesNewton", "Newtonian", "MnuTelDes", false, preDesign("Frmnewton")},
    {"MnuTelDesDiv1", "-", "MnuTelDes", false, {}},
    {"MnuTelDesTwo", "Two Mirrors", "MnuTelDes", false, {}},
    {"MnuTelDesCass", "Cassegrain                    type", "MnuTelDesTwo", false,
     preDesign("Frmcassegrain")},
    {"MnuTelDesGreg", "Gregorian (Gregory)       type", "MnuTelDesTwo", false, preDesign("Frmgregory")},
    {"MnuTelDesCouder", "Couder -Schwarzschild  type", "MnuTelDesTwo", false, preDesign("FrmCouder")},
    {"MnuTelDesDiv2", "-", "MnuTelDes", false, {}},
    {"MnuTelDesSchmidt", "Schmidt (single mirror)", "MnuTelDes", false, {}},
    {"MnuTelDesClassicSchmidt", "Schmidt Camera", "MnuTelDesSchmidt", false, preDesign("FrmSchmidt")},
    {"MnuTelDesWright", "Wright   Camera", "MnuTelDesSchmidt", false, preDesign("FrmWright")},
    {"MnuTelDesSchCass", "Schmidt-Cassegrain", "MnuTelDes", false, {}},
    {"MnuTelDesCompactSCspherical", "Compact Spherical Mirrors ", "MnuTelDesSchCass", false,
     preDesign("FrmSCassSpherical")},
    {"MnuTelDesCompactSC", "Compact Aspherical Mirrors", "MnuTelDesSchCass", false, preDesign("FrmSchCass")},
    {"MnuTelDesCompactDivision", "-", "MnuTelDesSchCass", false, {}},
    {"MnuTelDesBaker", "Non Compact  (Baker-Schmidt type)", "MnuTelDesSchCass", false, preDesign("FrmBaker")},
    {"MnuTelDesMonocentric", "Non Compact Monocentric ", "MnuTelDesSchCass", false,
     preDesign("FrmMonocentric")},
    {"MnuTelDesDiv3", "-", "MnuTelDes", false, {}},
    {"MnuTelDesMaksutov", "Maksutov (single mirror)", "MnuTelDes", false, preDesign("FrmMak")},
    {"MnuTelDesMakCass", "Maksutov-Cassegrain ", "MnuTelDes", false, preDesign("FrmMakCass")},
    {"MnuTelDesDiv4", "-", "MnuTelDes", false, {}},
    {"MnuTelDesLurie", "Lurie-Houghton (single  mirror)", "MnuTelDes", false, {}},
    {"MnuTelDesLurieSpher", "All spherical Lurie-Houghton ", "MnuTelDesLurie", false, preDesign("FrmLurie")},
    {"MnuTelDesLurieAspheric", "Aspheric Lurie-Houghton", "MnuTelDesLurie", false,
     preDesign("FrmLurieAspheric")},
    {"MnuTelDesHCass", "Houghton-Cassegrain", "MnuTelDes", false, {}},
    {"MnuTelDesHCassSpher", "All spherical Houghton-Cassegrain ", "MnuTelDesHCass", false,
     preDesign("FrmHCass")},
    {"MnuTelDesHCassAspher", "Aspheric Houghton-Cassegrain ", "MnuTelDesHCass", false,
     preDesign("FrmHCassAsf")},
    {"MnuTelDesDiv5", "-", "MnuTelDes", false, {}},
    {"MnuTelDesDoubl", "Doublet", "MnuTelDes", false, preDesign("FrmDoublet")},
    {"MnuTelDesTripl", "Triplet", "MnuTelDes", false, preDesign("FrmTriplet")},
    {"Mnuglass", "&Glass Diagrams", "", false, {}},
    {"MnuGlassNdVd", "Nd-Vd Diagram", "Mnuglass", false, unloadAndShow("FrmGlassNdVd")},
    {"MnuGlassPfe", "Relative Partial Dispersion Diagram", "Mnuglass", false, unloadAndShow("FrmGlassPFE")},
    {"MnuGlassPversusP", "P - P Diagram", "Mnuglass", false, unloadAndShow("FrmPvsP")},
    {"MnuGlassDispVSWL", "Dispersion vs WaveLenght ", "Mnuglass", false, unloadAndShow("FrmDispVsWL")},
    {"MnuGlassTransmVSWL", "Transmission vs WaveLenght", "Mnuglass", false, unloadAndShow("FrmTransmVSWL")},
    {"MnuGlassView", "Glass Catalog", "Mnuglass", false, unloadAndShow("FrmGlassData")},
    {"MnuWindows", "&Windows", "", false, {}},
    {"MnuWinCascade", "Cascade", "MnuWindows", false, action(Action::Cascade)},
    {"MnuWinTile", "Tile", "MnuWindows", false, action(Action::Tile)},
    {"MnuWinArrangeIcons", "Arrrange Icons", "MnuWindows", false, action(Action::ArrangeIcons)},
    {"MnuHelp", "&?", "", false, {}},
    {"MnuHelpGuidaDati", "Help", "MnuHelp", false, showModal("Frmguidadati")},
    {"mnuHelpAbout", "About...", "MnuHelp", false, showModal("Frmabout")},
};

} // namespace

// The array converts to a span over all its rows in table order, with no copy; the span stays
// valid for the whole run because kMenu is a static constant.
std::span<const MenuItem> menuTable() {
    return kMenu;
}

// Linear search comparing whole string_views, so case and blanks must match exactly; with
// duplicate names only the first row would be found. An empty name matches nothing because every
// row has a control, and this is what ends the parent walk in analysisWindows at a menu-bar menu.
const MenuItem* findMenuItem(std::string_view control) {
    const auto it = std::find_if(std::begin(kMenu), std::end(kMenu),
                                 [&](const MenuItem& item) { return item.control == control; });
    return it == std::end(kMenu) ? nullptr : &*it;
}

// True for each menu-bar menu and for submenu rows such as MnuRMS or MnuAnlPSF; false for commands
// and separators. An empty name returns true, because the menu-bar menus themselves have an empty
// parent.
bool hasItems(std::string_view control) {
    return std::any_of(std::begin(kMenu), std::end(kMenu),
                       [&](const MenuItem& item) { return item.parent == control; });
}

// Takes only direct children of MnuAnl, so a flagged submenu row such as MnuRMS or MnuAnlPSF
// stands in for its items, whose own offAtStart is false. Separators are unflagged and never
// appear, while the Coating and Tolerance submenu rows are included. To test a submenu's item, a
// caller must check the item's parent against this list, as analysisButtons does.
std::vector<std::string_view> analysisCommands() {
    std::vector<std::string_view> controls;
    for (const MenuItem& item : kMenu)
        if (item.offAtStart && item.parent == "MnuAnl")
            controls.push_back(item.control);
    return controls;
}

// Lists every flagged row in table order across all menus, from Save in File through the Analysis
// entries. Submenu rows appear in place of their items, since rows inside submenus carry false.
// Menu-bar menus and separators are never flagged, so they never appear.
std::vector<std::string_view> commandsNeedingDesign() {
    std::vector<std::string_view> controls;
    for (const MenuItem& item : kMenu)
        if (item.offAtStart)
            controls.push_back(item.control);
    return controls;
}

std::vector<std::string_view> analysisWindows() {
    // An item belongs to the Analysis menu when its chain of parents reaches it; the coating windows
    // compute from their own layers, not from the design.
    const auto within = [](const MenuItem& item, std::string_view menu) {
        // Starts at the item itself and climbs one parent per step. For MnuRMSFocus, the first
        // test sees parent MnuRMS; the walk then moves to the MnuRMS row, whose parent MnuAnl
        // matches. At a menu-bar menu the parent is empty, findMenuItem returns nullptr, and the
        // loop ends with false.
        for (const MenuItem* at = &item; at; at = findMenuItem(at->parent))
            if (at->parent == menu)
                return true;
        return false;
    };
    std::vector<std::string_view> windows;
    // Four tests in turn: the row opens a window; it runs no action, so pre-design wizards drop
    // out; it sits somewhere under Analysis; and it is not under Coating. The final find keeps
    // only the first row for each window: FrmRMS is opened by three RMS rows but is listed once,
    // at the place of ...Focus.
    for (const MenuItem& item : kMenu)
        if (!item.command.window.empty() && item.command.action == Action::None && within(item, "MnuAnl") &&
            !within(item, "MnuCoating") &&
            std::find(windows.begin(), windows.end(), item.command.window) == windows.end())
            windows.push_back(item.command.window);
    // Windows come out in the order each first appears in the table, beginning with FrmMultiAnl.
    return windows;
}

} // namespace orvex::shell
