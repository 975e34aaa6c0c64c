/*
 * Draws the pieces of the wizards' sketches on a PictureBox in its user scale, turning to pixels
 * only where a size must stay fixed on screen: the arrowheads and the gap between a dimension and
 * its label. Mirrors and meniscus lenses are drawn as parabolic faces of 17 points closed into
 * polygons, and lenses as faces of 41 points. The helpers share the box's drawing state and
 * restore only part of it. mirrors() leaves the fill transparent but the fill colour blue,
 * twoMirrorRay() leaves the fore colour red or pale red, and foldedBeam() leaves black at width 1,
 * so callers draw on in that state.
 */
#include "predesign/windows/WizardSketch.h"

#include "platform/PictureBox.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace orvex::predesign::sketch {

using platform::PictureBox;

namespace {

// Goes through the box's own axis conversions; fromPixels() is the inverse.
QPointF toPixels(const PictureBox& box, QPointF p) {
    return {box.toPixelX(p.x()), box.toPixelY(p.y())};
}

QPointF fromPixels(const PictureBox& box, QPointF p) {
    return {box.fromPixelX(p.x()), box.fromPixelY(p.y())};
}

// One piece of a mirror: the face from y1 to y2 and the flat back behind it.
void mirrorPiece(PictureBox& box, double vertexX, double middle, double halfHeight, double sag, double y1,
                 double y2, double backX) {
    // The face is a parabola in y: t is 0 at the middle, giving x = vertexX, and ±1 at the rims,
    // giving vertexX - sag. With sag 10, a point three quarters of the half height off the middle
    // has t = 0.75 and x = vertexX - 5.625.
    constexpr int kSteps = 16;
    std::vector<QPointF> outline;
    for (int i = 0; i <= kSteps; ++i) {
        const double y = y1 + (y2 - y1) * i / kSteps;
        const double t = (y - middle) / halfHeight;
        outline.emplace_back(vertexX - sag * t * t, y);
    }
    // The back's corners follow y2 first, so the outline runs along the face and returns along the
    // flat back without crossing itself.
    outline.emplace_back(backX, y2);
    outline.emplace_back(backX, y1);
    box.polygon(outline);
}

} // namespace

void centredText(PictureBox& box, QPointF centre, const QString& text) {
    // A text near an edge of a small sketch moves in so that it shows whole.
    const double width = box.textWidth(text), height = box.textHeight(text);
    const double left = box.scaleLeft(), top = box.scaleTop();
    const double right = left + box.scaleWidth(), bottom = top + box.scaleHeight();
    // With a scale from 0 to 1000, a text width of 80 and a centre x of 990, 950 exceeds 920
    // (right - width), so the text starts at 920 and ends on the edge. A text wider than the scale
    // starts at left.
    box.setCurrentX(std::max(left, std::min(centre.x() - width / 2, right - width)));
    box.setCurrentY(std::max(top, std::min(centre.y() - height / 2, bottom - height)));
    box.print(text);
}

void arrowHead(PictureBox& box, QPointF from, QPointF tip) {
    constexpr double kLength = 7;
    constexpr double kHalfWidth = 3;
    // The head is measured in pixels, so it is 7 px long and 6 px wide at any scale; its base
    // corners are turned back into user units because polygon() takes those.
    const QPointF a = toPixels(box, from);
    const QPointF b = toPixels(box, tip);
    const double dx = b.x() - a.x();
    const double dy = b.y() - a.y();
    const double len = std::hypot(dx, dy);
    // A shaft shorter than a pixel has no usable direction, so no head is drawn.
    if (len < 1)
        return;
    const QPointF u(dx / len, dy / len);
    const QPointF n(-u.y(), u.x());
    const QPointF base = b - u * kLength;
    const platform::FillStyle style = box.fillStyle();
    const QColor fill = box.fillColor();
    // The head is filled solid in the line colour; the previous fill style and colour are put back
    // afterwards.
    box.setFillStyle(platform::FillStyle::Solid);
    box.setFillColor(box.foreColor());
    box.polygon({tip, fromPixels(box, base + n * kHalfWidth), fromPixels(box, base - n * kHalfWidth)});
    box.setFillStyle(style);
    box.setFillColor(fill);
}

