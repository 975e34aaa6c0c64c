#pragma once
#include "base/GridModel.h"
#include "core/LensSystem.h"
#include "glass/CatalogTable.h"
#include "optimize/OptimizerState.h"

#include <vector>

namespace orvex {

/// The flags of `state` that say, by surface, whether a variable glass is searched in the catalog of
/// medium `catalog`; nullptr for air and DIRECT.
OptimizerSurfaceFlags* catalogFlags(OptimizerState& state, MediumCode catalog);
const OptimizerSurfaceFlags* catalogFlags(const OptimizerState& state, MediumCode catalog);

/// One glass tried by the search: a catalog and a position in it (1..number of glasses).
struct GlassCandidate {
    const glass::CatalogTable* catalog = nullptr;
    int position = 0;
};

/// Every glass of every catalog searched for `surface`, catalogs in the order SCHOTT, OHARA, CORNING,
/// HOYA, LZOS, SPECIAL, CHENGDU whatever order they were ticked in, glasses in catalog order.
std::vector<GlassCandidate> GlassCandidates(const OptimizerState& state, int surface);

/// The lens grid's glass cell of a medium: "+ " or "- " by the sign of the index, then the name.
std::string SignedGlassText(double index, const std::string& name);

/// Puts `candidate` on `surface` of `lens` and of the lens grid: its name in its catalog's name array,
/// its indices at wavelengths 1..WLCount at the design's temperature and pressure (negative when the
/// surface's medium was negative), its medium code, the grid's medium word and signed glass name.
/// Throws what the catalog lookup throws (GlassNotFoundError, formula faults) with nothing changed.
void SetCandidateGlass(LensSystem& lens, GridModel& lensGrid, int surface, const GlassCandidate& candidate);

/// Re-applies the glass pickups of `source`: every surface whose glass mark in the variable grid is
/// "P+" (or "P-") from `source` takes its medium, its catalog name and its indices (negated for "P-"),
/// in the design and in the lens grid.
void ApplyGlassPickups(LensSystem& lens, GridModel& lensGrid, const GridModel& variables,
                       const OptimizerState& state, int source);

/// How one optimisation run of a glass search ended: whether it ran to an end of its own or by STOP
/// (not by an error, nor refused), whether by STOP, and its final merit.
struct GlassTrialOutcome {
    bool completed = false;
    bool stopped = false;
    double merit = 0;
};

/// What a glass search asks of the window that drives it: the design it changes is the window's.
class GlassSearchHost {
  public:
    virtual ~GlassSearchHost() = default;
    /// Puts `candidate` on `surface`, with the glass pickups that follow it, and updates the design;
    /// false when the glass cannot be set up (nothing to optimise then).
    virtual bool setCandidate(int surface, const GlassCandidate& candidate) = 0;
    /// One complete optimisation run of the design as it stands.
    virtual GlassTrialOutcome optimise() = 0;
    /// Keeps the design as it stands, whose merit is `merit`, as the best so far.
    virtual void keep(double merit) = 0;
    /// Puts the kept design back in place.
    virtual void restore() = 0;
    /// Whether STOP has been asked for since the search began.
    virtual bool stopRequested() = 0;
    /// Told before candidate `k` of `count` (from 1) is tried.
    virtual void candidate(int k, int count) = 0;
    /// Between two candidates: lets the window's events through.
    virtual void pause() = 0;
};

/// One trial of a glass search: optimises the design as it stands and keeps it when its run ended
/// with a merit no higher than `bestMerit` (a tie goes to the later trial), which then becomes the
/// best; a run that failed or was refused is not better, and the kept design comes back.
GlassTrialOutcome RunGlassTrial(GlassSearchHost& host, double& bestMerit);

/// Searches the glass of `surface` over `candidates` in order, from the kept design of merit
/// `bestMerit`: each candidate set up and tried (one that cannot be set up puts the kept design back),
/// then one closing trial of the kept design. Returns true when STOP ended the search, after the trial
/// in which it was seen and without the closing trial; the caller clears the request.
bool SearchGlass(int surface, const std::vector<GlassCandidate>& candidates, GlassSearchHost& host,
                 double& bestMerit);

} // namespace orvex
