/*
 * Tests of the glass picker window, driven through the glass windows fixture. Each test loads a
 * picker by its registered window name, sets its list and calls its button handlers as a user's
 * clicks would. It then checks what reaches the lens grid and the lens system, how many central
 * updates ran, and which message boxes appeared. A successful pick stores the glass, runs the
 * counted update and closes the picker. The close is a deferred delete, so `loaded` only turns
 * false after `test::flushDeletes`. The helpers work out expected values on their own: the catalog
 * index through `glassIndex`, and the focal length from paraxial matrices.
 */
#include "GlassWindowsFixture.h"

#include "base/NumberText.h"
#include "glass/GlassCatalogs.h"
#include "glass/windows/FrmDirect.h"
#include "glass/windows/FrmGlassData.h"
#include "glass/windows/FrmGlassPicker.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>

#include <cmath>

using namespace orvex;
using namespace orvex::glass;
using orvex::test::GlassWindowsTest;

namespace {

using PickerTest = GlassWindowsTest;

// Gives the index the catalog formula yields at `wavelength`. Only the key and the wavelength are
// set, so the rest of the default registers form the environment. `glassIndex` writes its result
// back into `regs.Index`.
double catalogIndex(const CatalogTable& catalog, const char* name, float wavelength) {
    GlassRegisters regs;
    regs.GlassKey = name;
    regs.Wavelength = wavelength;
    glassIndex(catalog, regs);
    return regs.Index;
}

// Paraxial focal length of surfaces (radius, thickness to the next, index after) in air, by the
// refraction and transfer matrices.
double thickLensEfl(const std::vector<std::array<double, 3>>& surfaces) {
    // The system matrix starts as the identity. It acts on the ray vector (height, index times
    // slope), so `c` collects the power.
    double a = 1, b = 0, c = 0, d = 1; // [y; n u] maps as [[a b][c d]]
    double before = 1;
    for (std::size_t i = 0; i < surfaces.size(); ++i) {
        const auto& [radius, thickness, after] = surfaces[i];
        // Surface power is (n' − n) / R. For R = 50 and n' = 1.5 after air: 0.5 / 50 = 0.01.
        const double power = (after - before) / radius;
        // Refraction lowers the reduced slope by power × height, so the power is folded into the
        // lower row of the matrix.
        c -= power * a;
        d -= power * b;
        // No transfer follows the last surface, so its thickness is ignored.
        if (i + 1 < surfaces.size()) {
            // Transfer over thickness t in index n' adds (t / n') times the reduced slope to the
            // height.
            a += thickness / after * c;
            b += thickness / after * d;
        }
        before = after;
    }
    // EFL = −1/C. For example, surfaces (50, 0, 1.5) and (−50, 0, 1) give c = −0.01 and then
    // −0.02, so the EFL is 50, as the lensmaker's equation gives. The result is only a focal
    // length in air when the last `after` is 1.
    return -1 / c;
}

// Picks `glass` in the list and stores it with "O.K. +" or "O.K. -".
void pick(FrmGlassPicker* picker, const char* glass, IndexSign sign = IndexSign::Positive) {
    // `findText` returns −1 for a missing name. The ASSERT then records a failure and returns from
    // this helper only; the test goes on.
    const int entry = picker->List->findText(QString::fromLatin1(glass));
    ASSERT_GE(entry, 0) << glass;
    picker->List->setCurrentIndex(entry);
    // The click handler is called by hand after the index is set, so the picker reads the
    // selection just set.
    picker->List_Click();
    if (sign == IndexSign::Positive)
        picker->CmdPos_Click();
    else
        picker->CmdNeg_Click();
}

} // namespace

