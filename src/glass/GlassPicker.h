#pragma once
#include "core/LensSystem.h"
#include "glass/CatalogTable.h"
#include "glass/GlassRegisters.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace orvex::glass {

/// The wavelength a design without any receives when a glass window opens, µm.
inline constexpr float kPresetWavelengthUm = 0.54607f;

/// Gives a design without wavelengths one wavelength of 0.54607 µm; returns whether it did.
bool presetDesignWavelength(LensSystem& lens);

/// Which sign a picker stores: "O.K. +" or "O.K. -".
enum class IndexSign { Positive = 1, Negative = -1 };

/// One glass picker window: the catalog it offers and what its two O.K. buttons clear.
struct GlassPickerSettings {
    std::string_view windowName;  // "FrmSchott"
    std::string_view caption;     // "SCHOTT Glasses"
    std::string_view listName;    // "ComboSchott"
    std::string_view catalogWord; // "SCHOTT", also the lens grid's medium text
    bool alphabetical;            // list kept sorted, case ignored; else catalog order
    bool sizable;                 // resizable with title-bar buttons; else fixed, left by its buttons
    int clientWidthTwips;
    int clientHeightTwips;
    std::uint16_t clearedByPlus;  // bit (1 << medium code) per name array set to 0 by "O.K. +"
    std::uint16_t clearedByMinus; // the same for "O.K. -"

    /// The catalog of catalogWord.
    const CatalogTable& catalog() const;
    /// The instruction above the list.
    std::string_view instruction() const;
    /// True when storing with that sign sets the surface's name of `medium` to 0.
    bool clears(MediumCode medium, IndexSign sign) const;
};

/// The seven pickers: FrmSchott, FrmOh, FrmCorning, FrmHoya, FrmLZOS, FrmSPECIAL, FrmChengdu.
const std::array<GlassPickerSettings, 7>& glassPickers();

/// The picker of a window name, or nullptr.
const GlassPickerSettings* glassPickerByWindow(std::string_view windowName);

/// The picker of a catalog word ("SCHOTT", ...), or nullptr.
const GlassPickerSettings* glassPickerByCatalog(std::string_view catalogWord);

/// The names a picker lists: every catalog position 1..N whatever its status, in catalog order or
/// sorted without regard to case.
std::vector<std::string> pickerEntries(const GlassPickerSettings& picker);

/// The entry to select on opening for a surface whose name in the picker's catalog is `storedName`:
/// the first entry for an empty name or "0", the entry equal to it (case and blanks count), or -1
/// when none is.
int preselectedEntry(const std::vector<std::string>& entries, std::string_view storedName);

/// What a picker shows for its selected glass.
struct PickerSelection {
    std::string glassName;               // the name as selected, which the O.K. buttons store
    std::vector<std::string> indexTexts; // the index at WL(1)..WL(m), general text
    double nd = 0;                       // at 0.58756 µm
    double abbeVd = 0;                   // (nd - 1) / (nF - nC)
    std::string ndText;                  // 6 decimals
    std::string abbeText;                // 2 decimals
};

/// Looks `glassName` up in the picker's catalog at the design's wavelengths and at the d, C and F
/// lines, at the temperature and pressure of `environment`. Throws GlassNotFoundError for a name the
/// catalog does not hold, DivisionByZeroError when nF equals nC, and what the lookups throw.
PickerSelection selectPickerGlass(const GlassPickerSettings& picker, std::string_view glassName,
                                  const LensSystem& lens, const GlassRegisters& environment);

/// The texts of the medium (5) and glass/index (6) columns of a lens grid row.
struct MediumCellTexts {
    std::string medium;
    std::string glassIndex;
};

/// Makes the medium after `surface` the selected glass: medium code, the catalog's name, the shown
/// indices with the sign at WL(1)..WL(m) and 0 beyond, and the picker's other catalogs' names set to
/// "0". Returns the texts for the surface's lens grid row. Everything is read before anything is
/// written, so a throw leaves the design as it was: IndexOutOfRangeError for a surface outside 0..102,
/// OrvexError when the selection holds another number of indices than the design has wavelengths,
/// OverflowError for an index text that does not fit a double.
MediumCellTexts storePickedGlass(LensSystem& lens, int surface, const GlassPickerSettings& picker,
                                 const PickerSelection& selection, IndexSign sign);

} // namespace orvex::glass
