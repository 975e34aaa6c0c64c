#pragma once
#include "base/GridModel.h"
#include "core/LensSystem.h"
#include "core/ParaxialData.h"
#include "optimize/OptimizerRun.h"
#include "optimize/OptimizerState.h"

#include <optional>
#include <string>

namespace orvex {

/// What "Update Operands" did: a refused row's or an error's message (empty when every row was done),
/// and, once the rows passed, the image distance the design takes from the variable grid.
struct OperandUpdateResult {
    std::string message;
    std::optional<double> imageDistance; // mm, set when the update went through
};

/// "Update Operands" on the design `lens` (its own object distance): checks and refreshes the Current
/// cell of every operand row in order (a row without a name is emptied), then fills " % Contrib." with
/// each row's share of the ray part plus the operand part, with the image at `imageDistanceText` (the
/// variable grid's back focal length cell). A refused row or an error ends it with its message; the
/// share column is then emptied so that no stale share looks current. The design is not changed.
OperandUpdateResult UpdateOperands(GridModel& operands, const LensSystem& lens, const ParaxialData& paraxial,
                                   const std::string& imageDistanceText, const OptimizerSettings& settings,
                                   OptimizerState& state);

} // namespace orvex