// Builds a 100 mm crown–flint doublet by picking N-BK7 for surface 1 and SF2 for surface 2. Each
// pick must be stored, close the picker and run one update. The update's paraxial EFL must then
// match the matrix result for the same catalog indices.
TEST_F(PickerTest, UserMakesADoubletByPickingTwoCatalogGlasses) {
    // Surfaces: crown, flint, back to air; radii and thicknesses of a 100 mm achromat.
    test::typeRow(*ws, 1, "20", "61.47", "6");
    // Each row holds semi-diameter, radius and thickness. Row 3's zero thickness makes it the last
    // surface.
    test::typeRow(*ws, 2, "20", "-44.64", "2.5");
    test::typeRow(*ws, 3, "20", "-129.94", "0");
    ws->frmdati.Text1.setText("15");
    GridModel& grid = ws->frmdati.MSFlexGrid1;

    // Both passes open the SCHOTT picker. The grid row and `EditSurface` are set to the same row
    // before loading, because the checks below read back exactly that row and surface.
    for (const auto& [row, window, glass] :
         {std::tuple{1, "FrmSchott", "N-BK7"}, std::tuple{2, "FrmSchott", "SF2"}}) {
        grid.setRow(row);
        ws->scratch.EditSurface = static_cast<std::int16_t>(row);
        auto* picker = load<FrmGlassPicker>(window);
        ASSERT_NE(picker, nullptr);
        pick(picker, glass);
        // The picker removes itself through a deferred delete, so the flush must come before
        // `loaded` is checked.
        test::flushDeletes();
        EXPECT_FALSE(loaded(window));
        EXPECT_EQ(grid.text(row, lens_grid::Medium), "SCHOTT");
        // The grid shows the sign, a space and then the glass name, for example "+ N-BK7".
        EXPECT_EQ(grid.text(row, lens_grid::GlassIndex), std::string("+ ") + glass);
        EXPECT_EQ(ws->lens.GlassSchott[row], glass);
        EXPECT_EQ(ws->lens.Medium[row], MediumCode::Schott);
    }
    // One update per stored pick.
    EXPECT_EQ(updates, 2);
    EXPECT_TRUE(messages().isEmpty()) << messages().join(" | ").toStdString();

    // The design's first wavelength is 0.54607 µm. The stored index must be exactly what the
    // catalog gives at that float value.
    const double n1 = catalogIndex(schottTable(), "N-BK7", 0.54607f);
    const double n2 = catalogIndex(schottTable(), "SF2", 0.54607f);
    EXPECT_EQ(ws->lens.IndexWL1[1], n1);
    EXPECT_EQ(ws->lens.IndexWL1[2], n2);
    // Only the first wavelength's index is filled; the second stays 0.
    EXPECT_EQ(ws->lens.IndexWL2[1], 0.0);
    const double efl = thickLensEfl({{61.47, 6, n1}, {-44.64, 2.5, n2}, {-129.94, 0, 1}});
    // Relative agreement to 1e-4. The bounds below confirm the doublet lies near 100 mm.
    EXPECT_NEAR(ws->paraxial.Efl / efl, 1, 1e-4);
    EXPECT_GT(efl, 90);
    EXPECT_LT(efl, 110);
}

// A design with zero wavelengths gets one, 0.54607 µm, as soon as a picker opens. Only the first
// index row is then shown. With no HOYA glass on the surface, the first list entry, FC5, is
// preselected. Its index label matches `numtext::generalText` of the catalog index.
TEST_F(PickerTest, OpeningOnADesignWithoutWavelengthsSetsOneAndShowsOneRow) {
    useWorkspace(test::loadedWorkspace());
    ws->lens.WLCount = 0;
    ws->scratch.EditSurface = 1;
    auto* picker = load<FrmGlassPicker>("FrmHoya");
    ASSERT_NE(picker, nullptr);
    EXPECT_EQ(ws->lens.WLCount, 1);
    EXPECT_EQ(ws->lens.WL[1], 0.54607f);
    // The wavelength label is written without a leading zero.
    EXPECT_EQ(picker->Label16[0]->text(), ".54607");
    EXPECT_FALSE(picker->LblInd[0]->isHidden());
    EXPECT_TRUE(picker->LblInd[1]->isHidden());
    EXPECT_EQ(picker->List->currentText(), "FC5");
    EXPECT_EQ(picker->LblInd[0]->text().toStdString(),
              numtext::generalText(catalogIndex(hoyaTable(), "FC5", 0.54607f), false));
    EXPECT_FALSE(picker->Label8->text().isEmpty());
    EXPECT_EQ(picker->windowTitle(), "HOYA glass");
}

// With three wavelengths, a negative OHARA pick on surface 2 stores the negated index for each
// wavelength. Of the other catalogs' names on that surface, only the SCHOTT one becomes "0"; LZOS
// and CHENGDU keep theirs.
TEST_F(PickerTest, ThreeWavelengthsStoredNegativeWithTheOtherCatalogsNamesCleared) {
    ws->lens.WLCount = 3;
    ws->lens.WL[2] = 0.48613f;
    ws->lens.WL[3] = 0.65627f;
    ws->lens.GlassLzos[2] = "TF1";
    ws->lens.GlassSchott[2] = "F2";
    ws->lens.GlassChengdu[2] = "H-K9L";
    ws->scratch.EditSurface = 2;
    ws->frmdati.MSFlexGrid1.setRow(2);
    auto* picker = load<FrmGlassPicker>("FrmOh");
    EXPECT_EQ(picker->List->currentText(), "S-LAL12Q");
    pick(picker, "S-BSL7", IndexSign::Negative);
    test::flushDeletes();

    EXPECT_FALSE(loaded("FrmOh"));
    EXPECT_EQ(ws->frmdati.MSFlexGrid1.text(2, lens_grid::GlassIndex), "- S-BSL7");
    EXPECT_EQ(ws->lens.Medium[2], MediumCode::Ohara);
    EXPECT_EQ(ws->lens.GlassSchott[2], "0");
    EXPECT_EQ(ws->lens.GlassLzos[2], "TF1");
    EXPECT_EQ(ws->lens.GlassChengdu[2], "H-K9L");
    // The third index is stored negated for the "O.K. −" button. The fourth stays 0 because only
    // three wavelengths exist.
    EXPECT_EQ(ws->lens.IndexWL3[2], -catalogIndex(oharaTable(), "S-BSL7", 0.65627f));
    EXPECT_EQ(ws->lens.IndexWL4[2], 0.0);

    // The LZOS picker, opened later on the same surface, preselects the old LZOS glass.
    auto* lzos = load<FrmGlassPicker>("FrmLZOS");
    // The name left in `GlassLzos` is found again and selected when the LZOS picker opens.
    EXPECT_EQ(lzos->List->currentText(), "TF1");
    EXPECT_TRUE(lzos->selection().has_value());
}

