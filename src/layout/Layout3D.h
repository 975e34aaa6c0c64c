#pragma once
#include "core/LensSystem.h"
#include "core/ParaxialData.h"
#include "layout/LayoutGeometry.h"
#include "layout/LayoutPicture.h"
#include "layout/LayoutView.h"

#include <cstdint>
#include <string>
#include <vector>

namespace orvex::layout {

enum class Layout3DModel { WireFrame, Solid, Shaded };
enum class Layout3DSection { Full, ThreeQuarter, Half };

/// The choices of the 3D layout window.
struct Layout3DSettings {
    Layout3DModel model = Layout3DModel::WireFrame;
    int armCount = 24; // N: arms around each surface
    int ringCount = 8; // R: rings from the rim to the vertex
    Layout3DSection section = Layout3DSection::ThreeQuarter;
    bool blackBackground = false;
    int rotationXDeg = 0; // the view rotations, whole degrees 0..360
    int rotationYDeg = 90;
    int rotationZDeg = 0;
    int rayHalfCount = 1; // m: each fan has 2m + 1 rays, none when 0
    bool plotVignetted = true;
};

/// The view rotations in radians: about the optical axis Z, then X, then Y.
struct ViewAngles {
    double x = 0;
    double y = 0;
    double z = 0;
};

/// The view angles of the settings' whole degrees.
ViewAngles ViewAnglesOf(const Layout3DSettings& settings);

/// The point turned by the view: X' across the picture, Y' up, Z' the depth.
LayoutPoint RotateToView(const ViewAngles& angles, const LayoutPoint& p);

/// The placement and fitted view of a 3D layout.
struct Layout3DFit {
    bool valid = false;
    std::string status; // why nothing can be drawn
    LayoutPlacement placement;
    double zCentre = 0;    // middle of the axial extent, taken off every Z before the view rotation
    double totalTrack = 0; // |largest vertex Z| + |smallest vertex Z|, lens units
    LayoutView view;
};

/// Places the surfaces and fits a view twice as wide as high, centred on the system's axial middle.
/// Invalid (with its message) for a design with no extent.
Layout3DFit FitView3D(const LensSystem& lens, const ParaxialData& paraxial);

/// The share of a picture's height, from its top, that the scale bar and its text take.
inline constexpr double kScaleBarBand = 0.1;

/// A view twice as wide as high around everything the picture draws, as the view rotations leave it:
/// the drawing centred across with a twentieth of the width free at each side, and below the band of the
/// scale bar with a twentieth of the height free under it. `fallback` when the picture draws nothing
/// with an extent.
LayoutView FitViewToPicture(const LayoutPicture& picture, const LayoutView& fallback);

/// The polar mesh of one surface, projected: arm k (0..N) at angle 2 pi k / N, ring j (1..R+1) at
/// radius SD (1 - (j - 1)/R), ring 1 the rim and ring R + 1 the vertex.
struct SurfaceMesh {
    bool valid = false; // false when the semi-diameter lies beyond the sphere of the radius
    int arms = 0;
    int rings = 0;
    std::vector<LayoutPoint> points;

    const LayoutPoint& at(int arm, int ring) const {
        return points[static_cast<std::size_t>(arm * (rings + 1) + ring - 1)];
    }
};

/// The projected meshes of surfaces 1..n (element 0 unused), with their spherical sag.
std::vector<SurfaceMesh> BuildSurfaceMeshes(const LensSystem& lens, const Layout3DFit& fit,
                                            const Layout3DSettings& settings);

/// The colour of a facet from its three points (view frame) by the light model, the light and the eye at
/// (0, |L|/2, -5 |L|), L the total track; `light` receives the cosine t, and a facet with t <= 0 is
/// black and is not drawn.
std::int32_t FacetShadeColour(const LayoutPoint& p1, const LayoutPoint& p2, const LayoutPoint& p3,
                              double totalTrack, double& light);

/// True when the filled surfaces are drawn from the first to the last for these rotations.
bool PaintForward(int rotationXDeg, int rotationYDeg);

/// The picture: the surfaces as a wire frame or as filled facets in the painter's order, with the rims
/// and cut faces of the glass elements, then the on-axis fan in green and the full-field fan in red.
/// Invalid (with its message) when the fit is; what cannot be drawn is left out with a note.
LayoutPicture DrawLayout3D(const LensSystem& lens, const ParaxialData& paraxial, const Layout3DFit& fit,
                           const Layout3DSettings& settings);

/// Adds the two ray fans to the picture: every ray from the vertex plane of surface 1 through its
/// intersections to the image plane, or up to the surface that stops or fails it.
void DrawRayFans3D(const LensSystem& lens, const ParaxialData& paraxial, const Layout3DFit& fit,
                   const Layout3DSettings& settings, LayoutPicture& picture);

} // namespace orvex::layout
