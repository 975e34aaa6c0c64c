/*
 * Opens the Schmidt-family predesign wizards from their menu commands, types worked-example
 * inputs, runs the calculation buttons, and checks the result labels, which OK buttons are
 * enabled, and what each OK hands to the shared workspace lens and `frmdati` grid. The `kWizards`
 * table drives most tests. `openWizard` opens an entry's window and types its inputs, and
 * `calculate` then clicks its buttons. Tests pick entries by position: 0 Schmidt, 1 Wright, 2
 * compact SC, 3 spherical SC, 4 Baker, 5 monocentric. Reordering the table therefore changes what
 * each test checks. Every check on a label or dialog compares exact strings, spacing included.
 */
#include "WizardTestSupport.h"

#include "core/LensSystemAccess.h"
#include "predesign/GlassChoice.h"
#include "predesign/windows/FrmBaker.h"
#include "predesign/windows/FrmMonocentric.h"
#include "predesign/windows/FrmSCassSpherical.h"
#include "predesign/windows/FrmSchCass.h"
#include "predesign/windows/FrmSchmidt.h"
#include "predesign/windows/FrmTelDes.h"
#include "predesign/windows/SchmidtWindows.h"

#include <QComboBox>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionComboBox>

#include <functional>

#include <vector>

using namespace orvex;
using namespace orvex::predesign;
using orvex::platform::windows;

namespace {

// How one corrector wizard is opened and made to calculate the worked example of its kind.
struct Wizard {
    // Menu command handed to `open`, which opens the wizard as the user would from the menu.
    const char* command;
    // Window name `open` expects for the command.
    const char* window;
    // Text box name mapped to the value typed into it. Map keys are unique, so each box is typed
    // once.
    std::map<std::string, std::string> inputs;
    std::vector<const char*> calculations; // the buttons, in the order they run
};

// Only the compact SC entry has two calculation steps, the layout and then the corrector. Its
// corrector button is disabled until the layout has been calculated.
const Wizard kWizards[] = {
    {"MnuTelDesClassicSchmidt",
     "FrmSchmidt",
     {{"Text1", "500"}, {"Text2", "200"}, {"Text3", "20"}},
     {"Command1"}},
    {"MnuTelDesWright",
     "FrmWright",
     {{"Text1", "1000"}, {"Text2", "200"}, {"Text3", "50"}, {"Text7", "150"}, {"Text8", "1000"}},
     {"Command1"}},
    {"MnuTelDesCompactSC",
     "FrmSchCass",
     {{"Text1", "2000"},
      {"Text2", "500"},
      {"Text3", "200"},
      {"Text4", "150"},
      {"Text5", "20"},
      {"Text7", "5"},
      {"Text8", "380"}},
     {"Command1Cass", "Command4Corr"}},
    {"MnuTelDesCompactSCspherical",
     "FrmSCassSpherical",
     {{"Text1", "2000"},
      {"Text2", "400"},
      {"Text3", "200"},
      {"Text4", "150"},
      {"Text5", "20"},
      {"Text7", "5"}},
     {"Command1Cass"}},
    {"MnuTelDesBaker",
     "FrmBaker",
     {{"Text1", "500"}, {"Text3", "100"}, {"Text4", "100"}, {"Text5", "10"}, {"Text7", "5"}},
     {"Command1Cass"}},
    {"MnuTelDesMonocentric",
     "FrmMonocentric",
     {{"Text1", "2000"}, {"Text3", "200"}, {"Text4", "200"}, {"Text5", "20"}, {"Text7", "5"}},
     {"Command1Cass"}},
};

class SchmidtCassegrainWizards : public test::WizardTest {
  protected:
    void SetUp() override {
        WizardTest::SetUp();
        // Runs after the base setup, so each test starts from the base workspace with the Schmidt
        // windows registered on top.
        registerSchmidtWindows();
    }

    SchmidtFrame* openWizard(const Wizard& w) {
        // `qobject_cast` yields null when the opened window is missing or is not a `SchmidtFrame`.
        // Inputs are typed only on success, and callers turn a null into an `ASSERT_NE` failure.
        auto* wizard = qobject_cast<SchmidtFrame*>(open(w.command, w.window));
        if (wizard)
            type(wizard, w.inputs);
        return wizard;
    }

