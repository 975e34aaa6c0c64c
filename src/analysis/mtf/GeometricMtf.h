#pragma once
#include "core/LensSystem.h"
#include "core/ParaxialData.h"

#include <array>
#include <vector>

// The MTF of one field point from traced rays alone: the line spreads of the image intercepts along X and
// along Y, Fourier transformed and scaled by the ideal MTF of the aperture.
namespace orvex::mtf {

/// The three geometric MTF plots. They differ in their pupil grids, in the number of line-spread bins and
/// in how they take the ideal factor.
enum class GeometricMtfVariant { VersusFrequency, ThroughFocus, VersusField };

/// Line-spread bins of the through-focus and versus-field plots.
inline constexpr int kThroughFocusBins = 30;
inline constexpr int kVersusFieldBins = 31;

/// The pupil grid's half-count (steps across the beam radius) for `ticked` wavelengths (1..6): the more
/// wavelengths, the coarser the grid, so the pooled ray count stays moderate. 0 for no wavelength.
int geometricMtfGridHalf(GeometricMtfVariant variant, int ticked);

/// Pupil samples, mm on the entrance-pupil plane; sample 0 is the centre of the pupil.
struct MtfPupilGrid {
    std::vector<double> x;
    std::vector<double> y;
    std::vector<int> row;    // of the lattice, from the top; -1 for sample 0
    std::vector<int> column; // from the left; -1 for sample 0
    /// The share of each sample's lattice cell that lies within the beam, with the shares of the cells the
    /// rim cuts beyond a sample moved to their inner neighbour; 0 for sample 0, which repeats the centre.
    std::vector<double> weight;
    /// The samples left, right, above and below each one in the lattice; -1 where there is none.
    std::vector<std::array<int, 4>> neighbours;
    /// Samples besides sample 0.
    int count() const { return static_cast<int>(x.size()) - 1; }
};

/// The square grid of step h / gridHalf over the whole beam of half-diameter h, rows from +h down and
/// columns from -h, steps accumulated, the samples within the circle kept; a row within 0.005 mm of the
/// axis lies at y = 0.0000005. Throws DivisionByZeroError for a gridHalf of 0, OverflowError for a
/// half-diameter beyond single precision.
MtfPupilGrid buildMtfPupilGrid(double beamHalfDiam, int gridHalf);

/// The shortest ticked wavelength (µm), or the longest wavelength in use when none is ticked.
double mtfCutoffWavelength(const LensSystem& lens, const std::array<bool, 6>& wavelengths);

/// Where the rays of one step start and end.
struct GeometricMtfRays {
    std::array<bool, 6> wavelengths = {true, false, false, false, false, false};
    double fieldYDeg = 0; // object at infinity: field angles in degrees
    double fieldXDeg = 0;
    double objectHeightMm = 0;  // finite object: the Y of the object point
    double imageDistanceMm = 0; // from the last surface to the image surface
    double imageRadiusMm = 0;   // 0 = flat
};

/// Image intercepts (mm, in the image surface's frame) of the rays that pass every aperture, and how far
/// the intercept moves from one lattice column to the next and from one row to the next (each ray stands
/// for its pupil cell; without these, or 0, a ray is a point), and the share of the pupil each stands for
/// (without it, 1 each).
struct MtfIntercepts {
    std::vector<double> x;
    std::vector<double> y;
    std::vector<float> weight;
    // Single precision: they only shape each ray's share, and the smaller arrays keep a step cheap.
    std::vector<float> xPerColumn;
    std::vector<float> xPerRow;
    std::vector<float> yPerColumn;
    std::vector<float> yPerRow;

