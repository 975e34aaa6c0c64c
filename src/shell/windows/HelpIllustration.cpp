/*
 * Paints one of three schematic lens drawings, chosen at construction, on a white widget with a
 * thin border. paintEvent draws the border, shrinks the area by 6 px and dispatches on the subject
 * to a drawing function. Those functions share helpers for the dashed axis, the "light" arrow, the
 * lens outline, lens filling and double-headed dimension arrows. Positions are mostly fractions of
 * the area plus small fixed pixel offsets, so the drawings scale with the widget. The three
 * file-level colours fill the glass, draw the rays and mark the dimensions.
 */
#include "shell/windows/HelpIllustration.h"

#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace orvex::shell {
namespace {

const QColor kGlass(190, 225, 248);
const QColor kRay(200, 40, 40);
const QColor kDimension(30, 90, 170);

// A lens between x1 and x2 (centre thickness), half-height h, front and back faces bulging by b1
// and b2 (positive: towards the outside of the lens).
QPainterPath lensPath(double x1, double x2, double axis, double h, double b1, double b2) {
    QPainterPath path;
    // The quadratic's control point sits at x1 - b1 on the axis, so the curve crosses the axis at
    // x1 exactly. For example, endpoints at x1 + 10 and control x1 - 10 give a midpoint x of
    // 0.25·(x1+10) + 0.5·(x1-10) + 0.25·(x1+10) = x1. The centre thickness is therefore x2 - x1
    // whatever the bulges are, and a negative bulge gives a concave face.
    path.moveTo(x1 + b1, axis - h);
    path.quadTo(x1 - b1, axis, x1 + b1, axis + h);
    // The bottom edge runs from the front rim to the back rim. The back face is built the same
    // way, crossing the axis at x2.
    path.lineTo(x2 - b2, axis + h);
    path.quadTo(x2 + b2, axis, x2 - b2, axis - h);
    // Closing the path draws the top edge back to the starting rim.
    path.closeSubpath();
    return path;
}

void arrowLine(QPainter& p, QPointF a, QPointF b) {
    p.drawLine(a, b);
    const QPointF d = b - a;
    const double len = std::hypot(d.x(), d.y());
    // A zero-length line has no direction to divide by, so it is drawn without heads.
    if (len <= 0)
        return;
    const QPointF u = d / len;
    // For each end, the head's base lies 6 px back along the line. Two strokes run from the tip to
    // points 3 px either side of that base, using the perpendicular (-dy, dx). For a left-to-right
    // horizontal line, u = (1, 0), so at b the strokes go to b + (-6, 3) and b + (-6, -3).
    for (const auto& [tip, dir] : {std::pair{b, u}, std::pair{a, -u}}) {
        const QPointF base = tip - dir * 6;
        p.drawLine(tip, base + QPointF(-dir.y(), dir.x()) * 3);
        p.drawLine(tip, base - QPointF(-dir.y(), dir.x()) * 3);
    }
}

// The arrow is a 40 px shaft with head strokes 7 px back and 4 px off the line, and its label sits
// 6 px above the start. It sets its own pen, so callers set theirs again afterwards.
void lightArrow(QPainter& p, double x, double y) {
    p.setPen(QPen(Qt::black, 1.5));
    p.drawLine(QPointF(x, y), QPointF(x + 40, y));
    p.drawLine(QPointF(x + 40, y), QPointF(x + 33, y - 4));
    p.drawLine(QPointF(x + 40, y), QPointF(x + 33, y + 4));
    p.drawText(QPointF(x, y - 6), "light");
}

void drawAxis(QPainter& p, double left, double right, double y) {
    p.setPen(QPen(Qt::gray, 1, Qt::DashDotLine));
    p.drawLine(QPointF(left, y), QPointF(right, y));
}

void drawLens(QPainter& p, const QPainterPath& path) {
    p.setPen(QPen(Qt::black, 1.3));
    p.setBrush(kGlass);
    p.drawPath(path);
    // The brush is reset so that ellipses, paths and text drawn later are not filled with the
    // glass colour.
    p.setBrush(Qt::NoBrush);
}

void surfaceData(QPainter& p, const QRectF& r) {
    // The axis sits 6% of the height above the centre. The lens starts at 38% of the width, is 16%
    // of the width thick and has a half-height of 30% of the height.
    const double axis = r.center().y() - r.height() * 0.06;
    const double x1 = r.left() + r.width() * 0.38;
    const double x2 = x1 + r.width() * 0.16;
    const double h = r.height() * 0.3;
    drawAxis(p, r.left() + 4, r.right() - 4, axis);
    lightArrow(p, r.left() + 8, r.top() + 18);
    p.setPen(QPen(kRay, 1.2));
    // Two rays at 70% of the half-height come in level from the left, then leave the back face to
    // meet on the axis 12 px from the right edge.
    for (double y : {axis - h * 0.7, axis + h * 0.7}) {
        p.drawLine(QPointF(r.left() + 8, y), QPointF(x1 + 4, y));
        p.drawLine(QPointF(x2, y), QPointF(r.right() - 12, axis));
    }
    drawLens(p, lensPath(x1, x2, axis, h, 10, 10));
    p.setPen(QPen(kDimension, 1.1));
    // This dimension, 12 px below the lens, spans x1 to x2, the centre thickness. The vertical one
    // 22 px left of the front face spans from the axis to the rim height h, the half-diameter.
    arrowLine(p, QPointF(x1, axis + h + 12), QPointF(x2, axis + h + 12));
    p.drawText(QPointF(x2 + 8, axis + h + 16), "Thickn.");
    arrowLine(p, QPointF(x1 - 22, axis), QPointF(x1 - 22, axis - h));
    p.drawText(QPointF(x1 - 92, axis - h * 0.25), "Half-Diam.");
    p.drawText(QPointF(x1 - 34, axis - h - 6), "R1");
    p.drawText(QPointF(x2 + 4, axis - h - 6), "R2");
}

void radius(QPainter& p, const QRectF& r) {
    // A 24 px thick biconvex lens sits at the centre. Each face's centre of curvature is drawn 30
    // px from the edge opposite that face: C1 for the front face on the right, C2 for the back
    // face on the left. This matches the labels R1 > 0 and R2 < 0. The two radius lines are offset
    // 2 px above and below the axis so they do not overlap.
    const double axis = r.center().y() - 6;
    const double cx = r.center().x();
    const double h = r.height() * 0.34;
    const double half = 12;
    drawAxis(p, r.left() + 4, r.right() - 4, axis);
    lightArrow(p, r.left() + 8, r.top() + 18);
    drawLens(p, lensPath(cx - half, cx + half, axis, h, 14, 14));
    const double c1 = r.right() - 30;
    const double c2 = r.left() + 30;
    p.setPen(QPen(kDimension, 1.1));
    p.setBrush(kDimension);
    p.drawEllipse(QPointF(c1, axis), 3, 3);
    p.drawEllipse(QPointF(c2, axis), 3, 3);
    p.setBrush(Qt::NoBrush);
    p.drawLine(QPointF(cx - half - 14, axis - 2), QPointF(c1, axis - 2));
    p.drawLine(QPointF(cx + half + 14, axis + 2), QPointF(c2, axis + 2));
    p.drawText(QPointF(c1 - 26, axis + 18), "C1");
    p.drawText(QPointF(c2 + 10, axis - 8), "C2");
    p.drawText(QPointF(cx + 40, axis - 8), "R1 > 0");
    p.drawText(QPointF(cx - 84, axis + 18), "R2 < 0");
}

void thickness(QPainter& p, const QRectF& r) {
    const double axis = r.center().y() - 6;
    const double h = r.height() * 0.32;
    const double w = r.width();
    // The four surfaces sit at 22%, 34%, 52% and 62% of the width. The second lens gets a front
    // bulge of -6, a concave face, and a convex back.
    const double xs[] = {r.left() + w * 0.22, r.left() + w * 0.34, r.left() + w * 0.52, r.left() + w * 0.62};
    drawAxis(p, r.left() + 4, r.right() - 4, axis);
    lightArrow(p, r.left() + 8, r.top() + 18);
    drawLens(p, lensPath(xs[0], xs[1], axis, h, 10, 10));
    drawLens(p, lensPath(xs[2], xs[3], axis, h, -6, 12));
    p.setPen(QPen(kDimension, 1.1));
    const char* names[] = {"D1", "D2", "D3"};
    for (int i = 0; i < 3; ++i) {
        // Dimension D(i+1) spans xs[i] to xs[i+1]. Odd i drops the arrow one 14 px row lower, so
        // D2's label does not collide with those of D1 and D3.
        const double y = axis + h + 14 + (i % 2) * 14;
        arrowLine(p, QPointF(xs[i], y), QPointF(xs[i + 1], y));
        p.drawText(QPointF((xs[i] + xs[i + 1]) / 2 - 8, y - 3), names[i]);
    }
    p.setPen(QPen(Qt::black, 1.5));
    p.drawLine(QPointF(r.right() - 24, axis - h * 0.6), QPointF(r.right() - 24, axis + h * 0.6));
    p.setPen(QPen(kDimension, 1.1));
    p.drawText(QPointF(r.right() - 90, axis - h * 0.6 - 6), "focal plane");
}

} // namespace

HelpIllustration::HelpIllustration(Subject subject, QWidget* parent) : QWidget(parent), m_subject(subject) {
    setObjectName("Picture1");
    setMinimumSize(220, 130);
    // Background filling with a white Window colour gives the drawing its white ground.
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, Qt::white);
    setPalette(palette);
}

QSize HelpIllustration::sizeHint() const {
    // This is only the preferred size; the pages add the widget with stretch, so layouts may make
    // it larger.
    return {320, 160};
}

void HelpIllustration::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Qt::darkGray, 1));
    // Shrinking by one pixel on the right and bottom keeps the 1 px border inside the widget's
    // rectangle.
    p.drawRect(rect().adjusted(0, 0, -1, -1));
    const QRectF area = QRectF(rect()).adjusted(6, 6, -6, -6);
    switch (m_subject) {
    case Subject::SurfaceData:
        surfaceData(p, area);
        break;
    case Subject::Radius:
        radius(p, area);
        break;
    case Subject::Thickness:
        thickness(p, area);
        break;
    }
}

} // namespace orvex::shell
