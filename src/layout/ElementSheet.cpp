/*
 * Turns a computed lens or mirror element into sheet pictures: lists of drawing items (colours,
 * pens, lines, texts and upright texts), each list with its own coordinate frame. A Painter
 * appends to a picture's list in call order, so each pen or colour item comes before the lines and
 * texts that follow it. LensElementSheet builds the data table, the optional aspheric sag table
 * and the section drawing from a LensElement and the user's tolerance entries. MirrorElementSheet
 * builds a section, a two-column data table and the sag table for a MirrorElement. The geometry
 * comes from the elements; this code places it and formats it.
 */
#include "layout/ElementSheet.h"

#include "base/NumberText.h"

#include <cmath>
#include <functional>
#include <utility>

namespace orvex::layout {

namespace {

constexpr std::int32_t kBlack = rgbRef(0, 0, 0);
constexpr std::int32_t kWhite = rgbRef(255, 255, 255);
constexpr std::int32_t kBlue = rgbRef(0, 0, 200);
constexpr std::int32_t kGrey = rgbRef(120, 120, 120);
constexpr std::int32_t kProfileGrey = rgbRef(100, 100, 100);
constexpr std::int32_t kRed = rgbRef(200, 0, 0);

const std::string kDiameterSign = "\xC3\xB8"; // ø

std::string fixed(double value, int decimals) {
    return numtext::fixedText(value, decimals);
}

// Adds to one picture in drawing order.
class Painter {
  public:
    // The painter holds a reference to the picture's item list, so the picture must outlive it;
    // every call appends exactly one item.
    explicit Painter(SheetPicture& picture) : m_items(picture.items) {}

    void fore(std::int32_t colour) { m_items.emplace_back(SheetForeColour{colour}); }
    void pen(int width, SheetDash dash = SheetDash::Solid) { m_items.emplace_back(SheetPen{width, dash}); }
    void line(double x1, double y1, double x2, double y2, std::optional<std::int32_t> colour = {}) {
        m_items.emplace_back(SheetLine{x1, y1, x2, y2, colour, false});
    }
    void lineTo(double x, double y, std::int32_t colour) {
        // The start is left at zero and the item is flagged, so the end point joins onto where the
        // previous line ended; the order of calls therefore forms connected paths.
        m_items.emplace_back(SheetLine{0, 0, x, y, colour, true});
    }
    void text(double x, double y, std::string text, std::optional<double> points = {}, bool bold = false) {
        m_items.emplace_back(SheetText{x, y, {std::move(text)}, points, bold, std::nullopt});
    }
    // A text after another on its line.
    void textAfter(double x, double y, std::string text, double otherX, std::string other,
                   std::optional<double> points = {}) {
        m_items.emplace_back(
            SheetText{x, y, {std::move(text)}, points, false, SheetFollows{otherX, std::move(other)}});
    }
    void runs(double x, double y, std::vector<std::string> runs) {
        m_items.emplace_back(SheetText{x, y, std::move(runs), std::nullopt, false, std::nullopt});
    }
    void upright(double x, double y, std::string text, int points) {
        m_items.emplace_back(SheetUpright{x, y, std::move(text), points, std::nullopt, 9});
    }
    // Tolerances start above the upright value, never over its last digits.
    void uprightAbove(double x, double y, std::string text, int points, const std::string& value) {
        m_items.emplace_back(SheetUpright{x, y, std::move(text), points, value, 9});
    }

