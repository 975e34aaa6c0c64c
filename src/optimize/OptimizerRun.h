#pragma once
#include "core/BoundedArray.h"
#include "core/LensSystem.h"
#include "base/Progress.h"
#include "optimize/OptimizerRaySets.h"
#include "optimize/OptimizerState.h"

#include <array>
#include <cstdint>
#include <vector>

namespace orvex {

/// The ray part of the merit: weighted transverse errors or weighted optical path differences.
enum class ErrorFunction { RmsSpotRadius, RmsWaveFront };

/// The point each field point's spot residuals are measured from.
enum class RayReference { Centroid, ChiefRay };

/// One of the optimiser's three field points: a fraction of the full field and its weight.
struct OptimizerFieldPoint {
    double fraction = 0;
    double weight = 1;
};

/// What the optimisation window hands the engine when a run starts.
struct OptimizerSettings {
    ErrorFunction errorFunction = ErrorFunction::RmsSpotRadius;
    RayDistribution distribution = RayDistribution::Radau;
    int density = kRayDensityDefault;
    double obstruction = 0; // fraction of the beam radius
    RayReference reference = RayReference::Centroid;
    bool deleteVignetted = false;
    std::array<OptimizerFieldPoint, 3> fields = {{{0.0, 1}, {0.7, 0.7}, {1, 0.7}}};
    std::array<bool, 6> wavelengths = {true, false, false, false, false, false}; // wavelengths 1..6
    std::array<double, 6> wavelengthWeights = {1, 1, 1, 1, 1, 1};
    bool varyObjectDistance = false;
};

/// The mark of a cell of the variable grid.
enum class OptimizerMark : std::uint8_t { None, Variable, Pickup };
using OptimizerMarkColumn = BoundedArray<OptimizerMark, 0, 102>;

/// The variable and pickup marks of the variable grid by surface (the image surface n + 1 included in
/// the curvature column); the pickups' sources and factors are in OptimizerState.
struct OptimizerMarks {
    OptimizerMarkColumn curvature;
    OptimizerMarkColumn thickness;
    OptimizerMarkColumn conic;
    OptimizerMarkColumn highOrder;
};

using TrialArray = BoundedArray<double, 0, 105>;

/// The working copy of the design's shape that the optimiser varies and traces: radii (surface n + 1
/// the image surface), thicknesses (n the image distance; element 0 the object distance after a reset,
/// never traced), conic constants and 4th, 6th and 8th-order coefficients (columns 1..3). Millimetres.
struct TrialDesign {
    TrialArray TrialRadius;
    TrialArray TrialThickness;
    TrialArray TrialConic;
    BoundedArray2D<double, 0, 105, 1, 3> TrialHighOrder;
    double TrialImageDistance = 0;
};

/// The shape of `lens` as a trial design.
TrialDesign TrialFromDesign(const LensSystem& lens);

/// A spot diagram sink: the run's window draws every traced ray of the spot residuals on the picture of
/// its field point, relative to the field point's reference chief ray (mm), in the wavelength's colour.
class OptimizerSpotPlot {
  public:
    virtual ~OptimizerSpotPlot() = default;
    virtual void point(int fieldIndex, double x, double y, std::int32_t colour) = 0;
};

struct OptimizerContext;

/// The operand rows of the merit: the rows of the operand grid whose name is filled, in row order.
class OperandRows {
  public:
    virtual ~OperandRows() = default;
    /// Rows 1..100 whose operand name is not empty, in increasing order.
    virtual std::vector<int> filledRows() const = 0;
    /// The residual of operand row `row` for `trial`; throws OrvexError when it cannot be computed.
    virtual double residual(int row, OptimizerContext& context, const TrialDesign& trial,
                            OptimizerState& state) = 0;
};

/// Everything a merit evaluation reads besides the trial design and OptimizerState: the design records
/// as traced (a working copy whose shape each evaluation overwrites with the trial's), the settings, the
/// ray set, the operands and the spot plot. One per run, made once the variable list has typed the
/// surfaces; tracing with it is not reentrant.
struct OptimizerContext {
    LensSystem work;
    OptimizerSettings settings;
    OptimizerRaySet raySet;
    OperandRows* operands = nullptr;
    OptimizerSpotPlot* plot = nullptr;
    Progress* progress = nullptr; // told after each derivative column, so a window can let events through

    double entrancePupil = 0; // of the design evaluated last, mm in front of surface 1
    int OperandCount = 0;     // K of the last evaluation
    double Merit = 0;         // of the last evaluation

    /// A context for `lens` whose ray set is built from the settings.
    OptimizerContext(const LensSystem& lens, const OptimizerSettings& runSettings);
};

} // namespace orvex
