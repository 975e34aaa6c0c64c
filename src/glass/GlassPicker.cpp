/*
 * Holds the seven picker windows as a constant table and implements their steps. When a window
 * opens, presetDesignWavelength runs, then pickerEntries and preselectedEntry fill the list. When
 * a glass is chosen, selectPickerGlass computes what the window shows. An O.K. button then passes
 * that PickerSelection to storePickedGlass. Each clearing mask holds one bit per MediumCode, and
 * storing writes the glass name "0" for the catalogs whose bits are set.
 */
#include "glass/GlassPicker.h"

#include "base/Errors.h"
#include "core/LensSystemAccess.h"
#include "base/NumberText.h"
#include "glass/GlassCatalogs.h"

#include <algorithm>
#include <cctype>

namespace orvex::glass {
namespace {

// Sets the bit at the medium's integer code. The result is 16 bits wide, so only codes below 16
// can appear in a mask.
constexpr std::uint16_t bit(MediumCode medium) {
    return static_cast<std::uint16_t>(1u << static_cast<int>(medium));
}

constexpr std::uint16_t kSchott = bit(MediumCode::Schott);
constexpr std::uint16_t kOhara = bit(MediumCode::Ohara);
constexpr std::uint16_t kCorning = bit(MediumCode::Corning);
constexpr std::uint16_t kHoya = bit(MediumCode::Hoya);
constexpr std::uint16_t kLzos = bit(MediumCode::Lzos);
constexpr std::uint16_t kSpecial = bit(MediumCode::Special);

// No picker clears the CHENGDU names, and the SCHOTT picker's two buttons differ in the LZOS names:
// designs saved with these habits must reload with the same names.
constexpr std::array<GlassPickerSettings, 7> kPickers = {{
    {"FrmSchott", "SCHOTT Glasses", "ComboSchott", "SCHOTT", false, false, 7215, 4815,
     kOhara | kCorning | kHoya | kLzos, kOhara | kCorning | kHoya},
    {"FrmOh", "Ohara Glasses", "ComboOhara", "OHARA", false, false, 7260, 4695, kSchott | kCorning | kHoya,
     kSchott | kCorning | kHoya},
    {"FrmCorning", "CORNING  glass", "ComboCorning", "CORNING", false, false, 7185, 4785,
     kSchott | kOhara | kHoya, kSchott | kOhara | kHoya},
    {"FrmHoya", "HOYA glass", "ComboHoya", "HOYA", false, false, 7230, 4860, kSchott | kOhara | kCorning,
     kSchott | kOhara | kCorning},
    {"FrmLZOS", "LZOS glasses (Russian)", "ComboLZOS", "LZOS", false, true, 7260, 4755,
     kSchott | kOhara | kCorning | kHoya | kSpecial, kSchott | kOhara | kCorning | kHoya | kSpecial},
    {"FrmSPECIAL", "SPECIAL medium", "ComboSpecial", "SPECIAL", true, true, 7200, 4830,
     kSchott | kOhara | kCorning | kHoya | kLzos, kSchott | kOhara | kCorning | kHoya | kLzos},
    {"FrmChengdu", "CHENGDU Glass", "ComboChengdu", "CHENGDU", true, true, 7230, 4785,
     kSchott | kOhara | kCorning | kHoya | kSpecial, kSchott | kOhara | kCorning | kHoya | kSpecial},
}};

// Lists the catalogs that storePickedGlass tests for clearing. Chengdu is in this list, but no
// mask sets its bit.
constexpr std::array<MediumCode, 7> kCatalogMedia = {
    MediumCode::Schott, MediumCode::Ohara,   MediumCode::Corning, MediumCode::Hoya,
    MediumCode::Lzos,   MediumCode::Special, MediumCode::Chengdu};

constexpr float kLineD = 0.58756f;
constexpr float kLineC = 0.65627f;
constexpr float kLineF = 0.48613f;

// Compares without regard to case. Used with stable_sort, names that differ only in case keep
// their catalog order.
bool lessIgnoringCase(const std::string& a, const std::string& b) {
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) < std::tolower(static_cast<unsigned char>(y));
    });
}

// Overwrites regs.Wavelength and regs.Index; an unknown name throws GlassNotFoundError from
// glassIndex.
double indexAt(const CatalogTable& catalog, GlassRegisters& regs, float wavelengthUm) {
    regs.Wavelength = wavelengthUm;
    glassIndex(catalog, regs);
    return regs.Index;
}

} // namespace

bool presetDesignWavelength(LensSystem& lens) {
    // A design that already has wavelengths is left untouched. Wavelengths are 1-based, so the
    // first one goes into WL[1].
    if (lens.WLCount != 0)
        return false;
    lens.WLCount = 1;
    lens.WL[1] = kPresetWavelengthUm;
    return true;
}

const CatalogTable& GlassPickerSettings::catalog() const {
    // Dereferenced without a check, so every catalogWord in kPickers must match a word from
    // allCatalogs.
    return *catalogFromWord(catalogWord);
}

std::string_view GlassPickerSettings::instruction() const {
    if (catalogWord == "SPECIAL")
        return "Select  medium  then click OK button to store the refraction indexes";
    return "Select  glass  then click OK button to store the refraction indexes";
}

