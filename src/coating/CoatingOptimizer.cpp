/*
 * Improves the variable layer thicknesses by Levenberg–Marquardt damped least squares. Each
 * iteration evaluates the merit at the stored thicknesses and builds a forward-difference
 * Jacobian, the normal matrix JᵀJ and the gradient Jᵀr. It then raises the damping until a step
 * lowers the merit, and lowers the damping while the steps keep improving. The best trial goes
 * straight into the caller's stored array and to the observer, and the damping that found it seeds
 * the next iteration. A run ends on its fixed count, on too small an improvement, after
 * kMaxAutomaticIterations, on a stop request, or when the damping passes its ceiling.
 * coatingReport turns one evaluation into a fixed-column table.
 */
#include "coating/CoatingOptimizer.h"

#include "base/Errors.h"
#include "base/NumberText.h"

#include <cmath>
#include <limits>

namespace orvex::coating {

namespace {

// A small start keeps the first trial close to the undamped Gauss–Newton step.
constexpr double kStartDamping = 1e-6;
// If raising pushes the damping past this ceiling without an improvement, the iteration gives up.
constexpr double kDampingCeiling = 1e4;
// These factors are not reciprocals: one raise and one lower leave 1.615 × 0.615 ≈ 0.993 of the
// damping.
constexpr double kRaise = 1.615;
constexpr double kLower = 0.615;
// Lowering the damping stops by itself once the step no longer changes; this only bounds it.
constexpr int kMaxLowerings = 200;
constexpr const char* kEol = "\r\n";

using Thicknesses = BoundedArray<double, 0, 30>;
using Matrix = std::vector<std::vector<double>>;

std::string blanks(int n) {
    return std::string(static_cast<std::size_t>(n), ' ');
}

// The inverse of `a` by Gauss-Jordan elimination on the diagonal pivots in order, rows never exchanged:
// the damping keeps the diagonal positive.
Matrix invertInPlace(Matrix a) {
    const std::size_t n = a.size();
    Matrix inv(n, std::vector<double>(n, 0.0));
    for (std::size_t i = 0; i < n; ++i)
        inv[i][i] = 1;
    for (std::size_t j = 0; j < n; ++j) {
        const double pivot = a[j][j];
        // A zero or non-finite pivot, such as a NaN from an overflowed response, throws instead of
        // dividing.
        if (pivot == 0 || !std::isfinite(pivot))
            throw DivisionByZeroError("Zero pivot in the damped normal equations");
        for (std::size_t c = 0; c < n; ++c) {
            a[j][c] /= pivot;
            inv[j][c] /= pivot;
        }
        // Column j is cleared from every other row, both above and below, so a ends as the
        // identity and inv holds the inverse.
        for (std::size_t k = 0; k < n; ++k) {
            if (k == j)
                continue;
            const double f = a[k][j];
            if (f == 0)
                continue;
            for (std::size_t c = 0; c < n; ++c) {
                a[k][c] -= f * a[j][c];
                inv[k][c] -= f * inv[j][c];
            }
        }
    }
    return inv;
}

// Holds references to the caller's data; every evaluation rewrites the operand rows' current
// values. jacobian must run before step, since step reads the normal matrix and gradient that
// jacobian leaves behind.
class DampedLeastSquares {
  public:
    DampedLeastSquares(const CoatingSamples& samples, const std::vector<CoatingOpticsAt>& optics,
                       CoatingAim aim, const std::vector<int>& variable, OperandRows& rows)
        : m_samples(samples), m_optics(optics), m_aim(aim), m_var(variable), m_rows(rows) {}

    CoatingEvaluation evaluate(const Thicknesses& thick) {
        return evaluateCoatingMerit(m_samples, m_optics, m_aim, thick, m_rows);
    }

    // A trial too far out for the thin-film model (an absorbing layer made very thick) is simply no
    // better: the damping search goes on from it.
    double trialMerit(const Thicknesses& thick) {
        // Only OverflowError becomes an infinite merit; every other error leaves the run.
        try {
            return evaluate(thick).merit();
        } catch (const OverflowError&) {
            return std::numeric_limits<double>::infinity();
        }
    }

