#pragma once
#include "analysis/mtf/DiffractionPsf.h"

#include <array>
#include <functional>
#include <string>
#include <vector>

// The simulated colour image of a point source: the diffraction PSF at four visible wavelengths, each
// turned into a colour plane and summed.
namespace orvex::mtf {

/// The four colours' wavelengths, µm: green, blue, red, violet (elements 1..4).
inline constexpr std::array<float, 5> kColourWavelengthsUm = {0, 0.546f, 0.4861f, 0.6562f, 0.435835f};

/// The message shown when a DIRECT medium has no dispersion to compute the colours from.
inline constexpr const char* kDirectWarningText =
    "Warning: Min. 3 wavelengths are needed for computing dispersion coefficients!\n"
    "Please select (at least) three wavelengths then open the\n"
    "DIRECT INDEX window  and enter refraction index for 3 wavelengths !";

/// Every surface's index at the four colours (elements 1..4, element 0 of each array = 1), or the DIRECT
/// warning when a DIRECT medium meets a design of fewer than three wavelengths.
struct ColourIndices {
    bool directWarning = false;
    std::array<SurfaceIndices, 5> index{};
};
/// Throws GlassNotFoundError naming the surface, OrvexError for a medium the program does not know.
ColourIndices indicesAtColourWavelengths(const LensSystem& lens, const glass::GlassRegisters& environment);

/// The red, green and blue sums of the four planes of samples whose scaled values are v1 (green) .. v4
/// (violet), before they are limited to 255.
std::array<int, 3> colourSum(double v1, double v2, double v3, double v4);

/// One field point's colour picture: N x N samples (row-major) of red, green, blue, each 0..255.
struct ColourImage {
    bool valid = false;
    std::string status;
    int size = 0;
    std::vector<std::array<int, 3>> rgb;
    double samplePitchMm = 0; // of the green colour, which all four share
};

/// Sums the four colour PSFs (elements 1..4, resampled to one pitch already) scaled by their common range.
ColourImage colourPicture(const std::array<PsfMap, 5>& colours);

/// Colour k's (1..4) PSF of one field point on a 64 x 64 pupil grid (N = 256), referred to the chief-ray
/// image point of wavelength 1 and resampled to the sample pitch of the green colour: one element of
/// colourPsfs, so that the colours of several field points can be computed side by side. Throws as
/// ComputeDiffractionPsf.
PsfMap colourPsf(const LensSystem& lens, const ParaxialData& paraxial, const ColourIndices& colours, int k,
                 double fieldY, double fieldX, double imageDistanceMm, double imageRadiusMm, PsfWork& work,
                 Progress& progress);

/// The four colours' PSFs of one field point (elements 1..4): four runs on a 64 x 64 pupil grid (N = 256),
/// every colour referred to the chief-ray image point of wavelength 1 and resampled to the sample pitch of
/// the green colour. colourDone(k) runs after colour k. Throws as ComputeDiffractionPsf, and OrvexError
/// with kPsfStoppedText when asked to stop between colours.
std::array<PsfMap, 5> colourPsfs(const LensSystem& lens, const ParaxialData& paraxial,
                                 const ColourIndices& colours, double fieldY, double fieldX,
                                 double imageDistanceMm, double imageRadiusMm, PsfWork& work,
                                 Progress& progress, const std::function<void(int)>& colourDone = {});

/// The colour picture of the four colours' PSFs (elements 1..4) with the green's sample pitch. Throws
/// DivisionByZeroError for a numerical aperture of 0.
ColourImage colourImageOf(const std::array<PsfMap, 5>& maps, const ParaxialData& paraxial);

/// The colour picture of one field point: four PSF runs on a 64 x 64 pupil grid (N = 256), every colour
/// referred to the chief-ray image point of wavelength 1 and resampled to the sample pitch of the green
/// colour, whose pitch the picture keeps. Stops between colours when asked. Never throws.
/// colourDone(k) runs after colour k (1..4).
ColourImage computeColourImage(const LensSystem& lens, const ParaxialData& paraxial,
                               const ColourIndices& colours, double fieldY, double fieldX,
                               double imageDistanceMm, double imageRadiusMm, PsfWork& work,
                               Progress& progress, const std::function<void(int)>& colourDone = {});

/// The pixel grid of a colour picture: lines every pixel side (rounded to whole samples, half to even) up
/// to N. None for a side of 0 or less, or one that rounds to 0 samples.
std::vector<double> colourPixelGridLines(double pixelMicrons, double samplePitchMm, int N);

} // namespace orvex::mtf
