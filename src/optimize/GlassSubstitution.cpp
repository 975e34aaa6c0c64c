/*
 * Drives the glass search of the optimiser and the glass edits it needs. GlassCandidates lists
 * every glass of each catalog flagged for a surface. SearchGlass walks that list through a
 * GlassSearchHost: each candidate is put on the surface (SetCandidateGlass and ApplyGlassPickups
 * serve that), and RunGlassTrial optimises it and keeps it or restores the kept design. bestMerit
 * is shared by reference through all trials and only ever moves down or stays equal.
 */
#include "optimize/GlassSubstitution.h"

#include "core/FrmdatiModel.h"
#include "core/LensSystemAccess.h"
#include "edit/OptimizerMarks.h"
#include "edit/SurfaceData.h"
#include "glass/GlassCatalogs.h"
#include "glass/GlassRegisters.h"

#include <array>

namespace orvex {

namespace {

// Grid rows past the end are skipped. Cells are written only when mediumCellTexts has texts for
// the surface.
void writeMediumCells(const LensSystem& lens, GridModel& lensGrid, int surface) {
    if (surface >= lensGrid.rows())
        return;
    if (const auto texts = mediumCellTexts(lens, surface)) {
        lensGrid.setText(surface, lens_grid::Medium, texts->first);
        lensGrid.setText(surface, lens_grid::GlassIndex, texts->second);
    }
}

} // namespace

OptimizerSurfaceFlags* catalogFlags(OptimizerState& state, MediumCode catalog) {
    switch (catalog) {
    case MediumCode::Schott:
        return &state.VarGlassSchott;
    case MediumCode::Ohara:
        return &state.VarGlassOhara;
    case MediumCode::Corning:
        return &state.VarGlassCorning;
    case MediumCode::Hoya:
        return &state.VarGlassHoya;
    case MediumCode::Lzos:
        return &state.VarGlassLzos;
    case MediumCode::Chengdu:
        return &state.VarGlassChengdu;
    case MediumCode::Special:
        return &state.VarGlassSpecial;
    default:
        return nullptr;
    }
}

const OptimizerSurfaceFlags* catalogFlags(const OptimizerState& state, MediumCode catalog) {
    // The const_cast only lets the non-const overload be reused. The result goes back as a pointer
    // to const, and nothing is written through it.
    return catalogFlags(const_cast<OptimizerState&>(state), catalog);
}

std::vector<GlassCandidate> GlassCandidates(const OptimizerState& state, int surface) {
    std::vector<GlassCandidate> candidates;
    for (const glass::CatalogTable* catalog : glass::allCatalogs()) {
        const OptimizerSurfaceFlags* flags =
            catalogFlags(state, static_cast<MediumCode>(catalog->mediumCode));
        // A flag of -1 marks the catalog as searched for this surface. Media without flags, such
        // as air, are skipped.
        if (!flags || (*flags)[surface] != -1)
            continue;
        const int count = static_cast<int>(catalog->glasses.size());
        for (int p = 1; p <= count; ++p)
            candidates.push_back({catalog, p});
    }
    return candidates;
}

std::string SignedGlassText(double index, const std::string& name) {
    return (index >= 0 ? "+ " : "- ") + name;
}

void SetCandidateGlass(LensSystem& lens, GridModel& lensGrid, int surface, const GlassCandidate& candidate) {
    const glass::CatalogTable& catalog = *candidate.catalog;
    glass::GlassRegisters regs;
    regs.GlassKey = candidate.position;
    glass::glassName(catalog, regs);
    const std::string name = regs.GlassName;
    // A glass traversed backwards after an odd number of mirrors keeps its negative sign.
    const double sign = lens.IndexWL1[surface] >= 0 ? 1 : -1;
    regs.Temperature = lens.Temperature;
    regs.Pressure = lens.Pressure;
    // All indices are looked up into a local array first, so a throwing lookup leaves the lens
    // unchanged. At most 6 wavelengths are used.
    std::array<double, 6> index{};
    for (int k = 1; k <= lens.WLCount && k <= 6; ++k) {
        // The key is first the catalog position, for the name lookup. It is then the name, for
        // each index lookup.
        regs.GlassKey = name;
        regs.Wavelength = lens.WL[k];
        glass::glassIndex(catalog, regs);
        index[static_cast<std::size_t>(k - 1)] = sign * regs.Index;
    }
    const auto code = static_cast<MediumCode>(catalog.mediumCode);
    (*glassNames(lens, code))[surface] = name;
    for (int k = 1; k <= lens.WLCount && k <= 6; ++k)
        indexArray(lens, k)[surface] = index[static_cast<std::size_t>(k - 1)];
    lens.Medium[surface] = code;
    if (surface < lensGrid.rows()) {
        lensGrid.setText(surface, lens_grid::Medium, std::string(catalog.word));
        // IndexWL1 now holds the signed new index, so the cell shows the same sign as before.
        lensGrid.setText(surface, lens_grid::GlassIndex, SignedGlassText(lens.IndexWL1[surface], name));
    }
}

void ApplyGlassPickups(LensSystem& lens, GridModel& lensGrid, const GridModel& variables,
                       const OptimizerState& state, int source) {
    const int n = lens.SurfaceCount;
    // The loop is bounded by both the surface count and the variable grid's rows.
    for (int i = 1; i <= n && i < variables.rows(); ++i) {
        const std::string& mark = variables.text(i, optimizer_grid::Glass);
        double factor = 0;
        if (mark == "P+" && state.PickupGlassFrom[i] == source)
            factor = 1;
        else if (mark == "P-" && state.PickupGlassMinusFrom[i] == source)
            factor = -1;
        // The source surface never copies from itself, even when it is marked as a pickup of
        // itself.
        if (factor == 0 || i == source)
            continue;
        // All 6 index arrays are copied whatever WLCount is, and negated for "P-".
        for (int k = 1; k <= 6; ++k)
            indexArray(lens, k)[i] = factor * indexArray(lens, k)[source];
        lens.Medium[i] = lens.Medium[source];
        if (SurfaceTextArray* names = glassNames(lens, lens.Medium[source]))
            (*names)[i] = (*names)[source];
        writeMediumCells(lens, lensGrid, i);
    }
}

GlassTrialOutcome RunGlassTrial(GlassSearchHost& host, double& bestMerit) {
    const GlassTrialOutcome outcome = host.optimise();
    // "<=" lets an equal merit replace the kept design.
    if (outcome.completed && outcome.merit <= bestMerit) {
        bestMerit = outcome.merit;
        host.keep(outcome.merit);
    } else {
        host.restore();
    }
    return outcome;
}

bool SearchGlass(int surface, const std::vector<GlassCandidate>& candidates, GlassSearchHost& host,
                 double& bestMerit) {
    const int count = static_cast<int>(candidates.size());
    for (int k = 0; k < count; ++k) {
        host.candidate(k + 1, count);
        // The outcome stays default, not stopped, when setup fails, so only stopRequested can end
        // the search then.
        GlassTrialOutcome outcome;
        if (host.setCandidate(surface, candidates[static_cast<std::size_t>(k)]))
            outcome = RunGlassTrial(host, bestMerit);
        else
            host.restore();
        if (outcome.stopped || host.stopRequested())
            return true;
        host.pause();
    }
    // The kept design carries the best glass found: optimised once more, it is judged like the others.
    RunGlassTrial(host, bestMerit);
    return false;
}

} // namespace orvex
