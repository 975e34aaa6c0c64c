/*
 * Designs the Maksutov camera and the Maksutov-Cassegrain. solveMeniscus searches for the shape
 * factor Q whose meniscus term cancels the mirrors' spherical-aberration term, then derives the
 * power, the radii and the meniscus-to-mirror distance. The camera goes through computeMaksutov,
 * maksutovDesign with the bar positions, maksutovMirrorDiameter and maksutovHandover. The
 * Cassegrain goes through computeCassegrainStep for the mirror pair and its MirrorTerms, then
 * computeMakCassMeniscus on that step, makCassDesign and makCassHandover. Every compute step runs
 * inside calculate, which resets the whole result on any std::exception.
 */
#include "predesign/Maksutov.h"

#include "predesign/WizardNumbers.h"
#include "predesign/WizardZonalCheck.h"

#include <cmath>
#include <exception>

namespace orvex::predesign {

namespace {

constexpr const char* kFailure = "Data Input ERROR!";
constexpr const char* kNegativeThickness = "Data Input ERROR! the meniscus thickness cannot be negative";
// The correction factor behind the rounded radii r1 and r2, which the design uses until the factor
// bar moves.
constexpr double kCorrectionFactor = 0.975;

// The third-order terms of an achromatic meniscus of index n and shape Q in front of a mirror of focal
// length G times its thickness.
class MeniscusTerms {
  public:
    // Holds n and G = F1 / t, so the mirror enters every term in units of the meniscus thickness.
    MeniscusTerms(double n, double g) : m_n(n), m_g(g) {}

    /// W: the ratio of the ray heights at the back and the front face.
    double heightRatio(double q) const { return 1 + quotient(2 * m_n, (q - 1) * (m_n + 1)); }

    /// The two brackets shared by P and C.
    double bracketA(double q, double w) const { return m_n * m_n * w * (q - 1) - (m_n * m_n - 1) * (q + 1); }
    double bracketB(double q, double w) const { return m_n * w * (q - 1) - (m_n - 1) * (q + 1); }

    double p(double q) const {
        const double w = heightRatio(q);
        // P = (Q + 1)³ - W A B², passed through finite so that an overflow throws instead of
        // entering the search.
        return finite(cube(q + 1) - w * bracketA(q, w) * square(bracketB(q, w)));
    }
    double t(double q) const {
        const double n = m_n;
        // T carries G³ over (Q² - 1)³ (n² - 1)² (n + 1), so n = 1 or Q = ±1 throws in quotient.
        return quotient(-32 * std::pow(n, 4) * cube(m_g), cube(q * q - 1) * square(n * n - 1) * (n + 1));
    }
    // The mirrors' term plus the meniscus's P T; solveMeniscus seeks the Q that brings it closest
    // to 0.
    double residual(double q, double mirrorTerm) const { return finite(mirrorTerm + p(q) * t(q)); }

