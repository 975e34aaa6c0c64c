#pragma once
#include "analysis/wavefront/PupilLattice.h"
#include "core/LensSystem.h"
#include "core/ParaxialData.h"

namespace orvex::wavefront {

/// The quality sweeps trace a fixed lattice of 32 x 32 cells over the entrance beam.
inline constexpr int kQualityGridHalf = 16;

/// One setting of a quality sweep: the wavelength, the field and the image surface.
struct QualitySample {
    double wavelengthMm = 0;   // the OPD's unit: the wavelength in micrometres / 1000
    double fieldAngleYRad = 0; // object at infinity: field angles
    double fieldAngleXRad = 0;
    double objectHeightMm = 0;  // finite object: the object point's height on the Y axis
    double imageDistanceMm = 0; // last vertex to the image surface
    double imageRadiusMm = 0;   // radius of the image surface, 0 = plane
    bool seekStrehl = true;     // false leaves the Strehl ratio 0: the RMS windows do not show it
};

/// The wavefront quality of one setting.
struct WavefrontQuality {
    double rms = 0;         // RMS wavefront error about the mean, waves
    double strehl = 0;      // tiltFreeStrehl of the cells with an OPD
    int tracedCells = 0;    // lattice cells inside the beam, each traced
    int valuedCells = 0;    // of which not stopped by an aperture
    double exitPupilMm = 0; // paraxial exit pupil from the last vertex
};

/// The RMS about the mean of the OPDs of the cells marked hasOpd (an OPD of exactly 0 counts), and, when
/// asked, its Strehl ratio. Throws DivisionByZeroError when no cell holds an OPD.
WavefrontQuality qualityOfGrid(const OpdGrid& grid, bool seekStrehl = true);

/// Traces the 32 x 32 lattice (coordinates stepped in single precision) with the double-precision signed
/// indices `sampleIndices` at one setting, and returns its RMS wavefront error in waves and Strehl ratio;
/// `grid` keeps the OPDs. On axis the exit pupil comes from a paraxial ray of slope 0.01. Reads only its
/// arguments. Throws RayMissError, TotalReflectionError (the first failing ray), DivisionByZeroError
/// (wavelength 0, no exit pupil, every cell blocked), IndexOutOfRangeError.
WavefrontQuality EvaluateWavefrontQuality(const LensSystem& lens, const ParaxialData& paraxial,
                                          const SurfaceIndices& sampleIndices, const QualitySample& sample,
                                          OpdGrid& grid);

} // namespace orvex::wavefront
