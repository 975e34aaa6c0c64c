#pragma once
#include "analysis/geometric/GhostTrace.h"
#include "core/LensSystem.h"
#include "core/ParaxialData.h"
#include "layout/LayoutGeometry.h"
#include "layout/LayoutPicture.h"
#include "layout/LayoutView.h"
#include "layout/SectionProfile.h"

#include <vector>

namespace orvex::analysis {

/// A point of the meridional section, mm: Z along the axis from surface 1, Y up.
using layout::SectionPoint;

/// Surfaces 1..m + 1 of a ghost system placed in the section, and the extent of the drawing: every
/// surface with its semi-diameter, and the axis.
struct GhostSection {
    layout::LayoutPlacement placement;
    double top = 0, bottom = 0, minZ = 0, maxZ = 0;
};

/// Places the vertices of `ghost` (from MakeGhostSystem, SurfaceCount m) as the 2D layout places a
/// design's: the chain of thicknesses turned by the accumulated tilts about X and Y (twice a mirror's),
/// with the decentres in Y and X; the image plane m is placed like a surface and the vertex m + 1 lies
/// on it. Throws IndexOutOfRangeError for a design beyond the records.
GhostSection PlaceGhostSection(const LensSystem& ghost);

/// The local point (y, z) of surface s turned by its angles and placed at its vertex.
SectionPoint toSection(const GhostSection& section, int s, double y, double z);

/// The view of the ghost path plot fitted to the section, twice as wide as high, as the 2D layout fits
/// its own; a unit view about the origin when the section has no extent.
layout::LayoutView GhostPathView(const GhostSection& section);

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

/// A drawn section of the ghost path plot; not `complete` when a surface could not be drawn.
struct GhostPathPicture {
    layout::LayoutPicture picture;
    bool complete = true;
};

/// The section of the ghost path plot: surfaces 1..m as arcs of their radii with the edges of the glass
/// elements (mirrors black, screens red and twice as wide, other surfaces and the image plane blue), then
/// the fan of TraceGhostPathFan in dark red, with a grey line from each landed ray to the image plane's
/// vertex. A surface whose semi-diameter exceeds its radius ends the drawing there, with a note, and the
/// picture is then not complete. Never throws.
GhostPathPicture DrawGhostSection(const LensSystem& ghost, const ParaxialData& paraxial,
                                  const GhostSection& section, int s1, int s2, int slider);

} // namespace orvex::analysis
