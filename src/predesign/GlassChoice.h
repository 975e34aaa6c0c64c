#pragma once
#include "core/LensSystem.h"
#include "glass/GlassRegisters.h"

#include <optional>
#include <span>
#include <string>
#include <vector>

// The glass a corrector wizard makes its refracting element of, and the wavelengths it designs for:
// the lists of spectral lines, the catalog, the glass (or an index typed for "DIRECT") and the indices
// at the wavelengths in use. Every wizard with a corrector holds one GlassChoiceModel; its window shows
// it and writes what it chooses into the design where the wizard needs it.
namespace orvex::predesign {

/// One line of a wavelength list: its text and its wavelength in micrometres.
struct SpectralLine {
    const char* text;
    float um;
};

/// The 16 lines of every wavelength list, in list order.
std::span<const SpectralLine> spectralLines();

/// List rows of the lines the wizards start on.
inline constexpr int kCLineRow = 4;
inline constexpr int kELineRow = 9;
inline constexpr int kFLineRow = 10;

/// The catalog list's lines in order: "SCHOTT", "OHARA", "CORNING", "HOYA", "LZOS", "SPECIAL", "DIRECT",
/// "CHENGDU".
const std::vector<std::string>& correctorCatalogWords();

/// The glass names of catalog `catalogWord`, in catalog order or sorted by name with letter case
/// ignored; empty for "DIRECT" or an unknown word.
std::vector<std::string> correctorGlassNames(const std::string& catalogWord, bool sorted = false);

/// The indices of `glassName` of catalog `catalogWord` at each wavelength (µm), at the temperature and
/// pressure that `regs` holds. Throws GlassNotFoundError when the catalog or the glass is unknown.
std::vector<double> correctorIndices(const std::string& catalogWord, const std::string& glassName,
                                     const std::vector<float>& wavelengthsUm, glass::GlassRegisters& regs);

/// The corrector's medium as a wizard's glass choice holds it at the time of a hand-over.
struct CorrectorGlass {
    std::string catalogWord; // "SCHOTT" … "CHENGDU", or "DIRECT"
    std::string glassName;   // the catalog glass; unused for "DIRECT"
    /// The glass's indices at the wavelengths in use, wavelength 1 first; for "DIRECT" the typed indices.
    std::vector<double> indices;
    /// The wavelengths in use, µm, the design wavelength first; empty leaves LensSystem.WL as it is.
    std::vector<float> wavelengthsUm;
};

/// What sets one wizard's glass choice apart.
struct GlassChoiceLook {
    /// Wavelength lists and index boxes: 1, or 3 for a design wavelength with a blue and a red side.
    int wavelengthLists = 1;
    /// The list row each wavelength list starts on.
    std::vector<int> startRows = {kELineRow};
    /// "CORNING" and "HOYA" choose their second glass instead of the first.
    bool secondGlassDefault = false;
    /// The glass list is sorted by name, letter case ignored, instead of in catalog order.
    bool sortedGlasses = false;
    /// A catalog choice chooses the catalog's default glass; otherwise no glass is chosen.
    bool defaultGlass = true;
    /// A catalog choice keeps the index texts, so the indices of a catalog glass can be taken over and
    /// edited as "DIRECT" ones.
    bool keepIndexTexts = false;
    /// Index texts start with the blank that stands for a plus sign (" 1.5168").
    bool indexSignBlank = false;
};

/// The state of one glass choice and the rules its lists follow. Every handler of the window runs one
/// operation and then shows the model; the window also stores what changed in the design.
class GlassChoiceModel {
  public:
    explicit GlassChoiceModel(GlassChoiceLook look);

    const GlassChoiceLook& look() const { return m_look; }

    /// Row `row` of wavelength list `list` (1-based) chosen; returns its wavelength, or nothing for a row
    /// outside the table, which leaves the list's wavelength as it was.
    std::optional<float> chooseWavelength(int list, int row);
    /// The wavelength list `list` (1-based) stands on, µm.
    float wavelength(int list) const;
    int wavelengthRow(int list) const;

    /// A catalog line chosen: the glass list is refilled and its default glass chosen (none when the
    /// catalog lacks it or the look has no default); the index texts are emptied unless the look keeps
    /// them. "DIRECT" leaves the glass list as it was, for the
    /// user to type the indices. The glass selection runs separately (selectGlass).
    void chooseCatalog(const std::string& word);
    /// Row `row` of the glass list chosen; -1 chooses none.
    void chooseGlass(int row);
    /// The glass selection: the indices of the chosen catalog glass at `wavelengthsInUse` (wavelength 1
    /// first), the first ones shown in the index texts. With "DIRECT" or no glass nothing changes: a
    /// typed index belongs to the user. Throws GlassNotFoundError, with the indices emptied, when the
    /// catalog cannot give them.
    void selectGlass(const std::vector<float>& wavelengthsInUse, glass::GlassRegisters& regs);
    /// Text typed into index box `list` (1-based); only "DIRECT" takes typing.
    void typeIndex(int list, const std::string& text);

    const std::string& catalogWord() const { return m_catalog; }
    bool direct() const { return m_catalog == "DIRECT"; }
    const std::vector<std::string>& glassList() const { return m_glasses; }
    int glassRow() const { return m_glassRow; }
    /// The chosen glass's name; empty for none or "DIRECT".
    std::string glassName() const;
    /// The text of index box `list` (1-based).
    const std::string& indexText(int list) const;
    /// The indices of the last glass selection at the wavelengths it ran for.
    const std::vector<double>& indices() const { return m_indices; }
    const std::vector<float>& indexWavelengths() const { return m_indexWavelengths; }

    /// The medium as it stands, for the hand-over: for "DIRECT" the typed indices by the number-reading
    /// rule (a text too large for a double reads as infinity, which the hand-over refuses).
    CorrectorGlass choice() const;

  private:
    GlassChoiceLook m_look;
    std::vector<int> m_wavelengthRows;
    std::vector<float> m_wavelengths;
    std::string m_catalog;
    std::vector<std::string> m_glasses;
    int m_glassRow = -1;
    std::vector<std::string> m_indexTexts;
    std::vector<double> m_indices;
    std::vector<float> m_indexWavelengths;
};

/// Writes a catalog glass choice into the design at each of `glassSurfaces`: the glass name into the
/// catalog's name array and the indices into IndexWL1 onwards. A "DIRECT" choice writes nothing (the
/// hand-over writes the typed index). Throws IndexOutOfRangeError for a surface outside 0..102.
void storeGlassChoice(LensSystem& lens, const CorrectorGlass& glass, std::span<const int> glassSurfaces);

} // namespace orvex::predesign
