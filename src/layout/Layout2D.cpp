/*
 * Draws the meridional section of a design as a 2D layout. FitLayoutView checks the surface range,
 * places the vertices and fits a view around them and the axis; DrawLayout needs that fit and
 * fills a picture through SectionDrawing, first the ray fans, then the surfaces in ascending order
 * so each can reach the profile of the one before it for the element edges and hatching. The
 * hatching is gathered apart and put at the front of the picture's items. An OrvexError leaves an
 * invalid result carrying the error's message.
 */
#include "layout/Layout2D.h"

#include "base/Errors.h"
#include "layout/LayoutRays.h"
#include "layout/SectionProfile.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace orvex::layout {

namespace {

constexpr std::int32_t kAxisFan = rgbRef(0, 200, 0);
constexpr std::int32_t kFieldFan = rgbRef(200, 0, 0);
constexpr std::int32_t kImagePlane = rgbRef(100, 100, 100);
constexpr std::int32_t kBlack = rgbRef(0, 0, 0);
constexpr std::int32_t kWhite = rgbRef(255, 255, 255);
constexpr std::int32_t kRefracting = rgbRef(0, 0, 255); // palette 9, also the element edges
constexpr std::int32_t kScreenRing = rgbRef(255, 0, 0); // palette 12
constexpr std::int32_t kGlassHatching = rgbRef(200, 240, 255);

using Point2D = SectionPoint;

// The image plane, surface n + 1, takes the paraxial image height as its semi-diameter.
double semiDiameterOf(const LensSystem& lens, const ParaxialData& paraxial, int surface) {
    return surface == lens.SurfaceCount + 1 ? static_cast<double>(paraxial.ImageHeight)
                                            : lens.SemiDiam[surface];
}

class SectionDrawing {
  public:
    SectionDrawing(const LensSystem& lens, const ParaxialData& paraxial, const Layout2DFit& fit,
                   const Layout2DSettings& settings, LayoutPicture& picture)
        : m_lens(lens), m_paraxial(paraxial), m_fit(fit), m_settings(settings), m_picture(picture),
          m_dummy(static_cast<std::size_t>(lens.SurfaceCount) + 2, false),
          m_profiles(static_cast<std::size_t>(lens.SurfaceCount) + 2) {
        for (int i = 1; i <= lens.SurfaceCount; ++i)
            m_dummy[static_cast<std::size_t>(i)] = IsDummySurface(lens, i);
    }

    void rayFans();
    void surfaces();
    /// The glass hatching gathered by surfaces(), to go under everything else.
    std::vector<PictureItem>& hatching() { return m_hatching; }

  private:
    void fan(const LayoutField& field, double centre, std::int32_t colour, bool incoming);
    void ray(const LayoutField& field, double startY, std::int32_t colour, bool incoming);
    void surface(int i);
    bool dummy(int i) const { return m_dummy[static_cast<std::size_t>(i)]; }

