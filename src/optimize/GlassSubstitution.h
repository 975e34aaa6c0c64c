#pragma once
#include "core/GridModel.h"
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

} // namespace orvex
