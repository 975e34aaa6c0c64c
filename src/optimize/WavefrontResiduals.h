#pragma once
#include "optimize/OptimizerRun.h"
#include "optimize/OptimizerState.h"

namespace orvex {

/// Traces the context's ray set at the three field points and the ticked wavelengths through `trial`
/// and fills, for rays k = 1..N in the order field, wavelength, sample: state.RayOpd (optical path
/// difference from the wavelength's chief ray to the reference sphere about the chief ray's image at
/// wavelength 1, through the paraxial exit pupil; mm), RayWeight, ResidualOpd (OPD less its field
/// point's weighted mean, times the root of the weight), FieldWeight and SampleCount = N. No ray is
/// vignetted. Rays start on the trial's own entrance pupil (left in context.entrancePupil). With a
/// context.plot the spot residuals are traced afterwards for the pictures, SampleCount kept. Throws
/// RayFailureError, DivisionByZeroError (an afocal design, a field point whose rays all weigh 0),
/// IndexOutOfRangeError.
void OptComputeWavefrontResiduals(OptimizerContext& context, const TrialDesign& trial, OptimizerState& state);

} // namespace orvex
