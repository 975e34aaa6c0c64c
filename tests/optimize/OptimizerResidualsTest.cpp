/*
 * Checks that evaluating the merit fills OptimizerState with the residuals the spot and wavefront
 * error functions define. The tests cover chief-ray referencing, the weighted balance of OPDs
 * about each field point's mean, the merit formula, and a perfect paraboloid. They also cover how
 * the Residual array lays out ray rows and operand rows, and what deleting vignetted rays does.
 * Several tests retrace each ray alone and demand exact equality with the state. Each evaluation
 * turns a lens into a TrialDesign and passes it with a context and a state to EvaluateMerit. The
 * context is built from a lens and settings, holds the ray set, operands, Merit and entrancePupil,
 * and can be reused across trials.
 */
#include "analysis/wavefront/OpdPathTrace.h"
#include "base/Errors.h"
#include "core/RealRayLoop.h"
#include "optimize/Merit.h"
#include "optimize/OptimizerDesigns.h"
#include "optimize/OptimizerTrace.h"
#include "optimize/SpotResiduals.h"
#include "optimize/WavefrontResiduals.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

namespace orvex {
namespace {

using test::cookeTriplet;
using test::tripletVariants;
using test::paraboloid;
using test::settingsFor;

// The record is large; tests keep it on the heap.
std::unique_ptr<OptimizerState> stateFor(const LensSystem& lens) {
    // Only ObjectDistance is taken from the lens; every other field of the state starts as
    // default-constructed.
    auto state = std::make_unique<OptimizerState>();
    state->ObjectDistance = lens.ObjectDistance;
    return state;
}

double evaluate(OptimizerContext& context, const LensSystem& lens, OptimizerState& state) {
    // Returns the merit and leaves the per-ray weights, OPDs and residuals in the state for the
    // test to inspect.
    TrialDesign trial = TrialFromDesign(lens);
    return EvaluateMerit(context, trial, state);
}

TEST(OptimizerResiduals, ChiefRayReferenceGivesZeroAtThePupilCentre) {
    const LensSystem lens = cookeTriplet();
    const struct {
        RayDistribution distribution;
        int firstCentre, lastCentre, perField;
    } cases[] = {{RayDistribution::Radau, 1, 6, 24},
                 {RayDistribution::Lobatto, 1, 6, 24},
                 {RayDistribution::Square, 7, 7, 13}};
    for (const auto& c : cases) {
        OptimizerSettings settings = settingsFor(ErrorFunction::RmsSpotRadius, c.distribution);
        settings.reference = RayReference::ChiefRay;
        OptimizerContext context(lens, settings);
        auto state = stateFor(lens);
        evaluate(context, lens, *state);
        // Three field points at one wavelength: 72 samples for Radau and Lobatto, 39 for Square.
        ASSERT_EQ(state->SampleCount, 3 * c.perField);
        double offCentre = 0;
        for (int field = 0; field < 3; ++field) {
            for (int s = 1; s <= c.perField; ++s) {
                const int k = field * c.perField + s;
                if (s >= c.firstCentre && s <= c.lastCentre) {
                    // Exact zero: a ray through the pupil centre is the chief ray it is measured
                    // from.
                    EXPECT_EQ(state->ResidualY[k], 0) << k;
                    EXPECT_EQ(state->ResidualX[k], 0) << k;
                } else {
                    offCentre += std::abs(state->ResidualY[k]) + std::abs(state->ResidualX[k]);
                }
            }
        }
        // The remaining samples must add up to something, so the zero residuals are not just an
        // all-zero state.
        EXPECT_GT(offCentre, 1e-4);
    }
}

TEST(OptimizerResiduals, WavefrontResidualsOfEachFieldPointBalanceAboutTheirMean) {
    // Each residual is (OPD - mean) x root of its weight: times the root again they sum to zero.
    const LensSystem lens = cookeTriplet();
    OptimizerContext context(lens, settingsFor(ErrorFunction::RmsWaveFront, RayDistribution::Radau, 3));
    auto state = stateFor(lens);
    evaluate(context, lens, *state);
    // Three wavelengths times 24 Radau samples gives 72 per field point, and 216 in all.
    const int perField = 3 * 24;
    ASSERT_EQ(state->SampleCount, 3 * perField);
    for (int field = 0; field < 3; ++field) {
        double sum = 0, size = 0;
        for (int k = field * perField + 1; k <= (field + 1) * perField; ++k) {
            // Multiplying by the root of the weight again gives w (OPD - mean), whose sum over a
            // field point vanishes by the definition of the weighted mean.
            sum += std::sqrt(static_cast<double>(state->RayWeight[k])) * state->ResidualOpd[k];
            size += std::abs(state->ResidualOpd[k]);
        }
        EXPECT_GT(size, 1e-6) << field;
        // The tolerance grows with the number of rays and with the size of the residuals.
        EXPECT_NEAR(sum, 0, 1e-12 * perField + 1e-9 * size) << field;
    }
}

TEST(OptimizerResiduals, WavefrontMeritIsTheWeightedMeanSquareOpdTwice) {
    // Each ray counts with its weight, not its weight squared: the merit is 2 x sum of w (OPD - mean)^2
    // over each field point's rays, with the field point's weighted mean OPD.
    const LensSystem lens = cookeTriplet();
    OptimizerSettings settings = settingsFor(ErrorFunction::RmsWaveFront, RayDistribution::Radau, 3);
    // Unequal wavelength weights make a weight-squared merit differ from the weighted one this
    // test expects.
    settings.wavelengthWeights = {1, 0.5, 2, 1, 1, 1};
    OptimizerContext context(lens, settings);
    auto state = stateFor(lens);
    const double merit = evaluate(context, lens, *state);
    const int perField = state->SampleCount / 3;
    double expected = 0;
    for (int field = 0; field < 3; ++field) {
        double sumW = 0, sumWOpd = 0;
        for (int k = field * perField + 1; k <= (field + 1) * perField; ++k) {
            sumW += state->RayWeight[k];
            sumWOpd += state->RayWeight[k] * state->RayOpd[k];
        }
        // The weighted mean OPD of this field point, over all its wavelengths and pupil samples.
        const double mean = sumWOpd / sumW;
        for (int k = field * perField + 1; k <= (field + 1) * perField; ++k)
            expected += 2 * state->RayWeight[k] * (state->RayOpd[k] - mean) * (state->RayOpd[k] - mean);
    }
    EXPECT_GT(merit, 0);
    // Checked to a relative 1e-12, so the merit must use the same sums.
    EXPECT_NEAR(merit, expected, 1e-12 * expected);
}

TEST(OptimizerResiduals, ParaboloidOnAxisAtFocusHasNoErrors) {
    // A concave paraboloid with R = -2000 and beam radius 100, with the image at R / 2 = -1000 and
    // no defocus, so axial rays meet in one point.
    const LensSystem lens = paraboloid(-2000, 100);
    for (ErrorFunction function : {ErrorFunction::RmsSpotRadius, ErrorFunction::RmsWaveFront}) {
        OptimizerContext context(lens, settingsFor(function, RayDistribution::Radau));
        auto state = stateFor(lens);
        const double merit = evaluate(context, lens, *state);
        // Three field points, one wavelength and 24 Radau samples give 72, even though the full
        // field is 0.
        EXPECT_EQ(state->SampleCount, 72);
        EXPECT_LT(merit, 1e-20);
    }
}

// A stub operand table that reports rows 2 and 5 as filled and gives each the residual 0.25 x row,
// that is 0.5 and 1.25.
class TwoOperands : public OperandRows {
  public:
    std::vector<int> filledRows() const override { return {2, 5}; }
    double residual(int row, OptimizerContext&, const TrialDesign&, OptimizerState&) override {
        return 0.25 * row;
    }
};

TEST(OptimizerResiduals, MeritHoldsTheRayRowsTwiceOverThenTheOperandRows) {
    const LensSystem lens = cookeTriplet();
    TwoOperands operands;
    for (ErrorFunction function : {ErrorFunction::RmsSpotRadius, ErrorFunction::RmsWaveFront}) {
        OptimizerContext context(lens, settingsFor(function, RayDistribution::Square, 2));
        // One pupil ray per field point and wavelength.
        context.raySet.Count = 1;
        // An off-axis pupil point at (0.7, 0.2) of the beam half-diameter, so the ray residuals
        // are not zero.
        context.raySet.PupilX[1] = 0.7 * lens.BeamHalfDiam;
        context.raySet.PupilY[1] = 0.2 * lens.BeamHalfDiam;
        context.raySet.PupilWeight[1] = 1;
        context.operands = &operands;
        auto state = stateFor(lens);
        const double merit = evaluate(context, lens, *state);
        const int N = state->SampleCount;
        // Three field points times two wavelengths times one pupil ray.
        ASSERT_EQ(N, 6);
        ASSERT_EQ(context.OperandCount, 2);
        const bool spot = function == ErrorFunction::RmsSpotRadius;
        // The operand rows contribute 0.5^2 + 1.25^2 = 1.8125 before the ray rows are added.
        double expected = 0.5 * 0.5 + 1.25 * 1.25;
        for (int k = 1; k <= N; ++k) {
            // For spot, the first N rows hold the Y residuals and the next N the X residuals; for
            // wavefront, the OPD residual fills both blocks, so each ray counts twice.
            const double first = spot ? state->ResidualY[k] : state->ResidualOpd[k];
            const double second = spot ? state->ResidualX[k] : state->ResidualOpd[k];
            EXPECT_EQ(state->Residual[k], first);
            EXPECT_EQ(state->Residual[N + k], second);
            expected += first * first + second * second;
        }
        EXPECT_NE(state->Residual[1], 0);
        // The operand rows follow the 2N ray rows in the order filledRows gives.
        EXPECT_EQ(state->Residual[2 * N + 1], 0.5);
        EXPECT_EQ(state->Residual[2 * N + 2], 1.25);
        // The merit is the plain sum of squares of every row, with no further factor.
        EXPECT_DOUBLE_EQ(merit, expected);
        EXPECT_EQ(context.Merit, merit);
    }
}

TEST(OptimizerResiduals, DeletedVignettedRaysWeighNothingAndOthersDoNotChange) {
    const LensSystem lens = cookeTriplet();
    LensSystem narrow = lens;
    narrow.SemiDiam[1] = 0.6 * lens.SemiDiam[1];
    OptimizerSettings settings = settingsFor(ErrorFunction::RmsSpotRadius, RayDistribution::Radau);
    // The wide and kept contexts are built before deleteVignetted is set, and the test relies on
    // only the third context deleting vignetted rays.
    OptimizerContext wide(lens, settings), kept(narrow, settings);
    settings.deleteVignetted = true;
    OptimizerContext deleted(narrow, settings);
    auto a = stateFor(lens), b = stateFor(lens), c = stateFor(lens);
    evaluate(wide, lens, *a);
    evaluate(kept, narrow, *b);
    evaluate(deleted, narrow, *c);
    int zero = 0;
    for (int k = 1; k <= a->SampleCount; ++k) {
        // Without deletion, narrowing the front aperture leaves every residual exactly as in the
        // wide lens.
        EXPECT_EQ(a->ResidualY[k], b->ResidualY[k]);
        EXPECT_EQ(a->ResidualX[k], b->ResidualX[k]);
        if (c->RayWeight[k] == 0) {
            ++zero;
            EXPECT_EQ(c->ResidualY[k], 0);
            EXPECT_EQ(c->ResidualX[k], 0);
        }
    }
    // Some rays, but not all, are deleted by the 60 percent aperture.
    EXPECT_GT(zero, 0);
    EXPECT_LT(zero, a->SampleCount);
}

TEST(OptimizerResiduals, SpotResidualsAreTheImagePointsOfRaysTracedOneAtATime) {
    // Each residual is the ray's image point, traced alone, less its field point's chief ray at
    // wavelength 1, times the root of its weight; a ray an aperture stops (1 micrometre margin) or the
    // screen's annulus catches weighs 0.
    int stoppedRays = 0;
    // The third variant, with its narrowed front aperture and obscuration screen, is the one
    // expected to stop rays.
    for (const LensSystem& lens : tripletVariants()) {
        OptimizerSettings settings = settingsFor(ErrorFunction::RmsSpotRadius, RayDistribution::Radau, 3);
        settings.reference = RayReference::ChiefRay;
        settings.deleteVignetted = true;
        settings.wavelengthWeights = {1, 0.5, 2, 1, 1, 1};
        OptimizerContext context(lens, settings);
        auto state = stateFor(lens);
        evaluate(context, lens, *state);
        const OptimizerRaySet& set = context.raySet;
        TraceSettings trace;
        // The trace mirrors the evaluation: the trial's entrance pupil, the image distance as the
        // last thickness, and the image surface's radius from the surface after the last.
        trace.entrancePupilMm = OptEntrancePupil(lens);
        trace.imageDistanceMm = lens.Thickness[lens.SurfaceCount];
        trace.imageRadiusMm = lens.Radius[lens.SurfaceCount + 1];
        int k = 0;
        for (int field = 0; field < 3; ++field) {
            const double fraction = settings.fields[field].fraction;
            const ChiefDirection chief = ChiefDirectionOf(FieldAngleRadians(fraction, lens.FieldY4),
                                                          FieldAngleRadians(fraction, lens.FieldX4));
            trace.beamL = chief.L;
            trace.beamM = chief.M;
            trace.beamN = chief.N;
            TraceRay reference;
            // One reference per field point: the chief ray at wavelength 1, used for all three
            // wavelengths.
            TraceThroughSystem(reference, lens, SinglePrecisionIndices(lens, 1), trace, 0.0, 0.0);
            const float fieldWeight = static_cast<float>(settings.fields[field].weight);
            for (int wl = 1; wl <= 3; ++wl) {
                const SurfaceIndices index = SinglePrecisionIndices(lens, wl);
                for (int i = 1; i <= set.Count; ++i) {
                    TraceRay ray;
                    bool stopped = false;
                    TraceThroughSystem(ray, lens, index, trace, set.PupilX[i], set.PupilY[i],
                                       [&](int s, const TraceRay& r) {
                                           const double h = std::hypot(r.PosX, r.PosY);
                                           stopped |= lens.SurfaceType[s] == surface_type::ObsScreen
                                                          ? lens.ObsInner[s] < h && h < lens.SemiDiam[s]
                                                          : h > lens.SemiDiam[s] + 0.001;
                                       });
                    stoppedRays += stopped ? 1 : 0;
                    // The weight is the wavelength weight times the pupil weight times the field
                    // weight, formed in float so that it compares exactly with the stored weight.
                    const float weight = stopped ? 0.0f
                                                 : static_cast<float>(settings.wavelengthWeights[wl - 1]) *
                                                       set.PupilWeight[i] * fieldWeight;
                    const double root = std::sqrt(static_cast<double>(weight));
                    // k walks field point, then wavelength, then pupil sample, the order the state
                    // stores its rays in.
                    ++k;
                    ASSERT_EQ(state->RayWeight[k], weight) << k;
                    EXPECT_EQ(state->ResidualY[k], (ray.PosY - reference.PosY) * root) << k;
                    EXPECT_EQ(state->ResidualX[k], (ray.PosX - reference.PosX) * root) << k;
                }
            }
        }
        EXPECT_EQ(state->SampleCount, k);
    }
    EXPECT_GT(stoppedRays, 0);
}

TEST(OptimizerResiduals, OpdsAreThoseOfRaysTracedOneAtATime) {
    // The OPD of each ray, traced alone to the last surface, from its wavelength's chief ray to the
    // reference sphere about the chief ray's image at wavelength 1, through the paraxial exit pupil.
    for (const LensSystem& lens : tripletVariants()) {
        const OptimizerSettings settings =
            settingsFor(ErrorFunction::RmsWaveFront, RayDistribution::Lobatto, 3);
        OptimizerContext context(lens, settings);
        auto state = stateFor(lens);
        evaluate(context, lens, *state);
        const OptimizerRaySet& set = context.raySet;
        const int n = lens.SurfaceCount;
        const double P = OptEntrancePupil(lens);
        int k = 0;
        for (int field = 0; field < 3; ++field) {
            const double angleY = FieldAngleRadians(settings.fields[field].fraction, lens.FieldY4);
            const double angleX = FieldAngleRadians(settings.fields[field].fraction, lens.FieldX4);
            const ChiefDirection chief = ChiefDirectionOf(angleY, angleX);
            wavefront::OpdRayStart start;
            start.entrancePupilMm = P;
            start.beamL = chief.L;
            start.beamM = chief.M;
            start.beamN = chief.N;
            // A zero Y field angle is replaced by 1e-7 radians before the slope is taken, so the
            // paraxial exit pupil gets a nonzero slope.
            const double u1 = std::tan(angleY == 0 ? 1e-7 : angleY);
            const double E = wavefront::paraxialExitPupil(lens, lens.IndexWL1, P * u1, u1);
            TraceRay ray;
            wavefront::ExitRay exit;
            // The chief ray at wavelength 1 fixes the reference sphere that every wavelength's OPD
            // is measured to.
            wavefront::traceExitRay(ray, lens, lens.IndexWL1, start, 0, 0, false, exit);
            const wavefront::ReferenceSphere sphere =
                wavefront::referenceSphereOfChief(ray, lens, E, lens.Thickness[n], lens.Radius[n + 1]);
            for (int wl = 1; wl <= 3; ++wl) {
                const SurfaceIndices index = SinglePrecisionIndices(lens, wl);
                // Each wavelength's own chief ray is the zero of that wavelength's OPDs.
                wavefront::traceExitRay(ray, lens, index, start, 0, 0, false, exit);
                const wavefront::ExitRay chiefExit = exit;
                for (int i = 1; i <= set.Count; ++i) {
                    wavefront::traceExitRay(ray, lens, index, start, set.PupilX[i], set.PupilY[i], false,
                                            exit);
                    // The difference in optical path to the last surface, plus the index times the
                    // difference in the remaining length to the sphere, minus the linear term
                    // sin(angle) x pupil coordinate in Y and X.
                    const double opd = (chiefExit.opticalPath - exit.opticalPath) +
                                       index[n] * (sphere.tailLength(chiefExit) - sphere.tailLength(exit)) -
                                       (std::sin(angleY) * set.PupilY[i] + std::sin(angleX) * set.PupilX[i]);
                    EXPECT_EQ(state->RayOpd[++k], opd) << k;
                }
            }
        }
        EXPECT_EQ(state->SampleCount, k);
    }
}

TEST(OptimizerResiduals, RaysStartOnTheTrialsOwnPupilWhateverWasEvaluatedBefore) {
    auto ws = test::openReferenceDesign("CookeTriplet");
    const LensSystem& lens = ws->lens;
    EXPECT_NEAR(OptEntrancePupil(lens), ws->paraxial.EntrancePupil, 1e-9);
    LensSystem moved = lens;
    moved.Thickness[1] += 1.5; // in front of the stop: the entrance pupil moves
    for (ErrorFunction function : {ErrorFunction::RmsSpotRadius, ErrorFunction::RmsWaveFront}) {
        const OptimizerSettings settings = settingsFor(function, RayDistribution::Radau, 3);
        // One context evaluates the lens and then the moved lens; the other evaluates only the
        // moved lens, and the merits must match exactly.
        OptimizerContext afterOther(lens, settings), alone(lens, settings);
        auto a = stateFor(lens), b = stateFor(lens);
        evaluate(afterOther, lens, *a);
        const double meritAfterOther = evaluate(afterOther, moved, *a);
        const double meritAlone = evaluate(alone, moved, *b);
        EXPECT_EQ(meritAfterOther, meritAlone);
        // After evaluating the moved trial, the context holds that trial's entrance pupil.
        EXPECT_NEAR(alone.entrancePupil, OptEntrancePupil(moved), 1e-12);
        EXPECT_NE(OptEntrancePupil(moved), OptEntrancePupil(lens));
    }
}

TEST(OptimizerResiduals, WavefrontMeritOfAFieldAlongXEqualsTheSameFieldAlongY) {
    LensSystem alongY = cookeTriplet();
    LensSystem alongX = alongY;
    alongX.FieldX4 = alongY.FieldY4;
    alongX.FieldY4 = 0;
    // A zero entrance pupil would make the X and Y cases equal trivially.
    ASSERT_NE(OptEntrancePupil(alongY), 0);
    // The square set is symmetric under exchanging X and Y, so a centred lens gives the same merit.
    const OptimizerSettings settings = settingsFor(ErrorFunction::RmsWaveFront, RayDistribution::Square, 3);
    OptimizerContext y(alongY, settings), x(alongX, settings);
    auto a = stateFor(alongY), b = stateFor(alongX);
    const double meritY = evaluate(y, alongY, *a);
    const double meritX = evaluate(x, alongX, *b);
    EXPECT_GT(meritY, 0);
    EXPECT_NEAR(meritX, meritY, 1e-9 * meritY);
}

TEST(OptimizerResiduals, CurrentBflGivesTheTrialsFocalLengthOrFails) {
    auto ws = test::openReferenceDesign("CookeTriplet");
    const TrialFocus triplet = CurrentBFL(ws->lens, TrialFromDesign(ws->lens));
    // The F-number must equal |focal length / (2 x beam half-diameter)|.
    EXPECT_NEAR(triplet.TrialFocalLength, ws->paraxial.Efl, 1e-6 * std::abs(ws->paraxial.Efl));
    EXPECT_DOUBLE_EQ(triplet.TrialFNumber, std::abs(triplet.TrialFocalLength / (2 * ws->lens.BeamHalfDiam)));

    // A flat surface in air leaves the ray exactly parallel to the axis.
    LensSystem afocal = test_designs::mirror(kFlatRadius, 0, 10);
    afocal.IndexWL1[1] = 1;
    // The expected focal length, -0.001 / tan(1e-6), is about -1000.
    EXPECT_NEAR(CurrentBFL(afocal, TrialFromDesign(afocal)).TrialFocalLength, -0.001 / std::tan(1e-6), 1e-9);

    // A mirror of radius 0.0005 against a beam radius of 10: CurrentBFL must throw
    // RayFailureError.
    const LensSystem tiny = test_designs::mirror(-0.0005, 0, 10);
    EXPECT_THROW(CurrentBFL(tiny, TrialFromDesign(tiny)), RayFailureError);
}

} // namespace
} // namespace orvex
