/*
 * Draws the toolbar pictures in code. Each picture is a painter function working on a 32 by 32
 * grid, listed in kPictures in picture-number order. toolbarPicture scales the grid to the
 * requested pixmap size before calling the function, and toolbarIcon bundles 32 and 64 pixel
 * renderings into one QIcon. The helpers pen, axes, curve, spot, drawPage and drawLens are shared
 * by several pictures. The painter keeps its pen and brush from one call to the next, so each step
 * inside a picture sets what it needs first.
 */
#include "shell/windows/ToolbarIcons.h"

#include "shell/ToolbarTable.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

#include <cmath>
#include <numbers>

namespace orvex::shell {
namespace {

// Every picture is drawn on a 32 by 32 grid and scaled, with a dark outline around light shapes so
// that it reads on light and dark toolbars alike.
const QColor kInk(40, 44, 52);
const QColor kBlue(36, 110, 200);
const QColor kRed(210, 52, 44);
const QColor kGreen(40, 150, 70);
const QColor kGlass(170, 215, 245);
const QColor kPaper(252, 252, 248);

QPen pen(const QColor& color, double width, Qt::PenStyle style = Qt::SolidLine) {
    // Round caps and joins make line ends and corners rounded at every scale.
    QPen p(color, width, style, Qt::RoundCap, Qt::RoundJoin);
    return p;
}

// Plot axes with the origin at (x0, y0): a frame for the curve pictures.
void axes(QPainter& p, double x0, double y0, double left = 3, double right = 29, double top = 3,
          double bottom = 29) {
    // The horizontal line is at y0 from left to right and the vertical one at x0 from top to
    // bottom. The defaults keep both inside 3 to 29 of the grid.
    p.setPen(pen(kInk, 1.4));
    p.drawLine(QPointF(left, y0), QPointF(right, y0));
    p.drawLine(QPointF(x0, top), QPointF(x0, bottom));
}

// Samples f at steps + 1 evenly spaced parameters from `from` to `to`, both ends included, and
// joins them with straight segments. With 40 steps over 0 to 1 the parameters are 0, 0.025, …, 1.
template <class F> QPainterPath curve(double from, double to, F f, int steps = 40) {
    QPainterPath path;
    for (int i = 0; i <= steps; ++i) {
        const double t = from + (to - from) * i / steps;
        const QPointF point = f(t);
        if (i == 0)
            path.moveTo(point);
        else
            path.lineTo(point);
    }
    return path;
}

// A sheet with its top right corner cut from (20, 2) to (26, 8), then the cut filled as a grey
// triangle. The pen and the grey brush stay set for the caller.
void drawPage(QPainter& p) {
    QPainterPath page;
    page.moveTo(6, 2);
    page.lineTo(20, 2);
    page.lineTo(26, 8);
    page.lineTo(26, 30);
    page.lineTo(6, 30);
    page.closeSubpath();
    p.setPen(pen(kInk, 1.4));
    p.setBrush(kPaper);
    p.drawPath(page);
    p.setBrush(QColor(210, 214, 222));
    p.drawPolygon(QPolygonF({QPointF(20, 2), QPointF(20, 8), QPointF(26, 8)}));
}

// Three text lines, then a green plus badge of radius 7 at (23, 24), which reaches past the page
// edge at 26 out to 30.
void iconNew(QPainter& p) {
    drawPage(p);
    p.setPen(pen(QColor(150, 156, 168), 1.2));
    for (double y : {13.0, 17.0, 21.0})
        p.drawLine(QPointF(10, y), QPointF(18, y));
    p.setPen(Qt::NoPen);
    p.setBrush(kGreen);
    p.drawEllipse(QPointF(23, 24), 7, 7);
    p.setPen(pen(Qt::white, 2.4));
    p.drawLine(QPointF(23, 20.5), QPointF(23, 27.5));
    p.drawLine(QPointF(19.5, 24), QPointF(26.5, 24));
}

// The back with its tab, then a paper sheet, then the front flap drawn last so it hides the
// sheet's lower part. The flap's corner at x 31 leans past the back's edge at 27.
void iconOpen(QPainter& p) {
    const QColor back(214, 160, 40);
    const QColor front(250, 204, 84);
    p.setPen(pen(kInk, 1.3));
    p.setBrush(back);
    p.drawPolygon(QPolygonF(
        {QPointF(2, 8), QPointF(11, 8), QPointF(14, 11), QPointF(27, 11), QPointF(27, 27), QPointF(2, 27)}));
    p.setBrush(kPaper);
    p.drawRect(QRectF(6, 5, 16, 14));
    p.setBrush(front);
    p.drawPolygon(QPolygonF({QPointF(2, 27), QPointF(7, 15), QPointF(31, 15), QPointF(27, 27)}));
}

// A body with one cut corner, a shutter with its slot, and a label with two lines. The slot is
// drawn without an outline.
void iconSave(QPainter& p) {
    p.setPen(pen(kInk, 1.4));
    p.setBrush(kBlue);
    QPainterPath body;
    body.moveTo(3, 3);
    body.lineTo(25, 3);
    body.lineTo(29, 7);
    body.lineTo(29, 29);
    body.lineTo(3, 29);
    body.closeSubpath();
    p.drawPath(body);
    p.setBrush(QColor(205, 210, 218));
    p.drawRect(QRectF(9, 3, 13, 9));
    p.setBrush(kInk);
    p.setPen(Qt::NoPen);
    p.drawRect(QRectF(17, 5, 3, 5));
    p.setPen(pen(kInk, 1.2));
    p.setBrush(kPaper);
    p.drawRect(QRectF(7, 17, 18, 12));
    p.setPen(pen(QColor(150, 156, 168), 1.1));
    p.drawLine(QPointF(10, 21), QPointF(22, 21));
    p.drawLine(QPointF(10, 25), QPointF(22, 25));
}

// A deterministic scatter of points around a centre, denser in the middle, as a traced spot looks.
void spot(QPainter& p, QPointF centre, double radius, int count, const QColor& color, double stretch = 1.0) {
    p.setPen(Qt::NoPen);
    p.setBrush(color);
    const double golden = std::numbers::pi * (3.0 - std::sqrt(5.0));
    for (int i = 0; i < count; ++i) {
        const double r = radius * std::sqrt((i + 0.5) / count);
        const double a = i * golden;
        const QPointF point(centre.x() + r * std::cos(a) * stretch, centre.y() + r * std::sin(a));
        p.drawEllipse(point, 0.85, 0.85);
    }
}

// A dashed circle and a crosshair, a broad blue spot of 46 points, and a tighter green spot of 14
// points set half a unit up and right.
void iconSpot(QPainter& p) {
    p.setPen(pen(QColor(150, 156, 168), 1.0, Qt::DashLine));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QPointF(16, 16), 13.5, 13.5);
    p.setPen(pen(QColor(150, 156, 168), 1.0));
    p.drawLine(QPointF(16, 1), QPointF(16, 31));
    p.drawLine(QPointF(1, 16), QPointF(31, 16));
    spot(p, QPointF(16, 16), 10, 46, kBlue);
    spot(p, QPointF(16.5, 15.5), 5, 14, kGreen);
}

void iconMultiSpot(QPainter& p) {
    p.setPen(pen(QColor(170, 176, 186), 1.0));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRectF(1.5, 1.5, 29, 29));
    p.drawLine(QPointF(11.2, 1.5), QPointF(11.2, 30.5));
    p.drawLine(QPointF(20.8, 1.5), QPointF(20.8, 30.5));
    p.drawLine(QPointF(1.5, 11.2), QPointF(30.5, 11.2));
    p.drawLine(QPointF(1.5, 20.8), QPointF(30.5, 20.8));
    // Spot radii grow from 1.2 at the centre to 3.8 at the corners. The centre cell gets 5 points
    // and the others 10, and the side columns are squeezed to 0.6 in x.
    const double sizes[3][3] = {{3.8, 2.6, 3.8}, {2.6, 1.2, 2.6}, {3.8, 2.6, 3.8}};
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col) {
            // The centres 6.35 + 9.65 × n give 6.35, 16 and 25.65, the middles of the cells
            // between the lines at 1.5, 11.2, 20.8 and 30.5.
            const QPointF centre(6.35 + 9.65 * col, 6.35 + 9.65 * row);
            spot(p, centre, sizes[row][col], row == 1 && col == 1 ? 5 : 10, kBlue, col == 1 ? 1.0 : 0.6);
        }
}

