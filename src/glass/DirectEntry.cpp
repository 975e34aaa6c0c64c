#include "glass/DirectEntry.h"

#include "core/Errors.h"
#include "core/NumberText.h"
#include "glass/DirectIndex.h"

namespace orvex::glass {
namespace {

double indexAt(const LensSystem& lens, int wavelength, int surface) {
    switch (wavelength) {
    case 1:
        return lens.IndexWL1[surface];
    case 2:
        return lens.IndexWL2[surface];
    case 3:
        return lens.IndexWL3[surface];
    case 4:
        return lens.IndexWL4[surface];
    case 5:
        return lens.IndexWL5[surface];
    default:
        return lens.IndexWL6[surface];
    }
}

void setIndex(LensSystem& lens, int wavelength, int surface, double value) {
    SurfaceIndices* arrays[] = {&lens.IndexWL1, &lens.IndexWL2, &lens.IndexWL3,
                                &lens.IndexWL4, &lens.IndexWL5, &lens.IndexWL6};
    (*arrays[wavelength - 1])[surface] = value;
}

constexpr std::string_view kFitFailed = "These indices cannot be fitted by the dispersion formula: "
                                        "check the indices and the wavelengths.";

} // namespace

std::array<std::string, 6> directEntryTexts(const LensSystem& lens, int surface) {
    std::array<std::string, 6> texts;
    for (int k = 1; k <= lens.WLCount && k <= 6; ++k)
        texts[k - 1] = numtext::generalText(indexAt(lens, k, surface), true);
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
    for (int k = 1; k <= 6; ++k) {
        setIndex(lens, k, surface, fitted[k]);
        lens.DirectCoef(surface, k) = coef[k];
    }
    result.outcome = DirectEntryOutcome::Stored;
    result.cells = {"DIRECT", numtext::generalText(typed[1], false)};
    return result;
}

} // namespace orvex::glass
