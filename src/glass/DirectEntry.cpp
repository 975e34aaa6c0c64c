/*
 * Turns the six texts of the DIRECT index boxes into a fitted DIRECT medium. The typed indices are
 * read and checked, the dispersion model is fitted through them in the glass registers, and the
 * indices are recomputed from the fit. The lens is written only after every step has succeeded, so
 * any refusal leaves the design as it was.
 */
#include "glass/DirectEntry.h"

#include "base/Errors.h"
#include "core/LensSystemAccess.h"
#include "base/NumberText.h"
#include "glass/DirectIndex.h"

namespace orvex::glass {
namespace {

constexpr std::string_view kFitFailed = "These indices cannot be fitted by the dispersion formula: "
                                        "check the indices and the wavelengths.";

} // namespace

std::array<std::string, 6> directEntryTexts(const LensSystem& lens, int surface) {
    std::array<std::string, 6> texts;
    // Only slots up to the design's wavelength count, at most six, are filled; the others stay
    // empty strings.
    for (int k = 1; k <= lens.WLCount && k <= 6; ++k)
        texts[k - 1] = numtext::generalText(indexArray(lens, k)[surface], true);
    return texts;
}

DirectEntryResult storeDirectIndices(LensSystem& lens, GlassRegisters& regs, int surface,
                                     const std::array<std::string, 6>& boxTexts) {
    if (!BoundedArray<int, 0, 102>::inRange(surface))
        throw IndexOutOfRangeError("Subscript out of range: surface " + std::to_string(surface));
    DirectEntryResult result;
    const int m = lens.WLCount;
    if (m < 3) {
        result.outcome = DirectEntryOutcome::TooFewWavelengths;
        result.message = std::string(kDirectTooFewWavelengths);
        return result;
    }

    DirectIndices typed;
    DirectIndices fitted;
    DirectCoefficients coef;
    // One catch covers reading, checking, building, solving and recomputing, so every OrvexError
    // from them becomes the same fit message.
    try {
        for (int k = 1; k <= m; ++k)
            typed[k] = numtext::readNumber(boxTexts[k - 1]);
        if (auto problem = directIndexProblem(typed, m)) {
            result.message = *problem;
            return result;
        }
        DesignWavelengths wavelengths;
        for (int k = 1; k <= m; ++k)
            wavelengths[k] = lens.WL[k];
        BuildDirectIndexSystem(regs, wavelengths, m, typed);
        SolveDirectIndexFit(regs, m, coef);
        fitted = typed;
        RecomputeDirectIndices(coef, wavelengths, m, fitted);
    } catch (const OrvexError&) {
        result.message = std::string(kFitFailed);
        return result;
    }

    lens.Medium[surface] = MediumCode::Direct;
    // All six slots are written. Past m, the recomputed indices and the coefficients are 0, which
    // clears anything an earlier entry left there.
    for (int k = 1; k <= 6; ++k) {
        indexArray(lens, k)[surface] = fitted[k];
        lens.DirectCoef(surface, k) = coef[k];
    }
    result.outcome = DirectEntryOutcome::Stored;
    result.cells = {"DIRECT", numtext::generalText(typed[1], false)};
    return result;
}

} // namespace orvex::glass
