#include "core/Errors.h"
#include "optimize/Merit.h"
#include "optimize/OptimizerDesigns.h"
#include "optimize/OptimizerTrace.h"
#include "optimize/SpotResiduals.h"
#include "optimize/WavefrontResiduals.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace orvex {
namespace {

using test::cookeTriplet;
using test::paraboloid;
using test::settingsFor;

// The record is large; tests keep it on the heap.
std::unique_ptr<OptimizerState> stateFor(const LensSystem& lens) {
    auto state = std::make_unique<OptimizerState>();
    state->ObjectDistance = lens.ObjectDistance;
    return state;
}

double evaluate(OptimizerContext& context, const LensSystem& lens, OptimizerState& state) {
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
        ASSERT_EQ(state->SampleCount, 3 * c.perField);
        double offCentre = 0;
        for (int field = 0; field < 3; ++field) {
            for (int s = 1; s <= c.perField; ++s) {
                const int k = field * c.perField + s;
                if (s >= c.firstCentre && s <= c.lastCentre) {
                    EXPECT_EQ(state->ResidualY[k], 0) << k;
                    EXPECT_EQ(state->ResidualX[k], 0) << k;
                } else {
                    offCentre += std::abs(state->ResidualY[k]) + std::abs(state->ResidualX[k]);
                }
            }
        }
        EXPECT_GT(offCentre, 1e-4);
    }
}

TEST(OptimizerResiduals, WavefrontResidualsOfEachFieldPointBalanceAboutTheirMean) {
    // Each residual is (OPD - mean) x root of its weight: times the root again they sum to zero.
    const LensSystem lens = cookeTriplet();
    OptimizerContext context(lens, settingsFor(ErrorFunction::RmsWaveFront, RayDistribution::Radau, 3));
    auto state = stateFor(lens);
    evaluate(context, lens, *state);
    const int perField = 3 * 24;
    ASSERT_EQ(state->SampleCount, 3 * perField);
    for (int field = 0; field < 3; ++field) {
        double sum = 0, size = 0;
        for (int k = field * perField + 1; k <= (field + 1) * perField; ++k) {
            sum += std::sqrt(static_cast<double>(state->RayWeight[k])) * state->ResidualOpd[k];
            size += std::abs(state->ResidualOpd[k]);
        }
        EXPECT_GT(size, 1e-6) << field;
        EXPECT_NEAR(sum, 0, 1e-12 * perField + 1e-9 * size) << field;
    }
}

TEST(OptimizerResiduals, WavefrontMeritIsTheWeightedMeanSquareOpdTwice) {
    // Each ray counts with its weight, not its weight squared: the merit is 2 x sum of w (OPD - mean)^2
    // over each field point's rays, with the field point's weighted mean OPD.
    const LensSystem lens = cookeTriplet();
    OptimizerSettings settings = settingsFor(ErrorFunction::RmsWaveFront, RayDistribution::Radau, 3);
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
        const double mean = sumWOpd / sumW;
        for (int k = field * perField + 1; k <= (field + 1) * perField; ++k)
            expected += 2 * state->RayWeight[k] * (state->RayOpd[k] - mean) * (state->RayOpd[k] - mean);
    }
    EXPECT_GT(merit, 0);
    EXPECT_NEAR(merit, expected, 1e-12 * expected);
}

TEST(OptimizerResiduals, ParaboloidOnAxisAtFocusHasNoErrors) {
    const LensSystem lens = paraboloid(-2000, 100);
    for (ErrorFunction function : {ErrorFunction::RmsSpotRadius, ErrorFunction::RmsWaveFront}) {
        OptimizerContext context(lens, settingsFor(function, RayDistribution::Radau));
        auto state = stateFor(lens);
        const double merit = evaluate(context, lens, *state);
        EXPECT_EQ(state->SampleCount, 72);
        EXPECT_LT(merit, 1e-20);
    }
}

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
        context.raySet.PupilX[1] = 0.7 * lens.BeamHalfDiam;
        context.raySet.PupilY[1] = 0.2 * lens.BeamHalfDiam;
        context.raySet.PupilWeight[1] = 1;
        context.operands = &operands;
        auto state = stateFor(lens);
        const double merit = evaluate(context, lens, *state);
        const int N = state->SampleCount;
        ASSERT_EQ(N, 6);
        ASSERT_EQ(context.OperandCount, 2);
        const bool spot = function == ErrorFunction::RmsSpotRadius;
        double expected = 0.5 * 0.5 + 1.25 * 1.25;
        for (int k = 1; k <= N; ++k) {
            const double first = spot ? state->ResidualY[k] : state->ResidualOpd[k];
            const double second = spot ? state->ResidualX[k] : state->ResidualOpd[k];
            EXPECT_EQ(state->Residual[k], first);
            EXPECT_EQ(state->Residual[N + k], second);
            expected += first * first + second * second;
        }
        EXPECT_NE(state->Residual[1], 0);
        EXPECT_EQ(state->Residual[2 * N + 1], 0.5);
        EXPECT_EQ(state->Residual[2 * N + 2], 1.25);
        EXPECT_DOUBLE_EQ(merit, expected);
        EXPECT_EQ(context.Merit, merit);
    }
}

