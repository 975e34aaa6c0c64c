/*
 * Measures two tolerance criteria for a lens at one field point over the ticked wavelengths. The
 * spot criterion gives the geometric and RMS spot size from a lattice of pupil rays. The wavefront
 * criterion gives the RMS optical path difference and peak-to-valley in waves, plus a Strehl
 * estimate. Both build a circular lattice of pupil points and start the field by angles when the
 * object distance is 0 or by object height otherwise. Each ticked wavelength is traced in one
 * batch, and any ray the batch marks failed is traced again alone. Any OrvexError raised inside
 * either criterion becomes the status text of an otherwise empty result instead of leaving the
 * function.
 */
#include "tolerance/ToleranceCriteria.h"

#include "analysis/wavefront/OpdPathTrace.h"
#include "core/BatchTrace.h"
#include "base/Errors.h"
#include "core/RealRayLoop.h"
#include "core/Vignetting.h"
#include "optimize/OptimizerTrace.h"

#include <cmath>
#include <string>

namespace orvex::tolerance {

namespace {

// The criteria's clear apertures are wider than the spot diagrams': a tolerance case may move the beam
// a little without losing its rim.
constexpr double kCriterionVignettingMarginMm = 0.5;
constexpr double kPi = 3.14159265358979;
// Height of a finite object's point "on axis": the chief ray stays on the axis to many digits while the
// paraxial ray that finds the exit pupil is not 0 / 0.
constexpr double kOnAxisObjectHeightMm = 1e-11;

int tickedCount(const CriterionInput& input) {
    int count = 0;
    for (bool ticked : input.wavelengths)
        count += ticked ? 1 : 0;
    return count;
}

// An object at infinity fills the two angles and the beam direction and leaves objectHeight at 0.
// A finite object fills only objectHeight.
struct FieldStart {
    double angleY = 0;
    double angleX = 0;
    ChiefDirection beam;
    double objectHeight = 0;
};

FieldStart fieldStart(const LensSystem& lens, double fraction) {
    FieldStart start;
    if (lens.ObjectDistance == 0) {
        start.angleY = FieldAngleRadians(fraction, lens.FieldY4);
        start.angleX = FieldAngleRadians(fraction, lens.FieldX4);
        start.beam = ChiefDirectionOf(start.angleY, start.angleX);
    } else {
        start.objectHeight = CriterionObjectHeight(lens, fraction);
    }
    return start;
}

// Throws, with `what` as the message, instead of returning an infinite or undefined quotient.
double quotient(double numerator, double denominator, const char* what) {
    if (denominator == 0)
        throw DivisionByZeroError(what);
    return numerator / denominator;
}

} // namespace

// Rows run from the top (row N) down and columns from the left. A point is kept when it lies
// within N lattice steps of the centre, and is then scaled by R / N. With N = 1, the 4 corners
// fail the test and 5 points remain: (0, R), (-R, 0), (0, 0), (R, 0) and (0, -R). The reserve of
// (2N + 1)² is the full square, which is an upper bound.
std::vector<PupilPoint> TolerancePupilLattice(double R, int N) {
    if (N < 1)
        throw IndexOutOfRangeError("A pupil lattice needs at least one step per radius");
    std::vector<PupilPoint> points;
    points.reserve(static_cast<std::size_t>(4 * N * N + 4 * N + 1));
    for (int row = N; row >= -N; --row)
        for (int column = -N; column <= N; ++column)
            if (row * row + column * column <= N * N)
                points.push_back({R * column / N, R * row / N});
    return points;
}

// The more wavelengths are ticked, the coarser the lattice. One wavelength gives N = 10, which is
// 317 pupil points, and six give N = 4. Any count outside 1 to 6 gives 0, which
// TolerancePupilLattice rejects.
int SpotLatticeHalf(int ticked) {
    static constexpr int halves[] = {0, 10, 8, 7, 6, 5, 4};
    return ticked >= 1 && ticked <= 6 ? halves[ticked] : 0;
}

double CriterionObjectHeight(const LensSystem& lens, double fraction) {
    const double height = fraction * lens.ObjectHeight;
    return height == 0 ? kOnAxisObjectHeightMm : height;
}

// The sums use offsets from the first point, so large image coordinates do not swamp a small
// spread. The RMS is the root of the weighted mean squared distance from the weighted centroid.
// The geometric spot is the larger of the Y and X extents. For example, points (0, 0) and (2, 0)
// with weight 1 each give a centroid at x = 1, a spread of 2 over W = 2, an RMS of 1 and a
// geometric spot of 2.
SpotCriterion SpotStatistics(const std::vector<SpotPoint>& points) {
    SpotCriterion result;
    result.storedRays = static_cast<int>(points.size());
    if (points.empty()) {
        result.status = "No ray reaches the image";
        return result;
    }
    double maxY = points[0].y, minY = maxY, maxX = points[0].x, minX = maxX;
    double W = 0, sY = 0, sX = 0;
    const double refY = points[0].y, refX = points[0].x;
    for (const SpotPoint& p : points) {
        maxY = std::max(maxY, p.y);
        minY = std::min(minY, p.y);
        maxX = std::max(maxX, p.x);
        minX = std::min(minX, p.x);
        W += p.weight;
        sY += p.weight * (p.y - refY);
        sX += p.weight * (p.x - refX);
    }
    // This guard stops the centroid from dividing by a zero total weight.
    if (W == 0) {
        result.status = "The wavelength weights add up to 0";
        return result;
    }
    const double cY = sY / W, cX = sX / W;
    double spread = 0;
    for (const SpotPoint& p : points) {
        const double dY = p.y - refY - cY, dX = p.x - refX - cX;
        spread += p.weight * (dY * dY + dX * dX);
    }
    result.valid = true;
    result.geomSpot = std::max(maxY - minY, maxX - minX);
    result.rmsSpot = std::sqrt(spread / W);
    return result;
}

SpotCriterion ToleranceSpotCriterion(const LensSystem& design, const CriterionInput& input) {
    const int ticked = tickedCount(input);
    if (ticked == 0) {
        SpotCriterion none;
        none.status = "No wavelength is ticked";
        return none;
    }
    try {
        const std::vector<PupilPoint> lattice =
            TolerancePupilLattice(design.BeamHalfDiam, SpotLatticeHalf(ticked));
        const FieldStart field = fieldStart(design, input.fieldFraction);
        TraceSettings settings;
        settings.entrancePupilMm = input.entrancePupilMm;
        settings.beamL = field.beam.L;
        settings.beamM = field.beam.M;
        settings.beamN = field.beam.N;
        settings.objectHeightMm = field.objectHeight;
        settings.imageDistanceMm = input.imageDistanceMm;
        settings.imageRadiusMm = input.imageRadiusMm;

        std::vector<SpotPoint> points;
        points.reserve((lattice.size() + 1) * static_cast<std::size_t>(ticked));
        int traced = 0;
        const int n = design.SurfaceCount;
        // Sample 0 is the chief ray at the centre of the pupil.
        BatchStarts starts;
        // The starts hold one more slot than the lattice, so lattice point j - 1 goes to slot j.
        starts.reset(lattice.size() + 1);
        for (std::size_t j = 1; j <= lattice.size(); ++j) {
            starts.x[j] = lattice[j - 1].x;
            starts.y[j] = lattice[j - 1].y;
        }
        // A stopped ray goes no further: it could only fail at a later surface.
        BatchTraceOptions options;
        options.vignettingMarginMm = kCriterionVignettingMarginMm;
        options.stopAtAperture = true;
        BatchRays rays;
        TraceRay ray;
        // Wavelengths are numbered from 1 to 6. The tick flags are indexed from 0, while WLWeight
        // is indexed by the wavelength number.
        for (int k = 1; k <= 6; ++k) {
            if (!input.wavelengths[k - 1])
                continue;
            const SurfaceIndices index = SinglePrecisionIndices(design, k);
            const double weight = design.WLWeight[k];
            BatchTracer(design, index, settings, options)
                .trace(starts.x.data(), starts.y.data(), starts.x.size(), rays);
            for (std::size_t j = 0; j <= lattice.size(); ++j) {
                // Every sample is counted, including rays stopped at an aperture, so tracedRays
                // minus storedRays is the number of rays lost.
                ++traced;
                if (rays.stopped(j))
                    continue;
                if (!rays.failed(j)) {
                    points.push_back({rays.x[j], rays.y[j], weight});
                    continue;
                }
                // Traced again alone, for its error.
                detail::startRay(ray, design, settings, starts.x[j], starts.y[j]);
                bool stopped = false;
                double before = 1.0;
                // The lone trace starts in a medium of index 1. After each surface it checks the
                // ray against the widened aperture, and it turns the ray at a mirror only when the
                // ray was not stopped. An OrvexError thrown here ends the whole criterion with
                // that error's text.
                for (int i = 1; i <= n && !stopped; ++i) {
                    const double after = index[i];
                    detail::traceSurface(ray, design, i, before, after);
                    stopped = IsVignetted(design, i, ray, kCriterionVignettingMarginMm);
                    if (!stopped)
                        detail::rotateAfterMirror(ray, design, i, before, after);
                    before = after;
                }
                if (stopped)
                    continue;
                detail::traceImageStep(ray, design, settings);
                points.push_back({ray.PosX, ray.PosY, weight});
            }
        }
        SpotCriterion result = SpotStatistics(points);
        result.tracedRays = traced;
        return result;
    } catch (const OrvexError& error) {
        SpotCriterion failed;
        failed.status = error.what();
        return failed;
    }
}

// Each wavelength's squared RMS, in waves, is weighted by weight / λ². With equal weights, λ =
// 0.0005 and 0.001 mm and RMS values of 0.1 and 0.2, the factors are 4e6 and 1e6. The quotient is
// 8e4 / 5e6 = 0.016, whose root is 0.126. Weights that sum to 0 throw.
double CombinedRmsOpd(const std::vector<WavelengthRms>& wavelengths) {
    double sum = 0, weights = 0;
    for (const WavelengthRms& w : wavelengths) {
        const double perLambda2 = w.weight / (w.wavelengthMm * w.wavelengthMm);
        sum += perLambda2 * w.rms * w.rms;
        weights += perLambda2;
    }
    return std::sqrt(quotient(sum, weights, "The wavelength weights add up to 0"));
}

WavefrontCriterion ToleranceWavefrontCriterion(const LensSystem& lens, const CriterionInput& input) {
    WavefrontCriterion result;
    if (tickedCount(input) == 0) {
        result.status = "No wavelength is ticked";
        return result;
    }
    try {
        // The change is made on a copy: index 0 of IndexWL1 is set to 1 there and the caller's
        // lens is left unchanged.
        LensSystem design = lens;
        design.IndexWL1[0] = 1;
        const int n = design.SurfaceCount;
        const double EP = input.entrancePupilMm;
        const double OD = design.ObjectDistance;
        const std::vector<PupilPoint> lattice =
            TolerancePupilLattice(design.BeamHalfDiam, kWavefrontLatticeHalf);
        const FieldStart field = fieldStart(design, input.fieldFraction);

        // The exit pupil, by the paraxial ray through the centre of the entrance pupil.
        double y1 = 0, u1 = 0;
        if (OD == 0) {
            // The larger of the two field angles in size sets the paraxial slope. On axis the
            // slope of 0 is replaced by 0.1, so the ray used to find the exit pupil is not zero.
            const double angle =
                std::abs(field.angleY) > std::abs(field.angleX) ? field.angleY : field.angleX;
            u1 = std::tan(angle);
            if (u1 == 0)
                u1 = 0.1;
            y1 = EP * u1;
        } else {
            // With EP = 100, OD = -1000 and H = 10, y1 = 1000 / 1100 = 0.909 and u1 = (0.909 - 10)
            // / -1000 = 0.00909. An EP equal to OD throws.
            const double H = field.objectHeight;
            y1 = quotient(EP * H, EP - OD, "The object lies on the entrance-pupil plane");
            u1 = (y1 - H) / OD;
        }
        const double exitPupil = wavefront::paraxialExitPupil(design, design.IndexWL1, y1, u1);

        wavefront::OpdRayStart start;
        start.entrancePupilMm = EP;
        start.beamL = field.beam.L;
        start.beamM = field.beam.M;
        start.beamN = field.beam.N;
        start.objectHeightMm = field.objectHeight;

        const TraceSettings exitSettings = wavefront::exitRaySettings(start);
        // The batch starts each ray as traceExitRay does and, like it here, stops none at an aperture.
        BatchTraceOptions exitOptions = wavefront::exitRayOptions();
        exitOptions.stopAtAperture = false;
        BatchStarts starts;
        starts.reset(lattice.size());
        for (std::size_t j = 0; j < lattice.size(); ++j) {
            starts.x[j] = lattice[j].x;
            starts.y[j] = lattice[j].y;
        }
        BatchRays rays;

        // The peak and valley span all ticked wavelengths and are measured in waves.
        double peak = -999999999, valley = 999999999;
        std::vector<WavelengthRms> rms;
        std::vector<double> values;
        values.reserve(lattice.size());
        TraceRay ray;
        wavefront::ExitRay exit;
        for (int k = 1; k <= 6; ++k) {
            if (!input.wavelengths[k - 1])
                continue;
            const SurfaceIndices index = SinglePrecisionIndices(design, k);
            const double lambda = design.WL[k] / 1000.0;
            if (lambda == 0)
                throw DivisionByZeroError("Wavelength " + std::to_string(k) + " is 0");
            // The chief ray, at pupil point (0, 0), is traced first for each wavelength. It is
            // copied before the lattice loop reuses `exit`, because the reference sphere and every
            // difference are taken against it.
            wavefront::traceExitRay(ray, design, index, start, 0, 0, false, exit);
            const wavefront::ExitRay chief = exit;
            const wavefront::ReferenceSphere sphere = wavefront::referenceSphereOfChief(
                ray, design, exitPupil, input.imageDistanceMm, input.imageRadiusMm);
            const double chiefTail = sphere.tailLength(chief);
            values.clear();
            double sum = 0;
            // The lattice in one batch; a ray the batch marks failed is traced again alone, for its error,
            // where the loop reaches it.
            BatchTracer(design, index, exitSettings, exitOptions)
                .trace(starts.x.data(), starts.y.data(), starts.x.size(), rays);
            for (std::size_t j = 0; j < lattice.size(); ++j) {
                const PupilPoint& p = lattice[j];
                if (rays.failed(j))
                    wavefront::traceExitRay(ray, design, index, start, p.x, p.y, false, exit);
                else
                    wavefront::loadExitRay(rays, j, exit);
                // The OPD is the chief's optical path minus the ray's, plus the last medium's
                // index times the difference of their tails to the reference sphere. For an object
                // at infinity the term -M·y - L·x adds the tilt of the incoming plane wave across
                // the pupil. For a finite object the difference of the object-side paths is added
                // instead.
                double opd =
                    (chief.opticalPath - exit.opticalPath) + index[n] * (chiefTail - sphere.tailLength(exit));
                opd += OD == 0 ? -start.beamM * p.y - start.beamL * p.x : chief.objectPath - exit.objectPath;
                // λ is WL[k] / 1000 in mm, so dividing the OPD by it gives waves.
                const double waves = opd / lambda;
                peak = std::max(peak, waves);
                valley = std::min(valley, waves);
                sum += waves;
                values.push_back(waves);
            }
            // The count is never 0, because TolerancePupilLattice always returns at least the
            // centre point.
            const double count = static_cast<double>(values.size());
            const double mean = sum / count;
            double spread = 0;
            // Taking the spread about the mean removes the piston term from the RMS.
            for (double v : values)
                spread += (v - mean) * (v - mean);
            rms.push_back({std::sqrt(spread / count), lambda, design.WLWeight[k]});
            result.samples += static_cast<int>(lattice.size());
        }
        // A single wavelength uses its own RMS directly, with no weighting.
        result.rmsOpd = rms.size() == 1 ? rms[0].rms : CombinedRmsOpd(rms);
        // The Strehl value is exp(-(2π·rms)²), the Maréchal estimate. For example, an RMS of 0.05
        // waves gives 0.314² = 0.0987 and a Strehl of 0.906.
        result.strehl = std::exp(-std::pow(result.rmsOpd * 6.28318530717958, 2));
        result.peakToValley = peak - valley;
        result.valid = true;
        return result;
    } catch (const OrvexError& error) {
        WavefrontCriterion failed;
        failed.status = error.what();
        return failed;
    }
}

} // namespace orvex::tolerance
