/*
 * Opens designs along the same path that Open takes. freshWorkspace resets the records and loads
 * the lens data window. open applies a parsed file to a copy of the records and hands it, with the
 * window texts, to showOpenedDesign, whose update fills the workspace. The tests check four
 * things: reference designs write back byte for byte; the window shows the file's texts; an older
 * layout keeps the fresh window's object and environment; and a failed update still saves the
 * field the window shows.
 */
#include "base/FileAccess.h"
#include "core/DesignReset.h"
#include "files/DesignOpen.h"
#include "files/OldDesignFiles.h"

#include "DesignFixtures.h"
#include "designs/ReferenceDesigns.h"

#include <gtest/gtest.h>

#include <memory>

using namespace orvex;
using namespace orvex::files;

namespace {

// A workspace as Open leaves it before reading: the records reset, the lens data window loaded afresh.
std::unique_ptr<Workspace> freshWorkspace() {
    auto ws = std::make_unique<Workspace>();
    ClearDesign(ws->lens);
    ws->frmdati.Form_Load(ws->lens, ws->glassRegisters);
    return ws;
}

CentralUpdateResult open(Workspace& ws, const DesignFile& file) {
    // applyDesignFile fills a copy; only showOpenedDesign moves the records into the workspace.
    LensSystem records = ws.lens;
    LensDataEntries entries;
    EXPECT_FALSE(applyDesignFile(file, records, entries));
    NoFrameDesignCommands frame;
    return showOpenedDesign(ws, frame, records, entries, file.layout);
}

} // namespace

TEST(OpenIntoWorkspace, ReferenceDesignsSurviveOpenUpdateSave) {
    for (const auto name : testdesigns::kReferenceDesigns) {
        const std::string key(name);
        const auto bytes = readFileBytes(testdesigns::referenceDesignPath(name));
        ASSERT_TRUE(bytes) << key;
        const ParseResult read = parseDesignFile(*bytes);
        ASSERT_TRUE(read) << key;
        auto ws = freshWorkspace();
        // Runs the full open, including the update that derives paraxial data from the records.
        const CentralUpdateResult update = open(*ws, *read.design);
        EXPECT_TRUE(update.succeeded) << key << ": " << update.failure;
        // No reference design may need its environment corrected by the update.
        EXPECT_FALSE(update.environmentCorrected) << key;
        // Writing the workspace back with the window's notes must give the file's own bytes, so
        // open and update lose nothing and round nothing.
        EXPECT_EQ(writeDesignFile(ws->lens, ws->frmdati.Txtcaratteristiche.text()), *bytes) << key;
    }
}

TEST(OpenIntoWorkspace, WindowShowsTheFileAndTheUpdateDerivesTheRest) {
    const auto bytes = readFileBytes(testdesigns::referenceDesignPath("AchromaticDoublet"));
    ASSERT_TRUE(bytes);
    const ParseResult read = parseDesignFile(*bytes);
    ASSERT_TRUE(read);
    auto ws = freshWorkspace();
    ASSERT_TRUE(open(*ws, *read.design).succeeded);
    const FrmdatiModel& m = ws->frmdati;
    const GridModel& grid = m.MSFlexGrid1;
    EXPECT_EQ(m.Txtcaratteristiche.text(), "Achromatic doublet 100 mm f/4, N-BK7 / F2");
    EXPECT_EQ(m.txtnumsup.text(), " 3");
    // Row 0 is the header, and surface rows start at 1, so three surfaces give 4 rows.
    ASSERT_EQ(grid.rows(), 4);
    EXPECT_EQ(grid.text(1, lens_grid::Stop), "AS");
    EXPECT_EQ(grid.text(1, lens_grid::Radius), " 44.44");
    EXPECT_EQ(grid.text(2, lens_grid::GlassIndex), "+ F2");
    EXPECT_EQ(grid.text(3, lens_grid::Medium), "AIR (Posit)");
    EXPECT_EQ(grid.text(3, lens_grid::Type), "SPHERE");
    EXPECT_EQ(m.Txtangolo.text(), " 1");
    EXPECT_EQ(m.Txt3y.text(), " .7");
    EXPECT_EQ(m.Text1.text(), " 12.5");
    EXPECT_TRUE(m.Option1.value());
    // The focal length is not stored in the file; the update derives it from the opened records.
    EXPECT_NEAR(ws->paraxial.Efl, 100, 1.5);
    EXPECT_EQ(ws->lens.FieldY4, 1);
}