TEST(OptimizerResiduals, DeletedVignettedRaysWeighNothingAndOthersDoNotChange) {
    const LensSystem lens = cookeTriplet();
    LensSystem narrow = lens;
    narrow.SemiDiam[1] = 0.6 * lens.SemiDiam[1];
    OptimizerSettings settings = settingsFor(ErrorFunction::RmsSpotRadius, RayDistribution::Radau);
    OptimizerContext wide(lens, settings), kept(narrow, settings);
    settings.deleteVignetted = true;
    OptimizerContext deleted(narrow, settings);
    auto a = stateFor(lens), b = stateFor(lens), c = stateFor(lens);
    evaluate(wide, lens, *a);
    evaluate(kept, narrow, *b);
    evaluate(deleted, narrow, *c);
    int zero = 0;
    for (int k = 1; k <= a->SampleCount; ++k) {
        EXPECT_EQ(a->ResidualY[k], b->ResidualY[k]);
        EXPECT_EQ(a->ResidualX[k], b->ResidualX[k]);
        if (c->RayWeight[k] == 0) {
            ++zero;
            EXPECT_EQ(c->ResidualY[k], 0);
            EXPECT_EQ(c->ResidualX[k], 0);
        }
    }
    EXPECT_GT(zero, 0);
    EXPECT_LT(zero, a->SampleCount);
}

TEST(OptimizerResiduals, RaysStartOnTheTrialsOwnPupilWhateverWasEvaluatedBefore) {
    auto ws = test::openReferenceDesign("CookeTriplet");
    const LensSystem& lens = ws->lens;
    EXPECT_NEAR(OptEntrancePupil(lens), ws->paraxial.EntrancePupil, 1e-9);
    LensSystem moved = lens;
    moved.Thickness[1] += 1.5; // in front of the stop: the entrance pupil moves
    for (ErrorFunction function : {ErrorFunction::RmsSpotRadius, ErrorFunction::RmsWaveFront}) {
        const OptimizerSettings settings = settingsFor(function, RayDistribution::Radau, 3);
        OptimizerContext afterOther(lens, settings), alone(lens, settings);
        auto a = stateFor(lens), b = stateFor(lens);
        evaluate(afterOther, lens, *a);
        const double meritAfterOther = evaluate(afterOther, moved, *a);
        const double meritAlone = evaluate(alone, moved, *b);
        EXPECT_EQ(meritAfterOther, meritAlone);
        EXPECT_NEAR(alone.entrancePupil, OptEntrancePupil(moved), 1e-12);
        EXPECT_NE(OptEntrancePupil(moved), OptEntrancePupil(lens));
    }
}

TEST(OptimizerResiduals, WavefrontMeritOfAFieldAlongXEqualsTheSameFieldAlongY) {
    LensSystem alongY = cookeTriplet();
    LensSystem alongX = alongY;
    alongX.FieldX4 = alongY.FieldY4;
    alongX.FieldY4 = 0;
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
    EXPECT_NEAR(triplet.TrialFocalLength, ws->paraxial.Efl, 1e-6 * std::abs(ws->paraxial.Efl));
    EXPECT_DOUBLE_EQ(triplet.TrialFNumber, std::abs(triplet.TrialFocalLength / (2 * ws->lens.BeamHalfDiam)));

    // A flat surface in air leaves the ray exactly parallel to the axis.
    LensSystem afocal = test_designs::mirror(kFlatRadius, 0, 10);
    afocal.IndexWL1[1] = 1;
    EXPECT_NEAR(CurrentBFL(afocal, TrialFromDesign(afocal)).TrialFocalLength, -0.001 / std::tan(1e-6), 1e-9);

    const LensSystem tiny = test_designs::mirror(-0.0005, 0, 10);
    EXPECT_THROW(CurrentBFL(tiny, TrialFromDesign(tiny)), RayFailureError);
}

} // namespace
} // namespace orvex