// A stored special medium written in lower case does not match any list entry, so nothing is
// preselected and the labels stay empty. Pressing OK with no selection, clicking a name the
// catalog lacks, and pressing OK again each show a message. None of them stores anything or runs
// an update.
TEST_F(PickerTest, NoSelectionOrAMissedLookupIsSaidAndStoresNothing) {
    ws->lens.GlassSpecial[1] = "water"; // not in the list: case counts
    ws->scratch.EditSurface = 1;
    ws->frmdati.MSFlexGrid1.setRow(1);
    const std::string medium = ws->frmdati.MSFlexGrid1.text(1, lens_grid::Medium);
    auto* picker = load<FrmGlassPicker>("FrmSPECIAL");
    EXPECT_EQ(picker->List->currentIndex(), -1);
    EXPECT_TRUE(picker->LblInd[0]->text().isEmpty());
    EXPECT_TRUE(picker->Label10->text().isEmpty());

    picker->CmdPos_Click();
    picker->List->addItem(QStringLiteral("NO-SUCH-GLASS"));
    picker->List->setCurrentIndex(picker->List->count() - 1);
    // The failed lookup names the glass in its message. The selection does not survive it: the
    // next OK reports no selection.
    picker->List_Click();
    picker->CmdNeg_Click();

    ASSERT_EQ(messages().size(), 3);
    EXPECT_TRUE(messages()[0].startsWith("No glass is selected"));
    EXPECT_TRUE(messages()[1].contains("NO-SUCH-GLASS"));
    EXPECT_TRUE(messages()[2].startsWith("No glass is selected"));
    EXPECT_TRUE(loaded("FrmSPECIAL"));
    EXPECT_EQ(updates, 0);
    EXPECT_EQ(ws->lens.Medium[1], MediumCode::AirPositive);
    EXPECT_EQ(ws->lens.GlassSpecial[1], "water");
    EXPECT_EQ(ws->frmdati.MSFlexGrid1.text(1, lens_grid::Medium), medium);

    // Cancel closes the picker without storing; the surface keeps its air medium.
    picker->CmdCancel_Click();
    test::flushDeletes();
    EXPECT_FALSE(loaded("FrmSPECIAL"));
    EXPECT_EQ(ws->lens.Medium[1], MediumCode::AirPositive);
}

// All seven catalog windows are the same picker class. They differ in caption, list object name,
// preselected first entry and whether a close box is shown. The first entry is only checked where
// `first` is set.
TEST_F(PickerTest, SevenPickersFromOneClass) {
    struct Case {
        const char* window;
        const char* caption;
        const char* list;
        const char* first;
        bool closeBox;
    };
    const Case cases[] = {
        {"FrmSchott", "SCHOTT Glasses", "ComboSchott", "AF32ECO", false},
        {"FrmOh", "Ohara Glasses", "ComboOhara", "S-LAL12Q", false},
        {"FrmCorning", "CORNING  glass", "ComboCorning", "A63-65", false},
        {"FrmHoya", "HOYA glass", "ComboHoya", "FC5", false},
        {"FrmLZOS", "LZOS glasses (Russian)", "ComboLZOS", nullptr, true},
        {"FrmSPECIAL", "SPECIAL medium", "ComboSpecial", "ACRYLIC", true},
        {"FrmChengdu", "CHENGDU Glass", "ComboChengdu", nullptr, true},
    };
    ws->scratch.EditSurface = 1;
    for (const Case& c : cases) {
        auto* picker = load<FrmGlassPicker>(c.window);
        ASSERT_NE(picker, nullptr) << c.window;
        EXPECT_EQ(picker->windowTitle(), c.caption);
        EXPECT_EQ(picker->List->objectName(), c.list);
        // The list holds exactly the glasses of the picker's catalog.
        EXPECT_EQ(picker->List->count(), static_cast<int>(picker->spec().catalog().glasses.size()));
        if (c.first) {
            EXPECT_EQ(picker->List->currentText(), c.first) << c.window;
        }
        EXPECT_EQ(picker->List->currentIndex(), 0) << c.window;
        EXPECT_EQ(picker->windowFlags().testFlag(Qt::WindowCloseButtonHint), c.closeBox) << c.window;
        EXPECT_EQ(picker->CmdPos->text(), "O.K. +");
        EXPECT_EQ(picker->CmdNeg->text(), "O.K. -");
        picker->CmdCancel_Click();
    }
    test::flushDeletes();
    // After the pickers are closed, the direct-index and glass-data windows are still available in
    // the registry.
    for (const char* name : {"FrmDirect", "FrmGlassData"})
        EXPECT_TRUE(platform::windows().isAvailable(QString::fromLatin1(name))) << name;
}
