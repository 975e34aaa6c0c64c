#pragma once
#include <QPointF>
#include <QString>

#include <initializer_list>
#include <optional>

namespace orvex::platform {
class PictureBox;
}

// The pieces the wizards' dimensioned sketches are drawn from. Coordinates are in the picture box's
// current scale; arrowheads and the gap between a dimension line and its label are measured in
// pixels, so they keep their size whatever the scale and the window's size.
namespace orvex::predesign::sketch {

/// A text centred on the point.
void centredText(platform::PictureBox& box, QPointF centre, const QString& text);

/// An arrowhead at `tip`, pointing away from `from`.
void arrowHead(platform::PictureBox& box, QPointF from, QPointF tip);

/// A line with an arrowhead at each end and the label centred beside its middle, `side` pixels to the
/// left of the direction a -> b (a negative side puts it to the right).
void dimension(platform::PictureBox& box, QPointF a, QPointF b, const QString& label, double side = 10);

/// A thin line of dashes and dots, as an optical axis is drawn.
void axisLine(platform::PictureBox& box, QPointF a, QPointF b);

/// A mirror seen edge-on, its rim from (vertexX - sag, top) to (vertexX - sag, bottom) and its vertex at
/// (vertexX, middle): a positive sag bends the rim towards -x (a concave face looking to -x, or a convex
/// face looking to +x). The back is drawn `thickness` further along +x when `backTowardsPlusX`, else
/// along -x; a `hole` greater than 0 leaves a central hole of that half height.
void mirror(platform::PictureBox& box, double vertexX, double top, double bottom, double sag,
            double thickness, bool backTowardsPlusX, double hole = 0);

/// A mirror as mirror() draws it.
struct MirrorShape {
    double vertexX;
    double top;
    double bottom;
    double sag;
    double thickness;
    bool backTowardsPlusX;
    double hole = 0;
};
/// The mirrors filled in the sketches' mirror blue; the fill is transparent again afterwards.
void mirrors(platform::PictureBox& box, std::initializer_list<MirrorShape> shapes);

/// A ray of a two-mirror telescope, in red: in from x = startX at the rim's height to the primary's
/// rim, back to the secondary at `hit` and on to `image`. With `primaryFocus`, the pale dotted path on
/// from `hit` to the primary's focus, where the light would meet without the secondary.
void twoMirrorRay(platform::PictureBox& box, double startX, QPointF rim, QPointF hit, QPointF image,
                  std::optional<QPointF> primaryFocus = std::nullopt);

/// A meniscus lens seen edge-on: two faces of the same sag bending the rim towards -x (a positive sag),
/// the front vertex at (vertexX, middle) and the back one `thickness` further along +x.
void meniscus(platform::PictureBox& box, double vertexX, double top, double bottom, double sag,
              double thickness);

/// The beam of a mirror that a flat diagonal folds sideways: the rays at rayHalf from the axis come in
/// from the left to the mirror face at mirrorX, return to the 45° diagonal at diagonalX and meet on the
/// focal plane drawn at focalY above it.
void foldedBeam(platform::PictureBox& box, double axisY, double mirrorX, double diagonalX, double focalY,
                double rayHalf);

/// A lens seen edge-on, filled in the box's fill style and colour: its rims run from axisY - halfHeight
/// to axisY + halfHeight at x = frontRim and x = backRim; on the axis its front face stands
/// `frontBulge` towards -x of its rim and its back face `backBulge` towards +x (a negative bulge makes
/// the face hollow).
void lens(platform::PictureBox& box, double frontRim, double frontBulge, double backRim, double backBulge,
          double axisY, double halfHeight);

/// The point where the line through p and q crosses the vertical x = const.
QPointF atX(QPointF p, QPointF q, double x);

} // namespace orvex::predesign::sketch
