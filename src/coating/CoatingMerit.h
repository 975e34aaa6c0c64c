#pragma once
#include "coating/ThinFilm.h"
#include "core/BoundedArray.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace orvex::coating {

/// The wavelengths (µm) and angles of incidence (degrees) a coating is judged at, each with its
/// weight; an angle of 90° is computed at 89.9999°.
struct CoatingSamples {
    std::vector<double> wavelengthUm;
    std::vector<double> wavelengthWeight;
    std::vector<double> angleDeg;
    std::vector<double> angleWeight;
};

/// What a coated surface offers at one sample wavelength, whatever its thicknesses: the media on both
/// sides (signed) and the n and k of every layer, layer 1 first.
struct CoatingOpticsAt {
    float wavelengthUm = 0;
    double indexBefore = 1;
    double indexAfter = 1;
    std::vector<FilmLayer> layers; // thicknesses unused
};

/// The aim of the sample residuals: no reflection, or full reflection (unpolarised).
enum class CoatingAim { MinReflection, MaxReflection };

/// The cosine of an angle of incidence in degrees, 90° taken as 89.9999°.
double coatingCosIncidence(double angleDeg);

/// The six quantities of the surface for one angle and the optics of one wavelength with the working
/// thicknesses `thickUm` (element k for layer k). Throws as surfaceRT.
SurfaceRT coatingResponse(const CoatingOpticsAt& optics, const BoundedArray<double, 0, 30>& thickUm,
                          double cosIncidence);

/// The operand kinds of the operand grid, as the list offers them after its empty entry.
inline constexpr std::string_view kOperandKinds[] = {
    "MAX LAYER THICK.",   "MIN LAYER THICK.", "TOTAL LAYER THICK.", "OPER. LESS THAN",
    "OPER. GREATER THAN", "OPER. SUM",        "OPER. DIFFERENCE"};

/// One row of the operand grid: the kind (empty: no operand), its two references as typed (a layer or
/// an operand row, rounded when used), target, weight and the value last computed.
struct OperandRow {
    std::string kind;
    double ref1 = 0;
    double ref2 = 0;
    double target = 0;
    double weight = 0;
    double current = 0;
};

/// Rows 0..100 of the operand grid; row 0 is the header and reads 0.
using OperandRows = BoundedArray<OperandRow, 0, 100>;

/// The residual of operand row `row` at thicknesses `thickUm`, writing its value into the row's
/// `current`. One-sided kinds give 0 while their bound holds; an unknown kind gives 0 and writes
/// nothing. Throws IndexOutOfRangeError for a reference outside layers 0..30 or rows 0..100.
double evaluateOperand(OperandRows& rows, int row, const BoundedArray<double, 0, 30>& thickUm);

/// One evaluation of the merit: the response of every sample and the residual vector.
struct CoatingEvaluation {
    /// rt[a * wavelengths + w]: angle a, wavelength w (from 0), angle-major.
    std::vector<SurfaceRT> rt;
    /// The sample residuals, angle-major, then one per filled operand row in row order.
    std::vector<double> residual;
    int sampleCount = 0;
    double merit() const;
};

/// Evaluates the merit of the coating at `thickUm`: the samples with `optics` (one entry per sample
/// wavelength), then the filled operand rows in order, which get their current values. Throws as
/// coatingResponse and evaluateOperand.
CoatingEvaluation evaluateCoatingMerit(const CoatingSamples& samples,
                                       const std::vector<CoatingOpticsAt>& optics, CoatingAim aim,
                                       const BoundedArray<double, 0, 30>& thickUm, OperandRows& rows);

/// The message of the first operand row UPDATE OPERANDS refuses, given `layerCount` filled layer rows;
/// nothing when every row passes.
std::optional<std::string> operandRowsProblem(const OperandRows& rows, int layerCount);

/// The message for the first filled operand row whose reference names no layer (0..30) or no operand
/// row (0..100), as its kind reads them; nothing when every reference lies in its grid.
std::optional<std::string> operandReferenceProblem(const OperandRows& rows);

/// The share of every filled row r (1..100) in the total of the squared sample residuals and every
/// row's two-sided deviation ((current - target) · weight)²; rows without a kind get nothing. Throws
/// DivisionByZeroError when the total is 0.
BoundedArray<std::optional<float>, 0, 100> operandContributions(const OperandRows& rows,
                                                                const CoatingEvaluation& evaluation);

/// The message for a list whose filled entries do not stand from its first row down without a gap,
/// nothing when they do.
std::optional<std::string> listGapProblem(const std::vector<bool>& filled, std::string_view what);

} // namespace orvex::coating
