#pragma once
#include "optimize/OptimizerRun.h"
#include "optimize/OptimizerState.h"

namespace orvex {

/// Traces the context's ray set at the three field points and the ticked wavelengths through `trial`
/// and fills, for rays k = 1..N in the order field, wavelength, sample: state.ResidualY, ResidualX
/// (image point less the field point's centroid or chief ray, times the root of the ray's weight), RayWeight,
/// FieldWeight and SampleCount = N. Rays start on the trial's own entrance pupil, left in
/// context.entrancePupil. Each traced ray goes to context.plot when there is one. Throws
/// RayFailureError, DivisionByZeroError (a field point whose rays all weigh 0), IndexOutOfRangeError.
void OptComputeSpotResiduals(OptimizerContext& context, const TrialDesign& trial, OptimizerState& state);

} // namespace orvex