void iconSpherical(QPainter& p) {
    // Longitudinal aberration in three colours: every zone of the pupil focuses a little shorter.
    axes(p, 16, 29, 2, 30, 2, 29);
    p.setBrush(Qt::NoBrush);
    const QColor colours[] = {kGreen, kBlue, kRed};
    const double shifts[] = {0, -3.5, 3.5};
    for (int i = 0; i < 3; ++i) {
        p.setPen(pen(colours[i], 1.9));
        const double shift = shifts[i];
        p.drawPath(curve(0, 1, [shift](double t) {
            // At t = 0 a curve starts at x 16 + shift. At t = 1 it reaches 16 + 0.7 × shift − 7.2,
            // at y 3. So green ends at 8.8, blue at 6.35 and red at 11.25.
            return QPointF(16 + shift * (1 - 0.3 * t) - 16 * (t * t - 0.55 * t * t * t * t), 29 - 26 * t);
        }));
    }
}

void iconFieldCurvature(QPainter& p) {
    axes(p, 16, 29, 2, 30, 2, 29);
    p.setBrush(Qt::NoBrush);
    p.setPen(pen(kBlue, 2.2));
    // Both parabolas rise from (16, 29) to y 3. The solid blue one bends left to x 5 and the
    // dashed red one right to x 28.
    p.drawPath(curve(0, 1, [](double t) { return QPointF(16 - 11 * t * t, 29 - 26 * t); }));
    p.setPen(pen(kRed, 2.2, Qt::DashLine));
    p.drawPath(curve(0, 1, [](double t) { return QPointF(16 + 12 * t * t, 29 - 26 * t); }));
}

