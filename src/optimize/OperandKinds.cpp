/*
 * Defines the optimiser's operand kinds as a fixed table, by name. Each row holds its argument
 * kinds, how its value is turned into a residual, a function that computes the value on the trial
 * design during a run, a check of the row's numbers, and a function for the Current text shown for
 * the design. FindOperandKind looks a row up by exact name. OperandResidualOf converts a value,
 * target and weight into the residual that EvaluateMerit squares and sums.
 */
#include "optimize/OperandKinds.h"

#include "base/Errors.h"
#include "base/NumberText.h"
#include "optimize/Merit.h"
#include "optimize/OperandValues.h"
#include "optimize/OptimizationGrids.h"

#include <array>
#include <cmath>

namespace orvex {

namespace {

namespace og = operand_grid;

std::string general(double value) {
    return numtext::generalText(value, false);
}

// `what` becomes the DivisionByZeroError message.
double quotient(double numerator, double denominator, const char* what) {
    if (denominator == 0)
        throw DivisionByZeroError(what);
    return numerator / denominator;
}

double cell(const GridModel& operands, int row) {
    return OperandCellNumber(operands, row, og::Current);
}

// Values on the trial design, as the run computes them.

double focalLength(OperandOnTrial& o) {
    return CurrentBFL(o.work, o.trial).TrialFocalLength;
}

double fNumber(OperandOnTrial& o) {
    return CurrentBFL(o.work, o.trial).TrialFNumber;
}

double axialThickness(OperandOnTrial& o) {
    return o.trial.TrialThickness[o.args.a];
}

// OpSurface records the surface being evaluated. When no needed semi-diameter comes back, the one
// already in state is returned unchanged.
double halfDiameter(OperandOnTrial& o) {
    const int s = o.args.a;
    o.state.OpSurface = static_cast<std::int16_t>(s);
    if (const auto needed = OptHalfDiameterOperand(o.work, s))
        o.state.SemiDiameter[s] = *needed;
    return o.state.SemiDiameter[s];
}

double distortion(OperandOnTrial& o) {
    o.state.OpDistortion = OptDistortionOperand(o.work, o.trial.TrialImageDistance);
    return o.state.OpDistortion;
}

void paraxialChief(OperandOnTrial& o) {
    const ExitPupilValues values = OptExitPupilOperand(o.work);
    o.state.OpExitPupil = values.OpExitPupil;
    o.state.OpChiefAngle = values.OpChiefAngle;
}

// Reciprocals are compared, so that a pupil at infinity stays finite.
double exitPupil(OperandOnTrial& o) {
    paraxialChief(o);
    return o.state.OpExitPupil;
}

double chiefAngle(OperandOnTrial& o) {
    paraxialChief(o);
    return o.state.OpChiefAngle;
}

double totalAxialThickness(OperandOnTrial& o) {
    double sum = 0;
    // This sums thicknesses a through b - 1, so a == b gives 0.
    for (int i = o.args.a; i < o.args.b; ++i)
        sum += o.trial.TrialThickness[i];
    return sum;
}

// The working radii, so that a variable curvature moves it.
double edgeThickness(OperandOnTrial& o) {
    const int a = o.args.a, b = o.args.b;
    return EdgeThickness(o.trial.TrialThickness[a], o.trial.TrialRadius[a], o.state.SemiDiameter[a],
                         o.trial.TrialRadius[b], o.state.SemiDiameter[b]);
}

double totalTrack(OperandOnTrial& o) {
    o.state.OpTotalTrack = OptTotalTrackOperand(o.work);
    return o.state.OpTotalTrack;
}

// This reads the referenced row's Current cell as it stands in the grid. It does not recompute
// that operand.
double operandRow(OperandOnTrial& o) {
    return cell(o.operands, o.args.a);
}

double operandSum(OperandOnTrial& o) {
    double sum = 0;
    for (int p = o.args.a; p <= o.args.b; ++p)
        sum += cell(o.operands, p);
    return sum;
}

double operandDifference(OperandOnTrial& o) {
    return cell(o.operands, o.args.a) - cell(o.operands, o.args.b);
}

// Update Operands' checks of a row's numbers.

const char* noCheck(const OperandArguments&, const LensSystem&) {
    return nullptr;
}

const char* maxAxialSurface(const OperandArguments& r, const LensSystem& design) {
    const int n = design.SurfaceCount;
    // This tests the same condition as oneSurface, with its own message.
    return r.first == 0 || r.first > n ? "Max Axial Thick.: Invalid number of Surface!" : nullptr;
}

const char* oneSurface(const OperandArguments& r, const LensSystem& design) {
    const int n = design.SurfaceCount;
    return r.first == 0 || r.first > n ? "Invalid number of Surface!" : nullptr;
}

const char* surfaceRange(const OperandArguments& r, const LensSystem& design) {
    const int n = design.SurfaceCount;
    // Once second is at most n, first > second also rejects a first above n.
    if (r.first == 0 || r.second == 0 || r.second > n)
        return "Invalid number of Surface!";
    if (r.first > r.second)
        return "Error: The number of first Surface is higher than the number of the second surface!";
    return nullptr;
}

const char* edgeSurfaces(const OperandArguments& r, const LensSystem& design) {
    const int n = design.SurfaceCount;
    if (n < 2)
        return "Single surface system!";
    if (r.a < 1 || r.a > n)
        return "ERROR!: First Surf. number not allowed.";
    if (r.b < 1 || r.b > n)
        return "ERROR!: Second Surf. number not allowed.";
    if (r.a == r.b)
        return "ERROR!: Both surfaces have the same number.";
    if (r.a > r.b)
        return "ERROR!: First surface number must be lower than the Second surface.";
    return nullptr;
}

// The exit pupil and the chief ray need a field: an object at infinity with no field has none.
const char* chiefRayField(const OperandArguments&, const LensSystem& design) {
    return ExitPupilNeedsField(design, design.ObjectDistance) ? kEnterHalfFieldText : nullptr;
}

const char* operandRange(const OperandArguments& r, const LensSystem&) {
    if (r.first == 0 || r.second == 0)
        return "Enter the number of the Operand!";
    if (r.first > r.second)
        return "Error: The number of first Operand is higher than the number of the second Operand!";
    return nullptr;
}

// Update Operands' Current texts for the design.

std::string focalLengthShown(const OperandOnDesign& o) {
    return numtext::fixedText(CurrentBFL(o.work, o.trial).TrialFocalLength, 6);
}

std::string fNumberShown(const OperandOnDesign& o) {
    return numtext::fixedText(CurrentBFL(o.work, o.trial).TrialFNumber, 6);
}

// The image distance is the variable grid's cell, shown as typed there.
std::string axialThicknessShown(const OperandOnDesign& o) {
    // The last surface's thickness is the image distance.
    if (o.args.a == o.work.SurfaceCount)
        return o.imageDistanceText;
    return general(o.trial.TrialThickness[o.args.a]);
}

// The semi-diameter the beam needs, computed without making the design's one automatic.
std::string halfDiameterShown(const OperandOnDesign& o) {
    const auto needed = OptHalfDiameterOperand(o.work, o.args.a);
    if (!needed)
        throw IndexOutOfRangeError("Surface " + std::to_string(o.args.a) + " is not 1 to n");
    return numtext::fixedText(*needed, 6);
}

std::string distortionShown(const OperandOnDesign& o) {
    return numtext::fixedText(OptDistortionOperand(o.work, o.paraxial.Bfl), 6);
}

std::string exitPupilShown(const OperandOnDesign& o) {
    return numtext::fixedText(
        quotient(1, OptExitPupilOperand(o.work).OpExitPupil, "The exit pupil is at infinity"), 8);
}

std::string chiefAngleShown(const OperandOnDesign& o) {
    return numtext::fixedText(OptExitPupilOperand(o.work).OpChiefAngle, 8);
}

std::string totalAxialThicknessShown(const OperandOnDesign& o) {
    double sum = 0;
    for (int i = o.args.a; i < o.args.b; ++i)
        sum += o.trial.TrialThickness[i];
    return general(sum);
}

std::string edgeThicknessShown(const OperandOnDesign& o) {
    const int a = o.args.a, b = o.args.b;
    return numtext::fixedText(EdgeThickness(o.trial.TrialThickness[a], o.trial.TrialRadius[a],
                                            o.work.SemiDiam[a], o.trial.TrialRadius[b], o.work.SemiDiam[b]),
                              8);
}

std::string totalTrackShown(const OperandOnDesign& o) {
    return numtext::fixedText(OptTotalTrackOperand(o.work), 8);
}

// The referenced cell's text, unchanged.
std::string operandRowShown(const OperandOnDesign& o) {
    const int p = o.args.a;
    // Rows outside 0 to og::RowCount - 1 throw rather than read the grid.
    if (p < 0 || p >= og::RowCount)
        throw IndexOutOfRangeError("Operand row " + std::to_string(p) + " is not 0 to 100");
    return o.operands.text(p, og::Current);
}

std::string operandSumShown(const OperandOnDesign& o) {
    double sum = 0;
    for (int p = o.args.a; p <= o.args.b; ++p)
        sum += cell(o.operands, p);
    return general(sum);
}

std::string operandDifferenceShown(const OperandOnDesign& o) {
    return general(cell(o.operands, o.args.a) - cell(o.operands, o.args.b));
}

using A = OperandArgument;
using B = OperandBound;

// One row per kind: name, first and second argument, bound, value on the trial, a flag, check, and
// shown text. MAX and MIN variants share one value function and differ only in bound and check.
const std::array<OperandKind, 20> kKinds = {{
    {"FOCAL LENGTH", A::None, A::None, B::Target, focalLength, true, noCheck, focalLengthShown},
    {"MAX FOCAL LENGTH", A::None, A::None, B::Upper, focalLength, true, noCheck, focalLengthShown},
    {"MIN FOCAL LENGTH", A::None, A::None, B::Lower, focalLength, true, noCheck, focalLengthShown},
    {"F_NUMBER", A::None, A::None, B::Target, fNumber, true, noCheck, fNumberShown},
    {"MAX F_NUMBER", A::None, A::None, B::Upper, fNumber, true, noCheck, fNumberShown},
    {"MIN F_NUMBER", A::None, A::None, B::Lower, fNumber, true, noCheck, fNumberShown},
    {"MAX AXIAL THICK.", A::Surface, A::None, B::Upper, axialThickness, true, maxAxialSurface,
     axialThicknessShown},
    {"MIN AXIAL THICK.", A::Surface, A::None, B::LowerSquared, axialThickness, true, oneSurface,
     axialThicknessShown},
    {"MAX HALF-DIAM.", A::Surface, A::None, B::Upper, halfDiameter, true, oneSurface, halfDiameterShown},
    {"MIN HALF-DIAM.", A::Surface, A::None, B::Lower, halfDiameter, true, oneSurface, halfDiameterShown},
    {"MAX % DISTORTION", A::None, A::None, B::Magnitude, distortion, true, noCheck, distortionShown},
    {"EXIT PUP.DIST.", A::None, A::None, B::Reciprocal, exitPupil, false, chiefRayField, exitPupilShown},
    {"CHIEF RAY ANG.", A::None, A::None, B::Target, chiefAngle, true, chiefRayField, chiefAngleShown},
    {"TOTAL AX. THICK.", A::Surface, A::Surface, B::Target, totalAxialThickness, true, surfaceRange,
     totalAxialThicknessShown},
    {"EDGE THICKN.", A::Surface, A::Surface, B::Target, edgeThickness, true, edgeSurfaces,
     edgeThicknessShown},
    {"TOTAL TRACK", A::None, A::None, B::Target, totalTrack, true, noCheck, totalTrackShown},
    {"OPER. LESS THAN", A::Operand, A::None, B::Upper, operandRow, true, noCheck, operandRowShown},
    {"OPER. GREATER THAN", A::Operand, A::None, B::Lower, operandRow, true, noCheck, operandRowShown},
    {"OPER. SUM", A::Operand, A::Operand, B::Target, operandSum, true, operandRange, operandSumShown},
    {"OPER. DIFFERENCE", A::Operand, A::Operand, B::Target, operandDifference, true, operandRange,
     operandDifferenceShown},
}};

} // namespace

std::span<const OperandKind> OperandKinds() {
    return kKinds;
}

// This is a linear, exact, case-sensitive match. An unknown name gives nullptr.
const OperandKind* FindOperandKind(std::string_view name) {
    for (const OperandKind& kind : kKinds)
        if (kind.name == name)
            return &kind;
    return nullptr;
}

double OperandResidualOf(const OperandKind& kind, double v, double T, double W) {
    switch (kind.bound) {
    case OperandBound::Target:
        break;
    case OperandBound::Upper:
        // A one-sided bound. v = 12, T = 10, W = 2 gives 4, and any v ≤ T gives 0.
        return v > T ? (v - T) * W : 0;
    case OperandBound::Lower:
        return v < T ? (T - v) * W : 0;
    case OperandBound::LowerSquared:
        // The shortfall is squared. v = 1, T = 3, W = 1 gives 4.
        return v < T ? (T - v) * (T - v) * W : 0;
    case OperandBound::Magnitude:
        // This measures only how far the value's size goes past the target's size. T = 2, v = -3
        // gives 5W.
        return std::fabs(T) < std::fabs(v) ? std::fabs((v - T) * W) : 0;
    case OperandBound::Reciprocal:
        // A target of 0 throws. T = 50 compares v with 0.02.
        return (v - quotient(1, T, "An exit-pupil distance target of 0")) * W;
    }
    return (v - T) * W;
}

std::string_view OperandArgumentHeader(OperandArgument argument) {
    switch (argument) {
    case OperandArgument::Surface:
        return "Surf.";
    case OperandArgument::Operand:
        return "Oper.";
    case OperandArgument::None:
        break;
    }
    // None has an empty header.
    return "";
}

} // namespace orvex