    static void calculate(QWidget* wizard, const Wizard& w) {
        // Clicks in table order, because a later button, such as the compact SC corrector, is
        // enabled only by the one before it.
        for (const char* button : w.calculations)
            click(wizard, button);
    }

    // Types an index for "DIRECT", as the user does after the notice.
    static void typeDirectIndex(SchmidtFrame* wizard, const char* index) {
        // Choosing DIRECT shows a notice and empties `TextInd`, so the index must be set after the
        // choice or it would be wiped.
        choose(wizard->ComboCatalog, "DIRECT");
        wizard->TextInd->setText(QString::fromLatin1(index));
    }
};

} // namespace

// The four Schmidt-Cassegrain wizards are checked in one loop. Each must open with one e-line
// wavelength and N-BK7, have every wavelength entry fit its box, and offer no OK before a
// calculation.
TEST_F(SchmidtCassegrainWizards, EachOpensFromItsMenuItemAndItsSelectorButton) {
    struct Case {
        const char* command;
        const char* window;
        int selectorButton;
        const char* caption;
    };
    const Case cases[] = {
        {"MnuTelDesCompactSCspherical", "FrmSCassSpherical", 0,
         "Conpact Schmidt-Cassegrain with  spherical mirrors"},
        {"MnuTelDesCompactSC", "FrmSchCass", 1, "Compact Schmidt-Cassegrain type  - Predesign -"},
        {"MnuTelDesBaker", "FrmBaker", 2, "Flat-field Schmidt-Cassegrain  (Baker-Schmidt type) - PREDESIGN"},
        {"MnuTelDesMonocentric", "FrmMonocentric", 3, "Anastigmatic Monocentric  Schmidt-Cassegrain type"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.window);
        // Preset to 3 so the check below proves that opening resets the lens to a single
        // wavelength.
        workspace().lens.WLCount = 3;
        auto* wizard = qobject_cast<SchmidtFrame*>(open(c.command, c.window));
        ASSERT_NE(wizard, nullptr);
        EXPECT_EQ(wizard->windowTitle(), c.caption);
        EXPECT_EQ(workspace().lens.WLCount, 1);
        EXPECT_EQ(wizard->ComboWL->currentText(), "0.5460  (e  line)");
        // Shown whole, its closing bracket included, as every other line of the list.
        wizard->show();
        // The width available for text comes from the style's edit-field rectangle rather than the
        // widget width, so the drop arrow and frame are left out.
        QStyleOptionComboBox option;
        option.initFrom(wizard->ComboWL);
        const int room =
            wizard->ComboWL->style()
                ->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, wizard->ComboWL)
                .width();
        // Each entry's rendered advance, measured with the combo's own font, must not exceed that
        // room.
        for (int i = 0; i < wizard->ComboWL->count(); ++i)
            EXPECT_LE(wizard->ComboWL->fontMetrics().horizontalAdvance(wizard->ComboWL->itemText(i)), room)
                << wizard->ComboWL->itemText(i).toStdString();
        EXPECT_EQ(wizard->ComboGlass->currentText(), "N-BK7");
        EXPECT_EQ(workspace().lens.GlassSchott[1], "N-BK7");
        // Index of N-BK7 at the e line, within 1e-3 of 1.5187.
        EXPECT_NEAR(wizard->TextInd->text().toDouble(), 1.5187, 1e-3);
        EXPECT_FALSE(anyOkEnabled(wizard));

        // Opens the same window through the `FrmTelDes` selector, using its `Command4` group at
        // this case's button index.
        clickSelector(&FrmTelDes::Command4, c.selectorButton);
        EXPECT_TRUE(windows().isLoaded(QString::fromLatin1(c.window)));
    }
    // Baker-Schmidt's catalogs CORNING and HOYA start on their second glass.
    auto* baker = qobject_cast<FrmBaker*>(open("MnuTelDesBaker", FrmBaker::Name));
    ASSERT_NE(baker, nullptr);
    // With HOYA chosen, the glass list lands on index 1 and no dialog appears.
    choose(baker->ComboCatalog, "HOYA");
    EXPECT_EQ(baker->ComboGlass->currentIndex(), 1);
    EXPECT_TRUE(dialogs.shown().isEmpty());
}