  private:
    std::vector<SheetItem>& m_items;
};

void scaleOf(SheetPicture& picture, double x1, double y1, double x2, double y2) {
    picture.x1 = x1;
    picture.y1 = y1;
    picture.x2 = x2;
    picture.y2 = y2;
}

// The section's picture spans -2g..2g across and 1.4g..-1.4g up: the optical axis, then the outline pen.
SheetPicture sectionOf(double g) {
    SheetPicture picture;
    const double X1 = -2 * g, X2 = 2 * g;
    // The y bounds are given top first, 1.4g then -1.4g.
    scaleOf(picture, X1, 1.4 * g, X2, -1.4 * g);
    Painter p(picture);
    p.fore(kBlack);
    p.pen(1, SheetDash::DashDot);
    // The axis runs from 0.2 X1 to 0.4 X2, e.g. -4..8 for g = 10. The pen is left at width 2 for
    // the outline drawn next.
    p.line(0.2 * X1, 0, 0.4 * X2, 0);
    p.pen(2);
    return picture;
}

// A data sheet on a 1000 x 1000 scale: the rule under its headings and the rules between its three
// columns down to `columnsEnd`.
SheetPicture ruledTable(double headingRule, double columnsEnd) {
    SheetPicture picture;
    // Column rules fall at 330 and 670 on the 1000 frame, and the pen is left at width 1 for the
    // texts that follow.
    scaleOf(picture, 0, 0, 1000, 1000);
    Painter p(picture);
    p.fore(kBlack);
    p.pen(1);
    p.line(0, headingRule, 1000, headingRule);
    p.line(330, 0, 330, columnsEnd);
    p.line(670, 0, 670, columnsEnd);
    return picture;
}

void polyline(Painter& p, const ElementProfile& profile, const std::function<std::int32_t(double)>& colour) {
    // Each segment takes the colour of its end point's height, so a colour change starts at the
    // first segment whose end crosses a boundary.
    for (std::size_t k = 1; k < profile.x.size(); ++k)
        p.line(profile.x[k - 1], profile.y[k - 1], profile.x[k], profile.y[k], colour(profile.y[k]));
}

// A diameter dimension of semi-diameter s at xd, extension lines from the rim points (a, s) and (b, -s),
// the value at xt and its tolerances at xp and xm.
void diameterDimension(Painter& p, double a, double b, double s, double xd, double xt, double xp, double xm,
                       double y1, const std::string& plus, const std::string& minus) {
    // The arrowheads are triangles 1% of xd either side at 94% of s; e.g. xd = -16 and s = 10 put
    // the base points at (-16.16, 9.4) and (-15.84, 9.4).
    constexpr double arrowWidth = 0.01, arrowBase = 0.94;
    // Grey extension lines run from the rim points out to the dimension line at xd.
    p.line(a, s, xd, s, kGrey);
    p.line(b, -s, xd, -s, kGrey);
    // Drawn from the end of the lower extension at (xd, -s), this makes the dimension line up to
    // (xd, s), where the upper arrowhead starts.
    p.lineTo(xd, s, kBlack);
    p.lineTo((1 + arrowWidth) * xd, arrowBase * s, kBlack);
    p.lineTo((1 - arrowWidth) * xd, arrowBase * s, kBlack);
    p.lineTo(xd, s, kBlack);
    p.line(xd, -s, (1 + arrowWidth) * xd, -arrowBase * s, kBlack);
    p.lineTo((1 - arrowWidth) * xd, -arrowBase * s, kBlack);
    p.lineTo(xd, -s, kBlack);
    // The full diameter is printed, e.g. s = 10 prints 20.000. The tolerances go at 0.2 of the
    // frame's top height and are placed relative to this value.
    const std::string value = fixed(2 * s, 3);
    p.upright(xt, 0, value, 9);
    p.uprightAbove(xp, 0.2 * y1, "+" + plus, 7, value);
    p.uprightAbove(xm, 0.2 * y1, "- " + minus, 7, value);
}

SheetPicture sagTableOf(const std::vector<SagRow>& rows) {
    SheetPicture picture;
    scaleOf(picture, 0, 0, 500, 500);
    Painter p(picture);
    p.fore(kRed);
    p.text(20, 5, " ASPHERIC  SURF.  SAGITTAS  ");
    p.runs(20, 50, {" Y (mm.)  ", "   Z", " (sag.)"});
    p.fore(kBlack);
    // The frame is 500 x 500 and rows step 35 from y = 100, so a 12-row table ends at 485.
    double row = 100;
    for (const SagRow& r : rows) {
        p.text(10, row, r.heightText);
        p.text(200, row, r.sagText);
        row += 35;
    }
    return picture;
}

SheetPicture lensSection(const LensElement& e, const LensSheetEntries& entries) {
    const double g = e.drawingSize;
    const double X1 = -2 * g, Y1 = 1.4 * g, X2 = 2 * g, Y2 = -1.4 * g;
    SheetPicture picture = sectionOf(g);
    Painter p(picture);
    const double h = e.holeDiameter;
    // Segments that end within the hole's half-diameter are drawn white, which blanks the faces
    // across the hole.
    auto profileColour = [h](double y) { return h > 0 && std::fabs(y) <= h / 2 ? kWhite : kBlack; };
    polyline(p, e.frontProfile, profileColour);
    polyline(p, e.backProfile, profileColour);

    const ElementProfile& F = e.frontProfile;
    const ElementProfile& B = e.backProfile;
    // Index 0 of each profile is its upper rim, so y.front() is that surface's semi-diameter.
    const double sdF = F.y.front(), sdB = B.y.front();
    // Index 99 lies one step above the axis, at 0.01 sd, and index 2 two steps below the upper
    // rim, at 0.98 sd.
    const int top = 0, bottom = kElementProfilePoints - 1, nearAxis = 99, nearRim = 2;
    // The wider surface's rim height closes the outline: a black line at that height across to the
    // narrower surface, then a blue step to that surface's rim.
    if (sdF >= sdB) {
        p.line(F.x[top], sdF, B.x[top], sdF, kBlack);
        p.lineTo(B.x[top], sdB, kBlue);
        p.line(F.x[bottom], -sdF, B.x[bottom], -sdF, kBlack);
        p.lineTo(B.x[bottom], -sdB, kBlue);
    } else {
        p.line(B.x[top], sdB, F.x[top], sdB, kBlack);
        p.lineTo(F.x[top], sdF, kBlue);
        p.line(B.x[bottom], -sdB, F.x[bottom], -sdB, kBlack);
        p.lineTo(F.x[bottom], -sdF, kBlue);
    }
    const double T = e.axialThickness;
    if (h > 0) {
        // The bore lines join the two faces' sags at the hole radius, the back's sag shifted by
        // the thickness.
        p.line(e.holeSagFront, h / 2, e.holeSagBack + T, h / 2, kBlack);
        p.line(e.holeSagFront, -h / 2, e.holeSagBack + T, -h / 2, kBlack);
    }
    p.pen(1);

    const bool forward = e.lightLeftToRight;
    const SurfaceEntries& L = entries.left;
    const SurfaceEntries& R = entries.right;
    // Forward light puts the front's diameter on the left with the left column's tolerances;
    // reversed light swaps the sides and the tolerances.
    if (forward) {
        diameterDimension(p, F.x[top], F.x[bottom], sdF, 0.8 * X1, 0.86 * X1, 0.88 * X1, 0.84 * X1, Y1,
                          L.diameterPlus, L.diameterMinus);
        diameterDimension(p, B.x[top], B.x[bottom], sdB, 0.9 * X2, 0.84 * X2, 0.82 * X2, 0.86 * X2, Y1,
                          R.diameterPlus, R.diameterMinus);
    } else {
        diameterDimension(p, F.x[top], F.x[bottom], sdF, 0.8 * X2, 0.8 * X2, 0.83 * X2, 0.79 * X2, Y1,
                          R.diameterPlus, R.diameterMinus);
        diameterDimension(p, B.x[top], B.x[bottom], sdB, 0.9 * X1, 0.96 * X1, 0.98 * X1, 0.94 * X1, Y1,
                          L.diameterPlus, L.diameterMinus);
    }
    if (h > 0) {
        const double xh = 0.6 * X1;
        p.line(F.x[nearAxis], h / 2, xh, h / 2, kGrey);
        p.line(F.x[nearAxis], -h / 2, xh, -h / 2, kGrey);
        p.lineTo(xh, h / 2, kBlack);
        const std::string hole = fixed(h, 3);
        p.upright(0.66 * X1, 0, hole, 9);
        // Hole tolerances are printed only for forward light.
        if (forward) {
            p.uprightAbove(0.68 * X1, 0.2 * Y1, "+" + entries.holePlus, 7, hole);
            p.uprightAbove(0.64 * X1, 0.2 * Y1, "- " + entries.holeMinus, 7, hole);
        }
    }
    const double yd = 0.8 * Y2;
    p.line(F.x[nearAxis], 0, F.x[nearAxis], yd, kGrey);
    p.line(B.x[nearAxis], 0, B.x[nearAxis], yd, kGrey);
    p.lineTo(F.x[nearAxis], yd, kBlack);
    const double m = (B.x[nearAxis] + F.x[nearAxis]) / 2;
    // The magnitude is printed, since the element's thickness carries the light's direction in its
    // sign.
    const std::string thickness = fixed(std::fabs(T), 3);
    p.text(m, 0.82 * Y2, thickness);
    p.textAfter(m + 0.1 * X2, 0.8 * Y2, "+" + entries.axialPlus, m, thickness);
    p.textAfter(m + 0.1 * X2, 0.85 * Y2, "-" + entries.axialMinus, m, thickness);
    const double ye = 0.85 * Y1;
    // The edge-thickness dimension rises from the larger semi-diameter to 0.85 of the frame's top
    // height, and its label sits two steps below the front's rim.
    p.line(F.x[top], e.maxSemiDiameter, F.x[top], ye, kGrey);
    p.line(B.x[top], e.maxSemiDiameter, B.x[top], ye, kGrey);
    p.lineTo(F.x[top], ye, kBlack);
    p.text(F.x[nearRim], 0.93 * Y1, fixed(e.edgeThickness, 3));
    return picture;
}

void surfaceColumn(Painter& p, const SurfaceColumn& c, const SurfaceEntries& t, bool right) {
    // One layout serves both columns: x returns the right-column coordinate of each pair when
    // right is set, else the left one.
    auto x = [right](double left, double rightX) { return right ? rightX : left; };
    p.text(x(10, 680), 110, "R ", 9);
    p.text(x(90, 740), 110, c.radius, 9);
    p.text(x(210, 860), 100, "+" + t.radiusPlus, 7);
    p.text(x(210, 860), 130, "-" + t.radiusMinus, 7);
    p.text(x(270, 920), 110, c.shape, 9);
    p.text(x(10, 680), 180, kDiameterSign, 12);
    p.text(x(30, 700), 210, "E", 7);
    p.text(x(110, 750), 190, t.clearDiameter, 9);
    p.text(x(200, 860), 180, "+" + t.clearPlus, 7);
    p.text(x(200, 860), 215, "-" + t.clearMinus, 7);
    p.text(x(10, 680), 270, "Chamfer ", 9);
    p.textAfter(x(120, 780), 270, t.chamfer, x(10, 680), "Chamfer", 9);
    p.text(x(10, 680), 340, "3/ ", 9);
    p.textAfter(x(60, 720), 340, t.form1 + " (" + t.form2 + "/" + t.form3 + ")", x(10, 680), "3/", 9);
    // Each row holds the caption with a trailing space for printing, the trimmed caption for the
    // follow record, the left and right x of caption and value, and its y.
    const struct {
        const char *caption, *trimmed;
        const std::string& value;
        double xl, xr, xvl, xvr, y;
    } rows[] = {
        {"4/ ", "4/", t.centering, 10, 680, 60, 720, 400},
        {"5/ ", "5/", t.imperfection, 10, 680, 60, 720, 460},
        {"6/ ", "6/", t.laser, 10, 680, 60, 720, 520},
        {"Texture ", "Texture", t.texture, 10, 680, 110, 790, 600},
        {"Coating ", "Coating", t.coating, 10, 680, 110, 790, 670},
        {"Notes", "Notes", t.notes, 10, 680, 110, 790, 730},
    };
    for (const auto& r : rows) {
        p.text(x(r.xl, r.xr), r.y, r.caption, 9);
        p.textAfter(x(r.xvl, r.xvr), r.y, r.value, x(r.xl, r.xr), r.trimmed, 9);
    }
}

SheetPicture lensTable(const LensElement& e, const LensSheetEntries& entries,
                       std::optional<std::string>& materialEntry) {
    // The headings rule is at 80, and the column rules stop at 800, where the title block begins.
    SheetPicture picture = ruledTable(80, 800);
    Painter p(picture);
    p.text(50, 15, " LEFT  Surf.   ", 8.25, true);
    p.text(400, 15, "MATERIAL  Data ", 8.25, true);
    p.text(750, 15, "RIGHT  Surf.", 8.25, true);
    p.pen(2);
    // Title block: a heavy rule at 800, then title and company split at 500, then date, designer
    // and the standard split at 330 and 660 below 900.
    p.line(0, 800, 1000, 800);
    p.pen(1);
    p.line(0, 900, 1000, 900);
    p.line(500, 800, 500, 900);
    p.line(330, 900, 330, 1000);
    p.line(660, 900, 660, 1000);
    p.text(0, 800, "TITLE", 6);
    p.text(50, 840, entries.title, 12, true);
    p.text(505, 800, "COMPANY ", 6);
    p.text(600, 840, entries.company, 12, true);
    p.text(0, 900, "DATE", 6);
    p.text(50, 940, entries.date, 10);
    p.text(335, 900, "DESIGNER", 6);
    p.text(350, 940, entries.designer, 10);
    p.text(675, 940, "According to ISO 10110", 8);
    if (e.left)
        surfaceColumn(p, *e.left, entries.left, false);
    if (e.right)
        surfaceColumn(p, *e.right, entries.right, true);

    const LensMaterial& m = e.material;
    // DIRECT glass prints caption and name without indices; air has an empty caption and prints no
    // material line at all.
    if (m.name == "USER GLASS") {
        p.text(340, 110, m.caption + m.name, 9);
    } else if (!m.caption.empty()) {
        p.text(340, 110, m.caption, 9);
        std::string name = m.name;
        // Only a Schott glass fills materialEntry, with the name plus the catalog suffix.
        if (m.schott) {
            name += "   Schott";
            materialEntry = name;
        }
        p.text(430, 110, name, 9);
        // materialOf sets nd and vd together or leaves both unset; without them a red notice is
        // printed, and black is restored for the later texts.
        if (m.nd && m.vd) {
            p.text(340, 190, "Nd", 9);
            p.text(390, 190, fixed(*m.nd, 5) + "  +/- " + entries.indexTolerance, 9);
            p.text(340, 270, "Vd", 9);
            p.text(390, 270, fixed(*m.vd, 2) + "  +/- " + entries.dispersionTolerance, 9);
        } else {
            p.fore(kRed);
            p.text(340, 190, "Nd, Vd: glass not found", 9);
            p.fore(kBlack);
        }
    }
    p.text(340, 340, "0/", 9);
    p.text(380, 340, entries.stress, 9);
    p.text(340, 400, "1/", 9);
    p.text(380, 400, entries.bubbles, 9);
    p.text(340, 460, "2/", 9);
    p.text(380, 460, entries.inhomogeneity + ";" + entries.striae, 9);
    p.text(340, 620, "Notes:", 9);
    p.text(420, 620, entries.materialNotes, 9);
    return picture;
}

SheetPicture mirrorSection(const MirrorElement& e) {
    const double g = e.drawingSize;
    const double X1 = -2 * g, Y1 = 1.4 * g, X2 = 2 * g, Y2 = -1.4 * g;
    const double h = e.semiDiameter, r = e.holeRadius, d = 2 * r;
    const double t = e.thickness;
    SheetPicture picture = sectionOf(g);
    Painter p(picture);

    const ElementProfile& face = e.face;
    // Face segments inside the hole's radius are drawn white and the rest grey.
    polyline(p, face, [r](double y) { return std::fabs(y) > std::fabs(r) ? kProfileGrey : kWhite; });
    const double u = -e.holeOrientedSagitta; // the hole's rim on the drawn face
    const int top = 0, bottom = kElementProfilePoints - 1;
    // An empty back profile means a flat back at x = t.
    if (e.back.x.empty()) {
        p.line(face.x[top], h, t, h, kBlack);
        p.line(face.x[bottom], -h, t, -h, kBlack);
        // Starting from (t, -h), the flat back is drawn in two pieces, each from the rim to the
        // hole, which leaves the hole open.
        p.lineTo(t, -r, kBlack);
        p.line(t, h, t, r, kBlack);
        if (d > 0) {
            // Continues from (t, r) across to the face as the upper bore; the lower bore follows.
            p.lineTo(u, r, kBlack);
            p.line(t, -r, u, -r, kBlack);
        }
    } else {
        const double fd = e.backFlatRadius;
        const ElementProfile& back = e.back;
        // Back segments within the hole or within the flat annulus are skipped; the annulus is
        // drawn instead as vertical lines at backFlatX.
        for (std::size_t k = 1; k < back.x.size(); ++k) {
            const double y = back.y[k];
            if (std::fabs(y) <= std::fabs(r))
                continue;
            if (std::fabs(y) <= fd)
                continue;
            p.line(back.x[k - 1], back.y[k - 1], back.x[k], y, kBlack);
        }
        if (fd > 0) {
            p.line(e.backFlatX, fd, e.backFlatX, r, kBlack);
            p.line(e.backFlatX, -fd, e.backFlatX, -r, kBlack);
        }
        p.line(face.x[top], h, e.backRimX, h, kBlack);
        p.line(face.x[bottom], -h, e.backRimX, -h, kBlack);
        if (d > 0) {
            p.line(u, r, e.backFlatX, r, kBlack);
            p.line(u, -r, e.backFlatX, -r, kBlack);
        }
    }
    p.pen(1);

    auto dotted = [&](double x1, double y1, double x2, double y2) {
        // The pen goes back to solid width 1 after each dotted grey line, so the items after it
        // are not dotted.
        p.pen(1, SheetDash::Dot);
        p.line(x1, y1, x2, y2, kGrey);
        p.pen(1);
    };
    auto arrows = [&](double xd) {
        // Arrowheads like diameterDimension's, but 2% wide at 95% of h; the first stroke continues
        // from (xd, h), where the preceding lineTo ended.
        p.lineTo(1.02 * xd, 0.95 * h, kBlack);
        p.lineTo(0.98 * xd, 0.95 * h, kBlack);
        p.lineTo(xd, h, kBlack);
        p.line(xd, -h, 1.02 * xd, -0.95 * h, kBlack);
        p.lineTo(0.98 * xd, -0.95 * h, kBlack);
        p.lineTo(xd, -h, kBlack);
    };
    const double xo = 0.8 * X1;
    dotted(face.x[top], h, xo, h);
    dotted(face.x[bottom], -h, xo, -h);
    p.lineTo(xo, h, kBlack);
    arrows(xo);
    p.upright(0.86 * X1, 0, fixed(2 * h, 3), 9);
    if (d > 0) {
        const double xh = 0.6 * X1;
        p.line(face.x[99], r, xh, r, kGrey);
        p.line(face.x[99], -r, xh, -r, kGrey);
        p.lineTo(xh, r, kBlack);
        p.upright(0.66 * X1, 0, fixed(d, 3), 9);
    }
    const double xb = 0.9 * X2;
    dotted(t, h, xb, h);
    dotted(t, -h, xb, -h);
    p.lineTo(xb, h, kBlack);
    arrows(xb);
    p.upright(0.84 * X2, 0, fixed(2 * h, 3), 9);
    // The axial thickness dimension runs down to 0.85 of the frame's lower bound, between the
    // vertex at 0 and the back at t.
    dotted(0, 0, 0, 0.85 * Y2);
    dotted(t, 0, t, 0.85 * Y2);
    p.lineTo(0, 0.85 * Y2, kBlack);
    p.text(0, 0.87 * Y2, fixed(t, 3));
    dotted(face.x[top], h, face.x[top], 0.85 * Y1);
    dotted(e.backRimX, h, e.backRimX, 0.85 * Y1);
    p.lineTo(face.x[top], 0.85 * Y1, kBlack);
    // The edge-thickness label sits at the face's x two steps below the rim, rounded to 2
    // decimals.
    p.text(numtext::roundTo(face.x[2], 2), 0.93 * Y1, fixed(e.edgeThickness, 3));
    return picture;
}

SheetPicture mirrorTable(const LensSystem& lens, const MirrorElement& e, const std::string& material) {
    SheetPicture picture = ruledTable(120, 1000);
    Painter p(picture);
    const double h = e.semiDiameter;
    // Row 0 holds only the two headings; rows 1..6 are printed at y = 200..700 as caption and
    // value pairs for the mirror and the material columns.
    const std::string rows[][4] = {
        {" MIRROR SURF.   ", "", "MATERIAL  Data ", ""},
        {"Surf. Type ", e.typeText, "Material type", material},
        {"Diameter", fixed(2 * h, 3), "Edge Thick.", fixed(e.edgeThickness, 4)},
        {"Curv.Rad. ", radiusText(lens.Radius[e.surface]), "Axial Thick.", fixed(e.thickness, 4)},
        {"Curv. Type ", e.curvature, "Hole Diam.", fixed(2 * e.holeRadius, 3)},
        {"Sagitta ", fixed(std::fabs(e.sagitta), 4), "Volume[mm3]", fixed(e.volume, 2)},
        {"Conic Const. ", fixed(lens.Conic[e.surface], 6), "Weight[g]", fixed(e.weight, 2)},
    };
    p.text(50, 10, rows[0][0]);
    p.text(400, 10, rows[0][2]);
    for (int i = 1; i < 7; ++i) {
        const double y = 100.0 * (i + 1);
        p.text(10, y, rows[i][0]);
        p.text(150, y, rows[i][1]);
        p.text(340, y, rows[i][2]);
        p.text(500, y, rows[i][3]);
    }
    return picture;
}

} // namespace

LensSheet LensElementSheet(const LensElement& element, const LensSheetEntries& entries) {
    LensSheet sheet;
    // The table is built first because it also fills materialEntry. The sag picture exists only
    // when the element has a CONIC or HIGH-ORDER surface.
    sheet.table = lensTable(element, entries, sheet.materialEntry);
    sheet.axialThickness = numtext::generalText(element.axialThickness, false);
    if (element.sagTableSurface != 0)
        sheet.sags = sagTableOf(element.sagTable);
    sheet.section = lensSection(element, entries);
    return sheet;
}

MirrorSheet MirrorElementSheet(const LensSystem& lens, const MirrorElement& element,
                               const std::string& material) {
    MirrorSheet sheet;
    // The material text comes from the caller rather than from the element.
    sheet.section = mirrorSection(element);
    sheet.table = mirrorTable(lens, element, material);
    if (element.sagTableSurface != 0)
        sheet.sags = sagTableOf(element.sagTable);
    return sheet;
}

} // namespace orvex::layout
