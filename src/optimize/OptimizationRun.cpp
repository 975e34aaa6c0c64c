#include "optimize/OptimizationRun.h"

#include "base/Errors.h"
#include "base/NumberText.h"
#include "optimize/Merit.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace orvex {

namespace {

// The down-search multiplies the damping by 0.618 while the merit falls; a merit that keeps falling by
// rounding alone must still end.
constexpr int kMaxDownSteps = 2000;

} // namespace

std::string RunErrorMessage(const OrvexError& error) {
    if (dynamic_cast<const RayMissError*>(&error))
        return kRayMissText;
    if (dynamic_cast<const TotalReflectionError*>(&error))
        return kTotalReflectionText;
    return kRunErrorText;
}

long IterationLimitOf(double number) {
    // Any count below -1 ends a run after its first iteration as -1 does, and no run goes a billion
    // iterations: bounded so, every count the box reads has a whole number.
    if (std::isnan(number))
        number = 0;
    const long limit = numtext::roundHalfEven(std::clamp(number, -1.0, kMaxIterationLimit));
    return limit == 0 ? 10 : limit;
}

bool AnyVariable(const OptimizerMarks& marks, const OptimizerState& state, int surfaceCount,
                 bool varyObjectDistance) {
    SurfaceArraySingle types;
    return BuildVariableList(marks, state, surfaceCount, varyObjectDistance, types).VarCount() > 0;
}

std::string StartLine(double meritStart) {
    std::string line = "0";
    line += std::string(11, ' ') + numtext::fixedText(meritStart, 10) + "             --  ";
    return line;
}

std::string IterationLine(long iteration, double merit, float change) {
    return std::to_string(iteration) + std::string(iteration < 10 ? 11 : 9, ' ') +
           numtext::fixedText(merit, 10) + std::string(9, ' ') + numtext::fixedText(change, 3);
}

std::string NoGainLine(long iteration, double meritStart) {
    return std::to_string(iteration) + std::string(11, ' ') + numtext::fixedText(meritStart, 10) +
           std::string(9, ' ') + "0.0000";
}

void WriteBackAccepted(LensSystem& records, const VariableList& variables, const AcceptedDesign& accepted,
                       const OptimizerMarks& marks, const OptimizerState& state, bool varyObjectDistance) {
    const int n = records.SurfaceCount;
    for (int i = 1; i <= variables.VarCount(); ++i) {
        const OptimizerVariable& v = variables.variable(i);
        const int s = v.surface;
        switch (v.kind) {
        case VariableKind::Curvature:
            records.Radius[s] = accepted.AcceptedRadius[s];
            break;
        case VariableKind::Thickness:
            records.Thickness[s] = accepted.AcceptedThickness[s];
            break;
        case VariableKind::Conic:
            records.Conic[s] = accepted.AcceptedConic[s];
            break;
        case VariableKind::A4:
            records.A4[s] = accepted.AcceptedHighOrder(s, 1);
            break;
        case VariableKind::A6:
            records.A6[s] = accepted.AcceptedHighOrder(s, 2);
            break;
        case VariableKind::A8:
            records.A8[s] = accepted.AcceptedHighOrder(s, 3);
            break;
        case VariableKind::ObjectDistance:
            break;
        }
    }
    for (int s = 1; s <= n; ++s) {
        if (marks.curvature[s] == OptimizerMark::Pickup)
            records.Radius[s] = state.PickupCurvScale[s] * records.Radius[state.PickupCurvFrom[s]];
        if (s == n && marks.curvature[n + 1] == OptimizerMark::Pickup)
            records.Radius[n + 1] =
                state.PickupCurvScale[n + 1] * records.Radius[state.PickupCurvFrom[n + 1]];
        if (marks.thickness[s] == OptimizerMark::Pickup) {
            const int from = state.PickupThickFrom[s];
            const double source = from == 0 ? accepted.AcceptedObjectDistance : records.Thickness[from];
            records.Thickness[s] = state.PickupThickScale[s] * source + state.PickupThickOffset[s];
        }
        if (marks.conic[s] == OptimizerMark::Pickup) {
            records.Conic[s] = records.Conic[state.PickupConicFrom[s]];
            if (records.SurfaceType[s] != surface_type::HighOrder)
                records.SurfaceType[s] = surface_type::Conic;
        }
        if (marks.highOrder[s] == OptimizerMark::Pickup) {
            const int from = state.PickupHighOrderFrom[s];
            records.A4[s] = records.A4[from];
            records.A6[s] = records.A6[from];
            records.A8[s] = records.A8[from];
            records.SurfaceType[s] = surface_type::HighOrder;
        }
    }
    if (varyObjectDistance)
        records.ObjectDistance = accepted.AcceptedObjectDistance;
}

