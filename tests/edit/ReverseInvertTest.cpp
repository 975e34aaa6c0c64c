/*
 * Tests the block reverse and invert tools on designs typed in through the fixture's row helpers
 * and committed with update. Most cases share a four-surface cemented doublet. The snapshot helper
 * flattens each surface's records and grid cells into two vectors, so applying an operation twice
 * can be compared with the starting state. The reverse and invert wrappers build a fresh frame and
 * silent progress for each call. Other cases check the mirrored prescription, the signs after
 * inversion, how the dialog reads a block, and the wording of the help text.
 */
#include "EditToolsFixture.h"

#include "edit/ReverseInvert.h"

#include <gtest/gtest.h>

using namespace orvex;
using namespace orvex::test;

namespace {

// A cemented doublet N-BK7 / F2 followed by 95 mm of air and a flat last surface; the stop on 1.
std::unique_ptr<Workspace> doublet() {
    auto ws = newDesign(4);
    typeGlassRow(*ws, 1, "20", "100", "5", MediumCode::Schott, "SCHOTT", "N-BK7");
    typeGlassRow(*ws, 2, "20", "-80", "3", MediumCode::Schott, "SCHOTT", "F2");
    typeRow(*ws, 3, "19", "-300", "95");
    typeRow(*ws, 4, "15", "0", "0");
    LensSystem& lens = ws->lens;
    // The index records are set by hand after typing, so the reversed design can be checked
    // against these exact values: after reversing 1..3, surface 1 must carry 1.62.
    lens.IndexWL1[1] = 1.5168;
    lens.IndexWL1[2] = 1.62;
    // Surface 3 gets a conic, a decentre, a margin and the automatic semi-diameter mark, so
    // reversal must be seen to move all of them to surface 1 together.
    lens.SurfaceType[3] = surface_type::Conic;
    lens.Conic[3] = -0.5;
    lens.DecenterY[3] = 0.25f;
    ws->frmdati.MSFlexGrid1.setText(3, lens_grid::Type, "CONIC");
    ws->frmdati.MSFlexGrid1.setBackColor(3, lens_grid::SemiDiameter, lens_grid::AutoSemiDiameterBack);
    lens.SDMargin[3] = 1;
    ws->frmdati.Text1.setText("10");
    // EXPECT rather than ASSERT, because gtest's fatal assertions cannot be used in a function
    // that returns a value; a failed update is still reported.
    EXPECT_TRUE(update(*ws).succeeded);
    return ws;
}

// Every record of surfaces 1..4 that reverse and invert may touch.
struct Snapshot {
    std::vector<double> values;
    std::vector<std::string> texts;
    bool operator==(const Snapshot&) const = default;
};

Snapshot snapshot(const Workspace& ws) {
    Snapshot s;
    const LensSystem& l = ws.lens;
    for (int i = 1; i <= l.SurfaceCount; ++i) {
        s.values.insert(s.values.end(),
                        {l.Radius[i], l.Thickness[i], l.IndexWL1[i], l.IndexWL2[i], double(l.Medium[i]),
                         l.SurfaceType[i], l.Conic[i], l.DecenterY[i], l.SemiDiam[i]});
        s.texts.push_back(l.GlassSchott[i]);
        // Numbers as typed and as the tools write them differ only in form.
        const GridModel& grid = ws.frmdati.MSFlexGrid1;
        // rfind with position 0 is a starts-with test, so any medium text beginning with AIR
        // counts as air.
        const bool air = grid.text(i, lens_grid::Medium).rfind("AIR", 0) == 0;
        for (int col = 2; col <= 7; ++col) {
            // Columns up to Thickness hold plain numbers, and so does GlassIndex on air rows;
            // glass rows show a sign and a name there (as in "+ F2") and are compared as text.
            const bool number = col <= lens_grid::Thickness || (air && col == lens_grid::GlassIndex);
            const std::string& text = grid.text(i, col);
            // Number cells are read and rewritten in one form, so " 300" and "300" compare equal.
            s.texts.push_back(number ? numtext::generalText(numtext::readNumber(text)) : text);
        }
    }
    return s;
}

ReverseResult reverse(Workspace& ws, int first, int last) {
    // Each call gets its own throwaway frame and progress, so nothing carries over between the two
    // applications in a round trip.
    NoFrameDesignCommands frame;
    SilentProgress progress;
    return ReverseSurfaces(ws, frame, {first, last}, progress);
}

ReverseResult invert(Workspace& ws, int first, int last) {
    NoFrameDesignCommands frame;
    SilentProgress progress;
    return InvertSurfaces(ws, frame, {first, last}, progress);
}

} // namespace

