/*
 * Builds the real and the ideal images of a 21 x 21 grid of field points for the distortion grid
 * plot. For each point, run traces the chief ray from the centre of the entrance pupil to the
 * image plane and stores it relative to the image of the axial reference ray. It takes the ideal
 * point from the focal length (object at infinity) or from the paraxial chief ray (finite object),
 * and then finds the extent of the ideal grid. Inputs are resolved with the distortion curve's
 * helpers, so both analyses share the wavelength, the image plane and the field.
 * computeDistortionGrid catches any std::exception and returns it as an invalid result.
 */
#include "analysis/geometric/DistortionGrid.h"

#include "analysis/geometric/AberrationRays.h"
#include "analysis/geometric/TraceSetup.h"
#include "base/Errors.h"

#include <algorithm>
#include <cmath>
#include <exception>

namespace orvex {

namespace {

// Start of the extent search: beyond any ideal point, so the first comparison replaces it.
constexpr double kExtentStart = 99999999999.0;

void run(const LensSystem& lens, const ParaxialData& paraxial, const DistortionSettings& settings,
         DistortionGridResult& grid) {
    const DistortionInputs inputs = resolveDistortionInputs(lens, paraxial, settings);
    const double d0 = lens.ObjectDistance;
    const double p = paraxial.EntrancePupil;
    const double D = inputs.imageDistanceMm;
    // H is the half-side of the square, the full field over sqrt 2, so the corner (H, H) lies on
    // the full field: an object height of 14.14 mm gives H = 10 mm and t = 1 mm.
    const double H = inputs.finiteObject ? lens.ObjectHeight / std::sqrt(2.0)
                                         : inputs.fullFieldDeg / std::sqrt(2.0) * kPi / 180;
    const double t = H / 10;

    const auto [X0, Y0] = axialReferencePoint(lens, inputs);
    for (int i = 1; i <= kGridPoints; ++i) {
        for (int j = 1; j <= kGridPoints; ++j) {
            // Column 1 is at +H and column 21 at H - 20 t = -H; rows run the same way in Y.
            const double fx = H - (j - 1) * t;
            const double fy = H - (i - 1) * t;
            TraceRay ray;
            if (!inputs.finiteObject) {
                const ChiefDirection chief = chiefDirection(fy, fx);
                startRayAt(ray, 0, 0, chief.L, chief.M, chief.N);
            } else {
                // The direction is the normalised (-fx, -fy, d0 - p); l is 0 only for a point on
                // the pupil centre, which is tested before the division.
                const double l = std::sqrt(fx * fx + fy * fy + (d0 - p) * (d0 - p));
                if (l == 0)
                    throw DivisionByZeroError("Division by zero: object on the pupil plane");
                startRayAt(ray, 0, 0, -fx / l, -fy / l, (d0 - p) / l);
                ray.ObjectPath = l;
            }
            // The step to surface 1 is skipped when the entrance pupil lies at its vertex (p = 0).
            if (p != 0)
                stepToFirstVertex(ray, p);
            traceSurfaces(ray, lens, *inputs.index);
            traceToImagePlane(ray, lens, D);
            grid.GridRealX(i, j) = ray.PosX - X0;
            grid.GridRealY(i, j) = ray.PosY - Y0;

            if (!inputs.finiteObject) {
                const double focal = std::abs(paraxial.Efl);
                // The ideal point is f tan(field) plus tan(field) times the defocus D - Bfl: f =
                // 50 mm, a field of 0.1 rad and D = Bfl give 5.017 mm.
                grid.GridIdealX(i, j) = std::tan(fx) * (D - paraxial.Bfl) + focal * std::tan(fx);
                grid.GridIdealY(i, j) = std::tan(fy) * (D - paraxial.Bfl) + focal * std::tan(fy);
            } else {
                const double ux = checkedDivide(fx, p - d0, "object on the pupil plane");
                const double uy = checkedDivide(fy, p - d0, "object on the pupil plane");
                grid.GridIdealX(i, j) = paraxialImageHeight(lens, inputs, ux, p * ux);
                grid.GridIdealY(i, j) = paraxialImageHeight(lens, inputs, uy, p * uy);
            }
            // Summing the pair lets one check catch a non-finite value in either coordinate.
            requireFinite(grid.GridRealX(i, j) + grid.GridRealY(i, j), "grid image point");
            requireFinite(grid.GridIdealX(i, j) + grid.GridIdealY(i, j), "ideal grid point");
        }
    }

    // Extents are taken over the ideal grid only; the real points do not widen them.
    grid.maxX = grid.maxY = -kExtentStart;
    grid.minX = grid.minY = kExtentStart;
    for (int i = 1; i <= kGridPoints; ++i)
        for (int j = 1; j <= kGridPoints; ++j) {
            grid.maxX = std::max(grid.maxX, grid.GridIdealX(i, j));
            grid.minX = std::min(grid.minX, grid.GridIdealX(i, j));
            grid.maxY = std::max(grid.maxY, grid.GridIdealY(i, j));
            grid.minY = std::min(grid.minY, grid.GridIdealY(i, j));
        }
    // The picture is scaled to the ideal grid's extent, with a margin of 15 %.
    if (1.15 * grid.maxX == 1.15 * grid.minX || 1.15 * grid.maxY == 1.15 * grid.minY)
        throw DivisionByZeroError("Division by zero: the ideal grid has no extent");
}

} // namespace

// Only the ideal maxY enters, so a wider X extent leaves the reported size unchanged.
double DistortionGridResult::imageSize() const {
    return std::abs(2 * maxY);
}

DistortionGridResult computeDistortionGrid(const LensSystem& lens, const ParaxialData& paraxial,
                                           const DistortionSettings& settings) {
    DistortionGridResult grid;
    try {
        run(lens, paraxial, settings, grid);
        grid.valid = true;
    } catch (const std::exception& e) {
        grid.valid = false;
        grid.status = kDistortionErrorText;
        grid.reason = e.what();
    }
    return grid;
}

} // namespace orvex
