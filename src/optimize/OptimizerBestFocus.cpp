#include "optimize/OptimizerBestFocus.h"

#include "analysis/wavefront/OpdPathTrace.h"
#include "base/Errors.h"
#include "core/BatchTrace.h"
#include "core/RealRayLoop.h"
#include "optimize/OptimizerTrace.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace orvex {

namespace {

FocusOutcome succeed(double shift, FocusResult& focus) {
    if (!std::isfinite(shift))
        throw OverflowError("The focus shift is not finite");
    focus.Shift = static_cast<float>(shift);
    return {true, {}, focus.Shift};
}

FocusOutcome fail(const std::string& reason) {
    return {false, std::string(kOptFocusErrorText) + reason, 0};
}

// The slopes of a field point's reference ray, which every ray of the field point is measured from.
struct ReferenceSlope {
    double u = 0; // L / N
    double v = 0; // M / N
};

// The shift that minimises the weighted sum of squares of the image points about their common weighted
// mean, each ray counting with its weight as in the optimiser's spot merit (whose residuals carry the
// root of the weight). The coordinates and slopes are left multiplied by that root. Z is not needed.
// Each ray's slope is taken relative to its field point's reference ray, so that its coordinate after a
// shift is its distance from where that reference ray meets the shifted plane: the focus found does not
// depend on the plane it was found from.
double solveSpotShift(FocusResult& f, const std::vector<ReferenceSlope>& reference) {
    const int K = f.OptRayCount;
    if (K == 0)
        throw DivisionByZeroError("no ray was traced");
    double sW = 0, sX = 0, sY = 0, sL = 0, sM = 0, sLL = 0, sMM = 0, sLX = 0, sMY = 0;
    for (int k = 1; k <= K; ++k) {
        // A negative weight has no root in the optimiser's residuals; it counts for nothing here.
        const double w = std::max(static_cast<double>(f.OptRayWeight[k]), 0.0);
        if (f.OptRayN[k] == 0)
            throw DivisionByZeroError("a ray runs parallel to the image plane");
        const ReferenceSlope& r = reference[static_cast<std::size_t>(k)];
        const double x = f.OptRayX[k];
        const double y = f.OptRayY[k];
        const double u = f.OptRayL[k] / f.OptRayN[k] - r.u;
        const double v = f.OptRayM[k] / f.OptRayN[k] - r.v;
        sW += w;
        sX += w * x;
        sY += w * y;
        sL += w * u;
        sM += w * v;
        sLL += w * u * u;
        sMM += w * v * v;
        sLX += w * u * x;
        sMY += w * v * y;
        const double root = std::sqrt(w);
        f.OptRayX[k] *= root;
        f.OptRayY[k] *= root;
        f.OptRayL[k] *= root;
        f.OptRayM[k] *= root;
    }
    if (!(sW > 0))
        throw DivisionByZeroError("every ray has weight 0");
    const double denominator = sLL + sMM - (sL * sL + sM * sM) / sW;
    if (denominator == 0)
        throw DivisionByZeroError("the rays leave no focus to find");
    return -(sLX + sMY - (sL * sX + sM * sY) / sW) / denominator;
}

} // namespace