TEST(ReverseInvert, ReversingADoubletGivesTheMirroredPrescription) {
    auto ws = doublet();
    SilentProgress progress;
    NoFrameDesignCommands frame;
    const ReverseResult r = ReverseSurfaces(*ws, frame, {1, 3}, progress);
    ASSERT_TRUE(r.done);
    EXPECT_TRUE(r.messages.empty()) << r.messages.front();
    // One progress report is expected for a single reverse call.
    EXPECT_EQ(progress.reports(), 1);
    const LensSystem& lens = ws->lens;
    const GridModel& grid = ws->frmdati.MSFlexGrid1;
    // Reversing 1..3 reverses the radius order and negates it: 100, -80, -300 become 300, 80,
    // -100, and the flat surface 4 outside the block is untouched.
    EXPECT_EQ(radii(*ws), std::vector<double>({300, 80, -100, kFlatRadius}));
    // The glass thicknesses swap with their glasses (5 and 3 become 3 and 5), while the 95 mm air
    // after the block stays on surface 3.
    EXPECT_EQ(lens.Thickness[1], 3);
    EXPECT_EQ(lens.GlassSchott[1], "F2");
    EXPECT_EQ(lens.IndexWL1[1], 1.62);
    EXPECT_EQ(lens.Thickness[2], 5);
    EXPECT_EQ(lens.GlassSchott[2], "N-BK7");
    EXPECT_EQ(lens.Thickness[3], 95);
    EXPECT_EQ(lens.Medium[3], MediumCode::AirPositive);
    EXPECT_EQ(grid.text(1, lens_grid::Radius), " 300");
    EXPECT_EQ(grid.text(1, lens_grid::GlassIndex), "+ F2");
    EXPECT_EQ(grid.text(3, lens_grid::Radius), "-100");
    // The conic surface now stands first with its decentre, margin and automatic mark.
    EXPECT_EQ(lens.Conic[1], -0.5);
    // The grid's type text moves with the conic record.
    EXPECT_EQ(grid.text(1, lens_grid::Type), "CONIC");
    EXPECT_EQ(lens.DecenterY[1], 0.25f);
    EXPECT_EQ(lens.SDMargin[1], 1);
    EXPECT_EQ(grid.backColor(1, lens_grid::SemiDiameter), lens_grid::AutoSemiDiameterBack);
    EXPECT_NE(grid.backColor(3, lens_grid::SemiDiameter), lens_grid::AutoSemiDiameterBack);
    // Surface 3 now holds old surface 1, which had no conic.
    EXPECT_EQ(lens.Conic[3], 0);
    // The stop starts on surface 1 in this design and is expected there after the reversal.
    EXPECT_EQ(lens.Stop, 1);
    EXPECT_EQ(grid.text(1, lens_grid::Stop), "AS");
}

TEST(ReverseInvert, EitherOperationTwiceRestoresTheBlock) {
    for (const bool reversing : {true, false}) {
        // Blocks cover the doublet alone, a block ending on the last surface, and a single
        // surface.
        for (const SurfaceBlock block : {SurfaceBlock{1, 3}, SurfaceBlock{2, 4}, SurfaceBlock{2, 2}}) {
            SCOPED_TRACE(std::string(reversing ? "reverse " : "invert ") + std::to_string(block.first) +
                         ".." + std::to_string(block.last));
            auto ws = doublet();
            const Snapshot before = snapshot(*ws);
            // Applying the same operation twice must give back the snapshot taken before.
            for (int k = 0; k < 2; ++k)
                ASSERT_TRUE((reversing ? reverse : invert)(*ws, block.first, block.last).done);
            const Snapshot after = snapshot(*ws);
            EXPECT_EQ(after.values, before.values);
            EXPECT_EQ(after.texts, before.texts);
        }
    }
}