// Worked compact example. The layout step fills the mirror labels, the corrector step with a typed
// index of 1.5187 fills the profile labels, and `CommandOKAsfPrim` hands over a five-surface
// system.
TEST_F(SchmidtCassegrainWizards, CompactWorkedExampleFromTheMenuToTheLensData) {
    auto* w = qobject_cast<FrmSchCass*>(openWizard(kWizards[2]));
    ASSERT_NE(w, nullptr);
    // Corrector step is unavailable until `Command1Cass` has produced a layout.
    EXPECT_FALSE(w->Command4Corr->isEnabled());
    click(w, "Command1Cass");
    EXPECT_EQ(label(w, "Label16"), "-370.000");
    EXPECT_EQ(label(w, "Label15"), "-346.666");
    EXPECT_EQ(label(w, "Label17"), "55.70");
    EXPECT_EQ(label(w, "Label19"), "520.000");
    typeDirectIndex(w, "1.5187");
    click(w, "Command4Corr");
    EXPECT_EQ(label(w, "Label28"), "0.82391");
    // Values after the corrector step, compared as formatted text, so a change in decimals fails
    // the test.
    EXPECT_EQ(label(w, "Label51"), "-1.17242");
    EXPECT_EQ(label(w, "Label59"), "1.30551");
    // `Label52` shows 0.61020. It is later handed over as `Conic[4] == 0.6102`.
    EXPECT_EQ(label(w, "Label52"), "0.61020");
    EXPECT_EQ(label(w, "Label53"), "Sphere");
    EXPECT_EQ(label(w, "Label66"), "1.27355");
    EXPECT_EQ(label(w, "Label67"), "0.56970");
    EXPECT_EQ(label(w, "Label68"), "-0.07781");
    EXPECT_EQ(label(w, "Label30"), "-83788.231");
    EXPECT_EQ(label(w, "Label54"), "-52879.063");
    EXPECT_EQ(label(w, "Label45"), "-54206.138");
    // `Text11` is filled from `Label59` (1.30551), so the user starts from the calculated value.
    EXPECT_EQ(w->Text11->text(), "1.30551");

    // Preset to 9 to show that the handover clears the obstruction on surface 3 to 0.
    workspace().lens.ObsInner[3] = 9;
    click(w, "CommandOKAsfPrim");
    const LensSystem& lens = workspace().lens;
    const GridModel& grid = workspace().frmdati.MSFlexGrid1;
    EXPECT_EQ(lens.SurfaceCount, 5);
    EXPECT_EQ(grid.text(1, 5), "DIRECT");
    EXPECT_EQ(grid.text(1, 6), "1.5187");
    EXPECT_EQ(grid.text(3, 7), "OBS.SCREEN");
    EXPECT_EQ(grid.text(4, 7), "CONIC");
    EXPECT_EQ(lens.Conic[4], 0.6102);
    EXPECT_EQ(lens.ObsInner[3], 0);
    EXPECT_EQ(workspace().frmdati.Text1.text(), "100");
    // Effective focal length of the handed-over system must come within 200 of the typed focal
    // length of 2000.
    EXPECT_NEAR(workspace().paraxial.Efl, 2000, 200);
}

// A new layout calculation invalidates the corrector. It disables every OK and leaves the
// corrector button enabled. A failed layout disables the corrector button too.
TEST_F(SchmidtCassegrainWizards, ANewLayoutWaitsForTheCorrectorStep) {
    auto* w = qobject_cast<FrmSchCass*>(openWizard(kWizards[2]));
    ASSERT_NE(w, nullptr);
    calculate(w, kWizards[2]);
    // Both calculation steps have run, so the both-mirrors OK is available.
    ASSERT_TRUE(w->CommandBothAsf->isEnabled());
    type(w, {{"Text1", "2400"}});
    click(w, "Command1Cass");
    EXPECT_FALSE(anyOkEnabled(w));
    EXPECT_TRUE(w->Command4Corr->isEnabled());
    click(w, "Command4Corr");
    EXPECT_TRUE(w->CommandOKAsfSec->isEnabled());
    // An empty focal length makes the layout step fail with "Data Input ERROR! ".
    type(w, {{"Text1", ""}});
    click(w, "Command1Cass");
    EXPECT_EQ(dialogs.texts().back(), "Data Input ERROR! ");
    EXPECT_FALSE(w->Command4Corr->isEnabled());
    EXPECT_FALSE(anyOkEnabled(w));
}