void iconRayFan(QPainter& p) {
    axes(p, 16, 16, 2, 30, 2, 30);
    p.setBrush(Qt::NoBrush);
    p.setPen(pen(kGreen, 2.2));
    // Both curves are odd, so they pass through the centre (16, 16) and mirror at t = −1. At t = 1
    // green reaches y 16 − 12 × 0.95 = 4.6 and red 16 − 7 × 0.2 = 14.6.
    p.drawPath(
        curve(-1, 1, [](double t) { return QPointF(16 + 13 * t, 16 - 12 * (t * t * t * 1.3 - 0.35 * t)); }));
    p.setPen(pen(kRed, 1.8));
    p.drawPath(curve(-1, 1, [](double t) { return QPointF(16 + 13 * t, 16 - 7 * (t * t * t - 0.8 * t)); }));
}

void iconParaxial(QPainter& p) {
    // Seidel sums: a column of surface contributions under the summation sign.
    QFont font("Serif");
    font.setPixelSize(17);
    font.setBold(true);
    p.setFont(font);
    p.setPen(kInk);
    // The text box starts at y −1, just above the grid, so the large glyph sits in the top left
    // corner.
    p.drawText(QRectF(0, -1, 14, 20), Qt::AlignCenter, QString(QChar(0x03A3)));
    p.setPen(pen(kInk, 1.2));
    p.drawLine(QPointF(2, 24), QPointF(30, 24));
    const double bars[] = {-9, 5, -14, 7, -4};
    for (int i = 0; i < 5; ++i) {
        const double x = 15 + 3.2 * i;
        const double h = bars[i];
        p.setPen(Qt::NoPen);
        p.setBrush(h < 0 ? kBlue : kRed);
        // Bars stand at x 15, 18.2, … 27.8. A negative height draws a blue bar upward from the
        // line at y 24; a positive one draws a red bar downward.
        p.drawRect(QRectF(x, h < 0 ? 24 + h : 24, 2.4, std::abs(h)));
    }
    p.setBrush(kGreen);
    // The green bar stands on the line under the sign, apart from the five bars.
    p.drawRect(QRectF(3, 21, 8, 3));
}

void drawLens(QPainter& p, double x, double top, double bottom, double bulge) {
    QPainterPath lens;
    lens.moveTo(x, top);
    // The control points lie bulge units right and left of the midpoint. A quadratic curve reaches
    // halfway to its control point, so each side bows bulge / 2 from x.
    lens.quadTo(x + bulge, (top + bottom) / 2, x, bottom);
    lens.quadTo(x - bulge, (top + bottom) / 2, x, top);
    p.setPen(pen(kInk, 1.3));
    p.setBrush(kGlass);
    p.drawPath(lens);
}

