#include "optimize/GlassSubstitution.h"
#include "core/Errors.h"
#include "core/FrmdatiModel.h"
#include "edit/OptimizerMarks.h"
#include "glass/GlassCatalogs.h"
#include "optimize/OptimizerDesigns.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace orvex {
namespace {

TEST(GlassSubstitution, CandidatesFollowTheCatalogOrderNotTheTicks) {
    auto state = std::make_unique<OptimizerState>();
    EXPECT_TRUE(GlassCandidates(*state, 2).empty());
    state->VarGlassSpecial[2] = -1;
    state->VarGlassSchott[2] = -1;
    state->VarGlassOhara[3] = -1;
    const auto candidates = GlassCandidates(*state, 2);
    const auto schott = glass::schottTable().glasses.size();
    ASSERT_EQ(candidates.size(), schott + 18);
    EXPECT_EQ(candidates.front().catalog->word, "SCHOTT");
    EXPECT_EQ(candidates.front().position, 1);
    EXPECT_EQ(candidates[schott].catalog->word, "SPECIAL");
    EXPECT_EQ(candidates.back().position, 18);
}

TEST(GlassSubstitution, ACandidateKeepsTheSignOfTheMediumAndPickupsFollowIt) {
    const auto ws = test::openReferenceDesign("CookeTriplet");
    LensSystem lens = ws->lens;
    GridModel& grid = ws->frmdati.MSFlexGrid1;
    GridModel variables(8, 12);
    auto state = std::make_unique<OptimizerState>();
    variables.setText(3, optimizer_grid::Glass, "P-");
    state->PickupGlassMinusFrom[3] = 1;
    variables.setText(5, optimizer_grid::Glass, "P+");
    state->PickupGlassFrom[5] = 1;

    const GlassCandidate candidate{&glass::specialTable(), 4};
    const std::string name(glass::specialTable().glasses[3].name);
    glass::GlassRegisters regs;
    regs.GlassKey = name;
    regs.Wavelength = lens.WL[2];
    regs.Temperature = lens.Temperature;
    regs.Pressure = lens.Pressure;
    glass::glassIndex(glass::specialTable(), regs);

    for (const double sign : {1.0, -1.0}) {
        lens.IndexWL1[1] = sign * std::abs(lens.IndexWL1[1]);
        SetCandidateGlass(lens, grid, 1, candidate);
        ApplyGlassPickups(lens, grid, variables, *state, 1);
        EXPECT_EQ(lens.Medium[1], MediumCode::Special);
        EXPECT_EQ(lens.GlassSpecial[1], name);
        EXPECT_NEAR(lens.IndexWL2[1], sign * regs.Index, 1e-12);
        EXPECT_EQ(grid.text(1, lens_grid::Medium), "SPECIAL");
        EXPECT_EQ(grid.text(1, lens_grid::GlassIndex), (sign > 0 ? "+ " : "- ") + name);
        EXPECT_EQ(lens.IndexWL2[3], -lens.IndexWL2[1]);
        EXPECT_EQ(grid.text(3, lens_grid::GlassIndex), (sign > 0 ? "- " : "+ ") + name);
        EXPECT_EQ(lens.IndexWL2[5], lens.IndexWL2[1]);
        EXPECT_EQ(lens.Medium[5], MediumCode::Special);
        EXPECT_EQ(grid.text(5, lens_grid::Medium), "SPECIAL");
    }

    // A glass that cannot be looked up changes nothing.
    const LensSystem before = lens;
    EXPECT_THROW(SetCandidateGlass(lens, grid, 1, {&glass::specialTable(), 99}), OrvexError);
    EXPECT_EQ(lens.IndexWL1[1], before.IndexWL1[1]);
    EXPECT_EQ(lens.GlassSpecial[1], name);
}

} // namespace
} // namespace orvex