    // The forward-difference Jacobian at `stored` against the residuals `base` of the stored design.
    void jacobian(const Thicknesses& stored, const std::vector<double>& base, int sampleCount) {
        const std::size_t rCount = base.size();
        m_jac.assign(m_var.size(), std::vector<double>(rCount, 0.0));
        for (std::size_t i = 0; i < m_var.size(); ++i) {
            Thicknesses thick = stored;
            const int k = m_var[i];
            const double t = stored[k];
            // The step is relative: t = 0.1 µm gives h = 1e-7. A zero thickness uses an absolute
            // 1e-7.
            double h = std::abs(t) * 1e-6;
            if (h == 0)
                h = 1e-7;
            thick[k] = t + h;
            const CoatingEvaluation ev = evaluate(thick);
            std::vector<double>& col = m_jac[i];
            for (int q = 0; q < sampleCount; ++q)
                col[static_cast<std::size_t>(q)] =
                    (ev.residual[static_cast<std::size_t>(q)] - base[static_cast<std::size_t>(q)]) / h;
            // The operands once more, in row order: a row that reads a later row sees its new value.
            std::size_t q = static_cast<std::size_t>(sampleCount);
            for (int r = 1; r <= 100; ++r)
                if (!m_rows[r].kind.empty()) {
                    col[q] = (evaluateOperand(m_rows, r, thick) - base[q]) / h;
                    ++q;
                }
            // No derivative is left exactly 0, so each diagonal entry of JᵀJ is positive and
            // invertInPlace finds nonzero pivots.
            for (double& v : col)
                if (v == 0)
                    v = 1e-15;
        }
        const std::size_t n = m_var.size();
        m_normal.assign(n, std::vector<double>(n, 0.0));
        m_gradient.assign(n, 0.0);
        // normal[i][j] = Σ J_i·J_j is symmetric, and the gradient is g_i = Σ J_i·r, with r the
        // residuals at stored.
        for (std::size_t i = 0; i < n; ++i) {
            for (std::size_t j = 0; j < n; ++j) {
                double sum = 0;
                for (std::size_t q = 0; q < rCount; ++q)
                    sum += m_jac[i][q] * m_jac[j][q];
                m_normal[i][j] = sum;
            }
            double g = 0;
            for (std::size_t q = 0; q < rCount; ++q)
                g += m_jac[i][q] * base[q];
            m_gradient[i] = g;
        }
    }

    // The trial thicknesses of the damped step from `stored`.
    Thicknesses step(const Thicknesses& stored, double damping) const {
        Matrix a = m_normal;
        for (std::size_t j = 0; j < a.size(); ++j)
            a[j][j] += a[j][j] * damping;
        const Matrix inv = invertInPlace(std::move(a));
        Thicknesses thick = stored;
        for (std::size_t i = 0; i < m_var.size(); ++i) {
            double d = 0;
            for (std::size_t j = 0; j < m_var.size(); ++j)
                d -= inv[i][j] * m_gradient[j];
            thick[m_var[i]] = stored[m_var[i]] + d;
        }
        return thick;
    }

