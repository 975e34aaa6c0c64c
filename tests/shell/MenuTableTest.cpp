/*
 * Checks the shell's static menu table against fixed expectations: which commands start disabled
 * until the first design update, that the item tree is well formed, which pre-design command opens
 * which wizard, and how each command opens its window. commandsNeedingDesign returns control
 * names, findMenuItem looks an item up by its exact control name, and menuTable exposes every item
 * in order so a test can walk it. The tests only read the table, so they can run in any order.
 */
#include "shell/MenuTable.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

using namespace orvex::shell;

namespace {

// The commands the update enables, as that update names them.
const std::vector<std::pair<std::string, std::string>> kNeedDesign = {
    {"mnuFileSave", "Save Current Design"},
    {"MnuEditInsert", "Insert Surface/s"},
    {"MnuEditDel", "Delete Surface/s"},
    {"MnueditCopy", "Copy"},
    {"MnuEditPaste", "Paste"},
    {"MnuEditSolveContact", "Solve for Edge Contact"},
    {"MnuEditTilt", "TILT/ DECENTER"},
    {"MnuEditWL", "WaveLengths"},
    {"MnuToolsOPT", "OPTIMIZATION"},
    {"MnuToolsBF", "Best Focus"},
    {"MnuToolsFactor", "Scale System"},
    {"MnuToolsFocal", "Make Focal"},
    {"MnuToolsSagitta", "Sagitta Table"},
    {"MnuVolume", "ISO Element Drawing"},
    {"MnuToolAbAll", "Aberration Allowances"},
    {"MnuToolReport", "System Data Reports"},
    {"MnuAnlMultiAnalisi1", "&Multi-Analisys Plot"},
    {"MnuAnlSpot", "Detailed SpotDiagram "},
    {"MnuAnlStandardSpot", "Standard Spot Diagram"},
    {"MnuAnlMultiSpot", "Multi-SpotDiagram (through  Focus/Field)"},
    {"MnuAnMatrix", "Matrix SpotDiagram"},
    {"MnuAnlTotalField", "Total Field Spot Diagram"},
    {"MnuRMS", "RMS Spot size versus...."},
    {"MnuAnlSpher", "Spherical Aberr. + Coma (O.S.C.)"},
    {"MnuAnlCurv", "Field Curvature (Sag.,Tang. and Average)"},
    {"MnuAnlDist", "Distortion"},
    {"MnuAnlLatCol", "Lateral Color"},
    {"MnuAnlCFS", "Chromatic Focal Shift"},
    {"MnuAnlRayFan", "Ray-Intercept curves"},
    {"MnuAnlOPDcurves", "OPD  Curves"},
    {"MnuWF", "Wave Front "},
    {"MnuAnlRmsWFversus", "RMS WaveFront versus..."},
    {"MnuAnlStrehlVersus", "Strehl Ratio versus..."},
    {"MnuAnlInterferogram", "Interferogram"},
    {"MnuAnlRonchiGram", "RonchiGram"},
    {"MnuAnlFocaultGram", "Foucault (Knife Edge test)"},
    {"MnuZernike", "Zernike Analysis"},
    {"MnuAnlEEP", "Energy Plot "},
    {"MnuAnlPSF", "PSF  (Point Spread Function)"},
    {"MnuAnlMTF", "MTF  (Modulation Transfer Function)"},
    {"MnuAnlReal", "Real Rays"},
    {"MnuAnlParax", "Paraxial Analysis"},
    {"MnuAnlVign", "Vignetting / Relative Illumination "},
    {"MnuAnlFootPrint", "FootPrint"},
    {"MnuAnlGhost", "Ghost Analysis"},
    {"MnuAnlTransmission", "Transmission"},
    {"MnuCoating", "&Coating"},
    {"MnuTolerance", "Tolerance Analysis"},
    {"MnuAnlLayout", "2 D-Layout"},
    {"MnuAnlLayout3D", "3 D-Layout"},
};

} // namespace

