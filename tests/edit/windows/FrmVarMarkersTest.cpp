/*
 * Tests the optimiser variable-marker dialogs for high-order terms, conic constants and glass.
 * They run on a three-surface design with a faked optimiser record store. The store's
 * dialogSurface picks the surface a dialog edits, and its grid holds the markers, such as "V" for
 * vary and "P" for pickup. Each dialog presets its options from those records. Its pickup option
 * shows a source-surface box, and on OK it writes the marker back and updates the lens where a
 * pickup copies data. The dialogs can be loaded through the registry only while marker records are
 * set.
 */
#include "edit/EditToolsFixture.h"
#include "edit/FakeOptimizerRecords.h"
#include "support/QtTestSupport.h"

#include "edit/OptimizationMarkers.h"
#include "edit/windows/EditToolWindows.h"
#include "edit/windows/FrmVarConic.h"
#include "edit/windows/FrmVarGlass.h"
#include "edit/windows/FrmVarHighOrder.h"
#include "platform/WindowRegistry.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

#include <gtest/gtest.h>

using namespace orvex;
using namespace orvex::test;
using orvex::platform::ScriptedDialogs;
namespace og = orvex::optimizer_grid;

namespace {

// Three surfaces: an N-BK7 lens with a HIGH-ORDER front, then a flat; the optimiser's records for them.
struct Fixture {
    // Marker records for the three surfaces, read and written by every dialog below.
    std::unique_ptr<Workspace> ws = newDesign(3);
    FakeOptimizerRecords records{3};
    NoFrameDesignCommands frame;

    Fixture() {
        typeGlassRow(*ws, 1, "20", "100", "5", MediumCode::Schott, "SCHOTT", "N-BK7");
        typeRow(*ws, 2, "20", "-100", "20");
        typeRow(*ws, 3, "20", "0", "0");
        ws->lens.SurfaceType[1] = surface_type::HighOrder;
        ws->lens.A4[1] = 1e-7;
        ws->frmdati.Text1.setText("10");
        EXPECT_TRUE(update(*ws).succeeded);
    }
};

} // namespace

TEST(FrmVarMarkers, HighOrderDialogOpensOnTheMarkAndPicksUp) {
    Fixture f;
    // A "V" mark selects Option2 on opening, and term 6 varying checks Check2 but not Check1.
    f.records.dialogSurface = 2;
    f.records.grid.setText(2, og::HighOrder, "V");
    f.records.setTermVaries(2, 6, true);
    ScriptedDialogs dialogs;
    edit::FrmVarHighOrder w(*f.ws, f.frame, f.records);
    EXPECT_EQ(w.windowTitle(), "Surface 2  High-Order Coefficients");
    EXPECT_TRUE(w.Option2->isChecked());
    EXPECT_FALSE(w.Check1->isChecked());
    EXPECT_TRUE(w.Check2->isChecked());
    EXPECT_TRUE(w.Check1->isEnabled());
    EXPECT_FALSE(w.Text1->isEnabled());
    EXPECT_TRUE(w.Text4->isHidden());
    w.show();

    w.Option3->click();
    EXPECT_FALSE(w.Check1->isEnabled());
    EXPECT_FALSE(w.Text4->isHidden());
    // A source surface after the surface being edited is refused.
    w.Text4->setText("3");
    w.Command1_Click();
    EXPECT_EQ(dialogs.texts(), QStringList{QString::fromLatin1(kSourceAfterSurface.data())});
    EXPECT_TRUE(w.isVisible());
    w.Text4->setText("1");
    w.Command1_Click();
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(f.records.focused, 1);
    EXPECT_EQ(f.records.grid.text(2, og::HighOrder), "P");
    // Picking up from surface 1 copies its A4 and its HIGH-ORDER type onto surface 2.
    EXPECT_EQ(f.ws->lens.A4[2], 1e-7);
    EXPECT_EQ(f.ws->frmdati.MSFlexGrid1.text(2, lens_grid::Type), "HIGH-ORDER");
}