  private:
    double m_n;
    double m_g;
};

template <class Result, class Steps> Result calculate(Steps steps) {
    Result r;
    try {
        steps(r);
        r.valid = true;
    } catch (const std::exception&) {
        // The whole result is reset, so a failure keeps none of the values it reached, only the
        // message.
        r = Result{};
        r.message = kFailure;
    }
    return r;
}

double flatIfZero(double radius) {
    // A computed radius of exactly 0 is stored as kZonalFlatRadius, the traced design's flat face.
    return radius == 0 ? kZonalFlatRadius : radius;
}

void setIndices(LensSystem& lens, int surface, const MeniscusIndices& indices) {
    lens.IndexWL1[surface] = indices[0];
    lens.IndexWL2[surface] = indices[1];
    lens.IndexWL3[surface] = indices[2];
}

void setAir(LensSystem& lens, int surface, double sign) {
    // The air after a surface carries the sign of the direction of travel: -1 after the primary,
    // which sends the light back, and +1 after the secondary.
    lens.IndexWL1[surface] = lens.IndexWL2[surface] = lens.IndexWL3[surface] = sign;
}

// The meniscus faces of a tuned design: the calculation's rounded radii until the factor bar moves.
void meniscusFaces(LensSystem& lens, const MeniscusSolution& meniscus, double index, double thickness,
                   const MaksutovTuning& tuning, const MeniscusIndices& indices) {
    if (tuning.factor) {
        // A factor of 10000 gives k = 1; the radii are recomputed from the unrounded solution, so
        // any bar position drops the calculation's 3-decimal rounding.
        const std::array<double, 2> r = meniscusRadii(meniscus, index, *tuning.factor / 10000.0);
        lens.Radius[1] = r[0];
        lens.Radius[2] = r[1];
    } else {
        lens.Radius[1] = meniscus.r1;
        lens.Radius[2] = meniscus.r2;
    }
    // The thickness bar counts tenths of a millimetre: a position of 5 adds 0.5 mm.
    lens.Thickness[1] = thickness + tuning.thickness / 10.0;
    setIndices(lens, 1, indices);
    setAir(lens, 2, 1.0);
}

MeniscusRow meniscusRow(MeniscusRowKind kind, double semiDiameter, double radius, double thickness,
                        int type = kSurfaceSphere) {
    // Each value is written as plain text, with no rounding.
    return {kind, plainText(semiDiameter), plainText(radius), plainText(thickness), type};
}

} // namespace

MeniscusSolution solveMeniscus(double mirrorFocal, double thickness, double index, const MirrorTerms& mirrors,
                               double fineStep) {
    const double n = index;
    const double g = quotient(mirrorFocal, thickness);
    const MeniscusTerms terms(n, g);
    MeniscusSolution s;

    // Starts far above any residual so that the first whole Q is taken.
    double best = 999999999999.0;
    // Compares magnitudes; only a strictly smaller one replaces the best, so on a tie the smaller
    // Q stays.
    for (int q = 2; q <= 1000; ++q) {
        const double r = std::fabs(terms.residual(q, mirrors.sphericalAberration));
        if (r < best) {
            best = r;
            s.coarseShape = q;
        }
    }
    best = 999999999.0;
    // The fine pass adds its step to the previous shape, as the rounding of the sum falls.
    for (double q = s.coarseShape - 1; q <= s.coarseShape + 1; q += fineStep) {
        const double r = terms.residual(q, mirrors.sphericalAberration);
        if (std::fabs(r) < best) {
            best = std::fabs(r);
            s.bestShape = q;
            // The signed residual is kept, because the distance ratio below divides by its
            // difference from the mirrors' term.
            s.residual = r;
        }
    }

    const double q = s.bestShape;
    // The thin-lens power at Q*: -4n²G / ((Q² - 1)(n + 1) F1).
    s.power = quotient(-4 * n * n * g, (q * q - 1) * (n + 1) * mirrorFocal);
    // The rounded radii use the factor 0.975; meniscusRadii with another factor gives the bars'
    // radii.
    const std::array<double, 2> radii = meniscusRadii(s, n, kCorrectionFactor);
    s.r1 = roundedWorking(radii[0], 3);
    s.r2 = roundedWorking(radii[1], 3);

    const double w = terms.heightRatio(q);
    const double rc = quotient(-16 * n * n * g * g, (n * n - 1) * (n + 1) * square(q * q - 1));
    const double v = 1 - quotient(2 * n * n, (n * n - 1) * (q + 1));
    const double c = finite(square(q + 1) - w * terms.bracketA(q, w) * terms.bracketB(q, w) * v);
    // DP / F1 = (-distance term - c rc) / (r(Q*) - spherical term); a residual equal to the
    // mirrors' spherical term throws in quotient.
    s.distRatio = quotient(-mirrors.distance - c * rc, s.residual - mirrors.sphericalAberration);
    // Only this 2-decimal distance is shown; the design uses the unrounded F1 · distRatio until
    // the distance bar moves.
    s.distance = roundedWorking(mirrorFocal * s.distRatio, 2);
    return s;
}

std::array<double, 2> meniscusRadii(const MeniscusSolution& s, double index, double factor) {
    const double scale = 2 * (index - 1);
    return {quotient(scale, factor * (s.bestShape + 1) * s.power),
            quotient(scale, factor * (s.bestShape - 1) * s.power)};
}

MaksutovResult computeMaksutov(const MaksutovInputs& in) {
    // Checked before calculate, so this case carries its own message instead of the general one.
    if (in.thickness < 0) {
        MaksutovResult r;
        r.message = kNegativeThickness;
        return r;
    }
    return calculate<MaksutovResult>([&](MaksutovResult& r) {
        r.inputs = in;
        r.inputs.mirrorFocal = std::fabs(in.mirrorFocal);
        r.inputs.correctorDiameter = std::fabs(in.correctorDiameter);
        const double f1 = r.inputs.mirrorFocal;
        // A single mirror's default terms (1 and 2) with a fine step of 0.001.
        r.meniscus = solveMeniscus(f1, in.thickness, in.index, MirrorTerms{}, 0.001);
        // D1 = DC + DP Df / F1, 2 decimals, with Df as typed.
        r.mirrorDiameter = roundedWorking(
            r.inputs.correctorDiameter + r.meniscus.distance * quotient(in.fieldDiameter, f1), 2);
    });
}

LensSystem maksutovDesign(const MaksutovResult& r, const MeniscusIndices& indices,
                          const MaksutovTuning& tuning) {
    LensSystem lens;
    lens.SurfaceCount = 3;
    meniscusFaces(lens, r.meniscus, r.inputs.index, r.inputs.thickness, tuning, indices);
    // Until the distance bar moves, the meniscus stands at the unrounded distance.
    lens.Thickness[2] = tuning.distance == 0 ? r.inputs.mirrorFocal * r.meniscus.distRatio
                                             : roundedWorking(r.meniscus.distance + tuning.distance, 2);
    // The primary radius is -2 F1 plus the bar's millimetres; a bar position that brings it to
    // exactly 0 gives a flat mirror.
    lens.Radius[3] = flatIfZero(-2 * r.inputs.mirrorFocal + tuning.primaryRadius);
    lens.Thickness[3] = 0;
    setAir(lens, 3, -1.0);
    return lens;
}

double maksutovMirrorDiameter(const MaksutovResult& r, const LensSystem& design) {
    const double dc = r.inputs.correctorDiameter;
    // Uses the tuned mirror's focal length |R3| / 2 but the calculation's rounded DP, so a moved
    // distance bar leaves it unchanged; DC = 100, DP = 200, Df = 20 and R3 = -1000 give 2 (50 +
    // 200 · 10 / 500) = 108.
    return roundedWorking(2 * (dc / 2 + r.meniscus.distance * quotient(r.inputs.fieldDiameter / 2,
                                                                       std::fabs(design.Radius[3]) / 2)),
                          2);
}

PredesignHandover maksutovHandover(const MaksutovResult& r, const LensSystem& design, double mirrorDiameter,
                                   const CorrectorGlass& glass) {
    const double semi = r.inputs.correctorDiameter / 2;
    MeniscusDesign d;
    d.glassIndex = r.inputs.index;
    d.beamHalfDiameter = semi;
    d.halfField = r.inputs.fieldDiameter / 2;
    // The rows take the traced design's radii and thicknesses as they stand, written as plain
    // text.
    d.rows = {meniscusRow(MeniscusRowKind::Glass, semi, design.Radius[1], design.Thickness[1]),
              meniscusRow(MeniscusRowKind::ForwardAir, semi, design.Radius[2], design.Thickness[2]),
              meniscusRow(MeniscusRowKind::ReversedAir, mirrorDiameter / 2, design.Radius[3], 0)};
    return meniscusHandover(d, glass);
}

CassegrainStep computeCassegrainStep(const MakCassInputs& in) {
    return calculate<CassegrainStep>([&](CassegrainStep& c) {
        c.inputs = in;
        c.inputs.systemFocal = std::fabs(in.systemFocal);
        c.inputs.mirrorFocal = std::fabs(in.mirrorFocal);
        c.inputs.fieldDiameter = std::fabs(in.fieldDiameter);
        c.inputs.correctorDiameter = std::fabs(in.correctorDiameter);
        const double efl = c.inputs.systemFocal;
        const double f1 = c.inputs.mirrorFocal;
        const double e = in.backDistance;
        // m = EFL / F1; F1 = 0 throws here.
        const double m = quotient(efl, f1);
        c.magnification = m;
        // S = (m F1 - E) / (m + 1); EFL = 3000, F1 = 1000 and E = 200 give m = 3 and S = 2800 / 4
        // = 700.
        c.secondaryDist = roundedWorking(quotient(m * f1 - e, m + 1), 3);
        const double s = c.secondaryDist;
        // f2 = -(E + S) / (m - 1): in the same example -900 / 2 = -450; m = 1 throws in quotient.
        c.secondaryFocal = roundedWorking(quotient(-(e + s), m - 1), 3);
        c.mirrorDiameter = c.inputs.correctorDiameter;
        c.secondaryDiam =
            roundedWorking(quotient(s * c.inputs.fieldDiameter + (e + s) * c.mirrorDiameter, efl), 3);
        const double ratio = quotient(s, f1);
        const double pair = quotient(square(m + 1) * (m - 1), cube(m));
        // The pair's terms replace the single mirror's 1 and 2: in the example ratio = 0.7 and
        // pair = 32 / 27 = 1.1852, so the spherical term is 1 - 0.3 · 1.1852 = 0.6444 and the
        // distance term is 2/9 + 0.7 · 1.1852 = 1.0519.
        c.terms.sphericalAberration = finite(1 - (1 - ratio) * pair);
        c.terms.distance = finite(quotient(2, m * m) + ratio * pair);
    });
}

MakCassResult computeMakCassMeniscus(const CassegrainStep& cassegrain, double thickness, double index) {
    // An invalid first step stops here with the general message.
    if (!cassegrain.valid) {
        MakCassResult r;
        r.message = kFailure;
        return r;
    }
    if (thickness < 0) {
        MakCassResult r;
        r.message = kNegativeThickness;
        return r;
    }
    return calculate<MakCassResult>([&](MakCassResult& r) {
        r.cassegrain = cassegrain;
        r.thickness = thickness;
        r.index = index;
        const MakCassInputs& in = cassegrain.inputs;
        // Takes the pair's terms and a coarser fine step of 0.01.
        r.meniscus = solveMeniscus(in.mirrorFocal, thickness, index, cassegrain.terms, 0.01);
        r.mirrorDiameter = roundedWorking(
            in.correctorDiameter + r.meniscus.distance * quotient(in.fieldDiameter, in.mirrorFocal), 2);
        const double s = cassegrain.secondaryDist;
        // D2 is recomputed from the meniscus step's D1 to 2 decimals, with E as typed.
        r.secondaryDiam = roundedWorking(
            quotient(s * in.fieldDiameter + (in.backDistance + s) * r.mirrorDiameter, in.systemFocal), 2);
    });
}

LensSystem makCassDesign(const MakCassResult& r, const MeniscusIndices& indices,
                         const MaksutovTuning& tuning) {
    const CassegrainStep& c = r.cassegrain;
    LensSystem lens;
    lens.SurfaceCount = 5;
    meniscusFaces(lens, r.meniscus, r.index, r.thickness, tuning, indices);
    // The plane at the secondary stays with the secondary as the separation bar moves it; the
    // meniscus-to-primary distance is kept apart from it. DP has 2 decimals, S 3 and the bars move by
    // half millimetres, so rounding to 4 decimals only takes the binary noise out of the differences.
    const double separation = roundedWorking(-c.secondaryDist + tuning.separation / 2.0, 4);
    lens.Thickness[4] = separation;
    lens.Thickness[3] = -separation;
    // Thickness[2] + Thickness[3] is always DP plus the distance bar, so the separation bar moves
    // only the plane; with S = 700 and the bar at 0, the plane lies 700 before the primary, and
    // the light travels -700 back to the secondary.
    lens.Thickness[2] = roundedWorking(r.meniscus.distance + tuning.distance - lens.Thickness[3], 4);
    lens.Radius[3] = kZonalFlatRadius;
    setAir(lens, 3, 1.0);
    lens.Radius[4] = flatIfZero(-2 * c.inputs.mirrorFocal + tuning.primaryRadius);
    setAir(lens, 4, -1.0);
    // The secondary radius is 2 f2 plus its bar, flat when exactly 0; after it the light travels
    // forward again, so the air is +1.
    lens.Radius[5] = flatIfZero(2 * c.secondaryFocal + tuning.secondaryRadius);
    lens.Thickness[5] = 0;
    setAir(lens, 5, 1.0);
    return lens;
}

PredesignHandover makCassHandover(const MakCassResult& r, const LensSystem& design,
                                  const CorrectorGlass& glass) {
    const double semi = r.cassegrain.inputs.correctorDiameter / 2;
    const double secondary = r.secondaryDiam / 2;
    MeniscusDesign d;
    d.glassIndex = r.index;
    d.beamHalfDiameter = semi;
    // No halfField is set, so this hand-over writes no field.
    d.rows = {meniscusRow(MeniscusRowKind::Glass, semi, design.Radius[1], design.Thickness[1]),
              meniscusRow(MeniscusRowKind::ForwardAir, semi, design.Radius[2], design.Thickness[2]),
              meniscusRow(MeniscusRowKind::ForwardAir, secondary, 0, design.Thickness[3], kSurfaceObsScreen),
              meniscusRow(MeniscusRowKind::ReversedAir, r.mirrorDiameter / 2, design.Radius[4],
                          design.Thickness[4]),
              meniscusRow(MeniscusRowKind::ForwardAir, secondary, design.Radius[5], 0)};
    return meniscusHandover(d, glass);
}

} // namespace orvex::predesign
