/*
 * Builds a simulated colour picture of a point source from four diffraction PSFs.
 * indicesAtColourWavelengths gives each surface's index at the four colour wavelengths, and those
 * indices are passed to the later steps. colourPsfs runs colourPsf once per colour, and each
 * result is resampled to the green's pitch. colourPicture scales all four planes by one common
 * range and mixes them into clamped RGB, and colourImageOf adds the green sample pitch.
 * computeColourImage chains the PSF and picture steps and turns any OrvexError into a status text.
 */
#include "analysis/mtf/ColourImage.h"

#include "analysis/geometric/ChromaticFocalShift.h"
#include "analysis/mtf/PsfPictures.h"
#include "base/Errors.h"

#include <algorithm>
#include <cmath>

namespace orvex::mtf {

namespace {

// Half the pupil grid side, so each colour run uses a 64 x 64 pupil; it also enters the picture's
// sample pitch.
constexpr int kColourGridHalf = 32;

} // namespace

ColourIndices indicesAtColourWavelengths(const LensSystem& lens, const glass::GlassRegisters& environment) {
    ColourIndices colours;
    // Every surface is checked before any index is computed, so the warning comes back with all
    // index arrays still zero.
    for (int s = 1; s <= lens.SurfaceCount; ++s)
        if (lens.Medium[s] == MediumCode::Direct && lens.WLCount < 3) {
            colours.directWarning = true;
            return colours;
        }
    // The lookups get a local copy of the registers, so the const environment is never handed on.
    glass::GlassRegisters registers = environment;
    for (int k = 1; k <= 4; ++k) {
        SurfaceIndices& index = colours.index[static_cast<std::size_t>(k)];
        // Element 0 is the object space, taken as index 1.
        index[0] = 1;
        for (int s = 1; s <= lens.SurfaceCount; ++s)
            index[s] =
                indexAtWavelength(lens, registers, s, kColourWavelengthsUm[static_cast<std::size_t>(k)]);
    }
    return colours;
}

std::array<int, 3> colourSum(double v1, double v2, double v3, double v4) {
    // Violet adds to both red and blue. For example, v3 = 1 and v4 = 0.5 give red = 225 + 21 =
    // 246, and v1 = 1 gives green = 255.
    return {roundHalfEvenToInt(225 * v3) + roundHalfEvenToInt(42 * v4), roundHalfEvenToInt(255 * v1),
            roundHalfEvenToInt(225 * v2) + roundHalfEvenToInt(46 * v4)};
}

ColourImage colourPicture(const std::array<PsfMap, 5>& colours) {
    ColourImage image;
    image.valid = true;
    image.size = colours[1].size;
    // The floor and peak are shared across the four colours, so the colours keep their relative
    // brightness.
    float floor = 1e15f;
    float peak = 0;
    for (int k = 1; k <= 4; ++k) {
        const PsfRange r = psfRange(colours[static_cast<std::size_t>(k)]);
        floor = std::min(floor, r.floor);
        peak = std::max(peak, r.peak);
    }
    const double range = peak - floor;
    image.rgb.assign(colours[1].value.size(), {0, 0, 0});
    // When the planes are flat, or the range is NaN, the picture stays black instead of dividing
    // by a zero range.
    if (!(range > 0))
        return image; // a dark picture
    for (std::size_t c = 0; c < image.rgb.size(); ++c) {
        // Samples are divided by the range without subtracting the floor. For example, a green
        // sample equal to a range of 2 gives v1 = 1, hence 255.
        const std::array<int, 3> sum = colourSum(colours[1].value[c] / range, colours[2].value[c] / range,
                                                 colours[3].value[c] / range, colours[4].value[c] / range);
        for (std::size_t p = 0; p < 3; ++p)
            image.rgb[c][p] = std::clamp(sum[p], 0, 255);
    }
    return image;
}

PsfMap colourPsf(const LensSystem& lens, const ParaxialData& paraxial, const ColourIndices& colours, int k,
                 double fieldY, double fieldX, double imageDistanceMm, double imageRadiusMm, PsfWork& work,
                 Progress& progress) {
    const double green = kColourWavelengthsUm[1];
    const float wavelengthUm = kColourWavelengthsUm[static_cast<std::size_t>(k)];
    SurfaceIndices index;
    for (int s = 0; s <= lens.SurfaceCount; ++s)
        index[s] = static_cast<float>(colours.index[static_cast<std::size_t>(k)][s]);
    PsfRunSettings run;
    run.gridHalf = kColourGridHalf;
    run.wavelengthMm = static_cast<float>(wavelengthUm / 1000.0);
    run.fieldY = fieldY;
    run.fieldX = fieldX;
    run.imageDistanceMm = imageDistanceMm;
    run.imageRadiusMm = imageRadiusMm;
    // A fixed 256-point transform gives every colour the same N, so the resampled planes line up
    // sample for sample.
    run.variant.transformSize = PsfTransformSize::Always256;
    run.variant.statistics = false;
    run.variant.imagePlane = true;
    run.variant.imagePlaneNA = paraxial.NA; // the picture's sample pitch stands for it
    PsfRun result = ComputeDiffractionPsf(lens, paraxial, index, &lens.IndexWL1, run, work, progress);
    // Each colour's samples lie wavelength / (2 NA) x n / N apart: bring them to the green's pitch.
    return resamplePsfKeepingEnergy(result.map, wavelengthUm, green);
}

std::array<PsfMap, 5> colourPsfs(const LensSystem& lens, const ParaxialData& paraxial,
                                 const ColourIndices& colours, double fieldY, double fieldX,
                                 double imageDistanceMm, double imageRadiusMm, PsfWork& work,
                                 Progress& progress, const std::function<void(int)>& colourDone) {
    std::array<PsfMap, 5> maps;
    for (int k = 1; k <= 4; ++k) {
        // The stop request is checked only before colours 2 to 4.
        if (k > 1 && progress.stopRequested())
            throw OrvexError(kPsfStoppedText);
        maps[static_cast<std::size_t>(k)] = colourPsf(lens, paraxial, colours, k, fieldY, fieldX,
                                                      imageDistanceMm, imageRadiusMm, work, progress);
        if (colourDone)
            colourDone(k);
    }
    return maps;
}

ColourImage colourImageOf(const std::array<PsfMap, 5>& maps, const ParaxialData& paraxial) {
    ColourImage image = colourPicture(maps);
    // The picture is built before this check, but a numerical aperture of 0 still throws.
    if (paraxial.NA == 0)
        throw DivisionByZeroError("The numerical aperture is 0");
    // For example, NA 0.25 and size 256 give 0.000546 / 0.5 x 64 / 256 = 0.000273 mm.
    image.samplePitchMm = kColourWavelengthsUm[1] / 1000.0 / (2 * static_cast<double>(paraxial.NA)) *
                          (2 * kColourGridHalf) / image.size;
    return image;
}

ColourImage computeColourImage(const LensSystem& lens, const ParaxialData& paraxial,
                               const ColourIndices& colours, double fieldY, double fieldX,
                               double imageDistanceMm, double imageRadiusMm, PsfWork& work,
                               Progress& progress, const std::function<void(int)>& colourDone) {
    ColourImage image;
    try {
        image = colourImageOf(colourPsfs(lens, paraxial, colours, fieldY, fieldX, imageDistanceMm,
                                         imageRadiusMm, work, progress, colourDone),
                              paraxial);
    } catch (const OrvexError& error) {
        // Only OrvexError is caught; the fresh image has valid false and no samples.
        image = ColourImage();
        image.status = error.what();
    }
    return image;
}

std::vector<double> colourPixelGridLines(double pixelMicrons, double samplePitchMm, int N) {
    std::vector<double> lines;
    if (!(pixelMicrons > 0) || !(samplePitchMm > 0))
        return lines;
    // For example, 5 µm pixels at 0.00273 mm per sample give 1.83, which rounds to 2, so lines
    // fall at 2, 4, ... up to N.
    const double s = std::nearbyint(pixelMicrons / 1000 / samplePitchMm);
    // This also rejects a NaN ratio.
    if (!(s >= 1))
        return lines;
    for (double l = s; l <= N; l += s)
        lines.push_back(l);
    return lines;
}

} // namespace orvex::mtf
