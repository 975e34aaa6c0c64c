#pragma once
#include "core/BoundedArray.h"
#include "core/LensSystem.h"
#include "core/ParaxialData.h"
#include "base/Progress.h"
#include "optimize/OptimizerRun.h"

#include <array>
#include <string>

namespace orvex::tolerance {

/// The kinds of manufacturing error, in the order a run takes them.
enum class ToleranceKind { Radius, Thickness, Conic, DecenterX, DecenterY, TiltA, TiltB };
inline constexpr int kToleranceKindCount = 7;

/// The value a case is judged by.
enum class ToleranceCriterion { GeomSpot, RmsSpot, RmsOpd, Strehl, PeakToValley };

/// The optimisation window's three field points, which the spot refocus of a case weighs.
using FocusFieldPoints = std::array<OptimizerFieldPoint, 3>;

/// What a tolerance run reads from its window.
struct ToleranceSettings {
    std::array<bool, kToleranceKindCount> kinds = {true, true, false, false, false, false, false};
    ToleranceCriterion criterion = ToleranceCriterion::RmsSpot;
    bool compensator = true;  // refocus every case
    double fieldFraction = 0; // 0 = on axis, 1 = full field
    std::array<bool, 6> wavelengths = {true, false, false, false, false, false};
    FocusFieldPoints focusFields = OptimizerSettings{}.fields;
    double nominalImageDistanceMm = 0; // from the last surface, before any refocus
    double focusOffsetMm = 0;          // added to it when the compensator is off
    double imageRadiusMm = 0;          // 0 = flat
    // Tolerance of kind k at surface s: mm for radius, thickness and decentres, a number for the conic,
    // degrees for the tilts (a positive tilt tolerance turns the entered tilt by that much).
    BoundedArray2D<double, 0, kToleranceKindCount - 1, 0, 102> tolerance;

    double& toleranceOf(ToleranceKind kind, int surface) {
        return tolerance(static_cast<int>(kind), surface);
    }
    double toleranceOf(ToleranceKind kind, int surface) const {
        return tolerance(static_cast<int>(kind), surface);
    }
};

/// The last surface a kind perturbs: the thickness of the last surface is the image distance, which the
/// focus offset moves instead.
int LastToleranceSurface(ToleranceKind kind, int surfaceCount);

/// One evaluated case: its criterion value with 4 decimals, or the reason the criterion failed.
struct ToleranceCase {
    bool evaluated = false;
    bool valid = false;
    double value = 0; // as the 4-decimal text reads back
    std::string text; // the 4 decimals, or the failure mark
    std::string status;
};

/// Text of a case whose criterion could not be computed.
inline constexpr const char* kFailedCaseText = "FAILED";

/// The results of one kind: cases by surface, and the worst among the evaluated valid ones.
struct ToleranceColumn {
    bool run = false;
    BoundedArray<ToleranceCase, 0, 102> cases;
    // The worst surface; 0 when no case beats the start value (every value 0, or none valid);
    // -1 before any case of the kind.
    int worstRow = -1;
};

/// What a run gives back. Cases done before a STOP or an error are kept.
struct ToleranceRunResult {
    std::array<ToleranceColumn, kToleranceKindCount> columns;
    int casesDone = 0;
    bool stopped = false;
    bool failed = false; // an error outside the criteria ended the run
    std::string status;
};

/// The number of cases a run of `settings` evaluates on a design of `surfaceCount` surfaces.
int ToleranceCaseCount(const ToleranceSettings& settings, int surfaceCount);

/// The worst row of `column`: the lowest value for STREHL, else the highest, over evaluated valid cases
/// 1..surfaceCount, the earlier row on equal values; 0 when none beats the start value.
int WorstToleranceRow(const ToleranceColumn& column, ToleranceCriterion criterion, int surfaceCount);

/// Runs every ticked kind on every surface of a working copy of `lens`, one parameter of one surface at
/// a time, refocused when asked, and returns the criterion of each case: the value the design made with
/// that error would give (a radius or thickness in front of the stop moves the entrance pupil). `lens`
/// is never changed.
/// Reports progress after each case and stops before the next one when asked. Never throws: an error
/// outside the criteria ends the run with `failed` and the cases done kept.
ToleranceRunResult RunToleranceAnalysis(const LensSystem& lens, const ParaxialData& paraxial,
                                        const ToleranceSettings& settings, Progress& progress);

} // namespace orvex::tolerance
