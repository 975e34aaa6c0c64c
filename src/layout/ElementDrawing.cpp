/*
 * Turns a lens design's surfaces into the geometry and data of one lens element or one mirror
 * blank, ready for a drawing sheet. ComputeLensElement first validates the surface pair. It then
 * samples both faces with SurfaceSag, derives the edge thickness and the two sheet columns, looks
 * up Nd and Vd through the catalog registers and builds a sag table. ComputeMirrorElement checks
 * the user's settings in a fixed order, samples the face and an optional spherical back, and
 * integrates the blank's volume and weight. Failures in the sag and volume routines are caught and
 * reported as a status message, with valid left false.
 */
#include "layout/ElementDrawing.h"

#include "base/Errors.h"
#include "base/NumberText.h"
#include "core/SurfaceSag.h"
#include "glass/GlassCatalogs.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <numbers>

namespace orvex::layout {

namespace {

// Any radius whose magnitude exceeds this is treated as a flat surface by isFlat and printed as
// INFINITY.
constexpr double kFlatLimit = 9999999;
// Kept in millimetres, so PowerInFringes can take diameters and radii in millimetres directly.
constexpr double kFringeWavelengthMm = 0.000632;
// With a step of sd/10 the loop runs about 10 + 10/sd times; e.g. sd = 0.001 would give some 10000
// rows, so this cap is what ends it.
constexpr int kMaxSagRows = 2000;

// Heights of the drawn profiles, from the upper rim through the axis to the lower rim.
double profileHeight(double semiDiameter, int k) {
    // k runs over 0..200: k = 0 gives +sd, k = 100 the axis and k = 200 gives -sd; e.g. sd = 10
    // and k = 50 give 5.
    return semiDiameter - k * semiDiameter / 100.0;
}

// Places each sampled point at offset + sign * sag(y): the offset shifts a back face by the
// thickness, and a sign of -1 mirrors a face. Any exception thrown by sag reaches the caller.
ElementProfile sampledProfile(double semiDiameter, double offset, double sign,
                              const std::function<double(double)>& sag) {
    ElementProfile profile;
    profile.x.reserve(kElementProfilePoints);
    profile.y.reserve(kElementProfilePoints);
    for (int k = 0; k < kElementProfilePoints; ++k) {
        const double y = profileHeight(semiDiameter, k);
        profile.x.push_back(offset + sign * sag(y));
        profile.y.push_back(y);
    }
    return profile;
}

// The integral of 2 pi y S(y) dy from the axis to height y, S the sag of a conic of curvature c and constant
// k plus a4 y^4 + a6 y^6 + a8 y^8: the volume between the vertex plane and the face within radius y,
// signed like the sag. A conic's meridian obeys y^2 = 2z/c - (k + 1) z^2, so the solid it encloses up to
// its sag z at y is pi (z^2/c - (k + 1) z^3/3), and the volume under the face is the cylinder pi y^2 z less
// that solid.
double volumeUnderFace(double c, double k, double a4, double a6, double a8, double y) {
    const double pi = std::numbers::pi;
    const double y2 = y * y;
    double volume = 0;
    // A zero curvature leaves only the polynomial terms, because the conic part divides by c.
    if (c != 0) {
        const double root = 1 - c * c * (k + 1) * y2;
        // Written as a negated test so that a NaN root is refused as well.
        if (!(root >= 0))
            throw OrvexError("The height lies beyond the surface's curve");
        // This form of the sag stays finite as c tends to zero, unlike (1 - sqrt(root)) / c.
        const double z = c * y2 / (1 + std::sqrt(root));
        // E.g. a sphere with R = 10 (k = 0) and y = 6 gives root 0.64, z = 2, and a volume of pi
        // (72 - 40 + 8/3), about 34.67 pi: the cylinder less the spherical cap.
        volume = pi * y2 * z - pi * (z * z / c - (k + 1) * z * z * z / 3);
    }
    const double y4 = y2 * y2;
    // Each term a_n y^n integrates to 2 pi a_n y^(n+2) / (n+2), which gives the divisors 6, 8 and
    // 10.
    return volume + 2 * pi * (a4 * y4 * y2 / 6 + a6 * y4 * y4 / 8 + a8 * y4 * y4 * y2 / 10);
}

double volumeUnderSurface(const LensSystem& lens, int surface, double y) {
    const float type = lens.SurfaceType[surface];
    const double R = lens.Radius[surface];
    const double c = R != 0 ? 1 / R : 0;
    // Only CONIC and HIGH-ORDER surfaces bring their conic constant and A4..A8. Any other type is
    // integrated as a plain sphere of the same radius, and a zero radius as a flat face.
    if (type == surface_type::Conic || type == surface_type::HighOrder)
        return volumeUnderFace(c, lens.Conic[surface], lens.A4[surface], lens.A6[surface], lens.A8[surface],
                               y);
    return volumeUnderFace(c, 0, 0, 0, 0, y);
}

// A single-precision quantity of the sheet: a value beyond what it holds is refused, never shown.
bool fitsSingle(double v) {
    return std::isfinite(v) && std::fabs(v) <= std::numeric_limits<float>::max();
}

// Picks the glass-name array that matches the catalog medium; any medium not listed falls back to
// GlassChengdu.
const std::string& glassNameOf(const LensSystem& lens, MediumCode medium, int surface) {
    switch (medium) {
    case MediumCode::Schott:
        return lens.GlassSchott[surface];
    case MediumCode::Ohara:
        return lens.GlassOhara[surface];
    case MediumCode::Corning:
        return lens.GlassCorning[surface];
    case MediumCode::Hoya:
        return lens.GlassHoya[surface];
    case MediumCode::Lzos:
        return lens.GlassLzos[surface];
    case MediumCode::Special:
        return lens.GlassSpecial[surface];
    default:
        return lens.GlassChengdu[surface];
    }
}

// Reads the medium after the surface. Air gives an empty material, with no caption, so the sheet
// prints nothing for it. DIRECT gives a user glass without indices. A catalog glass gives its name
// plus Nd and Vd, and an unknown catalog gives the empty material.
LensMaterial materialOf(const LensSystem& lens, int surface, glass::GlassRegisters& regs) {
    LensMaterial material;
    const MediumCode medium = lens.Medium[surface];
    if (medium == MediumCode::AirPositive || medium == MediumCode::AirNegative)
        return material;
    if (medium == MediumCode::Direct) {
        material.caption = "Glass ";
        material.name = "USER GLASS";
        return material;
    }
    const glass::CatalogTable* catalog = glass::catalogFromMediumCode(static_cast<int>(medium));
    if (catalog == nullptr)
        return material;
    material.caption = (medium == MediumCode::Schott || medium == MediumCode::Ohara) ? "Glass:" : "Glass ";
    material.name = glassNameOf(lens, medium, surface);
    material.schott = medium == MediumCode::Schott;
    // A failed lookup keeps the caption and name but leaves nd and vd unset, and keeps the error
    // text in status.
    try {
        double n[3] = {};
        const float lines[3] = {0.58756f, 0.65627f, 0.48613f};
        for (int i = 0; i < 3; ++i) {
            // The key and wavelength are written before every lookup because glassIndex works
            // through the registers and leaves its result in Index.
            regs.GlassKey = material.name;
            regs.Wavelength = lines[i];
            glass::glassIndex(*catalog, regs);
            n[i] = regs.Index;
        }
        // Vd = (nd - 1) / (nF - nC), so equal F and C indices would divide by zero; e.g. nd
        // 1.5168, nF 1.5224 and nC 1.5143 give about 63.80.
        if (n[2] == n[1])
            throw DivisionByZeroError("equal indices at the F and C lines");
        material.nd = n[0];
        material.vd = (n[0] - 1) / (n[2] - n[1]);
    } catch (const OrvexError& e) {
        material.status = e.what();
    }
    return material;
}

SurfaceColumn columnOf(const LensSystem& lens, int surface, bool leftSide) {
    SurfaceColumn column;
    column.surface = surface;
    const double r = lens.Radius[surface];
    column.radius = radiusText(r);
    // The same radius sign reads CX in the left column and CC in the right, since each column
    // describes the face as seen from its own side.
    if (isFlat(r))
        column.shape = "FLAT";
    else if (leftSide)
        column.shape = r > 0 ? "CX" : "CC";
    else
        column.shape = r > 0 ? "CC" : "CX";
    column.diameter = numtext::generalText(2 * lens.SemiDiam[surface], false);
    return column;
}

// Returns the first of the two surfaces, front before back, that is CONIC or HIGH-ORDER. It
// returns 0, the no-table marker, when neither is; the callers only pass surfaces numbered from 1.
int sagTableSurfaceOf(const LensSystem& lens, int front, int back) {
    for (int s : {front, back}) {
        const float type = lens.SurfaceType[s];
        if (type == surface_type::Conic || type == surface_type::HighOrder)
            return s;
    }
    return 0;
}

} // namespace

bool isFlat(double radius) {
    return std::fabs(radius) > kFlatLimit;
}

std::string radiusText(double radius) {
    // E.g. -25.4 prints as 25.400: the sign is dropped, since the shape column shows CX or CC
    // instead.
    return isFlat(radius) ? "INFINITY" : numtext::fixedText(std::fabs(radius), 3);
}

std::vector<SagRow> SagTable(const LensSystem& lens, int surface) {
    std::vector<SagRow> rows;
    const float type = lens.SurfaceType[surface];
    if (type != surface_type::Conic && type != surface_type::HighOrder)
        return rows;
    const double sd = lens.SemiDiam[surface];
    // A negated test, so that a NaN semi-diameter is refused as well.
    if (!(sd > 0))
        throw OrvexError(kNoSemiDiameter);
    // E.g. sd = 10 gives a step of 1 and heights 0..11, 12 rows in all; the +1 margin carries the
    // table past the rim.
    const double step = sd / 10;
    const int decimals = type == surface_type::Conic ? 5 : 6;
    // The heights accumulate as the table's rows do; the row bound only matters for a tiny semi-diameter.
    for (double h = 0; h <= sd + 1 && static_cast<int>(rows.size()) < kMaxSagRows; h += step) {
        // The sag is narrowed to float before formatting, so the table prints single-precision
        // values.
        const float sag = static_cast<float>(SurfaceSag(lens, surface, h));
        rows.push_back({h, numtext::generalText(h), numtext::fixedText(sag, decimals)});
    }
    return rows;
}

std::string PowerInFringes(double diameter, double radiusTolerance, double radius) {
    if (radius == 0)
        throw DivisionByZeroError("Division by zero: radius 0");
    // Fringes = dR D^2 / (4 R^2 lambda); e.g. D = 50, dR = 0.1 and R = 100 give 250 / 25.28,
    // printed as 9.89.
    const double n = radiusTolerance * diameter * diameter / (4 * radius * radius * kFringeWavelengthMm);
    return numtext::fixedText(n, 2);
}

std::string CheckLensPair(const LensSystem& lens, int front, int back) {
    // The first rule that fails sets the message, in this order: a surface beyond the design, a
    // back before its front, a one-surface design, then a pair that is not n, n + 1 with n >= 1.
    // E.g. front 3 and back 5 in a six-surface design are refused as not consecutive, and so are
    // equal surfaces.
    if (front > lens.SurfaceCount || back > lens.SurfaceCount)
        return kInvalidSurfaceEntry;
    if (front > back)
        return kBackBeforeFront;
    if (lens.SurfaceCount < 2)
        return kOneSurfaceSystem;
    if (front < 1 || back != front + 1)
        return kNotConsecutive;
    return {};
}

LensElement ComputeLensElement(const LensSystem& lens, int front, int back, double holeDiameter,
                               glass::GlassRegisters& regs) {
    LensElement e;
    e.front = front;
    e.back = back;
    e.status = CheckLensPair(lens, front, back);
    // An empty message means the pair passed; otherwise the element is returned at once with valid
    // false.
    if (!e.status.empty())
        return e;
    const double sdF = lens.SemiDiam[front];
    const double sdB = lens.SemiDiam[back];
    if (!(sdF > 0) || !(sdB > 0)) {
        e.status = kNoSemiDiameter;
        return e;
    }
    const double t = lens.Thickness[front];
    e.axialThickness = t;
    e.maxSemiDiameter = sdF >= sdB ? sdF : sdB;
    // The scale g takes the larger of the widest semi-diameter and the thickness, so that a thick,
    // narrow lens still fits the -2g..2g frame.
    e.drawingSize = std::max(e.maxSemiDiameter, std::fabs(t));
    e.holeDiameter = holeDiameter;
    // The sign of the index after the front surface, inside the element, gives the light's
    // direction.
    e.lightLeftToRight = lens.IndexWL1[front] > 0;
    try {
        e.frontRimSag = SurfaceSag(lens, front, sdF);
        e.backRimSag = SurfaceSag(lens, back, sdB);
        // E.g. t = 5, a front rim sag of 1.2 and a back rim sag of -0.8 give |5 - 1.2 - 0.8| =
        // 3.0.
        e.edgeThickness = std::fabs(t - e.frontRimSag + e.backRimSag);
        if (holeDiameter > 0) {
            e.holeSagFront = SurfaceSag(lens, front, holeDiameter / 2);
            e.holeSagBack = SurfaceSag(lens, back, holeDiameter / 2);
        }
        e.frontProfile = sampledProfile(sdF, 0, 1, [&](double y) { return SurfaceSag(lens, front, y); });
        // The back profile is shifted by the signed thickness, so that both faces share the front
        // vertex at x = 0.
        e.backProfile = sampledProfile(sdB, t, 1, [&](double y) { return SurfaceSag(lens, back, y); });
    } catch (const OrvexError&) {
        // A rim or hole height that lies beyond either face's curve makes the whole element fail.
        e.status = kBeyondCurve;
        return e;
    }
    const double ni = lens.IndexWL1[front];
    // Forward light puts the front surface in the left column and reversed light the back one; a
    // zero index leaves both columns empty.
    if (ni > 0) {
        e.left = columnOf(lens, front, true);
        e.right = columnOf(lens, back, false);
    } else if (ni < 0) {
        e.left = columnOf(lens, back, true);
        e.right = columnOf(lens, front, false);
    }
    e.material = materialOf(lens, front, regs);
    e.sagTableSurface = sagTableSurfaceOf(lens, front, back);
    if (e.sagTableSurface != 0) {
        try {
            // The table reaches sd + 1, which can pass a steep surface's curve even when the rim
            // itself was within it.
            e.sagTable = SagTable(lens, e.sagTableSurface);
        } catch (const OrvexError&) {
            e.status = kBeyondCurve;
            return e;
        }
    }
    e.valid = true;
    return e;
}

MirrorElement ComputeMirrorElement(const LensSystem& lens, const MirrorSettings& m) {
    MirrorElement e;
    const int s = m.surface;
    e.surface = s;
    // Each setting is checked before any sag is computed, and the first failure sets the status.
    if (s > lens.SurfaceCount || s < 1) {
        e.status = kInvalidSurfaceEntry;
        return e;
    }
    // The negated test also refuses NaN, and fitsSingle keeps the value within what the float copy
    // below can hold.
    if (!(m.thickness > 0) || !fitsSingle(m.thickness)) {
        e.status = kInvalidMirrorThickness;
        return e;
    }
    const double h = lens.SemiDiam[s];
    if (!(h > 0)) {
        e.status = kNoSemiDiameter;
        return e;
    }
    // The hole's radius must stay strictly inside the semi-diameter; e.g. h = 50 refuses a hole
    // diameter of 100 or more.
    if (!(m.holeDiameter >= 0) || m.holeDiameter / 2 >= h) {
        e.status = kInvalidHoleDiameter;
        return e;
    }
    if (!(m.density >= 0) || !fitsSingle(m.density)) {
        e.status = kInvalidDensity;
        return e;
    }
    // Both values are narrowed to float further down, so a value beyond float's range is refused
    // here first.
    if (!fitsSingle(m.backRadius) || !fitsSingle(m.backFlatDiameter)) {
        e.status = kBeyondCurve;
        return e;
    }
    // The thickness and the hole are rounded through float, so the drawing and the volume use the
    // single-precision values the element keeps.
    const double t = static_cast<float>(m.thickness);
    e.thickness = t;
    e.semiDiameter = h;
    e.drawingSize = std::max(h, std::fabs(t));
    // Light leaving the mirror towards the left (negative index after it) meets a face drawn on the left
    // as it is; otherwise the face is turned round so that it is still drawn on the left.
    const double orient = lens.IndexWL1[s] < 0 ? -1.0 : 1.0;
    const double r = static_cast<float>(m.holeDiameter) / 2;
    e.holeRadius = r;
    const float type = lens.SurfaceType[s];
    e.typeText = type == surface_type::Sphere      ? "SPHERE"
                 : type == surface_type::Conic     ? "CONIC"
                 : type == surface_type::HighOrder ? "HIGH-ORDER"
                                                   : "";
    const double R = lens.Radius[s];
    // The index before the surface decides the curvature word: matching signs of R and that index
    // read CONVEX, opposite signs CONCAVE. A zero index there leaves the word empty.
    const double nBefore = lens.IndexWL1[s - 1];
    if (isFlat(R))
        e.curvature = "FLAT";
    else if ((R > 0 && nBefore > 0) || (R < 0 && nBefore < 0))
        e.curvature = "CONVEX";
    else if ((R < 0 && nBefore > 0) || (R > 0 && nBefore < 0))
        e.curvature = "CONCAVE";
    try {
        e.sagitta = SurfaceSag(lens, s, h);
        e.orientedSagitta = orient * e.sagitta;
        if (r != 0)
            e.holeOrientedSagitta = orient * SurfaceSag(lens, s, r);
        // The face is sampled with sign -orient, so each point lies at x = -orient S(y), the
        // negated oriented sag.
        e.face = sampledProfile(h, 0, -orient, [&](double y) { return SurfaceSag(lens, s, y); });
        // The blank between the face, drawn at x = -orient S(y), and the back, from the hole to the rim.
        const double pi = std::numbers::pi;
        // With the face at -orient S(y) and the back at or beyond t, the blank gains orient times
        // the volume under the face, from the hole out to the rim. For a hollow face this term is
        // positive.
        double volume = orient * (volumeUnderSurface(lens, s, h) - volumeUnderSurface(lens, s, r));
        if (m.backRadius == 0) {
            e.backRimX = t;
            e.backFlatX = t;
            // E.g. h = 50, r = 0 and t = 10 give pi * 2500 * 10, about 78540 mm3.
            volume += pi * (h * h - r * r) * t;
        } else {
            const double rb = static_cast<float>(m.backRadius);
            const double flatRadius = static_cast<float>(m.backFlatDiameter) / 2;
            e.backFlatRadius = flatRadius;
            auto backSag = [&](double y) { return ConicAsphereSag(rb, 0, 0, 0, 0, y); };
            const double zb = backSag(flatRadius != 0 ? flatRadius : r);
            const double a = std::fabs(zb);
            e.back = sampledProfile(h, a + t, 1, backSag);
            e.backRimX = a + t + backSag(h);
            // The back is shifted by a = |zb|, which puts it at a + t + zb at the flat radius, the
            // same x as backFlatX, so the annulus joins the curve there. For a negative zb that
            // joint lies at x = t.
            e.backFlatX = t + zb + a;
            // The flat annulus reaches from the hole to its own radius, the sphere from there to the rim.
            const double f = std::clamp(std::fabs(flatRadius), r, h);
            // Clamping f to [r, h] empties one band when the flat radius lies inside the hole or
            // beyond the rim. The spherical band is a cylinder out to a + t plus the volume under
            // the back's own sag between f and h.
            volume += pi * (f * f - r * r) * e.backFlatX + pi * (h * h - f * f) * (a + t) +
                      volumeUnderFace(1 / rb, 0, 0, 0, 0, h) - volumeUnderFace(1 / rb, 0, 0, 0, 0, f);
        }
        // The edge runs from the face's rim at -orientedSagitta to the back's rim, so the two are
        // added.
        e.edgeThickness = e.backRimX + e.orientedSagitta;
        if (!fitsSingle(volume)) {
            e.status = kInvalidMirrorThickness;
            return e;
        }
        // The volume is kept in single precision, as the sheet has always shown it.
        e.volume = static_cast<float>(volume);
        // Passing s twice makes the helper test just this surface.
        e.sagTableSurface = sagTableSurfaceOf(lens, s, s);
        if (e.sagTableSurface != 0)
            e.sagTable = SagTable(lens, s);
    } catch (const OrvexError&) {
        e.status = kBeyondCurve;
        return e;
    }
    // Weight in grams is mm3 times g/cm3 over 1000; e.g. 78540 mm3 at the default 2.5 gives about
    // 196.35 g.
    e.density = m.density == 0 ? kDefaultMirrorDensity : m.density;
    e.weight = e.volume * e.density / 1000;
    if (!std::isfinite(e.weight)) {
        e.status = kInvalidDensity;
        return e;
    }
    e.valid = true;
    return e;
}

} // namespace orvex::layout
