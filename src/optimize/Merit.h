#pragma once
#include "core/LensSystem.h"
#include "optimize/OptimizerRun.h"
#include "optimize/OptimizerState.h"

namespace orvex {

/// Largest number of residual rows, ray rows and operand rows together.
inline constexpr int kMaxResiduals = 2000;

/// Fills state.Residual with the residual vector of `trial`: elements 1..N the Y residuals (spot) or the
/// OPD residuals (wavefront), N + 1..2N the X residuals or the OPD residuals again, then one element per
/// filled operand row in row order; sets trial.TrialImageDistance from TrialThickness(n),
/// context.OperandCount and context.Merit, and returns the merit, the sum of squares of elements
/// 1..2N + K. Throws what the residual routines and operands throw, and IndexOutOfRangeError for more
/// than kMaxResiduals rows.
double EvaluateMerit(OptimizerContext& context, TrialDesign& trial, OptimizerState& state);

/// The paraxial focal length and f-number of a trial design.
struct TrialFocus {
    double TrialFocalLength = 0; // mm
    double TrialFNumber = 0;
};

/// CurrentBFL: traces a meridional ray parallel to the axis at height 0.001 mm through `trial` at
/// wavelength 1 and returns -0.001 / tan U' (U' taken as 1e-6 when the ray leaves parallel to the axis)
/// and its ratio to the beam diameter. Throws RayFailureError and DivisionByZeroError, so that an
/// operand never reads the values of another design.
TrialFocus CurrentBFL(const LensSystem& lens, const TrialDesign& trial);

} // namespace orvex
