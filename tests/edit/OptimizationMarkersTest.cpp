/*
 * Tests the marker dialogs that set a surface's optimiser parameters to fixed, variable or a
 * pickup from another surface. Each apply call checks its entries and writes the mark and its back
 * colour into the records' variable grid, and stores any pickup in the records. A pickup that
 * copies a value writes it into the variable grid's data column, the column just before the mark,
 * and where the surface has a lens-grid row also into the lens grid and the design. Each open call
 * reads a mark back into the dialog's choice and entries. A refused call returns one message and
 * writes nothing.
 */
#include "EditToolsFixture.h"
#include "FakeOptimizerRecords.h"

#include "edit/OptimizationMarkers.h"

#include <gtest/gtest.h>

using namespace orvex;
using namespace orvex::test;
namespace og = orvex::optimizer_grid;

namespace {

// Four surfaces: a high-order N-BK7 front, a conic rear, a sphere in air, a flat last surface; and
// the optimiser's records laid out for them.
struct Fixture {
    // The design has four surfaces, and the records, laid out for four, have rows 0 to 5 with the
    // image in row 5.
    std::unique_ptr<Workspace> ws = newDesign(4);
    FakeOptimizerRecords records{4};
    NoFrameDesignCommands frame;

    Fixture() {
        typeGlassRow(*ws, 1, "20", "100", "5", MediumCode::Schott, "SCHOTT", "N-BK7");
        typeRow(*ws, 2, "20", "-100", "20");
        typeRow(*ws, 3, "20", "300", "30");
        typeRow(*ws, 4, "20", "0", "0");
        LensSystem& lens = ws->lens;
        lens.SurfaceType[1] = surface_type::HighOrder;
        lens.A4[1] = 1e-7;
        lens.A6[1] = -2e-10;
        lens.SurfaceType[2] = surface_type::Conic;
        lens.Conic[2] = -1;
        lens.IndexWL1[1] = 1.5168;
        ws->frmdati.Text1.setText("10");
        EXPECT_TRUE(update(*ws).succeeded);
        // Pickups copy the value in the source's data column, so this -1 is what a conic pickup
        // from surface 2 takes.
        records.grid.setText(2, og::Conic - 1, " -1");
    }
    MarkerResult highOrder(int s, MarkerChoice choice, std::array<bool, 3> terms, const char* source = "") {
        return applyHighOrderMarker(*ws, frame, records, s, choice, terms, source);
    }
    MarkerResult conic(int s, MarkerChoice choice, const char* source = "") {
        return applyConicMarker(*ws, frame, records, s, choice, source);
    }
    MarkerResult medium(int s, MarkerChoice choice, std::array<bool, 7> catalogs, const char* plus = "",
                        const char* minus = "") {
        return applyGlassMarker(*ws, frame, records, s, choice, catalogs, plus, minus);
    }
};

std::vector<std::string> only(std::string_view message) {
    return {std::string(message)};
}

} // namespace

