/*
 * Tests copying a block of surfaces into a buffer and pasting it back into the design, through the
 * dialog helpers that read the block and the paste position and through CopySurfaces and
 * PasteSurfaces. One Tools value keeps a single buffer across its calls, so a paste needs an
 * earlier copy and each paste reuses the last block copied. Designs come from numberedSurfaces,
 * where surface i has radius 100 + i, so a list of radii shows which original surface ended up at
 * each place.
 */
#include "EditToolsFixture.h"

#include "edit/CopyPaste.h"

#include <gtest/gtest.h>

using namespace orvex;
using namespace orvex::test;

namespace {

// Holds the frame, progress and buffer that copy and paste share; the buffer lives as long as the
// Tools value, so every paste sees the last block copied.
struct Tools {
    NoFrameDesignCommands frame;
    SilentProgress progress;
    std::unique_ptr<SurfaceBuffer> buffer = std::make_unique<SurfaceBuffer>();

    CopyPasteResult copy(Workspace& ws, int first, int last) {
        return CopySurfaces(ws, frame, *buffer, {first, last}, progress);
    }
    CopyPasteResult paste(Workspace& ws, int position) {
        return PasteSurfaces(ws, frame, *buffer, position, progress);
    }
};

} // namespace

TEST(CopyPaste, TheDialogReadsTheBlockAndThePastePosition) {
    // Refused blocks: first after last, surface 0, a last surface past the 5 in the design, empty
    // entries, and a number too large to read.
    EXPECT_FALSE(copyBlockFromDialog("3", "2", 5));
    EXPECT_FALSE(copyBlockFromDialog("0", "2", 5));
    EXPECT_FALSE(copyBlockFromDialog("2", "6", 5));
    EXPECT_FALSE(copyBlockFromDialog("", "", 5));
    EXPECT_FALSE(copyBlockFromDialog("1E400", "2", 5));
    // Fractional entries are rounded half to even, so 2.5 gives 2 and 3.5 gives 4.
    const auto block = copyBlockFromDialog("2.5", "3.5", 5);
    ASSERT_TRUE(block);
    EXPECT_EQ(block->first, 2);
    EXPECT_EQ(block->last, 4);

    struct Case {
        const char* text;
        bool before;
        int count;
        int position; // 0: refused
    };
    // With 5 surfaces, "after 4" gives position 5, the number the first pasted surface takes. A
    // count of 95 is accepted and 96 refused, so the design may reach 100 surfaces but not 101. A
    // count of 0 is refused.
    for (const Case c :
         {Case{"4", false, 2, 5}, Case{"5", false, 2, 6}, Case{"0.3", false, 2, 1}, Case{"0.5", false, 2, 2},
          Case{"3", true, 2, 1}, Case{"", true, 2, 0}, Case{"0", false, 2, 0}, Case{"6", false, 2, 0},
          Case{"2", false, 0, 0}, Case{"2", false, 96, 0}, Case{"2", false, 95, 3}}) {
        SCOPED_TRACE(std::string(c.text) + (c.before ? " before" : " after"));
        const auto position = pastePositionFromDialog(c.text, c.before, 5, c.count);
        EXPECT_EQ(position.value_or(0), c.position);
    }
}

TEST(CopyPaste, PastesTheCopiedBlockWhereverItIsAsked) {
    struct Case {
        int position;
        std::vector<double> design;
    };
    // Surfaces 2 and 3 of five are copied; position 5 puts them in front of old surface 5, 6 adds
    // them after the last surface, and 1 puts them first.
    for (const Case& c : {Case{5, radiiOf({1, 2, 3, 4, 2, 3, 5})}, Case{6, radiiOf({1, 2, 3, 4, 5, 2, 3})},
                          Case{1, radiiOf({2, 3, 1, 2, 3, 4, 5})}}) {
        SCOPED_TRACE(c.position);
        auto ws = numberedSurfaces(5);
        Tools tools;
        ASSERT_TRUE(tools.copy(*ws, 2, 3).done);
        EXPECT_EQ(tools.buffer->Count, 2);
        const CopyPasteResult r = tools.paste(*ws, c.position);
        ASSERT_TRUE(r.done);
        EXPECT_TRUE(r.messages.empty()) << r.messages.front();
        EXPECT_EQ(radii(*ws), c.design);
        EXPECT_EQ(tools.buffer->PasteAt, c.position);
        ASSERT_TRUE(r.insertion);
        // The insertion reports a zero-based place, one less than the paste position, and the two
        // rows added.
        EXPECT_EQ(r.insertion->pos, c.position - 1);
        EXPECT_EQ(r.insertion->count, 2);
        EXPECT_EQ(ws->frmdati.MSFlexGrid1.rows(), 8);
    }
}

// Copying 3 and 4 and pasting twice at 1 gives 3, 4, 3, 4, then the original 1 to 4, so the buffer
// is unchanged by a paste.
TEST(CopyPaste, ASecondPasteTakesTheSameBlock) {
    auto ws = numberedSurfaces(4);
    Tools tools;
    ASSERT_TRUE(tools.copy(*ws, 3, 4).done);
    ASSERT_TRUE(tools.paste(*ws, 1).done);
    ASSERT_TRUE(tools.paste(*ws, 1).done);
    EXPECT_EQ(radii(*ws), radiiOf({3, 4, 3, 4, 1, 2, 3, 4}));
}