FocusOutcome OptBestFocusSpot(const LensSystem& lens, const TrialDesign& design,
                              const OptFocusSpotInput& input, FocusResult& focus) {
    try {
        LensSystem work = lens;
        LoadTrialDesign(work, design, input.objectDistance);
        const double R = lens.BeamHalfDiam;
        focus.OptPupilX[0] = 0;
        focus.OptPupilY[0] = 0;
        int count = 0;
        // Lattice nodes by whole-number indices, so that the rim points stay whatever R is.
        for (int row = 4; row >= -4; --row) {
            for (int column = -4; column <= 4; ++column) {
                if (row * row + column * column > 16)
                    continue;
                ++count;
                focus.OptPupilX[count] = R * column / 4;
                focus.OptPupilY[count] = R * row / 4;
            }
        }
        focus.OptPupilCount = static_cast<std::int16_t>(count);
        focus.OptRayCount = 0;

        TraceSettings trace;
        trace.entrancePupilMm = input.entrancePupil;
        trace.imageRadiusMm = 0;
        trace.imageDistanceMm = input.imageDistance;
        const bool infinite = input.objectDistance == 0;
        const int fieldCount = infinite ? 3 : 1;
        std::vector<ReferenceSlope> reference(1);
        reference.reserve(static_cast<std::size_t>(fieldCount * 6 * (count + 1) + 1));
        ReferenceSlope fieldReference;
        BatchStarts starts;
        starts.reset(static_cast<std::size_t>(count) + 1);
        for (int i = 0; i <= count; ++i) {
            starts.x[static_cast<std::size_t>(i)] = focus.OptPupilX[i];
            starts.y[static_cast<std::size_t>(i)] = focus.OptPupilY[i];
        }
        BatchRays rays;
        TraceRay ray; // a batch ray loads only its position and direction into it
        for (int field = 0; field < fieldCount; ++field) {
            const OptimizerFieldPoint& point = input.fields[field];
            if (infinite) {
                const ChiefDirection chief =
                    ChiefDirectionOf(FieldAngleRadians(point.fraction, lens.FieldY4),
                                     FieldAngleRadians(point.fraction, lens.FieldX4));
                focus.OptChiefL = trace.beamL = chief.L;
                focus.OptChiefM = trace.beamM = chief.M;
                focus.OptChiefN = trace.beamN = chief.N;
            } else {
                const double h = point.fraction * lens.ObjectHeight;
                trace.objectHeightMm = h == 0 ? 1e-11 : h;
            }
            focus.OptFieldWeight = static_cast<float>(point.weight);
            focus.OptPassCount = 0;
            for (int wl = 1; wl <= 6; ++wl) {
                if (!input.wavelengths[wl - 1])
                    continue;
                const SurfaceIndices index = SinglePrecisionIndices(work, wl);
                focus.OptWaveWeight = input.waveWeights[wl - 1];
                // The field point's rays at this wavelength in one batch; a ray the batch marks failed is
                // traced again alone, for its error, where the loop reaches it.
                BatchTracer(work, index, trace)
                    .trace(starts.x.data(), starts.y.data(), starts.x.size(), rays);
                for (int i = 0; i <= focus.OptPupilCount; ++i) {
                    const auto u = static_cast<std::size_t>(i);
                    if (rays.failed(u)) {
                        ray = TraceRay{};
                        TraceThroughSystem(ray, work, index, trace, focus.OptPupilX[i], focus.OptPupilY[i]);
                    } else {
                        rays.load(u, ray);
                    }
                    const int k = focus.OptRayCount + 1;
                    focus.OptRayN[k] = ray.DirN;
                    focus.OptRayM[k] = ray.DirM;
                    focus.OptRayL[k] = ray.DirL;
                    if (focus.OptPassCount == 0) {
                        focus.OptRefY = ray.PosY;
                        focus.OptRefX = ray.PosX;
                        if (ray.DirN == 0)
                            throw DivisionByZeroError("a ray runs parallel to the image plane");
                        fieldReference = {ray.DirL / ray.DirN, ray.DirM / ray.DirN};
                    }
                    reference.push_back(fieldReference);
                    ++focus.OptPassCount;
                    focus.OptRayZ[k] = ray.PosZ;
                    focus.OptRayY[k] = ray.PosY - focus.OptRefY;
                    focus.OptRayX[k] = ray.PosX - focus.OptRefX;
                    focus.OptRayWeight[k] = focus.OptFieldWeight * focus.OptWaveWeight;
                    focus.OptRayCount = static_cast<std::int16_t>(k);
                }
            }
        }
        return succeed(solveSpotShift(focus, reference), focus);
    } catch (const OrvexError& error) {
        return fail(error.what());
    }
}

