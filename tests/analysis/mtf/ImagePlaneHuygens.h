#pragma once
#include "analysis/mtf/DiffractionPsf.h"
#include "analysis/wavefront/OpdGridTrace.h"
#include "analysis/wavefront/OpdPathTrace.h"
#include "core/LensSystem.h"
#include "core/ParaxialData.h"

#include <cmath>
#include <vector>

// An independent image-plane reference for the diffraction tests: the light of every lit pupil cell of a
// field along Y, traced to a plane across the beam and summed there as secondary sources (Huygens) at
// points of the flat image plane itself.
namespace orvex::test {

struct HuygensSources {
    struct Source {
        double x, y, z, phase;
    };
    std::vector<Source> sources;
    double lambdaMm = 0;
    double imageDistanceMm = 0; // the image plane, beyond the last vertex
    double chiefY = 0;          // where the chief ray meets it
    bool chiefTraced = false;

    /// The intensity at (x, y) on the image plane.
    double intensity(double x, double y) const {
        const double D = imageDistanceMm;
        double re = 0, im = 0;
        for (const Source& q : sources) {
            const double r = std::sqrt((x - q.x) * (x - q.x) + (y - q.y) * (y - q.y) + (D - q.z) * (D - q.z));
            const double phase = q.phase + 2 * M_PI * r / lambdaMm;
            re += std::cos(phase);
            im += std::sin(phase);
        }
        return re * re + im * im;
    }
};

/// The sources of the cells of `grid` (the pupil lattice of the run being checked) for the design
/// wavelength at the field angle fieldDeg along Y, the image plane D beyond the last vertex.
inline HuygensSources huygensSources(const LensSystem& lens, const ParaxialData& paraxial,
                                     const wavefront::OpdGrid& grid, double fieldDeg, double D) {
    HuygensSources h;
    SurfaceIndices index = lens.IndexWL1;
    index[0] = 1;
    h.lambdaMm = lens.WL[1] / 1000.0;
    h.imageDistanceMm = D;
    const double angle = fieldDeg * M_PI / 180;
    wavefront::OpdRayStart start;
    start.entrancePupilMm = paraxial.EntrancePupil;
    start.beamM = std::sin(angle);
    start.beamN = std::cos(angle);
    TraceRay ray;
    wavefront::ExitRay chief;
    h.chiefTraced = wavefront::traceExitRay(ray, lens, index, start, 0, 0, false, chief);
    if (!h.chiefTraced)
        return h;
    h.chiefY = chief.y + (D - chief.z) * chief.m / chief.n;
    const int n = grid.rows();
    const double plane = D - 20; // any plane across the beam serves as the secondary sources' plane
    for (int a = 0; a < n; ++a)
        for (int b = 0; b < n; ++b) {
            const double X = grid.pupilX(a, b), Y = grid.pupilY(a, b);
            if (X * X + Y * Y > lens.BeamHalfDiam * lens.BeamHalfDiam)
                continue;
            wavefront::ExitRay cell;
            if (!wavefront::traceExitRay(ray, lens, index, start, X, Y, true, cell))
                continue;
            const double t = (plane - cell.z) / cell.n;
            // The incoming plane wave reaches the start point (X, Y) M Y later than the axis.
            const double path = cell.opticalPath + index[lens.SurfaceCount] * t + start.beamM * Y;
            h.sources.push_back(
                {cell.x + t * cell.l, cell.y + t * cell.m, plane, 2 * M_PI * path / h.lambdaMm});
        }
    return h;
}

/// The off-axis case both the MTF and the PSF are checked on: the Cooke triplet's full field (20 degrees)
/// on the 64-cell grid, the image plane near that field's best focus, where the pattern is compact.
inline mtf::DiffractionPsfSettings tripletFullFieldNearFocus(const ParaxialData& paraxial) {
    mtf::DiffractionPsfSettings s;
    s.gridHalf = 32;
    s.field = 4;
    s.imageDistanceMm = paraxial.Bfl - 0.3;
    return s;
}

} // namespace orvex::test
