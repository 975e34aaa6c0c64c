#pragma once
#include "analysis/mtf/DiffractionMtf.h"

#include <array>
#include <string>

// The diffraction MTF at a few chosen frequencies, swept through focus or over the field.
namespace orvex::mtf {

/// Tangential and sagittal modulation at one frequency.
struct MtfPair {
    double tangential = 0;
    double sagittal = 0;
};

/// The curves of `curves` read at `frequency` cycles/mm (its magnitude), linear between samples; 0 from
/// the cutoff on.
MtfPair ReadMtfAtFrequency(const DiffractionMtfResult& curves, double frequency);

/// Steps of the through-focus sweep and of the field sweep.
inline constexpr int kFocusSteps = 21;
inline constexpr int kFieldSteps = 11;

/// The through-focus window's choices: the MTF's (imageDistanceMm the centre of the sweep), the
/// frequency and the defocus D, the sweep running over centre +- |D| in steps of |D| / 10.
struct ThroughFocusSettings {
    DiffractionPsfSettings mtf;
    double frequency = 20;
    double defocusMm = 0.1;
};

struct ThroughFocusResult {
    bool valid = false;
    std::string status;
    bool polychromatic = false;
    double defocusMm = 0;    // |D|
    double cutoff = 0;       // of the wavelength plotted, WL(1) for the mix
    double wavelengthMm = 0; // that wavelength
    double frequency = 0;
    std::array<double, kFocusSteps> shiftMm{}; // -|D| + k |D| / 10
    std::array<double, kFocusSteps> tangential{};
    std::array<double, kFocusSteps> sagittal{};
};

/// The 21 focus steps, each from the paraxial exit pupil. Never throws: a failure, a stop or a defocus
/// of 0 gives valid false and the status. The stop request is honoured between steps.
ThroughFocusResult computeThroughFocusMtf(const LensSystem& lens, const ParaxialData& paraxial,
                                          const glass::GlassRegisters& environment,
                                          const ThroughFocusSettings& settings, PsfWork& work,
                                          Progress& progress);

/// The versus-field window's choices: the MTF's (its field unused) and three frequencies.
struct VersusFieldSettings {
    DiffractionPsfSettings mtf;
    std::array<double, 3> frequencies{10, 20, 40};
};

struct VersusFieldResult {
    bool valid = false;
    std::string status;
    bool polychromatic = false;
    double cutoff = 0;
    double wavelengthMm = 0;
    std::array<double, 3> frequencies{};
    std::array<std::array<double, kFieldSteps>, 3> tangential{}; // by frequency, then field step k/10
    std::array<std::array<double, kFieldSteps>, 3> sagittal{};
};

/// Eleven field steps k/10 of the full field (both components, or the object height of a finite
/// object), one MTF computation each, read at the three frequencies. Never throws: a failure or a stop
/// gives valid false and the status. The stop request is honoured between steps.
VersusFieldResult computeMtfVersusField(const LensSystem& lens, const ParaxialData& paraxial,
                                        const glass::GlassRegisters& environment,
                                        const VersusFieldSettings& settings, PsfWork& work,
                                        Progress& progress);

/// The through-focus text listing: wavelength, field Y value, and a row per focus step with the shift,
/// the two modulations and the ideal modulation at the plotted frequency.
Listing throughFocusListing(const ThroughFocusResult& result, double fieldY);

/// The versus-field text listing: wavelength or "POLYCHROMATIC", then a block of 11 rows per frequency
/// with the field k/10 of fullField, the two modulations and the frequency.
Listing versusFieldListing(const VersusFieldResult& result, double fullField);

/// Status of a through-focus sweep asked for with a defocus of 0.
inline constexpr const char* kZeroDefocusText = "Enter a defocus other than 0";

} // namespace orvex::mtf
