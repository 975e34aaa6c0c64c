#include "layout/ElementDrawing.h"

#include "core/Errors.h"
#include "core/NumberText.h"
#include "core/SurfaceSag.h"
#include "glass/GlassCatalogs.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>

namespace orvex::layout {

namespace {

constexpr double kFlatLimit = 9999999;
constexpr double kFringeWavelengthMm = 0.000632;
constexpr int kMaxSagRows = 2000;

// Heights of the drawn profiles, from the upper rim through the axis to the lower rim.
double profileHeight(double semiDiameter, int k) {
    return semiDiameter - k * semiDiameter / 100.0;
}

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

// Volume of a blank of radius h and axial thickness t whose face has the oriented sagitta v at h (v > 0: a
// hollow face, the edge thicker than the centre): the cylinder of the edge thickness less the spherical
// cap of height v.
double blankVolume(double h, double t, double v) {
    const double pi = std::numbers::pi;
    const double cap = pi / 2 * h * h * v + pi / 6 * v * v * v;
    return pi * h * h * (t + v) - cap;
}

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
    try {
        double n[3] = {};
        const float lines[3] = {0.58756f, 0.65627f, 0.48613f};
        for (int i = 0; i < 3; ++i) {
            regs.GlassKey = material.name;
            regs.Wavelength = lines[i];
            glass::glassIndex(*catalog, regs);
            n[i] = regs.Index;
        }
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
    if (isFlat(r))
        column.shape = "FLAT";
    else if (leftSide)
        column.shape = r > 0 ? "CX" : "CC";
    else
        column.shape = r > 0 ? "CC" : "CX";
    column.diameter = numtext::generalText(2 * lens.SemiDiam[surface], false);
    return column;
}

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
    return isFlat(radius) ? "INFINITY" : numtext::fixedText(std::fabs(radius), 3);
}

std::vector<SagRow> SagTable(const LensSystem& lens, int surface) {
    std::vector<SagRow> rows;
    const float type = lens.SurfaceType[surface];
    if (type != surface_type::Conic && type != surface_type::HighOrder)
        return rows;
    const double sd = lens.SemiDiam[surface];
    if (!(sd > 0))
        throw OrvexError(kNoSemiDiameter);
    const double step = sd / 10;
    const int decimals = type == surface_type::Conic ? 5 : 6;
    // The heights accumulate as the table's rows do; the row bound only matters for a tiny semi-diameter.
    for (double h = 0; h <= sd + 1 && static_cast<int>(rows.size()) < kMaxSagRows; h += step) {
        const float sag = static_cast<float>(SurfaceSag(lens, surface, h));
        rows.push_back({h, numtext::generalText(h), numtext::fixedText(sag, decimals)});
    }
    return rows;
}

std::string PowerInFringes(double diameter, double radiusTolerance, double radius) {
    if (radius == 0)
        throw DivisionByZeroError("Division by zero: radius 0");
    const double n = radiusTolerance * diameter * diameter / (4 * radius * radius * kFringeWavelengthMm);
    return numtext::fixedText(n, 2);
}

std::string CheckLensPair(const LensSystem& lens, int front, int back) {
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
    e.drawingSize = std::max(e.maxSemiDiameter, std::fabs(t));
    e.holeDiameter = holeDiameter;
    e.lightLeftToRight = lens.IndexWL1[front] > 0;
    try {
        e.frontRimSag = SurfaceSag(lens, front, sdF);
        e.backRimSag = SurfaceSag(lens, back, sdB);
        e.edgeThickness = std::fabs(t - e.frontRimSag + e.backRimSag);
        if (holeDiameter > 0) {
            e.holeSagFront = SurfaceSag(lens, front, holeDiameter / 2);
            e.holeSagBack = SurfaceSag(lens, back, holeDiameter / 2);
        }
        e.frontProfile = sampledProfile(sdF, 0, 1, [&](double y) { return SurfaceSag(lens, front, y); });
        e.backProfile = sampledProfile(sdB, t, 1, [&](double y) { return SurfaceSag(lens, back, y); });
    } catch (const OrvexError&) {
        e.status = kBeyondCurve;
        return e;
    }
    const double ni = lens.IndexWL1[front];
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
    if (s > lens.SurfaceCount || s < 1) {
        e.status = kInvalidSurfaceEntry;
        return e;
    }
    if (m.thickness == 0) {
        e.status = kInvalidMirrorThickness;
        return e;
    }
    const double h = lens.SemiDiam[s];
    if (!(h > 0)) {
        e.status = kNoSemiDiameter;
        return e;
    }
    const double t = m.thickness;
    e.semiDiameter = h;
    e.drawingSize = std::max(h, std::fabs(t));
    // Light leaving the mirror towards the left (negative index after it) meets a face drawn on the left
    // as it is; otherwise the face is turned round so that it is still drawn on the left.
    const double orient = lens.IndexWL1[s] < 0 ? -1.0 : 1.0;
    const double r = m.holeDiameter / 2;
    e.holeRadius = r;
    const float type = lens.SurfaceType[s];
    e.typeText = type == surface_type::Sphere      ? "SPHERE"
                 : type == surface_type::Conic     ? "CONIC"
                 : type == surface_type::HighOrder ? "HIGH-ORDER"
                                                   : "";
    const double R = lens.Radius[s];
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
        e.edgeThickness = t + e.orientedSagitta;
        double holeVolume = 0;
        if (m.holeDiameter != 0) {
            e.holeOrientedSagitta = orient * SurfaceSag(lens, s, r);
            holeVolume = blankVolume(r, t, e.holeOrientedSagitta);
        }
        // The volumes are kept in single precision, as the sheet has always shown them.
        const float blank = static_cast<float>(blankVolume(h, t, e.orientedSagitta));
        e.volume = static_cast<float>(std::fabs(blank) - std::fabs(static_cast<float>(holeVolume)));
        e.face = sampledProfile(h, 0, -orient, [&](double y) { return SurfaceSag(lens, s, y); });
        if (m.backRadius == 0) {
            e.backRimX = t;
            e.backFlatX = t;
        } else {
            auto backSag = [&](double y) { return ConicAsphereSag(m.backRadius, 0, 0, 0, 0, y); };
            const double zb = backSag(m.backFlatDiameter != 0 ? m.backFlatDiameter / 2 : r);
            const double a = std::fabs(zb);
            e.back = sampledProfile(h, a + t, 1, backSag);
            e.backRimX = a + t + backSag(h);
            e.backFlatX = t + zb + a;
        }
        e.sagTableSurface = sagTableSurfaceOf(lens, s, s);
        if (e.sagTableSurface != 0)
            e.sagTable = SagTable(lens, s);
    } catch (const OrvexError&) {
        e.status = kBeyondCurve;
        return e;
    }
    e.density = m.density == 0 ? kDefaultMirrorDensity : m.density;
    e.weight = e.volume * e.density / 1000;
    e.valid = true;
    return e;
}

} // namespace orvex::layout
