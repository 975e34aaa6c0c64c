#pragma once
#include "predesign/TwoMirrorTelescope.h"

#include <optional>
#include <string>

namespace orvex::predesign {

/// The Gregorian's entry boxes as read; E runs from the primary to the focal plane behind it.
using GregorianInputs = TwoMirrorInputs;

/// Result label texts: the layout's, A and the variants' conics. After a failure only the labels that
/// the calculation reached before the failing step are set.
struct GregorianLabels : TwoMirrorLabels {
    std::string focusDistance; // A = S - F1, 2 decimals
    VariantConicLabels conics;
};

/// The layout with m = -EFL / F1 and the variants' conics.
struct GregorianResult : TwoMirrorLayout {
    bool valid = false;
    std::string message; // "Data Input ERROR! " when not valid
    GregorianLabels labels;
    VariantConics conics;
    double focusDistance = 0.0; // A = S - F1: from the primary's focus to the secondary
};

/// The Gregorian's names of the four forms.
enum class GregorianVariant {
    Classic = static_cast<int>(TwoMirrorForm::ParaboloidPrimary),
    Aplanatic = static_cast<int>(TwoMirrorForm::Aplanatic),
    SphericalPrimary = static_cast<int>(TwoMirrorForm::SphericalPrimary),
    SphericalSecondary = static_cast<int>(TwoMirrorForm::SphericalSecondary),
};

/// The Gregorian's layout and the conic constants of its four variants; never throws: a failing step
/// (division by zero, overflow) gives an invalid result with the wizard's message.
GregorianResult computeGregorian(const GregorianInputs& inputs);

/// The three-surface design of one form of a valid result; empty for an invalid one.
std::optional<PredesignHandover> gregorianHandover(const GregorianResult& result, TwoMirrorForm form);
/// The three-surface design of one variant of a valid result; empty for an invalid one.
std::optional<PredesignHandover> gregorianHandover(const GregorianResult& result, GregorianVariant variant);

} // namespace orvex::predesign
