/*
 * Copies a design's shape into a trial design and sets up the optimiser's per-run context.
 * TrialFromDesign fills surfaces 1..n and the radius of image surface n + 1, and takes the image
 * distance from thickness n, or 0 when there are no surfaces.
 */
#include "optimize/OptimizerRun.h"

namespace orvex {

TrialDesign TrialFromDesign(const LensSystem& lens) {
    TrialDesign trial;
    const int n = lens.SurfaceCount;
    for (int s = 1; s <= n; ++s) {
        trial.TrialRadius[s] = lens.Radius[s];
        trial.TrialThickness[s] = lens.Thickness[s];
        trial.TrialConic[s] = lens.Conic[s];
        trial.TrialHighOrder(s, 1) = lens.A4[s];
        trial.TrialHighOrder(s, 2) = lens.A6[s];
        trial.TrialHighOrder(s, 3) = lens.A8[s];
    }
    trial.TrialRadius[n + 1] = lens.Radius[n + 1];
    trial.TrialImageDistance = n > 0 ? lens.Thickness[n] : 0;
    return trial;
}

OptimizerContext::OptimizerContext(const LensSystem& lens, const OptimizerSettings& runSettings)
    : work(lens), settings(runSettings),
      raySet(OptBuildRaySet(runSettings.distribution, lens.BeamHalfDiam, runSettings.obstruction,
                            runSettings.density)) {
    // Only the working copy changes: its object-space index at wavelength 1 becomes 1 and its
    // object thickness 0. The lens passed in stays as it was.
    work.IndexWL1[0] = 1;
    work.Thickness[0] = 0;
}

} // namespace orvex
