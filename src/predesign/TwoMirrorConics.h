#pragma once

// The third-order terms of a two-mirror telescope from which the Cassegrain, Gregorian and Couder wizards
// take their conic constants, for a secondary of magnification m and sigma = S / F1, the mirrors'
// separation over the primary's focal length.
namespace orvex::predesign {

struct TwoMirrorTerms {
    double p = 0; // ((m + 1) / (m - 1))^2
    double q = 0; // (m - 1)^3 (1 - sigma) / m^3
    double r = 0; // (m - 1)^3 sigma / m^3
    double t = 0; // 2 / m^2

    /// The secondary's conic behind a paraboloidal primary: -p.
    double secondaryForParaboloid() const { return -p; }
    /// The primary's conic in front of a spherical secondary: p q - 1.
    double primaryForSphericalSecondary() const { return p * q - 1; }
    /// The aplanatic primary's conic: -(1 + t q / r). Throws as quotient() does.
    double aplanaticPrimary() const;
    /// The aplanatic secondary's conic: -(p + t / r). Throws as quotient() does.
    double aplanaticSecondary() const;
    /// The secondary's conic behind a spherical primary: 1 / q - p. Throws as quotient() does.
    double secondaryForSphericalPrimary() const;
};

/// The terms of magnification m with the mirrors `separation` apart and a primary of focal length
/// primaryFocalLength (lens units). Throws DivisionByZeroError or OverflowError as quotient() does.
TwoMirrorTerms twoMirrorTerms(double m, double separation, double primaryFocalLength);

} // namespace orvex::predesign
