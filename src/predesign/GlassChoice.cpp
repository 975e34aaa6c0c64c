/*
 * Holds the wavelength and glass choice of a corrector pane and passes it to a lens system. Each
 * spectral line pairs a list text with its wavelength in micrometres. Catalog names and indices
 * are read through GlassRegisters. GlassChoiceModel keeps one wavelength row per list, the catalog
 * word, its glass list and row, and the index texts. chooseCatalog, chooseGlass and selectGlass
 * fill these in that order, or typeIndex fills the texts in direct mode. choice() packs the state
 * into a CorrectorGlass, and storeGlassChoice writes that into the lens's name and index arrays.
 */
#include "predesign/GlassChoice.h"

#include "base/Errors.h"
#include "core/LensSystemAccess.h"
#include "base/NumberText.h"
#include "glass/GlassCatalogs.h"

#include <algorithm>
#include <cctype>
#include <exception>
#include <limits>

namespace orvex::predesign {

namespace {

constexpr SpectralLine kSpectralLines[] = {
    {"1.0139  (t  line)", 1.01398f}, {"0.8521  (s  line)", 0.85211f},  {"0.7682  (A' line)", 0.76819f},
    {"0.7065  (r  line)", 0.70652f}, {"0.6562  (C  line)", 0.65627f},  {"0.6438  (C' line)", 0.64385f},
    {"0.6328  (He-Ne)", 0.6328f},    {"0.5892  (D  line)", 0.58929f},  {"0.5875  (d  line)", 0.58756f},
    {"0.5460  (e  line)", 0.54607f}, {"0.4861  (F  line)", 0.48613f},  {"0.4799  (F' line)", 0.47999f},
    {"0.4415  (He-Cd)", 0.44157f},   {"0.4358  (g  line)", 0.435835f}, {"0.4046  (h  line)", 0.404656f},
    {"0.3650  (i  line)", 0.365015f}};

constexpr int kLineCount = static_cast<int>(std::size(kSpectralLines));

// The default glass of a catalog: the maker's borosilicate crown where the catalog has one.
int defaultGlassRow(const std::string& word, const std::vector<std::string>& glasses,
                    bool secondGlassDefault) {
    // rowOf returns -1 when the name is not in the list.
    const auto rowOf = [&](const char* name) {
        const auto it = std::find(glasses.begin(), glasses.end(), name);
        return it == glasses.end() ? -1 : static_cast<int>(it - glasses.begin());
    };
    // SCHOTT and OHARA return their named glass or -1, even when the list has other glasses.
    if (word == "SCHOTT")
        return rowOf("N-BK7");
    if (word == "OHARA")
        return rowOf("S-BSL7");
    if (glasses.empty())
        return -1;
    // With secondGlassDefault, CORNING and HOYA lists of two or more glasses start on the second
    // row; every other catalog starts on row 0.
    if (secondGlassDefault && (word == "CORNING" || word == "HOYA") && glasses.size() > 1)
        return 1;
    return 0;
}

} // namespace

std::span<const SpectralLine> spectralLines() {
    return kSpectralLines;
}

const std::vector<std::string>& correctorCatalogWords() {
    static const std::vector<std::string> words = {"SCHOTT", "OHARA",   "CORNING", "HOYA",
                                                   "LZOS",   "SPECIAL", "DIRECT",  "CHENGDU"};
    return words;
}

std::vector<std::string> correctorGlassNames(const std::string& catalogWord, bool sorted) {
    std::vector<std::string> names;
    if (const glass::CatalogTable* catalog = glass::catalogFromWord(catalogWord)) {
        glass::GlassRegisters regs;
        // Glass keys count from 1, so key p gives the name of row p - 1.
        for (std::size_t p = 1; p <= catalog->glasses.size(); ++p) {
            regs.GlassKey = static_cast<int>(p);
            glass::glassName(*catalog, regs);
            names.push_back(regs.GlassName);
        }
    }
    if (sorted)
        std::stable_sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
            return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
                return std::toupper(static_cast<unsigned char>(x)) <
                       std::toupper(static_cast<unsigned char>(y));
            });
        });
    return names;
}

std::vector<double> correctorIndices(const std::string& catalogWord, const std::string& glassName,
                                     const std::vector<float>& wavelengthsUm, glass::GlassRegisters& regs) {
    const glass::CatalogTable* catalog = glass::catalogFromWord(catalogWord);
    // An unknown catalog word throws GlassNotFoundError, giving key 1.
    if (!catalog)
        throw GlassNotFoundError(catalogWord, glassName, 1);
    std::vector<double> indices;
    for (float wavelength : wavelengthsUm) {
        // GlassKey and Wavelength are set again before each lookup, and each index is read back
        // from regs.Index.
        regs.GlassKey = glassName;
        regs.Wavelength = wavelength;
        glass::glassIndex(*catalog, regs);
        indices.push_back(regs.Index);
    }
    return indices;
}

GlassChoiceModel::GlassChoiceModel(GlassChoiceLook look)
    : m_look(std::move(look)), m_indexTexts(static_cast<std::size_t>(std::max(1, m_look.wavelengthLists))) {
    const int lists = static_cast<int>(m_indexTexts.size());
    m_look.wavelengthLists = lists;
    // Missing start rows are padded with the e-line row, and a start row outside the table is
    // replaced by it.
    m_look.startRows.resize(static_cast<std::size_t>(lists), kELineRow);
    for (int row : m_look.startRows) {
        const int r = row >= 0 && row < kLineCount ? row : kELineRow;
        m_wavelengthRows.push_back(r);
        m_wavelengths.push_back(kSpectralLines[r].um);
    }
}