void dimension(PictureBox& box, QPointF a, QPointF b, const QString& label, double side) {
    box.line(a.x(), a.y(), b.x(), b.y());
    // arrowHead(b, a) puts a head at a pointing away from b, and the next call puts one at b.
    arrowHead(box, b, a);
    arrowHead(box, a, b);
    const QPointF pa = toPixels(box, a);
    const QPointF pb = toPixels(box, b);
    const double len = std::hypot(pb.x() - pa.x(), pb.y() - pa.y());
    QPointF middle = (pa + pb) / 2;
    if (len > 0) {
        // The left normal on the screen, plus room for the label's own extent.
        const QPointF n((pb.y() - pa.y()) / len, -(pb.x() - pa.x()) / len);
        const QPointF extent(box.toPixelX(box.textWidth(label)) - box.toPixelX(0),
                             std::fabs(box.toPixelY(box.textHeight(label)) - box.toPixelY(0)));
        // This is half the label's extent along the normal. A horizontal line adds half the text
        // height and a vertical line half its width, so `side` measures the gap to the label's
        // nearest edge, not to its centre.
        const double reach = std::fabs(n.x()) * extent.x() / 2 + std::fabs(n.y()) * extent.y() / 2;
        // For a negative side the extent is subtracted, keeping the gap on the right. A
        // zero-length line gets its label centred on the point itself.
        middle += n * (side + (side >= 0 ? reach : -reach));
    }
    centredText(box, fromPixels(box, middle), label);
}

void axisLine(PictureBox& box, QPointF a, QPointF b) {
    const platform::DrawStyle style = box.drawStyle();
    box.setDrawStyle(platform::DrawStyle::DashDot);
    box.line(a.x(), a.y(), b.x(), b.y());
    box.setDrawStyle(style);
}

void mirror(PictureBox& box, double vertexX, double top, double bottom, double sag, double thickness,
            bool backTowardsPlusX, double hole) {
    const double middle = (top + bottom) / 2;
    const double halfHeight = std::fabs(bottom - top) / 2;
    const double rimX = vertexX - sag;
    // The back lies beyond whichever of vertex and rim sticks out further that way. With vertexX
    // 100 and sag 10 (rim at 90), a thickness of 5 puts the back at 105 towards +x or at 85
    // towards -x.
    const double backX =
        backTowardsPlusX ? std::max(vertexX, rimX) + thickness : std::min(vertexX, rimX) - thickness;
    if (hole <= 0) {
        mirrorPiece(box, vertexX, middle, halfHeight, sag, top, bottom, backX);
        return;
    }
    // The direction lets the scale run either way between top and bottom; each piece stops `hole`
    // from the middle.
    const double direction = bottom > top ? 1 : -1;
    mirrorPiece(box, vertexX, middle, halfHeight, sag, top, middle - direction * hole, backX);
    mirrorPiece(box, vertexX, middle, halfHeight, sag, middle + direction * hole, bottom, backX);
}

void mirrors(PictureBox& box, std::initializer_list<MirrorShape> shapes) {
    box.setFillStyle(platform::FillStyle::Solid);
    box.setFillColor(QColor(170, 200, 230));
    for (const MirrorShape& m : shapes)
        mirror(box, m.vertexX, m.top, m.bottom, m.sag, m.thickness, m.backTowardsPlusX, m.hole);
    box.setFillStyle(platform::FillStyle::Transparent);
}

