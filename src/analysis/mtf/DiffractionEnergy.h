#pragma once
#include "analysis/mtf/DiffractionPsf.h"

#include <array>
#include <string>
#include <vector>

// Encircled and ensquared energy of the diffraction PSF about the chief ray's image point.
namespace orvex::mtf {

/// The grid sizes "16x16" to "256x256" of the energy window: the transform length N, the pupil laid
/// N/2 cells across, so that it fills the middle half of the transform.
inline constexpr std::array<int, 5> kEnergyGridHalves = {4, 8, 16, 32, 64};

enum class EnergyKind { Encircled, Ensquared };

/// The PSF variant of the energy curve: the pupil in the middle half of the transform, no OPD statistics.
PsfVariant energyPsfVariant();

/// Fraction r (0..N/2) of the total intensity of `map` inside the circle of radius r samples or the square
/// of half-side r samples about the centre sample (N/2, N/2): the integral over the true shape of the
/// intensity between the samples, so that fraction 0 is 0. Throws DivisionByZeroError for a map without
/// energy.
std::vector<double> energyFractions(const PsfMap& map, EnergyKind kind);

/// The buffers of the energy sums, reused from one map to the next.
struct EnergyWork {
    FourierPlan plan;
    std::vector<double> inRe, inIm;
    std::vector<double> folded;
    std::vector<double> halfway;
    std::vector<double> spectrum;
    std::vector<double> ring;
    std::vector<double> frequency;
    std::vector<double> weight;
    std::vector<double> slit;
    std::vector<double> cosX, sinX, turnRe, turnIm, inverseQ, inverseRootQ; // by frequency ring
};

/// energyFractions in the buffers of `work`.
std::vector<double> energyFractions(const PsfMap& map, EnergyKind kind, EnergyWork& work);

/// energyFractions for any sizes (radius or half-side, in samples, fractional allowed); a size of 0 or
/// less holds 0. Throws DivisionByZeroError for a map without energy.
std::vector<double> energyInside(const PsfMap& map, EnergyKind kind, const std::vector<double>& sizes,
                                 EnergyWork& work);

/// The energy window's choices: the PSF's, and the kind of curve.
struct DiffractionEnergySettings {
    DiffractionPsfSettings psf;
    EnergyKind kind = EnergyKind::Encircled;
};

/// The energy curve: fractions by sample radius, and the sampling that turns a radius into millimetres.
struct DiffractionEnergyResult {
    bool valid = false;
    std::string status;
    EnergyKind kind = EnergyKind::Encircled;
    int N = 0;
    std::vector<double> fraction; // r = 0..N/2
    PsfSampling sampling;         // of WL(1) for the mix

    /// The abscissa of fraction r in mm: the circle's radius, or the full side of the square (2 r pitch).
    double abscissaMm(int r) const {
        return (kind == EnergyKind::Ensquared ? 2.0 * r : 1.0 * r) * sampling.samplePitchMm;
    }
};

/// The energy window's update: the energy curve of the PSF of one wavelength, or the weighted mean of the
/// curves of the six of the polychromatic set, each taken at the radii of WL(1)'s sample pitch. Never throws:
/// a failure or a stop gives valid false and the status.
DiffractionEnergyResult computeDiffractionEnergy(const LensSystem& lens, const ParaxialData& paraxial,
                                                 const glass::GlassRegisters& environment,
                                                 const DiffractionEnergySettings& settings, PsfWork& work,
                                                 Progress& progress);

} // namespace orvex::mtf