std::optional<float> GlassChoiceModel::chooseWavelength(int list, int row) {
    // Lists count from 1; a bad list number throws, while a bad row returns empty and leaves the
    // state unchanged.
    if (list < 1 || list > m_look.wavelengthLists)
        throw IndexOutOfRangeError("Subscript out of range: wavelength list " + std::to_string(list));
    if (row < 0 || row >= kLineCount)
        return std::nullopt;
    m_wavelengthRows[static_cast<std::size_t>(list - 1)] = row;
    m_wavelengths[static_cast<std::size_t>(list - 1)] = kSpectralLines[row].um;
    return kSpectralLines[row].um;
}

float GlassChoiceModel::wavelength(int list) const {
    // at() throws std::out_of_range for a list number outside 1..the number of lists.
    return m_wavelengths.at(static_cast<std::size_t>(list - 1));
}

int GlassChoiceModel::wavelengthRow(int list) const {
    return m_wavelengthRows.at(static_cast<std::size_t>(list - 1));
}

void GlassChoiceModel::chooseCatalog(const std::string& word) {
    m_catalog = word;
    if (!m_look.keepIndexTexts)
        std::fill(m_indexTexts.begin(), m_indexTexts.end(), std::string());
    m_indices.clear();
    m_indexWavelengths.clear();
    // For direct() or an unknown catalog, the glass list and row are cleared only when index texts
    // are kept; otherwise the previous list and row stay.
    if (direct() || !glass::catalogFromWord(word)) {
        // Where the typed indices may come from a glass, the list no longer offers that glass.
        if (m_look.keepIndexTexts) {
            m_glasses.clear();
            m_glassRow = -1;
        }
        return;
    }
    m_glasses = correctorGlassNames(word, m_look.sortedGlasses);
    // The row is -1 unless the look asks for a default glass.
    m_glassRow = m_look.defaultGlass ? defaultGlassRow(word, m_glasses, m_look.secondGlassDefault) : -1;
}

void GlassChoiceModel::chooseGlass(int row) {
    // A row outside the list clears the choice to -1.
    m_glassRow = row >= 0 && row < static_cast<int>(m_glasses.size()) ? row : -1;
}

std::string GlassChoiceModel::glassName() const {
    if (direct() || m_glassRow < 0)
        return {};
    return m_glasses[static_cast<std::size_t>(m_glassRow)];
}

void GlassChoiceModel::selectGlass(const std::vector<float>& wavelengthsInUse, glass::GlassRegisters& regs) {
    // Without a chosen glass in a known catalog, the call changes nothing.
    if (direct() || !glass::catalogFromWord(m_catalog) || m_glassRow < 0)
        return;
    m_indices.clear();
    m_indexWavelengths.clear();
    std::fill(m_indexTexts.begin(), m_indexTexts.end(), std::string());
    // No index is better than the index of another glass or wavelength.
    std::vector<double> indices = correctorIndices(m_catalog, glassName(), wavelengthsInUse, regs);
    // Only as many texts as there are lists are written, but every index is kept in m_indices.
    for (std::size_t k = 0; k < indices.size() && k < m_indexTexts.size(); ++k)
        m_indexTexts[k] = numtext::generalText(indices[k], m_look.indexSignBlank);
    m_indices = std::move(indices);
    // These wavelengths are remembered so that choice() reports the ones the indices were read at.
    m_indexWavelengths = wavelengthsInUse;
}

void GlassChoiceModel::typeIndex(int list, const std::string& text) {
    // Typed text is kept only when direct() holds; otherwise the call does nothing.
    if (direct())
        m_indexTexts.at(static_cast<std::size_t>(list - 1)) = text;
}

const std::string& GlassChoiceModel::indexText(int list) const {
    return m_indexTexts.at(static_cast<std::size_t>(list - 1));
}

CorrectorGlass GlassChoiceModel::choice() const {
    CorrectorGlass g;
    g.catalogWord = m_catalog;
    g.wavelengthsUm = m_wavelengths;
    // In direct mode each text is parsed; an unreadable one gives infinity, so there is one index
    // per list.
    if (direct()) {
        for (const std::string& text : m_indexTexts) {
            try {
                g.indices.push_back(numtext::readNumber(text));
            } catch (const std::exception&) {
                g.indices.push_back(std::numeric_limits<double>::infinity());
            }
        }
        return g;
    }
    g.glassName = glassName();
    g.indices = m_indices;
    // Before any selectGlass, the wavelengths of the lists are reported.
    if (!m_indexWavelengths.empty())
        g.wavelengthsUm = m_indexWavelengths;
    return g;
}

void storeGlassChoice(LensSystem& lens, const CorrectorGlass& glass, std::span<const int> glassSurfaces) {
    const glass::CatalogTable* catalog = glass::catalogFromWord(glass.catalogWord);
    // An unknown catalog word writes nothing to the lens.
    if (!catalog)
        return;
    SurfaceTextArray* names = glassNames(lens, static_cast<MediumCode>(catalog->mediumCode));
    for (int s : glassSurfaces) {
        if (names)
            (*names)[s] = glass.glassName;
        // At most six indices are stored, into index arrays 1 to 6. Names are written only when
        // glassNames returns an array for the catalog's medium code.
        for (std::size_t k = 0; k < glass.indices.size() && k < 6; ++k)
            indexArray(lens, static_cast<int>(k) + 1)[s] = glass.indices[k];
    }
}

} // namespace orvex::predesign
