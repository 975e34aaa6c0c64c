/*
 * Computes the lateral colour of a design: it picks the shortest and longest wavelengths in use,
 * traces the chief ray at eleven field steps in each, and fills the result with the differences,
 * their largest magnitude and the table text. chiefRayHeight sets up one trace, either a beam
 * direction or an object height, and starts it on the vertex plane of surface 1 at a height that
 * aims the ray at the centre of the entrance pupil. Any OrvexError thrown by a trace, or by the
 * guards here, is caught in computeLateralColour and becomes the status.
 */
#include "analysis/geometric/LateralColour.h"

#include "analysis/geometric/TraceSetup.h"
#include "base/Errors.h"
#include "base/NumberText.h"
#include "core/RealRayLoop.h"

#include <algorithm>
#include <cmath>

namespace orvex {

namespace {

using numtext::fixedText;

// Image-plane height of the chief ray of field step k in the wavelength whose indices are given.
double chiefRayHeight(const LensSystem& lens, const ParaxialData& paraxial,
                      const LateralColourSettings& settings, const SurfaceIndices& index, int k,
                      double angleStep, double heightStep) {
    const double EP = paraxial.EntrancePupil;
    TraceSettings trace;
    trace.imageDistanceMm = settings.actualBflMm;
    double startY = 0;
    if (lens.ObjectDistance == 0) {
        // The axis step is traced at a small angle, not on the axis itself.
        const double U = k == 0 ? std::tan(0.1 * angleStep) : k * angleStep;
        startY = std::tan(U) * EP;
        trace.beamN = std::cos(U);
        trace.beamM = std::sin(U);
        trace.beamL = 0;
    } else {
        const double D = lens.ObjectDistance;
        const double h = k == 0 ? heightStep / 10 : k * heightStep;
        // The start height comes from similar triangles between the object point at D and the
        // pupil centre at EP, so EP equal to D has no defined height.
        if (EP - D == 0)
            throw DivisionByZeroError("The object lies on the entrance-pupil plane");
        // The ray runs from (D, h) to the axis at EP. For example, h = 10, D = -100 and EP = 20
        // give 10·20/120 ≈ 1.667 at z = 0.
        startY = EP * h / (EP - D);
        trace.objectHeightMm = h;
    }
    TraceRay ray;
    TraceThroughSystem(ray, lens, index, trace, 0.0, startY);
    // A NaN or infinite height means the ray never reached a finite point on the image plane, so
    // it is turned into an error rather than stored.
    if (!std::isfinite(ray.PosY))
        throw OverflowError("The chief ray meets the image plane at no finite point");
    return ray.PosY;
}

} // namespace

LateralColourResult computeLateralColour(const LensSystem& lens, const ParaxialData& paraxial,
                                         const LateralColourSettings& settings) {
    LateralColourResult r;
    r.finiteObject = lens.ObjectDistance != 0;
    // With fewer than two wavelengths there is nothing to compare: the result is valid, marked
    // monochromatic, and both wavelengths are WL[1].
    if (lens.WLCount < 2) {
        r.monochromatic = true;
        r.shortestWL = r.longestWL = lens.WL[1];
        r.valid = true;
        return r;
    }
    try {
        // The strict comparisons keep the first position among equal wavelengths.
        float shortest = 100;
        float longest = 0;
        for (int k = 1; k <= lens.WLCount; ++k) {
            if (lens.WL[k] < shortest) {
                shortest = lens.WL[k];
                r.shortPosition = k;
            }
            if (lens.WL[k] > longest) {
                longest = lens.WL[k];
                r.longPosition = k;
            }
        }
        r.shortestWL = shortest;
        r.longestWL = longest;

        double angleStep = 0;
        double heightStep = 0;
        if (!r.finiteObject) {
            const auto fieldY = static_cast<float>(lens.FieldY4);
            const auto fieldX = static_cast<float>(lens.FieldX4);
            // The larger-magnitude component of the full field sets the steps, with Y winning a
            // tie. A zero field becomes 0.1° so the steps are not all zero.
            float fullField = std::fabs(fieldX) <= std::fabs(fieldY) ? fieldY : fieldX;
            if (fullField == 0)
                fullField = 0.1f;
            angleStep = fullField * kPi / 180 / 10;
        } else {
            heightStep = lens.ObjectHeight / 10;
            if (heightStep == 0)
                heightStep = 0.01;
        }

        const SurfaceIndices& shortIndex = wavelengthIndices(lens, r.shortPosition);
        const SurfaceIndices& longIndex = wavelengthIndices(lens, r.longPosition);
        r.maxLateral = 0;
        for (int k = kLateralColourSteps; k >= 0; --k) {
            const double ys = chiefRayHeight(lens, paraxial, settings, shortIndex, k, angleStep, heightStep);
            const double yl = chiefRayHeight(lens, paraxial, settings, longIndex, k, angleStep, heightStep);
            // Each step stores the short-wavelength height minus the long-wavelength height.
            r.LateralColour[k] = ys - yl;
            r.maxLateral = std::max(r.maxLateral, std::fabs(ys - yl));
        }

        const double fullField = numtext::readNumber(settings.fullFieldText);
        r.heading = r.finiteObject ? "OBJECT HEIGHT              LATERAL COLOR"
                                   : "FIELD                     LATERAL COLOR";
        for (int j = 1; j <= kLateralColourSteps; ++j) {
            LateralColourRow& row = r.rows[j];
            // For a finite object each row is given relative to step 0, which is traced just off
            // the axis. For an object at infinity the raw value is shown, and the field column
            // scales the typed full field by j/10.
            if (r.finiteObject) {
                row.field = fixedText(j / 10.0 * lens.ObjectHeight, 2);
                row.value = fixedText(r.LateralColour[j] - r.LateralColour[0], 6);
            } else {
                row.field = fixedText(fullField * j / 10, 3);
                row.value = fixedText(r.LateralColour[j], 6);
            }
        }
    } catch (const OrvexError& error) {
        r.status = error.what();
        return r;
    }
    r.valid = true;
    return r;
}

} // namespace orvex
