/*
 * Tests the tilt and decentre editor grid. buildTiltGrid fills a GridModel from the lens arrays,
 * showing angles in degrees and marking each row's tilt order. toggleTiltOrder moves that mark
 * between the two order columns. storeTiltGrid reads the grid back into the lens, converting to
 * radians, setting the work tilts and the uncentred flag, and enabling the frame. The order of
 * calls is always build, then edit cells, then store. A final test traces a ray through a 45° fold
 * mirror to show the stored tilt reaches the ray trace.
 */
#include "EditFixture.h"

#include "core/RealRayLoop.h"
#include "edit/TiltDecentre.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace orvex;
using namespace orvex::test;

namespace {

// Degrees to radians, using the same π literal that the exact comparisons in
// ValuesAndOrdersRoundTripThroughOK depend on.
constexpr double kDegree = 3.14159265358979 / 180;

// A flat fold mirror and, 100 mm further along the reflected beam, a flat surface.
std::unique_ptr<Workspace> foldMirror() {
    auto ws = newDesign(2);
    // Both rows are typed as mirror rows; the -100 thickness carries the beam back along the
    // reflected direction.
    typeRow(*ws, 1, "20", "0", "-100", true);
    typeRow(*ws, 2, "20", "0", "0", true);
    ws->frmdati.Text1.setText("10");
    return ws;
}

} // namespace

TEST(TiltDecentre, TheGridShowsEverySurfaceAndTheImagePlane) {
    auto ws = newDesign(3);
    LensSystem& lens = ws->lens;
    lens.DecenterY[1] = 0.25f;
    lens.TiltA[2] = 1.5 * kDegree;
    lens.TiltB[4] = -0.1 * kDegree;
    // Orders 0 and 1 both put the mark in column 5, and order 2 puts it in column 6. Order 7 on
    // row 3 writes neither column.
    lens.TiltOrder[1] = 0;
    lens.TiltOrder[2] = 2;
    lens.TiltOrder[3] = 7;
    lens.TiltOrder[4] = 1;
    // The grid is sized before the call so the pre-set "stale" cell can be checked afterwards.
    GridModel grid(5, 7);
    grid.setText(3, 5, "stale"); // an order other than 0, 1 and 2 leaves its cells as they were
    buildTiltGrid(grid, lens);

    ASSERT_EQ(grid.rows(), 5);
    ASSERT_EQ(grid.cols(), 7);
    const char* labels[] = {"Srf.", "1 ", "2 ", "3 ", "Img"};
    for (int row = 0; row < 5; ++row)
        EXPECT_EQ(grid.text(row, 0), labels[row]);
    EXPECT_EQ(grid.text(0, 3), "   Tilt  A ");
    EXPECT_EQ(grid.text(0, 5), " Dec. + Tilt");
    EXPECT_EQ(grid.colWidth(3), 1200);
    EXPECT_EQ(grid.rowHeight(0), 480);
    // Only the header row is taller. Surface rows get 298 twips, and the image row keeps the
    // default height.
    EXPECT_EQ(grid.rowHeight(3), 298);
    EXPECT_EQ(grid.rowHeight(4), GridModel::DefaultRowHeightTwips);

    // Values are shown without a leading zero, as in ".25" and "-.1", and a zero entry shows as
    // "0".
    EXPECT_EQ(grid.text(1, 1), ".25");
    EXPECT_EQ(grid.text(2, 3), "1.5");
    EXPECT_EQ(grid.text(4, 4), "-.1");
    EXPECT_EQ(grid.text(2, 1), "0");
    EXPECT_EQ(grid.text(1, 5), "X");
    EXPECT_EQ(grid.text(1, 6), "");
    EXPECT_EQ(grid.text(2, 5), "");
    EXPECT_EQ(grid.text(2, 6), "X");
    EXPECT_EQ(grid.text(3, 5), "stale");
    EXPECT_EQ(grid.text(4, 5), "X");
    EXPECT_EQ(grid.backColor(1, 1), tilt_grid::NonZeroBack);
    EXPECT_EQ(grid.backColor(2, 3), tilt_grid::NonZeroBack);
    EXPECT_EQ(grid.backColor(2, 1), tilt_grid::ZeroBack);
    // After building, the cursor is left on the last row, in column 4.
    EXPECT_EQ(grid.row(), 4);
    EXPECT_EQ(grid.col(), 4);
}

