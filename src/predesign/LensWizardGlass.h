#pragma once
#include "core/LensSystem.h"
#include "glass/GlassRegisters.h"
#include "predesign/GlassChoice.h"

#include <array>
#include <span>
#include <string>
#include <vector>

// The three wavelengths and the lens glasses of a lens wizard (doublet, triplet) as the wizard window
// holds them until its hand-over: its wavelength dialog and its glass dialogs change this copy only,
// so a cancelled dialog or a refused choice leaves the design records as they were.
namespace orvex::predesign {

/// One line of the lens wizards' wavelength lists: its text and its wavelength in micrometres.
struct LensWavelengthLine {
    const char* text;
    float um;
};

/// The 24 lines of every lens wizard wavelength list, in list order.
std::span<const LensWavelengthLine> lensWavelengthLines();

/// List rows of the e, F and C lines, the wizards' WL1, WL2 and WL3 by default.
inline constexpr int kLensELineRow = 10;
inline constexpr int kLensFLineRow = 14;
inline constexpr int kLensCLineRow = 4;

/// The row whose wavelength equals `um` exactly (single precision, no tolerance), or -1.
int lensWavelengthRow(float um);

/// The glass of one wizard lens: the medium of the lens's first surface with its glass name, its
/// indices, the coefficients of a DIRECT lens, and what the wizard shows of it.
struct LensGlass {
    MediumCode medium = MediumCode::AirPositive; // air: no glass chosen yet
    std::string glassName;                       // the catalog glass; empty for air and DIRECT
    std::array<double, 6> indices{};             // at WL(1) .. WL(6)
    std::array<double, 6> directCoef{};          // C1 .. C6 of a DIRECT lens
    std::array<std::string, 3> boxTexts;         // the wizard's index boxes at WL1 .. WL3
    std::string buttonCaption;                   // the glass name, "Direct", or empty

    bool hasGlass() const { return medium != MediumCode::AirPositive && medium != MediumCode::AirNegative; }
    bool operator==(const LensGlass&) const = default;
};

/// The wavelengths and lens glasses of one wizard.
struct LensWizardGlasses {
    int wavelengthCount = 0;            // LensSystem.WLCount as the wizard found it, at least 3 once opened
    std::array<float, 3> wavelengths{}; // WL1 (reference), WL2 (blue side), WL3 (red side), µm
    std::vector<LensGlass> lenses;      // lens A, lens B [, lens C]

    /// With fewer than three wavelengths: three, the e, F and C lines. True when it changed anything.
    bool ensureThreeWavelengths();
    bool operator==(const LensWizardGlasses&) const = default;
};

/// The wizard's copy of the design: the wavelengths and, for each of `lensSurfaces`, the medium, glass
/// name, indices and DIRECT coefficients of that surface; the index boxes show the indices at WL1 to
/// WL3 and the lens buttons the glass name or "Direct". Throws IndexOutOfRangeError for a surface
/// outside 0..102.
LensWizardGlasses lensGlassesFromDesign(const LensSystem& lens, std::span<const int> lensSurfaces);

/// An index as the lens wizards show it: a blank before a value that is not negative, up to 15
/// significant digits (" 1.5168", " 0").
std::string lensIndexText(double index);

/// What an OK of a lens wizard dialog gives: the new glasses, or the message that refused them.
struct LensDialogOutcome {
    bool accepted = false;
    std::string message;
    bool informationIcon = false;
    LensWizardGlasses glasses;
};

/// The OK of the wavelength dialog: `rows` the rows chosen in the WL1, WL2 and WL3 lists (-1: that
/// wavelength stays); the indices of every lens with a glass recomputed at the three wavelengths (a
/// catalog through `regs`, a DIRECT lens from its C1 to C3), 0 at wavelengths 4 to 6, and every
/// lens's boxes showing its indices. A lens whose index cannot be computed refuses the whole choice.
LensDialogOutcome chooseLensWavelengths(const LensWizardGlasses& current, const std::array<int, 3>& rows,
                                        glass::GlassRegisters regs);

/// The glass choice of a lens dialog: the catalog list, a case-insensitively sorted glass list
/// without a default glass, index texts with a sign blank that a catalog choice keeps.
GlassChoiceLook lensGlassLook();

/// The glass dialog of lens `lensIndex` as it opens: with the lens's catalog and glass chosen and its
/// indices computed afresh at the wizard's wavelengths, in "DIRECT" with its stored indices, or with
/// nothing chosen. A stored name the catalog does not list leaves the glass unchosen.
GlassChoiceModel openLensGlassChoice(const LensWizardGlasses& glasses, int lensIndex,
                                     glass::GlassRegisters& regs);

/// The OK of a glass dialog for lens `lensIndex`: a catalog glass with its indices, or "DIRECT" with
/// the three typed indices (each at least 1) and the coefficients of n² = C1 + C2 L² + C3 L⁻² through
/// them. Refused with "Invalid Entry ! Select the Glass." or "Invalid Index Entry !" (information
/// icon), or when the indices cannot be fitted; nothing of `current` changes then.
LensDialogOutcome chooseLensGlass(const LensWizardGlasses& current, int lensIndex,
                                  const GlassChoiceModel& choice);

} // namespace orvex::predesign