TEST(OptimizationMarkers, HighOrderTermsVaryOrArePickedUp) {
    Fixture f;
    EXPECT_EQ(markerDialogCaption(4, "High-Order Coefficients"), "Surface 4  High-Order Coefficients");
    EXPECT_EQ(f.highOrder(3, MarkerChoice::Variable, {false, false, false}).messages,
              only(kHighOrderTermsNotSelected));
    EXPECT_EQ(f.records.grid.text(3, og::HighOrder), "");

    // Choosing terms makes the sphere on surface 3 high-order in both the design and the lens
    // grid. The call closes the dialog and focuses the optimiser.
    MarkerResult r = f.highOrder(3, MarkerChoice::Variable, {true, false, true});
    EXPECT_TRUE(r.closes);
    EXPECT_TRUE(r.focusOptimize);
    EXPECT_EQ(f.records.grid.text(3, og::HighOrder), "V");
    EXPECT_EQ(f.records.grid.backColor(3, og::HighOrder), og::MarkedBack);
    EXPECT_EQ(f.ws->lens.SurfaceType[3], surface_type::HighOrder);
    EXPECT_EQ(f.ws->frmdati.MSFlexGrid1.text(3, lens_grid::Type), "HIGH-ORDER");
    const HighOrderMarkerOpening opening = openHighOrderMarker(f.ws->lens, f.records, 3);
    EXPECT_EQ(opening.choice, MarkerChoice::Variable);
    EXPECT_EQ(opening.terms, (std::array<bool, 3>{true, false, true}));

    struct Refusal {
        int surface;
        const char* source;
        std::string_view message;
    };
    // Refusals: sources 0 and 5 lie outside the four surfaces, 3 comes after surface 2, surface 2
    // is conic and not high-order, and 1E999 cannot be read.
    for (const Refusal c : {Refusal{4, "0", kInvalidSourceSurface}, Refusal{4, "5", kInvalidSourceSurface},
                            Refusal{2, "3", kSourceAfterSurface}, Refusal{4, "2", kSourceNotHighOrder},
                            Refusal{4, "1E999", kInvalidSourceSurface}}) {
        SCOPED_TRACE(c.source);
        EXPECT_EQ(f.highOrder(c.surface, MarkerChoice::Pickup, {}, c.source).messages, only(c.message));
    }
    // "1.4" rounds to source 1, whose A4 and A6 are copied onto surface 4; opening the marker
    // shows the source as "1".
    r = f.highOrder(4, MarkerChoice::Pickup, {}, "1.4");
    EXPECT_TRUE(r.closes);
    EXPECT_TRUE(r.messages.empty());
    EXPECT_EQ(f.records.grid.text(4, og::HighOrder), "P");
    EXPECT_EQ(f.records.grid.text(4, og::HighOrder - 1), "High-Order SRF.");
    EXPECT_EQ(f.records.pickup(og::HighOrder, "P", 4).from, 1);
    EXPECT_EQ(f.ws->lens.A4[4], 1e-7);
    EXPECT_EQ(f.ws->lens.A6[4], -2e-10);
    EXPECT_EQ(f.ws->lens.SurfaceType[4], surface_type::HighOrder);
    EXPECT_EQ(openHighOrderMarker(f.ws->lens, f.records, 4).source, "1");

    EXPECT_TRUE(f.highOrder(3, MarkerChoice::Fixed, {}).closes);
    EXPECT_EQ(f.records.grid.text(3, og::HighOrder), "");
    EXPECT_EQ(f.records.grid.backColor(3, og::HighOrder), og::UnmarkedBack);
    // Fixed clears the mark but leaves the chosen terms in the records, so the dialog can offer
    // them again.
    EXPECT_TRUE(f.records.termVaries(3, 4)); // kept for the next time
}

TEST(OptimizationMarkers, AConicMarkedOnAHighOrderSurfaceKeepsItsCoefficients) {
    Fixture f;
    // A variable conic does not change a high-order surface's type, and the update keeps its A4; a
    // sphere, as on surface 3, becomes conic.
    MarkerResult r = f.conic(1, MarkerChoice::Variable);
    EXPECT_TRUE(r.closes);
    EXPECT_EQ(f.records.grid.text(1, og::Conic), "V");
    EXPECT_EQ(f.ws->lens.SurfaceType[1], surface_type::HighOrder);
    ASSERT_TRUE(update(*f.ws).succeeded);
    EXPECT_EQ(f.ws->lens.A4[1], 1e-7);

    r = f.conic(3, MarkerChoice::Variable);
    EXPECT_EQ(f.ws->lens.SurfaceType[3], surface_type::Conic);
    EXPECT_EQ(f.ws->frmdati.MSFlexGrid1.text(3, lens_grid::Type), "CONIC");

    EXPECT_EQ(f.conic(1, MarkerChoice::Pickup, "2").messages, only(kSourceAfterSurface));
    // Source 2 comes before surface 3 and its data column holds -1, which goes into both grids and
    // into Conic[3].
    r = f.conic(3, MarkerChoice::Pickup, "2");
    EXPECT_TRUE(r.closes);
    EXPECT_EQ(f.records.grid.text(3, og::Conic), "P");
    EXPECT_EQ(f.records.grid.text(3, og::Conic - 1), "-1");
    EXPECT_EQ(f.ws->lens.Conic[3], -1);
    EXPECT_EQ(f.records.pickup(og::Conic, "P", 3).from, 2);
    const ConicMarkerOpening opening = openConicMarker(f.records, 3);
    EXPECT_EQ(opening.choice, MarkerChoice::Pickup);
    EXPECT_EQ(opening.source, "2");
}

