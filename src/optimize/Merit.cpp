/*
 * Builds the residual vector and merit of a trial design from ray residuals and operand rows, and
 * traces the paraxial ray that operands use for focal length and f-number.
 */
#include "optimize/Merit.h"

#include "base/Errors.h"
#include "core/MeridionalTrace.h"
#include "core/TraceRay.h"
#include "optimize/SpotResiduals.h"
#include "optimize/WavefrontResiduals.h"

#include <cmath>

namespace orvex {

double EvaluateMerit(OptimizerContext& context, TrialDesign& trial, OptimizerState& state) {
    const int n = context.work.SurfaceCount;
    trial.TrialImageDistance = trial.TrialThickness[n];
    double merit = 0;
    const bool spot = context.settings.errorFunction == ErrorFunction::RmsSpotRadius;
    if (spot)
        OptComputeSpotResiduals(context, trial, state);
    else
        OptComputeWavefrontResiduals(context, trial, state);
    const int N = state.SampleCount;
    for (int k = 1; k <= N; ++k) {
        // In the wavefront case both halves hold the OPD, so each sample adds twice its square to
        // the merit.
        const double first = spot ? state.ResidualY[k] : state.ResidualOpd[k];
        const double second = spot ? state.ResidualX[k] : state.ResidualOpd[k];
        state.Residual[k] = first;
        state.Residual[N + k] = second;
        merit += first * first + second * second;
    }
    // The operand count is rebuilt on every call, and each filled row takes the next slot after
    // the 2N ray residuals.
    context.OperandCount = 0;
    if (context.operands) {
        for (int row : context.operands->filledRows()) {
            const double value = context.operands->residual(row, context, trial, state);
            state.Residual[2 * N + ++context.OperandCount] = value;
            merit += value * value;
        }
    }
    context.Merit = merit;
    return merit;
}

TrialFocus CurrentBFL(const LensSystem& lens, const TrialDesign& trial) {
    TraceRay ray;
    // A paraxial ray at height 0.001 mm, parallel to the axis.
    ray.MerQ = 0.001;
    ray.MerU = 0;
    for (int s = 1; s <= lens.SurfaceCount; ++s) {
        ray.Radius = trial.TrialRadius[s];
        // The medium in front of surface 1 is taken as air, index 1.
        ray.IndexBefore = s == 1 ? 1.0 : lens.IndexWL1[s - 1];
        ray.IndexAfter = lens.IndexWL1[s];
        ray.Distance = trial.TrialThickness[s];
        const float type = lens.SurfaceType[s];
        ray.MerSurfaceType = type;
        // Only sphere, obscuration-screen, conic and high-order surfaces are traced. Aspheric
        // terms are zeroed for a plain conic.
        if (type == surface_type::Sphere || type == surface_type::ObsScreen) {
            TraceMeridionalSphere(ray, s);
        } else if (type == surface_type::Conic || type == surface_type::HighOrder) {
            const bool terms = type == surface_type::HighOrder;
            ray.Conic = trial.TrialConic[s];
            ray.MerA4 = terms ? trial.TrialHighOrder(s, 1) : 0;
            ray.MerA6 = terms ? trial.TrialHighOrder(s, 2) : 0;
            ray.MerA8 = terms ? trial.TrialHighOrder(s, 3) : 0;
            TraceMeridionalAsphere(ray, s);
        }
    }
    const double U = ray.MerUAfter == 0 ? 1e-6 : ray.MerUAfter;
    TrialFocus focus;
    // For example, U' = -1e-5 gives a focal length of about 100.
    focus.TrialFocalLength = -0.001 / std::tan(U);
    if (lens.BeamHalfDiam == 0)
        throw DivisionByZeroError("The beam diameter is 0");
    // The focal length 100 with a half-diameter of 12.5 gives f-number 4.
    focus.TrialFNumber = std::abs(focus.TrialFocalLength / (2 * lens.BeamHalfDiam));
    return focus;
}

} // namespace orvex
