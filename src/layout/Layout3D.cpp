/*
 * Turns a lens system into a 3D layout picture. FitView3D places the surface vertices and picks a
 * view from the axial track and the largest height. BuildSurfaceMeshes samples each spherical
 * surface on a polar grid, shifts it by the fit's axial centre and turns it by the view rotations.
 * DrawLayout3D then adds either a wire frame or filled facets, drawn surface by surface in forward
 * or reverse order, and after them the ray fans. The arm range chosen by the section setting
 * bounds every drawing loop, so three-quarter and half sections leave part of each surface out and
 * show cut faces. FitViewToPicture can refit a view to the items actually drawn.
 */
#include "layout/Layout3D.h"

#include "base/Errors.h"
#include "base/NumberText.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <variant>

namespace orvex::layout {

namespace {

// Colours are in rgbRef's 0xBBGGRR form. Mirror outlines switch between white and black so that
// they contrast with the background.
constexpr std::int32_t kBlack = rgbRef(0, 0, 0);
constexpr std::int32_t kWhite = rgbRef(255, 255, 255);
constexpr std::int32_t kRefractingWire = rgbRef(0, 140, 255);
constexpr std::int32_t kScreenWire = rgbRef(255, 0, 0);
constexpr std::int32_t kMirrorFill = rgbRef(222, 222, 222);
constexpr std::int32_t kScreenFill = rgbRef(255, 20, 20);
constexpr std::int32_t kSolidFill = rgbRef(0, 230, 250);
constexpr std::int32_t kSolidOutline = rgbRef(0, 130, 255);

LayoutPoint minus(const LayoutPoint& a, const LayoutPoint& b) {
    return {a.x - b.x, a.y - b.y, a.z - b.z};
}

double dot(const LayoutPoint& a, const LayoutPoint& b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
}

double length(const LayoutPoint& a) {
    return std::sqrt(dot(a, a));
}

LayoutPoint cross(const LayoutPoint& a, const LayoutPoint& b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

// Ties go to the even neighbour: 63.5 becomes 64, 62.5 becomes 62, and 167.5 becomes 168.
int nearest(double x) {
    return static_cast<int>(numtext::roundHalfEven(x));
}

struct ArmRange {
    int first = 0;
    int last = 0;
};

// The arms to draw, as a half-open range [first, last) of quads. For 24 arms, Full draws 0..24,
// ThreeQuarter draws 6..24 and leaves the first quarter open, and Half draws 6..18. The range uses
// the settings' arm count as given, and integer division rounds the quarters down.
ArmRange armRange(const Layout3DSettings& settings) {
    const int n = settings.armCount;
    switch (settings.section) {
    case Layout3DSection::Full:
        return {0, n};
    case Layout3DSection::ThreeQuarter:
        return {n / 4, n};
    case Layout3DSection::Half:
        return {n / 4, 3 * n / 4};
    }
    return {0, n};
}

// Draws the filled model, surface by surface in the painter's order.
class FacetDrawing {
  public:
    // The paint direction is fixed once from the X and Y rotations. The Z rotation plays no part
    // in it.
    FacetDrawing(const LensSystem& lens, const Layout3DFit& fit, const Layout3DSettings& settings,
                 const std::vector<SurfaceMesh>& meshes, LayoutPicture& picture)
        : m_lens(lens), m_fit(fit), m_settings(settings), m_meshes(meshes), m_picture(picture),
          m_arms(armRange(settings)), m_forward(PaintForward(settings.rotationXDeg, settings.rotationYDeg)) {}

    // Forward paints surfaces 1..n, otherwise n..1. Later items cover earlier ones, so the surface
    // painted last appears in front.
    void draw() {
        const int n = m_lens.SurfaceCount;
        for (int k = 0; k < n; ++k)
            surface(m_forward ? k + 1 : n - k);
    }

  private:
    const SurfaceMesh& mesh(int s) const { return m_meshes[static_cast<std::size_t>(s)]; }

    // Only x and y reach the picture. Depth matters only through the painting order and the
    // shading done before this call.
    void facet(const LayoutPoint (&corners)[4], std::int32_t outline, std::int32_t fill, bool filled) {
        PicturePolygon polygon;
        for (std::size_t c = 0; c < 4; ++c) {
            polygon.x[c] = corners[c].x;
            polygon.y[c] = corners[c].y;
        }
        polygon.outline = outline;
        polygon.fill = fill;
        polygon.filled = filled;
        m_picture.items.emplace_back(polygon);
    }

    // A glass facet: drawn only when it faces the light.
    void shadedFacet(const LayoutPoint (&corners)[4], const LayoutPoint& p1, const LayoutPoint& p2,
                     const LayoutPoint& p3) {
        double light = 0;
        // The shade is computed for every model, because the light cosine it returns decides
        // visibility for Solid as well as Shaded.
        const std::int32_t shade = FacetShadeColour(p1, p2, p3, m_fit.totalTrack, light);
        // A facet facing away, or with no area, is skipped: t <= 0 or NaN fails this test. This
        // culls the back of each surface.
        if (!(light > 0))
            return;
        // Solid uses fixed colours but keeps the same culling. Shaded uses the shade for both the
        // outline and the fill.
        if (m_settings.model == Layout3DModel::Solid)
            facet(corners, kSolidOutline, kSolidFill, true);
        else
            facet(corners, shade, shade, true);
    }

    void surface(int s) {
        const SurfaceMesh& m = mesh(s);
        // A surface whose semi-diameter exceeds its radius has no mesh and is left out.
        // DrawLayout3D has already added a note for it.
        if (!m.valid)
            return;
        const int rings = m.rings;
        const bool mirror = IsMirror(m_lens, s);
        const bool screen = m_lens.SurfaceType[s] == surface_type::ObsScreen;
        for (int k = m_arms.first; k < m_arms.last; ++k)
            for (int j = 1; j <= rings; ++j) {
                const LayoutPoint corners[4] = {m.at(k, j), m.at(k + 1, j), m.at(k + 1, j + 1),
                                                m.at(k, j + 1)};
                if (mirror)
                    facet(corners, m_settings.blackBackground ? kWhite : kBlack, kMirrorFill, false);
                else if (screen)
                    facet(corners, kScreenWire, kScreenFill, true);
                else if (m_forward)
                    shadedFacet(corners, m.at(k + 1, j), m.at(k, j), m.at(k, j + 1));
                else
                    shadedFacet(corners, m.at(k, j), m.at(k + 1, j), m.at(k + 1, j + 1));
            }
        // The rim and the cut faces of an element go with its second surface.
        if (s < 2 || !GlassAfter(m_lens, s - 1) || !mesh(s - 1).valid)
            return;
        // The element's first surface. Its rim ring 1 and the rim of s bound the edge strip of
        // each arm.
        const SurfaceMesh& p = mesh(s - 1);
        const bool cut = m_settings.section != Layout3DSection::Full;
        for (int k = m_arms.first; k < m_arms.last; ++k) {
            const LayoutPoint strip[4] = {m.at(k, 1), p.at(k, 1), p.at(k + 1, 1), m.at(k + 1, 1)};
            shadedFacet(strip, p.at(k, 1), m.at(k, 1), m.at(k + 1, 1));
            // With a section, the cut face at the last arm closes the element across its
            // thickness, ring by ring, at arm index last.
            if (cut && k == m_arms.last - 1)
                for (int j = 1; j <= rings; ++j) {
                    const int a = k + 1;
                    const LayoutPoint face[4] = {p.at(a, j), m.at(a, j), m.at(a, j + 1), p.at(a, j + 1)};
                    shadedFacet(face, m.at(a, j), m.at(a, j + 1), p.at(a, j + 1));
                }
            // The opposite cut face at the first arm. Its points run the other way round, because
            // this face looks the opposite way.
            if (cut && k == m_arms.first)
                for (int j = 1; j <= rings; ++j) {
                    const LayoutPoint face[4] = {p.at(k, j), m.at(k, j), m.at(k, j + 1), p.at(k, j + 1)};
                    shadedFacet(face, m.at(k, j + 1), m.at(k, j), p.at(k, j));
                }
        }
    }

    const LensSystem& m_lens;
    const Layout3DFit& m_fit;
    const Layout3DSettings& m_settings;
    const std::vector<SurfaceMesh>& m_meshes;
    LayoutPicture& m_picture;
    ArmRange m_arms;
    bool m_forward;
};

// Draws each valid surface as ring arcs (arm k to k + 1) and arm lines (ring j to j + 1). The
// vertex ring's arcs are skipped, because all arms meet there at one point. The arm line at index
// last is added only with the final quad, so it is drawn once.
void drawWireFrame(const LensSystem& lens, const Layout3DSettings& settings,
                   const std::vector<SurfaceMesh>& meshes, LayoutPicture& picture) {
    const ArmRange arms = armRange(settings);
    const int n = lens.SurfaceCount;
    for (int s = 1; s <= n; ++s) {
        const SurfaceMesh& m = meshes[static_cast<std::size_t>(s)];
        if (!m.valid)
            continue;
        // An obscuration screen's red overrides the mirror colour when a surface is both.
        std::int32_t colour = kRefractingWire;
        if (IsMirror(lens, s))
            colour = settings.blackBackground ? kWhite : kBlack;
        if (lens.SurfaceType[s] == surface_type::ObsScreen)
            colour = kScreenWire;
        for (int k = arms.first; k < arms.last; ++k)
            for (int j = 1; j <= m.rings; ++j) {
                const LayoutPoint& a = m.at(k, j);
                const LayoutPoint& b = m.at(k + 1, j);
                const LayoutPoint& c = m.at(k, j + 1);
                picture.line(a.x, a.y, b.x, b.y, colour);
                picture.line(a.x, a.y, c.x, c.y, colour);
                if (k == arms.last - 1) {
                    const LayoutPoint& d = m.at(k + 1, j + 1);
                    picture.line(b.x, b.y, d.x, d.y, colour);
                }
            }
    }
    // The image plane has no mesh, so an element ends at the last surface.
    for (int s = 1; s < n; ++s) {
        const SurfaceMesh& m = meshes[static_cast<std::size_t>(s)];
        const SurfaceMesh& next = meshes[static_cast<std::size_t>(s + 1)];
        if (!GlassAfter(lens, s) || !m.valid || !next.valid)
            continue;
        // Inclusive of arms.last, so the edge lines close both cut edges of a section, and the
        // seam of a full one, where arm N repeats arm 0.
        for (int k = arms.first; k <= arms.last; ++k) {
            const LayoutPoint& a = m.at(k, 1);
            const LayoutPoint& b = next.at(k, 1);
            picture.line(a.x, a.y, b.x, b.y, kRefractingWire);
        }
    }
}

} // namespace

// Whole degrees become radians, for example 90 gives about 1.5708.
ViewAngles ViewAnglesOf(const Layout3DSettings& settings) {
    return {settings.rotationXDeg * kLayoutPi / 180, settings.rotationYDeg * kLayoutPi / 180,
            settings.rotationZDeg * kLayoutPi / 180};
}

// Turns about Z, then X, then Y. With the default X = 0, Y = 90 and Z = 0, a point (x, y, z)
// becomes (z, y, -x), so the optical axis runs across the picture in a side view.
LayoutPoint RotateToView(const ViewAngles& angles, const LayoutPoint& p) {
    const double cz = std::cos(angles.z), sz = std::sin(angles.z);
    const double cx = std::cos(angles.x), sx = std::sin(angles.x);
    const double cy = std::cos(angles.y), sy = std::sin(angles.y);
    const double x1 = cz * p.x - sz * p.y;
    const double y1 = cz * p.y + sz * p.x;
    LayoutPoint r;
    r.y = cx * y1 - sx * p.z;
    const double z2 = sx * y1 + cx * p.z;
    r.x = cy * x1 + sy * z2;
    r.z = cy * z2 - sy * x1;
    return r;
}

// Catches OrvexError from the placement and returns its message as the status, leaving the fit
// invalid.
Layout3DFit FitView3D(const LensSystem& lens, const ParaxialData& paraxial) {
    Layout3DFit fit;
    try {
        fit.placement = PlaceSurfaceVertices(lens, paraxial);
        const LayoutPlacement& p = fit.placement;
        const int n = lens.SurfaceCount;
        // The Z bounds start at 0 because vertex 1 sits at Z = 0. bottom starts high so that the
        // first surface sets it.
        double zMax = 0, zMin = 0, top = 0, bottom = 1e9;
        for (int s = 1; s <= n + 1; ++s) {
            // The image plane at n + 1 has no semi-diameter, so the paraxial image height serves
            // as its half size.
            const double sd = s == n + 1 ? static_cast<double>(paraxial.ImageHeight) : lens.SemiDiam[s];
            zMax = std::max(zMax, p.VertexZ[s]);
            zMin = std::min(zMin, p.VertexZ[s]);
            top = std::max(top, p.VertexY[s] + sd);
            bottom = std::min(bottom, p.VertexY[s] - sd);
        }
        // zMax >= 0 and zMin <= 0 here, so this equals zMax - zMin. zCentre is then their
        // midpoint, which the meshes and rays subtract.
        const double track = std::fabs(zMax) + std::fabs(zMin);
        fit.totalTrack = track;
        fit.zCentre = zMin + track / 2;
        const double h = std::max(std::fabs(top), std::fabs(bottom));
        // The view is twice as wide as high and centred on the origin. For track 100 and h 20, 25
        // >= 20 gives x -62.5..62.5 and y 31.25..-31.25. For h 40, it gives x -88..88 and y
        // 44..-44.
        if (track / 4 >= h)
            fit.view = {-0.625 * track, 0.3125 * track, 0.625 * track, -0.3125 * track};
        else
            fit.view = {-2.2 * h, 1.1 * h, 2.2 * h, -1.1 * h};
        // A zero track together with a zero height gives width 0. Infinite or NaN sizes also land
        // here.
        if (!(fit.view.width() > 0) || !std::isfinite(fit.view.width())) {
            fit.status = "Nothing to draw: the surfaces have no size";
            return fit;
        }
        fit.valid = true;
    } catch (const OrvexError& error) {
        fit.status = error.what();
    }
    return fit;
}

// The bounds are taken over every finite line end and facet corner, whatever its colour.
LayoutView FitViewToPicture(const LayoutPicture& picture, const LayoutView& fallback) {
    double minX = std::numeric_limits<double>::infinity();
    double maxX = -minX;
    double minY = minX;
    double maxY = -minX;
    const auto take = [&](double x, double y) {
        if (!std::isfinite(x) || !std::isfinite(y))
            return;
        minX = std::min(minX, x);
        maxX = std::max(maxX, x);
        minY = std::min(minY, y);
        maxY = std::max(maxY, y);
    };
    for (const PictureItem& item : picture.items) {
        if (const auto* line = std::get_if<PictureLine>(&item)) {
            take(line->x1, line->y1);
            take(line->x2, line->y2);
        } else if (const auto* facet = std::get_if<PicturePolygon>(&item)) {
            for (std::size_t i = 0; i < facet->x.size(); ++i)
                take(facet->x[i], facet->y[i]);
        }
    }
    const double width = maxX - minX;
    const double height = maxY - minY;
    // Falls back when there are no points (the spans are then -inf) or all points coincide. One
    // nonzero span is enough to fit.
    if (!(width > 0 || height > 0) || !std::isfinite(width) || !std::isfinite(height))
        return fallback;
    constexpr double kSideMargin = 0.05;
    constexpr double kBottomMargin = 0.05;
    const double below = 1 - kScaleBarBand - kBottomMargin;
    // below is 0.85 of the height. Example: width 90 and height 17 give max(20, 50) = 50. The view
    // is then 100 wide, which leaves 5, a twentieth, at each side.
    const double viewHeight = std::max(height / below, width / (1 - 2 * kSideMargin) / 2);
    const double centreX = (minX + maxX) / 2;
    // The drawing sits in the middle of the part below the scale bar's band.
    const double top = (minY + maxY) / 2 + (kScaleBarBand + below / 2) * viewHeight;
    // The view's corners: left, top, right and bottom. Its width is twice its height.
    return {centreX - viewHeight, top, centreX + viewHeight, top - viewHeight};
}

// Element 0 stays default and invalid, so indexes match surface numbers. The points of a surface
// that fails partway stay partly filled.
std::vector<SurfaceMesh> BuildSurfaceMeshes(const LensSystem& lens, const Layout3DFit& fit,
                                            const Layout3DSettings& settings) {
    const int n = lens.SurfaceCount;
    // Counts of zero or less fall back to 24 arms and 4 rings.
    const int arms = settings.armCount > 0 ? settings.armCount : 24;
    const int rings = settings.ringCount > 0 ? settings.ringCount : 4;
    const ViewAngles view = ViewAnglesOf(settings);
    std::vector<SurfaceMesh> meshes(static_cast<std::size_t>(n) + 1);
    for (int s = 1; s <= n; ++s) {
        SurfaceMesh& mesh = meshes[static_cast<std::size_t>(s)];
        mesh.arms = arms;
        mesh.rings = rings;
        // There are N + 1 arms because arm N repeats arm 0 at 2 pi. The quad from arm N - 1 to arm
        // N then needs no wrap-around.
        mesh.points.resize(static_cast<std::size_t>((arms + 1) * (rings + 1)));
        const double sd = lens.SemiDiam[s];
        const double radius = lens.Radius[s];
        const LayoutPoint shift{0, 0, -fit.zCentre};
        mesh.valid = true;
        for (int j = 1; j <= rings + 1 && mesh.valid; ++j) {
            // For SD 10 and R = 4, the ring radii are 10, 7.5, 5, 2.5 and 0. Ring 1 is the rim and
            // ring 5 the vertex.
            const double r = sd * (1 - static_cast<double>(j - 1) / rings);
            double sag = 0;
            // SphereSag fails when the height exceeds |radius|. The rim is tried first, so a bad
            // surface stops at once.
            if (!SphereSag(radius, r, sag)) {
                mesh.valid = false;
                break;
            }
            for (int k = 0; k <= arms; ++k) {
                const double theta = k * (2 * kLayoutPi / arms);
                LayoutPoint p =
                    PlaceOnSurface(fit.placement, s, {r * std::cos(theta), r * std::sin(theta), sag});
                // The same zCentre shift as the ray projection, so the surfaces and the rays line
                // up in the picture.
                p.z += shift.z;
                // The slot arm k * (R + 1) + ring - 1, the layout that SurfaceMesh::at reads.
                mesh.points[static_cast<std::size_t>(k * (rings + 1) + j - 1)] = RotateToView(view, p);
            }
        }
    }
    return meshes;
}

std::int32_t FacetShadeColour(const LayoutPoint& p1, const LayoutPoint& p2, const LayoutPoint& p3,
                              double totalTrack, double& light) {
    light = 0;
    // The normal's direction depends on the order of the three points. Callers choose that order
    // to pick which side counts as lit.
    const LayoutPoint normal = cross(minus(p2, p1), minus(p3, p2));
    const double normalLength = length(normal);
    // The light sits in front of the first surface, five tracks back along -Z and raised by half a
    // track. l is the unit direction from it to p1.
    const LayoutPoint eye{0, std::fabs(totalTrack) / 2, -5 * std::fabs(totalTrack)};
    const LayoutPoint toPoint = minus(p1, eye);
    const double distance = length(toPoint);
    // A facet without area, or one at the light itself, has no direction to be lit from.
    if (!(normalLength > 0) || !(distance > 0))
        return kBlack;
    const LayoutPoint n{normal.x / normalLength, normal.y / normalLength, normal.z / normalLength};
    const LayoutPoint l{toPoint.x / distance, toPoint.y / distance, toPoint.z / distance};
    const double t = dot(l, n);
    light = t;
    if (!(t > 0))
        return kBlack;
    // Diffuse part, bluish and scaled by t. At t = 0.5 it gives a = 64, b = 102 and c = 168. There
    // r·v is 0.5, so the 40th-power highlight is negligible and the colour is RGB(64, 102, 168).
    const double a = nearest(127.5 * t);
    const double b = nearest(204 * t);
    const double c = nearest(255 * t + 40);
    const LayoutPoint v{-l.x, -l.y, -l.z};
    // With unit n and l, r·v works out to 1 - 2t², so the highlight below depends only on t.
    const LayoutPoint r{2 * t * n.x - l.x, 2 * t * n.y - l.y, 2 * t * n.z - l.z};
    const double h = 0.6 * std::pow(dot(r, v), 40);
    // Each channel is capped at 255, since the diffuse part plus the highlight can exceed a byte.
    return rgbRef(std::min(255, nearest(255 * h + a)), std::min(255, nearest(255 * h + b)),
                  std::min(255, nearest(255 * h + c)));
}

// The default X = 0 and Y = 90 satisfy the first clause, so surfaces are painted first to last. X
// = 0 and Y = 0 satisfy neither, so they are painted last to first.
bool PaintForward(int x, int y) {
    return ((x > 270 || x < 90) && 90 <= y && y < 270) || ((y > 270 || y < 90) && 90 <= x && x < 270);
}

// Any OrvexError while drawing discards the whole picture, including items already added, and
// leaves only its message.
LayoutPicture DrawLayout3D(const LensSystem& lens, const ParaxialData& paraxial, const Layout3DFit& fit,
                           const Layout3DSettings& settings) {
    LayoutPicture picture;
    if (!fit.valid) {
        picture.valid = false;
        picture.status = fit.status;
        return picture;
    }
    try {
        const std::vector<SurfaceMesh> meshes = BuildSurfaceMeshes(lens, fit, settings);
        // One note for each surface without a mesh. Drawing goes on without it.
        for (int s = 1; s <= lens.SurfaceCount; ++s)
            if (!meshes[static_cast<std::size_t>(s)].valid)
                picture.notes.push_back("Surface " + std::to_string(s) +
                                        " not drawn: its semi-diameter is larger than its radius");
        if (settings.model == Layout3DModel::WireFrame)
            drawWireFrame(lens, settings, meshes, picture);
        else
            FacetDrawing(lens, fit, settings, meshes, picture).draw();
        DrawRayFans3D(lens, paraxial, fit, settings, picture);
    } catch (const OrvexError& error) {
        picture = LayoutPicture();
        picture.valid = false;
        picture.status = error.what();
    }
    return picture;
}

} // namespace orvex::layout