TEST(FrmVarMarkers, ConicDialogShowsTheSourceOnlyForAPickup) {
    Fixture f;
    f.records.dialogSurface = 3;
    edit::FrmVarConic w(*f.ws, f.frame, f.records);
    EXPECT_EQ(w.windowTitle(), "Surface 3  Conic Constant");
    EXPECT_TRUE(w.Option1->isChecked());
    // The source box is shown only for the pickup option.
    EXPECT_TRUE(w.Text1->isHidden());
    w.Option3->click();
    EXPECT_FALSE(w.Text1->isHidden());
    w.Option2->click();
    EXPECT_TRUE(w.Text1->isHidden());
    w.show();
    w.Command1_Click();
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(f.records.grid.text(3, og::Conic), "V");
    EXPECT_EQ(f.ws->lens.SurfaceType[3], surface_type::Conic);
}

TEST(FrmVarMarkers, GlassDialogTakesCatalogsAndPickups) {
    Fixture f;
    f.records.dialogSurface = 2;
    f.records.setCatalogSearched(2, MediumCode::Hoya, true);
    ScriptedDialogs dialogs;
    {
        edit::FrmVarGlass w(*f.ws, f.frame, f.records);
        EXPECT_EQ(w.windowTitle(), "Surface 2  Glass");
        EXPECT_TRUE(w.Option1->isChecked());
        // The catalog boxes are shown only under Option2, which the Hoya record already checks.
        EXPECT_TRUE(w.CheckHoya->isHidden());
        w.Option2->click();
        EXPECT_FALSE(w.CheckHoya->isHidden());
        EXPECT_TRUE(w.CheckHoya->isChecked());
        w.show();
        w.CheckHoya->setChecked(false);
        // With no catalog checked OK is refused, and the stored catalog flags stay unchanged.
        w.Command1_Click();
        EXPECT_EQ(dialogs.texts(), QStringList{"No Catalog selected !"});
        EXPECT_TRUE(f.records.catalogSearched(2, MediumCode::Hoya));
        w.CheckSchott->setChecked(true);
        w.Command1_Click();
        EXPECT_FALSE(w.isVisible());
        EXPECT_EQ(f.records.grid.text(2, og::Glass), "V");
        EXPECT_TRUE(f.records.catalogSearched(2, MediumCode::Schott));
        EXPECT_EQ(f.records.activations, 1);
    }
    {
        edit::FrmVarGlass w(*f.ws, f.frame, f.records);
        EXPECT_TRUE(w.Option2->isChecked());
        // Option4 uses Text2 for the source and hides Text1.
        w.Option4->click();
        EXPECT_FALSE(w.Text2->isHidden());
        EXPECT_TRUE(w.Text1->isHidden());
        w.Text2->setText("1");
        w.show();
        w.Command1_Click();
        EXPECT_FALSE(w.isVisible());
    }
    // This pickup is marked "P-" in the optimiser grid, and the lens grid shows the glass name
    // after "- ".
    EXPECT_EQ(f.records.grid.text(2, og::Glass), "P-");
    EXPECT_EQ(f.ws->frmdati.MSFlexGrid1.text(2, lens_grid::GlassIndex), "- N-BK7");
    edit::FrmVarGlass reopened(*f.ws, f.frame, f.records);
    EXPECT_TRUE(reopened.Option4->isChecked());
    EXPECT_EQ(reopened.Text2->text(), "1");
}

TEST(FrmVarMarkers, TheDialogsLoadOnlyWithTheOptimisersRecords) {
    Fixture f;
    AppState app;
    // Registration takes a factory for the edit context rather than a fixed context.
    edit::registerEditToolWindows([&] { return edit::EditContext{*f.ws, f.frame, app}; });
    platform::WindowRegistry& registry = platform::windows();
    for (const char* name : {"FrmEnvCond", "FrmDelete", "FrmSolveSemiDiam", "FrmCopyPaste", "FrmReverse",
                             "FrmVarHighOrder", "FrmVarConic", "FrmVarGlass"})
        EXPECT_TRUE(registry.isAvailable(QString::fromLatin1(name))) << name;
    // With no marker records set, asking for the conic dialog gives null instead of loading it.
    EXPECT_EQ(registry.window(QStringLiteral("FrmVarConic")), nullptr);
    edit::setOptimizerMarkerRecords(&f.records);
    QWidget* conic = registry.window(QStringLiteral("FrmVarConic"));
    EXPECT_NE(qobject_cast<edit::FrmVarConic*>(conic), nullptr);
    registry.unloadAll();
    // The records pointer is global, so it is cleared before the fixture's records go away.
    edit::setOptimizerMarkerRecords(nullptr);
    test::flushDeletes();
}