TEST(OpenIntoWorkspace, OlderLayoutKeepsTheFreshWindowsObjectAndEnvironment) {
    // One surface, one wavelength and a field of 2. The fourth line gives a beam of 10. Version3
    // has no x field, no object distance and no environment.
    const std::string v3 = files::testing::fileOf(
        {"\"old\"", "1,1,2", ".55,0,0,0,0,0", "10,0,0", "0,0,0", "1,0,0,0,0,0", "1,0", "0,0,0,0"});
    const ParseResult read = parseOldDesignFile(v3, DesignFileLayout::Version3);
    ASSERT_TRUE(read) << read.message;
    auto ws = freshWorkspace();
    // Version3 carries no temperature, so 20 must survive the open unchanged.
    ws->lens.Temperature = 20; // as the load left it
    EXPECT_TRUE(open(*ws, *read.design).succeeded);
    // The beam text is shown without the leading space that the current layout's texts carry.
    EXPECT_EQ(ws->frmdati.Text1.text(), "10");
    EXPECT_EQ(ws->frmdati.Txtangolo.text(), " 2");
    EXPECT_EQ(ws->frmdati.TxtangoloX.text(), "0");
    EXPECT_EQ(ws->lens.BeamHalfDiam, 10);
    EXPECT_EQ(ws->lens.Stop, 1);
    EXPECT_EQ(ws->lens.Temperature, 20.0f);
}

TEST(OpenIntoWorkspace, ASaveAfterAFailedUpdateWritesTheFieldTheWindowShows) {
    // The chief ray at 30 degrees passes 5.8 mm above the axis at a sphere of radius 1 and misses it.
    const std::vector<std::string> lines = {"\"miss\"",
                                            "2,1,30,1.5",
                                            ".55,0,0,0,0,0",
                                            "1,0,10",
                                            "0,0,0,0,0,0,0,0",
                                            "1,0,0,0,0,0",
                                            "1,0",
                                            "0,0,0,0",
                                            "0,0,0,0,0",
                                            "1,1,0",
                                            "0,0,0,0,0,0,0,0",
                                            "1,0,0,0,0,0",
                                            "1,0",
                                            "0,0,0,0",
                                            "0,0,0,0,0",
                                            "0,0,0,0,0",
                                            "0,0",
                                            "1,1",
                                            "20,1",
                                            "0,0",
                                            "0,0"};
    const std::string bytes = files::testing::fileOf(lines);
    const ParseResult read = parseDesignFile(bytes);
    ASSERT_TRUE(read) << read.message;
    auto ws = freshWorkspace();
    // A field left from the design before, so the test can tell whether the save writes the
    // window's 30 or this 7.
    ws->lens.FieldY4 = 7; // what the design before held
    const CentralUpdateResult update = open(*ws, *read.design);
    ASSERT_FALSE(update.succeeded);
    // Even though the update failed, the window shows the file's field of 30.
    EXPECT_EQ(ws->frmdati.Txtangolo.text(), " 30");
    // 21 is 0.7 of the 30 the window shows, the same 0.7 that Txt3y shows for the doublet.
    EXPECT_EQ(ws->lens.FieldY3, 21);
    EXPECT_EQ(ws->lens.FieldX4, 1.5);
    // The saved bytes equal the opened file, so the field written is the window's 30 and not the 7
    // held before.
    EXPECT_EQ(writeDesignFile(ws->lens, ws->frmdati.Txtcaratteristiche.text()), bytes);
}
