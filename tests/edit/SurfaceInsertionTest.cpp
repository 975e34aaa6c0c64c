/*
 * Tests surface insertion on small designs. InsertSurfaces must move each existing surface's lens
 * data, grid cells and stop mark to its new number, fill the new slots with flat air, carry the
 * image-plane tilt along and clear slots beyond the design. A refused request must leave the
 * workspace as it was. Each case builds a fresh workspace, runs update so semi-diameters exist,
 * takes a snapshot of each surface with surfaceOf, and compares each surface with its renumbered
 * copy after the insertion. The last test covers insertionFromDialog, which turns the dialog's
 * text entries into an optional SurfaceInsertion.
 */
#include "EditFixture.h"

#include "edit/SurfaceInsertion.h"

#include <gtest/gtest.h>

using namespace orvex;
using namespace orvex::test;

namespace {

// First dispersion coefficient given to the DIRECT surface 4. It is read back through
// DirectCoef(i, 1) to show the coefficient moves with its surface.
constexpr double kDirectC1 = 2.25;

// Four surfaces, the stop on surface 3: an N-BK7 lens, an air space with an automatic semi-diameter, a
// flat decentred obscuration plane, a DIRECT surface; the image plane is tilted, tilt then decentre.
std::unique_ptr<Workspace> fourSurfaces() {
    auto ws = newDesign(4);
    typeGlassRow(*ws, 1, "10", "50", "5", MediumCode::Schott, "SCHOTT", "N-BK7");
    ws->lens.IndexWL1[1] = 1.5168;
    typeRow(*ws, 2, "10", "-50", "10");
    typeRow(*ws, 3, "8", "0", "30");
    typeDirectRow(*ws, 4, "9", "200", "0", kDirectC1, 0);
    GridModel& grid = ws->frmdati.MSFlexGrid1;
    grid.setBackColor(2, lens_grid::SemiDiameter, lens_grid::AutoSemiDiameterBack);
    ws->frmdati.markStop(3, ws->lens);
    ws->frmdati.Text1.setText("5");
    ws->lens.ObsInner[3] = 2;
    ws->lens.DecenterY[3] = 0.5f;
    // Index 5 is the image plane of a four-surface design, so after an insertion these values are
    // expected at index 4 + count + 1.
    ws->lens.TiltA[5] = 0.1;
    ws->lens.TiltOrder[5] = 2;
    ws->lens.SDMargin[2] = 0.25f;
    ws->lens.Radius[60] = 7; // stale data beyond the design
    return ws;
}

// One surface's values that must travel with it when it is renumbered. semiColour is the
// background of grid column 2 in the surface's row.
struct Surface {
    MediumCode medium;
    double radius;
    double thickness;
    double index;
    double obsInner;
    float decenterY;
    double directC1;
    GridModel::Color semiColour;
    float margin;
};

Surface surfaceOf(const Workspace& ws, int i) {
    const LensSystem& l = ws.lens;
    return {l.Medium[i],   l.Radius[i],    l.Thickness[i],     l.IndexWL1[i],
            l.ObsInner[i], l.DecenterY[i], l.DirectCoef(i, 1), ws.frmdati.MSFlexGrid1.backColor(i, 2),
            l.SDMargin[i]};
}

// SCOPED_TRACE labels any failure with both numbers, so a mismatch shows which old surface went
// wrong.
void expectSameSurface(const Surface& a, const Surface& b, int oldNumber, int newNumber) {
    SCOPED_TRACE("old surface " + std::to_string(oldNumber) + " now " + std::to_string(newNumber));
    EXPECT_EQ(a.medium, b.medium);
    EXPECT_EQ(a.radius, b.radius);
    EXPECT_EQ(a.thickness, b.thickness);
    EXPECT_EQ(a.index, b.index);
    EXPECT_EQ(a.obsInner, b.obsInner);
    EXPECT_EQ(a.decenterY, b.decenterY);
    EXPECT_EQ(a.directC1, b.directC1);
    EXPECT_EQ(a.semiColour, b.semiColour);
    EXPECT_EQ(a.margin, b.margin);
}

} // namespace

