#pragma once
#include "core/LensSystem.h"
#include "core/ParaxialData.h"
#include "layout/LayoutGeometry.h"
#include "layout/LayoutPicture.h"
#include "layout/LayoutView.h"

#include <string>

namespace orvex::layout {

/// The choices of the 2D layout window.
struct Layout2DSettings {
    int firstSurface = 1; // first surface drawn; 0 adds the object of a finite object
    int lastSurface = 0;  // last surface drawn, n + 1 the image plane
    int rayHalfCount = 2; // m: each fan has 2m + 1 rays, none when 0
    int fieldStep = 0;    // 0..20: the field fan at (1 - fieldStep/20) of the full field
    bool bothHalfFields = false;
    bool plotVignetted = false; // false: a ray ends where an aperture stops it
    bool plotDummy = false;     // draw the surfaces that only change the frame
    bool blackBackground = false;
    // The overview's small layout: light-blue lines across each glass element, under everything else,
    // and only the on-axis rays of an object at infinity come in from the left; every other ray starts
    // on surface 1.
    bool hatchGlass = false;
    bool onAxisIncomingOnly = false;
};

/// The placement and the fitted view of a 2D layout, Z across and Y up, lens units.
struct Layout2DFit {
    bool valid = false;
    std::string status; // why nothing can be drawn
    LayoutPlacement placement;
    LayoutView view;
    double viewMargin = 0;  // m: the margin of the fitted view
    double trackLength = 0; // L: the axial extent of the drawn range (plus the object distance)
    double minVertexZ = 0;  // the smallest vertex Z of the range, 0 or less
};

/// The message for a drawing range that is not within 0..n+1 or runs backwards; empty when valid.
std::string CheckLayoutRange(int firstSurface, int lastSurface, int surfaceCount);

/// Places the surfaces and fits a view twice as wide as high around the drawn range and the axis.
/// Invalid (with its message) for a bad range or a design with no extent.
Layout2DFit FitLayoutView(const LensSystem& lens, const ParaxialData& paraxial,
                          const Layout2DSettings& settings);

/// True for a surface that only changes the frame: tilted or decentred with the same index on both
/// sides. Throws IndexOutOfRangeError.
bool IsDummySurface(const LensSystem& lens, int surface);

/// The meridional section in the fit's frame: the ray fans (on axis in green, the field and its
/// mirror in red, each ray up to where it ends, the image plane in grey where the rays reach it),
/// then the surfaces of the range as arcs of their radii with the edges of the glass elements.
/// Invalid (with its message) when the fit is; what cannot be drawn is left out with a note.
LayoutPicture DrawLayout(const LensSystem& lens, const ParaxialData& paraxial, const Layout2DFit& fit,
                         const Layout2DSettings& settings);

} // namespace orvex::layout
