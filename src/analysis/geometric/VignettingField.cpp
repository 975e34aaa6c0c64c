/*
 * Builds a circular grid of pupil points and traces it at eleven field points, from the axis to
 * the full field. The stopped and passed counts become vignetting percentages, effective F-numbers
 * and relative illumination. The grid lives in the caller's PupilRaySet, which traceGrid reuses at
 * every point: it clears the tallies, batch-traces all Count + 1 rays and retraces the failed ones
 * singly. A per-ray hook can add hits before each ray is tallied, and CalcRelativeIllumination
 * passes its paraxial exit pupil in as that hook.
 */
#include "analysis/geometric/VignettingField.h"

#include "core/BatchTrace.h"
#include "base/Errors.h"
#include "core/RealRayLoop.h"
#include "core/SkewTrace.h"
#include "core/SurfaceFrame.h"
#include "core/TraceRay.h"
#include "core/Vignetting.h"

#include <cmath>
#include <memory>

namespace orvex::analysis {

namespace {

constexpr double kPi = 3.14159265358979;
// This margin is added to every semi-diameter, in the batch trace and in the exit-pupil test
// alike.
constexpr double kApertureMarginMm = 0.1;

// The start of the rays of one field point: the beam direction at infinity, the object height otherwise.
TraceSettings fieldPointSettings(const ParaxialData& paraxial, double ay, double ax, double objectHeight) {
    TraceSettings settings;
    settings.entrancePupilMm = paraxial.EntrancePupil;
    settings.traceToImage = false;
    // Normalises the beam direction exactly as chiefDirection does. Field angles of 0 give D = 1
    // and a beam along the axis.
    const double D =
        std::sqrt(std::cos(ay) * std::cos(ay) + std::cos(ax) * std::cos(ax) * std::sin(ay) * std::sin(ay));
    settings.beamN = std::cos(ax) * std::cos(ay) / D;
    settings.beamM = std::cos(ax) * std::sin(ay) / D;
    settings.beamL = std::sin(ax) * std::cos(ay) / D;
    settings.objectHeightMm = objectHeight;
    return settings;
}

// Traces rays 0..Count of the grid and leaves the tallies in `set`; a ray that fails counts as stopped.
// `afterLast` runs on each ray that reached the last surface.
template <typename AfterLast>
void traceGrid(const LensSystem& lens, const TraceSettings& settings, PupilRaySet& set,
               AfterLast&& afterLast) {
    set.VignettedCount = 0;
    set.PassedCount = 0;
    const int count = static_cast<int>(set.Count);
    BatchTraceOptions options;
    options.vignettingMarginMm = kApertureMarginMm;
    BatchRays rays;
    BatchTracer(lens, lens.IndexWL1, settings, options).trace(set, count, rays);
    TraceRay ray;
    for (int j = 0; j <= count; ++j) {
        const auto u = static_cast<std::size_t>(j);
        // VignetteHits holds only the current ray's hits. It is cleared first so that the tally
        // below sees this ray alone.
        set.VignetteHits = 0;
        try {
            // A failed ray is traced again alone, for the hits it leaves before its error.
            if (rays.failed(u)) {
                // The single trace adds hits through VignettingTest as it goes. If it throws, the
                // catch adds one more hit, so the ray always ends with at least one.
                TraceThroughSystem(ray, lens, lens.IndexWL1, settings, set.PupilX[j], set.PupilY[j],
                                   VignettingTest{lens, set, kApertureMarginMm});
            } else {
                rays.load(u, ray);
                set.VignetteHits = static_cast<float>(rays.hits[u]);
            }
            // Runs only when nothing was thrown. The exit-pupil hook can add a hit here to stop a
            // ray that passed every surface.
            afterLast(ray);
        } catch (const OrvexError&) {
            set.VignetteHits += 1;
        }
        TallyVignetting(set);
    }
}

// The zero-based field loop of both curves: field point k at (k - 1) / 10 of the full field.
struct FieldStep {
    // All three start at 0 and gain a tenth of the full value after each point.
    double ay = 0, ax = 0, h = 0;
};

} // namespace

int vignettingGridHalf(int densityChoice) {
    switch (densityChoice) {
    case 1:
        return 18;
    case 2:
        return 25;
    default:
        return 13;
    }
}

void BuildVignettingGrid(double beamHalfDiamMm, int gridHalf, PupilRaySet& set) {
    set.GridHalf = static_cast<std::int16_t>(gridHalf);
    set.PupilY[0] = 0;
    set.PupilX[0] = 0;
    // With gridHalf 13, s ≈ 0.0769 and there are 27 x 27 = 729 candidates, of which 529 fall
    // inside the circle.
    const double s = 1.0 / gridHalf;
    int k = 0;
    double y = 1;
    for (int row = 0; row <= 2 * gridHalf; ++row) {
        double x = -1;
        for (int col = 0; col <= 2 * gridHalf; ++col) {
            // The 0.001 slack keeps rim points such as (0, 1), which repeated addition of s can
            // push slightly beyond 1.
            if (x * x + y * y < 1.001) {
                ++k;
                set.PupilY[k] = beamHalfDiamMm * y;
                set.PupilX[k] = beamHalfDiamMm * x;
            }
            x += s;
        }
        y -= s;
    }
    // Count leaves out element 0, so the callers divide by Count while tracing Count + 1 rays.
    set.Count = static_cast<float>(k);
}

VignettingResult CalcVignetting(const LensSystem& lens, const ParaxialData& paraxial, int gridHalf,
                                PupilRaySet& set) {
    VignettingResult r;
    r.fullFieldY = lens.FieldY4;
    r.fullFieldX = lens.FieldX4;
    r.fieldAngleY = lens.FieldY4 * kPi / 180;
    r.fieldAngleX = lens.FieldX4 * kPi / 180;
    const double h0 = lens.BeamHalfDiam;
    BuildVignettingGrid(h0, gridHalf, set);
    if (set.Count <= 0) {
        r.status = "The pupil grid is empty";
        return r;
    }
    FieldStep f;
    for (int k = 1; k <= kVignettingFieldPoints; ++k) {
        traceGrid(lens, fieldPointSettings(paraxial, f.ay, f.ax, f.h), set, [](const TraceRay&) {});
        // With Count 529, 53 stopped rays give 10.0 %. Because Count + 1 rays are traced, all of
        // them stopped gives just over 100, hence the clamp.
        float v = 100.0f * set.VignettedCount / set.Count;
        if (v > 100)
            v = 100;
        r.VignettingPct[k] = v;
        f.ay += r.fieldAngleY / 10;
        f.ax += r.fieldAngleX / 10;
        f.h += lens.ObjectHeight / 10;
    }
    // A fully vignetted point has no beam left: the F-number row ends before it.
    for (int k = 1; k <= kVignettingFieldPoints; ++k) {
        // An area share s scales the beam diameter by sqrt(s). With Efl 100, h0 10 and 36 %
        // vignetting, F = 100 / (20 x 0.8) = 6.25.
        const double share = 1 - r.VignettingPct[k] / 100;
        // h0 = 0 would divide by zero. Stopping here leaves fNumberCount at the last point
        // computed.
        if (share <= 0 || h0 == 0)
            break;
        r.EffFNumber[k] = std::fabs(paraxial.Efl / (2 * h0 * std::sqrt(share)));
        r.fNumberCount = k;
    }
    r.valid = true;
    return r;
}

IlluminationResult CalcRelativeIllumination(const LensSystem& lens, const ParaxialData& paraxial,
                                            int gridHalf, double fieldAngleY, double fieldAngleX,
                                            double fullFieldY, PupilRaySet& set) {
    IlluminationResult r;
    const int n = lens.SurfaceCount;
    const double EP = paraxial.EntrancePupil;
    double u1 = 0;
    double y = 0;
    if (lens.ObjectDistance == 0) {
        double a = std::fabs(fieldAngleX) <= std::fabs(fieldAngleY) ? fieldAngleY : fieldAngleX;
        // A zero field is replaced by 1e-7 rad so that the chief ray keeps a slope and the exit
        // pupil can still be found.
        if (a == 0)
            a = 1e-7;
        u1 = std::tan(a);
        y = EP * std::tan(a);
    } else {
        const double OD = lens.ObjectDistance;
        const double h0 = fullFieldY == 0 ? 1e-6 : fullFieldY;
        if (EP == OD) {
            r.status = "The object lies on the entrance-pupil plane";
            return r;
        }
        // With EP 20, OD -100 and h0 10, y = 200 / 120 ≈ 1.67 mm at the first surface and u1 ≈
        // 0.083.
        y = EP * h0 / (EP - OD);
        u1 = (y - h0) / OD;
    }
    double u = u1;
    double yLast = y;
    for (int i = 1; i <= n; ++i) {
        const double nBefore = i == 1 ? 1.0 : lens.IndexWL1[i - 1];
        const double nAfter = lens.IndexWL1[i];
        if (nAfter == 0 || lens.Radius[i] == 0) {
            r.status = "Surface " + std::to_string(i) + " has no index at the design wavelength";
            return r;
        }
        // Applies paraxial refraction n'u' = nu - (n' - n) y / R at surface i, then transfers the
        // ray to the next surface.
        u = u * nBefore / nAfter - (nAfter - nBefore) * y / (lens.Radius[i] * nAfter);
        yLast = y;
        y = y + u * lens.Thickness[i];
    }
    if (u == 0 || !std::isfinite(u)) {
        r.status = "The exit pupil lies at infinity";
        return r;
    }
    r.exitPupilDistance = -yLast / u;
    // The pupil magnification |u1 / u| scales the entrance beam. With u1 = 0.1 and u = 0.05 the
    // exit pupil is twice BeamHalfDiam.
    r.exitPupilRadius = std::fabs(u1 / u) * lens.BeamHalfDiam;

    BuildVignettingGrid(lens.BeamHalfDiam, gridHalf, set);
    if (set.Count <= 0) {
        r.status = "The pupil grid is empty";
        return r;
    }
    // The exit pupil is entered like one more surface with the image plane's decentre but no tilt.
    auto pupilLens = std::make_unique<LensSystem>(lens);
    pupilLens->WorkTiltA[n + 1] = 0;
    pupilLens->WorkTiltB[n + 1] = 0;
    const double lastIndex = lens.IndexWL1[n];
    const double dXP = r.exitPupilDistance;
    const double rhoXP = r.exitPupilRadius;
    auto exitPupilTest = [&](const TraceRay& traced) {
        TraceRay ray = traced;
        // The exit pupil is a surface of radius 0 at dXP, with the last medium's index on both
        // sides.
        ray.Radius = 0;
        ray.Distance = dXP;
        ray.IndexBefore = lastIndex;
        ray.IndexAfter = lastIndex;
        EnterSurfaceFrame(ray, *pupilLens, n + 1);
        TraceSphere(ray, n + 1);
        if (std::sqrt(ray.PosX * ray.PosX + ray.PosY * ray.PosY) > rhoXP + kApertureMarginMm)
            set.VignetteHits += 1;
    };

    FieldStep f;
    const double finiteAngle =
        lens.ObjectDistance == 0 ? 0 : std::atan(lens.ObjectHeight / lens.ObjectDistance);
    for (int k = 1; k <= kVignettingFieldPoints; ++k) {
        traceGrid(lens, fieldPointSettings(paraxial, f.ay, f.ax, f.h), set, exitPupilTest);
        float t = set.PassedCount / set.Count * 100.0f;
        if (t > 100)
            t = 100;
        r.Transmission[k] = t;
        const double theta =
            lens.ObjectDistance == 0 ? std::sqrt(f.ay * f.ay + f.ax * f.ax) : (k - 1) / 10.0 * finiteAngle;
        const double c = std::cos(theta);
        // Applies the cos^4 law. A 20-degree field angle gives 0.9397^4 ≈ 0.780.
        r.RelativeIllumination[k] = c * c * c * c;
        f.ay += fieldAngleY / 10;
        f.ax += fieldAngleX / 10;
        f.h += lens.ObjectHeight / 10;
    }
    if (r.Transmission[1] <= 0) {
        r.status = "No ray passes on the axis";
        return r;
    }
    for (int k = 1; k <= kVignettingFieldPoints; ++k)
        r.RelativeIllumination[k] = r.RelativeIllumination[k] * (r.Transmission[k] / r.Transmission[1]) * 100;
    r.valid = true;
    return r;
}

} // namespace orvex::analysis
