/*
 * Finds the best focus on axis in closed form. BestFocusGeometric traces a square pupil grid for
 * each flagged wavelength, stores every ray's image point, direction and weight in FocusResult,
 * and passes them to SolveFocusShift. SolveFocusShift treats each ray as a line and solves for the
 * axial shift that minimises the weighted spread about the centroid. The beam direction is read
 * from focus.ChiefN, ChiefM and ChiefL, which are reset to the axis only for an infinite object.
 */
#include "focus/GeometricBestFocus.h"

#include "analysis/geometric/TraceSetup.h"
#include "core/BatchTrace.h"
#include "base/Errors.h"
#include "core/PupilRaySet.h"
#include "core/RealRayLoop.h"
#include "core/SpotPupilGrid.h"

#include <cmath>
#include <memory>

namespace orvex {

// Ray k at shift z lies at x + l z, y + m z. Setting the derivative of the weighted spread to 0
// gives z = -P / Q. For example, unit rays at x = ±1 with l = ∓0.1 give P = -0.2, Q = 0.02 and a
// shift of 10, where both reach x = 0.
double SolveFocusShift(const FocusResult& focus, int rayCount, bool uncentred) {
    auto slopes = [&focus](int k) {
        if (focus.RayN[k] == 0)
            throw DivisionByZeroError("A focus ray runs parallel to the image plane");
        return std::pair{focus.RayL[k] / focus.RayN[k], focus.RayM[k] / focus.RayN[k]};
    };

    // Weighted means, so that the shift minimises the same weighted RMS radius the spot windows show.
    double weightSum = 0, A = 0, B = 0, C = 0, D = 0;
    for (int k = 1; k <= rayCount; ++k) {
        const double w = focus.RayWeight[k];
        const auto [l, m] = slopes(k);
        weightSum += w;
        A += w * focus.RayX[k];
        B += w * l;
        C += w * focus.RayY[k];
        D += w * m;
    }
    if (weightSum == 0)
        throw DivisionByZeroError("No weighted focus ray");
    A /= weightSum;
    B /= weightSum;
    C /= weightSum;
    D /= weightSum;

    double P = 0, Q = 0;
    for (int k = 1; k <= rayCount; ++k) {
        const double w = focus.RayWeight[k];
        const auto [l, m] = slopes(k);
        const double x = focus.RayX[k], y = focus.RayY[k];
        // For the half pupil of a symmetric beam the X terms are taken about 0, since the half
        // set's own X mean is not the full beam's.
        if (uncentred) {
            P += w * ((x - A) * (l - B) + (y - C) * (m - D));
            Q += w * ((l - B) * (l - B) + (m - D) * (m - D));
        } else {
            P += w * (x * l + (y - C) * (m - D));
            Q += w * (l * l + (m - D) * (m - D));
        }
    }
    // Q is 0 when every ray has the same slopes.
    if (Q == 0)
        throw DivisionByZeroError("The focus rays are parallel");
    const double shift = -P / Q;
    if (!std::isfinite(shift))
        throw OverflowError("The focus shift is not finite");
    return shift;
}

namespace {

FocusOutcome failure() {
    return {false, kGeometricFocusErrorText, 0};
}

} // namespace

FocusOutcome BestFocusGeometric(const LensSystem& lens, const ParaxialData& paraxial,
                                const std::array<bool, 6>& wavelengths, FocusResult& focus,
                                Progress& progress) {
    try {
        auto set = std::make_unique<PupilRaySet>();
        set->GridHalf = kGeometricFocusGridHalf;
        if (!BuildSpotPupilGrid(lens, *set).valid)
            return failure();
        // For a finite object the chief direction already held in focus is used unchanged.
        if (lens.ObjectDistance == 0) {
            focus.FieldAngleY = 0;
            focus.FieldAngleX = 0;
            const ChiefDirection chief = chiefDirection(0, 0);
            focus.ChiefN = chief.N;
            focus.ChiefM = chief.M;
            focus.ChiefL = chief.L;
        }

        TraceSettings settings;
        settings.entrancePupilMm = paraxial.EntrancePupil;
        settings.beamN = focus.ChiefN;
        settings.beamM = focus.ChiefM;
        settings.beamL = focus.ChiefL;
        settings.objectHeightMm = 0;
        settings.imageRadiusMm = 0;
        // Rays end on the plane at ParaxialData.Bfl, so the solved shift is measured from there.
        settings.imageDistanceMm = paraxial.Bfl;

        TraceSetup setup;
        TraceRay ray;
        const long last = std::lround(set->Count);
        int K = 0;
        // Reset so that, with no flagged wavelength, K stays 0 and SolveFocusShift throws for the
        // zero weight sum.
        focus.WLWeight = 0;
        for (int k = 1; k <= 6; ++k) {
            if (!wavelengths[static_cast<std::size_t>(k - 1)])
                continue;
            loadWorkingIndices(setup, lens, k);
            focus.WLWeight = lens.WLWeight[k];
            BatchRays rays;
            BatchTracer(lens, setup.Index, settings).trace(*set, last, rays);
            // Index 0 is traced and stored along with the grid points, up to Count rounded.
            for (long s = 0; s <= last; ++s) {
                // A failed ray is traced again alone, for its error.
                if (rays.failed(static_cast<std::size_t>(s)))
                    TraceThroughSystem(ray, lens, setup.Index, settings, set->PupilX[s], set->PupilY[s]);
                else
                    rays.load(static_cast<std::size_t>(s), ray);
                ++K;
                focus.RayN[K] = ray.DirN;
                focus.RayM[K] = ray.DirM;
                focus.RayL[K] = ray.DirL;
                focus.RayZ[K] = ray.PosZ;
                focus.RayY[K] = ray.PosY;
                focus.RayX[K] = ray.PosX;
                focus.RayWeight[K] = focus.WLWeight;
            }
            // The fraction is by slot, not by flagged count: slot 3 reports 0.5 even when only one
            // wavelength is flagged.
            progress.report(k / 6.0);
        }

        // A non-zero Uncentred selects the full-pupil form of the fit.
        const float shift = static_cast<float>(SolveFocusShift(focus, K, lens.Uncentred != 0));
        focus.Shift = shift;
        return {true, {}, shift};
    } catch (const OrvexError&) {
        return failure();
    }
}

} // namespace orvex
