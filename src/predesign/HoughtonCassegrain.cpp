/*
 * Computes the two Houghton-Cassegrain wizards and builds the seven-surface hand-over of one of
 * their designs. Both calculations start from the shared Cassegrain pair (m, S, f2 and the common
 * texts). They then derive the corrector's lens power and bending from the glass's Houghton
 * coefficients, turn them into four radii through houghtonRadii, and size the mirrors from the
 * field. The calculate wrapper turns NoRealRoot into kHoughtonImpossible and any std::exception
 * into the generic failure. In both cases it empties the designs but keeps the common texts
 * already set.
 */
#include "predesign/HoughtonCassegrain.h"

#include "base/Errors.h"
#include "predesign/HoughtonCorrector.h"
#include "predesign/WizardNumbers.h"

#include <cmath>
#include <exception>

namespace orvex::predesign {

namespace {

constexpr const char* kFailure = "Data Input ERROR!";

// A root the quadratic does not have: the calculation stops with its own message.
struct NoRealRoot {};

// The Cassegrain pair common to both wizards: S and f2 to 3 decimals, their texts in the order shown.
double cassegrainPair(const HoughtonCassInputs& in, HoughtonCassResult& r) {
    r.primaryFocal = std::fabs(in.primaryFocal);
    r.correctorDiameter = in.correctorDiameter;
    r.index = in.index;
    const double f1 = r.primaryFocal;
    const double e = in.backDistance;
    const double m = quotient(in.systemFocal, f1);
    // With m = EFL / F1, S = (m F1 - E) / (m + 1) and f2 = -(S + E) / (m - 1). For example, EFL
    // 3000, F1 1000 and E 200 give m = 3, S = 700 and f2 = -450. The texts are then -900.000 for
    // the secondary radius and 900.000 for S + E.
    r.secondaryDist = roundedWorking(quotient(m * f1 - e, m + 1), 3);
    const double s = r.secondaryDist;
    r.secondaryFocal = roundedWorking(quotient(-(s + e), m - 1), 3);
    r.secondaryRadiusText = decimalsText(2 * r.secondaryFocal, 3);
    r.separationText = decimalsText(-s, 3);
    r.magnificationText = decimalsText(m, 3);
    r.backFocalText = decimalsText(s + e, 3);
    r.apertureRatioText = decimalsText(quotient(in.systemFocal, in.correctorDiameter), 2);
    r.primaryRadiusText = decimalsText(-2 * f1, 3);
    return m;
}

void setRadii(HoughtonCassDesign& d, const LensRadii& first) {
    // The second lens is the first one reversed, so R3 = -R1 and R4 = -R2.
    d.radii = {first.r1, first.r2, -first.r1, -first.r2};
    for (std::size_t i = 0; i < 4; ++i)
        d.radiusTexts[i] = decimalsText(d.radii[i], 3);
}

// D1 from the corrector's aperture widened by the field over DP, D2 from D1, and their texts.
void setDiameters(HoughtonCassDesign& d, const HoughtonCassInputs& in, double s, int primaryDecimals) {
    const double efl = in.systemFocal;
    // D1 = DC + Df·DP / EFL and D2 = (D1 (S + E) + Df·S) / EFL. For example, DC 200, Df 30, DP
    // 1000, EFL 3000, S 700 and E 200 give D1 = 210 and D2 = 70, an obstruction of 33.33 %.
    d.primaryDiam =
        roundedWorking(in.correctorDiameter + quotient(in.fieldDiameter * d.correctorDistance, efl), 2);
    d.secondaryDiam =
        roundedWorking(quotient(d.primaryDiam * (s + in.backDistance) + in.fieldDiameter * s, efl), 3);
    d.primaryDiamText = decimalsText(d.primaryDiam, primaryDecimals);
    d.secondaryDiamText = decimalsText(d.secondaryDiam, 2);
    d.obstructionText = decimalsText(quotient(100 * d.secondaryDiam, d.primaryDiam), 2);
}

template <class Steps> HoughtonCassResult calculate(Steps steps) {
    HoughtonCassResult r;
    try {
        steps(r);
        r.valid = true;
    } catch (const NoRealRoot&) {
        // NoRealRoot does not derive from std::exception, so it needs its own catch. In both
        // failure cases the half-filled designs are reset, while the common texts set before the
        // failure remain.
        r.designs = {};
        r.message = kHoughtonImpossible;
    } catch (const std::exception&) {
        r.designs = {};
        r.message = kFailure;
    }
    return r;
}

} // namespace

HoughtonCassResult computeHoughtonCassegrain(const HoughtonCassInputs& in) {
    return calculate([&](HoughtonCassResult& r) {
        const double m = cassegrainPair(in, r);
        const double f1 = r.primaryFocal;
        // With k = S / F1 and x = DP / F1, the corrector's distance solves a x² - 2 b x + c = 0,
        // whose roots are (b ± √(b² - a c)) / a.
        const double k = quotient(r.secondaryDist, f1);
        const double pair = quotient(square(m + 1) * (m - 1), cube(m));
        const double a = finite(1 - pair * (1 - k));
        const double b = finite(quotient(2, m * m) + pair * k);
        const double c = finite(quotient(4 * (m - k), m * m * (1 - k)) - quotient(pair * k * k, 1 - k));
        const double discriminant = finite(b * b - a * c);
        if (discriminant < 0)
            throw NoRealRoot{};
        const HoughtonCoefficients glass = houghtonCoefficients(r.index);
        const double n = r.index;
        // The minus root becomes design 0 (compact) and the plus root becomes design 1
        // (non-compact).
        const double roots[] = {quotient(b - std::sqrt(discriminant), a),
                                quotient(b + std::sqrt(discriminant), a)};
        for (std::size_t i = 0; i < 2; ++i) {
            HoughtonCassDesign& d = r.designs[i];
            const double x = roots[i];
            d.correctorDistance = roundedWorking(x * f1, 3);
            d.distanceText = plainText(d.correctorDistance);
            // Here x a - b equals -√discriminant for design 0 and +√discriminant for design 1. So
            // both the lens term and the bending, which is proportional to -(x a - b)·lens², flip
            // sign between the two designs.
            const double lens = quotient((x * a - b) * (2 * glass.a - glass.b), glass.c * a);
            const double bending = quotient((b - x * a) * lens * lens, 2 * glass.c);
            // Only the compact bending is kept off 1; the non-compact one is its negative.
            setRadii(d, houghtonRadii(n, f1, lens, bending, i == 0 ? 1.00001 : 1.0));
            // setDiameters reads d.correctorDistance, so it must run after that distance is set
            // above.
            setDiameters(d, in, r.secondaryDist, 2);
        }
    });
}

HoughtonCassResult computeHoughtonCassegrainAspheric(const HoughtonCassInputs& in) {
    return calculate([&](HoughtonCassResult& r) {
        const double f1 = std::fabs(in.primaryFocal);
        const double p = quotient(in.correctorDistance, f1);
        const double m = cassegrainPair(in, r);
        // Every term is normalised by F1: p = DP / F1 and s = S / F1. The conic then follows from
        // an equation that is linear in K.
        const double s = quotient(r.secondaryDist, f1);
        const double mirrors = quotient(cube(m - 1), cube(m));
        const double A = square(quotient(m + 1, m - 1));
        const double G = finite(mirrors * (1 - s));
        const double H = finite(mirrors * s);
        const double U = quotient(2, m * m);
        const double V = quotient(4 * (m - s), m * m * (1 - s));
        const double W = quotient(mirrors * s * s, 1 - s);
        const HoughtonCoefficients glass = houghtonCoefficients(r.index);
        const double n = r.index;
        const double lensTerm = 2 * glass.a - glass.b;

        HoughtonCassDesign& secondary = r.designs[0];
        secondary.correctorDistance = in.correctorDistance;
        // The number 6 or 7 names the hand-over row that receives the conic: 7 is the secondary
        // and 6 is the primary.
        secondary.asphericSurface = 7;
        // k2 is rounded to 5 decimals before it enters x and the bending, so the radii belong to
        // the conic that is shown.
        const double k2 =
            roundedWorking(quotient(p * p - p * p * A * G - 2 * p * U - 2 * p * A * H + V - A * W,
                                    p * p * G + 2 * p * H + W),
                           5);
        secondary.conic = k2;
        const double x = quotient((A * H + U + k2 * H - p * (1 - k2 * G - A * G)) * lensTerm,
                                  glass.c * (k2 * G + A * G - 1));
        const double bending = quotient(cube(x) * (k2 * G + A * G - 1), 2 * lensTerm);
        setRadii(secondary, houghtonRadii(n, f1, x, bending, 1.00001));
        secondary.conicText = fullPrecisionText(k2);

        setDiameters(secondary, in, r.secondaryDist, 2);

        HoughtonCassDesign& primary = r.designs[1];
        primary.correctorDistance = in.correctorDistance;
        primary.asphericSurface = 6;
        // The diameters depend only on the inputs, S and the corrector distance typed into DP, not
        // on the conic. Design 1 therefore takes design 0's numbers.
        primary.primaryDiam = secondary.primaryDiam;
        primary.secondaryDiam = secondary.secondaryDiam;
        const double k1 =
            roundedWorking(quotient(p * p * A * G + 2 * p * U + 2 * p * A * H - V + A * W - p * p, p * p), 5);
        primary.conic = k1;
        const double x1 =
            quotient((A * H + U + p * A * G - p * k1 - p) * lensTerm, glass.c * (A * G - k1 - 1));
        double bending1 = quotient(cube(x1) * (A * G - k1 - 1), 2 * lensTerm);
        // A zero bending is replaced by 0.00001 before it reaches houghtonRadii.
        if (bending1 == 0)
            bending1 = 0.00001;
        // A bending of exactly 1 has no finite back radius here: it fails as a division by zero.
        setRadii(primary, houghtonRadii(n, f1, x1, bending1, 1.0));
        primary.conicText = fullPrecisionText(k1);
    });
}

PredesignHandover houghtonCassHandover(const HoughtonCassResult& r, int which, const CorrectorGlass& glass,
                                       double positiveEdge, double negativeCentre, bool fixedDecimals) {
    // Only design 0 or 1 of a valid result can be handed over.
    if (!r.valid || which < 0 || which > 1)
        throw IndexOutOfRangeError("No design to hand over");
    const HoughtonCassDesign& d = r.designs[static_cast<std::size_t>(which)];
    const double dc = r.correctorDiameter;
    const double s1 = rimSag(d.radii[0], dc);
    const double s2 = rimSag(d.radii[1], dc);
    // The rim sags of R1 and R2 are taken over DC. The reversed second lens has the negated sags,
    // and both are combined with the positive lens's edge thickness and the negative lens's centre
    // thickness.
    const HoughtonThicknessValues t = houghtonThicknessValues(s1, s2, -s1, -s2, positiveEdge, negativeCentre);
    const auto thickness = [&](double v) {
        // With fixedDecimals the thickness text always has 5 decimals; otherwise the value is
        // rounded to 5 places and written at full precision.
        return fixedDecimals ? decimalsText(v, 5) : fullPrecisionText(roundedWorking(v, 5));
    };

    const std::string semi = plainText(dc / 2);
    const std::string secondarySemi = plainText(d.secondaryDiam / 2);
    const double s = r.secondaryDist;
    MeniscusDesign design;
    design.glassIndex = r.index;
    design.beamHalfDiameter = dc / 2;
    // Surface 4's thickness, DP - S, reaches the screen at the secondary's position. The screen's
    // thickness S reaches the primary, and the reversed primary's -S returns to the secondary. The
    // conic goes only to the mirror named by asphericSurface; the other mirror stays a sphere, and
    // both are spheres when asphericSurface is 0.
    design.rows = {
        {MeniscusRowKind::Glass, semi, plainText(d.radii[0]), thickness(t.lens1)},
        {MeniscusRowKind::ForwardAir, semi, plainText(d.radii[1]), thickness(t.gap)},
        {MeniscusRowKind::Glass, semi, plainText(d.radii[2]), thickness(t.lens2)},
        {MeniscusRowKind::ForwardAir, semi, plainText(d.radii[3]), plainText(d.correctorDistance - s)},
        {MeniscusRowKind::ForwardAir, secondarySemi, "0", plainText(s), kSurfaceObsScreen},
        {MeniscusRowKind::ReversedAir, plainText(d.primaryDiam / 2), plainText(-2 * r.primaryFocal),
         plainText(-s), d.asphericSurface == 6 ? kSurfaceConic : kSurfaceSphere, d.conic},
        {MeniscusRowKind::ForwardAir, secondarySemi, plainText(2 * r.secondaryFocal), std::nullopt,
         d.asphericSurface == 7 ? kSurfaceConic : kSurfaceSphere, d.conic}};
    return meniscusHandover(design, glass);
}

} // namespace orvex::predesign
