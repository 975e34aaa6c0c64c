#pragma once
#include "base/GridModel.h"
#include "core/LensSystem.h"
#include "optimize/OperandKinds.h"
#include "optimize/OptimizerRun.h"
#include "optimize/OptimizerState.h"

#include <optional>
#include <string_view>

namespace orvex {

inline constexpr const char* kEnterHalfFieldText = "Enter Half-field angle!";

/// Whether the exit-pupil and chief-ray operands lack a field: an object at infinity (`objectDistance`
/// 0) with both full-field values 0.
bool ExitPupilNeedsField(const LensSystem& lens, double objectDistance);

/// The paraxial chief ray of the working design `work` (its shape, wavelength-1 indices and object
/// distance), started at the design's own entrance pupil.
struct ExitPupilValues {
    double OpExitPupil = 0;  // 1 / exit-pupil distance from the last surface, 1/mm
    double OpChiefAngle = 0; // chief-ray slope after the last surface
};
/// Throws BadNumberError (kEnterHalfFieldText) for a design that ExitPupilNeedsField, and
/// DivisionByZeroError for an exit pupil at infinity or on the last surface.
ExitPupilValues OptExitPupilOperand(const LensSystem& work);

/// Percentage distortion of the full-field chief ray (0.01 degree or 0.01 mm for a zero field) on a
/// flat image plane `imageDistance` mm behind the last surface of `work`. Throws RayFailureError and
/// DivisionByZeroError.
double OptDistortionOperand(const LensSystem& work, double imageDistance);

/// The semi-diameter (mm, margin included) the full-field beam needs on surface `surface` of `work`;
/// nothing for a surface outside 1..n. Throws RayFailureError and DivisionByZeroError.
std::optional<double> OptHalfDiameterOperand(const LensSystem& work, int surface);

/// The extent (mm) of the vertices of surfaces 1..n of `work` along the folded axis, decentres and
/// tilts included.
double OptTotalTrackOperand(const LensSystem& work);

/// The sag-corrected edge thickness (mm) between surfaces `a` and a + 1 of a trial design: thickness
/// after `a` minus the spherical sag of `a` at its semi-diameter `ha` plus that of `b` at `hb`. Throws
/// DivisionByZeroError for a radius of 0 and BadNumberError for a semi-diameter beyond the radius.
double EdgeThickness(double thicknessA, double radiusA, double ha, double radiusB, double hb);

/// A surface or row number typed in an operand row, rounded (halves to even); a number beyond any
/// surface or row, however large, stays beyond them rather than overflowing.
int OperandIndex(double number);

/// The number in column `column` of operand row `row` (rows 0..100; the header and an empty cell read
/// 0). Throws IndexOutOfRangeError for a row outside 0..100.
double OperandCellNumber(const GridModel& operands, int row, int column);

/// The residual of operand `name` at value `v`, target `T`, weight `W`, by its kind's bound (0 for a
/// name outside the list). Throws DivisionByZeroError for an exit-pupil target of 0.
double OperandResidual(std::string_view name, double v, double T, double W);

/// The numbers in the argument columns of operand row `row`, as read and as whole numbers.
OperandArguments OperandArgumentsOf(const GridModel& operands, int row);

/// ValoreOperando: the residual of operand row `row` for `trial` (an unknown name gives 0 and leaves
/// the row alone); writes the current value into the row's Current cell (all kinds but the exit-pupil
/// distance) and a half-diameter row's value into state.SemiDiameter. Loads the trial into
/// context.work. Throws what the operand procedures throw, DivisionByZeroError for an exit-pupil
/// target of 0, IndexOutOfRangeError for a surface or row number out of range.
double ValoreOperando(GridModel& operands, int row, OptimizerContext& context, const TrialDesign& trial,
                      OptimizerState& state);

/// The rows of the optimisation window's operand grid as the merit's operand part.
class OperandGridRows final : public OperandRows {
  public:
    explicit OperandGridRows(GridModel& operands) : m_operands(operands) {}
    std::vector<int> filledRows() const override;
    double residual(int row, OptimizerContext& context, const TrialDesign& trial,
                    OptimizerState& state) override;

  private:
    GridModel& m_operands;
};

} // namespace orvex
