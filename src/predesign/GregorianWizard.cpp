/*
 * Computes the Gregorian's layout and its variants' conic constants, and turns a valid result into
 * a three-surface hand-over. computeGregorian runs the shared two-mirror steps with sign -1, then
 * adds A = S - F1 and the variant conics. Any OrvexError stops it with the wizard's message, so
 * labels after the failing step stay empty. Both hand-overs refuse an invalid result.
 */
#include "predesign/GregorianWizard.h"

#include "base/Errors.h"
#include "predesign/WizardNumbers.h"

namespace orvex::predesign {

GregorianResult computeGregorian(const GregorianInputs& inputs) {
    GregorianResult r;
    try {
        twoMirrorFirstOrder(inputs, -1, r);
        r.focusDistance = finite(r.separation - r.primaryFocalLength);
        twoMirrorLabels(r, quotient(100 * r.secondaryDiameter, r.primaryDiameter), r.labels);
        r.labels.focusDistance = decimalsText(r.focusDistance, 2);
        variantConics(r, r.conics, r.labels.conics);
        r.valid = true;
    } catch (const OrvexError&) {
        r.message = "Data Input ERROR! ";
    }
    return r;
}

std::optional<PredesignHandover> gregorianHandover(const GregorianResult& r, TwoMirrorForm form) {
    if (!r.valid)
        return std::nullopt;
    // The secondary's half diameter and S + D2 / 4 are passed to the shared form hand-over
    // together with the variants' conics.
    return twoMirrorFormHandover(r, r.conics, form, r.secondaryDiameter / 2,
                                 r.separation + r.secondaryDiameter / 4);
}

std::optional<PredesignHandover> gregorianHandover(const GregorianResult& r, GregorianVariant variant) {
    // Each GregorianVariant value equals a TwoMirrorForm value, so the cast selects the same form.
    return gregorianHandover(r, static_cast<TwoMirrorForm>(variant));
}

} // namespace orvex::predesign