TEST(OptimizationMarkers, AVariableMediumNeedsACatalog) {
    Fixture f;
    // The records start with Ohara searched and a "V" mark, so the refusal can be seen to keep
    // them.
    f.records.setCatalogSearched(1, MediumCode::Ohara, true);
    f.records.grid.setText(1, og::Glass, "V");
    EXPECT_EQ(f.medium(1, MarkerChoice::Variable, {}).messages, only(kNoCatalogSelected));
    EXPECT_TRUE(f.records.catalogSearched(1, MediumCode::Ohara));
    EXPECT_EQ(f.records.activations, 0);

    // Catalog slots 0 and 5 mean Schott and Chengdu; the store sets exactly those and clears
    // Ohara. Unlike the other markers it activates the optimiser form and does not focus it.
    const MarkerResult r =
        f.medium(1, MarkerChoice::Variable, {true, false, false, false, false, true, false});
    EXPECT_TRUE(r.closes);
    EXPECT_FALSE(r.focusOptimize);
    EXPECT_EQ(f.records.activations, 1);
    EXPECT_TRUE(f.records.catalogSearched(1, MediumCode::Schott));
    EXPECT_TRUE(f.records.catalogSearched(1, MediumCode::Chengdu));
    EXPECT_FALSE(f.records.catalogSearched(1, MediumCode::Ohara));
    const GlassMarkerOpening opening = openGlassMarker(f.records, 1);
    EXPECT_EQ(opening.choice, MarkerChoice::Variable);
    EXPECT_EQ(opening.catalogs, (std::array<bool, 7>{true, false, false, false, false, true, false}));

    // Fixed clears the mark together with every searched catalog.
    EXPECT_TRUE(f.medium(1, MarkerChoice::Fixed, {}).closes);
    EXPECT_EQ(f.records.grid.text(1, og::Glass), "");
    EXPECT_FALSE(f.records.catalogSearched(1, MediumCode::Schott));
}

TEST(OptimizationMarkers, MediumPickupsTakeTheSourcesMediumWithOrWithoutItsSigns) {
    Fixture f;
    const GridModel& grid = f.ws->frmdati.MSFlexGrid1;
    EXPECT_EQ(f.medium(3, MarkerChoice::Pickup, {}, "5").messages, only(kInvalidGlassSource));

    // A minus pickup copies the source's medium and glass name with its index sign turned, so
    // 1.5168 becomes -1.5168 and the lens grid shows "- N-BK7".
    MarkerResult r = f.medium(3, MarkerChoice::MinusPickup, {}, "", "1");
    EXPECT_TRUE(r.closes);
    EXPECT_EQ(f.ws->lens.Medium[3], MediumCode::Schott);
    EXPECT_EQ(f.ws->lens.GlassSchott[3], "N-BK7");
    EXPECT_EQ(f.ws->lens.IndexWL1[3], -1.5168);
    EXPECT_EQ(grid.text(3, lens_grid::Medium), "SCHOTT");
    EXPECT_EQ(grid.text(3, lens_grid::GlassIndex), "- N-BK7");
    EXPECT_EQ(f.records.grid.text(3, og::Glass), "P-");
    EXPECT_EQ(f.records.pickup(og::Glass, "P-", 3).from, 1);
    EXPECT_EQ(openGlassMarker(f.records, 3).minusSource, "1");

    // A minus pickup of air turns the air round; a later source is allowed.
    r = f.medium(1, MarkerChoice::MinusPickup, {}, "", "2");
    EXPECT_EQ(f.ws->lens.Medium[1], MediumCode::AirNegative);
    EXPECT_EQ(grid.text(1, lens_grid::Medium), "AIR (Negat)");
    EXPECT_EQ(grid.text(1, lens_grid::GlassIndex), "- 1");

    // A plain pickup takes the source's medium as it stands, including the minus sign surface 3
    // got just before.
    r = f.medium(2, MarkerChoice::Pickup, {}, "3");
    EXPECT_EQ(f.ws->lens.Medium[2], MediumCode::Schott);
    EXPECT_EQ(f.ws->lens.IndexWL1[2], -1.5168);
    EXPECT_EQ(grid.text(2, lens_grid::GlassIndex), "- N-BK7");
    EXPECT_EQ(f.records.grid.text(2, og::Glass), "P");
    EXPECT_EQ(f.records.pickup(og::Glass, "P", 2).from, 3);
    // One activation for each of the three stores that were accepted; the refused pickup from 5
    // adds none.
    EXPECT_EQ(f.records.activations, 3);
}

