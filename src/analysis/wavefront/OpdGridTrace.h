#pragma once
#include "analysis/geometric/SpotFieldPoints.h"
#include "analysis/wavefront/PupilLattice.h"
#include "base/Progress.h"
#include "core/LensSystem.h"
#include "core/ParaxialData.h"

#include <cstdint>
#include <limits>
#include <vector>

namespace orvex::wavefront {

/// The direction, towards the chief ray's image point, from where each lit cell's ray meets the reference
/// sphere: its cosines along X and Y of the last surface's frame (the image plane's axes), cell (a, b) at
/// a * rows + b. A cell without an OPD has no direction. The chief ray's own, taken the same way, is that
/// of the pupil's centre (NaN when not known).
struct PupilDirections {
    int rows = 0;
    std::vector<double> L;
    std::vector<double> M;
    std::vector<std::uint8_t> known;
    double chiefL = std::numeric_limits<double>::quiet_NaN();
    double chiefM = std::numeric_limits<double>::quiet_NaN();

    /// n x n cells, none known, the chief's direction not known; the storage is reused.
    void reset(int n);
    std::size_t at(int a, int b) const {
        return static_cast<std::size_t>(a) * static_cast<std::size_t>(rows) + static_cast<std::size_t>(b);
    }
};

/// A caller's choices for one pupil-grid OPD trace. The defaults are the wavefront map's.
struct OpdGridSettings {
    int gridHalf = 16;          // N: cells per pupil radius, the lattice being 2N x 2N
    double wavelengthMm = 0;    // the OPD's unit: LensSystem.WL(w) / 1000
    double fieldY = 0;          // the field's Y value: degrees, or the object height (mm) of a finite object
    double fieldX = 0;          // its X value, degrees; not used for a finite object
    double imageDistanceMm = 0; // D: last vertex to the image surface
    double imageRadiusMm = 0;   // Rc: radius of the image surface, 0 = plane
    bool reverse = false;       // negate every OPD
    double zeroAngleRad = 1e-7; // paraxial chief-ray angle used on axis (object at infinity)
    double zeroHeightMm = 1e-6; // object height used on axis (finite object), for every ray
    LatticeRounding lattice = LatticeRounding::RowByMultiple;
    // The diffraction analyses move the exit-pupil plane by the chief ray's distance to the reference
    // sphere, so that the sphere meets the chief ray on that plane; the chief ray's own tail then ends
    // on the unmoved plane.
    bool shiftExitPupilByChief = false;
    // When set, the paraxial exit pupil and the chief ray's image point come from these indices (a
    // polychromatic mix refers every wavelength to the image point of wavelength 1); the chief ray's
    // optical path still comes from the run's own indices.
    const SurfaceIndices* chiefIndex = nullptr;
    // A finite object point off the Y-Z plane: the rays start from (fieldX, fieldY) instead of (0, fieldY).
    bool finiteObjectX = false;
    // At a tilted mirror the aperture test sees the coordinates after the frame has turned.
    bool apertureAfterMirrorTurn = false;
    // When set, receives every lit cell's direction towards the chief ray's image point and the chief
    // ray's own, from the rays the trace has already brought to the reference sphere.
    PupilDirections* directions = nullptr;
};

/// What a run derives besides the lattice: the field, the chief ray and the reference sphere.
struct OpdGridChief {
    double fieldAngleY = 0; // rad (object at infinity)
    double fieldAngleX = 0;
    double beamN = 1; // chief direction cosines of an object at infinity
    double beamM = 0;
    double beamL = 0;
    double chiefHeightMm = 0;  // paraxial chief ray at surface 1
    double objectHeightMm = 0; // finite object: the object point's height, after the on-axis nudge
    double exitPupilMm = 0;    // XP from the last vertex
    double imageX = 0;         // chief ray's image point, image plane tilts applied
    double imageY = 0;
    double imageZ = 0;
    double exitL = 0; // the chief ray's direction after the last surface, in that surface's frame
    double exitM = 0;
    double exitN = 1;
    float columnStart = 0; // the lattice's first column X, single precision
    int tracedCells = 0;   // cells inside the beam
    int blockedCells = 0;  // of which stopped by an aperture
};

/// The single-precision signed indices of wavelength w (1..6) after each surface, element 0 = 1.
using WorkIndexArray = BoundedArray<float, 0, 102>;

/// Wavelength w's indices rounded to single precision, element 0 = 1. Throws IndexOutOfRangeError for a
/// w outside 1..6.
WorkIndexArray opdWorkIndices(const LensSystem& lens, int w);

/// LensSystem.WL(w) / 1000: the wavelength w (1..6) in mm, the unit of an OPD in waves. Throws
/// IndexOutOfRangeError for any other w.
double opdWavelengthMm(const LensSystem& lens, int w);

/// The Y and X values of field point f (1..4), as the spot diagrams read them. Throws
/// IndexOutOfRangeError for any other f.
using FieldValues = FieldPointValue;
inline FieldValues fieldPointValues(const LensSystem& lens, int f) {
    return fieldPointValue(lens, f);
}

/// The pupil-grid OPD trace: lays out a 2N x 2N lattice over the entrance beam (radius
/// LensSystem.BeamHalfDiam) into `grid` and gives every cell inside the beam its OPD in waves against the
/// reference sphere about the chief ray's image point through the axial point of the paraxial exit
/// pupil: positive where the ray's optical path is shorter than the chief ray's, the incoming plane
/// wave's tilt removed (infinity) or the object-space paths added (finite object). Cells outside the beam
/// or stopped by an aperture hold exactly 0. Fills settings.directions when set. Reports the fraction of
/// cells done after every cell. Reads only its arguments; reentrant. Throws RayMissError,
/// TotalReflectionError (the first ray that fails ends the run), DivisionByZeroError (wavelength 0, index 0,
/// no exit pupil), IndexOutOfRangeError, OverflowError for an OPD that is not a finite number (an image
/// surface too far away).
OpdGridChief TraceOpdGrid(const LensSystem& lens, const ParaxialData& paraxial, const WorkIndexArray& index,
                          const OpdGridSettings& settings, OpdGrid& grid, Progress& progress);

/// TraceOpdGrid with double-precision indices (element 0 is taken as 1), as the diffraction analyses
/// trace them.
OpdGridChief TraceOpdGrid(const LensSystem& lens, const ParaxialData& paraxial, const SurfaceIndices& index,
                          const OpdGridSettings& settings, OpdGrid& grid, Progress& progress);

} // namespace orvex::wavefront
