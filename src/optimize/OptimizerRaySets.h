#pragma once
#include "core/BoundedArray.h"

#include <cstdint>

namespace orvex {

/// The pupil sampling schemes of the optimiser.
enum class RayDistribution { Square, Gaussian, Radau, Lobatto };

/// Densities of the optimiser's ray sets; other values build an empty set.
inline constexpr int kRayDensityDefault = 0;
inline constexpr int kRayDensityHigher = 1;

/// A weighted set of points on the entrance-pupil plane (mm). Sample 0 is the chief ray at the pupil
/// centre; samples 1..Count carry weights summing to 1.
struct OptimizerRaySet {
    BoundedArray<double, 0, 300> PupilY;
    BoundedArray<double, 0, 300> PupilX;
    BoundedArray<float, 0, 300> PupilWeight;
    std::int16_t Count = 0;
    std::int16_t GridHalf = 0; // 2 for the DEFAULT square grid of step R / 2, else 0
};

/// The SQUARE set over the beam radius R (mm): DEFAULT, the 13 nodes of the R / 2 lattice inside the
/// pupil, top row first, each row from -X to +X, obstruction ignored; HIGHER, the cell centres of an
/// 8 x 8 grid over the pupil's square outside the obstruction e (fraction of R). Weights 1 / count.
OptimizerRaySet OptBuildSquareRaySet(double beamHalfDiam, double obstruction, int density);

/// The GAUSSIAN, RADAU and LOBATTO sets: rings at the quadrature nodes taken in the squared radius
/// between e and 1, six arms each at 30 + 60 k degrees, weights node weight / 12.
OptimizerRaySet OptBuildGaussRaySet(double beamHalfDiam, double obstruction, int density);
OptimizerRaySet OptBuildRadauRaySet(double beamHalfDiam, double obstruction, int density);
OptimizerRaySet OptBuildLobattoRaySet(double beamHalfDiam, double obstruction, int density);

/// The set of `distribution`.
OptimizerRaySet OptBuildRaySet(RayDistribution distribution, double beamHalfDiam, double obstruction,
                               int density);

} // namespace orvex
