#pragma once
#include "analysis/wavefront/PupilLattice.h"
#include "core/LensSystem.h"
#include "core/ParaxialData.h"

namespace orvex::wavefront {

/// Where a ray of the on-axis beam crosses the flat test plane, in the image plane's frame (mm), and
/// whether an aperture stopped it on the way (it is traced to the plane all the same).
struct TestPlaneHit {
    double x = 0;
    double y = 0;
    bool blocked = false;
};

/// The shop tests' trace: the on-axis beam (parallel to the axis, or from the axial object point of a
/// finite object) at wavelength w's indices in single precision, to a flat plane testDistanceMm behind
/// the last surface.
class TestPlaneTracer {
  public:
    /// Throws IndexOutOfRangeError for a w outside 1..6.
    TestPlaneTracer(const LensSystem& lens, const ParaxialData& paraxial, int w, double testDistanceMm);

    /// Traces the ray from (x, y) on the entrance-pupil plane. Throws RayMissError, TotalReflectionError,
    /// DivisionByZeroError (an index of 0, or the object point on the pupil plane).
    TestPlaneHit trace(double x, double y) const;

  private:
    const LensSystem& m_lens;
    double m_entrancePupil;
    double m_testDistance;
    SurfaceIndices m_index;
};

/// The test plane of a "0" or empty focus box: the paraxial focus.
double testPlaneDistance(double typedMm, const ParaxialData& paraxial);

/// True when the lattice point lies inside the beam of radius R (within R^2 + 0.0001).
inline bool insideBeam(double x, double y, double beamHalfDiamMm) {
    return x * x + y * y <= beamHalfDiamMm * beamHalfDiamMm + 0.0001;
}

} // namespace orvex::wavefront
