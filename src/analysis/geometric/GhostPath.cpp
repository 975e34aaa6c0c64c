/*
 * Places a ghost system's surfaces in the meridional section, fits a view to them, traces a fan of
 * meridional rays along one double-bounce path and draws surfaces and rays into a layout picture.
 * PlaceGhostSection builds the GhostSection that every other function reads, and toSection turns
 * each traced local point into section coordinates. TraceGhostPathFan follows the step list of
 * GhostPathSteps, so its legs match the ghost analysis. DrawGhostSection draws the surfaces first
 * and traces the fan only when all of them could be drawn; kernel errors end a ray or the drawing
 * instead of escaping.
 */
#include "analysis/geometric/GhostPath.h"

#include "base/Errors.h"
#include "core/SkewTrace.h"
#include "core/SurfaceFrame.h"
#include "core/TraceRay.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace orvex::analysis {

namespace {

constexpr double kPi = 3.14159265358979;

// A screen blocks a ray that falls in the ring between ObsInner and its semi-diameter; any other
// surface blocks one outside its semi-diameter. No margin is added, unlike the vignetting test of
// the analysis trace.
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
    // The image plane is surface m itself: no back focal distance follows it.
    sec.placement = layout::PlaceSurfaceVertices(g, ParaxialData{});
    const layout::LayoutPlacement& p = sec.placement;
    sec.top = 0;
    // top starts at 0, so the section always reaches the axis, and bottom starts huge so the first
    // vertex sets it; vertex m + 1 has no semi-diameter.
    sec.bottom = 999999999;
    for (int k = 1; k <= m + 1; ++k) {
        const double sd = k <= m ? g.SemiDiam[k] : 0;
        sec.top = std::max(sec.top, p.VertexY[k] + sd);
        sec.bottom = std::min(sec.bottom, p.VertexY[k] - sd);
        // The Z extent skips vertex 1, but minZ and maxZ start at 0, so the origin is always
        // inside the range.
        if (k >= 2) {
            sec.maxZ = std::max(sec.maxZ, p.VertexZ[k]);
            sec.minZ = std::min(sec.minZ, p.VertexZ[k]);
        }
    }
    return sec;
}

SectionPoint toSection(const GhostSection& sec, int s, double y, double z) {
    return layout::PlaceInSection(sec.placement, s, y, z);
}

layout::LayoutView GhostPathView(const GhostSection& sec) {
    const double length = std::fabs(sec.minZ) + std::fabs(sec.maxZ);
    // The height takes the larger magnitude of top and bottom, so the view stays symmetric about
    // the axis.
    const double height = std::max(std::fabs(sec.top), std::fabs(sec.bottom));
    double margin = 0;
    layout::LayoutView view = layout::FitSectionView(length, height, sec.minZ, sec.maxZ, margin);
    // A degenerate fit, such as every vertex at Z = 0, falls back to the unit view.
    if (!(view.right > view.left) || !(view.top > 0) || !std::isfinite(view.width()) ||
        !std::isfinite(view.top))
        view = {-1, 0.5, 1, -0.5};
    return view;
}