void twoMirrorRay(PictureBox& box, double startX, QPointF rim, QPointF hit, QPointF image,
                  std::optional<QPointF> primaryFocus) {
    box.setForeColor(QColor(200, 0, 0));
    // lineTo() continues from the end of this line, so the ray runs as one connected path.
    box.line(startX, rim.y(), rim.x(), rim.y());
    box.lineTo(hit.x(), hit.y());
    box.lineTo(image.x(), image.y());
    if (!primaryFocus)
        return;
    box.setForeColor(QColor(220, 150, 150));
    box.setDrawStyle(platform::DrawStyle::Dot);
    box.line(hit.x(), hit.y(), primaryFocus->x(), primaryFocus->y());
    // The style goes back to Solid, not to whatever was set before; the fore colour stays pale
    // red.
    box.setDrawStyle(platform::DrawStyle::Solid);
}

void meniscus(PictureBox& box, double vertexX, double top, double bottom, double sag, double thickness) {
    constexpr int kSteps = 16;
    const double middle = (top + bottom) / 2;
    const double halfHeight = std::fabs(bottom - top) / 2;
    std::vector<QPointF> outline;
    for (int i = 0; i <= kSteps; ++i) {
        const double y = top + (bottom - top) * i / kSteps;
        const double t = (y - middle) / halfHeight;
        outline.emplace_back(vertexX - sag * t * t, y);
    }
    // The back face is walked in reverse so the outline closes without crossing. Both faces share
    // the sag, so the lens is `thickness` thick at every height.
    for (int i = kSteps; i >= 0; --i) {
        const double y = top + (bottom - top) * i / kSteps;
        const double t = (y - middle) / halfHeight;
        outline.emplace_back(vertexX + thickness - sag * t * t, y);
    }
    box.polygon(outline);
}

void foldedBeam(PictureBox& box, double axisY, double mirrorX, double diagonalX, double focalY,
                double rayHalf) {
    box.setDrawWidth(4);
    // The diagonal is the line x - diagonalX = axisY - y, drawn 4 wide over ±45 units.
    box.line(diagonalX - 45, axisY + 45, diagonalX + 45, axisY - 45);
    box.setDrawWidth(1);
    box.setForeColor(QColor(200, 0, 0));
    for (double y : {axisY - rayHalf, axisY + rayHalf}) {
        box.line(20, y, mirrorX, y);
        // (diagonalX + along, axisY - along) lies on the diagonal, and the ray with y below axisY
        // meets it at along = 25, whatever rayHalf is.
        const double along = y < axisY ? 25 : -25; // where the ray meets the diagonal
        box.lineTo(diagonalX + along, axisY - along);
        box.lineTo(diagonalX, focalY);
    }
    box.setForeColor(Qt::black);
    box.setDrawWidth(3);
    // The focal plane is an 80-unit bar, 3 wide; the state ends black at width 1.
    box.line(diagonalX - 40, focalY, diagonalX + 40, focalY);
    box.setDrawWidth(1);
}

void lens(PictureBox& box, double frontRim, double frontBulge, double backRim, double backBulge, double axisY,
          double halfHeight) {
    std::vector<QPointF> outline;
    for (int i = 0; i <= 40; ++i) {
        // t runs from -1 to 1 in 40 steps; 1 - t² is 0 at the rims and 1 on the axis, so the front
        // face reaches frontRim - frontBulge there.
        const double t = i / 20.0 - 1;
        outline.emplace_back(frontRim - frontBulge * (1 - t * t), axisY + t * halfHeight);
    }
    for (int i = 40; i >= 0; --i) {
        const double t = i / 20.0 - 1;
        outline.emplace_back(backRim + backBulge * (1 - t * t), axisY + t * halfHeight);
    }
    box.polygon(outline);
}

QPointF atX(QPointF p, QPointF q, double x) {
    const double dx = q.x() - p.x();
    // A vertical p-q line has no single crossing, so p's height is returned. With p (0, 0), q (10,
    // 5) and x = 4, the result is (4, 2).
    if (dx == 0)
        return {x, p.y()};
    return {x, p.y() + (q.y() - p.y()) * (x - p.x()) / dx};
}

} // namespace orvex::predesign::sketch
