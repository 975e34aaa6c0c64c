#include "analysis/geometric/GhostTrace.h"

#include "base/Errors.h"
#include "core/MeridionalTrace.h"
#include "core/RealRayLoop.h"
#include "core/SkewTrace.h"
#include "core/SurfaceFrame.h"
#include "core/TraceRay.h"
#include "core/Vignetting.h"

#include <algorithm>
#include <cmath>

namespace orvex::analysis {

namespace {

constexpr double kPi = 3.14159265358979;
constexpr double kImageFlatRadius = 999999999999.0;
constexpr double kBlockMarginMm = 0.1;
// A ray whose direction along the image axis is below this runs parallel to the image plane: the
// transfer onto the plane divides by it and puts the ray some 1e17 mm off instead of missing.
constexpr double kParallelToImage = 1e-9;

// One step of a ghost ray; a failing step leaves the ray as the kernel left it and blocks it.
void ghostStep(TraceRay& ray, const LensSystem& g, const GhostStep& step, bool& blocked) {
    try {
        TraceGhostStep(ray, g, step);
        if (IsVignetted(g, step.surface, ray, kBlockMarginMm))
            blocked = true;
        TurnAfterGhostStep(ray, g, step);
    } catch (const OrvexError&) {
        blocked = true;
    }
}

bool tiltedMirror(const LensSystem& g, int s) {
    return detail::turnsAtMirror(g, s, s == 1 ? 1.0 : g.IndexWL1[s - 1], g.IndexWL1[s]);
}

// One meridional step; a failing one leaves Q and U as they were before the surface.
void meridionalStep(TraceRay& ray, const LensSystem& g, int s, double distance, double before, double after) {
    const double q = ray.MerQ;
    const double u = ray.MerU;
    try {
        ray.Radius = g.Radius[s];
        ray.MerSurfaceType = g.SurfaceType[s];
        ray.MerA4 = g.A4[s];
        ray.MerA6 = g.A6[s];
        ray.MerA8 = g.A8[s];
        ray.Conic = g.Conic[s];
        ray.Distance = distance;
        ray.IndexBefore = before;
        ray.IndexAfter = after;
        const float type = g.SurfaceType[s];
        if (type == surface_type::Conic || type == surface_type::HighOrder)
            TraceMeridionalAsphere(ray, s);
        else
            TraceMeridionalSphere(ray, s);
    } catch (const OrvexError&) {
        ray.MerQ = q;
        ray.MerU = u;
    }
}

} // namespace

std::unique_ptr<LensSystem> MakeGhostSystem(const LensSystem& lens, double imageHeightMm,
                                            double actualBflMm) {
    auto g = std::make_unique<LensSystem>(lens);
    const int n = lens.SurfaceCount;
    const int m = n + 1;
    g->SemiDiam[m] = std::fabs(imageHeightMm);
    g->Radius[m] = kImageFlatRadius;
    g->Thickness[n] = actualBflMm;
    g->Thickness[0] = 0;
    g->Thickness[m] = 0;
    g->IndexWL1[0] = 1;
    g->IndexWL1[m] = lens.IndexWL1[n];
    g->SurfaceType[m] = surface_type::Sphere;
    g->Conic[m] = 0;
    g->A4[m] = 0;
    g->A6[m] = 0;
    g->A8[m] = 0;
    g->ObsInner[m] = 0;
    g->SurfaceCount = static_cast<std::int16_t>(m);
    return g;
}

std::vector<GhostStep> GhostPathSteps(const LensSystem& g, int s1, int s2, bool singleIndices) {
    const int m = g.SurfaceCount;
    s1 = std::min(s1, m);
    s2 = std::min(s2, m);
    auto n = [&g, singleIndices](int s) {
        const double index = s == 0 ? 1.0 : g.IndexWL1[s];
        return singleIndices ? static_cast<double>(static_cast<float>(index)) : index;
    };
    std::vector<GhostStep> steps;
    for (int s = 1; s <= s1; ++s) {
        // The path turns back at s1 in the mirror's own frame.
        const bool last = s == s1;
        steps.push_back({s, 1, g.Thickness[s - 1], n(s - 1), last ? -n(s - 1) : n(s), false,
                         !last && tiltedMirror(g, s)});
    }
    for (int s = s1 - 1; s >= s2 && s >= 1; --s) {
        const bool last = s == s2;
        steps.push_back({s, 2, -g.Thickness[s], -n(s), last ? n(s) : -n(s - 1), tiltedMirror(g, s),
                         last && tiltedMirror(g, s)});
    }
    for (int s = std::max(s2 + 1, 1); s <= m; ++s)
        steps.push_back({s, 3, g.Thickness[s - 1], n(s - 1), n(s), false, tiltedMirror(g, s)});
    return steps;
}

void TraceGhostStep(TraceRay& ray, const LensSystem& g, const GhostStep& step) {
    const int s = step.surface;
    ray.Radius = g.Radius[s];
    ray.Distance = step.distanceMm;
    ray.IndexBefore = step.indexBefore;
    ray.IndexAfter = step.indexAfter;
    if (step.leg == 2) {
        // Going back, the ray leaves the frame of the surface it comes from; a tilted mirror's surface
        // lies in the frame before the turn that follows it.
        LeaveSurfaceFrame(ray, g, s + 1);
        if (step.undoMirrorTurn)
            UndoRotateAfterReflection(ray, g, s);
    } else {
        EnterSurfaceFrame(ray, g, s);
    }
    detail::meetSurface(ray, g, s);
}

void TurnAfterGhostStep(TraceRay& ray, const LensSystem& g, const GhostStep& step) {
    if (step.mirrorTurn)
        RotateAfterReflection(ray, g, step.surface);
}

GhostStart GhostStartFromField(double fieldYDeg, double fieldXDeg, double fieldY, double entrancePupilMm) {
    GhostStart start;
    const double A = fieldYDeg * kPi / 180;
    const double B = fieldXDeg * kPi / 180;
    const double Dn =
        std::sqrt(std::cos(A) * std::cos(A) + std::cos(B) * std::cos(B) * std::sin(A) * std::sin(A));
    start.chiefN = std::cos(A) * std::cos(B) / Dn;
    start.chiefM = std::sin(A) * std::cos(B) / Dn;
    start.chiefL = std::cos(A) * std::sin(B) / Dn;
    start.fieldY = fieldY;
    start.entrancePupilMm = entrancePupilMm;
    return start;
}

GhostFocal GhostFocalData(const LensSystem& g, int s1, int s2) {
    const int m = g.SurfaceCount;
    const bool atInfinity = g.ObjectDistance == 0;
    auto n = [&g](int s) { return s == 0 ? 1.0 : g.IndexWL1[s]; };
    auto t = [&g](int s) { return g.Thickness[s]; };
    TraceRay ray;
    if (atInfinity) {
        ray.MerQ = 0.01;
        ray.MerU = 0;
    } else {
        ray.MerU = std::atan(0.01 / g.ObjectDistance);
        ray.MerQ = g.ObjectDistance * std::sin(ray.MerU);
    }
    for (int s = 1; s <= s1; ++s) {
        if (s == s1)
            meridionalStep(ray, g, s, -t(s - 1), n(s - 1), -n(s - 1));
        else
            meridionalStep(ray, g, s, t(s), n(s - 1), n(s));
    }
    for (int s = s1 - 1; s >= s2 && s >= 1; --s) {
        if (s == s2)
            meridionalStep(ray, g, s, t(s), -n(s), n(s));
        else
            meridionalStep(ray, g, s, -t(s - 1), -n(s), -n(s - 1));
    }
    for (int s = std::max(s2 + 1, 1); s <= m; ++s)
        meridionalStep(ray, g, s, t(s), n(s - 1), n(s));
    double u = ray.MerUAfter;
    if (u == 0)
        u = atInfinity ? 1e-7 : 1e-6;
    GhostFocal focal;
    const double bfl = -ray.MerQAfter / std::sin(u);
    focal.bfl = std::isfinite(bfl) ? static_cast<float>(bfl) : 0.0f;
    if (atInfinity) {
        const double efl = -0.01 / std::tan(u);
        focal.efl = std::isfinite(efl) ? static_cast<float>(efl) : 0.0f;
    }
    return focal;
}

namespace {

TraceSettings ghostSettings(const GhostStart& start) {
    TraceSettings settings;
    settings.entrancePupilMm = start.entrancePupilMm;
    settings.beamL = start.chiefL;
    settings.beamM = start.chiefM;
    settings.beamN = start.chiefN;
    settings.objectHeightMm = start.fieldY;
    return settings;
}

// The steps of the first leg: those before the first step of another leg.
std::size_t legOneSteps(const std::vector<GhostStep>& steps) {
    std::size_t count = 0;
    while (count < steps.size() && steps[count].leg == 1)
        ++count;
    return count;
}

// Starts ray k and takes it over steps [0, end); a blocked ray other than the chief ray is neither counted
// nor stored, so the rest of its path changes nothing (and a ray lost early would fail at every later
// surface).
void traceLegOne(const LensSystem& g, const std::vector<GhostStep>& steps, std::size_t end,
                 const TraceSettings& settings, const PupilRaySet& set, int k, TraceRay& ray, bool& blocked) {
    blocked = false;
    try {
        detail::startRay(ray, g, settings, set.PupilX[k], set.PupilY[k]);
    } catch (const OrvexError&) {
        blocked = true;
    }
    for (std::size_t s = 0; s < end; ++s) {
        if (blocked && k > 0)
            break;
        ghostStep(ray, g, steps[s], blocked);
    }
}

struct Outcome {
    bool landed = false;
    bool blocked = false;
    double y = 0;
    double x = 0;
};

// Takes ray k on over steps [first, end) and onto the image surface.
Outcome finishRay(const LensSystem& g, const std::vector<GhostStep>& steps, std::size_t first,
                  double imageRadiusMm, double imageDistanceMm, int k, TraceRay& ray, bool blocked) {
    for (std::size_t s = first; s < steps.size(); ++s) {
        if (blocked && k > 0)
            break;
        ghostStep(ray, g, steps[s], blocked);
    }
    Outcome outcome;
    if (blocked && k > 0) {
        outcome.blocked = true;
        return outcome;
    }
    try {
        TraceSettings image;
        image.imageRadiusMm = imageRadiusMm;
        image.imageDistanceMm = imageDistanceMm;
        detail::traceImageStep(ray, g, image);
    } catch (const OrvexError&) {
        blocked = true;
    }
    outcome.landed =
        std::isfinite(ray.PosX) && std::isfinite(ray.PosY) && !(std::fabs(ray.DirN) < kParallelToImage);
    outcome.blocked = blocked || !outcome.landed;
    outcome.y = ray.PosY;
    outcome.x = ray.PosX;
    return outcome;
}

// Counts ray k, or stores its landing point; the chief ray's point goes into slot 0 whenever it lands.
void countRay(int k, const Outcome& ray, GhostLanding& out) {
    if (k == 0 && ray.landed) {
        out.Y[0] = ray.y;
        out.X[0] = ray.x;
    }
    if (ray.blocked) {
        out.raysBlocked += 1;
    } else if (out.raysPassed < kGhostSlots) {
        out.raysPassed += 1;
        out.Y[static_cast<std::size_t>(out.raysPassed)] = ray.y;
        out.X[static_cast<std::size_t>(out.raysPassed)] = ray.x;
    }
}

} // namespace

void PrepareGhostFan(const LensSystem& g, int s1, const std::vector<int>& secondSurfaces,
                     const PupilRaySet& set, GhostFan& fan) {
    fan.through = GhostPathSteps(g, s1, 0, true);
    fan.paths.clear();
    for (const int s2 : secondSurfaces)
        fan.paths.push_back(GhostPathSteps(g, s1, s2, true));
    fan.s1 = s1;
    fan.secondSurfaces = secondSurfaces;
    fan.rays = static_cast<std::size_t>(set.Count) + 1;
    const std::size_t size = fan.rays * secondSurfaces.size();
    fan.outcome.assign(size, 0);
    fan.Y.assign(size, 0);
    fan.X.assign(size, 0);
}

void TraceGhostFan(const LensSystem& g, const GhostStart& start, const PupilRaySet& set, std::size_t first,
                   std::size_t last, GhostFan& fan) {
    // The way back over s1 - 1..1, every surface passed through, and for each s2 its own path from the
    // reflection at s2 on.
    const std::vector<GhostStep>& through = fan.through;
    const std::size_t legOne = legOneSteps(through);
    const std::vector<std::vector<GhostStep>>& paths = fan.paths;
    const int lowest = fan.secondSurfaces.empty()
                           ? fan.s1
                           : *std::min_element(fan.secondSurfaces.begin(), fan.secondSurfaces.end());
    const TraceSettings settings = ghostSettings(start);
    TraceRay ray;
    TraceRay onward;
    for (std::size_t k = first; k < last && k < fan.rays; ++k) {
        const int chief = static_cast<int>(k);
        bool blocked = false;
        traceLegOne(g, through, legOne, settings, set, chief, ray, blocked);
        // `through` holds the way back as far as surface 1, s1 - 1 first.
        std::size_t next = legOne;
        for (int s = fan.s1 - 1; s >= lowest; --s) {
            for (std::size_t p = 0; p < fan.secondSurfaces.size(); ++p) {
                if (fan.secondSurfaces[p] != s)
                    continue;
                onward = ray;
                // Its path turns at s2 after the first leg and the s1 - 1 - s2 surfaces passed back.
                const std::size_t reflection = legOne + static_cast<std::size_t>(fan.s1 - 1 - s);
                const Outcome o = finishRay(g, paths[p], reflection, 0, 0, chief, onward, blocked);
                const std::size_t e = p * fan.rays + k;
                fan.outcome[e] = static_cast<std::uint8_t>((o.landed ? 1 : 0) | (o.blocked ? 2 : 0));
                fan.Y[e] = o.y;
                fan.X[e] = o.x;
            }
            if (s > lowest && !(blocked && chief > 0))
                ghostStep(ray, g, through[next], blocked);
            ++next;
        }
    }
}

void GhostFanLanding(const GhostFan& fan, std::size_t p, GhostLanding& out) {
    out.raysPassed = 0;
    out.raysBlocked = 0;
    for (std::size_t k = 0; k < fan.rays; ++k) {
        const std::size_t e = p * fan.rays + k;
        Outcome o;
        o.landed = (fan.outcome[e] & 1) != 0;
        o.blocked = (fan.outcome[e] & 2) != 0;
        o.y = fan.Y[e];
        o.x = fan.X[e];
        countRay(static_cast<int>(k), o, out);
    }
}

void TraceDoubleBounce(const LensSystem& g, int s1, int s2, double imageRadiusMm, double imageDistanceMm,
                       const GhostStart& start, const PupilRaySet& set, GhostLanding& out) {
    out.raysPassed = 0;
    out.raysBlocked = 0;
    const std::vector<GhostStep> steps = GhostPathSteps(g, s1, s2, true);
    const std::size_t end = legOneSteps(steps);
    const TraceSettings settings = ghostSettings(start);
    const int count = static_cast<int>(set.Count);
    TraceRay ray;
    for (int k = 0; k <= count; ++k) {
        bool blocked = false;
        traceLegOne(g, steps, end, settings, set, k, ray, blocked);
        countRay(k, finishRay(g, steps, end, imageRadiusMm, imageDistanceMm, k, ray, blocked), out);
    }
}

} // namespace orvex::analysis