TEST(OptimizationMarkers, ACurvaturePickupScalesTheSourceRadiusIntoBothGrids) {
    Fixture f;
    // Data columns for surfaces 1 and 3 that curvature pickups copy.
    f.records.grid.setText(1, og::Curvature - 1, " 100");
    f.records.grid.setText(3, og::Curvature - 1, " 300");
    auto curvature = [&f](int s, MarkerChoice choice, const char* source = "", const char* scale = "1") {
        return applyCurvatureMarker(*f.ws, f.frame, f.records, s, choice, source, scale);
    };
    struct Refusal {
        int surface;
        const char* source;
        const char* scale;
        std::string_view message;
    };
    // Refusals: source 0, source 5 for the image row, a source after the surface and a scale of 0.
    for (const Refusal c :
         {Refusal{2, "0", "1", kInvalidSourceSurface}, Refusal{5, "5", "1", kInvalidSourceSurface},
          Refusal{2, "3", "1", kSourceAfterSurface}, Refusal{2, "1", "0", kInvalidScaleFactor}}) {
        SCOPED_TRACE(c.source);
        EXPECT_EQ(curvature(c.surface, MarkerChoice::Pickup, c.source, c.scale).messages, only(c.message));
        EXPECT_EQ(f.records.grid.text(c.surface, og::Curvature), "");
    }
    // The radius is the source's 100 times the scale of -1, giving -100 in both grids and in
    // Radius[2].
    MarkerResult r = curvature(2, MarkerChoice::Pickup, "1", "-1");
    EXPECT_TRUE(r.closes);
    EXPECT_TRUE(r.focusOptimize);
    EXPECT_EQ(f.records.grid.text(2, og::Curvature), "P");
    EXPECT_EQ(f.records.grid.text(2, og::Curvature - 1), "-100");
    EXPECT_EQ(f.ws->frmdati.MSFlexGrid1.text(2, lens_grid::Radius), "-100");
    EXPECT_EQ(f.ws->lens.Radius[2], -100);
    const PickupMarkerOpening opening = openCurvatureMarker(f.records, 2);
    EXPECT_EQ(opening.choice, MarkerChoice::Pickup);
    EXPECT_EQ(opening.source, "1");
    EXPECT_EQ(opening.scale, "-1");

    // The image row takes the pickup in the variable grid only.
    r = curvature(5, MarkerChoice::Pickup, "3", "2");
    EXPECT_TRUE(r.closes);
    // Source 3's 300 times the scale 2 gives 600.
    EXPECT_EQ(f.records.grid.text(5, og::Curvature - 1), " 600");
    EXPECT_EQ(f.records.pickup(og::Curvature, "P", 5).from, 3);

    // Making the surface variable resets the scale shown on opening to "1".
    EXPECT_TRUE(curvature(2, MarkerChoice::Variable).closes);
    EXPECT_EQ(f.records.grid.text(2, og::Curvature), "V");
    EXPECT_EQ(openCurvatureMarker(f.records, 2).scale, "1");
}

