/*
 * Builds the optimiser's weighted pupil ray sets, either a square lattice or grid, or rings at
 * quadrature nodes on six arms, chosen by distribution and density. Each builder fills samples
 * from index 1 upward through add, leaving sample 0 untouched. The square sets then share equal
 * weights, while each ring ray takes its node's weight divided by 12. A density other than default
 * or higher gives an empty set.
 */
#include "optimize/OptimizerRaySets.h"

#include <cmath>
#include <span>

namespace orvex {

namespace {

constexpr double kPi = 3.14159265358979;

void add(OptimizerRaySet& set, double x, double y, float weight) {
    // Count is raised before it is used, so the first sample lands at index 1 and index 0 is never
    // written here.
    const int k = ++set.Count;
    set.PupilX[k] = x;
    set.PupilY[k] = y;
    set.PupilWeight[k] = weight;
}

void equalWeights(OptimizerRaySet& set) {
    // With Count 0 the loop does not run, so an empty set never divides by zero.
    for (int k = 1; k <= set.Count; ++k)
        set.PupilWeight[k] = static_cast<float>(1.0 / set.Count);
}

// Nodes on [-1, 1] and their weights, as the optimiser has always held them (rounded).
struct Quadrature {
    std::span<const double> nodes;
    std::span<const double> weights;
};

constexpr double kGaussDefaultT[] = {-0.7745966692, 0, 0.7745966692};
constexpr double kGaussDefaultG[] = {0.555555, 0.888888, 0.555555};
constexpr double kGaussHigherT[] = {-0.8611363116, -0.3399810436, 0.3399810436, 0.8611363116};
constexpr double kGaussHigherG[] = {0.3478548451, 0.6521451549, 0.6521451549, 0.3478548451};
constexpr double kRadauDefaultT[] = {-1, -0.575319, 0.181066, 0.822824};
constexpr double kRadauDefaultG[] = {0.125, 0.657689, 0.776387, 0.440924};
constexpr double kRadauHigherT[] = {-1, -0.72048, -0.167181, 0.446314, 0.885792};
constexpr double kRadauHigherG[] = {0.08, 0.446208, 0.623653, 0.562712, 0.287427};
constexpr double kLobattoDefaultT[] = {-1, -0.447213595, 0.447213595, 1};
constexpr double kLobattoDefaultG[] = {0.1666666666, 0.8333333333, 0.8333333333, 0.1666666666};
constexpr double kLobattoHigherT[] = {-1, -0.654654, 0, 0.654654, 1};
constexpr double kLobattoHigherG[] = {0.1, 0.544444444, 0.71111111, 0.54444444, 0.1};

// Each node gives one ring of six rays, so the three-node default Gauss table yields 18 rays and
// the five-node higher Radau table 30.
OptimizerRaySet ringSet(double R, double e, int density, Quadrature defaults, Quadrature higher) {
    OptimizerRaySet set;
    if (density != kRayDensityDefault && density != kRayDensityHigher)
        return set;
    const Quadrature& q = density == kRayDensityDefault ? defaults : higher;
    for (std::size_t k = 0; k < q.nodes.size(); ++k) {
        // Nodes are taken in the squared radius so that equal steps of t sweep equal areas.
        const double rho = std::sqrt(e * e + (1 - e * e) * (1 + q.nodes[k]) / 2);
        const float weight = static_cast<float>(q.weights[k] / 12);
        for (int arm = 0; arm < 6; ++arm) {
            // The six arms lie at 30, 90, 150, 210, 270 and 330 degrees.
            const double theta = (30.0 + 60.0 * arm) * kPi / 180;
            add(set, R * rho * std::cos(theta), R * rho * std::sin(theta), weight);
        }
    }
    return set;
}

} // namespace

OptimizerRaySet OptBuildSquareRaySet(double R, double e, int density) {
    OptimizerRaySet set;
    if (density == kRayDensityDefault) {
        // GridHalf 2 marks the default lattice; the higher grid and every ring set leave it 0.
        set.GridHalf = 2;
        // Lattice nodes are chosen by their whole-number indices, so a radius that is not exactly
        // representable keeps its rim points.
        for (int row = 2; row >= -2; --row)
            for (int column = -2; column <= 2; ++column)
                if (row * row + column * column <= 4)
                    add(set, R * column / 2, R * row / 2, 0);
    } else if (density == kRayDensityHigher) {
        // For j and k from 1 to 8, u and v run from 0.875 down to -0.875 in steps of 0.25, the
        // cell centres of an 8 x 8 grid over [-1, 1]. The corner cell (0.875, 0.875) has r2 =
        // 1.53, so it is dropped.
        for (int j = 1; j <= 8; ++j) {
            for (int k = 1; k <= 8; ++k) {
                const double v = 1.125 - 0.25 * j;
                const double u = 1.125 - 0.25 * k;
                const double r2 = u * u + v * v;
                if (r2 <= 1 && r2 >= e * e)
                    add(set, R * u, R * v, 0);
            }
        }
    }
    // This runs for an unknown density too, where the set is empty.
    equalWeights(set);
    return set;
}

OptimizerRaySet OptBuildGaussRaySet(double R, double e, int density) {
    return ringSet(R, e, density, {kGaussDefaultT, kGaussDefaultG}, {kGaussHigherT, kGaussHigherG});
}

OptimizerRaySet OptBuildRadauRaySet(double R, double e, int density) {
    return ringSet(R, e, density, {kRadauDefaultT, kRadauDefaultG}, {kRadauHigherT, kRadauHigherG});
}

OptimizerRaySet OptBuildLobattoRaySet(double R, double e, int density) {
    return ringSet(R, e, density, {kLobattoDefaultT, kLobattoDefaultG}, {kLobattoHigherT, kLobattoHigherG});
}

OptimizerRaySet OptBuildRaySet(RayDistribution distribution, double R, double e, int density) {
    switch (distribution) {
    case RayDistribution::Gaussian:
        return OptBuildGaussRaySet(R, e, density);
    case RayDistribution::Radau:
        return OptBuildRadauRaySet(R, e, density);
    case RayDistribution::Lobatto:
        return OptBuildLobattoRaySet(R, e, density);
    case RayDistribution::Square:
        break;
    }
    // RayDistribution::Square and any value outside the enum both fall through to the square set.
    return OptBuildSquareRaySet(R, e, density);
}

} // namespace orvex
