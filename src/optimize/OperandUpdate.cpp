#include "optimize/OperandUpdate.h"

#include "core/Errors.h"
#include "core/NumberText.h"
#include "optimize/Merit.h"
#include "optimize/OperandValues.h"
#include "optimize/OptimizationGrids.h"
#include "optimize/OptimizationRun.h"
#include "optimize/SpotResiduals.h"
#include "optimize/WavefrontResiduals.h"

#include <algorithm>
#include <cmath>

namespace orvex {

namespace {

namespace og = operand_grid;

// A row refused by its check: the message is the user's, not an error of the computation.
struct RowRefused {
    std::string message;
};

std::string general(double value) {
    return numtext::generalText(value, false);
}

// Evaluates one named row of the update on the design `work` (the working copy equals the design).
void updateRow(GridModel& operands, int row, const LensSystem& work, const TrialDesign& trial,
               const ParaxialData& paraxial, const std::string& imageDistanceText) {
    const std::string name = operands.text(row, og::Name);
    const auto known = std::find(kOperandNames.begin(), kOperandNames.end(), name);
    if (known == kOperandNames.end())
        return;
    const auto kind = static_cast<std::size_t>(known - kOperandNames.begin());
    const int n = work.SurfaceCount;
    const double first = OperandCellNumber(operands, row, og::First);
    const double second = OperandCellNumber(operands, row, og::Second);
    const int a = OperandIndex(first);
    const int b = OperandIndex(second);
    auto refuse = [](const char* message) { throw RowRefused{message}; };
    auto current = [&](const std::string& text) { operands.setText(row, og::Current, text); };

    switch (kind) {
    case 0:
    case 1:
    case 2:
        current(numtext::fixedText(CurrentBFL(work, trial).TrialFocalLength, 6));
        break;
    case 3:
    case 4:
    case 5:
        current(numtext::fixedText(CurrentBFL(work, trial).TrialFNumber, 6));
        break;
    case 6:
    case 7:
        if (first == 0 || first > n)
            refuse(kind == 6 ? "Max Axial Thick.: Invalid number of Surface!" : "Invalid number of Surface!");
        if (a == n)
            current(imageDistanceText);
        else
            current(general(trial.TrialThickness[a]));
        break;
    case 8:
    case 9: {
        if (first == 0 || first > n)
            refuse("Invalid number of Surface!");
        // The semi-diameter the beam needs, computed without making the design's one automatic.
        const auto needed = OptHalfDiameterOperand(work, a);
        if (!needed)
            throw IndexOutOfRangeError("Surface " + std::to_string(a) + " is not 1 to n");
        current(numtext::fixedText(*needed, 6));
        break;
    }
    case 10:
        current(numtext::fixedText(OptDistortionOperand(work, paraxial.Bfl), 6));
        break;
    case 11:
    case 12: {
        if (ExitPupilNeedsField(work, work.ObjectDistance))
            refuse(kEnterHalfFieldText);
        const ExitPupilValues values = OptExitPupilOperand(work);
        if (kind == 11)
            current(numtext::fixedText(1 / values.OpExitPupil, 8));
        else
            current(numtext::fixedText(values.OpChiefAngle, 8));
        break;
    }
    case 13: {
        if (first == 0 || second == 0 || second > n)
            refuse("Invalid number of Surface!");
        if (first > second)
            refuse("Error: The number of first Surface is higher than the number of the second surface!");
        double sum = 0;
        for (int i = a; i < b; ++i)
            sum += trial.TrialThickness[i];
        current(general(sum));
        break;
    }
    case 14:
        if (n < 2)
            refuse("Single surface system!");
        if (a < 1 || a > n)
            refuse("ERROR!: First Surf. number not allowed.");
        if (b < 1 || b > n)
            refuse("ERROR!: Second Surf. number not allowed.");
        if (a == b)
            refuse("ERROR!: Both surfaces have the same number.");
        if (a > b)
            refuse("ERROR!: First surface number must be lower than the Second surface.");
        current(numtext::fixedText(EdgeThickness(trial.TrialThickness[a], trial.TrialRadius[a],
                                                 work.SemiDiam[a], trial.TrialRadius[b], work.SemiDiam[b]),
                                   8));
        break;
    case 15:
        current(numtext::fixedText(OptTotalTrackOperand(work), 8));
        break;
    case 16:
    case 17:
        if (a < 0 || a >= og::RowCount)
            throw IndexOutOfRangeError("Operand row " + std::to_string(a) + " is not 0 to 100");
        current(std::string(operands.text(a, og::Current)));
        break;
    default: {
        if (first == 0 || second == 0)
            refuse("Enter the number of the Operand!");
        if (first > second)
            refuse("Error: The number of first Operand is higher than the number of the second Operand!");
        double v = 0;
        if (kind == 18) {
            for (int p = a; p <= b; ++p)
                v += OperandCellNumber(operands, p, og::Current);
        } else {
            v = OperandCellNumber(operands, a, og::Current) - OperandCellNumber(operands, b, og::Current);
        }
        current(general(v));
        break;
    }
    }
}

double rayPart(const LensSystem& design, const OptimizerSettings& settings, OptimizerState& state) {
    if (design.SurfaceCount < 1)
        return 0;
    OptimizerContext context(design, settings);
    if (context.raySet.Count == 0)
        throw RowRefused{kEmptyRaySetText};
    TrialDesign trial = TrialFromDesign(design);
    state.ObjectDistance = design.ObjectDistance;
    double S = 0;
    if (settings.errorFunction == ErrorFunction::RmsSpotRadius) {
        OptComputeSpotResiduals(context, trial, state);
        for (int k = 1; k <= state.SampleCount; ++k)
            S += state.ResidualY[k] * state.ResidualY[k] + state.ResidualX[k] * state.ResidualX[k];
    } else {
        OptComputeWavefrontResiduals(context, trial, state);
        for (int k = 1; k <= state.SampleCount; ++k)
            S += 2 * state.ResidualOpd[k] * state.ResidualOpd[k];
    }
    return S;
}

void clearShares(GridModel& operands) {
    for (int r = 1; r < og::RowCount && r < operands.rows(); ++r)
        operands.setText(r, og::Contribution, "");
}

} // namespace

OperandUpdateResult UpdateOperands(GridModel& operands, const LensSystem& lens, const ParaxialData& paraxial,
                                   const std::string& imageDistanceText, const OptimizerSettings& settings,
                                   OptimizerState& state) {
    OperandUpdateResult result;
    const int n = lens.SurfaceCount;
    const int rows = std::min(operands.rows(), og::RowCount);
    try {
        LensSystem work = lens;
        work.IndexWL1[0] = 1;
        const TrialDesign trial = TrialFromDesign(work);
        for (int s = 1; s <= n && s <= 100; ++s)
            state.SemiDiameter[s] = lens.SemiDiam[s];
        for (int r = 1; r < rows; ++r) {
            if (operands.text(r, og::Name).empty()) {
                for (int c = og::First; c <= og::Weight; ++c)
                    operands.setText(r, c, "");
                continue;
            }
            updateRow(operands, r, work, trial, paraxial, imageDistanceText);
        }
        const double imageDistance = numtext::readNumber(imageDistanceText);
        LensSystem design = lens;
        if (n >= 1)
            design.Thickness[n] = imageDistance;
        double S = rayPart(design, settings, state);
        std::vector<double> terms(static_cast<std::size_t>(rows), 0.0);
        for (int r = 1; r < rows; ++r) {
            const double d =
                OperandCellNumber(operands, r, og::Current) - OperandCellNumber(operands, r, og::Target);
            terms[static_cast<std::size_t>(r)] = d * d * OperandCellNumber(operands, r, og::Weight);
            S += terms[static_cast<std::size_t>(r)];
        }
        for (int r = 1; r < rows; ++r) {
            if (operands.text(r, og::Name).empty()) {
                operands.setText(r, og::Contribution, "");
                continue;
            }
            // A merit of 0 has nothing to share out: every row's term is 0 too.
            const double share = S == 0 ? 0 : terms[static_cast<std::size_t>(r)] / S * 100;
            operands.setText(r, og::Contribution, numtext::fixedText(static_cast<float>(share), 6));
        }
        result.imageDistance = imageDistance;
    } catch (const RowRefused& refused) {
        result.message = refused.message;
        clearShares(operands);
    } catch (const OrvexError& error) {
        result.message = RunErrorMessage(error);
        clearShares(operands);
    }
    return result;
}

} // namespace orvex
