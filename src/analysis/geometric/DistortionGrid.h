#pragma once
#include "analysis/geometric/Distortion.h"
#include "core/BoundedArray.h"

#include <string>

namespace orvex {

/// Points per side of the distortion grid, rows and columns 1..21.
inline constexpr int kGridPoints = 21;

using GridArray = BoundedArray2D<double, 0, 22, 0, 22>;

/// The real and the ideal image of a square grid of field points inscribed in the full field, by row i
/// (row 1 the largest Y field) and column j (column 1 the largest X field). Lengths in millimetres.
struct DistortionGridResult {
    bool valid = false;
    std::string status; // kDistortionErrorText on a failure
    std::string reason; // what failed, for logs and tests

    GridArray GridRealX; // chief-ray image points, from the image of the axial object point
    GridArray GridRealY;
    GridArray GridIdealX; // where a distortion-free system would put them
    GridArray GridIdealY;
    double minX = 0; // extents of the ideal grid
    double maxX = 0;
    double minY = 0;
    double maxY = 0;

    /// The image size the window reports: twice the largest ideal Y, also for a wider grid.
    double imageSize() const;
};

/// Traces the chief rays of 21 x 21 field points spread evenly over the square whose half-diagonal is
/// the full field, from the centre of the entrance pupil to the flat image plane, for the settings'
/// wavelength, without aperture tests; the ideal image is the focal length times the tangent of the field
/// angle (object at infinity) or the paraxial chief ray (finite object). Never throws: a ray that fails,
/// an ideal grid without extent or an overflow give valid false and kDistortionErrorText.
DistortionGridResult computeDistortionGrid(const LensSystem& lens, const ParaxialData& paraxial,
                                           const DistortionSettings& settings);

} // namespace orvex
