#pragma once
#include "core/LensSystem.h"

#include <array>
#include <string>
#include <vector>

namespace orvex::tolerance {

/// A point of the criteria's pupil lattice on the entrance-pupil plane, mm.
struct PupilPoint {
    double x = 0;
    double y = 0;
};

/// The nodes of the square lattice of pitch R / N inside or on the circle of radius R, rows from
/// +Y downwards, each row from -X to +X; the chief ray is not among them. Nodes are chosen by their
/// whole-number indices, so the rim points stay whatever R is: 317, 197, 149, 113, 81 and 49 points for
/// N = 10, 8, 7, 6, 5 and 4. Throws IndexOutOfRangeError for N < 1.
std::vector<PupilPoint> TolerancePupilLattice(double beamHalfDiamMm, int gridHalf);

/// Lattice half-count N of the spot criteria for 1 to 6 ticked wavelengths (10, 8, 7, 6, 5, 4);
/// 0 for any other count.
int SpotLatticeHalf(int tickedWavelengths);

/// Lattice half-count of the wavefront criteria, whatever the wavelengths (197 points).
inline constexpr int kWavefrontLatticeHalf = 8;

/// What both criteria read besides the design as perturbed for the case.
struct CriterionInput {
    std::array<bool, 6> wavelengths = {true, false, false, false, false, false}; // wavelengths 1..6
    double fieldFraction = 0;   // 0 = on axis, 1 = full field (LensSystem.FieldY4/X4 or ObjectHeight)
    double entrancePupilMm = 0; // of the design as the case has it, in front of surface 1
    double imageDistanceMm = 0; // from the last surface
    double imageRadiusMm = 0;   // 0 = flat
};

/// The object height a finite object is traced from: the fraction of LensSystem.ObjectHeight, or a
/// tiny height on axis, so the paraxial exit-pupil ray is not 0 / 0.
double CriterionObjectHeight(const LensSystem& lens, double fieldFraction);

/// A stored image point and its wavelength's weight.
struct SpotPoint {
    double x = 0;
    double y = 0;
    double weight = 1;
};

/// The two spot criteria, lens units.
struct SpotCriterion {
    bool valid = false;
    std::string status;  // why the criterion failed
    double geomSpot = 0; // the larger of the full extents in Y and in X
    double rmsSpot = 0;  // weighted RMS radius about the weighted centroid
    int tracedRays = 0;  // chief rays included, over all ticked wavelengths
    int storedRays = 0;  // those that passed every clear aperture
};

/// Geometric and RMS size of the spot `points`; invalid when there is no point or the weights add up to 0.
SpotCriterion SpotStatistics(const std::vector<SpotPoint>& points);

/// Traces the lattice of SpotLatticeHalf(ticked) plus the chief ray at every ticked wavelength through
/// `design` to the image surface; a ray stopped by a clear aperture (semi-diameter + 0.5 mm, or the
/// annulus of an obscuration screen) ends where it is stopped and is not stored. Never throws: a ray
/// that fails, no ticked wavelength or no stored ray gives an invalid result with its reason.
SpotCriterion ToleranceSpotCriterion(const LensSystem& design, const CriterionInput& input);

/// The three wavefront criteria, in waves.
struct WavefrontCriterion {
    bool valid = false;
    std::string status;
    double rmsOpd = 0;       // about the mean; combined over wavelengths as below
    double strehl = 0;       // exp(-(2 pi RMS)^2)
    double peakToValley = 0; // over every value of every ticked wavelength
    int samples = 0;         // OPD values taken
};

/// RMS and wavelength (mm) and weight of one wavelength's OPD values.
struct WavelengthRms {
    double rms = 0;
    double wavelengthMm = 0;
    double weight = 1;
};

/// The RMS of several wavelengths: sqrt(sum w RMS^2 / lambda^2 / sum w / lambda^2). Throws
/// DivisionByZeroError when the weighted sum is 0.
double CombinedRmsOpd(const std::vector<WavelengthRms>& wavelengths);

/// Traces the 197-point lattice at every ticked wavelength through `design` without an aperture test
/// to the reference sphere about the chief ray's image point through the paraxial exit pupil, and takes
/// the OPD of each sample against the chief ray in waves of its wavelength. Never throws: a ray that
/// fails, an exit pupil at infinity, a ray that misses the sphere or no ticked wavelength gives an
/// invalid result with its reason.
WavefrontCriterion ToleranceWavefrontCriterion(const LensSystem& design, const CriterionInput& input);

} // namespace orvex::tolerance