TEST(TiltDecentre, ValuesAndOrdersRoundTripThroughOK) {
    auto ws = newDesign(3);
    GridModel grid;
    buildTiltGrid(grid, ws->lens);
    grid.setText(1, tilt_grid::TiltA, "2.5");
    grid.setText(2, tilt_grid::TiltB, "2.5");
    // "1.5.2" is expected to store 1.5, the readable leading part, and a lone "-" is expected to
    // store 0.
    grid.setText(3, tilt_grid::DecenterX, "1.5.2");
    grid.setText(4, tilt_grid::DecenterY, "-");
    // Clicking the marked cell of row 2 moves the mark to the other order column, and the cell
    // left behind gets the zero background.
    ASSERT_TRUE(toggleTiltOrder(grid, 2, tilt_grid::DecenterThenTilt));
    EXPECT_EQ(grid.text(2, tilt_grid::TiltThenDecenter), "X");
    EXPECT_EQ(grid.backColor(2, tilt_grid::DecenterThenTilt), tilt_grid::ZeroBack);
    // Row 3 is left with no mark in either order column, so its order of 9 must survive the store.
    ws->lens.TiltOrder[3] = 9;
    grid.setText(3, tilt_grid::DecenterThenTilt, "");

    RecordingFrame frame;
    const TiltStoreResult r = storeTiltGrid(grid, *ws, frame);
    ASSERT_TRUE(r.stored);
    EXPECT_EQ(frame.enabled, 1);
    const LensSystem& lens = ws->lens;
    EXPECT_EQ(lens.TiltA[1], 2.5 * 3.14159265358979 / 180);
    EXPECT_EQ(lens.TiltB[2], 2.5 * 3.14159265358979 / 180);
    // The work tilt holds the negated angle.
    EXPECT_EQ(lens.WorkTiltA[1], -lens.TiltA[1]);
    EXPECT_EQ(lens.DecenterX[3], 1.5f);
    EXPECT_EQ(lens.DecenterY[4], 0.0f);
    EXPECT_EQ(lens.TiltOrder[1], 1);
    EXPECT_EQ(lens.TiltOrder[2], 2);
    EXPECT_EQ(lens.TiltOrder[3], 9); // no mark: unchanged
    // A non-zero tilt or decentre sets Uncentred to 1 and shows Label4 in the data window.
    EXPECT_EQ(lens.Uncentred, 1);
    EXPECT_TRUE(ws->frmdati.Label4.visible());

    GridModel reopened;
    buildTiltGrid(reopened, lens);
    EXPECT_EQ(reopened.text(1, tilt_grid::TiltA), "2.5");
    EXPECT_EQ(reopened.text(2, tilt_grid::TiltB), "2.5");
    EXPECT_EQ(reopened.text(3, tilt_grid::DecenterX), "1.5");
    EXPECT_EQ(reopened.text(2, tilt_grid::TiltThenDecenter), "X");
}

TEST(TiltDecentre, DeleteAllThenOKClearsEveryRowAndTheSlotsBeyond) {
    auto ws = newDesign(2);
    ws->lens.TiltA[3] = 0.2;
    ws->lens.TiltOrder[3] = 2;
    ws->lens.DecenterY[1] = 3;
    // Slot 10 lies past image plane 3, so its value shows that store also clears unused slots.
    ws->lens.DecenterX[10] = 4; // beyond the image plane
    GridModel grid;
    buildTiltGrid(grid, ws->lens);
    deleteAllTiltDecenter(grid);
    // Deleting clears the text but keeps each cell's colour from the build.
    EXPECT_EQ(grid.backColor(1, tilt_grid::DecenterY), tilt_grid::NonZeroBack); // colours stay
    NoFrameDesignCommands frame;
    ASSERT_TRUE(storeTiltGrid(grid, *ws, frame).stored);
    for (int i = 1; i <= 3; ++i) {
        EXPECT_EQ(ws->lens.TiltA[i], 0);
        EXPECT_EQ(ws->lens.DecenterY[i], 0);
        EXPECT_EQ(ws->lens.TiltOrder[i], 1);
    }
    EXPECT_EQ(ws->lens.DecenterX[10], 0);
    EXPECT_EQ(ws->lens.Uncentred, 0);
}