TEST(SurfaceInsertion, SurfacesMoveWithAllTheirDataAndTheStopStaysOnItsSurface) {
    struct Case {
        int pos;
        int count;
    };
    // Position 0 inserts in front of surface 1, and 4 inserts after the last surface, just before
    // the image plane. A count of 0 is accepted and adds nothing, so the new-surface loop below
    // does not run. Example: {1, 2} makes surfaces 2 and 3 new, so old surfaces 2 to 4 must
    // reappear as 4 to 6, with the stop on 5.
    for (const Case c : {Case{1, 2}, Case{0, 1}, Case{2, 2}, Case{3, 1}, Case{4, 2}, Case{2, 0}}) {
        SCOPED_TRACE("insert " + std::to_string(c.count) + " after " + std::to_string(c.pos));
        auto ws = fourSurfaces();
        // The update runs first so SemiDiam holds computed values before oldSemi copies them.
        ASSERT_TRUE(update(*ws).succeeded);
        std::vector<Surface> old;
        for (int o = 1; o <= 4; ++o)
            old.push_back(surfaceOf(*ws, o));
        const SurfaceArray oldSemi = ws->lens.SemiDiam;
        const SurfaceInsertion ins{c.pos, c.count, 4};

        RecordingFrame frame;
        const InsertionResult r = InsertSurfaces(*ws, frame, ins);
        ASSERT_TRUE(r.inserted);
        // The stream operand is evaluated only when the expectation fails, so front() is reached
        // only when messages is not empty.
        EXPECT_TRUE(r.messages.empty()) << r.messages.front();
        EXPECT_EQ(frame.enabled, 1);

        const int n = 4 + c.count;
        const LensSystem& lens = ws->lens;
        const GridModel& grid = ws->frmdati.MSFlexGrid1;
        ASSERT_EQ(lens.SurfaceCount, n);
        EXPECT_EQ(ws->frmdati.txtnumsup.text(), std::to_string(n));
        // Row 0 is the header, hence one more row than surfaces.
        ASSERT_EQ(grid.rows(), n + 1);
        for (int o = 1; o <= 4; ++o)
            expectSameSurface(surfaceOf(*ws, ins.renumbered(o)), old[static_cast<std::size_t>(o - 1)], o,
                              ins.renumbered(o));

        EXPECT_EQ(lens.Stop, ins.renumbered(3));
        // Only the stop's row may carry the "AS" mark; every other row must be blank.
        for (int row = 1; row <= n; ++row)
            EXPECT_EQ(grid.text(row, lens_grid::Stop), row == lens.Stop ? "AS" : "") << "row " << row;

        const int glass = ins.renumbered(1);
        EXPECT_EQ(grid.text(glass, lens_grid::Medium), "SCHOTT");
        EXPECT_EQ(grid.text(glass, lens_grid::GlassIndex), "+ N-BK7");
        EXPECT_EQ(lens.GlassSchott[glass], "N-BK7");
        EXPECT_EQ(grid.text(ins.renumbered(3), lens_grid::Radius), "0");
        // A flat surface is shown as "0" in the grid but stored as kFlatRadius.
        EXPECT_EQ(lens.Radius[ins.renumbered(3)], kFlatRadius);
        EXPECT_EQ(grid.text(ins.renumbered(4), lens_grid::Medium), "DIRECT");
        EXPECT_EQ(grid.text(ins.renumbered(4), lens_grid::GlassIndex), "1.6");

        for (int s = c.pos + 1; s <= c.pos + c.count; ++s) {
            SCOPED_TRACE("new surface " + std::to_string(s));
            EXPECT_EQ(lens.Medium[s], MediumCode::AirPositive);
            EXPECT_EQ(lens.IndexWL1[s], 1);
            EXPECT_EQ(lens.Radius[s], kFlatRadius);
            EXPECT_EQ(lens.ObsInner[s], 0);
            EXPECT_EQ(lens.DecenterY[s], 0);
            EXPECT_EQ(lens.TiltOrder[s], 1);
            EXPECT_EQ(grid.text(s, lens_grid::Medium), "AIR (Posit)");
            EXPECT_EQ(grid.text(s, lens_grid::GlassIndex), "+ 1");
            EXPECT_EQ(grid.text(s, lens_grid::Radius), "0");
            EXPECT_EQ(grid.text(s, lens_grid::Type), "SPHERE");
            // Surface 2 had the automatic semi-diameter colour, yet a surface inserted after it
            // must not take on that colour.
            EXPECT_NE(grid.backColor(s, lens_grid::SemiDiameter), lens_grid::AutoSemiDiameterBack);
            // The semi-diameter the slot held, or (past the old last surface) that of the surface in front.
            EXPECT_NEAR(lens.SemiDiam[s], s <= 4 ? oldSemi[s] : oldSemi[c.pos], 1e-12);
        }
        // The image plane is now at n + 1, and its tilt and order must have followed it there.
        EXPECT_EQ(lens.TiltA[n + 1], 0.1);
        EXPECT_EQ(lens.TiltOrder[n + 1], 2);
        // Slot 60 held stale data beyond the design, and the insertion is expected to clear it.
        EXPECT_EQ(lens.Radius[60], 0);
    }
}