TEST(OptimizationMarkers, AThicknessPickupTakesWholeSourcesAndTheObjectDistance) {
    Fixture f;
    // Data column for surface 1, which thickness pickups copy.
    f.records.grid.setText(1, og::Thickness - 1, " 5");
    auto thickness = [&f](int s, MarkerChoice choice, const char* source, const char* offset = "0",
                          const char* scale = "1") {
        return applyThicknessMarker(*f.ws, f.frame, f.records, s, choice, source, offset, scale);
    };
    struct Refusal {
        const char* source;
        const char* scale;
        std::string_view message;
    };
    // Unlike the other markers, fractional sources such as 0.4 and 1.5 are refused, not rounded. A
    // negative source is refused, source 4 comes after surface 3, source 0 is refused while the
    // object is at infinity, and a scale of 0 is refused.
    for (const Refusal c :
         {Refusal{"0.4", "1", kInvalidThicknessSource}, Refusal{"1.5", "1", kInvalidThicknessSource},
          Refusal{"-1", "1", kInvalidThicknessSource}, Refusal{"4", "1", kSourceAfterSurface},
          Refusal{"0", "1", kObjectAtInfinity}, Refusal{"1", "0", kInvalidScaleFactor}}) {
        SCOPED_TRACE(c.source);
        EXPECT_EQ(thickness(3, MarkerChoice::Pickup, c.source, "0", c.scale).messages, only(c.message));
        EXPECT_EQ(f.records.grid.text(3, og::Thickness), "");
    }
    // The thickness is source × scale + offset: 5 × 2 + 2 = 12. It goes into both grids and into
    // Thickness[3].
    MarkerResult r = thickness(3, MarkerChoice::Pickup, "1", "2", "2");
    EXPECT_TRUE(r.closes);
    EXPECT_EQ(f.records.grid.text(3, og::Thickness), "P");
    EXPECT_EQ(f.records.grid.text(3, og::Thickness - 1), " 12");
    EXPECT_EQ(f.ws->frmdati.MSFlexGrid1.text(3, lens_grid::Thickness), " 12");
    EXPECT_EQ(f.ws->lens.Thickness[3], 12);
    const PickupMarkerOpening opening = openThicknessMarker(f.records, 3);
    EXPECT_EQ(opening.source, "1");
    EXPECT_EQ(opening.offset, " 2");
    EXPECT_EQ(opening.scale, " 2");

    f.ws->lens.ObjectDistance = 500;
    // With the object at 500, source 0 gives 500 × 0.5 - 1 = 249. The pickup keeps from 0, scale
    // 0.5 and offset -1.
    r = thickness(2, MarkerChoice::Pickup, "0", "-1", "0.5");
    EXPECT_TRUE(r.closes);
    EXPECT_EQ(f.records.grid.text(2, og::Thickness - 1), " 249");
    const OptimizerPickup pickup = f.records.pickup(og::Thickness, "P", 2);
    EXPECT_EQ(pickup.from, 0);
    EXPECT_EQ(pickup.scale, 0.5);
    EXPECT_EQ(pickup.offset, -1);
}

// A surface one of the grids does not hold is refused before anything is written: no mark, no type,
// no type word in the lens grid.
TEST(OptimizationMarkers, ASurfaceOutsideEitherGridIsRefusedUntouched) {
    Fixture f;
    // The records grid still has rows for surfaces 1 to 4 and the image row 5, so surfaces 4 and 5
    // are refused because the lens grid now stops at row 3. Surfaces 0 and 200 are refused as
    // well.
    f.ws->frmdati.MSFlexGrid1.setRows(4); // the lens grid without the row of surface 4
    const GridModel& lensGrid = f.ws->frmdati.MSFlexGrid1;
    std::vector<std::string> typeWords;
    // Takes the type word of every lens-grid row before the calls, to check that none changes.
    for (int row = 0; row < lensGrid.rows(); ++row)
        typeWords.push_back(lensGrid.text(row, lens_grid::Type));
    const float lastType = f.ws->lens.SurfaceType[4];
    for (const int s : {0, 4, 5, 200}) {
        SCOPED_TRACE(s);
        const std::string refusal = "Surface " + std::to_string(s) + " is not in the optimisation grid";
        // Each of the four markers gives the same message for the same surface.
        const MarkerResult results[] = {
            f.conic(s, MarkerChoice::Variable),
            f.highOrder(s, MarkerChoice::Variable, {true, true, true}),
            f.medium(s, MarkerChoice::Pickup, {}, "1"),
            applyThicknessMarker(*f.ws, f.frame, f.records, s, MarkerChoice::Variable, "", "", ""),
        };
        for (const MarkerResult& r : results) {
            EXPECT_FALSE(r.closes);
            EXPECT_EQ(r.messages, only(refusal));
        }
    }
    EXPECT_EQ(f.ws->lens.SurfaceType[4], lastType);
    for (int row = 0; row < lensGrid.rows(); ++row)
        EXPECT_EQ(lensGrid.text(row, lens_grid::Type), typeWords[static_cast<std::size_t>(row)]);
    // Every mark column from row 1 down is still empty, so no refused call wrote a mark.
    for (int row = 1; row < f.records.grid.rows(); ++row)
        for (const int col : og::MarkColumns)
            EXPECT_EQ(f.records.grid.text(row, col), "");
}