TEST(TiltDecentre, AnUnreadableCellStoresNothing) {
    auto ws = newDesign(2);
    ws->lens.TiltA[1] = 0.1;
    GridModel grid;
    buildTiltGrid(grid, ws->lens);
    // Row 1 is edited to 0, but the overflow in row 3 must keep even that edit from being stored.
    grid.setText(1, tilt_grid::TiltA, "0");
    grid.setText(3, tilt_grid::DecenterY, "1E999");
    RecordingFrame frame;
    const TiltStoreResult r = storeTiltGrid(grid, *ws, frame);
    EXPECT_FALSE(r.stored);
    ASSERT_EQ(r.messages.size(), 1u);
    EXPECT_EQ(ws->lens.TiltA[1], 0.1);
    EXPECT_EQ(frame.enabled, 0);

    GridModel shorter;
    buildTiltGrid(shorter, ws->lens);
    // The grid still has rows for two surfaces, and this mismatch with the new count is expected
    // to refuse the store.
    ws->lens.SurfaceCount = 3; // the design changed under the editor
    EXPECT_FALSE(storeTiltGrid(shorter, *ws, frame).stored);
}

TEST(TiltDecentre, OrderClicksOutsideTheOrderCellsDoNothing) {
    GridModel grid;
    LensSystem lens;
    lens.SurfaceCount = 1;
    buildTiltGrid(grid, lens);
    // A "?" is not a mark, so the click on that cell is refused. A click on a value column or on
    // the header row is also refused. Row 1 keeps its mark.
    grid.setText(1, tilt_grid::TiltThenDecenter, "?");
    EXPECT_FALSE(toggleTiltOrder(grid, 1, tilt_grid::TiltThenDecenter));
    EXPECT_FALSE(toggleTiltOrder(grid, 1, tilt_grid::TiltA));
    EXPECT_FALSE(toggleTiltOrder(grid, 0, tilt_grid::DecenterThenTilt));
    EXPECT_EQ(grid.text(1, tilt_grid::DecenterThenTilt), "X");
}

TEST(TiltDecentre, AFoldMirrorTiltedBy45DegreesFoldsTheTracedBeam) {
    auto ws = foldMirror();
    ASSERT_TRUE(update(*ws).succeeded);
    GridModel grid;
    buildTiltGrid(grid, ws->lens);
    grid.setText(1, tilt_grid::TiltA, "45");
    NoFrameDesignCommands frame;
    ASSERT_TRUE(storeTiltGrid(grid, *ws, frame).stored);
    EXPECT_DOUBLE_EQ(ws->lens.WorkTiltA[1], -45 * kDegree);

    // A ray parallel to the axis 5 mm above it meets the tilted mirror 5 / cos 45° from its vertex and
    // leaves along the folded axis, so it reaches the next surface 5 mm from its vertex, parallel.
    TraceSettings settings;
    // Without tracing to the image, the test expects one callback per surface, two in all.
    settings.traceToImage = false;
    std::vector<TraceRay> steps;
    TraceRay ray;
    TraceThroughSystem(ray, ws->lens, ws->lens.IndexWL1, settings, 0, 5,
                       [&](int, const TraceRay& r) { steps.push_back(r); });
    ASSERT_EQ(steps.size(), 2u);
    EXPECT_NEAR(std::fabs(steps[0].PosY), 5 * std::sqrt(2.0), 1e-7);
    EXPECT_NEAR(std::fabs(steps[1].PosY), 5, 1e-7);
    // A zero DirM means the ray leaves the mirror parallel to the folded axis.
    EXPECT_NEAR(steps[1].DirM, 0, 1e-9);
}