namespace {

// One least-squares fit of the twenty rays' OPDs at the plane B: the shift that evens them out, taking
// each OPD's rate with focus at B. Throws what the trace and the fit throw.
double wavefrontFocusStep(const LensSystem& work, double B, double P, double d, FocusResult& focus) {
    const int n = work.SurfaceCount;
    const double R = work.BeamHalfDiam;

    // Three rings at 60-degree arms, mirrored so that the set is exactly symmetric about both axes.
    const double radii[] = {0.4608 * R, 0.7684 * R, 0.9546 * R};
    const double a60 = 3.14159265358979 / 180 * 60;
    focus.OptPupilX[0] = focus.OptPupilY[0] = 0;
    focus.OptPupilX[1] = focus.OptPupilY[1] = 0;
    focus.OptPupilX[20] = focus.OptPupilY[20] = 0;
    const double signX[] = {1, 1, 1, -1, -1, -1};
    const double signY[] = {1, 0, -1, 1, 0, -1};
    for (int arm = 0; arm < 6; ++arm) {
        const bool diagonal = signY[arm] != 0;
        for (int ring = 0; ring < 3; ++ring) {
            const int i = 2 + 3 * arm + ring;
            const double x = diagonal ? radii[ring] * std::cos(a60) : radii[ring];
            const double y = diagonal ? radii[ring] * std::sin(a60) : 0;
            focus.OptPupilX[i] = signX[arm] * x;
            focus.OptPupilY[i] = signY[arm] * y;
        }
    }

    // The paraxial chief ray runs through the centre of the entrance pupil; its slope does not
    // change where the exit pupil lies.
    wavefront::OpdRayStart start;
    start.entrancePupilMm = P;
    double y1 = 0, u1 = 0;
    if (d == 0) {
        u1 = 0.1;
        y1 = P * u1;
    } else {
        start.objectHeightMm = 0.001;
        y1 = 0.001 * P / (P - d);
        u1 = (y1 - 0.001) / d;
    }
    const double E = wavefront::paraxialExitPupil(work, work.IndexWL1, y1, u1);

    TraceRay ray;
    wavefront::ExitRay exit;
    wavefront::traceExitRay(ray, work, work.IndexWL1, start, 0, 0, false, exit);
    const wavefront::ReferenceSphere sphere = wavefront::referenceSphereOfChief(ray, work, E, B, 0);
    wavefront::traceExitRay(ray, work, work.IndexWL1, start, 0, 0, false, exit);
    const double chiefPath = exit.opticalPath;
    const double chiefTail = sphere.tailLength(exit);
    const double chiefObjectPath = exit.objectPath;
    const double imageIndex = work.IndexWL1[n];
    const double Q = sphere.centreZ + B - E;

    // The twenty rays in one batch, started and, like traceExitRay here, stopped at no aperture; a ray
    // the batch marks failed is traced again alone, for its error, where the loop reaches it.
    BatchTraceOptions options = wavefront::exitRayOptions();
    options.stopAtAperture = false;
    BatchStarts starts;
    starts.reset(20);
    for (int i = 1; i <= 20; ++i) {
        starts.x[static_cast<std::size_t>(i - 1)] = focus.OptPupilX[i];
        starts.y[static_cast<std::size_t>(i - 1)] = focus.OptPupilY[i];
    }
    BatchRays rays;
    BatchTracer(work, work.IndexWL1, wavefront::exitRaySettings(start), options)
        .trace(starts.x.data(), starts.y.data(), starts.x.size(), rays);

    double W[21] = {};
    double D[21] = {};
    for (int i = 1; i <= 20; ++i) {
        const auto u = static_cast<std::size_t>(i - 1);
        if (rays.failed(u))
            wavefront::traceExitRay(ray, work, work.IndexWL1, start, focus.OptPupilX[i], focus.OptPupilY[i],
                                    false, exit);
        else
            wavefront::loadExitRay(rays, u, exit);
        const double tail = sphere.tailLength(exit);
        const double toPupil = (E - exit.z) / exit.n;
        const double tau = tail - toPupil;
        const double xp = exit.x + toPupil * exit.l;
        const double yp = exit.y + toPupil * exit.m;
        W[i] = (chiefPath - exit.opticalPath) + imageIndex * (chiefTail - tail);
        if (d != 0)
            W[i] += chiefObjectPath - exit.objectPath;
        const double rate = exit.l * xp + exit.m * yp + exit.n * (exit.z - Q);
        if (rate == 0)
            throw DivisionByZeroError("a ray meets the reference sphere tangentially");
        D[i] = -(exit.n * imageIndex * tau) / rate;
    }

    int m = 0;
    double sumW = 0, sumD = 0;
    for (int i = 1; i <= 20; ++i) {
        if (W[i] == 0)
            continue;
        ++m;
        sumW += W[i];
        sumD += D[i];
    }
    if (m == 0)
        throw DivisionByZeroError("every ray has the chief ray's optical path");
    const double meanW = sumW / m, meanD = sumD / m;
    double sdd = 0, sdw = 0;
    for (int i = 1; i <= 20; ++i) {
        if (W[i] == 0)
            continue;
        sdd += (D[i] - meanD) * (D[i] - meanD);
        sdw += (D[i] - meanD) * (W[i] - meanW);
    }
    if (sdd == 0)
        throw DivisionByZeroError("the optical paths do not change with focus");
    return -sdw / sdd;
}

} // namespace

FocusOutcome OptBestFocusWavefront(const LensSystem& lens, const TrialDesign& design, double B, double P,
                                   double d, FocusResult& focus) {
    // Each fit takes the OPDs' rates with focus at the plane it starts from, so one fit lands near the
    // focus, not on it; fitted again from where the last one landed, the shift settles on the plane
    // from which no fit moves it, whatever plane the search started from.
    constexpr int kMaxFits = 12;
    constexpr double kSettledMm = 1e-9;
    try {
        LensSystem work = lens;
        LoadTrialDesign(work, design, d);
        work.IndexWL1[0] = 1;
        double shift = 0;
        for (int fit = 0; fit < kMaxFits; ++fit) {
            const double step = wavefrontFocusStep(work, B + shift, P, d, focus);
            shift += step;
            if (!(std::abs(step) > kSettledMm))
                break;
        }
        return succeed(shift, focus);
    } catch (const OrvexError& error) {
        return fail(error.what());
    }
}

} // namespace orvex