std::vector<GhostPathRay> TraceGhostPathFan(const LensSystem& g, const ParaxialData& paraxial,
                                            const GhostSection& sec, int s1, int s2, int slider) {
    const int m = g.SurfaceCount;
    s1 = std::min(s1, m);
    s2 = std::min(s2, m);
    const double v = slider;
    const bool infinite = g.ObjectDistance == 0;
    double u = kPi / 180 * g.FieldY4;
    // The field angle and the object height shrink by slider / 20: with FieldY4 = 10 degrees and
    // slider 5, u is 7.5 degrees.
    u = u - u / 20 * v;
    const double h = g.ObjectHeight - g.ObjectHeight / 20 * v;
    const double d = g.ObjectDistance;
    const double e = paraxial.EntrancePupil;
    // The chief ray's height on the plane of surface 1, where the rays start at Z = 0: e tan u for
    // an object at infinity, otherwise the object point projected through the entrance pupil.
    const double chiefHeight = infinite ? e * std::tan(u) : e * h / -(d - e);
    const double b = g.BeamHalfDiam;
    auto n = [&g](int s) { return s == 0 ? 1.0 : g.IndexWL1[s]; };
    const std::vector<GhostStep> steps = GhostPathSteps(g, s1, s2, false);

    std::vector<GhostPathRay> fan;
    double y0 = chiefHeight + b;
    // Thirteen heights, from chief + b down to chief + b - 12 b / 6 = chief - b; with b = 6 they
    // run chief + 6, chief + 5, ..., chief - 6.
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
            // A finite object sends each ray from the object point (h at distance d) towards its
            // start point, and P is that path length.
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
            // The point where a ray is blocked is still drawn before the ray stops.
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
                // The last step uses zero distance, since vertex m + 1 lies on surface m, and the
                // same index on both sides, so the ray is not bent.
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

namespace {

constexpr std::int32_t kRayColour = layout::rgbRef(200, 0, 0);
constexpr std::int32_t kImageLine = layout::rgbRef(100, 100, 100);
constexpr std::int32_t kMirror = layout::rgbRef(0, 0, 0);
constexpr std::int32_t kRefracting = layout::rgbRef(0, 0, 255);
constexpr std::int32_t kScreen = layout::rgbRef(255, 0, 0);

// Draws surfaces 1..m and the edges of their elements; false at a surface that cannot be drawn.
bool drawSurfaces(const LensSystem& g, const GhostSection& sec, layout::LayoutPicture& picture) {
    const int m = g.SurfaceCount;
    std::vector<layout::SectionProfile> profiles(static_cast<std::size_t>(m) + 1);
    for (int s = 1; s <= m; ++s) {
        const double sd = g.SemiDiam[s];
        // A surface of zero semi-diameter is skipped, and its profile stays undrawn, so the next
        // surface draws no element edges back to it.
        if (sd == 0)
            continue;
        layout::SectionProfile& profile = profiles[static_cast<std::size_t>(s)];
        if (!layout::ProfileOf(g, sec.placement, s, sd, profile)) {
            picture.notes.push_back("Surface " + std::to_string(s) +
                                    " not drawn: its semi-diameter is larger than its radius");
            return false;
        }
        const bool screen = g.SurfaceType[s] == surface_type::ObsScreen;
        const int width = screen ? 2 : 1;
        const std::int32_t colour = screen ? kScreen : layout::IsMirror(g, s) ? kMirror : kRefracting;
        layout::DrawProfile(profile, colour, width, picture);
        const layout::SectionProfile& before = profiles[static_cast<std::size_t>(s - 1)];
        // Edges join surfaces s - 1 and s only where glass follows s - 1 and its profile was
        // drawn.
        if (s > 1 && layout::GlassAfter(g, s - 1) && before.drawn)
            layout::DrawElementEdges(g, sec.placement, s, before, profile, kRefracting, width, picture);
    }
    return true;
}

} // namespace

GhostPathPicture DrawGhostSection(const LensSystem& g, const ParaxialData& paraxial, const GhostSection& sec,
                                  int s1, int s2, int slider) {
    GhostPathPicture result;
    layout::LayoutPicture& picture = result.picture;
    try {
        result.complete = drawSurfaces(g, sec, picture);
    } catch (const OrvexError& error) {
        picture.notes.emplace_back(error.what());
        result.complete = false;
    }
    // The fan is traced only after every surface could be drawn.
    if (!result.complete)
        return result;
    // Vertex m + 1 lies on the image plane, and each landed ray gets a grey line to it.
    const int vertex = g.SurfaceCount + 1;
    for (const GhostPathRay& ray : TraceGhostPathFan(g, paraxial, sec, s1, s2, slider)) {
        for (std::size_t k = 1; k < ray.points.size(); ++k)
            picture.line(ray.points[k - 1].z, ray.points[k - 1].y, ray.points[k].z, ray.points[k].y,
                         kRayColour);
        if (ray.landed) {
            const SectionPoint& last = ray.points.back();
            picture.line(last.z, last.y, sec.placement.VertexZ[vertex], sec.placement.VertexY[vertex],
                         kImageLine);
        }
    }
    return result;
}

} // namespace orvex::analysis
