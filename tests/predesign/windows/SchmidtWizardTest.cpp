/*
 * Tests the classic Schmidt camera wizard and the Wright wizard through the shared wizard test
 * support. Opening the Schmidt wizard resets the lens to one e-line wavelength with SCHOTT N-BK7.
 * Catalog, glass and wavelength choices then recompute the index shown and stored in the lens,
 * while a DIRECT index the user types is kept. A successful `Command1` enables `CommandOK`, which
 * writes a three-surface system into the workspace lens and `frmdati` grid. A failed calculation
 * disables OK and leaves the lens untouched.
 */
#include "WizardTestSupport.h"

#include "core/LensSystemAccess.h"
#include "predesign/windows/FrmSchmidt.h"
#include "predesign/windows/FrmWright.h"
#include "predesign/windows/SchmidtWindows.h"

#include <QComboBox>

using namespace orvex;
using namespace orvex::predesign;

namespace {

class SchmidtWizardTest : public test::WizardTest {
  protected:
    void SetUp() override {
        WizardTest::SetUp();
        registerSchmidtWindows();
    }

    FrmSchmidt* openSchmidt() {
        // Returns null when the window opened for the menu command is not a `FrmSchmidt`.
        return qobject_cast<FrmSchmidt*>(open("MnuTelDesClassicSchmidt", FrmSchmidt::Name));
    }
};

} // namespace

TEST_F(SchmidtWizardTest, OpensOnTheELineWithBk7) {
    // Three wavelengths with an F-line first are preset so the test can show that opening replaces
    // them with a single 0.54607 wavelength.
    workspace().lens.WLCount = 3;
    workspace().lens.WL[1] = 0.48613f;
    FrmSchmidt* w = openSchmidt();
    ASSERT_NE(w, nullptr);
    const LensSystem& lens = workspace().lens;
    EXPECT_EQ(lens.WLCount, 1);
    EXPECT_FLOAT_EQ(lens.WL[1], 0.54607f);
    EXPECT_EQ(w->ComboCatalog->currentText(), "SCHOTT");
    EXPECT_EQ(w->ComboGlass->currentText(), "N-BK7");
    EXPECT_NEAR(w->TextInd->text().toDouble(), 1.5187, 1e-3);
    EXPECT_EQ(lens.GlassSchott[1], "N-BK7");
    EXPECT_FALSE(w->CommandOK->isEnabled());
    EXPECT_EQ(w->Text4->text(), "1");
    // Default of 0.866 in `Text5`, the box the failure test shows has a minimum of 0.05 for the
    // neutral zone.
    EXPECT_EQ(w->Text5->text(), "0.866");
}

TEST_F(SchmidtWizardTest, CatalogAndWavelengthChoicesFollowTheGlass) {
    FrmSchmidt* w = openSchmidt();
    ASSERT_NE(w, nullptr);
    // The e-line index is kept to compare against: at the i line the index must come out higher.
    const double eLine = w->TextInd->text().toDouble();
    choose(w->ComboWL, "0.3650  (i  line)");
    EXPECT_FLOAT_EQ(workspace().lens.WL[1], 0.365015f);
    EXPECT_GT(w->TextInd->text().toDouble(), eLine);
    // Lens index for wavelength 1 mirrors the displayed index exactly.
    EXPECT_DOUBLE_EQ(workspace().lens.IndexWL1[1], w->TextInd->text().toDouble());

    choose(w->ComboCatalog, "OHARA");
    // Switching to OHARA selects S-BSL7. Switching back to SCHOTT selects N-BK7 again, whatever
    // glass was picked in between.
    EXPECT_EQ(w->ComboGlass->currentText(), "S-BSL7");
    choose(w->ComboGlass, w->ComboGlass->itemText(0));
    choose(w->ComboCatalog, "SCHOTT");
    EXPECT_EQ(w->ComboGlass->currentText(), "N-BK7");

    choose(w->ComboCatalog, "DIRECT");
    ASSERT_FALSE(dialogs.shown().empty());
    EXPECT_EQ(dialogs.shown().back().text.toStdString(),
              "Enter the refraction index at the design wavelength in to the textbox");
    // DIRECT enables the index box and empties it for the user to type.
    EXPECT_TRUE(w->TextInd->isEnabled());
    EXPECT_TRUE(w->TextInd->text().isEmpty());
    w->TextInd->setText("1.52");
    choose(w->ComboWL, "0.5460  (e  line)");
    EXPECT_EQ(w->TextInd->text(), "1.52"); // a typed index is never replaced by a catalog's
}