DampedLeastSquaresRun::DampedLeastSquaresRun(const LensSystem& design, OptimizerState& state,
                                             const OptimizerMarks& marks, const RunSetup& setup,
                                             OperandRows* operands, OptimizerSpotPlot* plot,
                                             Progress* progress)
    : m_records(design), m_state(state), m_marks(marks), m_setup(setup),
      m_accepted(std::make_unique<AcceptedDesign>()), m_trial(std::make_unique<TrialDesign>()) {
    if (!(setup.settings.obstruction >= 0 && setup.settings.obstruction <= 1))
        throw BadNumberError(kInvalidObstructionText);
    if (!(setup.damping > 0))
        throw BadNumberError(kInvalidDampingText);
    // An object at infinity has no distance to vary: its derivative would trace from 1e-7 mm.
    if (setup.settings.varyObjectDistance && design.ObjectDistance == 0)
        throw BadNumberError(kObjectAtInfinityText);
    const int n = m_records.SurfaceCount;
    m_records.Thickness[n] = setup.imageDistance;
    m_records.Radius[n + 1] = setup.imageRadius == 0 ? kFlatImageRadius : setup.imageRadius;
    for (int k = 1; k <= 6; ++k)
        m_state.WaveWeight[k] =
            static_cast<float>(setup.settings.wavelengthWeights[static_cast<std::size_t>(k - 1)]);
    m_state.SemiDiameter.fill(0);
    m_state.ObjectDistance = m_records.ObjectDistance;
    m_damping = setup.damping;
    // The surfaces take the types of their variables before the working copy is made.
    m_variables =
        BuildVariableList(m_marks, m_state, n, setup.settings.varyObjectDistance, m_records.SurfaceType);
    m_context = std::make_unique<OptimizerContext>(m_records, setup.settings);
    if (m_context->raySet.Count == 0)
        throw BadNumberError(kEmptyRaySetText);
    m_context->operands = operands;
    m_context->plot = plot;
    m_context->progress = progress;
}

DampedLeastSquaresRun::~DampedLeastSquaresRun() = default;

void DampedLeastSquaresRun::keepTrial() {
    for (const OptimizerVariable& v : m_variables.variables) {
        const int s = v.surface;
        switch (v.kind) {
        case VariableKind::Curvature:
            m_accepted->AcceptedRadius[s] = m_trial->TrialRadius[s];
            break;
        case VariableKind::Thickness:
            m_accepted->AcceptedThickness[s] = m_trial->TrialThickness[s];
            break;
        case VariableKind::Conic:
            m_accepted->AcceptedConic[s] = m_trial->TrialConic[s];
            break;
        case VariableKind::A4:
            m_accepted->AcceptedHighOrder(s, 1) = m_trial->TrialHighOrder(s, 1);
            break;
        case VariableKind::A6:
            m_accepted->AcceptedHighOrder(s, 2) = m_trial->TrialHighOrder(s, 2);
            break;
        case VariableKind::A8:
            m_accepted->AcceptedHighOrder(s, 3) = m_trial->TrialHighOrder(s, 3);
            break;
        case VariableKind::ObjectDistance:
            break;
        }
    }
    m_accepted->AcceptedObjectDistance = m_state.ObjectDistance;
    // The residuals of the trial just evaluated, which this one is.
    const int rows = 2 * m_state.SampleCount + m_context->OperandCount;
    m_acceptedResiduals.resize(static_cast<std::size_t>(rows));
    for (int k = 1; k <= rows; ++k)
        m_acceptedResiduals[static_cast<std::size_t>(k - 1)] = m_state.Residual[k];
    m_acceptedSampleCount = m_state.SampleCount;
    m_acceptedMerit = m_context->Merit;
}

void DampedLeastSquaresRun::writeBackAccepted() {
    m_madeStep = true;
    m_acceptedKept = true;
    WriteBackAccepted(m_records, m_variables, *m_accepted, m_marks, m_state,
                      m_setup.settings.varyObjectDistance);
}

IterationReport DampedLeastSquaresRun::iterate(bool& stop) {
    if (m_ended)
        return {{}, RunEnd::Error, false, kRunErrorText};
    IterationReport report;
    try {
        iterateOrThrow(stop, report);
    } catch (const OrvexError& error) {
        // The lines listed before the error stay; the records keep the design of the last completed
        // iteration, which the window shows everywhere once a step has been made.
        report.end = RunEnd::Error;
        report.writeGrids = m_madeStep;
        report.message = RunErrorMessage(error);
    }
    m_ended = report.end != RunEnd::Running;
    return report;
}

