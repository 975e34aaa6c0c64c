#pragma once

namespace orvex {

/// Direction cosines of a chief ray, N along the axis, M along Y, L along X.
struct ChiefDirection {
    double N = 1;
    double M = 0;
    double L = 0;
};

} // namespace orvex