void icon2DLayout(QPainter& p) {
    p.setPen(pen(QColor(150, 156, 168), 1.0, Qt::DashDotLine));
    p.drawLine(QPointF(1, 16), QPointF(31, 16));
    const QColor rays[] = {kRed, kGreen, kBlue};
    const double heights[] = {6, 16, 26};
    for (int i = 0; i < 3; ++i) {
        p.setPen(pen(rays[i], 1.4));
        // The three rays run parallel to the lens plane at x 11 and then converge on (28, 16), on
        // the dashed axis.
        p.drawLine(QPointF(1, heights[i]), QPointF(11, heights[i]));
        p.drawLine(QPointF(11, heights[i]), QPointF(28, 16));
    }
    // The lens is drawn after the rays so it covers their bends. The line at x 28 passes through
    // the focus.
    drawLens(p, 11, 3, 29, 9);
    p.setPen(pen(kInk, 1.6));
    p.drawLine(QPointF(28, 9), QPointF(28, 23));
}

void icon3DLayout(QPainter& p) {
    // A lens seen at an angle, with the beam running through it to a focus.
    p.setPen(pen(kRed, 1.3));
    for (double y : {8.0, 24.0}) {
        // Each outer ray starts 2 units above its lens height and bends at the lens. All three
        // meet at (29, 18).
        p.drawLine(QPointF(1, y - 2), QPointF(10, y));
        p.drawLine(QPointF(12, y), QPointF(29, 18));
    }
    p.setPen(pen(kInk, 1.3));
    QLinearGradient shade(QPointF(6, 4), QPointF(18, 28));
    shade.setColorAt(0, QColor(220, 240, 252));
    shade.setColorAt(1, QColor(110, 170, 220));
    p.setBrush(shade);
    p.drawRect(QRectF(9, 4, 4, 24));
    p.drawEllipse(QRectF(6.5, 4, 5, 24));
    p.setBrush(QColor(200, 230, 250));
    p.drawEllipse(QRectF(10.5, 4, 5, 24));
    p.setPen(pen(kRed, 1.3));
    // The middle ray is drawn after the lens so it shows in front of the glass.
    p.drawLine(QPointF(1, 14), QPointF(10, 16));
    p.drawLine(QPointF(13, 16), QPointF(29, 18));
    p.setPen(pen(kInk, 1.2));
    p.drawLine(QPointF(29, 11), QPointF(29, 25));
    // The axes of space, so the picture does not read as the flat layout.
    p.setPen(pen(kInk, 1.4));
    p.drawLine(QPointF(3, 30), QPointF(9, 30));
    p.drawLine(QPointF(3, 30), QPointF(3, 24));
    p.drawLine(QPointF(3, 30), QPointF(6.5, 26.5));
}

void iconOpdFan(QPainter& p) {
    axes(p, 16, 22, 2, 30, 2, 30);
    p.setBrush(Qt::NoBrush);
    p.setPen(pen(kBlue, 2.2));
    // An even quartic through (16, 22). It rises to y 10.8 at both ends and dips to about y 24
    // near t = ±0.53, where 6.4t³ = 1.8t. The axis sits low to leave room for the rise.
    p.drawPath(curve(
        -1, 1, [](double t) { return QPointF(16 + 13 * t, 22 - 16 * (1.6 * t * t * t * t - 0.9 * t * t)); }));
    QFont font("Serif");
    font.setPixelSize(11);
    font.setItalic(true);
    p.setFont(font);
    p.setPen(kInk);
    p.drawText(QRectF(19, 0, 12, 12), Qt::AlignCenter, QString(QChar(0x03BB)));
}

void iconWaveFront(QPainter& p) {
    // The gradient is centred two units up and left of the disc's centre. Points farther than 15
    // from that centre take the last colour, the default pad spread.
    QRadialGradient map(QPointF(14, 14), 15);
    map.setColorAt(0.0, QColor(220, 40, 30));
    map.setColorAt(0.3, QColor(250, 210, 40));
    map.setColorAt(0.55, QColor(60, 190, 80));
    map.setColorAt(0.8, QColor(40, 160, 220));
    map.setColorAt(1.0, QColor(40, 50, 180));
    p.setPen(pen(kInk, 1.3));
    p.setBrush(map);
    p.drawEllipse(QPointF(16, 16), 14, 14);
}

