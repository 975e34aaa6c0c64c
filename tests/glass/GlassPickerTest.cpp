/*
 * Checks the glass picker flow. A GlassPickerSettings, found by window name or by catalog word,
 * lists its entries. selectPickerGlass computes display texts for one glass at the design's
 * wavelengths and environment. storePickedGlass then writes the medium code, the name and the
 * signed indices into one surface of a LensSystem, parsing the index texts carried by the
 * selection, so a selection must match the lens it was made for. Other tests cover presetting a
 * design wavelength, preselecting a stored name, and a failing store leaving the design unchanged.
 */
#include "glass/GlassPicker.h"
#include "base/Errors.h"
#include "glass/GlassCatalogs.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

using namespace orvex;
using namespace orvex::glass;

namespace {

// Surface 2 of a three-surface design, so that surface 3 can show that a store touches only its
// own surface.
constexpr int kSurface = 2;

// Every name array of the surface holds an old name, so that what a store keeps, writes and clears shows.
std::unique_ptr<LensSystem> designWithOldNames(int wavelengths) {
    auto lens = std::make_unique<LensSystem>();
    lens->SurfaceCount = 3;
    // Wavelengths are stored 1-based, in WL[1] to WL[wavelengths].
    const float wl[] = {0.58756f, 0.48613f, 0.65627f, 0.43584f, 0.40466f, 1.01398f};
    lens->WLCount = static_cast<std::int16_t>(wavelengths);
    for (int k = 1; k <= wavelengths; ++k)
        lens->WL[k] = wl[k - 1];
    for (SurfaceTextArray* names :
         {&lens->GlassSchott, &lens->GlassOhara, &lens->GlassCorning, &lens->GlassHoya, &lens->GlassLzos,
          &lens->GlassSpecial, &lens->GlassChengdu})
        (*names)[kSurface] = "OLD";
    for (SurfaceIndices* indices : {&lens->IndexWL1, &lens->IndexWL2, &lens->IndexWL3, &lens->IndexWL4,
                                    &lens->IndexWL5, &lens->IndexWL6})
        (*indices)[kSurface] = 9;
    return lens;
}

// The names of the seven arrays at the surface, one letter each: own name "G", old "o", cleared "0".
std::string nameMap(const LensSystem& lens, const std::string& glass) {
    std::string map;
    for (const SurfaceTextArray* names :
         {&lens.GlassSchott, &lens.GlassOhara, &lens.GlassCorning, &lens.GlassHoya, &lens.GlassLzos,
          &lens.GlassSpecial, &lens.GlassChengdu}) {
        const std::string& name = (*names)[kSurface];
        // '?' marks any other name. No expected map contains it, so a stray write fails the
        // comparison.
        map += name == glass ? 'G' : name == "OLD" ? 'o' : name == "0" ? '0' : '?';
    }
    return map;
}

} // namespace

