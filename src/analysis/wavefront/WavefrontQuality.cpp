/*
 * Measures the wavefront quality of one setting. EvaluateWavefrontQuality first traces the fixed
 * 32 x 32 lattice into the caller's grid. qualityOfGrid then reduces the grid's OPDs to an RMS
 * about their mean and, when asked, a tilt-free Strehl ratio. Afterwards the trace's cell count
 * and exit pupil are copied onto that result.
 */
#include "analysis/wavefront/WavefrontQuality.h"

#include "analysis/wavefront/OpdGridTrace.h"
#include "analysis/wavefront/TiltFreeStrehl.h"
#include "base/Errors.h"
#include "base/Progress.h"

#include <cmath>
#include <vector>

namespace orvex::wavefront {

namespace {

constexpr double kPi = 3.14159265358979323846;

} // namespace

WavefrontQuality qualityOfGrid(const OpdGrid& grid, bool seekStrehl) {
    const int rows = grid.rows();
    WavefrontQuality q;
    double sum = 0;
    // The first pass finds the mean, which the second pass needs. Cells are chosen by hasOpd, not
    // by value, so an OPD of 0 counts.
    for (int i = 0; i < rows; ++i)
        for (int j = 0; j < rows; ++j)
            if (grid.hasOpd(i, j)) {
                sum += grid.opd(i, j);
                ++q.valuedCells;
            }
    // Checked before dividing by the count, for example when every cell is stopped.
    if (q.valuedCells == 0)
        throw DivisionByZeroError("No cell of the pupil grid holds an OPD");
    const double mean = sum / q.valuedCells;
    double squares = 0;
    std::vector<PupilPhaseCell> phases;
    phases.reserve(static_cast<std::size_t>(q.valuedCells));
    // For example, OPDs 0.1 and 0.3 have a mean of 0.2 and squares summing to 0.02, giving an RMS
    // of 0.1. The phases keep the raw OPD, because a constant offset does not change the Strehl
    // ratio.
    for (int i = 0; i < rows; ++i)
        for (int j = 0; j < rows; ++j)
            if (grid.hasOpd(i, j)) {
                const double d = grid.opd(i, j) - mean;
                squares += d * d;
                phases.push_back({i, j, grid.opd(i, j)});
            }
    q.rms = std::sqrt(squares / q.valuedCells);
    // Without seekStrehl the Strehl ratio stays 0 and tiltFreeStrehl is skipped.
    if (seekStrehl)
        q.strehl = tiltFreeStrehl(phases);
    return q;
}

WavefrontQuality EvaluateWavefrontQuality(const LensSystem& lens, const ParaxialData& paraxial,
                                          const SurfaceIndices& sampleIndices, const QualitySample& sample,
                                          OpdGrid& grid) {
    OpdGridSettings settings;
    settings.gridHalf = kQualityGridHalf;
    settings.lattice = LatticeRounding::SinglePrecisionSteps;
    settings.wavelengthMm = sample.wavelengthMm;
    // An object distance of 0 means an object at infinity, whose field is passed as angles in
    // degrees. A finite object passes its Y height, and its X field is 0.
    const bool infinite = lens.ObjectDistance == 0;
    settings.fieldY = infinite ? sample.fieldAngleYRad * 180 / kPi : sample.objectHeightMm;
    settings.fieldX = infinite ? sample.fieldAngleXRad * 180 / kPi : 0;
    settings.imageDistanceMm = sample.imageDistanceMm;
    settings.imageRadiusMm = sample.imageRadiusMm;
    // Any slope serves the paraxial exit-pupil ray, whose height scales with it; on axis it is 0.01.
    settings.zeroAngleRad = std::atan(0.01);
    // No progress is reported per traced cell.
    SilentProgress cells;
    const OpdGridChief chief = TraceOpdGrid(lens, paraxial, sampleIndices, settings, grid, cells);
    WavefrontQuality q = qualityOfGrid(grid, sample.seekStrehl);
    q.tracedCells = chief.tracedCells;
    q.exitPupilMm = chief.exitPupilMm;
    return q;
}

} // namespace orvex::wavefront