// The expected list holds fifty pairs, and the comparison goes by position, so both a missing
// command and a reordered one are caught.
TEST(MenuTable, FiftyCommandsWaitForTheFirstUpdate) {
    const auto off = commandsNeedingDesign();
    // ASSERT stops the test on a wrong count because the loop below indexes kNeedDesign by the
    // same position and would read past its fifty entries if the returned list were longer.
    ASSERT_EQ(off.size(), 50u);
    for (std::size_t i = 0; i < off.size(); ++i) {
        // Control names and captions are compared exactly, so odd capitals such as MnueditCopy and
        // trailing spaces such as "Detailed SpotDiagram " must match character for character.
        EXPECT_EQ(off[i], kNeedDesign[i].first);
        const MenuItem* item = findMenuItem(kNeedDesign[i].first);
        // Streaming the control name makes a failed lookup report which entry was missing.
        ASSERT_NE(item, nullptr) << kNeedDesign[i].first;
        EXPECT_EQ(item->caption, kNeedDesign[i].second);
    }
    // MnuEditReverse and MnuEnvCond are not in the expected list, and both start enabled.
    EXPECT_FALSE(findMenuItem("MnuEditReverse")->offAtStart);
    EXPECT_FALSE(findMenuItem("MnuEnvCond")->offAtStart);
    // Items inside a disabled submenu are not disabled themselves.
    EXPECT_FALSE(findMenuItem("MnuRMSFocus")->offAtStart);
}

// Walks the table once, in order, and adds each control to the set only after it is checked, so a
// parent found in the set is also proven to come before its children.
TEST(MenuTable, TreeIsWellFormed) {
    std::set<std::string_view> controls;
    std::vector<std::string_view> topMenus;
    for (const MenuItem& item : menuTable()) {
        // insert(...).second is false when the name is already present, which flags a duplicate
        // control.
        EXPECT_TRUE(controls.insert(item.control).second) << "duplicate " << item.control;
        // An empty parent marks a top-level menu, and its caption is collected to compare with the
        // menu bar order below.
        if (item.parent.empty())
            topMenus.push_back(item.caption);
        else
            EXPECT_TRUE(controls.count(item.parent)) << item.control << " comes before its menu";
        // A container is an item that other items name as their parent. Separators and containers
        // carry no command, every other item must carry one, and no item may be both a separator
        // and a container.
        const bool container = hasItems(item.control);
        if (item.isSeparator() || container)
            EXPECT_TRUE(item.command.isEmpty()) << item.control;
        else
            EXPECT_FALSE(item.command.isEmpty()) << item.control;
        EXPECT_FALSE(item.isSeparator() && container);
    }
    EXPECT_EQ(topMenus,
              (std::vector<std::string_view>{"&File", "&Edit", "&Tools", "&Analysis", "&Telescope Pre-Design",
                                             "&Glass Diagrams", "&Windows", "&?"}));
    // The set size equals the table size only if no insert was refused, which confirms once more
    // that every control name is unique.
    EXPECT_EQ(controls.size(), menuTable().size());
}

// Gathers every PreDesign command in table order, paired with the window it opens, so the
// comparison checks both the eighteen wizard pairings and their order in the menu.
TEST(MenuTable, EighteenPreDesignCommandsAndTheirWizards) {
    const std::vector<std::pair<std::string_view, std::string_view>> expected = {
        {"MnuTelDesNewton", "Frmnewton"},
        {"MnuTelDesCass", "Frmcassegrain"},
        {"MnuTelDesGreg", "Frmgregory"},
        {"MnuTelDesCouder", "FrmCouder"},
        {"MnuTelDesClassicSchmidt", "FrmSchmidt"},
        {"MnuTelDesWright", "FrmWright"},
        {"MnuTelDesCompactSCspherical", "FrmSCassSpherical"},
        {"MnuTelDesCompactSC", "FrmSchCass"},
        {"MnuTelDesBaker", "FrmBaker"},
        {"MnuTelDesMonocentric", "FrmMonocentric"},
        {"MnuTelDesMaksutov", "FrmMak"},
        {"MnuTelDesMakCass", "FrmMakCass"},
        {"MnuTelDesLurieSpher", "FrmLurie"},
        {"MnuTelDesLurieAspheric", "FrmLurieAspheric"},
        {"MnuTelDesHCassSpher", "FrmHCass"},
        {"MnuTelDesHCassAspher", "FrmHCassAsf"},
        {"MnuTelDesDoubl", "FrmDoublet"},
        {"MnuTelDesTripl", "FrmTriplet"},
    };
    std::vector<std::pair<std::string_view, std::string_view>> found;
    for (const MenuItem& item : menuTable())
        if (item.command.action == Action::PreDesign) {
            found.emplace_back(item.control, item.command.window);
            // Every pre-design command is enabled from the start, unlike the fifty commands listed
            // in kNeedDesign.
            EXPECT_FALSE(item.offAtStart);
        }
    EXPECT_EQ(found, expected);
}