void iconPsf(QPainter& p) {
    p.setPen(pen(kInk, 1.2));
    p.drawLine(QPointF(1, 28), QPointF(31, 28));
    QPainterPath peak = curve(
        -1, 1,
        [](double t) {
            const double x = t * 12;
            // The squared sinc, with x = 12t, so t from −1 to 1 spans about ±3.8 half-periods. At
            // x = 0 the limit 1 is used instead of 0/0, putting the peak at (16, 3).
            const double s = std::abs(x) < 1e-9 ? 1.0 : std::sin(x) / x;
            return QPointF(16 + 14.5 * t, 28 - 25 * s * s);
        },
        80);
    // The copy is closed down to the baseline and filled. The open curve is then stroked over the
    // fill.
    QPainterPath filled = peak;
    filled.lineTo(30.5, 28);
    filled.lineTo(1.5, 28);
    filled.closeSubpath();
    QLinearGradient glow(QPointF(0, 3), QPointF(0, 28));
    glow.setColorAt(0, QColor(255, 230, 80));
    glow.setColorAt(1, QColor(240, 120, 30));
    p.setPen(Qt::NoPen);
    p.setBrush(glow);
    p.drawPath(filled);
    p.setPen(pen(kRed, 1.6));
    p.setBrush(Qt::NoBrush);
    p.drawPath(peak);
}

void iconMtf(QPainter& p) {
    axes(p, 3, 29, 3, 30, 2, 29);
    p.setBrush(Qt::NoBrush);
    p.setPen(pen(QColor(130, 136, 148), 1.3, Qt::DashLine));
    p.drawPath(curve(0, 1, [](double t) {
        // The diffraction MTF of a circular aperture: (2/π)(φ − t√(1 − t²)) with φ = acos t,
        // falling from 1 at t = 0 to 0 at t = 1. At t = 0.5 it is about 0.39, plotted at y ≈ 19.2.
        const double phi = std::acos(t);
        const double mtf = 2 / std::numbers::pi * (phi - t * std::sqrt(1 - t * t));
        return QPointF(3 + 26 * t, 29 - 25 * mtf);
    }));
    p.setPen(pen(kBlue, 2.3));
    // The same curve, damped by (1 − 0.55t) and stopped at t = 0.82.
    p.drawPath(curve(0, 0.82, [](double t) {
        const double phi = std::acos(t);
        const double mtf = 2 / std::numbers::pi * (phi - t * std::sqrt(1 - t * t));
        return QPointF(3 + 26 * t, 29 - 25 * mtf * (1 - 0.55 * t));
    }));
}

void iconInterferogram(QPainter& p) {
    QPainterPath disc;
    disc.addEllipse(QPointF(16, 16), 14, 14);
    // save and restore keep the clip to the fringes, so the outline drawn afterwards is not
    // clipped.
    p.save();
    p.setClipPath(disc);
    p.fillRect(QRectF(0, 0, 32, 32), kPaper);
    p.setPen(Qt::NoPen);
    p.setBrush(kInk);
    for (int k = -4; k <= 4; ++k) {
        QPainterPath fringe =
            curve(-1, 1, [k](double t) { return QPointF(16 + 3.4 * k + 2.2 * t * t, 16 + 16 * t); });
        p.strokePath(fringe, pen(kInk, 1.7));
    }
    p.restore();
    p.setPen(pen(kInk, 1.3));
    p.setBrush(Qt::NoBrush);
    p.drawPath(disc);
}

void iconOptimization(QPainter& p) {
    // A merit function falling step by step to its minimum.
    p.setPen(pen(kInk, 1.3));
    p.drawLine(QPointF(3, 29), QPointF(30, 29));
    p.drawLine(QPointF(3, 3), QPointF(3, 29));
    p.setBrush(Qt::NoBrush);
    p.setPen(pen(kBlue, 2.2));
    // The merit curve is 27 − 20(1 − t)² across x 4 to 29. It ends flat at (29, 27).
    p.drawPath(curve(0, 1, [](double t) { return QPointF(4 + 25 * t, 27 - 20 * (1 - t) * (1 - t)); }));
    p.setPen(Qt::NoPen);
    p.setBrush(kRed);
    const double xs[] = {6, 11, 16, 22};
    for (double x : xs) {
        // Each point is placed on the curve by inverting x = 4 + 25t. For example, x 16 gives t =
        // 0.48 and y ≈ 21.6.
        const double t = (x - 4) / 25;
        p.drawEllipse(QPointF(x, 27 - 20 * (1 - t) * (1 - t)), 1.9, 1.9);
    }
    p.setBrush(kGreen);
    // The green dot at (28, 27) sits on the curve's flat end.
    p.drawEllipse(QPointF(28, 27), 2.6, 2.6);
}