void DampedLeastSquaresRun::iterateOrThrow(bool& stop, IterationReport& report) {
    OptimizerContext& context = *m_context;
    TrialDesign& trial = *m_trial;
    ++m_iteration;
    const int n = m_records.SurfaceCount;
    // The design written back is the accepted trial itself, traced as it is: its residuals serve again
    // unless the write-back changed what is traced (a pickup's surface type or the image radius) or
    // operand rows read state that later trials changed.
    const bool noOperands = !context.operands || context.operands->filledRows().empty();
    const bool sameAsAccepted = m_acceptedKept && noOperands &&
                                context.work.SurfaceType == m_records.SurfaceType &&
                                context.work.Radius[n + 1] == m_records.Radius[n + 1];
    if (m_iteration > 1) {
        // Surface types may have changed with the write-back of pickups.
        context.work.SurfaceType = m_records.SurfaceType;
        context.work.Radius[n + 1] = m_records.Radius[n + 1];
    }
    ResetTrialDesign(m_records, trial, m_state);
    double meritStart = 0;
    if (sameAsAccepted) {
        m_state.SampleCount = m_acceptedSampleCount;
        context.OperandCount = 0;
        for (std::size_t k = 0; k < m_acceptedResiduals.size(); ++k)
            m_state.ResidualBase[static_cast<int>(k) + 1] = m_acceptedResiduals[k];
        meritStart = context.Merit = m_acceptedMerit;
    } else {
        meritStart = EvaluateMerit(context, trial, m_state);
        const int rows = 2 * m_state.SampleCount + context.OperandCount;
        for (int k = 1; k <= rows; ++k)
            m_state.ResidualBase[k] = m_state.Residual[k];
    }
    m_acceptedKept = false;
    if (m_iteration == 1)
        report.lines.push_back(StartLine(meritStart));
    auto endWithoutGain = [&] {
        report.lines.push_back(NoGainLine(m_iteration, meritStart));
        report.lines.emplace_back();
        report.end = RunEnd::NoGain;
        report.writeGrids = m_iteration > 1;
        m_meritBest = meritStart;
    };
    // Nothing to vary, or nothing left to lower: the design is at its minimum as it stands.
    if (m_variables.VarCount() == 0 || meritStart == 0) {
        endWithoutGain();
        return;
    }

    const NormalEquations equations =
        ComputeJacobian(context, m_records, m_marks, m_variables, trial, m_state);
    // A step that sends rays off a surface is a step too long, not the end of the run: the trial is
    // not better, and the damping search shortens the step and tries again.
    auto trialMerit = [&] {
        ApplyDesignStep(m_records, m_marks, m_variables, SolveDampedStep(equations, m_damping), trial,
                        m_state);
        try {
            return EvaluateMerit(context, trial, m_state);
        } catch (const OrvexError&) {
            return std::numeric_limits<double>::infinity();
        }
    };

    double merit = trialMerit();
    while (m_damping <= kDampingBound && !(merit < meritStart)) {
        m_damping *= kDampingUp;
        merit = trialMerit();
    }
    // A merit that only stays equal is no gain either: accepting it would list the same line again.
    if (m_damping > kDampingBound && !(merit < meritStart)) {
        endWithoutGain();
        return;
    }

    double previous = merit;
    for (int step = 0; step < kMaxDownSteps; ++step) {
        keepTrial();
        m_dampingAccepted = m_damping;
        previous = merit;
        m_damping *= kDampingDown;
        merit = trialMerit();
        m_meritBest = std::min(previous, merit);
        if (!(merit < previous))
            break;
    }

    if (stop) {
        stop = false;
        writeBackAccepted();
        report.lines.emplace_back();
        report.end = RunEnd::Stop;
        report.writeGrids = true;
        return;
    }

    const float change = static_cast<float>(100 * (meritStart - previous) / meritStart);
    const bool last = m_setup.mode == IterationMode::Fixed ? m_iteration >= m_setup.iterationLimit
                                                           : m_setup.improvementPercent >= change;
    report.lines.push_back(IterationLine(m_iteration, previous, change));
    writeBackAccepted();
    if (last) {
        report.lines.emplace_back();
        report.end = m_setup.mode == IterationMode::Fixed ? RunEnd::Count : RunEnd::Threshold;
        report.writeGrids = true;
    } else {
        m_damping = m_dampingAccepted;
    }
}

} // namespace orvex