// Worked camera with focal length 500, diameter 200 and 20 in `Text3`. `Label20` reads 2.50, which
// equals 500/200. OK hands over corrector, mirror and image surfaces with the corrector as stop.
TEST_F(SchmidtWizardTest, WorkedExampleHandsOverAWorkingCamera) {
    FrmSchmidt* w = openSchmidt();
    ASSERT_NE(w, nullptr);
    type(w, {{"Text1", "500"}, {"Text2", "200"}, {"Text3", "20"}});
    click(w, "Command1");
    EXPECT_EQ(label(w, "Label20"), "2.50");
    EXPECT_EQ(label(w, "Label21"), "240.00");
    EXPECT_EQ(label(w, "Label22"), "1000.0000");
    EXPECT_EQ(label(w, "Label23"), "86.60");
    ASSERT_TRUE(w->CommandOK->isEnabled());
    // Preset to 3 to show that the handover clears the obstruction on surface 2.
    workspace().lens.ObsInner[2] = 3;
    click(w, "CommandOK");

    const LensSystem& lens = workspace().lens;
    const GridModel& grid = workspace().frmdati.MSFlexGrid1;
    EXPECT_EQ(lens.SurfaceCount, 3);
    EXPECT_EQ(lens.Stop, 1);
    EXPECT_EQ(grid.text(1, 1), "AS");
    EXPECT_EQ(grid.text(1, 5), "SCHOTT");
    EXPECT_EQ(grid.text(1, 6), "+ N-BK7");
    // The "+ 1" and "- 1" index entries of rows 2 and 3 are checked as exact strings.
    EXPECT_EQ(grid.text(2, 6), "+ 1");
    EXPECT_EQ(grid.text(3, 6), "- 1");
    EXPECT_EQ(grid.text(2, 7), "HIGH-ORDER");
    EXPECT_EQ(lens.ObsInner[2], 0);
    EXPECT_NEAR(workspace().paraxial.Efl, -500, 5); // the corrector adds a little power
}

// Two different failures after a successful calculation: a zero focal length, then a neutral zone
// of 0.01, below the 0.05 minimum. Each shows its message, disables OK and leaves the surface
// count unchanged.
TEST_F(SchmidtWizardTest, FailedCalculationShowsItsMessageAndDisablesOk) {
    FrmSchmidt* w = openSchmidt();
    ASSERT_NE(w, nullptr);
    type(w, {{"Text1", "500"}, {"Text2", "200"}, {"Text3", "20"}});
    click(w, "Command1");
    ASSERT_TRUE(w->CommandOK->isEnabled());
    const int before = workspace().lens.SurfaceCount;
    type(w, {{"Text1", "0"}});
    click(w, "Command1");
    EXPECT_EQ(dialogs.shown().back().text.toStdString(), "Data input ERROR ! ");
    EXPECT_FALSE(w->CommandOK->isEnabled());
    // `Text1` is restored to 500 so that only the neutral-zone value is wrong.
    type(w, {{"Text1", "500"}, {"Text5", "0.01"}});
    click(w, "Command1");
    EXPECT_EQ(dialogs.shown().back().text.toStdString(), "Min. value of Neutral Zone is 0.05");
    EXPECT_FALSE(w->CommandOK->isEnabled());
    EXPECT_EQ(workspace().lens.SurfaceCount, before);
}

// The Wright calculation shows 2.00000 in `Label38` and copies it into `Text10`. After `Text10` is
// edited to 1.5 the handover still succeeds, and surface 3 gets the conic 1.0 that `Label43`
// shows.
TEST_F(SchmidtWizardTest, WrightHandsOverItsConicMirrorWithTheActualPower) {
    auto* w = qobject_cast<FrmWright*>(open("MnuTelDesWright", FrmWright::Name));
    ASSERT_NE(w, nullptr);
    type(w, {{"Text1", "1000"}, {"Text2", "200"}, {"Text3", "50"}, {"Text7", "150"}, {"Text8", "1000"}});
    click(w, "Command1");
    EXPECT_EQ(label(w, "Label43"), "1.0000");
    EXPECT_EQ(label(w, "Label38"), "2.00000");
    EXPECT_EQ(w->Text10->text(), "2.00000");
    w->Text10->setText("1.5");
    click(w, "CommandOK");
    const LensSystem& lens = workspace().lens;
    EXPECT_EQ(lens.SurfaceCount, 3);
    EXPECT_EQ(lens.Conic[3], 1.0);
    EXPECT_EQ(workspace().frmdati.MSFlexGrid1.text(3, 7), "CONIC");
    EXPECT_EQ(workspace().frmdati.Text1.text(), "100.00");
}