TEST(ReverseInvert, InvertingNegatesRadiiThicknessesAndMedia) {
    auto ws = newDesign(4);
    typeRow(*ws, 1, "20", "-400", "-150", true);
    typeGlassRow(*ws, 2, "10", "50", "-5", MediumCode::Schott, "SCHOTT", "N-BK7", true);
    typeDirectRow(*ws, 3, "10", "0", "-20", 2.25, 0, true);
    typeRow(*ws, 4, "10", "-60", "0", true);
    ws->frmdati.Text1.setText("10");
    ASSERT_TRUE(update(*ws).succeeded);
    ASSERT_TRUE(invert(*ws, 1, 3).done);
    const LensSystem& lens = ws->lens;
    const GridModel& grid = ws->frmdati.MSFlexGrid1;
    // Inverting 1..3 negates each radius in the block (-400 to 400, 50 to -50), keeps the flat one
    // flat and leaves surface 4's -60 alone.
    EXPECT_EQ(radii(*ws), std::vector<double>({400, -50, kFlatRadius, -60}));
    EXPECT_EQ(grid.text(3, lens_grid::Radius), " 0");
    // The thickness -150 becomes 150, and the medium text changes to positive air with it.
    EXPECT_EQ(lens.Thickness[1], 150);
    EXPECT_EQ(lens.Medium[1], MediumCode::AirPositive);
    EXPECT_EQ(grid.text(1, lens_grid::Medium), "AIR (Posit)");
    EXPECT_EQ(lens.IndexWL1[1], 1);
    EXPECT_EQ(lens.IndexWL1[2], 1.5);
    EXPECT_EQ(grid.text(2, lens_grid::GlassIndex), "+ N-BK7");
    EXPECT_EQ(grid.text(3, lens_grid::Medium), "DIRECT");
    EXPECT_EQ(grid.text(3, lens_grid::GlassIndex), "1.6");
    EXPECT_EQ(lens.IndexWL1[3], 1.6);
    EXPECT_EQ(lens.Thickness[3], 20);
    // Surface 4 lies outside the block, so its medium keeps its negative sign.
    EXPECT_EQ(lens.Medium[4], MediumCode::AirNegative);
}

TEST(ReverseInvert, TheDialogsNumbersAndAnEmptyBlock) {
    // Refused: a first surface of 0, a last surface past the 4 surfaces, an empty entry, and a
    // number too large to read.
    EXPECT_FALSE(reverseBlockFromDialog("0", "2", 4));
    EXPECT_FALSE(reverseBlockFromDialog("1", "5", 4));
    EXPECT_FALSE(reverseBlockFromDialog("", "2", 4));
    EXPECT_FALSE(reverseBlockFromDialog("1", "1E999", 4));
    // Fractions are rounded half to even, so 2.5 gives 2 and 3.5 gives 4.
    const auto block = reverseBlockFromDialog("2.5", "3.5", 4);
    ASSERT_TRUE(block);
    EXPECT_EQ(block->first, 2);
    EXPECT_EQ(block->last, 4);

    auto ws = doublet();
    const Snapshot before = snapshot(*ws);
    // A block with first after last counts as done but changes nothing.
    EXPECT_TRUE(reverse(*ws, 3, 2).done);
    EXPECT_EQ(snapshot(*ws), before);
    // A last surface past the design is refused with exactly one message.
    const ReverseResult outside = reverse(*ws, 3, 5);
    EXPECT_FALSE(outside.done);
    EXPECT_EQ(outside.messages, std::vector<std::string>({std::string(kInvalidReverseEntry)}));
}

TEST(ReverseInvert, TheHelpMessage) {
    const std::string text = reverseInvertHelpText();
    EXPECT_EQ(
        text.rfind("\n-REVERSE:-This feature reverses the order of the selected spreadsheet rows. \n", 0),
        0u);
    EXPECT_NE(text.find("\n \n-INVERT:- This feature"), std::string::npos);
    // The final sentence fragment is 52 characters long, so the help text must end with it
    // exactly.
    EXPECT_EQ(text.substr(text.size() - 52), "to compensate for the reversal of the optical axis. ");
}