  private:
    const CoatingSamples& m_samples;
    const std::vector<CoatingOpticsAt>& m_optics;
    CoatingAim m_aim;
    const std::vector<int>& m_var;
    OperandRows& m_rows;
    Matrix m_jac; // one column per variable
    Matrix m_normal;
    std::vector<double> m_gradient;
};

} // namespace

CoatingOptimizeResult optimizeCoating(const CoatingSamples& samples,
                                      const std::vector<CoatingOpticsAt>& optics, CoatingAim aim,
                                      int layerCount, const std::vector<int>& variable,
                                      const CoatingOptimizeSettings& settings, Thicknesses& stored,
                                      OperandRows& rows, Progress& progress,
                                      const CoatingOptimizeObserver& observer) {
    // The layer numbers are checked before anything is written, so a bad list leaves stored
    // untouched.
    for (int k : variable)
        if (k < 1 || k > layerCount)
            throw IndexOutOfRangeError("Variable layer " + std::to_string(k) +
                                       " is not a layer of the coating");
    CoatingOptimizeResult result;
    auto appendLog = [&](const std::string& text) {
        result.log += text;
        if (observer.logChanged)
            observer.logChanged(result.log);
    };
    // Layers beyond the count take no part; the working set holds only the coating's own.
    for (int k = layerCount + 1; k <= 30; ++k)
        stored[k] = 0;

    DampedLeastSquares dls(samples, optics, aim, variable, rows);
    double damping = kStartDamping;
    const long cap =
        settings.fixedIterations ? std::max(1L, settings.iterationLimit) : kMaxAutomaticIterations;
    // Each iteration starts from stored, which holds the last accepted best.
    for (int iteration = 1;; ++iteration) {
        result.iterations = iteration;
        const CoatingEvaluation start = dls.evaluate(stored);
        const double meritStart = start.merit();
        // The header and the iteration-0 line with the starting merit are logged only once.
        if (iteration == 1)
            appendLog("ITER." + blanks(11) + "ERROR" + kEol + "0" + blanks(11) +
                      numtext::fixedText(meritStart, 10) + kEol);
        dls.jacobian(stored, start.residual, start.sampleCount);

        Thicknesses trial = dls.step(stored, damping);
        double meritTrial = dls.trialMerit(trial);
        // The trial must be strictly better; written as !(a < b), the test also counts a NaN merit
        // as a failure.
        while (damping <= kDampingCeiling && !(meritTrial < meritStart)) {
            damping *= kRaise;
            trial = dls.step(stored, damping);
            meritTrial = dls.trialMerit(trial);
        }
        // A trial merit that is not a number gives up too: its thicknesses are never stored.
        if (damping > kDampingCeiling && !(meritTrial <= meritStart)) {
            appendLog(std::to_string(iteration) + blanks(9) + numtext::fixedText(meritStart, 10) + kEol +
                      kEol);
            result.end = CoatingRunEnd::GaveUp;
            return result;
        }
        Thicknesses best = trial;
        double meritBest = meritTrial;
        double dampingAccepted = damping;
        // Lowering starts from the accepted damping and stops at the first trial that is no
        // better, keeping the best trial seen.
        for (int n = 0; n < kMaxLowerings; ++n) {
            damping *= kLower;
            trial = dls.step(stored, damping);
            meritTrial = dls.trialMerit(trial);
            if (!(meritTrial < meritBest))
                break;
            best = trial;
            meritBest = meritTrial;
            dampingAccepted = damping;
        }

        // Logs the iteration and copies only the variable layers of best into stored before the
        // observer sees them.
        auto store = [&] {
            appendLog(std::to_string(iteration) + blanks(iteration < 10 ? 11 : 9) +
                      numtext::fixedText(meritBest, 10) + kEol);
            for (int k : variable)
                stored[k] = best[k];
            if (observer.stored)
                observer.stored(stored);
        };
        // A stop request is checked after the search, so the iteration's best is stored before
        // returning.
        if (progress.stopRequested()) {
            store();
            result.end = CoatingRunEnd::Stopped;
            return result;
        }
        // The progress fraction divides by the fixed limit, or by kMaxAutomaticIterations in
        // automatic mode.
        progress.report(static_cast<double>(iteration) / static_cast<double>(cap));

        bool done = false;
        if (settings.fixedIterations) {
            // With a limit of 0 or below, the first iteration returns without storing anything.
            if (iteration >= settings.iterationLimit) {
                if (iteration == settings.iterationLimit)
                    store();
                return result;
            }
        } else {
            done = improvementTooSmall(meritStart, meritBest, settings.improvementPercent) ||
                   iteration >= kMaxAutomaticIterations;
        }
        // The next iteration resumes from the damping that produced the stored trial.
        damping = dampingAccepted;
        store();
        if (done)
            return result;
    }
}

bool improvementTooSmall(double meritStart, double meritBest, double percent) {
    // A merit already 0 is over rather than divided by.
    if (meritStart == 0)
        return true;
    // From 10 to 9.99 is 0.1%, above a threshold of 0.01; from 10 to 9.9995 is 0.005%, which ends
    // the run.
    const float improvement = static_cast<float>((meritStart - meritBest) / meritStart * 100);
    return percent >= improvement;
}

// Writes one block per angle and one line per wavelength, reading rt[a*nw+w] through at(), so an
// rt shorter than the samples throws std::out_of_range.
std::string coatingReport(const CoatingSamples& samples, const CoatingEvaluation& evaluation) {
    std::string out = blanks(39) + "REFLECTION  VS.  FIELD/WAVELENGTH" + blanks(33) +
                      "TRANSMISSION VS.  FIELD/WAVELENGTH" + blanks(2) + kEol + kEol;
    out += blanks(38) + "UNPOLARIZED" + blanks(4) + "S-POLARIZ." + blanks(6) + "P-POLARIZ." + blanks(28) +
           "UNPOLARIZED" + blanks(4) + "S-POLARIZ." + blanks(6) + "P-POLARIZ." + blanks(1) + kEol + kEol;
    const std::size_t nw = samples.wavelengthUm.size();
    for (std::size_t a = 0; a < samples.angleDeg.size(); ++a) {
        out += "ANGLE     " + numtext::fixedText(samples.angleDeg[a], 3) + kEol;
        for (std::size_t w = 0; w < nw; ++w) {
            const SurfaceRT& rt = evaluation.rt.at(a * nw + w);
            auto v = [](double x) { return numtext::fixedText(x, 8); };
            out += "WL   " + numtext::fixedText(samples.wavelengthUm[w], 5) + blanks(17) + v(rt.ReflUnpol) +
                   blanks(11) + v(rt.ReflS) + blanks(11) + v(rt.ReflP) + blanks(24) + v(rt.TransUnpol) +
                   blanks(11) + v(rt.TransS) + blanks(11) + v(rt.TransP) + kEol;
        }
        out += kEol;
    }
    return out;
}

} // namespace orvex::coating
