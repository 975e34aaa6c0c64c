/*
 * Turns a lens and its paraxial data into sagittal and tangential focus positions at eleven field
 * steps. computeFieldCurvature wraps run and converts any std::exception into valid false with the
 * error text and the exception's message. run chooses the image plane and a field step, then at
 * each step traces a chief ray and two neighbours from the same object point through FieldTracer.
 * Each neighbour's line, crossed with the chief ray's line, gives Zt or Zs. When all steps are
 * done, run derives the field radii R and Zmax, and fieldValue maps a step back to the field shown
 * in the table.
 */
#include "analysis/geometric/FieldCurvature.h"

#include "analysis/geometric/AberrationRays.h"
#include "analysis/geometric/TraceSetup.h"
#include "base/Errors.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <limits>

namespace orvex {

namespace {

// The neighbours start this far beside the chief ray; small enough for the focus of a thin pencil,
// large enough to stay clear of rounding.
constexpr double kNeighbourOffsetMm = 0.0005;

// Where a ray lands on the image plane, and its slopes there; two of these fix the axial distance
// at which the two rays' lines cross.
struct ImagePoint {
    double x = 0;
    double y = 0;
    double slopeX = 0; // tan(arcsin L)
    double slopeY = 0; // tan(arcsin M)
};

// Holds references to the lens and the index array, so it must not outlive them.
class FieldTracer {
  public:
    FieldTracer(const LensSystem& lens, const SurfaceIndices& index, double imageDistanceMm)
        : m_lens(lens), m_index(index), m_D(imageDistanceMm) {}

    // Changes `ray` in place: it goes through every surface first and is then carried to the plane
    // m_D beyond the last one.
    ImagePoint finish(TraceRay& ray) const {
        traceSurfaces(ray, m_lens, m_index);
        traceToImagePlane(ray, m_lens, m_D);
        return {ray.PosX, ray.PosY, slopeOfCosine(ray.DirL), slopeOfCosine(ray.DirM)};
    }

