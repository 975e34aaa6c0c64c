/*
 * Keeps a lens wizard's working copy of its wavelengths and lens glasses, and turns dialog choices
 * into new copies. lensGlassesFromDesign reads the copy from the design's surfaces.
 * chooseLensWavelengths and chooseLensGlass each take the current copy and return a
 * LensDialogOutcome. The outcome holds either an accepted new copy or a message with the copy
 * unchanged, so callers should adopt out.glasses only when accepted is true. openLensGlassChoice
 * prepares the glass dialog's GlassChoiceModel from the copy, and the dialog's result comes back
 * through chooseLensGlass. Indices come from a catalog lookup or, for a DIRECT lens, from the
 * three-term fit that directIndex evaluates.
 */
#include "predesign/LensWizardGlass.h"

#include "base/Errors.h"
#include "core/LensSystemAccess.h"
#include "base/NumberText.h"
#include "glass/DirectIndex.h"
#include "glass/GlassCatalogs.h"

#include <cmath>
#include <exception>
#include <iterator>

namespace orvex::predesign {

namespace {

// The wavelength dialogs list these rows in this order, each text with its wavelength in
// micrometres. kLensELineRow, kLensFLineRow, kLensCLineRow and lensWavelengthRow refer to rows by
// position, so inserting or reordering entries shifts what they mean.
constexpr LensWavelengthLine kLines[] = {{"1.0139 micr. (t  line)", 1.01398f},
                                         {"0.8521 micr. (s  line)", 0.85211f},
                                         {"0.7682 micr. (A' line)", 0.76819f},
                                         {"0.7065 micr. (r  line)", 0.70652f},
                                         {"0.6562 micr. (C  line)", 0.65627f},
                                         {"0.6438 micr. (C' line)", 0.64385f},
                                         {"0.6328 micr. (He-Ne line)", 0.6328f},
                                         {"0.6100 micr. ", 0.61f},
                                         {"0.5892 micr. (D  line)", 0.58929f},
                                         {"0.5875 micr. (d  line)", 0.58756f},
                                         {"0.5460 micr. (e  line)", 0.54607f},
                                         {"0.5200 micr. ", 0.52f},
                                         {"0.5100 micr. ", 0.51f},
                                         {"0.5000 micr. ", 0.5f},
                                         {"0.4861 micr. (F  line)", 0.48613f},
                                         {"0.4799 micr. (F' line)", 0.47999f},
                                         {"0.4700 micr. ", 0.47f},
                                         {"0.4600 micr. ", 0.46f},
                                         {"0.4500 micr. ", 0.45f},
                                         {"0.4415 micr. (He-Cd line)", 0.44157f},
                                         {"0.4358 micr. (g  line)", 0.435835f},
                                         {"0.4200 micr. ", 0.42f},
                                         {"0.4046 micr. (h  line)", 0.404656f},
                                         {"0.3650 micr. (i  line)", 0.365015f}};

constexpr int kLineCount = static_cast<int>(std::size(kLines));

// Names lenses 0 to 2 for messages; any other position gets the plain word.
const char* lensName(int lensIndex) {
    static const char* const names[] = {"Lens A", "Lens B", "Lens C"};
    return lensIndex >= 0 && lensIndex < 3 ? names[lensIndex] : "Lens";
}

// Bounds-checked access shared by both glass dialog entry points, so a bad lens position raises
// IndexOutOfRangeError before any state is touched.
LensGlass& lensAt(LensWizardGlasses& glasses, int lensIndex) {
    if (lensIndex < 0 || lensIndex >= static_cast<int>(glasses.lenses.size()))
        throw IndexOutOfRangeError("Subscript out of range: lens " + std::to_string(lensIndex));
    return glasses.lenses[static_cast<std::size_t>(lensIndex)];
}

// Refreshes only the three visible index boxes from indices 0 to 2; the indices at wavelengths 4
// to 6 have no box.
void showIndices(LensGlass& lens) {
    for (std::size_t k = 0; k < 3; ++k)
        lens.boxTexts[k] = lensIndexText(lens.indices[k]);
}

// The index of a DIRECT lens from the first three terms of its fit, which is all a three-term fit has.
double directIndex(const std::array<double, 6>& c, float wavelengthUm) {
    // The micrometre value is divided by 1000 before it enters the fit; for example, 0.5 gives l =
    // 0.0005 and l² = 2.5e-7. A zero wavelength would divide by zero in the C3 term, hence the
    // check.
    const double l = static_cast<double>(wavelengthUm) / 1000.0;
    if (l == 0.0)
        throw DivisionByZeroError("Division by zero: wavelength 0");
    const double squared = c[0] + c[1] * l * l + c[2] / (l * l);
    // The negated comparison also catches NaN, and a zero or negative n² has no real square root.
    if (!(squared > 0.0) || !std::isfinite(squared))
        throw OrvexError("No refractive index from the DIRECT coefficients");
    return std::sqrt(squared);
}

} // namespace

std::span<const LensWavelengthLine> lensWavelengthLines() {
    return kLines;
}

// Uses exact float equality: a wavelength stored from this table finds its row, while a value that
// differs in the last bit returns -1.
int lensWavelengthRow(float um) {
    for (int row = 0; row < kLineCount; ++row)
        if (kLines[row].um == um)
            return row;
    return -1;
}

// Leaves a copy with three or more wavelengths alone. Otherwise it replaces all three, including
// any already set, with the e, F and C lines and raises the count to 3.
bool LensWizardGlasses::ensureThreeWavelengths() {
    if (wavelengthCount >= 3)
        return false;
    wavelengthCount = 3;
    wavelengths = {kLines[kLensELineRow].um, kLines[kLensFLineRow].um, kLines[kLensCLineRow].um};
    return true;
}

std::string lensIndexText(double index) {
    return numtext::generalText(index, true);
}

LensWizardGlasses lensGlassesFromDesign(const LensSystem& lens, std::span<const int> lensSurfaces) {
    LensWizardGlasses g;
    // The design's wavelength array is read from position 1, so WL[1] to WL[3] fill wavelengths[0]
    // to [2].
    g.wavelengthCount = lens.WLCount;
    for (int k = 0; k < 3; ++k)
        g.wavelengths[static_cast<std::size_t>(k)] = lens.WL[k + 1];
    for (int s : lensSurfaces) {
        LensGlass glass;
        glass.medium = lens.Medium[s];
        // When glassNames gives no name table for the medium, the name stays empty.
        if (const SurfaceTextArray* names = glassNames(lens, glass.medium))
            glass.glassName = (*names)[s];
        for (int k = 1; k <= 6; ++k) {
            glass.indices[static_cast<std::size_t>(k - 1)] = indexArray(lens, k)[s];
            glass.directCoef[static_cast<std::size_t>(k - 1)] = lens.DirectCoef(s, k);
        }
        showIndices(glass);
        // Air leaves the caption empty, which is how the wizard shows a lens without a glass.
        if (glass.medium == MediumCode::Direct)
            glass.buttonCaption = "Direct";
        else if (glass.hasGlass())
            glass.buttonCaption = glass.glassName;
        g.lenses.push_back(std::move(glass));
    }
    return g;
}

LensDialogOutcome chooseLensWavelengths(const LensWizardGlasses& current, const std::array<int, 3>& rows,
                                        glass::GlassRegisters regs) {
    LensDialogOutcome out;
    out.glasses = current;
    LensWizardGlasses& g = out.glasses;
    // A row of -1, or any row outside the table, keeps that wavelength.
    for (std::size_t k = 0; k < 3; ++k)
        if (rows[k] >= 0 && rows[k] < kLineCount)
            g.wavelengths[k] = kLines[rows[k]].um;
    // Built after the rows are applied, so catalog lookups use the new wavelengths.
    const std::vector<float> wavelengths(g.wavelengths.begin(), g.wavelengths.end());
    for (std::size_t i = 0; i < g.lenses.size(); ++i) {
        LensGlass& lens = g.lenses[i];
        try {
            if (lens.medium == MediumCode::Direct) {
                for (std::size_t k = 0; k < 3; ++k)
                    lens.indices[k] = directIndex(lens.directCoef, g.wavelengths[k]);
            } else if (const glass::CatalogTable* catalog =
                           glass::catalogFromMediumCode(static_cast<int>(lens.medium))) {
                const std::vector<double> n =
                    correctorIndices(std::string(catalog->word), lens.glassName, wavelengths, regs);
                for (std::size_t k = 0; k < 3; ++k)
                    lens.indices[k] = n[k];
            } else {
                // A lens whose medium is neither DIRECT nor a catalog keeps its indices; continue
                // also skips the clearing of wavelengths 4 to 6 for it.
                showIndices(lens);
                continue;
            }
        } catch (const std::exception&) {
            // The first lens that fails refuses the whole choice: accepted stays false, the
            // untouched copy is returned, and the message names that lens by its position.
            out.message = std::string(lensName(static_cast<int>(i))) +
                          ": no refractive index at the chosen wavelengths.";
            out.glasses = current;
            return out;
        }
        // The wizard has only three wavelengths, so indices 4 to 6 are cleared rather than keeping
        // values that belong to the old wavelengths.
        for (std::size_t k = 3; k < 6; ++k)
            lens.indices[k] = 0.0;
        showIndices(lens);
    }
    out.accepted = true;
    return out;
}

GlassChoiceLook lensGlassLook() {
    GlassChoiceLook look;
    look.wavelengthLists = 3;
    look.startRows = {kELineRow, kFLineRow, kCLineRow};
    look.sortedGlasses = true;
    look.defaultGlass = false;
    look.keepIndexTexts = true;
    look.indexSignBlank = true;
    return look;
}

GlassChoiceModel openLensGlassChoice(const LensWizardGlasses& glasses, int lensIndex,
                                     glass::GlassRegisters& regs) {
    LensWizardGlasses copy = glasses;
    // Throws IndexOutOfRangeError for a position past the last lens.
    const LensGlass& lens = lensAt(copy, lensIndex);
    GlassChoiceModel model(lensGlassLook());
    // A DIRECT lens reopens with its stored indices typed into the three boxes, not recomputed.
    if (lens.medium == MediumCode::Direct) {
        model.chooseCatalog("DIRECT");
        for (int k = 1; k <= 3; ++k)
            model.typeIndex(k, lensIndexText(lens.indices[static_cast<std::size_t>(k - 1)]));
        return model;
    }
    const glass::CatalogTable* catalog = glass::catalogFromMediumCode(static_cast<int>(lens.medium));
    // Air has no catalog, so the dialog opens with nothing chosen.
    if (!catalog)
        return model;
    model.chooseCatalog(std::string(catalog->word));
    const std::vector<std::string>& list = model.glassList();
    // The name must match exactly, case included; a stored name the list lacks leaves the glass
    // unchosen.
    for (std::size_t row = 0; row < list.size(); ++row)
        if (list[row] == lens.glassName) {
            model.chooseGlass(static_cast<int>(row));
            try {
                // Computes the indices afresh at the wizard's wavelengths through regs.
                model.selectGlass({copy.wavelengths.begin(), copy.wavelengths.end()}, regs);
            } catch (const std::exception&) {
                model.chooseGlass(-1); // the boxes stay empty, as for a name the list lacks
            }
            break;
        }
    return model;
}

LensDialogOutcome chooseLensGlass(const LensWizardGlasses& current, int lensIndex,
                                  const GlassChoiceModel& choice) {
    LensDialogOutcome out;
    out.glasses = current;
    LensGlass& lens = lensAt(out.glasses, lensIndex);
    if (!choice.direct()) {
        const glass::CatalogTable* catalog = glass::catalogFromWord(choice.catalogWord());
        // Either failure gives the same message; accepted stays false and the copy is restored.
        if (!catalog || choice.glassName().empty()) {
            out.message = "Invalid Entry ! Select the Glass.";
            out.glasses = current;
            return out;
        }
        // The three boxes need three indices; fewer means the glass has no index at some chosen
        // wavelength.
        if (choice.indices().size() < 3) {
            out.message = "No refractive index of " + choice.glassName() + " at the chosen wavelengths.";
            out.glasses = current;
            return out;
        }
        lens.medium = static_cast<MediumCode>(catalog->mediumCode);
        lens.glassName = choice.glassName();
        // Copies at most six indices; positions the choice does not supply keep the lens's
        // previous values.
        for (std::size_t k = 0; k < choice.indices().size() && k < 6; ++k)
            lens.indices[k] = choice.indices()[k];
        for (std::size_t k = 0; k < 3; ++k)
            lens.boxTexts[k] = choice.indexText(static_cast<int>(k) + 1);
        lens.buttonCaption = lens.glassName;
        out.accepted = true;
        return out;
    }

    glass::DirectIndices typed;
    // The DIRECT boxes are numbered 1 to 3, and typed is indexed the same way.
    for (int k = 1; k <= 3; ++k) {
        double n = 0.0;
        try {
            n = numtext::readNumber(choice.indexText(k));
        } catch (const std::exception&) {
            n = 0.0; // a text no double holds is no index either
        }
        // The negated test also rejects NaN; an index below 1, such as 0.98, is refused with the
        // information icon.
        if (!(n >= 1.0) || !std::isfinite(n)) {
            out.message = "Invalid Index Entry !";
            out.informationIcon = true;
            out.glasses = current;
            return out;
        }
        typed[k] = n;
    }
    // These registers are local to this fit.
    glass::GlassRegisters regs;
    glass::DesignWavelengths wavelengths;
    for (int k = 1; k <= 3; ++k)
        wavelengths[k] = current.wavelengths[static_cast<std::size_t>(k - 1)];
    glass::DirectCoefficients coef;
    try {
        // Any exception from building or solving the three-index system refuses the choice.
        glass::BuildDirectIndexSystem(regs, wavelengths, 3, typed);
        glass::SolveDirectIndexFit(regs, 3, coef);
    } catch (const std::exception&) {
        out.message = "The three indices cannot be fitted: choose three different wavelengths.";
        out.glasses = current;
        return out;
    }
    // Switching to DIRECT drops the catalog name, and the boxes keep the texts exactly as typed.
    lens.medium = MediumCode::Direct;
    lens.glassName.clear();
    for (int k = 1; k <= 3; ++k) {
        lens.indices[static_cast<std::size_t>(k - 1)] = typed[k];
        lens.boxTexts[static_cast<std::size_t>(k - 1)] = choice.indexText(k);
    }
    // All six coefficient slots are copied from the fit, one-based in coef and zero-based in
    // directCoef.
    for (int k = 1; k <= 6; ++k)
        lens.directCoef[static_cast<std::size_t>(k - 1)] = coef[k];
    lens.buttonCaption = "Direct";
    out.accepted = true;
    return out;
}

} // namespace orvex::predesign
