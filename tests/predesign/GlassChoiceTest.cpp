/*
 * Tests GlassChoiceModel. chooseCatalog fills the glass list and picks a default glass according
 * to the GlassChoiceLook flags. selectGlass computes indices at the given wavelengths, using a
 * glass::GlassRegisters. chooseWavelength and typeIndex edit the model, and choice gathers the
 * result. storeGlassChoice writes a choice into a LensSystem at chosen surfaces. The tests call
 * chooseCatalog before selectGlass, and read indices or choice only after selectGlass.
 */
#include "predesign/GlassChoice.h"
#include "base/Errors.h"
#include "core/LensSystemAccess.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

using namespace orvex;
using namespace orvex::predesign;

namespace {

GlassChoiceLook secondGlassLook() {
    GlassChoiceLook look;
    look.secondGlassDefault = true;
    return look;
}

GlassChoiceLook sortedLook() {
    GlassChoiceLook look;
    look.sortedGlasses = true;
    return look;
}

GlassChoiceLook threeListLook() {
    GlassChoiceLook look;
    look.wavelengthLists = 3;
    // The three wavelength lists start at the e, F and C rows, so wavelength(2) is the F line,
    // 0.48613.
    look.startRows = {kELineRow, kFLineRow, kCLineRow};
    return look;
}

} // namespace

TEST(GlassChoice, CatalogListsAndTheirDefaultGlasses) {
    EXPECT_EQ(correctorCatalogWords(), (std::vector<std::string>{"SCHOTT", "OHARA", "CORNING", "HOYA", "LZOS",
                                                                 "SPECIAL", "DIRECT", "CHENGDU"}));
    struct Case {
        const char* catalog;
        std::size_t count;
        const char* chosen;
        const char* chosenSecond; // with the second glass as the default of CORNING and HOYA
    };
    // The counts are the list sizes. A null second name for CORNING and HOYA means the
    // second-glass look picks list entry 1 instead of a fixed name. DIRECT has no list and is
    // tested apart.
    const Case cases[] = {{"SCHOTT", 357, "N-BK7", "N-BK7"},   {"OHARA", 420, "S-BSL7", "S-BSL7"},
                          {"CORNING", 95, "A63-65", nullptr},  {"HOYA", 398, "FC5", nullptr},
                          {"LZOS", 54, "BF1", "BF1"},          {"SPECIAL", 18, "ACRYLIC", "ACRYLIC"},
                          {"CHENGDU", 264, "H-FK61", "H-FK61"}};
    for (const Case& c : cases) {
        GlassChoiceModel first({});
        first.chooseCatalog(c.catalog);
        EXPECT_EQ(first.glassList().size(), c.count) << c.catalog;
        EXPECT_EQ(first.glassName(), c.chosen) << c.catalog;

        GlassChoiceModel second(secondGlassLook());
        second.chooseCatalog(c.catalog);
        EXPECT_EQ(second.glassName(), c.chosenSecond ? c.chosenSecond : second.glassList()[1]) << c.catalog;
    }
    GlassChoiceModel sorted(sortedLook());
    sorted.chooseCatalog("SCHOTT");
    // Sorting the list does not change SCHOTT's default glass.
    EXPECT_TRUE(std::is_sorted(sorted.glassList().begin(), sorted.glassList().end()));
    EXPECT_EQ(sorted.glassName(), "N-BK7");
}

TEST(GlassChoice, SelectionFollowsWavelengthsAndLeavesATypedIndexAlone) {
    GlassChoiceModel model(threeListLook());
    EXPECT_FLOAT_EQ(model.wavelength(2), 0.48613f);
    glass::GlassRegisters regs;
    model.chooseCatalog("SCHOTT");
    const std::vector<float> inUse = {model.wavelength(1), model.wavelength(2), model.wavelength(3)};
    model.selectGlass(inUse, regs);
    ASSERT_EQ(model.indices().size(), 3u);
    EXPECT_NEAR(model.indices()[0], 1.51872, 1e-5); // N-BK7 at the e line
    // The F index is above and the C index below the e index, as for a glass of normal dispersion.
    EXPECT_GT(model.indices()[1], model.indices()[0]);
    EXPECT_LT(model.indices()[2], model.indices()[0]);
    EXPECT_DOUBLE_EQ(std::stod(model.indexText(2)), model.indices()[1]);

    EXPECT_EQ(model.chooseWavelength(1, 15), 0.365015f);
    // Row 15 exists and row 16 does not. The failed choice leaves wavelength 1 at the value just
    // set.
    EXPECT_EQ(model.chooseWavelength(1, 16), std::nullopt);
    EXPECT_FLOAT_EQ(model.wavelength(1), 0.365015f);
    model.typeIndex(1, "1.7"); // no typing into a catalog glass's box
    EXPECT_NE(model.indexText(1), "1.7");

    model.chooseCatalog("DIRECT");
    // DIRECT empties the index boxes, so a typed index is taken.
    EXPECT_TRUE(model.indexText(1).empty());
    model.typeIndex(1, "1.52");
    model.selectGlass({0.5f, 0.6f, 0.7f}, regs);
    const CorrectorGlass direct = model.choice();
    EXPECT_EQ(direct.catalogWord, "DIRECT");
    EXPECT_EQ(direct.indices.front(), 1.52);
    // The recorded wavelength is the model's own wavelength 1, not the 0.5 passed to selectGlass.
    EXPECT_FLOAT_EQ(direct.wavelengthsUm.front(), 0.365015f);

    model.chooseCatalog("SCHOTT");
    // Glass number 5000 is out of range: it clears the name, and selectGlass then yields no
    // indices.
    model.chooseGlass(5000);
    EXPECT_EQ(model.glassName(), "");
    model.selectGlass(inUse, regs);
    EXPECT_TRUE(model.indices().empty());
}

TEST(GlassChoice, StoresTheGlassAtEveryGlassSurface) {
    auto lens = std::make_unique<LensSystem>();
    const int surfaces[] = {1, 3};
    storeGlassChoice(*lens, {"OHARA", "S-BSL7", {1.52, 1.53}, {0.5f, 0.6f}}, surfaces);
    for (int s : surfaces) {
        EXPECT_EQ(lens->GlassOhara[s], "S-BSL7");
        EXPECT_EQ(lens->IndexWL1[s], 1.52);
        EXPECT_EQ(lens->IndexWL2[s], 1.53);
    }
    // Only the listed surfaces 1 and 3 are written, so surface 2 keeps an empty name.
    EXPECT_EQ(lens->GlassOhara[2], "");
    storeGlassChoice(*lens, {"DIRECT", "", {1.6}, {0.5f}}, surfaces);
    // Storing the DIRECT choice leaves the index stored at surface 1 at 1.52, not 1.6.
    EXPECT_EQ(lens->IndexWL1[1], 1.52);
}
