/*
 * Draws the on-axis and full-field ray fans of a 3D layout as polylines. Each ray is traced by
 * TraceLayoutRay. Its surface-frame points are placed in the layout frame, shifted by the fit's
 * axial centre and turned by the same view as the meshes, so rays and surfaces coincide. Failed
 * rays are counted across both fans and reported in one note at the end.
 */
#include "base/Errors.h"
#include "layout/Layout3D.h"
#include "layout/LayoutRays.h"

namespace orvex::layout {

namespace {

constexpr std::int32_t kAxisFan = rgbRef(0, 200, 0);
constexpr std::int32_t kFieldFan = rgbRef(200, 0, 0);

struct FanDrawing {
    const LensSystem& lens;
    const ParaxialData& paraxial;
    const Layout3DFit& fit;
    const Layout3DSettings& settings;
    LayoutPicture& picture;
    ViewAngles view;
    int failedRays = 0;

    LayoutPoint project(const LayoutPoint& p) const {
        return RotateToView(view, {p.x, p.y, p.z - fit.zCentre});
    }

    void fan(const LayoutField& field, double centre, std::int32_t colour) {
        // FanStartHeights returns 2m + 1 heights about the centre, or none for m <= 0.
        for (double y0 : FanStartHeights(centre, lens.BeamHalfDiam, settings.rayHalfCount))
            ray(field, y0, colour);
    }

    // Object space is the layout frame: the start point is neither decentred nor tilted.
    void ray(const LayoutField& field, double startY, std::int32_t colour) {
        const LayoutRayPath path = TraceLayoutRay(lens, paraxial, field, startY, !settings.plotVignetted);
        // A failed path still holds its points up to the failure, so the ray is drawn that far.
        if (path.end == RayEnd::Failed)
            ++failedRays;
        // Vertex 1 is at Z = 0, so every ray starts on that plane at x = 0.
        LayoutPoint last = project({0, startY, fit.placement.VertexZ[1]});
        for (const LayoutRayPoint& p : path.points) {
            const LayoutPoint here = project(PlaceOnSurface(fit.placement, p.surface, p.local));
            picture.line(last.x, last.y, here.x, here.y, colour);
            last = here;
        }
    }
};

} // namespace

void DrawRayFans3D(const LensSystem& lens, const ParaxialData& paraxial, const Layout3DFit& fit,
                   const Layout3DSettings& settings, LayoutPicture& picture) {
    // With no rays, neither fan nor any note is added.
    if (settings.rayHalfCount == 0)
        return;
    FanDrawing drawing{lens, paraxial, fit, settings, picture, ViewAnglesOf(settings)};
    drawing.fan({}, 0, kAxisFan);
    LayoutField full;
    // An object distance of 0 means an object at infinity: the field is then an angle taken from
    // FieldY4 degrees. Otherwise it is the object height.
    if (lens.ObjectDistance == 0)
        full.angleRad = lens.FieldY4 * kLayoutPi / 180;
    else
        full.objectHeightMm = lens.ObjectHeight;
    try {
        drawing.fan(full, ChiefHeightOnSurface1(lens, paraxial, full), kFieldFan);
    } catch (const DivisionByZeroError&) {
        // Only the field fan is lost. The axis fan is already drawn.
        picture.notes.emplace_back("The object lies on the entrance-pupil plane: no field fan");
    }
    if (const std::string note = FailedRaysNote(drawing.failedRays); !note.empty())
        picture.notes.push_back(note);
}

} // namespace orvex::layout