    const LensSystem& m_lens;
    const ParaxialData& m_paraxial;
    const Layout2DFit& m_fit;
    const Layout2DSettings& m_settings;
    LayoutPicture& m_picture;
    std::vector<bool> m_dummy;
    // Filled by surface(i) in ascending order; a surface that is not drawn keeps a default
    // profile.
    std::vector<SectionProfile> m_profiles;
    std::vector<PictureItem> m_hatching;
    // Counted over every fan and reported once, as a note, at the end of rayFans.
    int m_failedRays = 0;
};

void SectionDrawing::rayFans() {
    const int m = m_settings.rayHalfCount;
    if (m == 0)
        return;
    // An object distance of 0 stands for an object at infinity, as in ray().
    const bool finite = m_lens.ObjectDistance != 0;
    const bool fieldIncoming = !m_settings.onAxisIncomingOnly;
    // The on-axis fan comes in from the object unless onAxisIncomingOnly is set and the object is
    // finite; it then starts on surface 1.
    fan({}, 0, kAxisFan, fieldIncoming || !finite);

    const double v = m_settings.fieldStep;
    LayoutField field;
    if (finite) {
        // Scales the full field by (1 - v/20): for v = 5 the fan is at 0.75 of the object height,
        // or below at 0.75 of the field-4 angle.
        field.objectHeightMm = m_lens.ObjectHeight - m_lens.ObjectHeight / 20 * v;
    } else {
        const double u = kLayoutPi / 180 * m_lens.FieldY4;
        field.angleRad = u - u / 20 * v;
    }
    const LayoutField mirrored{-field.angleRad, -field.objectHeightMm};
    try {
        fan(field, ChiefHeightOnSurface1(m_lens, m_paraxial, field), kFieldFan, fieldIncoming);
        if (m_settings.bothHalfFields)
            fan(mirrored, ChiefHeightOnSurface1(m_lens, m_paraxial, mirrored), kFieldFan, fieldIncoming);
    } catch (const DivisionByZeroError&) {
        m_picture.notes.emplace_back("The object lies on the entrance-pupil plane: no field fan");
    }
    if (const std::string note = FailedRaysNote(m_failedRays); !note.empty())
        m_picture.notes.push_back(note);
}

void SectionDrawing::fan(const LayoutField& field, double centre, std::int32_t colour, bool incoming) {
    for (double y0 : FanStartHeights(centre, m_lens.BeamHalfDiam, m_settings.rayHalfCount))
        ray(field, y0, colour, incoming);
}

void SectionDrawing::ray(const LayoutField& field, double startY, std::int32_t colour, bool incoming) {
    // Unless plotVignetted is set, the trace ends where an aperture stops the ray.
    const LayoutRayPath path = TraceLayoutRay(m_lens, m_paraxial, field, startY, !m_settings.plotVignetted);
    if (path.end == RayEnd::Failed)
        ++m_failedRays;
    if (path.points.empty())
        return;
    const LayoutPlacement& placement = m_fit.placement;
    auto place = [&](const LayoutRayPoint& p) {
        return PlaceInSection(placement, p.surface, p.local.y, p.local.z);
    };

    const Point2D first = place(path.points.front());
    Point2D last = first; // a ray without an incoming segment starts on surface 1
    if (incoming && m_lens.ObjectDistance == 0) {
        // The incoming ray comes from the left edge of the fitted view along the field's direction.
        last.z = m_fit.minVertexZ - m_fit.viewMargin / 2;
        last.y = first.y - std::tan(field.angleRad) * (first.z - last.z);
    } else if (incoming) {
        // A finite object's ray starts at z = -ObjectDistance, at the field's object height.
        last = {-m_lens.ObjectDistance, field.objectHeightMm};
    }
    for (const LayoutRayPoint& p : path.points) {
        // The image plane ends the path: the ray's last segment, then a grey line from the hit
        // point to the image vertex.
        if (p.surface > m_lens.SurfaceCount) {
            const Point2D image = place(p);
            m_picture.line(last.z, last.y, image.z, image.y, colour);
            m_picture.line(image.z, image.y, placement.VertexZ[p.surface], placement.VertexY[p.surface],
                           kImagePlane);
            break;
        }
        // Segments ending on a surface that only changes the frame are never drawn.
        if (dummy(p.surface))
            continue;
        const Point2D here = place(p);
        if (here.z != last.z || here.y != last.y)
            m_picture.line(last.z, last.y, here.z, here.y, colour);
        last = here;
    }
}

void SectionDrawing::surfaces() {
    // Surface 0, the object, has no profile to draw.
    const int first = std::max(m_settings.firstSurface, 1);
    // The image plane has no profile of its own: the rays' grey lines draw it.
    const int last = std::min(m_settings.lastSurface, static_cast<int>(m_lens.SurfaceCount));
    for (int i = first; i <= last; ++i)
        surface(i);
}

void SectionDrawing::surface(int i) {
    if (dummy(i) && !m_settings.plotDummy)
        return;
    const double sd = m_lens.SemiDiam[i];
    // A zero semi-diameter draws nothing and leaves the profile unused, so no edge or hatching
    // joins it.
    if (sd == 0)
        return;
    SectionProfile& profile = m_profiles[static_cast<std::size_t>(i)];
    if (!ProfileOf(m_lens, m_fit.placement, i, sd, profile)) {
        m_picture.notes.push_back("Surface " + std::to_string(i) +
                                  " not drawn: its semi-diameter is larger than its radius");
        return;
    }
    // An obscuration screen is drawn twice as thick, each segment white when the height of its end
    // point is inside the inner radius and red beyond.
    const bool screen = m_lens.SurfaceType[i] == surface_type::ObsScreen;
    const int width = screen ? 2 : 1;
    std::int32_t colour = kRefracting;
    // A mirror takes the colour opposite the background; every other surface is blue.
    if (IsMirror(m_lens, i))
        colour = m_settings.blackBackground ? kWhite : kBlack;
    if (screen) {
        for (std::size_t k = 1; k < kProfilePoints; ++k) {
            const std::int32_t segment =
                std::fabs(profile.heights[k]) < m_lens.ObsInner[i] ? kWhite : kScreenRing;
            m_picture.line(profile.points[k - 1].z, profile.points[k - 1].y, profile.points[k].z,
                           profile.points[k].y, segment, width);
        }
    } else {
        DrawProfile(profile, colour, width, m_picture);
    }
    // An edge needs both surfaces drawn in this drawing.
    const SectionProfile& before = m_profiles[static_cast<std::size_t>(i - 1)];
    // GlassAfter(i - 1) marks an element between surfaces i - 1 and i; the i > 1 test keeps
    // profile 0 out.
    if (i > 1 && GlassAfter(m_lens, i - 1) && before.drawn)
        DrawElementEdges(m_lens, m_fit.placement, i, before, profile, kRefracting, width, m_picture);
    // Each hatching line joins matching points of the two profiles, kProfilePoints lines per
    // element.
    if (m_settings.hatchGlass && i > 1 && GlassAfter(m_lens, i - 1) && before.drawn)
        for (std::size_t k = 0; k < kProfilePoints; ++k)
            m_hatching.emplace_back(PictureLine{profile.points[k].z, profile.points[k].y, before.points[k].z,
                                                before.points[k].y, kGlassHatching, 1});
}

} // namespace

