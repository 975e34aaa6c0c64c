/*
 * Computes the PSF of each small tile and the numbers that place it. Engine runs report a failure
 * in the tile instead of throwing. The other functions give single-precision wavelength data, the
 * view rectangle at a zoom, pixel-grid segments, through-focus distances and captions, and the
 * total-field scale.
 */
#include "analysis/mtf/PsfTiles.h"

#include "analysis/wavefront/OpdGridTrace.h"
#include "base/Errors.h"
#include "core/LensSystemAccess.h"
#include "base/NumberText.h"

#include <algorithm>
#include <cmath>

namespace orvex::mtf {

PsfTile computePsfTile(const LensSystem& lens, const ParaxialData& paraxial, const SurfaceIndices& index,
                       const PsfRunSettings& settings, PsfWork& work, Progress& progress) {
    PsfTile tile;
    try {
        // A copy of the settings with statistics off and the image plane on. The sampling still
        // uses the caller's wavelength.
        PsfRunSettings run = settings;
        run.variant.statistics = false;
        run.variant.imagePlane = true;
        PsfRun result = ComputeDiffractionPsf(lens, paraxial, index, nullptr, run, work, progress);
        tile.range = psfRange(result.map);
        tile.sampling = psfSampling(settings.wavelengthMm, imageSpaceNA(lens, paraxial, index),
                                    result.gridCount, result.map.size);
        tile.map = std::move(result.map);
        tile.valid = true;
    } catch (const OrvexError& error) {
        // A fresh tile drops anything set before the failure. Only OrvexError is caught.
        tile = PsfTile();
        tile.status = error.what();
    }
    return tile;
}

TileWavelength tileWavelength(const LensSystem& lens, int k) {
    const SurfaceIndices& design = indexArray(lens, k);
    TileWavelength w;
    // Element 0 is 1, and each surface's index passes through float.
    w.index[0] = 1;
    for (int s = 1; s <= lens.SurfaceCount; ++s)
        w.index[s] = static_cast<float>(design[s]);
    w.wavelengthMm = static_cast<float>(wavefront::opdWavelengthMm(lens, k));
    return w;
}

TileView psfTileView(int N, double zoom) {
    // N = 64 at zoom 2 gives z = 0.5, half = 32 and corners 16, 16, 47, 47. A negative zoom swaps
    // the sides.
    const double z = static_cast<float>(1 / zoom);
    const double half = N / 2.0;
    return {half - z * half, half - z * half, half + z * half - 1, half + z * half - 1};
}

std::vector<TileSegment> psfTilePixelGrid(double pixelMicrons, double patchSizeMm, int N) {
    std::vector<TileSegment> segments;
    if (!(pixelMicrons > 0) || !(patchSizeMm > 0))
        return segments;
    // s, the pixel side in samples, sets the segment length, while the origins step by the rounded
    // m. 10 microns on a 0.32 mm patch of 64 samples gives s = 2 and 32 x 32 origins.
    const double s = pixelMicrons / 1000 / patchSizeMm * N;
    const double m = std::nearbyint(s);
    if (!(m >= 1))
        return segments;
    // A pixel wider than the tile is one pixel at its corner; the step stays a whole number that
    // the loop can add without overflow.
    const int step = m < N ? static_cast<int>(m) : std::max(N, 1);
    for (int i = 0; i <= N - 1; i += step)
        for (int j = 0; j <= N - 1; j += step) {
            segments.push_back(
                {static_cast<double>(j), static_cast<double>(i), j + s, static_cast<double>(i)});
            segments.push_back({j + s, static_cast<double>(i), j + s, i + s});
        }
    return segments;
}

std::array<double, 5> throughFocusDistances(double centreMm, double stepMm) {
    std::array<double, 5> distance{};
    // Centre 50 with step 1 gives 49, 49.5, 50, 50.5 and 51; the last value comes from four
    // additions.
    double d = centreMm - stepMm;
    for (double& column : distance) {
        column = d;
        d = d + stepMm / 2;
    }
    return distance;
}

std::array<std::string, 5> throughFocusCaptions(double referenceBflMm, double stepMm) {
    return {numtext::fixedText(-stepMm, 3), numtext::fixedText(-stepMm / 2, 3),
            numtext::fixedText(referenceBflMm, 3), numtext::fixedText(stepMm / 2, 3),
            numtext::fixedText(stepMm, 3)};
}

double totalFieldHalf(const LensSystem& lens, double typedY, double typedX) {
    // Equal magnitudes take Y, and the typed values only choose the axis.
    return 0.7071 * (std::abs(typedX) > std::abs(typedY) ? lens.FieldX4 : lens.FieldY4);
}

} // namespace orvex::mtf