TEST(GlassPicker, StoreWritesSignIndicesAndClearsTheOtherCatalogsNames) {
    // Name arrays in the order SCHOTT, OHARA, CORNING, HOYA, LZOS, SPECIAL, CHENGDU.
    struct Case {
        const char* window;
        int medium;
        const char* afterPlus;
        const char* afterMinus;
    };
    // Each row gives the Medium code the store writes and the name map expected after a positive
    // and after a negative store. The glass goes into its own catalog's array, some other arrays
    // get "0", and the rest keep "OLD". In the first row only, the negative store clears one array
    // fewer: "G0000oo" against "G000ooo".
    const Case cases[] = {
        {"FrmSchott", 2, "G0000oo", "G000ooo"},  {"FrmOh", 3, "0G00ooo", "0G00ooo"},
        {"FrmCorning", 5, "00G0ooo", "00G0ooo"}, {"FrmHoya", 6, "000Gooo", "000Gooo"},
        {"FrmLZOS", 7, "0000G0o", "0000G0o"},    {"FrmSPECIAL", 8, "00000Go", "00000Go"},
        {"FrmChengdu", 9, "0000o0G", "0000o0G"},
    };
    GlassRegisters environment;
    for (const Case& c : cases) {
        const GlassPickerSettings& picker = *glassPickerByWindow(c.window);
        for (IndexSign sign : {IndexSign::Positive, IndexSign::Negative}) {
            // sigma is the factor expected on stored indices: a negative sign stores the negated
            // index.
            const double sigma = sign == IndexSign::Positive ? 1 : -1;
            auto lens = designWithOldNames(3);
            const std::string glass = pickerEntries(picker).back();
            PickerSelection selection = selectPickerGlass(picker, glass, *lens, environment);
            MediumCellTexts cells = storePickedGlass(*lens, kSurface, picker, selection, sign);

            SCOPED_TRACE(std::string(c.window) + (sign == IndexSign::Positive ? " O.K. +" : " O.K. -"));
            EXPECT_EQ(static_cast<int>(lens->Medium[kSurface]), c.medium);
            EXPECT_EQ(nameMap(*lens, glass), sign == IndexSign::Positive ? c.afterPlus : c.afterMinus);
            EXPECT_EQ(cells.medium, picker.catalogWord);
            EXPECT_EQ(cells.glassIndex, (sign == IndexSign::Positive ? "+ " : "- ") + glass);
            const SurfaceIndices* indices[] = {&lens->IndexWL1, &lens->IndexWL2, &lens->IndexWL3,
                                               &lens->IndexWL4, &lens->IndexWL5, &lens->IndexWL6};
            for (int k = 1; k <= 3; ++k) {
                GlassRegisters regs;
                regs.GlassKey = glass;
                regs.Wavelength = lens->WL[k];
                // The expected value is glassIndex at each design wavelength in the default
                // environment, the same environment the selection used.
                glassIndex(picker.catalog(), regs);
                EXPECT_EQ((*indices[k - 1])[kSurface], sigma * regs.Index) << k;
            }
            // Only three wavelengths are set, so slots 4 to 6 must be cleared to 0 rather than
            // left at 9.
            for (int k = 4; k <= 6; ++k)
                EXPECT_EQ((*indices[k - 1])[kSurface], 0.0) << k;
            // Surface 3 was never filled and must still read 0, so the store wrote only surface 2.
            EXPECT_EQ(lens->IndexWL1[kSurface + 1], 0.0);
        }
    }
}

TEST(GlassPicker, DesignWithoutWavelengthsGetsOneAndStoresOneIndex) {
    auto lens = designWithOldNames(0);
    // With WLCount 0, the preset adds one wavelength and returns true. A second call returns false
    // because the design already has a wavelength.
    EXPECT_TRUE(presetDesignWavelength(*lens));
    EXPECT_EQ(lens->WLCount, 1);
    EXPECT_EQ(lens->WL[1], 0.54607f);
    EXPECT_FALSE(presetDesignWavelength(*lens));

    const GlassPickerSettings& schott = *glassPickerByCatalog("SCHOTT");
    PickerSelection selection = selectPickerGlass(schott, "N-BK7", *lens, GlassRegisters{});
    ASSERT_EQ(selection.indexTexts.size(), 1u);
    // Only the first six characters are compared; the full text carries more digits.
    EXPECT_EQ(selection.indexTexts[0].substr(0, 6), "1.5187");
    storePickedGlass(*lens, kSurface, schott, selection, IndexSign::Positive);
    EXPECT_NEAR(lens->IndexWL1[kSurface], 1.51872, 1e-5);
    EXPECT_EQ(lens->IndexWL2[kSurface], 0.0);
    EXPECT_EQ(lens->IndexWL6[kSurface], 0.0);
}

TEST(GlassPicker, SelectionShowsMakersIndexAndAbbeNumberAtTheEnvironment) {
    auto lens = designWithOldNames(2);
    const GlassPickerSettings& schott = *glassPickerByCatalog("SCHOTT");
    GlassRegisters environment;
    PickerSelection bk7 = selectPickerGlass(schott, "N-BK7", *lens, environment);
    EXPECT_EQ(bk7.glassName, "N-BK7");
    // ndText shows six decimals and abbeText two. indexTexts[0] has eight decimals and differs in
    // the last digits, because it is computed at the design's first wavelength, 0.58756.
    EXPECT_EQ(bk7.ndText, "1.516800");
    EXPECT_EQ(bk7.abbeText, "64.17");
    EXPECT_EQ(bk7.indexTexts[0], "1.51680011");
    EXPECT_EQ(selectPickerGlass(schott, "SF2", *lens, environment).abbeText, "33.85");

    // A warmer environment changes both the nd text and the index texts, so both follow the
    // environment.
    environment.Temperature = 60;
    PickerSelection warm = selectPickerGlass(schott, "N-BK7", *lens, environment);
    EXPECT_NE(warm.ndText, bk7.ndText);
    EXPECT_NE(warm.indexTexts[0], bk7.indexTexts[0]);

    // Glass names are matched case-sensitively.
    EXPECT_THROW(selectPickerGlass(schott, "n-bk7", *lens, environment), GlassNotFoundError);
}

