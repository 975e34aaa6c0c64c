#pragma once
#include "core/LensSystem.h"
#include "core/ParaxialData.h"
#include "base/Progress.h"

#include <optional>
#include <string>
#include <vector>

namespace orvex::reports {

/// The grid sizes of the export: G lattice points on each side of the pupil centre.
inline constexpr int kOpdExportGridHalves[4] = {50, 100, 150, 200};

/// The choices of one export, as the wavefront window and the lens data window hold them.
struct OpdExportSettings {
    int gridHalf = 50;          // G: the lattice has 2G + 1 points across the pupil
    int wavelength = 1;         // 1..6, the wavefront window's chosen wavelength
    double imageDistanceMm = 0; // D: last vertex to the (plane) image surface
    double fieldYDeg = 0;       // the full field as typed in the lens data window (Y, X)
    double fieldXDeg = 0;
};

/// One lattice point inside the pupil: its column and row index (-G..G) and where its ray starts on
/// the entrance-pupil plane, mm.
struct OpdLatticePoint {
    int column = 0;
    int row = 0;
    double x = 0;
    double y = 0;
};

/// The lattice points with column² + row² <= G², rows from -G upwards, columns from -G to the right,
/// at x = column R / G and y = row R / G; the centre row sits just off the axis. Each index pair once,
/// whatever the pitch. Throws DivisionByZeroError for a beam half-diameter that is not positive or a G
/// below 1.
std::vector<OpdLatticePoint> opdExportLattice(double beamHalfDiamMm, int gridHalf);

/// One sample of the map: lattice indices, the wavefront in waves (piston included) and whether its ray
/// passed every aperture.
struct OpdExportSample {
    int column = 0;
    int row = 0;
    double waves = 0;
    bool clear = true;
};

struct OpdExportMap {
    float wavelengthNm = 0; // LensSystem.WL(k) x 1000, single precision
    double apertureMm = 0;  // 2 LensSystem.BeamHalfDiam
    double pistonMm = 0;    // P, after its sign was settled
    std::vector<OpdExportSample> samples;
};

/// Traces the lattice at the full field and gives each sample's OPD in waves against the sphere about the
/// chief ray's image point on the plane image surface through the axial point of the paraxial exit pupil,
/// plus the piston of the pupil-centre ray. A blocked sample (a semi-diameter passed by more than 0.1 mm,
/// or the annulus of an obscuration screen) holds the piston alone and is not clear. Reports the fraction
/// done; nothing when the user stops it. Throws RayMissError, TotalReflectionError (the first failing ray
/// ends the export), DivisionByZeroError (no exit pupil, wavelength 0, beam 0), IndexOutOfRangeError.
std::optional<OpdExportMap> computeOpdExport(const LensSystem& lens, const ParaxialData& paraxial,
                                             const OpdExportSettings& settings, Progress& progress);

/// The ".OPD" file: the wavelength in nm and the aperture, the map "column,row,waves", "MASK", then
/// "column,row,mask" (1 clear, 0 blocked); lines end with CR LF, numbers with "." and no grouping.
/// Reports the fraction written, twice over (map, then mask); nothing when the user stops it.
std::optional<std::string> opdFileText(const OpdExportMap& map, Progress& progress);

} // namespace orvex::reports
