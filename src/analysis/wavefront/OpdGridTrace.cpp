/*
 * Traces a square pupil lattice of rays to a reference sphere and turns each ray's optical path
 * difference against the chief ray into waves. A run finds the paraxial exit pupil from a paraxial
 * chief ray and traces the real chief ray on to the image surface to centre the sphere. It may
 * then move the pupil plane by the chief's distance to the sphere, and finally batch-traces every
 * lattice point inside the beam, retracing failed rays alone. The single-precision overload widens
 * the indices and forwards to the double one. A caller's PupilDirections is resized to the lattice
 * and filled cell by cell with the OPDs.
 */
#include "analysis/wavefront/OpdGridTrace.h"

#include "analysis/geometric/TraceSetup.h"
#include "analysis/wavefront/OpdPathTrace.h"
#include "base/Errors.h"

#include <cmath>
#include <string>
#include <vector>

namespace orvex::wavefront {

// assign reuses each vector's storage when it is already large enough; the chief's cosines go back
// to NaN so a run whose chief ray misses the sphere never shows the previous run's direction.
void PupilDirections::reset(int n) {
    rows = n;
    const std::size_t cells = static_cast<std::size_t>(n) * static_cast<std::size_t>(n);
    L.assign(cells, 0.0);
    M.assign(cells, 0.0);
    known.assign(cells, 0);
    chiefL = chiefM = std::numeric_limits<double>::quiet_NaN();
}

namespace {

// The unit direction from where `ray` meets the sphere, `tail` along it, to the sphere's centre on the
// image surface D beyond the last vertex; false when there is none.
bool directionToCentre(const ReferenceSphere& sphere, const ExitRay& ray, double tail, double& L, double& M) {
    // The point on the sphere is the exit position moved `tail` along the direction; D is added to
    // centreZ because the sphere stores the image point's Z before D.
    const double dx = sphere.centreX - (ray.x + tail * ray.l);
    const double dy = sphere.centreY - (ray.y + tail * ray.m);
    const double dz = sphere.centreZ + sphere.imageDistanceMm - (ray.z + tail * ray.n);
    const double length = std::sqrt(dx * dx + dy * dy + dz * dz);
    // The negated test also rejects a NaN length; a zero length means the ray meets the sphere at
    // its centre, where there is no direction.
    if (!(length > 0) || !std::isfinite(length))
        return false;
    L = dx / length;
    M = dy / length;
    return true;
}

} // namespace

WorkIndexArray opdWorkIndices(const LensSystem& lens, int w) {
    const SurfaceIndices& design = wavelengthIndices(lens, w);
    WorkIndexArray index;
    // Object space is air; only elements 1..SurfaceCount are copied from the design indices.
    index[0] = 1;
    for (int k = 1; k <= lens.SurfaceCount; ++k)
        index[k] = static_cast<float>(design[k]);
    return index;
}

double opdWavelengthMm(const LensSystem& lens, int w) {
    // The range check comes before lens.WL is indexed.
    if (w < 1 || w > 6)
        throw IndexOutOfRangeError("Wavelength " + std::to_string(w) + " is not one of 1..6");
    return static_cast<double>(lens.WL[w]) / 1000;
}

OpdGridChief TraceOpdGrid(const LensSystem& lens, const ParaxialData& paraxial, const WorkIndexArray& index,
                          const OpdGridSettings& settings, OpdGrid& grid, Progress& progress) {
    SurfaceIndices workIndex;
    for (int k = 1; k <= lens.SurfaceCount; ++k)
        workIndex[k] = static_cast<double>(index[k]);
    return TraceOpdGrid(lens, paraxial, workIndex, settings, grid, progress);
}

OpdGridChief TraceOpdGrid(const LensSystem& lens, const ParaxialData& paraxial, const SurfaceIndices& index,
                          const OpdGridSettings& settings, OpdGrid& grid, Progress& progress) {
    // Checked first, so the division into waves further down never divides by zero.
    if (settings.wavelengthMm == 0)
        throw DivisionByZeroError("The wavelength is 0");
    const int n = lens.SurfaceCount;
    const double R = lens.BeamHalfDiam;
    const double EP = paraxial.EntrancePupil;
    const double O = lens.ObjectDistance;
    const bool infinite = O == 0;

    OpdGridChief chief;
    // The lattice is laid out before any ray is traced; the pupil test below reads its cell
    // coordinates.
    chief.columnStart = layoutPupilLattice(grid, R, settings.gridHalf, settings.lattice);

    SurfaceIndices workIndex = index;
    workIndex[0] = 1;
    SurfaceIndices chiefIndex = settings.chiefIndex ? *settings.chiefIndex : workIndex;
    chiefIndex[0] = 1;

    OpdRayStart start;
    start.entrancePupilMm = EP;
    start.apertureAfterMirrorTurn = settings.apertureAfterMirrorTurn;
    double y1 = 0, u1 = 0;
    if (infinite) {
        chief.fieldAngleY = degreesToRadians(settings.fieldY);
        chief.fieldAngleX = degreesToRadians(settings.fieldX);
        const ChiefDirection beam = chiefDirection(chief.fieldAngleY, chief.fieldAngleX);
        chief.beamN = start.beamN = beam.N;
        chief.beamM = start.beamM = beam.M;
        chief.beamL = start.beamL = beam.L;
        // The paraxial chief ray uses the larger field angle; on axis a tiny angle stands in,
        // because y1 = u1 = 0 would leave the paraxial ray parallel to the axis and
        // paraxialExitPupil would divide by zero.
        double theta =
            std::abs(chief.fieldAngleX) > std::abs(chief.fieldAngleY) ? chief.fieldAngleX : chief.fieldAngleY;
        if (theta == 0)
            theta = settings.zeroAngleRad;
        y1 = EP * std::tan(theta);
        u1 = std::tan(theta);
    } else {
        // The same nudge keeps a finite on-axis object from giving a zero paraxial ray; here it
        // also moves every real ray's start, since start.objectHeightMm takes it.
        double h = settings.fieldY;
        if (h == 0)
            h = settings.zeroHeightMm;
        if (EP == O)
            throw DivisionByZeroError("The object lies on the entrance-pupil plane");
        chief.objectHeightMm = start.objectHeightMm = h;
        if (settings.finiteObjectX)
            start.objectXMm = settings.fieldX;
        // For example h = 10, O = -100, EP = 20 give y1 = 200 / 120 = 1.667 and u1 = (1.667 - 10)
        // / -100 = 0.0833.
        y1 = EP * h / (EP - O);
        u1 = (y1 - h) / O;
    }
    chief.chiefHeightMm = y1;
    chief.exitPupilMm = paraxialExitPupil(lens, chiefIndex, y1, u1);

    TraceRay ray;
    ExitRay chiefExit;
    // The chief ray starts at the pupil centre with no aperture test; referenceSphereOfChief
    // continues this same TraceRay, so nothing may be traced in between.
    traceExitRay(ray, lens, chiefIndex, start, 0, 0, false, chiefExit);
    ReferenceSphere sphere = referenceSphereOfChief(ray, lens, chief.exitPupilMm, settings.imageDistanceMm,
                                                    settings.imageRadiusMm);
    chief.imageX = sphere.centreX;
    chief.imageY = sphere.centreY;
    chief.imageZ = sphere.centreZ;
    // The chief ray's image point comes from the chief indices, its optical path from the run's own.
    const ExitRay imagePass = chiefExit;
    if (settings.chiefIndex)
        traceExitRay(ray, lens, workIndex, start, 0, 0, false, chiefExit);
    chief.exitL = chiefExit.l;
    chief.exitM = chiefExit.m;
    chief.exitN = chiefExit.n;
    double chiefTail = sphere.tailLength(imagePass);
    if (settings.shiftExitPupilByChief) {
        // root is how far the chief ray runs past the pupil plane before it meets the sphere.
        // chiefTail is taken before sphere.exitPupilMm changes, so it ends on the unmoved plane,
        // while every cell's tail below uses the moved one.
        const double root = sphere.tailLength(chiefExit) - sphere.toPupilPlane(chiefExit);
        chiefTail = sphere.toPupilPlane(imagePass);
        chief.exitPupilMm = chief.exitPupilMm > 0 ? chief.exitPupilMm - root : chief.exitPupilMm + root;
        sphere.exitPupilMm = chief.exitPupilMm;
    }

    PupilDirections* directions = settings.directions;
    if (directions) {
        directions->reset(grid.rows());
        // Only a hint for the caller: a chief ray that does not meet the sphere leaves it unknown.
        try {
            double L = 0, M = 0;
            if (directionToCentre(sphere, chiefExit, sphere.tailLength(chiefExit), L, M)) {
                directions->chiefL = L;
                directions->chiefM = M;
            }
        } catch (const OrvexError&) {
        }
    }

    // The index after the last surface turns the geometric tails into optical paths.
    const double lastIndex = workIndex[n];
    // The incoming plane wave's phase across the start plane follows its direction cosines; the sines
    // of the two field angles alone give it only for a field along one axis.
    const double tiltY = chief.beamM;
    const double tiltX = chief.beamL;
    // The small margin keeps cells lying on the rim, radius R, from being dropped by rounding.
    const double inside = R * R + 0.0001;
    const int rows = grid.rows();
    // The start points' arrays stay with the thread from run to run: two fresh half megabytes for a
    // 256 x 256 lattice cost hundreds of page faults a run.
    thread_local std::vector<double> startX, startY;
    startX.clear();
    startY.clear();
    startX.reserve(static_cast<std::size_t>(rows) * static_cast<std::size_t>(rows));
    startY.reserve(startX.capacity());
    // This pass and the one below visit the cells in the same order with the same test, so the
    // batch index `next` stays matched to each cell.
    for (int i = 0; i < rows; ++i) {
        for (int j = 0; j < rows; ++j) {
            const double X = grid.pupilX(i, j);
            const double Y = grid.pupilY(i, j);
            if (X * X + Y * Y <= inside) {
                startX.push_back(X);
                startY.push_back(Y);
            }
        }
    }
    BatchRays rays;
    BatchTraceOptions options = exitRayOptions();
    options.apertureAfterMirrorTurn = settings.apertureAfterMirrorTurn;
    BatchTracer(lens, workIndex, exitRaySettings(start), options)
        .trace(startX.data(), startY.data(), startX.size(), rays);

    const double cellCount = static_cast<double>(rows) * rows;
    long done = 0;
    std::size_t next = 0;
    ExitRay cell;
    for (int i = 0; i < rows; ++i) {
        for (int j = 0; j < rows; ++j) {
            const double X = grid.pupilX(i, j);
            const double Y = grid.pupilY(i, j);
            if (X * X + Y * Y <= inside) {
                ++chief.tracedCells;
                // A failed ray is traced again alone, for its error.
                const std::size_t u = next++;
                // The lone retrace uses the aperture test, so it either throws the ray's own error
                // or returns false for a stopped ray.
                const bool passed = rays.failed(u)
                                        ? traceExitRay(ray, lens, workIndex, start, X, Y, true, cell)
                                        : loadExitRay(rays, u, cell);
                if (passed) {
                    const double tail = sphere.tailLength(cell);
                    // W is positive where the cell's optical path to the sphere is shorter than
                    // the chief's.
                    double W = (chiefExit.opticalPath - cell.opticalPath) + lastIndex * (chiefTail - tail);
                    // At infinity the incoming wave's tilt across the start plane is removed; for
                    // a finite object the object-to-vertex-plane paths are added instead.
                    if (infinite)
                        W = W - tiltY * Y - tiltX * X;
                    else
                        W = W + (chiefExit.objectPath - cell.objectPath);
                    const double waves = W / settings.wavelengthMm;
                    // An image surface so far away that the path lengths overflow leaves no wave front.
                    if (!std::isfinite(waves))
                        throw OverflowError("The wave front is not a finite number: check the B.F.L.");
                    grid.opd(i, j) = settings.reverse ? -waves : waves;
                    grid.markOpd(i, j);
                    if (directions) {
                        const std::size_t k = directions->at(i, j);
                        if (directionToCentre(sphere, cell, tail, directions->L[k], directions->M[k]))
                            directions->known[k] = 1;
                    }
                } else {
                    ++chief.blockedCells;
                }
            }
        }
        // Once a pupil row: a report per cell cost as much as tracing it.
        done += rows;
        progress.report(static_cast<double>(done) / cellCount);
    }
    return chief;
}

} // namespace orvex::wavefront
