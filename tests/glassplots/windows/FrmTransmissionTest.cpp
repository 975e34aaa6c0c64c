/*
 * Checks the Transmission window end to end. FrmTransmission opens on a workspace with coating
 * data and a program folder holding the coating catalog. The coating catalog fills ComboCOAT and
 * MSFlexGrid2 gives one coating per surface. Command1_Click recomputes the lens as it stands and
 * writes a block per wavelength, plus a mean row, into MSFlexGrid1 with one column per field.
 * ScriptedDialogs records the messages shown while it is alive, so each test can check which
 * notices and failures appear.
 */
#include "glassplots/windows/FrmTransmission.h"
#include "analysis/geometric/windows/DesignFixture.h"
#include "coating/CoatingFiles.h"
#include "core/LensSystemAccess.h"
#include "glassplots/windows/GlassDiagramWindows.h"
#include "platform/FlexGrid.h"
#include "platform/QtTestApp.h"
#include "platform/WindowRegistry.h"
#include "support/QtTestSupport.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QTemporaryDir>

#include <filesystem>
#include <fstream>
#include <memory>

namespace orvex::glassplots {
namespace {

using platform::ScriptedDialogs;

// Rows of the result grid where a field's block of wavelength k begins, and the mean's row.
int blockRow(const LensSystem& lens, int k) {
    // Block k starts after k−1 earlier blocks of SurfaceCount + 2 rows, counting from row 1. With
    // 2 surfaces, block 2 starts at row 5.
    return (k - 1) * (lens.SurfaceCount + 2) + 1;
}
int meanRow(const LensSystem& lens) {
    // The mean follows all blocks and one blank row. With 1 wavelength and 2 surfaces that is row
    // 6.
    return lens.WLCount * (lens.SurfaceCount + 2) + 2;
}

double value(const FrmTransmission& window, int row, int col) {
    // std::stod throws on an empty cell, so a missing result fails the calling test.
    return std::stod(window.MSFlexGrid1->model().text(row, col));
}

// A plane-parallel plate of index 1.5, 20 mm thick, in a beam of half-diameter 10 along the axis.
std::unique_ptr<Workspace> plate(MediumCode medium) {
    auto ws = std::make_unique<Workspace>();
    LensSystem& lens = ws->lens;
    lens.SurfaceCount = 2;
    lens.WLCount = 1;
    lens.WL[1] = 0.55f;
    lens.BeamHalfDiam = 10;
    lens.Medium[1] = medium;
    lens.DirectCoef(1, 1) = 2.25;
    // The Schott name only matters when the medium is Schott; it then gives a glass the catalog
    // file does not list.
    lens.GlassSchott[1] = "NOSUCH";
    lens.IndexWL1[1] = 1.5;
    lens.IndexWL1[2] = 1;
    for (int s = 1; s <= 2; ++s) {
        lens.Thickness[s] = 20;
        lens.SemiDiam[s] = 50;
        lens.SurfaceType[s] = surface_type::Sphere;
        lens.TiltOrder[s] = 1;
    }
    return ws;
}

} // namespace

TEST(FrmTransmission, CookeTripletTabulatesEveryFieldAndAnAntireflectionCoatingRaisesItsSurface) {
    const auto ws = test::openReferenceDesign("CookeTriplet");
    const LensSystem& lens = ws->lens;
    coating::CoatingData coatings;
    // The window computes nothing until Command1_Click. Row 0 holds the headers, with one column
    // per field up to column 4.
    FrmTransmission window(*ws, coatings, ORVEX_PROGRAM_DIR);
    const GridModel& grid = window.MSFlexGrid1->model();
    EXPECT_EQ(grid.text(0, 0), "WAVEL. / SURF.");
    EXPECT_EQ(grid.text(0, 4), "FIELD 4 Transmission");
    // Every surface starts uncoated, shown as NONE in the coating grid.
    EXPECT_EQ(window.MSFlexGrid2->model().text(1, 1), "NONE");

    ScriptedDialogs dialogs;
    window.Command1_Click();
    EXPECT_TRUE(dialogs.shown().isEmpty()) << dialogs.texts().join('|').toStdString();
    ASSERT_GE(grid.rows(), meanRow(lens) + 1);
    for (int k = 1; k <= lens.WLCount; ++k) {
        const int header = blockRow(lens, k);
        EXPECT_EQ(grid.text(header, 0).rfind("WL    ", 0), 0u);
        EXPECT_EQ(grid.text(header + 1, 0), "           Srf. 1");
        EXPECT_EQ(grid.text(header + lens.SurfaceCount + 1, 0), "TOTAL TRANSM.");
        for (int c = 1; c <= 4; ++c) {
            const double total = value(window, header + lens.SurfaceCount + 1, c);
            EXPECT_GT(total, 0.5) << k << " " << c;
            EXPECT_LT(total, 0.8) << k << " " << c; // six bare glass surfaces lose some 4% each
        }
    }
    EXPECT_EQ(grid.text(meanRow(lens), 0), "TOTAL WL TRANSM.");
    // Only the mean cell of the last field column is checked for bold text and a yellow
    // background.
    EXPECT_TRUE(grid.bold(meanRow(lens), 4));
    EXPECT_EQ(grid.backColor(meanRow(lens), 4), GridModel::rgb(255, 255, 0));
    // The row between the last block and the mean is left empty.
    EXPECT_TRUE(grid.text(meanRow(lens) - 1, 1).empty());
    const double bare = value(window, blockRow(lens, 1) + 1, 1);
    EXPECT_NEAR(bare, 0.95, 0.01);

    // Coating surface 1 must raise its factor by more than 0.02 and be recorded in the shared
    // coating data under index 1.
    window.MSFlexGrid2->model().setText(1, 1, "MGF2_AR");
    window.Command1_Click();
    EXPECT_TRUE(dialogs.shown().isEmpty()) << dialogs.texts().join('|').toStdString();
    EXPECT_GT(value(window, blockRow(lens, 1) + 1, 1), bare + 0.02);
    EXPECT_EQ(coatings.CoatName[1], "MGF2_AR");
}

TEST(FrmTransmission, ADirectPlateOnAxisTotalsTheTwoFresnelLossesWithOneNotice) {
    const auto ws = plate(MediumCode::Direct);
    coating::CoatingData coatings;
    FrmTransmission window(*ws, coatings, ORVEX_PROGRAM_DIR);
    ScriptedDialogs dialogs;
    window.Command1_Click();
    // The direct-index notice appears once, however many field columns are computed.
    EXPECT_EQ(dialogs.texts(), QStringList{"No transmission data for Direct Index"});
    const GridModel& grid = window.MSFlexGrid1->model();
    for (int c = 1; c <= 4; ++c) {
        // Rows 2 and 3 are the two faces at 0.96 each, row 4 is their product 0.9216, and row 6 is
        // the one-wavelength mean.
        EXPECT_EQ(grid.text(2, c), "0.96000");
        EXPECT_EQ(grid.text(3, c), "0.96000");
        EXPECT_EQ(grid.text(4, c), "0.92160");
        EXPECT_EQ(grid.text(6, c), "0.92160");
    }

    // A glass its catalog's file does not list is named, and counts no absorption.
    const auto unlisted = plate(MediumCode::Schott);
    FrmTransmission other(*unlisted, coatings, ORVEX_PROGRAM_DIR);
    ScriptedDialogs more;
    other.Command1_Click();
    ASSERT_EQ(more.texts().size(), 1);
    EXPECT_TRUE(more.texts()[0].contains("SCHOTT NOSUCH")) << more.texts()[0].toStdString();
    // The unlisted glass counts no absorption, so the total equals that of the direct plate.
    EXPECT_EQ(other.MSFlexGrid1->model().text(4, 1), "0.92160");
}

TEST(FrmTransmission, UpdateFollowsADesignChangedSinceOpeningAndAFailureLeavesNoResults) {
    const auto ws = plate(MediumCode::Direct);
    coating::CoatingData coatings;
    FrmTransmission window(*ws, coatings, ORVEX_PROGRAM_DIR);
    // The coating is chosen before the lens grows, so Update must keep it while adapting to the
    // new surface count.
    window.MSFlexGrid2->model().setText(1, 1, "MGF2_AR");

    // Two more plane surfaces in air and five more wavelengths.
    LensSystem& lens = ws->lens;
    lens.SurfaceCount = 4;
    for (int s = 3; s <= 4; ++s) {
        lens.Thickness[s] = 20;
        lens.SemiDiam[s] = 50;
        lens.SurfaceType[s] = surface_type::Sphere;
        lens.TiltOrder[s] = 1;
        lens.IndexWL1[s] = 1;
    }
    lens.WLCount = 6;
    for (int k = 2; k <= 6; ++k) {
        lens.WL[k] = 0.45f + 0.05f * static_cast<float>(k);
        // Each added wavelength copies wavelength 1's indices, so new surfaces 3 and 4 lie in air
        // at every wavelength.
        indexArray(lens, k) = lens.IndexWL1;
    }
    ScriptedDialogs dialogs;
    window.Command1_Click();
    EXPECT_EQ(dialogs.texts(), QStringList{"No transmission data for Direct Index"});
    const GridModel& coatingGrid = window.MSFlexGrid2->model();
    // The coating grid grows to a header plus four surfaces and keeps surface 1's entry, and the
    // added surfaces get NONE.
    ASSERT_EQ(coatingGrid.rows(), 5);
    EXPECT_EQ(coatingGrid.text(1, 1), "MGF2_AR");
    EXPECT_EQ(coatingGrid.text(4, 1), "NONE");
    const GridModel& grid = window.MSFlexGrid1->model();
    ASSERT_GT(grid.rows(), meanRow(lens));
    EXPECT_EQ(grid.text(meanRow(lens), 0), "TOTAL WL TRANSM.");
    for (int k = 1; k <= 6; ++k)
        EXPECT_EQ(grid.text(blockRow(lens, k) + 3, 1), "1.00000") << k; // a dummy surface in air
    EXPECT_GT(value(window, blockRow(lens, 1) + 1, 1), 0.98);

    // A coating name absent from the catalog makes Update fail on its second message and empty
    // every result cell.
    window.MSFlexGrid2->model().setText(2, 1, "GONE");
    ScriptedDialogs failure;
    window.Command1_Click();
    ASSERT_EQ(failure.texts().size(), 2);
    EXPECT_TRUE(failure.texts()[1].contains("GONE"));
    for (int r = 1; r < grid.rows(); ++r)
        for (int c = 0; c < 5; ++c)
            EXPECT_TRUE(grid.text(r, c).empty()) << r << " " << c;
}

// A folder without the coating catalog: the opening says so in a short message and offers "NONE" alone.
TEST(FrmTransmission, AnUnreadableCoatingCatalogIsReportedOnOpening) {
    const auto ws = plate(MediumCode::Direct);
    coating::CoatingData coatings;
    QTemporaryDir empty;
    ScriptedDialogs dialogs;
    FrmTransmission window(*ws, coatings, empty.path().toStdString());
    // The message appears while the window is being built, and the combo falls back to NONE alone.
    EXPECT_EQ(dialogs.texts(), QStringList{QString::fromLatin1(kCoatingCatalogUnreadable)});
    EXPECT_EQ(window.ComboCOAT->count(), 1);
    EXPECT_EQ(window.ComboCOAT->itemText(0), "NONE");

    ScriptedDialogs none;
    // With the program folder the same construction raises no message and lists catalog coatings
    // after NONE.
    FrmTransmission readable(*ws, coatings, ORVEX_PROGRAM_DIR);
    EXPECT_TRUE(none.texts().isEmpty());
    EXPECT_GT(readable.ComboCOAT->count(), 1);
}

// A hand-edited coating record that cannot be read, put first in the catalog, is listed and fails only
// an UPDATE that uses it.
TEST(FrmTransmission, ABrokenCoatingRecordFailsOnlyAnUpdateThatUsesIt) {
    QTemporaryDir folder;
    const std::filesystem::path shipped(ORVEX_SOURCE_DATA_DIR);
    const std::filesystem::path here(folder.path().toStdString());
    const std::string catalog(coating::kCoatingFileName);
    // The shipped material file is copied unchanged, so only the catalog carries the prepended
    // broken record.
    std::filesystem::copy_file(shipped / std::string(coating::kMaterialFileName),
                               here / std::string(coating::kMaterialFileName));
    std::ifstream in(shipped / catalog, std::ios::binary);
    // The broken record is written ahead of the shipped catalog, so it becomes the first catalog
    // entry.
    std::ofstream(here / catalog, std::ios::binary) << "\r\nCOAT_NAME   BROKEN   1\r\n\r\nAL   .1\r\n"
                                                    << in.rdbuf();

    const auto ws = plate(MediumCode::Direct);
    coating::CoatingData coatings;
    ScriptedDialogs opening;
    FrmTransmission window(*ws, coatings, here.string());
    EXPECT_TRUE(opening.shown().isEmpty()) << opening.texts().join('|').toStdString();
    // NONE stays at index 0, the broken record follows it, and the shipped records come after.
    EXPECT_EQ(window.ComboCOAT->itemText(1), "BROKEN");
    EXPECT_GE(window.ComboCOAT->findText("MGF2_AR"), 2);

    window.MSFlexGrid2->model().setText(1, 1, "MGF2_AR");
    ScriptedDialogs dialogs;
    window.Command1_Click();
    EXPECT_EQ(dialogs.texts(), QStringList{"No transmission data for Direct Index"});
    // Only surface 1 is coated, with MGF2_AR, so the broken record is never read.
    EXPECT_GT(value(window, 2, 1), 0.97); // above the bare 0.96 of the first surface

    window.MSFlexGrid2->model().setText(2, 1, "BROKEN");
    ScriptedDialogs failure;
    window.Command1_Click();
    // The direct-index notice comes first. The failure then names the coating, the surface, the
    // catalog file and line, and what the layer line lacks.
    EXPECT_EQ(
        failure.texts(),
        QStringList({"No transmission data for Direct Index",
                     "Coating \"BROKEN\" of surface 2 cannot be read: ORVEX_COATING.ctg, line 3: a layer "
                     "line needs a material and a thickness"}));
}

TEST(FrmTransmission, TheMenuNameOpensAFreshWindow) {
    const auto ws = plate(MediumCode::Direct);
    // Registering the glass diagram windows lets the registry build a window from its menu name
    // alone.
    registerGlassDiagramWindows(*ws, ORVEX_PROGRAM_DIR);
    QWidget* first = platform::windows().unloadAndShow(QString::fromLatin1(FrmTransmission::Name));
    auto* window = qobject_cast<FrmTransmission*>(first);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Transmission"));
    EXPECT_EQ(window->ComboCOAT->itemText(0), QStringLiteral("NONE"));
    EXPECT_GT(window->ComboCOAT->count(), 1);
    // The window is unloaded and its pending deletions flushed before ws is destroyed at the end
    // of the scope.
    EXPECT_TRUE(platform::windows().unload(first));
    test::flushDeletes();
}

} // namespace orvex::glassplots
