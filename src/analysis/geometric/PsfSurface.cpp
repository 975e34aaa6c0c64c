/*
 * Turns a PSF histogram into coloured quadrilaterals for an isometric view. PlotIsometricPsf
 * builds one rotation matrix from the three view angles in degrees. It lifts each grid corner to a
 * height proportional to its count over emax and rotates it, then colours each cell by the band of
 * its count. The caller draws the quads in the returned order.
 */
#include "analysis/geometric/PsfSurface.h"

#include "analysis/geometric/TraceSetup.h"

#include <algorithm>
#include <cmath>

namespace orvex::psf_surface {

namespace {

constexpr std::int32_t kWhite = 0xFFFFFF;
constexpr std::int32_t kBlack = 0;
constexpr double kHeight = 15; // picture units of the tallest cell
// Column j sits at x = j - kHalf and row i at z = i - kHalf, so the grid is centred on the view's
// origin.
constexpr int kHalf = kPsfCells / 2;

// Packs red into the low byte: rgb(0, 100, 250) equals kGroundColour. Each channel is clamped to
// 0..255 and rounded.
std::int32_t rgb(double r, double g, double b) {
    auto c = [](double v) { return static_cast<std::int32_t>(std::lround(std::clamp(v, 0.0, 255.0))); };
    return c(r) + c(g) * 256 + c(b) * 65536;
}

} // namespace

ViewMatrix SetPsfViewRotation(double alpha, double beta, double gamma) {
    const double ca = std::cos(alpha), sa = std::sin(alpha);
    const double cb = std::cos(beta), sb = std::sin(beta);
    const double cg = std::cos(gamma), sg = std::sin(gamma);
    ViewMatrix view;
    view.m = {{{cb * cg, sa * sb * cg + ca * sg, sa * sg - ca * sb * cg},
               {-cb * sg, ca * cg - sa * sb * sg, ca * sb * sg + sa * cg},
               {sb, -sa * cb, ca * cb}}};
    return view;
}

ViewPoint RotatePsfPoint(const ViewMatrix& view, double X, double Y, double Z) {
    const auto& m = view.m;
    return {m[0][0] * X + m[0][1] * Y + m[0][2] * Z, m[1][0] * X + m[1][1] * Y + m[1][2] * Z,
            m[2][0] * X + m[2][1] * Y + m[2][2] * Z};
}

std::int32_t bandColour(double e, double emax) {
    // The band width is rounded to single precision; a band of 0 or less gives a dark blue.
    const double band = static_cast<float>(emax / 5);
    if (band <= 0)
        return rgb(0, 0, 50);
    // emax = 100 gives band 20, so e = 45 gives k = 3 and t = 63.75, which is rgb(0, 255, 191). e
    // = 0 gives ceil 0, which is clamped to band 1.
    const int k = std::clamp(static_cast<int>(std::ceil(e / band)), 1, 5);
    const double t = 255 * (e - (k - 1) * band) / band;
    switch (k) {
    case 1:
        return rgb(0, 0, std::min(255.0, 255 * e / band + 50));
    case 2:
        return rgb(0, t, 255);
    case 3:
        return rgb(0, 255, 255 - t);
    case 4:
        return rgb(t, 255, 0);
    default:
        return rgb(255, 255 - t, 0);
    }
}

std::int32_t backgroundColour(const PsfView& view) {
    return view.whiteBackground ? kWhite : kBlack;
}

std::vector<PsfQuad> PlotIsometricPsf(const PsfHistogram& histogram, const PsfView& view) {
    std::vector<PsfQuad> quads;
    const double emax = histogram.emax;
    // The negated test also returns nothing for a NaN emax.
    if (!(emax > 0))
        return quads;
    const ViewMatrix matrix =
        SetPsfViewRotation(degreesToRadians(view.alphaDegrees), degreesToRadians(view.betaDegrees),
                           degreesToRadians(view.gammaDegrees));
    auto E = [&histogram](int i, int j) {
        return histogram.count[static_cast<std::size_t>(i)][static_cast<std::size_t>(j)];
    };
    auto corner = [&](int i, int j) {
        // The height is negated because picture y grows downwards; a count of emax rises 15 units.
        return RotatePsfPoint(matrix, j - kHalf, -kHeight * E(i, j) / emax, i - kHalf);
    };
    quads.reserve(static_cast<std::size_t>(kPsfCells * (kPsfCells - 1)));
    for (int i = 1; i <= kPsfCells; ++i)
        for (int j = 1; j < kPsfCells; ++j) {
            // A cell is ground only when all four corner counts are 0.
            const bool ground = E(i, j) == 0 && E(i, j + 1) == 0 && E(i + 1, j) == 0 && E(i + 1, j + 1) == 0;
            const std::int32_t colour = ground ? kGroundColour : bandColour(E(i, j), emax);
            PsfQuad quad;
            quad.corners = {corner(i, j), corner(i, j + 1), corner(i + 1, j + 1), corner(i + 1, j)};
            // Solid draws black outlines over filled cells; otherwise the band colour outlines
            // cells filled with the background.
            quad.pen = view.solid ? kBlack : colour;
            quad.fill = view.solid ? colour : backgroundColour(view);
            quads.push_back(quad);
        }
    return quads;
}

} // namespace orvex::psf_surface