  private:
    const LensSystem& m_lens;
    const SurfaceIndices& m_index;
    const double m_D;
};

// requireFinite runs first, and the magnitude test then stops the cast from producing infinity;
// for example 1e39 throws OverflowError.
float singleOf(double value, const char* what) {
    requireFinite(value, what);
    if (std::abs(value) > std::numeric_limits<float>::max())
        throw OverflowError(std::string("Overflow: ") + what);
    return static_cast<float>(value);
}

void run(const LensSystem& lens, const ParaxialData& paraxial, const FieldCurvatureSettings& settings,
         FieldCurvatureResult& result) {
    const SurfaceIndices& index = wavelengthIndices(lens, settings.wavelength);
    // D is rounded to single precision here, so the traces use the float value. A typed 0 falls
    // back to the back focal length.
    float D = singleOf(settings.imageDistanceMm, "image distance");
    if (D == 0)
        D = singleOf(paraxial.Bfl, "back focal length");
    result.imageDistanceMm = D;

    // Takes whichever of the two full fields has the larger magnitude, keeping its sign; on a tie
    // FieldY4 is used.
    double F = std::abs(lens.FieldX4) > std::abs(lens.FieldY4) ? lens.FieldX4 : lens.FieldY4;
    if (F == 0)
        F = 0.1;
    // A tenth of the full field, in radians; for example F = 20° gives s ≈ 0.0349.
    const double s = F * kPi / 180 / 10;
    result.fieldStepRad = s;
    const double d0 = lens.ObjectDistance;
    const double h0 = lens.ObjectHeight;
    const double p = paraxial.EntrancePupil;
    result.finiteObject = d0 != 0;
    result.objectHeightMm = h0;

    const FieldTracer tracer(lens, index, D);
    for (int k = 0; k <= kFieldCurvatureSteps; ++k) {
        TraceRay chief;
        double startY = 0;
        double h = 0;
        double M = 0;
        double N = 1;
        if (!result.finiteObject) {
            // Step 0 uses a hundredth of the field instead of 0; with F = 20° that is 0.2°, and
            // step 5 is 10°.
            const double u = k == 0 ? s / 10 : k * s;
            M = std::sin(u);
            N = std::cos(u);
            startY = std::tan(u) * p;
            startRayAt(chief, 0, startY, 0, M, N);
        } else {
            h = k == 0 ? h0 / 100 : k * h0 / 10;
            // l is the distance from the object point to the pupil centre; it is 0 only when h = 0
            // and d0 = p.
            const double l = std::sqrt(h * h + (d0 - p) * (d0 - p));
            if (l == 0)
                throw DivisionByZeroError("Division by zero: object on the pupil plane");
            startRayAt(chief, 0, 0, 0, -h / l, (d0 - p) / l);
            chief.ObjectPath = l;
            // The chief ray is carried to the first vertex, and its height there becomes the
            // neighbours' reference height.
            stepToFirstVertex(chief, p);
            startY = chief.PosY;
        }
        const ImagePoint c = tracer.finish(chief);
        result.H[k] = c.y;

        // Both neighbours come from the same object point as the chief ray.
        auto neighbour = [&](double x, double y) {
            TraceRay ray;
            if (!result.finiteObject) {
                startRayAt(ray, x, y, 0, M, N);
            } else {
                const double l = std::sqrt(x * x + (y - h) * (y - h) + d0 * d0);
                startRayAt(ray, x, y, x / l, (y - h) / l, d0 / l); // l >= |d0| > 0
                ray.ObjectPath = l;
            }
            return tracer.finish(ray);
        };
        // t is offset in Y (the tangential neighbour), sg in X (the sagittal one).
        const ImagePoint t = neighbour(0, startY + kNeighbourOffsetMm);
        const ImagePoint sg = neighbour(kNeighbourOffsetMm, startY);
        // The axial distance from the image plane at which the two lines meet; for example c.y =
        // 0, t.y = 0.0001, slopes 0 and 0.001 give -0.1 mm, before the plane.
        result.Zt[k] =
            checkedDivide(c.y - t.y, t.slopeY - c.slopeY, "tangential neighbour parallel to the chief ray");
        result.Zs[k] =
            checkedDivide(c.x - sg.x, sg.slopeX - c.slopeX, "sagittal neighbour parallel to the chief ray");
        requireFinite(result.Zt[k], "tangential focus");
        requireFinite(result.Zs[k], "sagittal focus");
    }

    for (int j = 1; j <= kFieldCurvatureSteps; ++j) {
        // The average of the sagittal and tangential shifts from step 0; R[0] is never set.
        const double meanShift = ((result.Zs[j] - result.Zs[0]) + (result.Zt[j] - result.Zt[0])) / 2;
        // The sag of a sphere gives R = H² / (2·shift); for example H = 10 mm with a shift of 0.5
        // mm gives R = 100 mm.
        result.R[j] = singleOf(checkedDivide(result.H[j] * result.H[j], meanShift * 2, "flat mean field"),
                               "field radius");
    }
    result.Zmax = 0;
    for (int k = 0; k <= kFieldCurvatureSteps; ++k)
        result.Zmax = std::max({result.Zmax, std::abs(result.Zs[k]), std::abs(result.Zt[k])});
}

} // namespace

// At infinity, j = 5 with a step of 0.0349 rad gives 10°; j = 0 gives 0 even though step 0 was
// traced at a hundredth of the field.
double FieldCurvatureResult::fieldValue(int j) const {
    return finiteObject ? j * objectHeightMm / 10 : j * fieldStepRad * 180 / kPi;
}

FieldCurvatureResult computeFieldCurvature(const LensSystem& lens, const ParaxialData& paraxial,
                                           const FieldCurvatureSettings& settings) {
    FieldCurvatureResult result;
    // run writes into `result` as it goes, so fields set before a throw, such as imageDistanceMm,
    // are kept.
    try {
        run(lens, paraxial, settings, result);
        result.valid = true;
    } catch (const std::exception& e) {
        result.valid = false;
        result.status = kFieldCurvatureErrorText;
        result.reason = e.what();
    }
    return result;
}

} // namespace orvex
