/*
 * Evaluates the conics of the classic two-mirror forms from four terms built once per layout;
 * every division goes through quotient(), so m = 0, m = 1, a zero focal length, r = 0 or q = 0
 * throws instead of giving an infinity.
 */
#include "predesign/TwoMirrorConics.h"

#include "predesign/WizardNumbers.h"

namespace orvex::predesign {

double TwoMirrorTerms::aplanaticPrimary() const {
    return -(1 + quotient(t * q, r));
}

double TwoMirrorTerms::aplanaticSecondary() const {
    return -(p + quotient(t, r));
}

double TwoMirrorTerms::secondaryForSphericalPrimary() const {
    return quotient(1, q) - p;
}

// Example: m = 3 and sigma = 0.5 give p = (4/2)^2 = 4, q = r = 8 · 0.5 / 27 ≈ 0.148 and t = 2/9,
// so the aplanatic primary is -(1 + 0.222) ≈ -1.222.
TwoMirrorTerms twoMirrorTerms(double m, double separation, double primaryFocalLength) {
    const double sigma = quotient(separation, primaryFocalLength);
    TwoMirrorTerms terms;
    terms.p = square(quotient(m + 1, m - 1));
    terms.q = quotient(cube(m - 1) * (1 - sigma), cube(m));
    terms.r = quotient(cube(m - 1) * sigma, cube(m));
    terms.t = quotient(2, square(m));
    return terms;
}

} // namespace orvex::predesign
