#pragma once
#include "core/LensSystem.h"
#include "base/Progress.h"
#include "optimize/DampedLeastSquares.h"
#include "optimize/OptimizerRun.h"
#include "optimize/OptimizerState.h"

#include <memory>
#include <string>
#include <vector>

namespace orvex {

inline constexpr const char* kInvalidObstructionText =
    " ERROR: Invalid Obstruction value!\nAllowable range is between 0 and 1.";
inline constexpr const char* kInvalidDampingText =
    " ERROR: Invalid Damping Factor!\nIt must be greater than 0.";
inline constexpr const char* kNoVariableText =
    " ERROR: No variable!\nMark a Var. cell with V, or tick Vary Object Distance.";
inline constexpr const char* kObjectAtInfinityText =
    " ERROR: The object is at infinity!\nIts distance cannot be varied.";
inline constexpr const char* kEmptyRaySetText =
    " ERROR: No ray passes the obstruction!\nLower it or choose another Ray Distribution.";
inline constexpr const char* kRayMissText = "Ray failure: ray does not intersect surface !";
inline constexpr const char* kTotalReflectionText = "Ray failure: total internal reflection !";
inline constexpr const char* kRunErrorText = "ERROR !!";

class OrvexError;

/// The message a run shows for an error that ended it: the ray failure's own text, else kRunErrorText.
std::string RunErrorMessage(const OrvexError& error);

/// Damping search factors and bound.
inline constexpr double kDampingUp = 1.618;
inline constexpr double kDampingDown = 0.618;
inline constexpr double kDampingBound = 10000;
/// Radius a run gives the image surface whose radius cell holds 0.
inline constexpr double kFlatImageRadius = 999999999;

/// How a run decides to end: after a number of iterations, or once an iteration gains too little.
enum class IterationMode { Fixed, Automatic };

/// The optimisation window's inputs for one run.
struct RunSetup {
    OptimizerSettings settings;
    IterationMode mode = IterationMode::Automatic;
    long iterationLimit = 10;              // fixed mode
    double improvementPercent = 0.01;      // automatic mode: ends once an iteration gains this or less
    double damping = 0.00001;              // start value, above 0
    double imageDistance = 0;              // mm, the variable grid's back focal length cell
    double imageRadius = kFlatImageRadius; // mm, the variable grid's image radius cell (0 already replaced)
};

/// The largest iteration count a fixed run takes.
inline constexpr double kMaxIterationLimit = 1e9;

/// The number of iterations a fixed run makes from the number in its box: rounded, halves to even, 0 =
/// 10; a count below -1 (however far) acts as -1, one beyond kMaxIterationLimit as that limit.
long IterationLimitOf(double number);

/// Whether `marks` and the aspheric-order flags of `state` mark anything a run can vary on a design of
/// `surfaceCount` surfaces, the object distance included when `varyObjectDistance`.
bool AnyVariable(const OptimizerMarks& marks, const OptimizerState& state, int surfaceCount,
                 bool varyObjectDistance);

/// Why a run ended.
enum class RunEnd { Running, Count, Threshold, NoGain, Stop, Error };

/// The values of the variables in the best trial of the last iteration.
struct AcceptedDesign {
    TrialArray AcceptedRadius;
    TrialArray AcceptedThickness;
    TrialArray AcceptedConic;
    BoundedArray2D<double, 0, 105, 1, 3> AcceptedHighOrder;
    double AcceptedObjectDistance = 0;
};

/// Listing lines, each without its line break.
std::string StartLine(double meritStart);
std::string IterationLine(long iteration, double merit, float change);
std::string NoGainLine(long iteration, double meritStart);

/// What one iteration did.
struct IterationReport {
    std::vector<std::string> lines; // to append to the listing, each followed by a line break; an
                                    // empty text is a line break alone
    RunEnd end = RunEnd::Running;
    bool writeGrids = false; // the end writes the grids and refreshes, as a normal end does
    std::string message;     // the message of an error that ended the run
};

/// A damped least-squares run over its own copy of the design records (`records()`), which holds the
/// accepted design after every iteration: the window copies it back and writes the grids at the end.
class DampedLeastSquaresRun {
  public:
    /// Prepares a run of `design` whose variables and pickups are `marks` and the per-surface fields of
    /// `state`; the image distance and radius of `setup` replace the design's. Throws BadNumberError
    /// (kInvalidObstructionText, kInvalidDampingText, kObjectAtInfinityText, kEmptyRaySetText) for
    /// settings a run refuses. A run without variables ends at its first iteration with the no-gain line.
    DampedLeastSquaresRun(const LensSystem& design, OptimizerState& state, const OptimizerMarks& marks,
                          const RunSetup& setup, OperandRows* operands = nullptr,
                          OptimizerSpotPlot* plot = nullptr, Progress* progress = nullptr);
    ~DampedLeastSquaresRun();

    /// One iteration: merit, derivatives, the damping search, write-back to records() and the end
    /// rules; `stop` is the STOP request as seen after the damping search (cleared when it ends the
    /// run). A trial that fails to trace is not better; an error of the accepted design ends the run
    /// with its message and the lines listed before it; records() keeps the last accepted design.
    IterationReport iterate(bool& stop);

    const LensSystem& records() const { return m_records; }
    const VariableList& variables() const { return m_variables; }
    const AcceptedDesign& accepted() const { return *m_accepted; }
    long iteration() const { return m_iteration; }
    /// Whether an iteration has written an accepted step into records(); a run without one changes
    /// nothing in the design.
    bool madeStep() const { return m_madeStep; }
    double meritBest() const { return m_meritBest; }
    double damping() const { return m_damping; }

  private:
    void iterateOrThrow(bool& stop, IterationReport& report);
    void writeBackAccepted();
    void keepTrial();

    LensSystem m_records;
    OptimizerState& m_state;
    OptimizerMarks m_marks;
    RunSetup m_setup;
    std::unique_ptr<OptimizerContext> m_context;
    std::unique_ptr<AcceptedDesign> m_accepted;
    std::unique_ptr<TrialDesign> m_trial;
    VariableList m_variables;
    long m_iteration = 0;
    double m_damping = 0;
    double m_dampingAccepted = 0;
    double m_meritBest = 0;
    bool m_ended = false;
    bool m_madeStep = false;
    // The accepted trial's residuals, merit and ray count, and whether the records hold that trial.
    std::vector<double> m_acceptedResiduals;
    std::int16_t m_acceptedSampleCount = 0;
    double m_acceptedMerit = 0;
    bool m_acceptedKept = false;
};

/// Writes the accepted values of `variables` into `records`, then the pickups surface by surface (a
/// conic pickup makes a surface that is not HIGH-ORDER CONIC, a high-order pickup HIGH-ORDER) and, when it
/// varies, the object distance.
void WriteBackAccepted(LensSystem& records, const VariableList& variables, const AcceptedDesign& accepted,
                       const OptimizerMarks& marks, const OptimizerState& state, bool varyObjectDistance);

} // namespace orvex