bool GlassPickerSettings::clears(MediumCode medium, IndexSign sign) const {
    // Any sign other than Positive reads the "O.K. -" mask.
    const std::uint16_t mask = sign == IndexSign::Positive ? clearedByPlus : clearedByMinus;
    return (mask & bit(medium)) != 0;
}

const std::array<GlassPickerSettings, 7>& glassPickers() {
    return kPickers;
}

const GlassPickerSettings* glassPickerByWindow(std::string_view windowName) {
    for (const GlassPickerSettings& picker : kPickers)
        if (picker.windowName == windowName)
            return &picker;
    return nullptr;
}

const GlassPickerSettings* glassPickerByCatalog(std::string_view catalogWord) {
    for (const GlassPickerSettings& picker : kPickers)
        if (picker.catalogWord == catalogWord)
            return &picker;
    return nullptr;
}

std::vector<std::string> pickerEntries(const GlassPickerSettings& picker) {
    const CatalogTable& catalog = picker.catalog();
    GlassRegisters regs;
    std::vector<std::string> entries;
    entries.reserve(catalog.glasses.size());
    // Every position from 1 to N is in range, so each glassName call writes the entry before it is
    // pushed.
    for (std::size_t p = 1; p <= catalog.glasses.size(); ++p) {
        regs.GlassKey = static_cast<double>(p);
        glassName(catalog, regs);
        entries.push_back(regs.GlassName);
    }
    if (picker.alphabetical)
        std::stable_sort(entries.begin(), entries.end(), lessIgnoringCase);
    return entries;
}

int preselectedEntry(const std::vector<std::string>& entries, std::string_view storedName) {
    // "0" is the name storePickedGlass writes for a cleared catalog. An empty list gives -1 even
    // in this case.
    if (storedName.empty() || storedName == "0")
        return entries.empty() ? -1 : 0;
    for (std::size_t i = 0; i < entries.size(); ++i)
        if (entries[i] == storedName)
            return static_cast<int>(i);
    return -1;
}

PickerSelection selectPickerGlass(const GlassPickerSettings& picker, std::string_view glassName,
                                  const LensSystem& lens, const GlassRegisters& environment) {
    const CatalogTable& catalog = picker.catalog();
    // Works on a copy, so the caller's environment registers stay unchanged.
    GlassRegisters regs = environment;
    regs.GlassKey = glassName;
    PickerSelection selection;
    selection.glassName = std::string(glassName);
    // At most six wavelengths are listed, read from WL[1] upward.
    for (int k = 1; k <= lens.WLCount && k <= 6; ++k)
        selection.indexTexts.push_back(numtext::generalText(indexAt(catalog, regs, lens.WL[k]), false));
    const double nd = indexAt(catalog, regs, kLineD);
    const double nC = indexAt(catalog, regs, kLineC);
    const double nF = indexAt(catalog, regs, kLineF);
    // Only exact equality throws; nearly equal values give a very large Abbe number.
    if (nF == nC)
        throw DivisionByZeroError("Division by zero");
    selection.nd = nd;
    // Example: nd 1.5168, nF 1.52238 and nC 1.51432 give 0.5168 / 0.00806 ≈ 64.12.
    selection.abbeVd = (nd - 1.0) / (nF - nC);
    selection.ndText = numtext::fixedText(nd, 6);
    selection.abbeText = numtext::fixedText(selection.abbeVd, 2);
    return selection;
}

MediumCellTexts storePickedGlass(LensSystem& lens, int surface, const GlassPickerSettings& picker,
                                 const PickerSelection& selection, IndexSign sign) {
    if (!BoundedArray<int, 0, 102>::inRange(surface))
        throw IndexOutOfRangeError("Subscript out of range: surface " + std::to_string(surface));
    const int m = lens.WLCount;
    // All checks and text parsing happen before the first write to lens.
    if (m < 0 || m > 6 || static_cast<int>(selection.indexTexts.size()) != m)
        throw OrvexError("The shown indices do not match the design's wavelengths");
    const double sigma = sign == IndexSign::Positive ? 1.0 : -1.0;
    std::array<double, 7> indices{};
    // Slot 0 is unused, and slots above m stay 0, so they clear the higher index arrays.
    for (int k = 1; k <= m; ++k)
        indices[k] = sigma * numtext::readNumber(selection.indexTexts[k - 1]);

    const CatalogTable& catalog = picker.catalog();
    const auto own = static_cast<MediumCode>(catalog.mediumCode);
    // This is the first write to lens; nothing after it throws on the checks above.
    lens.Medium[surface] = own;
    (*glassNames(lens, own))[surface] = selection.glassName;
    for (int k = 1; k <= 6; ++k)
        indexArray(lens, k)[surface] = indices[k];
    // The picker's own catalog is skipped, so its name is never cleared even if its bit is in the
    // mask.
    for (MediumCode other : kCatalogMedia)
        if (other != own && picker.clears(other, sign))
            (*glassNames(lens, other))[surface] = "0";
    // For example, a Negative sign with the name "ABC" gives the cell text "- ABC".
    return {std::string(catalog.word), (sign == IndexSign::Positive ? "+ " : "- ") + selection.glassName};
}

} // namespace orvex::glass
