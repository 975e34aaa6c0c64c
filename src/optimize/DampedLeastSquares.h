#pragma once
#include "core/LensSystem.h"
#include "optimize/OptimizerRun.h"
#include "optimize/OptimizerState.h"

#include <vector>

namespace orvex {

/// What an optimiser variable changes, in the order variables are numbered.
enum class VariableKind { Curvature, Thickness, Conic, A4, A6, A8, ObjectDistance };

struct OptimizerVariable {
    VariableKind kind = VariableKind::Curvature;
    int surface = 0; // 0 for the object distance
};

/// The variables of an iteration, numbered 1..VarCount: curvatures, thicknesses, conics, 4th, 6th and
/// 8th-order coefficients, each by surface, then the object distance. VarEnd... is the last number of
/// each kind.
struct VariableList {
    std::vector<OptimizerVariable> variables; // variable j at index j - 1
    int VarEndCurv = 0;
    int VarEndThick = 0;
    int VarEndConic = 0;
    int VarEndA4 = 0;
    int VarEndA6 = 0;
    int VarEndA8 = 0;
    int VarCount() const { return static_cast<int>(variables.size()); }
    const OptimizerVariable& variable(int j) const { return variables.at(static_cast<std::size_t>(j - 1)); }
};

/// Lists the variables marked "V" (an aspheric order only when its VarA4, VarA6 or VarA8 flag is set) and
/// types their surfaces in `surfaceType`: a variable conic makes a sphere or obscuration screen CONIC
/// and leaves a HIGH-ORDER surface as it is; a variable aspheric term makes HIGH-ORDER.
VariableList BuildVariableList(const OptimizerMarks& marks, const OptimizerState& state, int surfaceCount,
                               bool varyObjectDistance, SurfaceArraySingle& surfaceType);

/// The forward-difference step of a variable of `kind` whose present value is `value` (a radius for a
/// curvature), and the value it is perturbed to. Curvatures step in curvature, 1e-7 relative (1e-7
/// absolute for a radius beyond 999999 mm); thicknesses 1e-7 relative (1e-7 for 0); conics 1e-4; the
/// 4th, 6th and 8th-order terms 1e-15, 1e-20, 1e-30; the object distance 1e-7.
struct DerivativeStep {
    double step = 0;
    double value = 0;
};
DerivativeStep DerivativeStepOf(VariableKind kind, double value);

/// Columns-by-rows derivatives and the normal equations of one iteration; indices from 1.
struct NormalEquations {
    int VarCount = 0;
    int ResidualCount = 0;        // M = 2N + K
    std::vector<double> Jacobian; // J(k, j) at (j - 1) * (ResidualCount) + k - 1
    std::vector<double>
        NormalMatrix;             // A(i, j) = sum over k of J(k, i) J(k, j), at (i - 1) * VarCount + j - 1
    std::vector<double> Gradient; // g(i) = sum over k of J(k, i) ResidualBase(k), at i - 1
    double jacobian(int k, int j) const {
        return Jacobian[static_cast<std::size_t>((j - 1) * ResidualCount + k - 1)];
    }
    double normal(int i, int j) const {
        return NormalMatrix[static_cast<std::size_t>((i - 1) * VarCount + j - 1)];
    }
};

/// Resets `trial` to the accepted design (TrialThickness(0) the object distance) and copies the
/// accepted object distance and semi-diameters into `state`.
void ResetTrialDesign(const LensSystem& accepted, TrialDesign& trial, OptimizerState& state);

/// Forward-difference derivatives of the residual vector at the accepted design with respect to each
/// variable, against state.ResidualBase: each variable perturbed alone with its pickups of the same
/// kind refreshed; a derivative of exactly 0 becomes 1e-15. Then the normal equations. Leaves `trial`
/// reset to the accepted design. Throws what EvaluateMerit throws.
NormalEquations ComputeJacobian(OptimizerContext& context, const LensSystem& accepted,
                                const OptimizerMarks& marks, const VariableList& variables,
                                TrialDesign& trial, OptimizerState& state);

/// The change of the variables that solves (A + damping diag(A)) step = -g, by elimination without
/// row exchanges. Throws DivisionByZeroError for a zero pivot.
std::vector<double> SolveDampedStep(const NormalEquations& equations, double damping);

/// Writes the accepted design plus `step` into `trial` (and the object distance into state), then the
/// pickups surface by surface. A curvature pickup of the image surface is applied to the accepted
/// design's own image radius from the accepted radii.
void ApplyDesignStep(LensSystem& accepted, const OptimizerMarks& marks, const VariableList& variables,
                     const std::vector<double>& step, TrialDesign& trial, OptimizerState& state);

} // namespace orvex