// Surface 1 is a mirror (typed with a negative thickness after it), so air inserted after it takes
// the negative air code, the "- 1" index text and an index of -1. The stop on surface 1 lies in
// front of the insertion point and keeps its number.
TEST(SurfaceInsertion, SurfacesInsertedAfterAMirrorAreNegativeAir) {
    auto ws = newDesign(2);
    typeRow(*ws, 1, "20", "-400", "-100", true);
    typeRow(*ws, 2, "5", "0", "0", true);
    ws->frmdati.Text1.setText("10");
    ASSERT_TRUE(update(*ws).succeeded);
    NoFrameDesignCommands frame;
    ASSERT_TRUE(InsertSurfaces(*ws, frame, {1, 1, 2}).inserted);
    EXPECT_EQ(ws->lens.Medium[2], MediumCode::AirNegative);
    EXPECT_EQ(ws->frmdati.MSFlexGrid1.text(2, lens_grid::Medium), "AIR (Negat)");
    EXPECT_EQ(ws->frmdati.MSFlexGrid1.text(2, lens_grid::GlassIndex), "- 1");
    EXPECT_EQ(ws->lens.IndexWL1[2], -1);
    EXPECT_EQ(ws->lens.Stop, 1);
    EXPECT_EQ(ws->frmdati.MSFlexGrid1.text(1, lens_grid::Stop), "AS");
}

TEST(SurfaceInsertion, ARefusedInsertionChangesNothing) {
    // The refused cases are a position past the four surfaces, a negative position, a negative
    // count, a count that would make 101 surfaces, and an oldCount of 3 that does not match the
    // design's 4.
    for (const SurfaceInsertion ins :
         {SurfaceInsertion{5, 1, 4}, SurfaceInsertion{-1, 1, 4}, SurfaceInsertion{2, -1, 4},
          SurfaceInsertion{2, 97, 4}, SurfaceInsertion{2, 1, 3}}) {
        auto ws = fourSurfaces();
        ASSERT_TRUE(update(*ws).succeeded);
        const double radius2 = ws->lens.Radius[2];
        RecordingFrame frame;
        const InsertionResult r = InsertSurfaces(*ws, frame, ins);
        EXPECT_FALSE(r.inserted);
        ASSERT_EQ(r.messages.size(), 1u);
        EXPECT_EQ(r.messages[0], "Invalid Entry !");
        EXPECT_EQ(ws->lens.SurfaceCount, 4);
        EXPECT_EQ(ws->frmdati.MSFlexGrid1.rows(), 5);
        EXPECT_EQ(ws->lens.Radius[2], radius2);
        EXPECT_EQ(ws->lens.Stop, 3);
        // No enabling call on the frame shows that nothing after validation ran.
        EXPECT_EQ(frame.enabled, 0);
    }
}

TEST(SurfaceInsertion, TheDialogsEntriesGiveThePositionAndCount) {
    struct Case {
        const char* surface;
        bool before;
        const char* count;
        int n;
        int pos; // -1: refused
        int added;
    };
    // Each row gives surface text, before flag, count text, surface count, expected position (-1
    // means refused) and expected count. The cases show these rules: "before" on surface 1 gives
    // position 0, and an empty surface entry is refused with "before" but gives position 0 without
    // it. A minus sign is dropped, an empty count adds 0, and digits are read past spaces and up
    // to the first letter, so "3 5" gives 35 and "2ab" gives 2. Fractions, overflow and a negative
    // count are refused. With 98 surfaces, adding 2 is accepted and adding 3 is refused.
    const Case cases[] = {
        {"3", false, "1", 3, 3, 1},     {"1", true, "1", 3, 0, 1},     {"0", true, "1", 3, -1, 0},
        {"", true, "1", 3, -1, 0},      {"4", false, "1", 3, -1, 0},   {"", false, "1", 3, 0, 1},
        {"-3", false, "1", 3, 3, 1},    {"2", false, "", 3, 2, 0},     {"1", false, "3 5", 50, 1, 35},
        {"1", false, "2ab", 3, 1, 2},   {"98", false, "2", 98, 98, 2}, {"98", false, "3", 98, -1, 0},
        {"1", false, "-1", 3, -1, 0},   {"1", false, "1.5", 3, -1, 0}, {"1.5", false, "1", 3, -1, 0},
        {"1E999", false, "1", 3, -1, 0}};
    for (const Case& c : cases) {
        const auto ins = insertionFromDialog(c.surface, c.before, c.count, c.n);
        SCOPED_TRACE(std::string("N=\"") + c.surface + "\" count \"" + c.count + "\"");
        if (c.pos < 0) {
            EXPECT_FALSE(ins.has_value());
            continue;
        }
        ASSERT_TRUE(ins.has_value());
        EXPECT_EQ(ins->pos, c.pos);
        EXPECT_EQ(ins->count, c.added);
        EXPECT_EQ(ins->oldCount, c.n);
    }
}
