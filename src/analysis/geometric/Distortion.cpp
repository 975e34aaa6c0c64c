/*
 * Computes the percentage distortion of a lens at eleven field steps. For each step, a real chief
 * ray through the centre of the entrance pupil is traced to the image plane. Its height, measured
 * from the image of a near-axis reference ray, is compared with the paraxial chief ray's height.
 * resolveDistortionInputs fixes the wavelength indices, the image plane and the full field once.
 * axialReferencePoint then gives the origin Y0, paraxialImageHeight gives the ideal height, and
 * distortionPlotScale sizes the plot from the finished values. run throws on any failure, and
 * computeDistortion turns that into an invalid result carrying the message.
 */
#include "analysis/geometric/Distortion.h"

#include "analysis/geometric/AberrationRays.h"
#include "analysis/geometric/TraceSetup.h"
#include "base/Errors.h"
#include "base/NumberText.h"

#include <algorithm>
#include <cmath>
#include <exception>

namespace orvex {

namespace {

// Height of the reference ray above the axis: small enough that its image marks where the axial
// object point images, yet not 0.
constexpr double kReferenceHeightMm = 0.0000001;

// A ray on the vertex plane of surface 1 at (x, y) coming from the object point (0, h) that lies d0 in
// front of that plane.
void startFromObjectPoint(TraceRay& ray, double x, double y, double h, double d0) {
    const double l = std::sqrt(x * x + (y - h) * (y - h) + d0 * d0); // at least |d0|, which is not 0
    // The direction is the unit vector from the object point to (x, y) on the vertex plane, and
    // ObjectPath keeps that length from object to surface 1.
    startRayAt(ray, x, y, x / l, (y - h) / l, d0 / l);
    ray.ObjectPath = l;
}

// Image-plane height of a real ray that starts on the vertex plane of surface 1.
double imageHeight(TraceRay& ray, const LensSystem& lens, const DistortionInputs& inputs) {
    traceSurfaces(ray, lens, *inputs.index);
    traceToImagePlane(ray, lens, inputs.imageDistanceMm);
    return ray.PosY;
}

void run(const LensSystem& lens, const ParaxialData& paraxial, const DistortionSettings& settings,
         DistortionResult& result) {
    const DistortionInputs inputs = resolveDistortionInputs(lens, paraxial, settings);
    result.finiteObject = inputs.finiteObject;
    const double d0 = lens.ObjectDistance;
    const double p = paraxial.EntrancePupil;
    // s is a tenth of the full field in radians; a 20 degree field gives s = 0.0349, so step 10
    // lies at 0.349 rad.
    const double s = inputs.fullFieldDeg * kPi / 180 / 10;
    // t is a tenth of the object height; an object height of 0 is given 0.01 mm so that the
    // finite-object steps still differ.
    double t = lens.ObjectHeight / 10;
    if (t == 0)
        t = 0.01;

    result.referenceY = axialReferencePoint(lens, inputs)[1];
    // Steps run from the full field down to step 0, which takes a hundredth of the full field
    // rather than 0 so that its paraxial height P is not 0.
    for (int k = kDistortionSteps; k >= 0; --k) {
        double a = 0;
        double h = 0;
        double u = 0;
        if (!inputs.finiteObject) {
            a = k == 0 ? s / 10 : k * s;
            u = std::tan(a);
        } else {
            h = k == 0 ? t / 10 : k * t;
            u = checkedDivide(h, p - d0, "object on the pupil plane");
        }
        // y = u * p is the height at which both the paraxial and the real chief ray start on
        // surface 1.
        const double y = u * p;
        const double P = paraxialImageHeight(lens, inputs, u, y);

        // The real chief ray starts where the paraxial one does, on its way through the pupil centre.
        TraceRay ray;
        if (!inputs.finiteObject)
            startRayAt(ray, 0, y, 0, std::sin(a), std::cos(a));
        else
            startFromObjectPoint(ray, 0, y, h, d0);
        const double Yk = imageHeight(ray, lens, inputs);
        // For example, Yk - Y0 = 10.2 mm against P = 10 mm gives 100 * 0.2 / 10 = 2 %.
        result.Distortion[k] =
            100 * checkedDivide((Yk - result.referenceY) - P, P, "paraxial image height 0");
        requireFinite(result.Distortion[k], "distortion");
        result.tableField[k] =
            inputs.finiteObject ? k / 10.0 * lens.ObjectHeight : settings.tableFullFieldY * k / 10;
    }
    result.scale = distortionPlotScale(result.Distortion);
}

} // namespace

// Example: D(0) = 0.5 and D(10) = -2 give |D(10)| = 2 but |D(10) - D(0)| = 2.5, so the scale is
// 2.5.
double distortionPlotScale(const std::array<double, kDistortionSteps + 1>& distortion) {
    double scale = 0;
    for (int k = 1; k <= kDistortionSteps; ++k)
        scale = std::max({scale, std::abs(distortion[k]), std::abs(distortion[k] - distortion[0])});
    // A design free of distortion still gets a curve along the axis rather than a scale of no width.
    return scale != 0 ? std::max(scale, kDistortionScaleFloor) : kDistortionFallbackScale;
}

std::string distortionEndText(double end) {
    int decimals = 3;
    // A decimal is added while |end| is under half a unit of the last one: 0.0003 gets 4 decimals,
    // since it is below 0.0005 but not below 0.00005; 0 keeps 3.
    while (decimals < 8 && std::abs(end) > 0 && std::abs(end) < 0.5 * std::pow(10.0, -decimals))
        ++decimals;
    return numtext::fixedText(end, decimals) + "%";
}

DistortionInputs resolveDistortionInputs(const LensSystem& lens, const ParaxialData& paraxial,
                                         const DistortionSettings& settings) {
    DistortionInputs inputs;
    inputs.index = &wavelengthIndices(lens, settings.wavelength);
    inputs.imageDistanceMm = settings.imageDistanceMm != 0 ? settings.imageDistanceMm : paraxial.Bfl;
    inputs.finiteObject = lens.ObjectDistance != 0;
    inputs.fullFieldDeg =
        static_cast<float>(std::abs(lens.FieldX4) <= std::abs(lens.FieldY4) ? lens.FieldY4 : lens.FieldX4);
    if (inputs.fullFieldDeg == 0)
        inputs.fullFieldDeg = 0.1f;
    return inputs;
}

std::array<double, 2> axialReferencePoint(const LensSystem& lens, const DistortionInputs& inputs) {
    TraceRay ray;
    if (!inputs.finiteObject)
        startRayAt(ray, 0, kReferenceHeightMm, 0, 0, 1);
    else
        startFromObjectPoint(ray, 0, kReferenceHeightMm, 0, lens.ObjectDistance);
    const double y = imageHeight(ray, lens, inputs);
    return {ray.PosX, y};
}

double paraxialImageHeight(const LensSystem& lens, const DistortionInputs& inputs, double slope,
                           double startHeightMm) {
    const SurfaceIndices& index = *inputs.index;
    double u = slope;
    double y = startHeightMm;
    for (int j = 1; j <= lens.SurfaceCount; ++j) {
        // The medium in front of surface 1 is taken with index 1.
        const double before = j == 1 ? 1.0 : index[j - 1];
        const double after = index[j];
        // Paraxial refraction n'u' = n u - y (n' - n) / R, followed by the transfer y += u *
        // thickness to the next surface.
        const double bend = checkedDivide(y * (after - before), lens.Radius[j], "radius 0");
        u = checkedDivide(before * u - bend, after, "index 0");
        y += u * lens.Thickness[j];
    }
    // Final transfer from the last surface to the image plane at imageDistanceMm.
    const double P = y + u * inputs.imageDistanceMm;
    requireFinite(P, "paraxial image height");
    return P;
}

DistortionResult computeDistortion(const LensSystem& lens, const ParaxialData& paraxial,
                                   const DistortionSettings& settings) {
    DistortionResult result;
    // Any std::exception from run gives a failed result; values run had already written stay in
    // it.
    try {
        run(lens, paraxial, settings, result);
        result.valid = true;
    } catch (const std::exception& e) {
        result.valid = false;
        result.status = kDistortionErrorText;
        result.reason = e.what();
    }
    return result;
}

} // namespace orvex
