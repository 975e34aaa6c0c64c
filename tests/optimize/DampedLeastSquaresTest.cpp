/*
 * Tests the damped least-squares optimizer one stage at a time: the derivative step for each
 * variable kind, how variables are numbered by kind, one full iteration on a defocused paraboloid,
 * a variable that moves no ray, the damped solve, and pickups that follow a step. stepOnce runs
 * the stages in a run's order: reset the trial from the accepted design, evaluate the merit, save
 * its residuals in ResidualBase, build the normal equations with ComputeJacobian, then solve and
 * apply the damped step. The saved residuals belong to the unperturbed trial, so they must be
 * stored before the Jacobian is built.
 */
#include "optimize/DampedLeastSquares.h"
#include "base/Errors.h"
#include "optimize/Merit.h"
#include "optimize/OptimizerDesigns.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace orvex {
namespace {

using test::paraboloid;
using test::settingsFor;

// Each case gives the step and the perturbed value the test expects for one kind and size. A
// curvature variable steps 1/R, not R: for R = -50 the curvature -0.02 gets 2e-9, and the radius
// becomes 1/(-0.02 + 2e-9). Every other kind listed adds its step to the value directly, such as
// -40 + 4e-6 for a thickness.
TEST(DampedLeastSquares, DerivativeStepsFollowTheVariablesKindAndSize) {
    // value is the variable as stored; step is the increment expected from DerivativeStepOf;
    // perturbed is the stored value expected after that increment.
    const struct {
        VariableKind kind;
        double value, step, perturbed;
    } cases[] = {
        {VariableKind::Curvature, kFlatRadius, 1e-7, 1 / (1 / kFlatRadius + 1e-7)},
        {VariableKind::Curvature, 2e6, 1e-7, 1 / (1 / 2e6 + 1e-7)},
        {VariableKind::Curvature, -50, 2e-9, 1 / (-1 / 50.0 + 2e-9)},
        {VariableKind::Thickness, 0, 1e-7, 1e-7},
        {VariableKind::Thickness, -40, 4e-6, -40 + 4e-6},
        {VariableKind::Conic, -1, 1e-4, -1 + 1e-4},
        {VariableKind::A4, 3e-7, 1e-15, 3e-7 + 1e-15},
        {VariableKind::A6, 0, 1e-20, 1e-20},
        {VariableKind::A8, 0, 1e-30, 1e-30},
        {VariableKind::ObjectDistance, 500, 1e-7, 500 + 1e-7},
    };
    for (const auto& c : cases) {
        const DerivativeStep d = DerivativeStepOf(c.kind, c.value);
        EXPECT_DOUBLE_EQ(d.step, c.step) << static_cast<int>(c.kind) << " " << c.value;
        EXPECT_DOUBLE_EQ(d.value, c.perturbed) << static_cast<int>(c.kind) << " " << c.value;
    }
    // The flat curvature 1/kFlatRadius plus 1e-7 gives a radius near 1/1e-7 = 1e7, and the 2e3
    // tolerance allows for the flat curvature itself.
    EXPECT_NEAR(DerivativeStepOf(VariableKind::Curvature, kFlatRadius).value, 1e7, 2e3);
}

// A Pickup mark adds no variable. The rest are ordered by kind (curvature, thickness, conic, A4,
// A6, A8, object distance) and then by surface, and each VarEnd field holds the 1-based index of
// the last variable of its kind.
TEST(DampedLeastSquares, VariablesAreNumberedByKindAndTypeTheirSurfaces) {
    OptimizerMarks marks;
    auto state = std::make_unique<OptimizerState>();
    SurfaceArraySingle type;
    for (int s = 1; s <= 4; ++s)
        type[s] = surface_type::Sphere;
    type[3] = surface_type::HighOrder;
    marks.curvature[5] = marks.curvature[2] = OptimizerMark::Variable; // 5: the image surface
    marks.curvature[1] = OptimizerMark::Pickup;
    marks.thickness[4] = OptimizerMark::Variable;
    marks.conic[3] = marks.conic[1] = OptimizerMark::Variable;
    // Surfaces 2 and 4 have high-order marks, and the VarA4, VarA6 and VarA8 flags pick their
    // terms: A4 and A8 on surface 2, A6 on surface 4.
    marks.highOrder[2] = marks.highOrder[4] = OptimizerMark::Variable;
    state->VarA4[2] = state->VarA8[2] = -1;
    state->VarA6[4] = -1;
    // Passing true appends the object distance as the last variable, with surface 0. The call also
    // rewrites `type`, which the checks at the end inspect.
    const VariableList list = BuildVariableList(marks, *state, 4, true, type);

    const std::vector<std::pair<VariableKind, int>> expected = {
        {VariableKind::Curvature, 2}, {VariableKind::Curvature, 5}, {VariableKind::Thickness, 4},
        {VariableKind::Conic, 1},     {VariableKind::Conic, 3},     {VariableKind::A4, 2},
        {VariableKind::A6, 4},        {VariableKind::A8, 2},        {VariableKind::ObjectDistance, 0}};
    ASSERT_EQ(list.VarCount(), static_cast<int>(expected.size()));
    for (int j = 1; j <= list.VarCount(); ++j) {
        EXPECT_EQ(list.variable(j).kind, expected[j - 1].first) << j;
        EXPECT_EQ(list.variable(j).surface, expected[j - 1].second) << j;
    }
    // The ends are cumulative: 2 curvatures, then 1 thickness ends at 3, 2 conics at 5, and one
    // each of A4, A6 and A8 at 6, 7 and 8.
    EXPECT_EQ(list.VarEndCurv, 2);
    EXPECT_EQ(list.VarEndThick, 3);
    EXPECT_EQ(list.VarEndConic, 5);
    EXPECT_EQ(list.VarEndA4, 6);
    EXPECT_EQ(list.VarEndA6, 7);
    EXPECT_EQ(list.VarEndA8, 8);
    // A variable conic makes a sphere CONIC but leaves a HIGH-ORDER surface its aspheric terms.
    EXPECT_EQ(type[1], surface_type::Conic);
    // Surfaces 2 and 4 carry only high-order marks, yet they end HIGH-ORDER as well.
    EXPECT_EQ(type[2], surface_type::HighOrder);
    EXPECT_EQ(type[3], surface_type::HighOrder);
    EXPECT_EQ(type[4], surface_type::HighOrder);
}

// One iteration's first trial, as the run makes it.
struct OneStep {
    // The merit of the trial reset from the accepted design, before the step.
    double merit = 0;
    // The normal equations ComputeJacobian built around that trial.
    NormalEquations equations;
    // The trial after ApplyDesignStep has added the damped step to it.
    TrialDesign trial;
};

// Runs the first trial of one iteration. It leaves `state` holding the residuals of the
// unperturbed design in ResidualBase.
OneStep stepOnce(OptimizerContext& context, LensSystem& accepted, const OptimizerMarks& marks,
                 const VariableList& variables, OptimizerState& state, double damping) {
    OneStep out;
    // The trial starts from the accepted design, so the merit and the Jacobian measure the design
    // the step is taken from.
    ResetTrialDesign(accepted, out.trial, state);
    out.merit = EvaluateMerit(context, out.trial, state);
    // The Jacobian is built after this copy, so ResidualBase holds the residuals of the
    // unperturbed trial.
    state.ResidualBase = state.Residual;
    out.equations = ComputeJacobian(context, accepted, marks, variables, out.trial, state);
    ApplyDesignStep(accepted, marks, variables, SolveDampedStep(out.equations, damping), out.trial, state);
    return out;
}

TEST(DampedLeastSquares, OneStepBringsAParaboloidBackToFocus) {
    for (ErrorFunction function : {ErrorFunction::RmsSpotRadius, ErrorFunction::RmsWaveFront}) {
        // A mirror of radius -2000 has its paraxial focus at -1000, the value the one thickness
        // variable should reach.
        LensSystem lens = paraboloid(-2000, 100, 0.5);
        OptimizerMarks marks;
        marks.thickness[1] = OptimizerMark::Variable;
        auto state = std::make_unique<OptimizerState>();
        const VariableList variables = BuildVariableList(marks, *state, 1, false, lens.SurfaceType);
        OptimizerContext context(lens, settingsFor(function, RayDistribution::Radau));
        const OneStep step = stepOnce(context, lens, marks, variables, *state, 1e-5);
        EXPECT_GT(step.merit, 0);
        EXPECT_EQ(step.equations.ResidualCount, 2 * 72);
        // Transverse errors are linear in the defocus; the wavefront's reference sphere makes its OPDs
        // slightly curved in it, so its first step lands a little short.
        const double tolerance = function == ErrorFunction::RmsSpotRadius ? 1e-4 : 5e-4;
        // Transverse errors are linear in the thickness, so spot radius lands within 1e-4.
        // Wavefront lands within the wider 5e-4.
        EXPECT_NEAR(step.trial.TrialThickness[1], -1000, tolerance) << static_cast<int>(function);
        TrialDesign trial = step.trial;
        // One linearised step must cut the merit below 1e-5 of its starting value.
        EXPECT_LT(EvaluateMerit(context, trial, *state), 1e-5 * step.merit);
    }
}

TEST(DampedLeastSquares, AVariableThatMovesNothingGetsAColumnOfTinyDerivatives) {
    // A flat dummy surface in front of the mirror: its conic changes no ray.
    LensSystem lens = paraboloid(-2000, 100, 0.5);
    // The mirror moves to surface 2 with its radius, thickness, conic, index and semi-diameter.
    // Surface 1 becomes a flat air surface 300 in front of it, and the stop moves with the mirror.
    lens.SurfaceCount = 2;
    lens.Radius[2] = lens.Radius[1];
    lens.Thickness[2] = lens.Thickness[1];
    lens.Conic[2] = -1;
    lens.SurfaceType[2] = surface_type::Conic;
    lens.IndexWL1[2] = -1;
    lens.SemiDiam[2] = 100;
    lens.TiltOrder[3] = 1;
    lens.Radius[1] = kFlatRadius;
    lens.Thickness[1] = 300;
    lens.SurfaceType[1] = surface_type::Sphere;
    lens.Conic[1] = 0;
    lens.IndexWL1[1] = 1;
    lens.Stop = 2;
    OptimizerMarks marks;
    marks.thickness[2] = OptimizerMark::Variable;
    marks.conic[1] = OptimizerMark::Variable;
    auto state = std::make_unique<OptimizerState>();
    const VariableList variables = BuildVariableList(marks, *state, 2, false, lens.SurfaceType);
    // Making the conic of surface 1 variable turned the sphere into a CONIC surface, as in the
    // numbering test.
    ASSERT_EQ(lens.SurfaceType[1], surface_type::Conic);
    OptimizerContext context(lens, settingsFor(ErrorFunction::RmsSpotRadius, RayDistribution::Radau));
    ASSERT_EQ(variables.VarCount(), 2);
    const OneStep step = stepOnce(context, lens, marks, variables, *state, 1e-5);
    // The test expects the conic's column to hold exactly 1e-15 in every residual row, because a
    // conic on a flat surface changes no ray.
    for (int k = 1; k <= step.equations.ResidualCount; ++k)
        EXPECT_EQ(step.equations.jacobian(k, 2), 1e-15) << k;
    // The column of tiny derivatives does not spoil the thickness step, which still reaches the
    // focus at -1000.
    EXPECT_NEAR(step.trial.TrialThickness[2], -1000, 1e-4);
}

TEST(DampedLeastSquares, DampedSolveScalesTheDiagonalAndRefusesAZeroPivot) {
    NormalEquations eq;
    eq.VarCount = 3;
    eq.NormalMatrix = {4, 1, 0.5, 1, 3, 0.25, 0.5, 0.25, 2};
    eq.Gradient = {1, -2, 0.5};
    const double damping = 0.1;
    // The check rebuilds each row with the diagonal scaled by 1 + damping and expects g + A·x = 0,
    // so x solves (N + damping·diag N)·x = -g.
    const std::vector<double> x = SolveDampedStep(eq, damping);
    for (int i = 0; i < 3; ++i) {
        double row = eq.Gradient[static_cast<std::size_t>(i)];
        for (int j = 0; j < 3; ++j) {
            const double a =
                eq.NormalMatrix[static_cast<std::size_t>(3 * i + j)] * (i == j ? 1 + damping : 1);
            row += a * x[static_cast<std::size_t>(j)];
        }
        EXPECT_NEAR(row, 0, 1e-14) << i;
    }
    // Equations with no variables give an empty step rather than an error.
    EXPECT_TRUE(SolveDampedStep(NormalEquations{}, damping).empty());
    // A zero first diagonal stays zero after scaling by 1.1, so the solve must throw
    // DivisionByZeroError.
    eq.NormalMatrix[0] = 0;
    EXPECT_THROW(SolveDampedStep(eq, damping), DivisionByZeroError);
}

TEST(DampedLeastSquares, PickupsFollowTheStep) {
    LensSystem lens = test_designs::mirror(-400, 0, 20);
    lens.SurfaceCount = 3;
    // The array is indexed by surface number: radii[1..3] go to surfaces 1–3 and radii[4] to the
    // image surface.
    const double radii[] = {0, 120, -80, 60, 300};
    for (int s = 1; s <= 3; ++s) {
        lens.Radius[s] = radii[s];
        lens.Thickness[s] = 5 * s;
        lens.SurfaceType[s] = surface_type::Sphere;
        lens.IndexWL1[s] = s == 2 ? 1.5 : 1;
    }
    lens.Radius[4] = radii[4];
    lens.ObjectDistance = 500;
    OptimizerMarks marks;
    auto state = std::make_unique<OptimizerState>();
    marks.curvature[1] = OptimizerMark::Variable;
    marks.curvature[2] = OptimizerMark::Pickup;
    // Surface 2 takes the curvature of surface 1 with scale -1, so its trial radius must be the
    // negative of surface 1's.
    state->PickupCurvFrom[2] = 1;
    state->PickupCurvScale[2] = -1;
    marks.curvature[4] = OptimizerMark::Pickup; // the image surface takes the accepted radius of 3
    state->PickupCurvFrom[4] = 3;
    state->PickupCurvScale[4] = 2;
    // A thickness pickup from surface 0 reads the object distance: 0.5 · 540 + 2 = 272 after the
    // step.
    marks.thickness[3] = OptimizerMark::Pickup;
    state->PickupThickFrom[3] = 0;
    state->PickupThickScale[3] = 0.5f;
    state->PickupThickOffset[3] = 2;
    const VariableList variables = BuildVariableList(marks, *state, 3, true, lens.SurfaceType);
    // Only the curvature of surface 1 and the object distance are variables; pickups add none.
    ASSERT_EQ(variables.VarCount(), 2);
    TrialDesign trial;
    ResetTrialDesign(lens, trial, *state);
    // The step is ordered like the variables: +1e-3 to curvature 1/120, then +40 to the object
    // distance 500.
    ApplyDesignStep(lens, marks, variables, {1e-3, 40}, trial, *state);
    EXPECT_DOUBLE_EQ(trial.TrialRadius[1], 1 / (1 / 120.0 + 1e-3));
    EXPECT_DOUBLE_EQ(trial.TrialRadius[2], -trial.TrialRadius[1]);
    EXPECT_DOUBLE_EQ(state->ObjectDistance, 540);
    EXPECT_DOUBLE_EQ(trial.TrialThickness[3], 0.5 * 540 + 2);
    // The image pickup writes 2 · 60 = 120, twice the accepted radius of surface 3, into the
    // accepted lens rather than into the trial.
    EXPECT_DOUBLE_EQ(lens.Radius[4], 120);
    EXPECT_DOUBLE_EQ(trial.TrialRadius[4], 300); // the trials keep the accepted image radius
}

} // namespace
} // namespace orvex
