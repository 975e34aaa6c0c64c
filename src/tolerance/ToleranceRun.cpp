/*
 * Runs a tolerance analysis on a working copy of the design. For each ticked kind and each
 * surface, it perturbs one parameter and chooses the case's entrance pupil and image distance,
 * refocusing if asked. It then evaluates the spot or wavefront criterion and restores the surface.
 * restoreSurface copies back every field that perturb can change, so each case carries exactly one
 * error. Values are rounded to the 4 decimals shown, and the column's worst row is recomputed
 * after every case, so a run stopped midway still has a consistent mark. An error inside a case
 * becomes a failed case; any other error ends the run.
 */
#include "tolerance/ToleranceRun.h"

#include "base/Errors.h"
#include "base/NumberText.h"
#include "focus/FocusResult.h"
#include "optimize/OptimizerBestFocus.h"
#include "optimize/OptimizerTrace.h"
#include "tolerance/ToleranceCriteria.h"

namespace orvex::tolerance {

namespace {

// Radians per degree.
constexpr double kDegree = 3.14159265358979 / 180;

// These three criteria use the wavefront trace and the wavefront refocus; the two spot criteria
// use the spot versions.
bool isWavefront(ToleranceCriterion criterion) {
    return criterion == ToleranceCriterion::RmsOpd || criterion == ToleranceCriterion::Strehl ||
           criterion == ToleranceCriterion::PeakToValley;
}

// Changes one parameter of surface a of the working copy; restoreSurface gives it back from the design.
void perturb(LensSystem& work, const LensSystem& lens, ToleranceKind kind, int a, double t) {
    switch (kind) {
    case ToleranceKind::Radius:
        // The tolerance is added to the design's value, not the working copy's, so a case never
        // builds on an earlier one. For example, radius 50 with tolerance 0.1 gives 50.1.
        work.Radius[a] = lens.Radius[a] + t;
        break;
    case ToleranceKind::Thickness:
        work.Thickness[a] = lens.Thickness[a] + t;
        break;
    case ToleranceKind::Conic:
        work.Conic[a] = lens.Conic[a] + t;
        // A sphere or screen is traced as a conic; a high-order surface already is one and keeps its
        // aspheric terms in the refocus too.
        if (lens.SurfaceType[a] != surface_type::HighOrder)
            work.SurfaceType[a] = surface_type::Conic;
        break;
    case ToleranceKind::DecenterX:
        // The sum is stored back as float, the type of the decentre fields.
        work.DecenterX[a] = static_cast<float>(lens.DecenterX[a] + t);
        break;
    case ToleranceKind::DecenterY:
        work.DecenterY[a] = static_cast<float>(lens.DecenterY[a] + t);
        break;
    case ToleranceKind::TiltA:
        // The working tilt is the negated entered tilt: subtracting turns the entered tilt by +t.
        work.WorkTiltA[a] = lens.WorkTiltA[a] - t * kDegree;
        break;
    case ToleranceKind::TiltB:
        work.WorkTiltB[a] = lens.WorkTiltB[a] - t * kDegree;
        break;
    }
}

// Must cover every field perturb writes, including the surface type the conic case may change; a
// new kind's field has to be added here as well.
void restoreSurface(LensSystem& work, const LensSystem& lens, int a) {
    work.Radius[a] = lens.Radius[a];
    work.Thickness[a] = lens.Thickness[a];
    work.Conic[a] = lens.Conic[a];
    work.SurfaceType[a] = lens.SurfaceType[a];
    work.DecenterX[a] = lens.DecenterX[a];
    work.DecenterY[a] = lens.DecenterY[a];
    work.WorkTiltA[a] = lens.WorkTiltA[a];
    work.WorkTiltB[a] = lens.WorkTiltB[a];
}

// The image distance of the case: refocused from the nominal one, or the nominal one moved by the
// focus offset. A refocus that fails moves nothing.
double caseImageDistance(const LensSystem& work, double entrancePupil, const ToleranceSettings& settings) {
    // Without the compensator, the case uses the nominal distance plus the offset. For example,
    // 48.25 + 0.05 gives 48.30.
    if (!settings.compensator)
        return settings.nominalImageDistanceMm + settings.focusOffsetMm;
    const double B = settings.nominalImageDistanceMm;
    // The trial is built from the perturbed copy, so the refocus sees the error.
    const TrialDesign trial = TrialFromDesign(work);
    FocusResult focus;
    FocusOutcome outcome;
    if (isWavefront(settings.criterion)) {
        outcome = OptBestFocusWavefront(work, trial, B, entrancePupil, work.ObjectDistance, focus);
    } else {
        OptFocusSpotInput input;
        input.wavelengths = settings.wavelengths;
        // The design's wavelength weights 1..6 map to the input's indices 0..5.
        for (int k = 1; k <= 6; ++k)
            input.waveWeights[k - 1] = work.WLWeight[k];
        input.fields = settings.focusFields;
        input.imageDistance = B;
        input.entrancePupil = entrancePupil;
        input.objectDistance = work.ObjectDistance;
        outcome = OptBestFocusSpot(work, trial, input, focus);
    }
    // The refocus shift is relative to B; a failed refocus leaves the image at B.
    return outcome.valid ? B + outcome.shift : B;
}

// The entrance pupil of the case: a radius or thickness in front of the stop moves it, as it would in
// the lens made with that error; the other kinds leave the paraxial pupil where the design has it.
double caseEntrancePupil(const LensSystem& work, const LensSystem& lens, const ParaxialData& paraxial,
                         ToleranceKind kind, int surface) {
    // Only surfaces numbered below the stop are in front of it.
    const bool infront = surface < lens.Stop;
    if ((kind == ToleranceKind::Radius || kind == ToleranceKind::Thickness) && infront)
        return OptEntrancePupil(work);
    return paraxial.EntrancePupil;
}

ToleranceCase evaluateCase(const LensSystem& work, double entrancePupil, const ToleranceSettings& settings) {
    CriterionInput input;
    input.wavelengths = settings.wavelengths;
    input.fieldFraction = settings.fieldFraction;
    input.entrancePupilMm = entrancePupil;
    // Any refocus happens here, with this case's own entrance pupil.
    input.imageDistanceMm = caseImageDistance(work, entrancePupil, settings);
    input.imageRadiusMm = settings.imageRadiusMm;

    ToleranceCase result;
    result.evaluated = true;
    double value = 0;
    if (isWavefront(settings.criterion)) {
        const WavefrontCriterion w = ToleranceWavefrontCriterion(work, input);
        result.valid = w.valid;
        result.status = w.status;
        value = settings.criterion == ToleranceCriterion::RmsOpd   ? w.rmsOpd
                : settings.criterion == ToleranceCriterion::Strehl ? w.strehl
                                                                   : w.peakToValley;
    } else {
        const SpotCriterion s = ToleranceSpotCriterion(work, input);
        result.valid = s.valid;
        result.status = s.status;
        value = settings.criterion == ToleranceCriterion::GeomSpot ? s.geomSpot : s.rmsSpot;
    }
    if (result.valid) {
        // The value is formatted to 4 decimals and read back, so it equals the text shown.
        // WorstToleranceRow therefore compares the shown values; for example, 0.01234 becomes
        // 0.0123.
        result.text = numtext::fixedText(value, 4);
        result.value = numtext::readNumber(result.text);
    } else {
        // A failed case keeps value 0 and is skipped by WorstToleranceRow.
        result.text = kFailedCaseText;
    }
    return result;
}

} // namespace

int LastToleranceSurface(ToleranceKind kind, int surfaceCount) {
    // The last surface's thickness is the image distance, so the thickness kind stops one surface
    // short.
    return kind == ToleranceKind::Thickness ? surfaceCount - 1 : surfaceCount;
}

int ToleranceCaseCount(const ToleranceSettings& settings, int surfaceCount) {
    int count = 0;
    for (int k = 0; k < kToleranceKindCount; ++k)
        if (settings.kinds[k])
            count += std::max(0, LastToleranceSurface(static_cast<ToleranceKind>(k), surfaceCount));
    return count;
}

int WorstToleranceRow(const ToleranceColumn& column, ToleranceCriterion criterion, int surfaceCount) {
    // A low Strehl is worse, so the search starts from a large value and looks for lower ones; the
    // other criteria start from 0 and look for higher ones. The strict comparison keeps the
    // earlier row on a tie: Strehl values 0.8, 0.6, 0.6 give row 2.
    const bool lowest = criterion == ToleranceCriterion::Strehl;
    double best = lowest ? 99999999999.0 : 0.0;
    int row = 0;
    for (int r = 1; r <= surfaceCount; ++r) {
        const ToleranceCase& c = column.cases[r];
        if (!c.evaluated || !c.valid)
            continue;
        if (lowest ? c.value < best : c.value > best) {
            best = c.value;
            row = r;
        }
    }
    return row;
}

ToleranceRunResult RunToleranceAnalysis(const LensSystem& lens, const ParaxialData& paraxial,
                                        const ToleranceSettings& settings, Progress& progress) {
    ToleranceRunResult result;
    const int n = lens.SurfaceCount;
    const int total = ToleranceCaseCount(settings, n);
    try {
        // Cases and tolerances are held in arrays bounded at index 102, so larger designs are
        // rejected before anything is traced.
        if (n < 0 || n > 100)
            throw IndexOutOfRangeError("The design has " + std::to_string(n) + " surfaces");
        // Copied once; each case restores only the surface it changed.
        LensSystem work = lens;
        for (int k = 0; k < kToleranceKindCount && !result.stopped; ++k) {
            if (!settings.kinds[k])
                continue;
            const ToleranceKind kind = static_cast<ToleranceKind>(k);
            ToleranceColumn& column = result.columns[k];
            for (int a = 1; a <= LastToleranceSurface(kind, n); ++a) {
                // Checked before each case, so a case in progress always finishes; the outer
                // loop's condition then ends the run.
                if (progress.stopRequested()) {
                    result.stopped = true;
                    break;
                }
                // Set only once a case starts, so a kind stopped before its first case keeps its
                // old grid column.
                column.run = true;
                perturb(work, lens, kind, a, settings.toleranceOf(kind, a));
                try {
                    column.cases[a] =
                        evaluateCase(work, caseEntrancePupil(work, lens, paraxial, kind, a), settings);
                } catch (const OrvexError& error) {
                    // Fields in declaration order: evaluated, not valid, value 0, the failure text
                    // and the error message.
                    column.cases[a] = {true, false, 0, kFailedCaseText, error.what()};
                }
                // Runs after a caught error too, so the next case starts from the design.
                restoreSurface(work, lens, a);
                column.worstRow = WorstToleranceRow(column, settings.criterion, n);
                ++result.casesDone;
                // The fraction of cases done: for example, 3 of 12 reports 0.25.
                progress.report(total > 0 ? static_cast<double>(result.casesDone) / total : 1.0);
            }
        }
    } catch (const OrvexError& error) {
        result.failed = true;
        result.status = error.what();
    }
    return result;
}

} // namespace orvex::tolerance