TEST(CopyPaste, ACopiedSurfaceIsPastedWhole) {
    auto ws = newDesign(3);
    typeGlassRow(*ws, 1, "12", "0", "5", MediumCode::Schott, "SCHOTT", "N-BK7");
    typeDirectRow(*ws, 2, "11", "-200", "10", 2.25, 0.01);
    typeRow(*ws, 3, "10", "300", "0");
    ws->frmdati.Text1.setText("5");
    GridModel& grid = ws->frmdati.MSFlexGrid1;
    // Surface 2 carries per-surface data that the paste must copy: an auto semi-diameter back
    // colour, a margin, a decentre, a tilt, a spacer expansion and a DIRECT medium with its
    // coefficients.
    grid.setBackColor(2, lens_grid::SemiDiameter, lens_grid::AutoSemiDiameterBack);
    LensSystem& lens = ws->lens;
    lens.SDMargin[2] = 1;
    lens.DecenterY[2] = 0.5f;
    lens.TiltB[2] = 0.01;
    lens.SpacerExpansion[2] = 0.000023;
    // In a three-surface design the image plane is number 4; after the paste it must become 6 and
    // keep its decentre.
    lens.DecenterX[4] = 0.75f; // the image plane
    ws->frmdati.markStop(3, lens);
    ASSERT_TRUE(update(*ws).succeeded);
    const double index = lens.IndexWL1[2];

    Tools tools;
    ASSERT_TRUE(tools.copy(*ws, 1, 2).done);
    // A flat radius is 0 in the buffer but kFlatRadius in the design, so the paste has to turn it
    // back.
    EXPECT_EQ(tools.buffer->Radius[1], 0); // flat in the buffer, flat in the design
    EXPECT_EQ(lens.Radius[1], kFlatRadius);
    // Pasting surfaces 1 and 2 at 3 gives copies at 3 and 4; old surface 3 moves to 5 with its
    // radius 300, and the image plane to 6.
    ASSERT_TRUE(tools.paste(*ws, 3).done);
    EXPECT_EQ(lens.SurfaceCount, 5);
    EXPECT_EQ(grid.text(3, lens_grid::Radius), " 0");
    EXPECT_EQ(lens.Radius[3], kFlatRadius);
    EXPECT_EQ(grid.text(3, lens_grid::GlassIndex), "+ N-BK7");
    EXPECT_EQ(grid.text(4, lens_grid::Medium), "DIRECT");
    EXPECT_EQ(grid.text(4, lens_grid::GlassIndex), "1.6");
    EXPECT_EQ(lens.IndexWL1[4], index);
    EXPECT_EQ(lens.DirectCoef(4, 3), 0.01);
    EXPECT_EQ(lens.DecenterY[4], 0.5f);
    EXPECT_EQ(lens.TiltB[4], 0.01);
    EXPECT_EQ(lens.SpacerExpansion[4], 0.000023);
    EXPECT_EQ(lens.SDMargin[4], 1);
    EXPECT_EQ(grid.backColor(4, lens_grid::SemiDiameter), lens_grid::AutoSemiDiameterBack);
    // The moved surface takes the stop along; the image plane keeps its decentre.
    EXPECT_EQ(lens.Stop, 5);
    EXPECT_EQ(grid.text(5, lens_grid::Stop), "AS");
    EXPECT_EQ(grid.text(3, lens_grid::Stop), "");
    EXPECT_EQ(lens.DecenterX[6], 0.75f);
    EXPECT_EQ(lens.Radius[5], 300);
}

TEST(CopyPaste, RowsInFrontKeepTheirTypingAndAPasteBeforeACopyIsRefused) {
    auto ws = numberedSurfaces(3);
    Tools tools;
    // A paste with an empty buffer is refused with one message and the design keeps its 3
    // surfaces.
    const CopyPasteResult none = tools.paste(*ws, 1);
    EXPECT_FALSE(none.done);
    EXPECT_EQ(none.messages, std::vector<std::string>({std::string(kInvalidCopyPasteEntry)}));
    EXPECT_EQ(ws->lens.SurfaceCount, 3);

    ASSERT_TRUE(tools.copy(*ws, 3, 3).done);
    // Grid text typed after the copy: row 1 lies in front of paste position 2 and keeps its 500,
    // while old row 2 moves to row 3 showing radiusOf(2) instead of the typed 600.
    ws->frmdati.MSFlexGrid1.setText(1, lens_grid::Radius, "500");
    ws->frmdati.MSFlexGrid1.setText(2, lens_grid::Radius, "600");
    ASSERT_TRUE(tools.paste(*ws, 2).done);
    EXPECT_EQ(radii(*ws), std::vector<double>({500, radiusOf(3), radiusOf(2), radiusOf(3)}));
}

TEST(CopyPaste, ACopyWhoseUpdateFailsLeavesTheBufferAlone) {
    auto ws = numberedSurfaces(3);
    Tools tools;
    ASSERT_TRUE(tools.copy(*ws, 1, 1).done);
    // A surface count larger than the grid can hold makes the update inside the copy fail with
    // kDataInputError.
    ws->frmdati.txtnumsup.setText("7"); // more surfaces than the grid has rows
    const CopyPasteResult r = tools.copy(*ws, 2, 3);
    EXPECT_FALSE(r.done);
    EXPECT_EQ(r.messages, std::vector<std::string>({std::string(kDataInputError)}));
    // The buffer still holds the first copy, surface 1 alone.
    EXPECT_EQ(tools.buffer->First, 1);
    EXPECT_EQ(tools.buffer->Count, 1);
}
