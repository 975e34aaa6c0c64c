#include "predesign/HoughtonCorrector.h"

#include "base/Errors.h"
#include "base/NumberText.h"
#include "predesign/WizardNumbers.h"

#include <cmath>

namespace orvex::predesign {

namespace {

std::string lensText(double thickness, bool negative) {
    return negative ? numtext::generalText(finite(thickness), false) : decimalsText(thickness, 3);
}

} // namespace

HoughtonCoefficients houghtonCoefficients(double n) {
    HoughtonCoefficients k;
    k.a = quotient(n + 2, n * square(n - 1));
    k.b = quotient(2 * (2 * n + 1), square(n - 1));
    k.c = quotient(2 * (n + 1), n * (n - 1));
    return k;
}

LensRadii houghtonRadii(double index, double focalLength, double x, double bending, double bendingForOne) {
    const double b = bending == 1 ? bendingForOne : bending;
    const double scale = finite(2 * (index - 1) * focalLength * x);
    return {roundedWorking(quotient(scale, b + 1), 3), roundedWorking(quotient(scale, b - 1), 3)};
}

double rimSag(double radius, double correctorDiameter) {
    const double dc = correctorDiameter;
    // A face curved tighter than the lens is wide does not reach its rim.
    if (radius != 0 && std::fabs(radius) < std::fabs(dc) / 2)
        throw OrvexError("A corrector radius is shorter than its semi-diameter");
    const double ratio = quotient(dc, 4 * radius);
    return quotient(dc * dc, 4 * radius * (1 + squareRoot(1 - ratio * ratio)));
}

// A lens whose front sag is below its back sag is negative and takes the typed centre thickness; any
// other one the edge thickness plus its sag difference (equal sags: the edge thickness itself). The
// lenses touch at the rim where the facing sags leave a gap, else on the axis.
HoughtonThicknessValues houghtonThicknessValues(double s1, double s2, double s3, double s4,
                                                double positiveEdge, double negativeCentre) {
    if (positiveEdge < 0 || negativeCentre < 0)
        throw OrvexError("A corrector thickness cannot be negative");
    HoughtonThicknessValues v;
    v.negative1 = s1 < s2;
    v.lens1 = v.negative1 ? negativeCentre : finite(s1 + positiveEdge - s2);
    v.negative2 = s3 < s4;
    v.lens2 = v.negative2 ? negativeCentre : finite(s3 + positiveEdge - s4);
    v.gap = s2 > s3 ? finite(s2 - s3) : 0.0;
    return v;
}

HoughtonThicknesses houghtonThicknesses(double s1, double s2, double s3, double s4, double positiveEdge,
                                        double negativeCentre) {
    const HoughtonThicknessValues v = houghtonThicknessValues(s1, s2, s3, s4, positiveEdge, negativeCentre);
    HoughtonThicknesses t;
    t.lens1 = lensText(v.lens1, v.negative1);
    t.gap = v.gap > 0 ? decimalsText(v.gap, 3) : "0";
    t.lens2 = lensText(v.lens2, v.negative2);
    return t;
}

} // namespace orvex::predesign
