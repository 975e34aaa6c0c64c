#pragma once
#include "analysis/geometric/GhostTrace.h"
#include "core/LensSystem.h"
#include "core/ParaxialData.h"

#include <vector>

namespace orvex::analysis {

/// A point of the meridional section, mm: Z along the axis from surface 1, Y up.
struct SectionPoint {
    double z = 0;
    double y = 0;
};

/// Vertices and frame angles of surfaces 1..m + 1 of a ghost system, placed in the section.
struct GhostSection {
    std::vector<double> vertexZ, vertexY, angleA; // indexed 0..m + 2
    double top = 0, bottom = 0, minZ = 0, maxZ = 0;
};

/// Places the vertices of `ghost` (from MakeGhostSystem, SurfaceCount m) by the chain of thicknesses
/// turned by the accumulated tilts (twice a mirror's); the image plane and the vertex m + 1 behind it
/// are placed like surfaces, and the extents cover every surface and the axis.
GhostSection PlaceGhostSection(const LensSystem& ghost);

/// The local point (y, z) of surface s turned by its angle and placed at its vertex.
SectionPoint toSection(const GhostSection& section, int s, double y, double z);

/// One ray of the ghost path plot: the points it reached in order; `landed` when it reached the image
/// plane, its last point then lying there.
struct GhostPathRay {
    std::vector<SectionPoint> points;
    bool landed = false;
};

/// The 13 rays of the ghost path at (1 - slider / 20) of the full field: start heights on the plane of
/// surface 1 from the chief ray's height + b down to - b in steps of b / 6, forward to s1, back to s2 and
/// forward to the image plane m; a ray ends (without error) at the surface where it is blocked (no
/// tolerance) or fails. Never throws.
std::vector<GhostPathRay> TraceGhostPathFan(const LensSystem& ghost, const ParaxialData& paraxial,
                                            const GhostSection& section, int s1, int s2, int slider);

} // namespace orvex::analysis
