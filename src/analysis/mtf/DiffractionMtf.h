#pragma once
#include "analysis/geometric/ListingText.h"
#include "analysis/mtf/DiffractionPsf.h"

#include <array>
#include <string>
#include <vector>

// The diffraction MTF: the PSF engine's intensity transformed once more; the modulus of that transform,
// normalised to zero frequency, is the modulation at each two-dimensional frequency sample.
namespace orvex::mtf {

/// The sampling options of the MTF windows: "32x32 ", "64x64  ", "128x128  ", "256x256 " lay 16 to 128
/// pupil cells across and transform twice as many samples.
inline constexpr std::array<int, 4> kMtfGridHalves = {8, 16, 32, 64};

/// The PSF variant of the MTF: the pupil in the middle half of the transform, no OPD statistics.
PsfVariant mtfPsfVariant();

/// One wavelength's MTF. Sample k of a curve stands for k / (N/2) of that wavelength's cutoff.
struct MtfRun {
    int N = 0;
    int gridCount = 0;
    std::vector<double> matrix;     // N x N modulus, element (i, j) at i * N + j, i along Y; not normalised
    std::vector<double> tangential; // matrix(k, 0) / matrix(0, 0), k = 0..N/2
    std::vector<double> sagittal;   // matrix(0, k) / matrix(0, 0)
};

/// The modulus of the transform of the PSF intensity `map`, with its tangential and sagittal curves.
/// `field` and `fourier` are work buffers. Throws DivisionByZeroError for a PSF without energy.
MtfRun mtfOfPsf(const PsfMap& map, int gridCount, ComplexField& field, FourierWork& fourier);

/// One MTF run with the signed indices `index` (element 0 taken as 1); settings.variant is replaced by
/// the MTF's, whose pupil is laid out for the flat image plane (placePupilOnImagePlane) at the spread of
/// directions of the cutoff, so that off axis the curves are those of the plane. Progress: the PSF run to
/// four fifths, the second transform the rest. Throws as ComputeDiffractionPsf, DivisionByZeroError for a
/// pupil without a lit cell.
MtfRun ComputeDiffractionMtf(const LensSystem& lens, const ParaxialData& paraxial,
                             const SurfaceIndices& index, PsfRunSettings settings, PsfWork& work,
                             Progress& progress);

/// A curve sampled at k x fromCutoff / (N/2) resampled, linearly, to k x toCutoff / (N/2), k = 0..N/2;
/// 0 beyond its last sample.
std::vector<double> resampleMtfCurve(const std::vector<double>& curve, double fromCutoff, double toCutoff);

/// The diffraction MTF window's plot: the curves of one field at one wavelength, or the weighted mean of
/// the six of the polychromatic set, each brought to the frequency axis of WL(1) first.
struct DiffractionMtfResult {
    bool valid = false;
    std::string status;
    bool polychromatic = false;
    int N = 0;
    int gridCount = 0;
    double cutoff = 0;              // cycles/mm of the wavelength plotted (WL(1) for the mix)
    double wavelengthMm = 0;        // that wavelength
    std::vector<double> tangential; // k = 0..N/2
    std::vector<double> sagittal;

    /// Frequency of sample k, cycles/mm.
    double frequency(int k) const { return N == 0 ? 0 : k * cutoff / (N / 2); }
};

/// The curves of the field point of `run` (its wavelength replaced by each run's) at wavelength 1..6, or
/// the mix. Throws as ComputeDiffractionMtf, and OrvexError with kPsfStoppedText when stopped.
DiffractionMtfResult computeMtfCurves(const LensSystem& lens, const ParaxialData& paraxial,
                                      const glass::GlassRegisters& environment, const PsfRunSettings& run,
                                      int wavelength, bool polychromatic, PsfWork& work, Progress& progress);

/// computeMtfCurves for the field point settings.field. Never throws: a failure or a stop gives valid
/// false and the status.
DiffractionMtfResult computeDiffractionMtfPlot(const LensSystem& lens, const ParaxialData& paraxial,
                                               const glass::GlassRegisters& environment,
                                               const DiffractionPsfSettings& settings, PsfWork& work,
                                               Progress& progress);

/// The text listing of a plot: the field (1..4, 0 for none) with its Y value, the wavelength or
/// "POLYCHROMATIC", and one row per frequency sample 0..N/2 - 1 with the frequency, the two curves and
/// the ideal modulation.
Listing diffractionMtfListing(const DiffractionMtfResult& result, int field, double fieldY);

} // namespace orvex::mtf
