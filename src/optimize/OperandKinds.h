#pragma once
#include "base/GridModel.h"
#include "core/LensSystem.h"
#include "core/ParaxialData.h"
#include "optimize/OptimizerRun.h"
#include "optimize/OptimizerState.h"

#include <span>
#include <string>
#include <string_view>

namespace orvex {

/// What a number in an operand row's argument columns names.
enum class OperandArgument { None, Surface, Operand };

/// How an operand's residual follows from its current value v, target T and weight W.
enum class OperandBound {
    Target,       // (v - T) W
    Upper,        // (v - T) W above the target, else 0
    Lower,        // (T - v) W below the target, else 0
    LowerSquared, // (T - v)^2 W below the target, else 0
    Magnitude,    // |(v - T) W| when |v| exceeds |T|, else 0
    Reciprocal,   // (v - 1 / T) W: v and the target a distance compared as reciprocals
};

/// The arguments of an operand row: columns 2 and 3 as read, and as whole numbers (halves to even).
struct OperandArguments {
    double first = 0;
    double second = 0;
    int a = 0;
    int b = 0;
};

/// An operand row evaluated by the run on the trial design; the trial is loaded into `work`.
struct OperandOnTrial {
    const GridModel& operands;
    OperandArguments args;
    LensSystem& work;
    const TrialDesign& trial;
    OptimizerState& state;
};

/// An operand row shown by Update Operands for the design itself (`work` equals the design).
struct OperandOnDesign {
    const GridModel& operands;
    OperandArguments args;
    const LensSystem& work;
    const TrialDesign& trial;
    const ParaxialData& paraxial;
    const std::string& imageDistanceText; // the variable grid's back focal length cell
};

/// One operand kind of the operand list: its name, what its arguments name, how its residual follows
/// from its value, how the run computes that value, how Update Operands checks the row and what it
/// shows in the Current cell.
struct OperandKind {
    std::string_view name;
    OperandArgument first = OperandArgument::None;
    OperandArgument second = OperandArgument::None;
    OperandBound bound = OperandBound::Target;
    /// The run's value on the trial design; throws what the traces and the row's numbers throw.
    double (*value)(OperandOnTrial&) = nullptr;
    /// Whether the run writes that value into the row's Current cell.
    bool showsValue = true;
    /// The message that refuses the row in Update Operands for `design`, or nullptr when it passes.
    const char* (*check)(const OperandArguments&, const LensSystem& design) = nullptr;
    /// The Current cell's text in Update Operands; throws what the traces throw.
    std::string (*shown)(const OperandOnDesign&) = nullptr;
};

/// The 20 operand kinds in the order of the operand list.
std::span<const OperandKind> OperandKinds();

/// The kind named exactly `name`, case included; nullptr for any other text.
const OperandKind* FindOperandKind(std::string_view name);

/// The residual of `kind` at value v, target T and weight W. Throws DivisionByZeroError for a
/// reciprocal target of 0.
double OperandResidualOf(const OperandKind& kind, double v, double T, double W);

/// The header of an argument column for `argument`: "Surf.", "Oper." or empty.
std::string_view OperandArgumentHeader(OperandArgument argument);

} // namespace orvex