void iconTelescope(QPainter& p) {
    // A reflector on its mount, tube pointing up to the right.
    p.setPen(pen(kInk, 1.6));
    p.drawLine(QPointF(15, 20), QPointF(8, 31));
    p.drawLine(QPointF(15, 20), QPointF(22, 31));
    p.drawLine(QPointF(15, 20), QPointF(15, 31));
    p.save();
    // The tube is laid out along a level x axis in a frame moved to (15, 17) and rotated −35°, so
    // it ends up tilted up and to the right. restore undoes the transform before the dot is drawn.
    p.translate(15, 17);
    p.rotate(-35);
    QLinearGradient metal(QPointF(0, -5), QPointF(0, 5));
    metal.setColorAt(0, QColor(120, 170, 230));
    metal.setColorAt(1, QColor(30, 80, 160));
    p.setPen(pen(kInk, 1.3));
    p.setBrush(metal);
    p.drawRect(QRectF(-11, -4.5, 24, 9));
    p.setBrush(QColor(40, 40, 46));
    p.drawRect(QRectF(13, -5.5, 2.5, 11));
    p.setBrush(QColor(200, 204, 210));
    p.drawRect(QRectF(5, -8, 3, 3.5));
    p.restore();
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(250, 200, 40));
    p.drawEllipse(QPointF(28, 4), 2.2, 2.2);
}

// Four 14-unit panes with small versions of other pictures: a lens with rays to a focus, a spot, a
// falling curve, and two curves bending apart.
void iconMultiAnalysis(QPainter& p) {
    const QRectF panes[] = {QRectF(1.5, 1.5, 14, 14), QRectF(16.5, 1.5, 14, 14), QRectF(1.5, 16.5, 14, 14),
                            QRectF(16.5, 16.5, 14, 14)};
    p.setPen(pen(kInk, 1.2));
    p.setBrush(kPaper);
    for (const QRectF& r : panes)
        p.drawRect(r);
    drawLens(p, 7, 4, 13, 4);
    p.setPen(pen(kRed, 1.1));
    p.drawLine(QPointF(7, 5.5), QPointF(14, 8.5));
    p.drawLine(QPointF(7, 11.5), QPointF(14, 8.5));
    spot(p, QPointF(23.5, 8.5), 4.8, 18, kBlue);
    p.setBrush(Qt::NoBrush);
    p.setPen(pen(kBlue, 1.6));
    p.drawPath(
        curve(0, 0.9, [](double t) { return QPointF(3.5 + 11 * t, 28.5 - 10 * (1 - t) * (1 - 0.4 * t)); }));
    p.setPen(pen(kRed, 1.6));
    p.drawPath(curve(0, 1, [](double t) { return QPointF(23.5 - 5 * t * t, 29 - 11 * t); }));
    p.setPen(pen(kGreen, 1.6));
    p.drawPath(curve(0, 1, [](double t) { return QPointF(23.5 + 5 * t * t, 29 - 11 * t); }));
}

using Painter = void (*)(QPainter&);
// Picture number n is kPictures[n − 1]; this order is what the toolbar table's picture numbers and
// toolbarIcon(18) refer to. The static_assert ties the count to ToolbarPictureCount.
constexpr Painter kPictures[] = {
    iconNew,           iconOpen,           iconSave,      iconSpot,          iconMultiSpot,
    iconSpherical,     iconFieldCurvature, iconRayFan,    iconParaxial,      icon2DLayout,
    icon3DLayout,      iconOpdFan,         iconWaveFront, iconPsf,           iconMtf,
    iconInterferogram, iconOptimization,   iconTelescope, iconMultiAnalysis,
};
static_assert(std::size(kPictures) == ToolbarPictureCount);

} // namespace

QPixmap toolbarPicture(int number, int size) {
    // A number outside 1 to the picture count, or a size of 0 or less, gives a null pixmap.
    if (number < 1 || number > int(std::size(kPictures)) || size <= 0)
        return {};
    QPixmap pixmap(size, size);
    // The transparent fill leaves only the drawn shapes visible.
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    // The scale maps the 32-unit grid to the pixmap. At size 64 one unit is 2 pixels, and pen
    // widths double with it.
    painter.scale(size / 32.0, size / 32.0);
    kPictures[number - 1](painter);
    return pixmap;
}

QIcon toolbarIcon(int number) {
    QIcon icon;
    // Two renderings let QIcon choose the one closer to the size a toolbar asks for.
    for (int size : {32, 64})
        icon.addPixmap(toolbarPicture(number, size));
    return icon;
}

} // namespace orvex::shell
