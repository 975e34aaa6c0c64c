/*
 * Runs Update Operands on the operand grid. Each named row is checked and its Current cell
 * rewritten through its kind's check and shown functions. Every row's share of the merit then goes
 * into the contribution column. The merit is the ray part, traced on a copy whose last thickness
 * is the image distance read from the variable grid, plus each row's term. A refused row or any
 * error stops the pass at that row and empties the share column.
 */
#include "optimize/OperandUpdate.h"

#include "base/Errors.h"
#include "base/NumberText.h"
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

// Checks and shows one named row of the update on the design `work` (the working copy equals the design).
void updateRow(GridModel& operands, int row, const LensSystem& work, const TrialDesign& trial,
               const ParaxialData& paraxial, const std::string& imageDistanceText) {
    // A name outside the kind list leaves the row's cells untouched, yet the sum below still reads
    // its Current, Target and Weight.
    const OperandKind* kind = FindOperandKind(operands.text(row, og::Name));
    if (!kind)
        return;
    const OperandArguments args = OperandArgumentsOf(operands, row);
    // The refusal is thrown rather than returned so that it ends the whole update at this row, in
    // the catch of UpdateOperands.
    if (const char* refusal = kind->check(args, work))
        throw RowRefused{refusal};
    const OperandOnDesign on{operands, args, work, trial, paraxial, imageDistanceText};
    operands.setText(row, og::Current, kind->shown(on));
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
        // A wavefront sample adds twice its squared OPD, so an OPD of 0.5 adds 0.5; spot samples
        // add their squared Y and X residuals.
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
        // The copy gets an object-space index of 1, and the caller's lens is left as it was.
        work.IndexWL1[0] = 1;
        const TrialDesign trial = TrialFromDesign(work);
        for (int s = 1; s <= n && s <= 100; ++s)
            state.SemiDiameter[s] = lens.SemiDiam[s];
        for (int r = 1; r < rows; ++r) {
            // An unnamed row has its cells from First through Weight emptied, so its Weight reads
            // 0 and its term below is 0.
            if (operands.text(r, og::Name).empty()) {
                for (int c = og::First; c <= og::Weight; ++c)
                    operands.setText(r, c, "");
                continue;
            }
            updateRow(operands, r, work, trial, paraxial, imageDistanceText);
        }
        const double imageDistance = numtext::readNumber(imageDistanceText);
        LensSystem design = lens;
        // Replacing the last thickness by the image distance traces the ray part to the image
        // plane the variable grid names.
        if (n >= 1)
            design.Thickness[n] = imageDistance;
        double S = rayPart(design, settings, state);
        std::vector<double> terms(static_cast<std::size_t>(rows), 0.0);
        for (int r = 1; r < rows; ++r) {
            // Each row's term is the plain squared gap times weight, whatever its kind's bound:
            // Current 3, Target 1, Weight 2 gives 8.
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
            // For example, terms 3 and 1 with a ray part of 0 make S 4, giving shares of 75 and
            // 25.
            operands.setText(r, og::Contribution, numtext::fixedText(static_cast<float>(share), 6));
        }
        // The image distance is set only after every step has passed, so a refused or failed
        // update returns it empty.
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
