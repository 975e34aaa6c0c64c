/*
 * Runs worked examples through both Houghton-Cassegrain predesign wizards. Each wizard is opened
 * from its menu command, given typed parameters and a "DIRECT" glass index, and calculated. Its
 * result labels and its hand-over into the lens data grid are then compared with fixed strings.
 * The all-spherical test also checks that an impossible corrector distance keeps the common
 * results but blanks the design columns, and that bad input clears everything; in both cases no
 * hand-over stays enabled.
 */
#include "WizardTestSupport.h"

#include "predesign/windows/FrmHCass.h"
#include "predesign/windows/FrmHCassAsf.h"
#include "predesign/windows/MeniscusWindows.h"

#include <QComboBox>

using namespace orvex;
using namespace orvex::predesign;

namespace {

class HoughtonCassegrainWizards : public test::WizardTest {
  protected:
    void SetUp() override {
        WizardTest::SetUp();
        // Registration runs after the base setup and before any test opens one of these wizards.
        registerMeniscusWindows();
    }
    // The catalog is switched to "DIRECT" before the index is typed, because the index box applies
    // to a typed glass rather than to a catalog glass.
    static void typeIndex(HoughtonCassegrainFrame* w, const char* index) {
        choose(w->ComboCatalog, "DIRECT");
        w->TextInd->setText(QString::fromLatin1(index));
    }
};

} // namespace

TEST_F(HoughtonCassegrainWizards, AllSphericalShowsBothDesignsAndHandsOverEither) {
    auto* w = qobject_cast<FrmHCass*>(open("MnuTelDesHCassSpher", FrmHCass::Name));
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->windowTitle(), "Anastigmatic All Spherical Houghton-Cassegrain type - Predesign");
    type(w, {{"Text1", "3000"},
             {"Text2", "1000"},
             {"Text3", "250"},
             {"Text4", "200"},
             {"Text5", "30"},
             {"Text7", "10"},
             {"Text8", "8"}});
    typeIndex(w, "1.5168");
    // The calculation fills the labels only; nothing reaches the lens data until a hand-over
    // button is clicked.
    click(w, "Command1HCass");
    EXPECT_EQ(label(w, "Label19"), "900.000");
    EXPECT_EQ(label(w, "Label48"), "1015.338");
    EXPECT_EQ(label(w, "Label60"), "2249.03");
    EXPECT_EQ(label(w, "Label32"), "1217.775");
    EXPECT_EQ(label(w, "Label53"), "-1338.188");
    EXPECT_EQ(label(w, "Label20"), "32.69");
    EXPECT_EQ(label(w, "Label63"), "32.57");
    // The first hand-over gives a seven-surface system with the stop on surface 1 and "AS" in the
    // first row.
    click(w, "Command5HClungo");
    const GridModel& grid = workspace().frmdati.MSFlexGrid1;
    EXPECT_EQ(workspace().lens.SurfaceCount, 7);
    EXPECT_EQ(grid.text(4, 4), "1549.03");
    EXPECT_EQ(grid.text(3, 4), "22.26092");
    EXPECT_EQ(grid.text(1, 1), "AS");
    EXPECT_EQ(workspace().lens.Stop, 1);
    // The second hand-over rewrites the same grid: row 4 becomes 315.338, and the 22.26092
    // thickness moves from row 3 to row 1.
    click(w, "Command4HCcorto");
    EXPECT_EQ(grid.text(4, 4), "315.338");
    EXPECT_EQ(grid.text(1, 4), "22.26092");

    // No real corrector distance after a good calculation: the common results are new, the design
    // columns empty and nothing is left to hand over.
    type(w, {{"Text4", "-2000"}});
    click(w, "Command1HCass");
    EXPECT_EQ(dialogs.texts().back(), "ERROR:Impossible calculation- Change parameters");
    EXPECT_EQ(label(w, "Label16"), "-1250.000");
    EXPECT_EQ(label(w, "Label48"), "");
    EXPECT_FALSE(anyOkEnabled(w));

    // A focal length of 1000 with the corrector distance back at 200 is rejected as input, and
    // even the common label is cleared.
    type(w, {{"Text1", "1000"}, {"Text4", "200"}});
    click(w, "Command1HCass");
    EXPECT_EQ(dialogs.texts().back(), "Data Input ERROR!");
    EXPECT_EQ(label(w, "Label16"), "");
}

TEST_F(HoughtonCassegrainWizards, AsphericHandsOverTheConicSecondary) {
    auto* w = qobject_cast<FrmHCassAsf*>(open("MnuTelDesHCassAspher", FrmHCassAsf::Name));
    ASSERT_NE(w, nullptr);
    type(w, {{"Text1", "2000"},
             {"Text2", "600"},
             {"Text3", "200"},
             {"Text4", "150"},
             {"Text5", "30"},
             {"Text9", "500"},
             {"Text7", "5"},
             {"Text8", "8"}});
    typeIndex(w, "1.51872");
    click(w, "Command1HCassAsf");
    EXPECT_EQ(label(w, "Label25"), "207.50");
    EXPECT_EQ(label(w, "Label48"), "-0.04619");
    EXPECT_EQ(label(w, "Label60"), "0.07167");
    EXPECT_EQ(label(w, "Label51"), "921.876");
    EXPECT_EQ(label(w, "Label52"), "734.374");
    click(w, "Command5HCAsfsec");
    const LensSystem& lens = workspace().lens;
    const GridModel& grid = workspace().frmdati.MSFlexGrid1;
    // The expected thicknesses for surfaces 1 to 6, as shown in column 4 of the grid.
    const char* thick[] = {"16.65096", "0.79552", "8.00000", "73.077", "426.923", "-426.923"};
    for (int row = 1; row <= 6; ++row)
        EXPECT_EQ(grid.text(row, 4), thick[row - 1]) << row;
    EXPECT_EQ(grid.text(7, 7), "CONIC");
    // The stored conic equals the five-decimal figure shown in Label48 exactly.
    EXPECT_EQ(lens.Conic[7], -0.04619);
    // The typed index lands on surface 3, the glass side of the corrector.
    EXPECT_EQ(lens.IndexWL1[3], 1.51872);
}
