/*
 * Evaluates the five catalog dispersion formulas on the shared glass registers. Each formula reads
 * the wavelength and its K slots, computes n through runFormula and stores it in Index;
 * RunDispersionFormula picks one by the catalog formula code. The helpers turn poles and negative
 * roots into the program's errors rather than letting infinities or NaN through.
 */
#include "glass/Dispersion.h"

#include "base/Errors.h"
#include "base/NumberText.h"

#include <cmath>

namespace orvex::glass {
namespace {

// Raises only at an exact zero. A tiny denominator passes, and any infinite result is caught later
// by runFormula.
double divide(double numerator, double denominator) {
    if (denominator == 0.0)
        throw DivisionByZeroError("Division by zero");
    return numerator / denominator;
}

double rootOf(double square) {
    if (square < 0.0)
        throw OrvexError("Invalid procedure call or argument");
    return std::sqrt(square);
}

// Pole where λ² equals the C slot: at λ = 0.5 µm, a C of 0.25 µm² divides by zero.
double sellmeierTerm(double b, double c, double lambda2) {
    return divide(b * lambda2, lambda2 - c);
}

// The formulas share their framing: the index register reads 0 while the formula runs, so a fault
// leaves 0 there, and a finished value is stored rounded to 8 decimals.
template <typename Formula> void runFormula(GlassRegisters& regs, Formula formula) {
    regs.Index = 0;
    const double n = formula(static_cast<double>(regs.Wavelength));
    // Catches infinities and NaN that no helper raised, such as pow of a negative λ in the Conrady
    // term.
    if (!std::isfinite(n))
        throw OverflowError("Overflow");
    regs.Index = numtext::roundTo(n, 8);
}

} // namespace

void DispersionPowerSeries(GlassRegisters& regs) {
    runFormula(regs, [&](double lambda) {
        // pow(0, −2) would yield infinity rather than fail, so λ = 0 is refused before the sum.
        if (lambda == 0.0)
            throw DivisionByZeroError("Division by zero");
        return rootOf(regs.K0 + regs.K4 * lambda * lambda + regs.K1 * std::pow(lambda, -2.0) +
                      regs.K5 * std::pow(lambda, -4.0) + regs.K2 * std::pow(lambda, -6.0) +
                      regs.K6 * std::pow(lambda, -8.0));
    });
}

void DispersionSellmeier3(GlassRegisters& regs) {
    runFormula(regs, [&](double lambda) {
        const double l2 = lambda * lambda;
        return rootOf(1.0 + sellmeierTerm(regs.K0, regs.K4, l2) + sellmeierTerm(regs.K1, regs.K5, l2) +
                      sellmeierTerm(regs.K2, regs.K6, l2));
    });
}

void DispersionHerzberger(GlassRegisters& regs) {
    runFormula(regs, [&](double lambda) {
        const double l2 = lambda * lambda;
        // The pole lies at λ = √0.028 ≈ 0.1673 µm.
        const double m = divide(1.0, l2 - 0.028);
        return regs.K0 + regs.K1 * m + regs.K2 * m * m + regs.K4 * l2 + regs.K5 * std::pow(lambda, 4.0) +
               regs.K6 * std::pow(lambda, 6.0);
    });
}

void DispersionConrady(GlassRegisters& regs) {
    runFormula(regs, [&](double lambda) {
        return regs.K0 + divide(regs.K4, lambda) + divide(regs.K1, std::pow(lambda, 3.5));
    });
}

void DispersionSellmeier4(GlassRegisters& regs) {
    runFormula(regs, [&](double lambda) {
        const double l2 = lambda * lambda;
        return rootOf(1.0 + sellmeierTerm(regs.K0, regs.K4, l2) + sellmeierTerm(regs.K1, regs.K5, l2) +
                      sellmeierTerm(regs.K2, regs.K6, l2) + sellmeierTerm(regs.K3, regs.K7, l2));
    });
}

bool RunDispersionFormula(int code, GlassRegisters& regs) {
    switch (code) {
    case 1:
        DispersionPowerSeries(regs);
        return true;
    case 2:
        DispersionSellmeier3(regs);
        return true;
    case 3:
        DispersionHerzberger(regs);
        return true;
    case 5:
        DispersionConrady(regs);
        return true;
    case 6:
        DispersionSellmeier4(regs);
        return true;
    // Code 4 and any unknown code never enter runFormula, so Index keeps its value.
    default:
        return false;
    }
}

} // namespace orvex::glass
