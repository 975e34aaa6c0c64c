#pragma once
#include "analysis/geometric/GeometricPsf.h"

#include <array>
#include <cstdint>
#include <vector>

// The isometric view of the point spread function: the cell counts as heights of a surface of coloured
// quadrilaterals, turned by three view angles and seen orthographically. Colours are RGB values.
namespace orvex::psf_surface {

/// The half-width of the view in picture units: x from -21 to 21, y from -21 at the top to 21 at the bottom.
inline constexpr double kViewHalfWidth = 21;

/// The rotation of the view: the transpose of Rx(alpha) Ry(beta) Rz(gamma), angles in radians.
struct ViewMatrix {
    std::array<std::array<double, 3>, 3> m{};
};
ViewMatrix SetPsfViewRotation(double alpha, double beta, double gamma);

/// A point turned by the view: x' and y' place it in the picture; z' is not used.
struct ViewPoint {
    double x = 0;
    double y = 0;
    double z = 0;
};
ViewPoint RotatePsfPoint(const ViewMatrix& view, double X, double Y, double Z);

/// The colour of a cell of count e on the scale of five bands up to emax: blue rising from 50, then to
/// cyan, green, yellow and red at emax.
std::int32_t bandColour(double e, double emax);

/// Colour of the flat ground around the spot: a cell whose four corners are all 0.
inline constexpr std::int32_t kGroundColour = 0 + 100 * 256 + 250 * 65536;

/// How the surface is drawn.
struct PsfView {
    double alphaDegrees = 25;  // about X
    double betaDegrees = 30;   // about Y
    double gammaDegrees = -10; // about Z
    bool solid = true;         // "Solid": black outlines over coloured cells; otherwise coloured outlines
    bool whiteBackground = false;
};

/// One quadrilateral of the surface, in picture units, with its outline and fill colours.
struct PsfQuad {
    std::array<ViewPoint, 4> corners;
    std::int32_t pen = 0;
    std::int32_t fill = 0;
};

/// The background of the view: white or black.
std::int32_t backgroundColour(const PsfView& view);

/// The quadrilaterals in drawing order, row by row from the top of the counted square and from left to
/// right within a row (30 rows of 29), so that later ones cover earlier ones. Empty when emax is 0.
std::vector<PsfQuad> PlotIsometricPsf(const PsfHistogram& histogram, const PsfView& view);

} // namespace orvex::psf_surface
