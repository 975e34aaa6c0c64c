#include "analysis/geometric/GhostPath.h"

#include "core/Errors.h"
#include "core/SkewTrace.h"
#include "core/SurfaceFrame.h"
#include "core/TraceRay.h"

#include <algorithm>
#include <cmath>

namespace orvex::analysis {

namespace {

constexpr double kPi = 3.14159265358979;

int sign(double value) {
    return (value > 0) - (value < 0);
}

bool blockedWithoutTolerance(const LensSystem& g, int s, const TraceRay& ray) {
    const double r2 = ray.PosX * ray.PosX + ray.PosY * ray.PosY;
    const double sd2 = g.SemiDiam[s] * g.SemiDiam[s];
    if (g.SurfaceType[s] == surface_type::ObsScreen)
        return g.ObsInner[s] < std::sqrt(r2) && r2 < sd2;
    return r2 > sd2;
}

} // namespace

GhostSection PlaceGhostSection(const LensSystem& g) {
    const int m = g.SurfaceCount;
    GhostSection sec;
    sec.vertexZ.assign(static_cast<std::size_t>(m) + 3, 0.0);
    sec.vertexY.assign(static_cast<std::size_t>(m) + 3, 0.0);
    sec.angleA.assign(static_cast<std::size_t>(m) + 3, 0.0);
    std::vector<double> axialStep(static_cast<std::size_t>(m) + 3, 0.0);
    sec.vertexY[1] = g.DecenterY[1];
    double a = 0;
    for (int i = 1; i <= m; ++i) {
        const auto u = static_cast<std::size_t>(i);
        const double before = i == 1 ? 1.0 : g.IndexWL1[i - 1];
        const int k = sign(before) != sign(g.IndexWL1[i]) ? 2 : 1;
        sec.angleA[u] = a - g.WorkTiltA[i];
        a -= k * g.WorkTiltA[i];
        const double t = i == m ? 0.0 : g.Thickness[i];
        const double dy = g.DecenterY[i + 1];
        const double aY = g.TiltOrder[i + 1] == 2 ? a - g.WorkTiltA[i + 1] : a;
        sec.vertexY[u + 1] = sec.vertexY[u] + t * std::sin(a) + dy * std::cos(aY);
        axialStep[u] = t * std::cos(a) - dy * std::sin(aY);
    }
    sec.angleA[static_cast<std::size_t>(m) + 1] = a - g.WorkTiltA[m + 1];
    sec.top = 0;
    sec.bottom = 999999999;
    for (int k = 1; k <= m + 1; ++k) {
        const auto u = static_cast<std::size_t>(k);
        sec.vertexZ[u + 1] = sec.vertexZ[u] + axialStep[u];
        const double sd = k <= m ? g.SemiDiam[k] : 0;
        sec.top = std::max(sec.top, sec.vertexY[u] + sd);
        sec.bottom = std::min(sec.bottom, sec.vertexY[u] - sd);
        sec.maxZ = std::max(sec.maxZ, sec.vertexZ[u + 1]);
        sec.minZ = std::min(sec.minZ, sec.vertexZ[u + 1]);
    }
    return sec;
}

SectionPoint toSection(const GhostSection& sec, int s, double y, double z) {
    const auto u = static_cast<std::size_t>(s);
    const double a = sec.angleA[u];
    return {sec.vertexZ[u] + z * std::cos(a) - y * std::sin(a),
            sec.vertexY[u] + y * std::cos(a) + z * std::sin(a)};
}

std::vector<GhostPathRay> TraceGhostPathFan(const LensSystem& g, const ParaxialData& paraxial,
                                            const GhostSection& sec, int s1, int s2, int slider) {
    const int m = g.SurfaceCount;
    s1 = std::min(s1, m);
    s2 = std::min(s2, m);
    const double v = slider;
    const bool infinite = g.ObjectDistance == 0;
    double u = kPi / 180 * g.FieldY4;
    u = u - u / 20 * v;
    const double h = g.ObjectHeight - g.ObjectHeight / 20 * v;
    const double d = g.ObjectDistance;
    const double e = paraxial.EntrancePupil;
    const double chiefHeight = infinite ? e * std::tan(u) : e * h / -(d - e);
    const double b = g.BeamHalfDiam;
    auto n = [&g](int s) { return s == 0 ? 1.0 : g.IndexWL1[s]; };
    const std::vector<GhostStep> steps = GhostPathSteps(g, s1, s2, false);

    std::vector<GhostPathRay> fan;
    double y0 = chiefHeight + b;
    for (int r = 0; r < 13; ++r, y0 -= b / 6) {
        GhostPathRay path;
        TraceRay ray;
        ray.PosX = 0;
        ray.PosY = y0;
        ray.PosZ = 0;
        if (infinite) {
            ray.DirL = 0;
            ray.DirM = std::sin(u);
            ray.DirN = std::cos(u);
        } else {
            const double P = std::sqrt((y0 - h) * (y0 - h) + d * d);
            ray.ObjectPath = P;
            ray.DirL = 0;
            ray.DirM = (y0 - h) / P;
            ray.DirN = d / P;
        }
        path.points.push_back(toSection(sec, 1, y0, 0));
        // False where the ray ends: blocked (without tolerance) or not a number.
        auto step = [&](const GhostStep& st) {
            TraceGhostStep(ray, g, st);
            const int s = st.surface;
            const SectionPoint p = toSection(sec, s, ray.PosY, ray.PosZ);
            if (!std::isfinite(p.z) || !std::isfinite(p.y))
                return false;
            if (s == 1 && path.points.size() == 1)
                path.points.front() = p; // nothing is drawn in front of surface 1
            path.points.push_back(p);
            if (blockedWithoutTolerance(g, s, ray))
                return false;
            TurnAfterGhostStep(ray, g, st);
            return true;
        };
        try {
            bool going = true;
            for (auto it = steps.begin(); going && it != steps.end(); ++it)
                going = step(*it);
            if (going) {
                ray.Radius = 0;
                ray.Distance = 0;
                ray.IndexBefore = n(m);
                ray.IndexAfter = n(m);
                EnterImageFrame(ray, g);
                TraceSphere(ray, m + 1);
                const SectionPoint p = toSection(sec, m + 1, ray.PosY, ray.PosZ);
                if (std::isfinite(p.z) && std::isfinite(p.y)) {
                    path.points.push_back(p);
                    path.landed = true;
                }
            }
        } catch (const OrvexError&) {
            // The ray ends where it failed.
        }
        fan.push_back(std::move(path));
    }
    return fan;
}

} // namespace orvex::analysis