    /// Appends every ray of `other`.
    void append(const MtfIntercepts& other);
};

/// Traces sample 0 and every grid sample at each ticked wavelength, pooling the intercepts of the rays
/// that pass (semi-diameter + 0.1 mm, obscuration screens) with equal weight. Throws RayFailureError when
/// a ray that no aperture stopped misses a surface or is totally reflected.
MtfIntercepts traceGeometricMtfRays(const LensSystem& lens, const ParaxialData& paraxial,
                                    const MtfPupilGrid& grid, const GeometricMtfRays& rays);

/// The counts of `coords` in `bins` equal bins from their smallest to their largest value: bins are
/// half-open, the last one closed, so every coordinate counts exactly once. A spread of no width puts
/// every coordinate into bin 0. Throws DivisionByZeroError for no coordinate or no bin.
struct LineSpread {
    std::vector<double> count;
    double minimum = 0;
    double width = 0;   // of one bin, mm
    bool cells = false; // each count is its bin's share of a continuous spread
};
LineSpread lineSpreadHistogram(const std::vector<double>& coords, int bins);

/// The line spread of the rays' pupil cells: each ray spreads its weight (1 each without weights, or when
/// none is above 0) evenly over the larger of |perColumn| and |perRow| about its intercept, so that a
/// regular lattice of rays leaves no comb of spikes. The bins are at least `bins`, and fine enough for
/// maxFrequency (cycles/mm): four or more per period, at most 16384. Throws DivisionByZeroError for no
/// coordinate or no bin.
LineSpread lineSpreadOfCells(const std::vector<double>& coords, const std::vector<float>& perColumn,
                             const std::vector<float>& perRow, const std::vector<float>& weights, int bins,
                             double maxFrequency);

/// |sum count(j) exp(i 2 pi f x_j)| / sum count(j) over the bin centres x_j: the ray MTF at `frequency`
/// (cycles/mm), for a spread of cells divided by the transform of one bin. 1 for a spread of no width (a
/// perfect focus).
double lineSpreadModulation(const LineSpread& spread, double frequency);

/// Tangential (from the Y spread) and sagittal (from the X spread) MTF at one frequency.
struct GeometricMtfPair {
    double tangential = 0;
    double sagittal = 0;
};

/// The Y (tangential) and X (sagittal) line spreads of one through-focus or versus-field step, in the
/// variant's bins or finer ones for maxFrequency, built once for all the step's frequencies. Throws as
/// lineSpreadOfCells.
struct StepLineSpreads {
    LineSpread tangential;
    LineSpread sagittal;
};
StepLineSpreads stepLineSpreads(const MtfIntercepts& points, GeometricMtfVariant variant,
                                double maxFrequency);

/// geometricMtfAt below on the step's line spreads.
GeometricMtfPair geometricMtfAt(const StepLineSpreads& spreads, double frequency, double cutoff,
                                GeometricMtfVariant variant);

/// One through-focus or versus-field step at `frequency`: the ray MTF of `bins` bins times the ideal
/// factor, taken at the nearest whole frequency below nint(cutoff) through focus (0 from there on) and
/// at the frequency itself versus field.
GeometricMtfPair geometricMtfAt(const MtfIntercepts& points, double frequency, double cutoff,
                                GeometricMtfVariant variant);

/// The versus-frequency curve: nint(cutoff / 2) bins and as many samples cutoff / bins apart, the last at
/// the cutoff, each scaled by the ideal value at the nearest whole frequency (0 from nint(cutoff) on).
struct GeometricMtfCurve {
    double cutoff = 0; // cycles/mm
    int bins = 0;
    std::vector<double> frequency; // the samples
    std::vector<int> slot;         // nint of each sample, ties to even
    std::vector<double> tangential;
    std::vector<double> sagittal;
    std::vector<double> ideal; // at whole frequencies 0 .. floor(cutoff), 0 at nint(cutoff)
};

/// Throws DivisionByZeroError for a cutoff of 1 cycle/mm or less (no bin) and for no intercept,
/// OverflowError for a cutoff above 2e6 cycles/mm (more bins than a spot can fill).
GeometricMtfCurve geometricMtfCurve(const MtfIntercepts& points, double cutoff);

} // namespace orvex::mtf
