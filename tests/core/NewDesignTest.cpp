/*
 * Tests NewDesign, which replaces the current design with the typed number of flat air surfaces,
 * and its refusal of invalid counts.
 */
#include "LensDataFixture.h"

#include <gtest/gtest.h>

using namespace orvex;
using namespace orvex::test;

TEST(NewDesign, ThreeFlatAirSurfaces) {
    // Leftovers from an earlier design must all be cleared: three wavelengths, a radius on surface
    // 50 and the notes text.
    auto ws = loadedWorkspace();
    ws->lens.WLCount = 3;
    ws->lens.Radius[50] = 7;
    ws->frmdati.Txtcaratteristiche.setText("old notes");
    RecordingFrame frame;
    const NewDesignResult r = NewDesign(*ws, frame, "3");
    ASSERT_TRUE(r.accepted);
    EXPECT_TRUE(r.messages.empty());
    EXPECT_EQ(frame.enabled, 1);
    const GridModel& grid = ws->frmdati.MSFlexGrid1;
    ASSERT_EQ(grid.rows(), 4);
    for (int row = 1; row <= 3; ++row) {
        EXPECT_EQ(grid.text(row, 0), std::to_string(row) + " ");
        // Each new surface gets semi-diameter 1, radius 0 and thickness 1, except the last, whose
        // thickness is 0.
        EXPECT_EQ(grid.text(row, 2), "1");
        EXPECT_EQ(grid.text(row, 3), "0");
        EXPECT_EQ(grid.text(row, 4), row == 3 ? "0" : "1");
        EXPECT_EQ(grid.text(row, 5), "AIR (Posit)");
        EXPECT_EQ(grid.text(row, 6), " 1");
        EXPECT_EQ(grid.text(row, 7), "SPHERE");
        EXPECT_EQ(ws->lens.IndexWL1[row], 1);
        EXPECT_EQ(ws->lens.SurfaceType[row], surface_type::Sphere);
    }
    EXPECT_EQ(grid.text(1, 1), "AS");
    EXPECT_EQ(ws->lens.Radius[50], 0);
    // The wavelengths go back to one, at the value pinned on the next line.
    EXPECT_EQ(ws->lens.WLCount, 1);
    EXPECT_FLOAT_EQ(ws->lens.WL[1], 0.54607f);
    EXPECT_EQ(ws->lens.SurfaceCount, 3);
    EXPECT_EQ(ws->frmdati.Text1.text(), "1");
    EXPECT_EQ(ws->frmdati.Txtcaratteristiche.text(), "");
    EXPECT_EQ(ws->lens.Description, "");
    EXPECT_TRUE(ws->frmdati.cmdupdate.enabled());
    EXPECT_TRUE(ws->frmdati.CmdWLSel.enabled());
}

TEST(NewDesign, SurfaceCounts) {
    struct Case {
        const char* text;
        int surfaces; // 0: refused
    };
    // "2.5" gives 2, while "100.5" and "0.9" are refused. Unlike the surface count box, NewDesign
    // refuses a negative count.
    const Case cases[] = {{"1", 1}, {"2.5", 2}, {"100", 100}, {"100.5", 0}, {"0.9", 0},
                          {"", 0},  {"-3", 0},  {"abc", 0},   {"1e999", 0}};
    for (const Case& c : cases) {
        auto ws = loadedWorkspace();
        RecordingFrame frame;
        const NewDesignResult r = NewDesign(*ws, frame, c.text);
        EXPECT_EQ(r.accepted, c.surfaces != 0) << c.text;
        if (c.surfaces == 0) {
            // A refusal gives exactly kInvalidEntry, keeps the loaded single-row grid and makes no
            // call on the frame.
            EXPECT_EQ(r.messages, std::vector<std::string>{std::string(kInvalidEntry)}) << c.text;
            EXPECT_EQ(ws->frmdati.MSFlexGrid1.rows(), 2) << c.text;
            EXPECT_EQ(frame.enabled, 0) << c.text;
        } else {
            EXPECT_EQ(ws->lens.SurfaceCount, c.surfaces) << c.text;
            EXPECT_EQ(ws->frmdati.MSFlexGrid1.rows(), c.surfaces + 1) << c.text;
        }
    }
}