// A choice of glass, wavelength or typed index made after a calculation would hand over one glass with
// another's profile: every corrector wizard waits for the next calculation.
TEST_F(SchmidtCassegrainWizards, AGlassChangeAfterCalculatingDisablesOk) {
    for (const Wizard& wizard : kWizards) {
        SCOPED_TRACE(wizard.window);
        SchmidtFrame* w = openWizard(wizard);
        ASSERT_NE(w, nullptr);
        // Each change is applied to a freshly calculated wizard, so every one is shown to disable
        // OK on its own.
        const auto changes = std::vector<std::function<void()>>{
            [&] { choose(w->ComboCatalog, "OHARA"); },
            [&] { choose(w->ComboGlass, w->ComboGlass->itemText(3)); },
            [&] { choose(w->ComboWL, "0.4861  (F  line)"); }, [&] { typeDirectIndex(w, "1.6"); },
            [&] { w->TextInd->setText("1.61"); }};
        for (const auto& change : changes) {
            calculate(w, wizard);
            ASSERT_TRUE(anyOkEnabled(w));
            change();
            EXPECT_FALSE(anyOkEnabled(w));
        }
        // Surface count is recorded so that clicking the disabled OK buttons is shown to change
        // nothing.
        const int surfaces = workspace().lens.SurfaceCount;
        for (QPushButton* ok : w->okButtons())
            ok->click(); // disabled: nothing happens
        EXPECT_EQ(workspace().lens.SurfaceCount, surfaces);
    }
}

// After a good calculation, the case's change is made and the calculations rerun. Each wizard must
// then show its own error text and disable OK.
TEST_F(SchmidtCassegrainWizards, AnEmptyIndexOrAFailureLeavesOkDisabled) {
    struct Case {
        int wizard;
        std::map<std::string, std::string> change;
        const char* index; // typed for DIRECT; nullptr keeps the catalog glass
        const char* message;
    };
    // The first field indexes `kWizards`. An empty typed index, or 0.5 for Baker, is refused with
    // "Invalid Index value!". Bad geometry gives each wizard's own message, whose spacing differs
    // between wizards.
    const Case cases[] = {{2, {}, "", "Invalid Index value!"},
                          {3, {}, "", "Invalid Index value!"},
                          {5, {}, "", "Invalid Index value!"},
                          {4, {}, "0.5", "Invalid Index value!"},
                          {3, {{"Text1", ""}}, nullptr, "Data input ERROR ! "},
                          {4, {{"Text4", "500"}}, nullptr, "Data input ERROR ! "},
                          {5, {{"Text4", "2000"}}, nullptr, "Data input ERROR!"},
                          {2, {{"Text8", ""}}, nullptr, "ERROR! "}};
    for (const Case& c : cases) {
        const Wizard& wizard = kWizards[c.wizard];
        SCOPED_TRACE(wizard.window);
        SchmidtFrame* w = openWizard(wizard);
        ASSERT_NE(w, nullptr);
        calculate(w, wizard);
        ASSERT_TRUE(anyOkEnabled(w));
        if (c.index)
            typeDirectIndex(w, c.index);
        type(w, c.change);
        // Cleared so that `back()` is a message from this rerun, not from an earlier step.
        dialogs.clear();
        // Only enabled buttons are clicked, because a failed first step can disable the corrector
        // button that follows it.
        for (const char* button : wizard.calculations)
            if (w->findChild<QPushButton*>(QString::fromLatin1(button))->isEnabled())
                w->findChild<QPushButton*>(QString::fromLatin1(button))->click();
        EXPECT_EQ(dialogs.texts().back(), c.message);
        EXPECT_FALSE(anyOkEnabled(w));
    }
}

// Schmidt camera calculated at the F line hands over that wavelength. It also hands over the N-BK7
// index that `correctorIndices` gives for 0.48613 from the workspace's glass registers.
TEST_F(SchmidtCassegrainWizards, TheSchmidtCameraHandsOverTheWavelengthChosen) {
    SchmidtFrame* w = openWizard(kWizards[0]);
    ASSERT_NE(w, nullptr);
    choose(w->ComboWL, "0.4861  (F  line)");
    calculate(w, kWizards[0]);
    click(w, "CommandOK");
    glass::GlassRegisters regs = workspace().glassRegisters;
    const double fLine = correctorIndices("SCHOTT", "N-BK7", {0.48613f}, regs).front();
    EXPECT_FLOAT_EQ(workspace().lens.WL[1], 0.48613f);
    EXPECT_DOUBLE_EQ(workspace().lens.IndexWL1[1], fLine);
    // Catalog glass shows as "+ N-BK7" in the grid's index column.
    EXPECT_EQ(workspace().frmdati.MSFlexGrid1.text(1, 6), "+ N-BK7");
}

