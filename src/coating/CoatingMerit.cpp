/*
 * Builds the merit function of a coating: one weighted residual per angle and wavelength sample,
 * taken from the thin-film response, then one residual per filled operand row. Operand rows refer
 * to layer thicknesses or to other rows' current values. evaluateOperand writes each row's current
 * value as it runs, so rows are evaluated in row order, and a row that reads an earlier row sees
 * that row's fresh value. The problem functions check the rows and the lists before a run.
 * operandContributions splits the final sum of squares among the rows.
 */
#include "coating/CoatingMerit.h"

#include "base/Errors.h"
#include "base/NumberText.h"

#include <algorithm>
#include <cmath>

namespace orvex::coating {

namespace {

constexpr double kPi = 3.14159265358979;

// A reference as typed may hold any number of digits; clamped first, it rounds without overflow and
// still lies outside every grid.
int reference(double value) {
    // Rounding is half-even, so 2.5 gives 2 and 3.5 gives 4.
    return static_cast<int>(numtext::roundHalfEven(std::clamp(value, -1e6, 1e6)));
}

// These two kinds read a pair or range of operand rows through both of their references.
bool isTwoRowKind(std::string_view kind) {
    return kind == "OPER. SUM" || kind == "OPER. DIFFERENCE";
}

} // namespace

double coatingCosIncidence(double angleDeg) {
    // At exactly 90° the cosine is about 0; 89.9999° gives about 1.745e-6, which keeps grazing
    // incidence just off zero.
    const double degrees = angleDeg == 90 ? 89.9999 : angleDeg;
    return std::cos(kPi / 180 * degrees);
}

SurfaceRT coatingResponse(const CoatingOpticsAt& optics, const BoundedArray<double, 0, 30>& thickUm,
                          double cosIncidence) {
    // The sample's n and k are copied and only the thicknesses are replaced; vector entry k holds
    // layer k+1, so it reads thickUm[k+1].
    std::vector<FilmLayer> layers = optics.layers;
    for (std::size_t k = 0; k < layers.size(); ++k)
        layers[k].thicknessUm = thickUm[static_cast<int>(k) + 1];
    return surfaceRT(layers, optics.indexBefore, optics.indexAfter, cosIncidence, optics.wavelengthUm);
}

double evaluateOperand(OperandRows& rows, int row, const BoundedArray<double, 0, 30>& thickUm) {
    OperandRow& op = rows[row];
    const std::string& kind = op.kind;
    const int a = reference(op.ref1);
    const int b = reference(op.ref2);
    // A reference to row 0, the header, reads as 0, so an unset reference adds nothing.
    auto currentOf = [&](int r) { return r == 0 ? 0.0 : rows[r].current; };
    double c = 0;
    if (kind == "MAX LAYER THICK." || kind == "MIN LAYER THICK.")
        c = thickUm[a];
    else if (kind == "TOTAL LAYER THICK.") {
        // The range is inclusive; when a > b the loop does not run and the total is 0.
        for (int i = a; i <= b; ++i)
            c += thickUm[i];
    } else if (kind == "OPER. LESS THAN" || kind == "OPER. GREATER THAN")
        c = currentOf(a);
    else if (kind == "OPER. SUM") {
        for (int r = a; r <= b; ++r)
            c += currentOf(r);
    } else if (kind == "OPER. DIFFERENCE")
        c = currentOf(a) - currentOf(b);
    else
        return 0;
    op.current = c;
    const double t = op.target;
    const double w = op.weight;
    // One-sided kinds are penalised only past the bound. With target 0.2 and weight 10, a value of
    // 0.25 gives 0.5 and a value of 0.15 gives 0.
    if (kind == "MAX LAYER THICK." || kind == "OPER. LESS THAN")
        return c > t ? (c - t) * w : 0;
    if (kind == "MIN LAYER THICK." || kind == "OPER. GREATER THAN")
        return c < t ? (t - c) * w : 0;
    // TOTAL, SUM and DIFFERENCE give a signed two-sided residual.
    return (c - t) * w;
}

double CoatingEvaluation::merit() const {
    double sum = 0;
    for (double r : residual)
        sum += r * r;
    return sum;
}

CoatingEvaluation evaluateCoatingMerit(const CoatingSamples& samples,
                                       const std::vector<CoatingOpticsAt>& optics, CoatingAim aim,
                                       const BoundedArray<double, 0, 30>& thickUm, OperandRows& rows) {
    const std::size_t nw = samples.wavelengthUm.size();
    const std::size_t na = samples.angleDeg.size();
    if (optics.size() != nw)
        throw OrvexError("The sample optics do not match the wavelengths");
    CoatingEvaluation ev;
    // rt is angle-major: with 3 wavelengths, angle 1 and wavelength 2 land at index 1*3+2 = 5.
    ev.rt.reserve(na * nw);
    ev.residual.reserve(na * nw + 8);
    for (std::size_t a = 0; a < na; ++a) {
        const double cosIncidence = coatingCosIncidence(samples.angleDeg[a]);
        for (std::size_t w = 0; w < nw; ++w) {
            const SurfaceRT rt = coatingResponse(optics[w], thickUm, cosIncidence);
            ev.rt.push_back(rt);
            const double weight = samples.angleWeight[a] * samples.wavelengthWeight[w];
            // Both aims reach 0 at their goal: weighted reflectance for minimum, and weight·(R−1)
            // for maximum, which is negative below full reflection.
            ev.residual.push_back(aim == CoatingAim::MinReflection ? rt.ReflUnpol * weight
                                                                   : weight * (rt.ReflUnpol - 1));
        }
    }
    // sampleCount marks where the operand residuals begin; the Jacobian and operandContributions
    // both depend on it.
    ev.sampleCount = static_cast<int>(ev.residual.size());
    for (int r = 1; r <= 100; ++r)
        if (!rows[r].kind.empty())
            ev.residual.push_back(evaluateOperand(rows, r, thickUm));
    return ev;
}

std::optional<std::string> operandRowsProblem(const OperandRows& rows, int layerCount) {
    for (int r = 1; r <= 100; ++r) {
        const OperandRow& op = rows[r];
        const int a = reference(op.ref1);
        const int b = reference(op.ref2);
        // A negative reference passes this check; operandReferenceProblem rejects it.
        if (op.kind == "MAX LAYER THICK." && (a == 0 || a > layerCount))
            return "Max Layer Thick.: Invalid number of the Layer!";
        if (op.kind == "MIN LAYER THICK." && (a == 0 || a > layerCount))
            return "Min Layer Thick.: Invalid number of the Layer!";
        if (op.kind == "TOTAL LAYER THICK.") {
            // The first layer is not compared with layerCount; a ≤ b ≤ layerCount bounds it
            // instead.
            if (a == 0 || b == 0 || b > layerCount)
                return "Invalid number of Layer!";
            if (a > b)
                return "Error: The number of first Layer is higher than the number of the second Layer!";
        }
        if (isTwoRowKind(op.kind)) {
            if (a == 0 || b == 0)
                return "Enter the number of the Operand!";
            if (a > b)
                return "Error: The number of first Operand is higher than the number of the second Operand!";
        }
    }
    return std::nullopt;
}

// Only grid bounds are checked here, with 0 allowed, so that evaluateOperand's indexing stays
// inside its arrays.
std::optional<std::string> operandReferenceProblem(const OperandRows& rows) {
    for (int r = 1; r <= 100; ++r) {
        const OperandRow& op = rows[r];
        const bool layers =
            op.kind == "MAX LAYER THICK." || op.kind == "MIN LAYER THICK." || op.kind == "TOTAL LAYER THICK.";
        const bool operands =
            op.kind == "OPER. LESS THAN" || op.kind == "OPER. GREATER THAN" || isTwoRowKind(op.kind);
        if (!layers && !operands)
            continue;
        const bool twoReferences = op.kind == "TOTAL LAYER THICK." || isTwoRowKind(op.kind);
        const int last = layers ? 30 : 100;
        // A one-reference kind tests 0.0 as its second slot, which always passes.
        for (const double ref : {op.ref1, twoReferences ? op.ref2 : 0.0}) {
            const int k = reference(ref);
            if (k < 0 || k > last)
                return "Operand " + std::to_string(r) + ": " + numtext::generalText(ref, false) +
                       (layers ? " is not a layer (0 to 30)!" : " is not an operand row (0 to 100)!");
        }
    }
    return std::nullopt;
}

BoundedArray<std::optional<float>, 0, 100> operandContributions(const OperandRows& rows,
                                                                const CoatingEvaluation& evaluation) {
    // Only the first sampleCount residuals are sample terms. Each row's deviation is then
    // recomputed two-sided from current, so a one-sided row inside its bound still counts. With
    // samples totalling 0.3 and one row at 0.1, that row's share is 0.25.
    double total = 0;
    for (int k = 0; k < evaluation.sampleCount; ++k)
        total += evaluation.residual[static_cast<std::size_t>(k)] *
                 evaluation.residual[static_cast<std::size_t>(k)];
    auto deviation = [&](int r) {
        const double d = (rows[r].current - rows[r].target) * rows[r].weight;
        return d * d;
    };
    for (int r = 1; r <= 100; ++r)
        if (!rows[r].kind.empty())
            total += deviation(r);
    if (total == 0)
        throw DivisionByZeroError("The merit is 0: no share to give");
    BoundedArray<std::optional<float>, 0, 100> share;
    for (int r = 1; r <= 100; ++r)
        if (!rows[r].kind.empty())
            share[r] = static_cast<float>(deviation(r) / total);
    return share;
}

// The first empty entry opens a gap, and any filled entry after it fails. {true,false,true} fails,
// while {true,true,false} and an empty list pass.
std::optional<std::string> listGapProblem(const std::vector<bool>& filled, std::string_view what) {
    bool gap = false;
    for (bool f : filled) {
        if (f && gap)
            return "Fill the " + std::string(what) + " from row 1 down without empty rows!";
        gap = gap || !f;
    }
    return std::nullopt;
}

} // namespace orvex::coating
