#pragma once
#include "coating/CoatingMerit.h"
#include "base/Progress.h"

#include <functional>
#include <string>
#include <vector>

namespace orvex::coating {

/// How a run ends by itself: after a fixed number of iterations, or once an iteration improves the
/// merit by no more than a percentage.
struct CoatingOptimizeSettings {
    bool fixedIterations = false;
    long iterationLimit = 10;
    double improvementPercent = 0.01;
};

/// Automatic mode stops here whatever the improvement, so that a threshold of 0 still ends.
inline constexpr int kMaxAutomaticIterations = 1000;

enum class CoatingRunEnd { Finished, GaveUp, Stopped };

struct CoatingOptimizeResult {
    CoatingRunEnd end = CoatingRunEnd::Finished;
    int iterations = 0;
    /// The iteration log: the header, the "0" line with the starting merit, one line per stored
    /// iteration and, when the run gives up, its line and an empty one (lines end in CR LF).
    std::string log;
};

/// What the run tells its window as it goes: each log line as it is appended, and each stored
/// iteration with the stored thicknesses.
struct CoatingOptimizeObserver {
    std::function<void(const std::string& log)> logChanged;
    std::function<void(const BoundedArray<double, 0, 30>& stored)> stored;
};

/// Improves the thicknesses of layers `variable` (layer numbers 1..30, grid order) of the coating
/// whose stored thicknesses are `stored` (layers 1..layerCount) by damped least squares on the merit
/// of evaluateCoatingMerit. Every accepted iteration is written into `stored` at once, so that when
/// anything throws the last accepted thicknesses remain. The operand rows' current values follow every
/// evaluation. `progress` is asked once per iteration whether to stop (the run then stores that
/// iteration and ends) and told how far the run is. Throws what evaluateCoatingMerit throws and
/// DivisionByZeroError for a zero pivot of the damped normal equations.
CoatingOptimizeResult optimizeCoating(const CoatingSamples& samples,
                                      const std::vector<CoatingOpticsAt>& optics, CoatingAim aim,
                                      int layerCount, const std::vector<int>& variable,
                                      const CoatingOptimizeSettings& settings,
                                      BoundedArray<double, 0, 30>& stored, OperandRows& rows,
                                      Progress& progress, const CoatingOptimizeObserver& observer = {});

/// Whether an iteration that took the merit from `meritStart` to `meritBest` improved it by no more
/// than `percent` per cent; the share is held in single precision, and a merit of 0 cannot improve.
bool improvementTooSmall(double meritStart, double meritBest, double percent);

/// The text report of the samples' reflectance and transmittance (lines end in CR LF).
std::string coatingReport(const CoatingSamples& samples, const CoatingEvaluation& evaluation);

} // namespace orvex::coating