TEST(GlassPicker, ListsEveryPositionInCatalogOrderOrAlphabetically) {
    struct Case {
        const char* window;
        std::size_t size;
        const char* first;
    };
    // nullptr means the first entry is not checked; only the count and the order are.
    const Case cases[] = {{"FrmSchott", 357, "AF32ECO"}, {"FrmOh", 420, "S-LAL12Q"},
                          {"FrmCorning", 95, "A63-65"},  {"FrmHoya", 398, "FC5"},
                          {"FrmLZOS", 54, nullptr},      {"FrmSPECIAL", 18, "ACRYLIC"},
                          {"FrmChengdu", 264, nullptr}};
    for (const Case& c : cases) {
        const GlassPickerSettings& picker = *glassPickerByWindow(c.window);
        const std::vector<std::string> entries = pickerEntries(picker);
        ASSERT_EQ(entries.size(), c.size) << c.window;
        if (c.first) {
            EXPECT_EQ(entries.front(), c.first) << c.window;
        }
        // A picker in catalog order must start with the table's first glass. Alphabetical pickers
        // are checked pair by pair, ignoring case.
        if (!picker.alphabetical) {
            EXPECT_EQ(entries.front(), picker.catalog().glasses.front().name) << c.window;
            continue;
        }
        for (std::size_t i = 1; i < entries.size(); ++i) {
            std::string a = entries[i - 1], b = entries[i];
            for (char& ch : a)
                ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
            for (char& ch : b)
                ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
            EXPECT_LE(a, b) << c.window;
        }
    }
    EXPECT_EQ(glassPickerByWindow("FrmSPECIAL")->instruction(),
              "Select  medium  then click OK button to store the refraction indexes");
    EXPECT_EQ(glassPickerByWindow("FrmOh")->instruction(),
              "Select  glass  then click OK button to store the refraction indexes");
}

TEST(GlassPicker, PreselectsTheStoredNameOrTheFirstEntry) {
    const std::vector<std::string> entries = {"F2", "N-BK7", "SF2"};
    // An empty or "0" stored name selects the first entry. A name that is not in the list,
    // including a variant in case or trailing space, gives -1.
    EXPECT_EQ(preselectedEntry(entries, ""), 0);
    EXPECT_EQ(preselectedEntry(entries, "0"), 0);
    EXPECT_EQ(preselectedEntry(entries, "SF2"), 2);
    EXPECT_EQ(preselectedEntry(entries, "sf2"), -1);
    EXPECT_EQ(preselectedEntry(entries, "SF2 "), -1);
}

TEST(GlassPicker, StoreThatCannotCompleteLeavesTheDesignAsItWas) {
    auto lens = designWithOldNames(3);
    const GlassPickerSettings& ohara = *glassPickerByCatalog("OHARA");
    PickerSelection selection = selectPickerGlass(ohara, "S-BSL7", *lens, GlassRegisters{});
    // A full copy of the design is kept so that it can be compared after the failed stores.
    const auto before = std::make_unique<LensSystem>(*lens);

    PickerSelection stale = selection;
    // A selection with fewer index texts than the design's three wavelengths is refused.
    stale.indexTexts.pop_back();
    EXPECT_THROW(storePickedGlass(*lens, kSurface, ohara, stale, IndexSign::Positive), OrvexError);
    PickerSelection huge = selection;
    // "1E999" overflows a double when parsed, so the store throws OverflowError.
    huge.indexTexts[2] = "1E999";
    EXPECT_THROW(storePickedGlass(*lens, kSurface, ohara, huge, IndexSign::Positive), OverflowError);
    // Surface 103 lies outside the surface arrays.
    EXPECT_THROW(storePickedGlass(*lens, 103, ohara, selection, IndexSign::Positive), IndexOutOfRangeError);

    // None of the failed stores may change medium, names or indices, so the store checks and
    // parses everything before it writes anything.
    EXPECT_EQ(lens->Medium, before->Medium);
    EXPECT_EQ(lens->GlassOhara, before->GlassOhara);
    EXPECT_EQ(lens->GlassSchott, before->GlassSchott);
    EXPECT_EQ(lens->IndexWL3, before->IndexWL3);
}