// Spherical SC with a typed index of 1.52. A corrector power of 1E-310 is refused, with lens and
// grid left as they were. An empty power box is then accepted and hands over five surfaces.
TEST_F(SchmidtCassegrainWizards, APowerThatLeavesTheCorrectorFlatHandsNothingOver) {
    auto* w = qobject_cast<FrmSCassSpherical*>(openWizard(kWizards[3]));
    ASSERT_NE(w, nullptr);
    typeDirectIndex(w, "1.52");
    calculate(w, kWizards[3]);
    EXPECT_EQ(label(w, "Label28"), "0.73600");
    EXPECT_EQ(label(w, "Label42"), "323.750");
    EXPECT_EQ(label(w, "Label30"), "-48092.993");
    const int surfaces = workspace().lens.SurfaceCount;
    // Row 1 medium text is saved to show the refused handover left the grid untouched.
    const std::string row1 = workspace().frmdati.MSFlexGrid1.text(1, 5);
    w->Text10->setText("1E-310");
    click(w, "CommandSCsphericalOK");
    EXPECT_EQ(dialogs.texts().back(), "The corrector power is too small: the corrector would be flat.");
    EXPECT_EQ(workspace().lens.SurfaceCount, surfaces);
    EXPECT_EQ(workspace().frmdati.MSFlexGrid1.text(1, 5), row1);
    // The wizard window stays up after the refusal.
    EXPECT_FALSE(w->isMinimized());

    w->Text10->setText("");
    click(w, "CommandSCsphericalOK");
    EXPECT_EQ(workspace().lens.SurfaceCount, 5);
    EXPECT_EQ(workspace().frmdati.MSFlexGrid1.text(2, 4), "15.417");
    EXPECT_EQ(workspace().frmdati.Text1.text(), "100");
}

// Each Help button shows exactly one Information box. The test checks its title, its line count
// after splitting on newlines, and its exact last line.
TEST_F(SchmidtCassegrainWizards, HelpBoxes) {
    struct Case {
        const char* command;
        const char* window;
        const char* title;
        int lines;
        const char* last;
    };
    const Case cases[] = {
        {"MnuTelDesCompactSC", "FrmSchCass", "Compact (curved-field) Schmidt-Cassegrain Predesign", 10,
         "Step 9 - Click again on project to analyze  with ORVEX"},
        {"MnuTelDesCompactSCspherical", "FrmSCassSpherical",
         "Compact Schmidt-Cassegrain (spherical mirrors) Predesign", 10,
         "Step 10 - Click again on OK button to analyze with ORVEX"},
        {"MnuTelDesBaker", "FrmBaker", "Non Compact Schmidt-Cassegrain (Baker-Schmidt)Predesign", 12,
         "Step 10 - Click again on OK button to analyze with ORVEX"},
        {"MnuTelDesMonocentric", "FrmMonocentric", "Monocentric Schmidt-Cassegrain Predesign", 9,
         "Step 8 - Click again the OK button  to analyze  the project"}};
    for (const Case& c : cases) {
        WizardFrame* w = open(c.command, c.window);
        ASSERT_NE(w, nullptr) << c.window;
        dialogs.clear();
        w->Help_Click();
        // The dialog list was cleared just before, so a size of 1 means Help showed one box and no
        // more.
        ASSERT_EQ(dialogs.shown().size(), 1) << c.window;
        const auto& shown = dialogs.shown().front();
        EXPECT_EQ(shown.title, c.title);
        EXPECT_EQ(shown.icon, platform::MsgIcon::Information);
        const QStringList lines = shown.text.split(QLatin1Char('\n'));
        EXPECT_EQ(lines.size(), c.lines) << c.window;
        EXPECT_EQ(lines.back(), c.last);
    }
    WizardFrame* spherical = open("MnuTelDesCompactSCspherical", "FrmSCassSpherical");
    ASSERT_NE(spherical, nullptr);
    EXPECT_EQ(spherical->Exit->text(), "Exit");
    EXPECT_EQ(spherical->SaveImage->text(), "&Save as bmp file");
}
