#include "predesign/HoughtonCorrector.h"

#include "core/NumberText.h"
#include "predesign/WizardNumbers.h"

namespace orvex::predesign {

namespace {

// A lens whose front sag is below its back sag is negative and takes the typed centre thickness; any
// other one the edge thickness plus its sag difference (equal sags: the edge thickness itself).
std::string lensThickness(double front, double back, double positiveEdge, double negativeCentre) {
    if (front < back)
        return numtext::generalText(finite(negativeCentre), false);
    return decimalsText(front + positiveEdge - back, 3);
}

} // namespace

HoughtonCoefficients houghtonCoefficients(double n) {
    HoughtonCoefficients k;
    k.a = quotient(n + 2, n * square(n - 1));
    k.b = quotient(2 * (2 * n + 1), square(n - 1));
    k.c = quotient(2 * (n + 1), n * (n - 1));
    return k;
}

LensRadii houghtonRadii(double index, double focalLength, double x, double bending) {
    const double b = bending == 1 ? 1.000001 : bending;
    const double scale = finite(2 * (index - 1) * focalLength * x);
    return {roundedWorking(quotient(scale, b + 1), 3), roundedWorking(quotient(scale, b - 1), 3)};
}

double rimSag(double radius, double correctorDiameter) {
    const double dc = correctorDiameter;
    const double ratio = quotient(dc, 4 * radius);
    return quotient(dc * dc, 4 * radius * (1 + squareRoot(1 - ratio * ratio)));
}

HoughtonThicknesses houghtonThicknesses(double s1, double s2, double s3, double s4, double positiveEdge,
                                        double negativeCentre) {
    HoughtonThicknesses t;
    t.lens1 = lensThickness(s1, s2, positiveEdge, negativeCentre);
    t.gap = s2 > s3 ? decimalsText(s2 - s3, 3) : "0";
    t.lens2 = lensThickness(s3, s4, positiveEdge, negativeCentre);
    return t;
}

} // namespace orvex::predesign
