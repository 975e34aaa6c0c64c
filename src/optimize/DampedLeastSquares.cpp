/*
 * Forms and solves one damped least-squares iteration of the optimiser. BuildVariableList numbers
 * the marked variables by kind. ComputeJacobian perturbs each variable alone on the shared trial
 * design, re-evaluates the merit, and turns the residual changes against state.ResidualBase into a
 * Jacobian, normal matrix and gradient. SolveDampedStep turns those into a step, and
 * ApplyDesignStep writes the accepted design plus that step, with its pickups, into the trial
 * design. The trial design and optimiser state are scratch shared by all of these: ComputeJacobian
 * resets them before every perturbation and once more at the end.
 */
#include "optimize/DampedLeastSquares.h"

#include "base/Errors.h"
#include "optimize/Merit.h"

#include <cmath>

namespace orvex {

namespace {

bool isVariable(const OptimizerMarkColumn& column, int surface) {
    return column[surface] == OptimizerMark::Variable;
}

bool isPickup(const OptimizerMarkColumn& column, int surface) {
    return column[surface] == OptimizerMark::Pickup;
}

// A radius of 0 stands for a flat surface, so its curvature is 0 rather than a division by zero.
double curvatureOf(double radius) {
    return radius == 0 ? 0.0 : 1.0 / radius;
}

// A curvature of exactly 0 is held as the flat radius the rest of the program expects.
double radiusOf(double curvature) {
    return curvature == 0 ? kFlatRadius : 1.0 / curvature;
}

// Returns a reference so that callers can write the perturbed or stepped value straight into the
// trial design. The shown callers send ObjectDistance to state.ObjectDistance instead, so only A8
// relies on the fall-through to high-order column 3.
double& trialValue(TrialDesign& trial, const OptimizerVariable& v) {
    switch (v.kind) {
    case VariableKind::Curvature:
        return trial.TrialRadius[v.surface];
    case VariableKind::Thickness:
        return trial.TrialThickness[v.surface];
    case VariableKind::Conic:
        return trial.TrialConic[v.surface];
    case VariableKind::A4:
        return trial.TrialHighOrder(v.surface, 1);
    case VariableKind::A6:
        return trial.TrialHighOrder(v.surface, 2);
    case VariableKind::A8:
    case VariableKind::ObjectDistance:
        break;
    }
    return trial.TrialHighOrder(v.surface, 3);
}

// Reads the value from the accepted design. For a curvature this is the radius, which callers
// convert to curvature themselves.
double acceptedValue(const LensSystem& lens, const OptimizerVariable& v) {
    switch (v.kind) {
    case VariableKind::Curvature:
        return lens.Radius[v.surface];
    case VariableKind::Thickness:
        return lens.Thickness[v.surface];
    case VariableKind::Conic:
        return lens.Conic[v.surface];
    case VariableKind::A4:
        return lens.A4[v.surface];
    case VariableKind::A6:
        return lens.A6[v.surface];
    case VariableKind::A8:
        return lens.A8[v.surface];
    case VariableKind::ObjectDistance:
        break;
    }
    return lens.ObjectDistance;
}

// Maps A4, A6 and A8 to TrialHighOrder columns 1, 2 and 3. Any other kind also gives 3.
int highOrderColumn(VariableKind kind) {
    return kind == VariableKind::A4 ? 1 : kind == VariableKind::A6 ? 2 : 3;
}

// A source surface of 0 means the object distance, so the source is taken from state rather than
// TrialThickness.
double pickedThickness(const TrialDesign& trial, const OptimizerState& state, int surface) {
    const int from = state.PickupThickFrom[surface];
    const double source = from == 0 ? state.ObjectDistance : trial.TrialThickness[from];
    return state.PickupThickScale[surface] * source + state.PickupThickOffset[surface];
}

// After one variable of `kind` has been perturbed, the pickups of the same kind follow it.
void refreshPickups(VariableKind kind, int n, const OptimizerMarks& marks, TrialDesign& trial,
                    const OptimizerState& state) {
    for (int i = 1; i <= n; ++i) {
        switch (kind) {
        case VariableKind::Curvature:
            if (isPickup(marks.curvature, i))
                trial.TrialRadius[i] = state.PickupCurvScale[i] * trial.TrialRadius[state.PickupCurvFrom[i]];
            break;
        case VariableKind::Thickness:
            if (isPickup(marks.thickness, i)) {
                const int from = state.PickupThickFrom[i];
                trial.TrialThickness[i] =
                    state.PickupThickScale[i] * trial.TrialThickness[from] + state.PickupThickOffset[i];
            }
            break;
        case VariableKind::ObjectDistance:
            if (isPickup(marks.thickness, i) && state.PickupThickFrom[i] == 0)
                trial.TrialThickness[i] = pickedThickness(trial, state, i);
            break;
        case VariableKind::Conic:
            if (isPickup(marks.conic, i))
                trial.TrialConic[i] = trial.TrialConic[state.PickupConicFrom[i]];
            break;
        case VariableKind::A4:
        case VariableKind::A6:
        case VariableKind::A8:
            if (isPickup(marks.highOrder, i)) {
                const int c = highOrderColumn(kind);
                trial.TrialHighOrder(i, c) = trial.TrialHighOrder(state.PickupHighOrderFrom[i], c);
            }
            break;
        }
    }
    // Pickups may have moved the last thickness, so the image distance is re-read from it.
    trial.TrialImageDistance = trial.TrialThickness[n];
}

} // namespace

// The variables are numbered kind by kind, and each VarEnd field records the count reached after
// its kind. For example, curvatures on surfaces 1 and 3 plus a thickness on surface 2 give
// VarEndCurv 2 and VarEndThick 3. A kind with no variables gets the same end as the kind before
// it.
VariableList BuildVariableList(const OptimizerMarks& marks, const OptimizerState& state, int n,
                               bool varyObjectDistance, SurfaceArraySingle& surfaceType) {
    VariableList list;
    auto add = [&](VariableKind kind, int surface) { list.variables.push_back({kind, surface}); };
    // Curvatures run to n + 1 so that the image surface can vary. The other kinds stop at n.
    for (int s = 1; s <= n + 1; ++s)
        if (isVariable(marks.curvature, s))
            add(VariableKind::Curvature, s);
    list.VarEndCurv = list.VarCount();
    for (int s = 1; s <= n; ++s)
        if (isVariable(marks.thickness, s))
            add(VariableKind::Thickness, s);
    list.VarEndThick = list.VarCount();
    for (int s = 1; s <= n; ++s) {
        if (isVariable(marks.conic, s)) {
            add(VariableKind::Conic, s);
            // A HIGH-ORDER surface keeps its aspheric terms when only its conic varies.
            if (surfaceType[s] != surface_type::HighOrder)
                surfaceType[s] = surface_type::Conic;
        }
    }
    list.VarEndConic = list.VarCount();
    const OptimizerSurfaceFlags* flags[] = {&state.VarA4, &state.VarA6, &state.VarA8};
    const VariableKind kinds[] = {VariableKind::A4, VariableKind::A6, VariableKind::A8};
    int* ends[] = {&list.VarEndA4, &list.VarEndA6, &list.VarEndA8};
    // The loop runs order by order: first every A4 over all surfaces, then every A6, then every
    // A8. A term is listed only when its flag is -1 for that surface.
    for (int order = 0; order < 3; ++order) {
        for (int s = 1; s <= n; ++s) {
            if (isVariable(marks.highOrder, s) && (*flags[order])[s] == -1) {
                add(kinds[order], s);
                surfaceType[s] = surface_type::HighOrder;
            }
        }
        *ends[order] = list.VarCount();
    }
    // The object distance is always the last variable, with surface 0.
    if (varyObjectDistance)
        add(VariableKind::ObjectDistance, 0);
    return list;
}

DerivativeStep DerivativeStepOf(VariableKind kind, double value) {
    switch (kind) {
    case VariableKind::Curvature: {
        // The step is taken in curvature and is 1e-7 of the curvature. For radius 50 the curvature
        // is 0.02, h is 2e-9, and the perturbed radius is about 49.999995. Radii of 0 or beyond
        // 999999 use a fixed 1e-7 curvature step.
        const double h = std::abs(value) > 999999 || value == 0 ? 1e-7 : std::abs(1 / value) * 1e-7;
        return {h, radiusOf(curvatureOf(value) + h)};
    }
    case VariableKind::Thickness: {
        // A relative step. Thickness 10 gives h = 1e-6 and the value 10.000001.
        const double h = value == 0 ? 1e-7 : std::abs(value) * 1e-7;
        return {h, value + h};
    }
    case VariableKind::Conic:
        return {1e-4, value + 1e-4};
    case VariableKind::A4:
        return {1e-15, value + 1e-15};
    case VariableKind::A6:
        return {1e-20, value + 1e-20};
    case VariableKind::A8:
        return {1e-30, value + 1e-30};
    case VariableKind::ObjectDistance:
        break;
    }
    return {1e-7, value + 1e-7};
}

void ResetTrialDesign(const LensSystem& accepted, TrialDesign& trial, OptimizerState& state) {
    trial = TrialFromDesign(accepted);
    for (int s = 1; s <= accepted.SurfaceCount; ++s)
        state.SemiDiameter[s] = accepted.SemiDiam[s];
    state.ObjectDistance = accepted.ObjectDistance;
    trial.TrialThickness[0] = accepted.ObjectDistance;
}

NormalEquations ComputeJacobian(OptimizerContext& context, const LensSystem& accepted,
                                const OptimizerMarks& marks, const VariableList& variables,
                                TrialDesign& trial, OptimizerState& state) {
    const int n = accepted.SurfaceCount;
    const int V = variables.VarCount();
    const double merit = context.Merit;
    NormalEquations eq;
    eq.VarCount = V;
    for (int j = 1; j <= V; ++j) {
        // Each column starts from the accepted design, so perturbations from earlier columns never
        // leak into this one.
        ResetTrialDesign(accepted, trial, state);
        const OptimizerVariable& v = variables.variable(j);
        const DerivativeStep d = DerivativeStepOf(v.kind, acceptedValue(accepted, v));
        if (v.kind == VariableKind::ObjectDistance)
            state.ObjectDistance = d.value;
        else
            trialValue(trial, v) = d.value;
        refreshPickups(v.kind, n, marks, trial, state);

        EvaluateMerit(context, trial, state);
        // The residual count is 2N + K, and it must match the count of the first column, because
        // every column shares one row layout.
        const int M = 2 * state.SampleCount + context.OperandCount;
        if (j == 1) {
            eq.ResidualCount = M;
            eq.Jacobian.assign(static_cast<std::size_t>(M) * V, 0.0);
        } else if (M != eq.ResidualCount) {
            throw IndexOutOfRangeError("The number of residuals changed while the derivatives were formed");
        }
        for (int k = 1; k <= M; ++k) {
            // This is a forward difference. It assumes ResidualBase holds the residuals of the
            // accepted design, computed before this call.
            double derivative = (state.Residual[k] - state.ResidualBase[k]) / d.step;
            // A variable that moves nothing keeps a non-zero column, so the damped matrix stays regular.
            if (derivative == 0)
                derivative = 1e-15;
            // The storage is column-major: the M derivatives of variable j sit together, starting
            // at (j - 1) * M.
            eq.Jacobian[static_cast<std::size_t>((j - 1) * M + k - 1)] = derivative;
        }
        if (context.progress)
            context.progress->report(static_cast<double>(j) / V);
    }
    ResetTrialDesign(accepted, trial, state);
    // EvaluateMerit overwrote the merit with the perturbed designs' values, so the accepted
    // design's merit is put back.
    context.Merit = merit;

    const int M = eq.ResidualCount;
    eq.NormalMatrix.assign(static_cast<std::size_t>(V) * V, 0.0);
    eq.Gradient.assign(static_cast<std::size_t>(V), 0.0);
    for (int i = 1; i <= V; ++i) {
        const double* Ji = eq.Jacobian.data() + static_cast<std::size_t>(i - 1) * M;
        // Only the upper triangle is summed. Each sum is written to both (i, j) and (j, i), since
        // JᵀJ is symmetric.
        for (int j = i; j <= V; ++j) {
            const double* Jj = eq.Jacobian.data() + static_cast<std::size_t>(j - 1) * M;
            double sum = 0;
            for (int k = 0; k < M; ++k)
                sum += Ji[k] * Jj[k];
            eq.NormalMatrix[static_cast<std::size_t>((i - 1) * V + j - 1)] = sum;
            eq.NormalMatrix[static_cast<std::size_t>((j - 1) * V + i - 1)] = sum;
        }
        double g = 0;
        for (int k = 0; k < M; ++k)
            g += Ji[k] * state.ResidualBase[k + 1];
        eq.Gradient[static_cast<std::size_t>(i - 1)] = g;
    }
    return eq;
}

std::vector<double> SolveDampedStep(const NormalEquations& eq, double damping) {
    const int m = eq.VarCount;
    // Row-major indexing into the m by m copy, counting from 0.
    const auto at = [m](int i, int j) { return static_cast<std::size_t>(i * m + j); };
    std::vector<double> a = eq.NormalMatrix;
    std::vector<double> x(static_cast<std::size_t>(m));
    for (int i = 0; i < m; ++i) {
        // Marquardt's scaling: the diagonal grows by its own fraction, not by a constant.
        a[at(i, i)] += a[at(i, i)] * damping;
        // The right-hand side is -g, so the result is the change that lowers the merit to first
        // order.
        x[static_cast<std::size_t>(i)] = -eq.Gradient[static_cast<std::size_t>(i)];
    }
    // Forward elimination to upper-triangular form without row exchanges. Every pivot used is
    // checked first, so the back-substitution divisions below never meet a zero.
    for (int p = 0; p < m; ++p) {
        const double pivot = a[at(p, p)];
        if (pivot == 0)
            throw DivisionByZeroError("Zero pivot in the damped normal equations");
        for (int r = p + 1; r < m; ++r) {
            const double f = a[at(r, p)] / pivot;
            // Rows whose entry is already 0 need no update.
            if (f == 0)
                continue;
            for (int c = p; c < m; ++c)
                a[at(r, c)] -= f * a[at(p, c)];
            x[static_cast<std::size_t>(r)] -= f * x[static_cast<std::size_t>(p)];
        }
    }
    // Back-substitution from the last variable up, overwriting x with the step. When m is 0, an
    // empty step comes back.
    for (int p = m - 1; p >= 0; --p) {
        double sum = x[static_cast<std::size_t>(p)];
        for (int c = p + 1; c < m; ++c)
            sum -= a[at(p, c)] * x[static_cast<std::size_t>(c)];
        x[static_cast<std::size_t>(p)] = sum / a[at(p, p)];
    }
    return x;
}

void ApplyDesignStep(LensSystem& accepted, const OptimizerMarks& marks, const VariableList& variables,
                     const std::vector<double>& step, TrialDesign& trial, OptimizerState& state) {
    const int n = accepted.SurfaceCount;
    for (int i = 1; i <= variables.VarCount(); ++i) {
        const OptimizerVariable& v = variables.variable(i);
        // at() throws std::out_of_range when the step is shorter than the variable list.
        const double delta = step.at(static_cast<std::size_t>(i - 1));
        switch (v.kind) {
        case VariableKind::Curvature:
            // A curvature step adds to the curvature, not to the radius. Radius 50 with delta
            // 0.001 gives curvature 0.021 and radius about 47.62.
            trial.TrialRadius[v.surface] = radiusOf(curvatureOf(accepted.Radius[v.surface]) + delta);
            break;
        case VariableKind::ObjectDistance:
            state.ObjectDistance = accepted.ObjectDistance + delta;
            break;
        default:
            trialValue(trial, v) = acceptedValue(accepted, v) + delta;
            break;
        }
    }
    // Pickups are applied in increasing surface order, after all variables have been written.
    for (int i = 1; i <= n; ++i) {
        if (isPickup(marks.curvature, i))
            trial.TrialRadius[i] = state.PickupCurvScale[i] * trial.TrialRadius[state.PickupCurvFrom[i]];
        // This pickup reads and writes the accepted radii, not the trial radii.
        if (i == n && isPickup(marks.curvature, n + 1))
            accepted.Radius[n + 1] =
                state.PickupCurvScale[n + 1] * accepted.Radius[state.PickupCurvFrom[n + 1]];
        if (isPickup(marks.thickness, i))
            trial.TrialThickness[i] = pickedThickness(trial, state, i);
        if (isPickup(marks.conic, i))
            trial.TrialConic[i] = trial.TrialConic[state.PickupConicFrom[i]];
        if (isPickup(marks.highOrder, i))
            for (int c = 1; c <= 3; ++c)
                trial.TrialHighOrder(i, c) = trial.TrialHighOrder(state.PickupHighOrderFrom[i], c);
    }
}

} // namespace orvex
