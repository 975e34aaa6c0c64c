#pragma once
#include "glass/GlassRegisters.h"

namespace orvex::glass {

// Each formula reads GlassRegisters.Wavelength (µm, widened to double) and the slots its layout uses,
// and writes GlassRegisters.Index rounded to 8 decimals. On a fault Index is left at 0 and the error
// rises: DivisionByZeroError at a pole (λ = 0, λ² equal to a C slot, λ² = 0.028), OrvexError for a
// negative value under the root, OverflowError for a result that is not finite.

/// Code 1: n² = K0 + K4·λ² + K1·λ⁻² + K5·λ⁻⁴ + K2·λ⁻⁶ + K6·λ⁻⁸.
void DispersionPowerSeries(GlassRegisters& regs);
/// Code 2: n² = 1 + Σ Bi·λ²/(λ² − Ci), B1..B3 in K0..K2, C1..C3 (µm²) in K4..K6.
void DispersionSellmeier3(GlassRegisters& regs);
/// Code 3: n = K0 + K1·M + K2·M² + K4·λ² + K5·λ⁴ + K6·λ⁶ with M = 1/(λ² − 0.028).
void DispersionHerzberger(GlassRegisters& regs);
/// Code 5: n = K0 + K4/λ + K1/λ^3.5.
void DispersionConrady(GlassRegisters& regs);
/// Code 6: n² = 1 + Σ Bi·λ²/(λ² − Ci), B1..B4 in K0..K3, C1..C4 (µm²) in K4..K7.
void DispersionSellmeier4(GlassRegisters& regs);

/// Runs the formula of `code` (1, 2, 3, 5 or 6); returns false and leaves Index alone for any other code.
bool RunDispersionFormula(int code, GlassRegisters& regs);

} // namespace orvex::glass