// Each case pins down one command's whole recipe: how its window is opened (modal, plain, or
// unloaded first), which window it is, the extra step run on it, which part of the command is
// trapped, and the message shown when the trap fires.
TEST(MenuTable, CommandsOpenTheirWindowsTheWayEachIsMeantTo) {
    struct Case {
        std::string_view control;
        std::string_view caption;
        Opening opening;
        std::string_view window;
        WindowStep step;
        Trap trap;
        std::string_view message;
    };
    // The last case, MnuWinArrangeIcons, opens no window, so all of its command fields stay at
    // None or empty.
    const Case cases[] = {
        {"MnuEditWL", "WaveLengths", Opening::ShowModal, "FrmWL", WindowStep::None, Trap::None, ""},
        {"MnuEditReverse", "Reverse", Opening::UnloadAndShowModal, "FrmReverse", WindowStep::None, Trap::None,
         ""},
        {"MnuEditPaste", "Paste", Opening::UnloadAndShowModal, "FrmCopyPaste", WindowStep::Paste, Trap::None,
         ""},
        {"MnuEditTilt", "TILT/ DECENTER", Opening::UnloadAndShow, "FrmTilt", WindowStep::None, Trap::None,
         ""},
        {"MnuAnlSpot", "Detailed SpotDiagram ", Opening::UnloadAndShow, "frmspot",
         WindowStep::WavelengthBoxes, Trap::None, ""},
        {"MnuRMSField", "...Field", Opening::UnloadAndShow, "FrmRMS", WindowStep::RmsField, Trap::None, ""},
        {"MnuToolAbAll", "Aberration Allowances", Opening::UnloadAndShow, "FrmSagitta",
         WindowStep::AberrationAllowances, Trap::None, ""},
        {"MnuAnlCurv", "Field Curvature (Sag.,Tang. and Average)", Opening::UnloadAndShow, "Frmcodding",
         WindowStep::FieldCurvature, Trap::Whole, "ERROR: check data!"},
        {"MnuAnlParax", "Paraxial Analysis", Opening::UnloadAndShow, "Frmseidel1", WindowStep::None,
         Trap::Show, "ERROR ! Check input data"},
        {"MnuAnlLayout", "2 D-Layout", Opening::UnloadAndShow, "Frmlayout", WindowStep::None, Trap::Whole,
         "ERROR! "},
        {"MnuAnlLayout3D", "3 D-Layout", Opening::UnloadAndShow, "Frmlayout3D", WindowStep::None, Trap::Whole,
         "ERROR! ?"},
        {"MnuAnlGeoMTFfield", "Geometric MTF          ", Opening::UnloadAndShow, "FrmMTFGeoField",
         WindowStep::None, Trap::None, ""},
        {"MnuAnlCoatTRvsWL", "&Transmission/Reflection VS WaveLenght", Opening::Show, "FrmCOAT_TRvsWL",
         WindowStep::None, Trap::None, ""},
        {"MnuGlassView", "Glass Catalog", Opening::UnloadAndShow, "FrmGlassData", WindowStep::None,
         Trap::None, ""},
        {"MnuHelpGuidaDati", "Help", Opening::ShowModal, "Frmguidadati", WindowStep::None, Trap::None, ""},
        {"mnuHelpAbout", "About...", Opening::ShowModal, "Frmabout", WindowStep::None, Trap::None, ""},
        {"MnuWinArrangeIcons", "Arrrange Icons", Opening::None, "", WindowStep::None, Trap::None, ""},
    };
    for (const Case& c : cases) {
        const MenuItem* item = findMenuItem(c.control);
        ASSERT_NE(item, nullptr) << c.control;
        EXPECT_EQ(item->caption, c.caption) << c.control;
        EXPECT_EQ(item->command.opening, c.opening) << c.control;
        EXPECT_EQ(item->command.window, c.window) << c.control;
        EXPECT_EQ(item->command.step, c.step) << c.control;
        EXPECT_EQ(item->command.trap, c.trap) << c.control;
        EXPECT_EQ(item->command.trapMessage, c.message) << c.control;
    }
    // Commands that run a procedure instead of opening a window are told apart by their action.
    EXPECT_EQ(findMenuItem("mnuFileExit")->command.action, Action::Exit);
    EXPECT_EQ(findMenuItem("MnuToolsFocal")->command.action, Action::MakeFocal);
    // Lookup is case-sensitive: the lower-case spelling of mnuFileExit finds nothing.
    EXPECT_EQ(findMenuItem("mnufileexit"), nullptr);
}