std::string CheckLayoutRange(int firstSurface, int lastSurface, int surfaceCount) {
    const int image = surfaceCount + 1;
    // For n = 5 the image is surface 6: 0 to 6 pass, while 7 or -1 fail.
    if (firstSurface > image || firstSurface < 0)
        return "Invalid Surface Number!";
    if (lastSurface > image || lastSurface < 0)
        return "Invalid Surface Number!";
    if (firstSurface > lastSurface)
        return "First Surface Number can't be higher than Second Surface!";
    return {};
}

bool IsDummySurface(const LensSystem& lens, int surface) {
    const bool moved = lens.WorkTiltA[surface] != 0 || lens.WorkTiltB[surface] != 0 ||
                       lens.DecenterY[surface] != 0 || lens.DecenterX[surface] != 0;
    // Indices are compared exactly, so only identical values on both sides make a moved surface a
    // dummy; surface 1 compares with entry 0.
    return moved && lens.IndexWL1[surface - 1] == lens.IndexWL1[surface];
}

Layout2DFit FitLayoutView(const LensSystem& lens, const ParaxialData& paraxial,
                          const Layout2DSettings& settings) {
    Layout2DFit fit;
    const int n = lens.SurfaceCount;
    fit.status = CheckLayoutRange(settings.firstSurface, settings.lastSurface, n);
    if (!fit.status.empty())
        return fit;
    try {
        fit.placement = PlaceSurfaceVertices(lens, paraxial);
        const LayoutPlacement& p = fit.placement;
        // Starting at 0 keeps the axis and Z = 0 inside the view even when every surface lies to
        // one side.
        double top = 0, bottom = 0, maxZ = 0, minZ = 0;
        // The loop may reach n + 1, the image plane, sized by semiDiameterOf.
        for (int i = std::max(settings.firstSurface, 1); i <= settings.lastSurface; ++i) {
            const double sd = semiDiameterOf(lens, paraxial, i);
            top = std::max(top, p.VertexY[i] + sd);
            bottom = std::min(bottom, p.VertexY[i] - sd);
            maxZ = std::max(maxZ, p.VertexZ[i]);
            minZ = std::min(minZ, p.VertexZ[i]);
        }
        double length = std::fabs(minZ) + std::fabs(maxZ);
        // Vertices from Z 0 to 50 give a length of 50; with a finite object 100 away and surface 0
        // in range, the length becomes 150 and minZ -100.
        if (settings.firstSurface == 0 && lens.ObjectDistance != 0) {
            length += lens.ObjectDistance;
            minZ -= lens.ObjectDistance;
        }
        double margin = 0;
        const double height = std::max(std::fabs(top), std::fabs(bottom));
        fit.view = FitSectionView(length, height, minZ, maxZ, margin);
        fit.viewMargin = margin;
        fit.trackLength = length;
        fit.minVertexZ = minZ;
        // A zero, negative or non-finite view is reported instead of drawn.
        if (!(fit.view.width() > 0) || !std::isfinite(fit.view.width()) || !std::isfinite(fit.view.top)) {
            fit.status = "Nothing to draw: the surfaces have no size";
            return fit;
        }
        fit.valid = true;
    } catch (const OrvexError& error) {
        fit.status = error.what();
    }
    return fit;
}

LayoutPicture DrawLayout(const LensSystem& lens, const ParaxialData& paraxial, const Layout2DFit& fit,
                         const Layout2DSettings& settings) {
    LayoutPicture picture;
    if (!fit.valid) {
        picture.valid = false;
        picture.status = fit.status;
        return picture;
    }
    // The range is checked again because these settings need not be the ones the fit was made
    // with.
    if (const std::string range =
            CheckLayoutRange(settings.firstSurface, settings.lastSurface, lens.SurfaceCount);
        !range.empty()) {
        picture.valid = false;
        picture.status = range;
        return picture;
    }
    try {
        SectionDrawing drawing(lens, paraxial, fit, settings, picture);
        drawing.rayFans();
        drawing.surfaces();
        // Put at the front so the hatching is drawn first and lies under the rays and surfaces.
        picture.items.insert(picture.items.begin(), drawing.hatching().begin(), drawing.hatching().end());
    } catch (const OrvexError& error) {
        // Any partial drawing is dropped; the error's message is the whole result.
        picture = LayoutPicture();
        picture.valid = false;
        picture.status = error.what();
    }
    return picture;
}

} // namespace orvex::layout
