/*
 * Tests the edge-contact solver. rimSag gives the sag of a sphere of radius R at semi-diameter h,
 * signed like R. SolveEdgeContact uses it for two consecutive surfaces to set the thickness
 * between them so the rims meet. It writes the thickness cell, updates the design and enables the
 * frame once; a refused entry leaves the cell and the frame alone and returns one message.
 */
#include "EditFixture.h"

#include "edit/EdgeContact.h"

#include <gtest/gtest.h>

using namespace orvex;
using namespace orvex::test;

namespace {

// A lens of two surfaces with the radii given and semi-diameters of 20, 10 mm thick, then air.
std::unique_ptr<Workspace> lens(const std::string& r1, const std::string& r2,
                                const std::string& semi2 = "20") {
    auto ws = newDesign(3);
    typeRow(*ws, 1, "20", r1, "10");
    typeRow(*ws, 2, semi2, r2, "50");
    typeRow(*ws, 3, "20", "0", "0");
    ws->frmdati.Text1.setText("5");
    EXPECT_TRUE(update(*ws).succeeded);
    return ws;
}

} // namespace

TEST(EdgeContact, TheRimSagFollowsTheSphere) {
    // R 100 and h 20 give 100 - sqrt(10000 - 400) = 100 - 97.979590 = 2.020410.
    EXPECT_NEAR(rimSag(100, 20), 2.020410, 1e-6);
    EXPECT_NEAR(rimSag(50, 20), 4.174243, 1e-6);
    EXPECT_NEAR(rimSag(-100, 20), -2.020410, 1e-6);
    EXPECT_NEAR(rimSag(kFlatRadius, 20), 0, 1e-8);
    // A zero radius throws DivisionByZeroError, and a semi-diameter of 60 past a radius of 50 has
    // no sag and throws OrvexError.
    EXPECT_THROW(rimSag(0, 20), DivisionByZeroError);
    EXPECT_THROW(rimSag(50, 60), OrvexError);
}

TEST(EdgeContact, TheThicknessCellTakesTheSagDifferenceOrZero) {
    struct Case {
        const char* r1;
        const char* r2;
        const char* cell;
        double thickness;
    };
    // For 100 and -100 the sags are 2.0204 and -2.0204, and their difference 4.0408 becomes the
    // thickness. For 100 and 50 the difference 2.0204 - 4.1742 is negative, so the cell takes 0.
    for (const Case c : {Case{"100", "-100", "4.0408", 4.0408}, Case{"100", "50", "0", 0}}) {
        auto ws = lens(c.r1, c.r2);
        RecordingFrame frame;
        const EdgeContactResult r = SolveEdgeContact(*ws, frame, "1", "2");
        ASSERT_TRUE(r.solved) << c.r2;
        EXPECT_EQ(ws->frmdati.MSFlexGrid1.text(1, lens_grid::Thickness), c.cell);
        EXPECT_EQ(ws->lens.Thickness[1], c.thickness); // the update read it
        EXPECT_EQ(frame.enabled, 1);
    }
}

TEST(EdgeContact, PairsThatAreNotConsecutiveSurfacesAreRefused) {
    struct Case {
        const char* first;
        const char* second;
        const char* semi2;
        const char* message;
    };
    // Refused pairs: not consecutive, reversed, equal, fractional, surface 0, empty, past the
    // design's surfaces, and a second semi-diameter of 60 that has no sag on radius 50.
    const Case cases[] = {{"2", "4", "20", "ERROR!"},          {"3", "2", "20", "ERROR!"},
                          {"2", "2", "20", "ERROR!"},          {"1.6", "2.4", "20", "ERROR!"},
                          {"0", "1", "20", "ERROR!"},          {"", "", "20", "ERROR!"},
                          {"99999", "100000", "20", "ERROR!"}, {"1", "2", "60", "ERROR!"}};
    for (const Case& c : cases) {
        auto ws = lens("100", "50", c.semi2);
        RecordingFrame frame;
        const EdgeContactResult r = SolveEdgeContact(*ws, frame, c.first, c.second);
        EXPECT_FALSE(r.solved) << c.first << " " << c.second;
        ASSERT_EQ(r.messages.size(), 1u);
        EXPECT_EQ(r.messages[0], c.message);
        // The thickness cell keeps the 10 typed by the lens helper.
        EXPECT_EQ(ws->frmdati.MSFlexGrid1.text(1, lens_grid::Thickness), "10");
        EXPECT_EQ(frame.enabled, 0);
    }
}

// A one-surface design is refused with its own message, even though the entries 1 and 2 are
// consecutive.
TEST(EdgeContact, ASingleSurfaceSystemIsRefused) {
    auto ws = newDesign(1);
    NoFrameDesignCommands frame;
    const EdgeContactResult r = SolveEdgeContact(*ws, frame, "1", "2");
    EXPECT_FALSE(r.solved);
    ASSERT_EQ(r.messages.size(), 1u);
    EXPECT_EQ(r.messages[0], "Single surface system!");
}
