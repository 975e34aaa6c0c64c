/*
 * Tests glass substitution: which catalog glasses become candidates for a surface, and how
 * SearchGlass drives a GlassSearchHost. Setting a candidate into the lens and its grid must keep
 * the sign of the medium and carry glass pickups along. SearchGlass calls set, run, keep and
 * restore in turn, with a final trial on the glass it kept. ScriptedHost returns scripted merits
 * and logs every call, so each search test compares the exact order of calls against the expected
 * log.
 */
#include "optimize/GlassSubstitution.h"
#include "base/Errors.h"
#include "core/FrmdatiModel.h"
#include "edit/OptimizerMarks.h"
#include "glass/GlassCatalogs.h"
#include "optimize/OptimizerDesigns.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace orvex {
namespace {

// Only catalogs ticked for surface 2 count, since the Ohara tick is on surface 3. Schott comes
// before Special whatever order the ticks were set in, positions are 1-based, and Special adds 18
// entries.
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
    // Row 3 takes the glass of surface 1 with the opposite sign ("P-") and row 5 with the same
    // sign ("P+"). Both name surface 1 as their source in the state.
    const auto ws = test::openReferenceDesign("CookeTriplet");
    LensSystem lens = ws->lens;
    GridModel& grid = ws->frmdati.MSFlexGrid1;
    GridModel variables(8, 12);
    auto state = std::make_unique<OptimizerState>();
    variables.setText(3, optimizer_grid::Glass, "P-");
    state->PickupGlassMinusFrom[3] = 1;
    variables.setText(5, optimizer_grid::Glass, "P+");
    state->PickupGlassFrom[5] = 1;

    // Position 4 is 1-based, so it names glasses[3]. Its index at the second wavelength, read
    // through glassIndex, is the expected IndexWL2.
    const GlassCandidate candidate{&glass::specialTable(), 4};
    const std::string name(glass::specialTable().glasses[3].name);
    glass::GlassRegisters regs;
    regs.GlassKey = name;
    regs.Wavelength = lens.WL[2];
    regs.Temperature = lens.Temperature;
    regs.Pressure = lens.Pressure;
    glass::glassIndex(glass::specialTable(), regs);

    // A negative IndexWL1 marks a medium that has its sign kept. The candidate's index and the row
    // 3 pickup's index must follow that sign.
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
    // Position 99 cannot be looked up. The throw must come before any change, so the index and
    // glass name stay as they were.
    EXPECT_THROW(SetCandidateGlass(lens, grid, 1, {&glass::specialTable(), 99}), OrvexError);
    EXPECT_EQ(lens.IndexWL1[1], before.IndexWL1[1]);
    EXPECT_EQ(lens.GlassSpecial[1], name);
}

// A host whose trials end with the merits given in turn (a negative merit: a run that failed), whose
// candidates at `unusable` positions cannot be set up, and that asks to stop after trial `stopAfter`.
// It logs what the search asks of it.
class ScriptedHost final : public GlassSearchHost {
  public:
    // Merits returned by optimise, one per call in order. A negative entry makes the run report
    // failure.
    std::vector<double> merits;
    // Candidate positions whose setCandidate returns false.
    std::vector<int> unusable;
    // Number of trials after which stopRequested turns true; 0 never stops.
    std::size_t stopAfter = 0;
    std::vector<std::string> log;

    bool setCandidate(int, const GlassCandidate& candidate) override {
        m_position = candidate.position;
        const bool usable = std::find(unusable.begin(), unusable.end(), m_position) == unusable.end();
        log.push_back("set " + std::to_string(m_position) + (usable ? "" : " failed"));
        return usable;
    }
    GlassTrialOutcome optimise() override {
        // The trial counter indexes the script, and at() throws if the search runs more trials
        // than merits were given.
        const double merit = merits.at(m_trials++);
        log.push_back("run " + std::to_string(m_position));
        return {merit >= 0, false, merit};
    }
    void keep(double merit) override {
        log.push_back("keep " + std::to_string(m_position) + " " + std::to_string(merit));
    }
    void restore() override { log.push_back("restore"); }
    bool stopRequested() override { return stopAfter > 0 && m_trials >= stopAfter; }
    void candidate(int, int) override {}
    void pause() override {}

  private:
    int m_position = 0; // the glass in place: 0 the one kept before the search
    // Trials run so far, counted by optimise and compared by stopRequested.
    std::size_t m_trials = 0;
};

// Builds Schott candidates at positions 1 to count. ScriptedHost looks only at the position.
std::vector<GlassCandidate> positions(int count) {
    std::vector<GlassCandidate> candidates;
    for (int p = 1; p <= count; ++p)
        candidates.push_back({&glass::schottTable(), p});
    return candidates;
}

TEST(GlassSubstitution, ASearchKeepsTheLowestMeritTheLaterOnATieAndEndsOnTheKeptDesign) {
    ScriptedHost host;
    // Glass 2 fails its run, glass 3 cannot be set up, glass 4 ties with glass 1; the closing trial of
    // the kept glass 4 ends higher and puts it back.
    host.merits = {3, -1, 3, 3.5};
    host.unusable = {3};
    double best = 4;
    // Trace from best = 4: glass 1 scores 3 and is kept. Glass 2 fails and is restored. Glass 3
    // cannot be set, so it is restored without a run. Glass 4 ties at 3 and the later one is kept.
    // The closing run of glass 4, with no set call, scores 3.5 above best, so it is restored and
    // the result is false.
    EXPECT_FALSE(SearchGlass(1, positions(4), host, best));
    EXPECT_EQ(best, 3);
    const std::vector<std::string> expected = {
        "set 1",   "run 1", "keep 1 3.000000", "set 2",           "run 2", "restore", "set 3 failed",
        "restore", "set 4", "run 4",           "keep 4 3.000000", "run 4", "restore"};
    EXPECT_EQ(host.log, expected);
}

TEST(GlassSubstitution, AStopEndsTheSearchAfterItsTrialWithoutTheClosingOne) {
    ScriptedHost host;
    host.merits = {5, 1, 0.5};
    host.stopAfter = 2;
    double best = 2;
    // Glass 1 scores 5, not below best 2, and is restored. Glass 2 scores 1 and is kept. Two
    // trials reach stopAfter, so the search returns true and the scripted 0.5 is never used.
    EXPECT_TRUE(SearchGlass(1, positions(3), host, best));
    EXPECT_EQ(best, 1);
    const std::vector<std::string> expected = {"set 1", "run 1", "restore",
                                               "set 2", "run 2", "keep 2 1.000000"};
    EXPECT_EQ(host.log, expected);

    // No catalog searched: only the closing trial of the kept design.
    ScriptedHost none;
    none.merits = {7};
    best = 6;
    // With no candidates only the closing run happens on position 0. It scores 7 above best 6, so
    // it is restored and best stays unchanged.
    EXPECT_FALSE(SearchGlass(1, {}, none, best));
    EXPECT_EQ(none.log, (std::vector<std::string>{"run 0", "restore"}));
    EXPECT_EQ(best, 6);
}

} // namespace
} // namespace orvex
