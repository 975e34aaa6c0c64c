/*
 * Tests the lens wizard's glass state. lensGlassesFromDesign builds a LensWizardGlasses record
 * from a LensSystem, and ensureThreeWavelengths fills it up to three wavelengths. For each lens a
 * GlassChoiceModel dialog is opened and given either a catalog glass or three typed DIRECT
 * indices, and chooseLensGlass turns it into an outcome. chooseLensWavelengths recomputes every
 * lens's indices for a new set of lines. Every outcome either carries the new glasses or refuses
 * with a message and leaves the glasses as they were, so a refusal never half-applies a choice.
 * glass::GlassRegisters is passed as working state to each call that computes indices.
 */
#include "predesign/LensWizardGlass.h"

#include "core/LensSystemAccess.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace orvex;
using namespace orvex::predesign;

namespace {

// The surface list given to lensGlassesFromDesign. The tests then address its lenses as 0 and 1.
const int kDoubletSurfaces[] = {1, 3};

// A doublet wizard as it opens on a reset design: one wavelength in use, no glass chosen.
LensWizardGlasses opened() {
    // Only one wavelength is set. After ensureThreeWavelengths the state holds the e, F and C
    // lines (see the first test), not this value.
    LensSystem lens;
    lens.WLCount = 1;
    lens.WL[1] = 0.5876f;
    LensWizardGlasses g = lensGlassesFromDesign(lens, kDoubletSurfaces);
    g.ensureThreeWavelengths();
    return g;
}

// Reference index straight from the catalog, used to check the wizard's own computed values.
double catalogIndex(const char* catalog, const char* name, float um) {
    glass::GlassRegisters regs;
    return correctorIndices(catalog, name, {um}, regs).front();
}

// Drives the dialog the way a user would: pick the catalog, find the glass by name in the sorted
// list, select its row, compute indices at the state's three wavelengths, and then accept. The
// helper fails the test if the choice is refused.
LensWizardGlasses withGlass(LensWizardGlasses g, int lens, const char* catalog, const char* name) {
    glass::GlassRegisters regs;
    GlassChoiceModel choice = openLensGlassChoice(g, lens, regs);
    choice.chooseCatalog(catalog);
    const auto& list = choice.glassList();
    choice.chooseGlass(static_cast<int>(std::find(list.begin(), list.end(), name) - list.begin()));
    choice.selectGlass({g.wavelengths.begin(), g.wavelengths.end()}, regs);
    const LensDialogOutcome out = chooseLensGlass(g, lens, choice);
    EXPECT_TRUE(out.accepted) << out.message;
    return out.glasses;
}

// Index boxes are numbered 1 to 3 in the model, but texts is indexed 0 to 2.
LensDialogOutcome typedDirect(const LensWizardGlasses& g, int lens, std::array<const char*, 3> texts) {
    glass::GlassRegisters regs;
    GlassChoiceModel choice = openLensGlassChoice(g, lens, regs);
    choice.chooseCatalog("DIRECT");
    for (int k = 1; k <= 3; ++k)
        choice.typeIndex(k, texts[static_cast<std::size_t>(k - 1)]);
    return chooseLensGlass(g, lens, choice);
}

} // namespace

TEST(LensWizardGlass, WavelengthTableAndTheDefaultLines) {
    // The table has 24 lines, so row 23 (0.365015 µm) is the last one.
    ASSERT_EQ(lensWavelengthLines().size(), 24u);
    EXPECT_STREQ(lensWavelengthLines()[kLensELineRow].text, "0.5460 micr. (e  line)");
    EXPECT_STREQ(lensWavelengthLines()[kLensFLineRow].text, "0.4861 micr. (F  line)");
    EXPECT_STREQ(lensWavelengthLines()[kLensCLineRow].text, "0.6562 micr. (C  line)");
    EXPECT_EQ(lensWavelengthRow(0.365015f), 23);
    // The lookup is an exact match on the stored float, so 0.546 finds no row even though the e
    // line's text reads 0.5460.
    EXPECT_EQ(lensWavelengthRow(0.546f), -1) << "only the stored value itself selects a line";

    const LensWizardGlasses g = opened();
    EXPECT_EQ(g.wavelengthCount, 3);
    EXPECT_EQ(g.wavelengths, (std::array<float, 3>{0.54607f, 0.48613f, 0.65627f}));
    // Unset index boxes read " 0", with a leading space.
    EXPECT_EQ(g.lenses[0].boxTexts[0], " 0");
    EXPECT_EQ(g.lenses[0].buttonCaption, "");
}

TEST(LensWizardGlass, WavelengthChoiceRecomputesEveryLensWithAGlass) {
    LensWizardGlasses g = withGlass(opened(), 0, "SCHOTT", "N-BK7");
    // A stale index beyond the three wavelengths; after the recompute it must read 0.
    g.lenses[0].indices[4] = 1.7; // left by a design with more wavelengths
    ASSERT_TRUE(typedDirect(g, 1, {"1.62", "1.63", "1.61"}).accepted);
    g = typedDirect(g, 1, {"1.62", "1.63", "1.61"}).glasses;
    // The fit uses only the first three DIRECT coefficients, so this value must not change any
    // index.
    g.lenses[1].directCoef[4] = 5.0; // C4 to C6 never enter
    const LensWizardGlasses before = g;

    glass::GlassRegisters regs;
    // Row 9 is the d line and row 20 the g line, while -1 keeps the current second wavelength (F).
    const LensDialogOutcome out = chooseLensWavelengths(g, {9, -1, 20}, regs); // d, F kept, g line
    ASSERT_TRUE(out.accepted) << out.message;
    const LensWizardGlasses& after = out.glasses;
    EXPECT_EQ(after.wavelengths, (std::array<float, 3>{0.58756f, 0.48613f, 0.435835f}));
    const LensGlass& bk7 = after.lenses[0];
    EXPECT_DOUBLE_EQ(bk7.indices[0], catalogIndex("SCHOTT", "N-BK7", 0.58756f));
    EXPECT_DOUBLE_EQ(bk7.indices[2], catalogIndex("SCHOTT", "N-BK7", 0.435835f));
    EXPECT_EQ(bk7.indices[4], 0.0);
    EXPECT_EQ(bk7.boxTexts[0], lensIndexText(bk7.indices[0]));
    EXPECT_EQ(bk7.boxTexts[0].front(), ' ');
    const LensGlass& direct = after.lenses[1];
    const auto& c = before.lenses[1].directCoef;
    // The DIRECT law is n² = C0 + C1·λ² + C2/λ², with λ equal to the wavelength in µm divided by
    // 1000.
    const double l = 0.435835f / 1000.0;
    EXPECT_NEAR(direct.indices[2], std::sqrt(c[0] + c[1] * l * l + c[2] / (l * l)), 1e-12);
    // F was one of the three typed points, so the fitted law still returns the typed 1.63 there.
    EXPECT_NEAR(direct.indices[1], 1.63, 1e-9) << "F is still one of the fitted wavelengths";

    // A DIRECT law without an index at a chosen wavelength refuses the whole choice.
    LensWizardGlasses bad = before;
    // With C0 = -1 and the other coefficients 0, n² is negative, so no real index exists at any
    // wavelength.
    bad.lenses[1].directCoef = {-1.0, 0, 0, 0, 0, 0};
    const LensDialogOutcome refused = chooseLensWavelengths(bad, {9, -1, 20}, regs);
    EXPECT_FALSE(refused.accepted);
    EXPECT_FALSE(refused.message.empty());
    EXPECT_EQ(refused.glasses, bad);
}

TEST(LensWizardGlass, GlassListsAreSortedAndChooseNothingByThemselves) {
    glass::GlassRegisters regs;
    const LensWizardGlasses g = opened();
    GlassChoiceModel choice = openLensGlassChoice(g, 0, regs);
    EXPECT_EQ(choice.catalogWord(), "");
    // Accepting with no catalog chosen gives the select-glass message.
    EXPECT_EQ(chooseLensGlass(g, 0, choice).message, "Invalid Entry ! Select the Glass.");

    choice.chooseCatalog("SPECIAL");
    ASSERT_GE(choice.glassList().size(), 4u);
    // The glass list is sorted by name.
    EXPECT_EQ(std::vector<std::string>(choice.glassList().begin(), choice.glassList().begin() + 4),
              (std::vector<std::string>{"ACRYLIC", "AMTIR-1", "BAF2", "CAF2"}));
    // Opening a catalog selects no glass; the row stays -1 until chooseGlass is called.
    EXPECT_EQ(choice.glassRow(), -1);
    choice.chooseGlass(3);
    choice.selectGlass({g.wavelengths.begin(), g.wavelengths.end()}, regs);
    // Row 3 is CAF2, the fourth name. Box 1 shows its index at the first wavelength, 0.54607 µm.
    EXPECT_EQ(choice.indexText(1), lensIndexText(catalogIndex("SPECIAL", "CAF2", 0.54607f)));
    choice.chooseCatalog("OHARA"); // another catalog: no glass chosen any more
    EXPECT_EQ(chooseLensGlass(g, 0, choice).message, "Invalid Entry ! Select the Glass.");
}

TEST(LensWizardGlass, CatalogGlassForOneLensOnly) {
    const LensWizardGlasses start = opened();
    const LensWizardGlasses g = withGlass(start, 1, "OHARA", "S-TIM2");
    const LensGlass& b = g.lenses[1];
    // The catalog word maps to its MediumCode. The glass name is both stored and shown as the
    // button caption.
    EXPECT_EQ(b.medium, MediumCode::Ohara);
    EXPECT_EQ(b.glassName, "S-TIM2");
    EXPECT_EQ(b.buttonCaption, "S-TIM2");
    EXPECT_DOUBLE_EQ(b.indices[1], catalogIndex("OHARA", "S-TIM2", 0.48613f));
    // Choosing a glass for lens 1 leaves lens 0 exactly as it was.
    EXPECT_EQ(g.lenses[0], start.lenses[0]);

    // Reopened, the lens shows its glass chosen with indices computed afresh.
    glass::GlassRegisters regs;
    const GlassChoiceModel reopened = openLensGlassChoice(g, 1, regs);
    EXPECT_EQ(reopened.catalogWord(), "OHARA");
    EXPECT_EQ(reopened.glassName(), "S-TIM2");
    // Box 3 of the reopened model shows the same text as the state's boxTexts[2].
    EXPECT_EQ(reopened.indexText(3), b.boxTexts[2]);
}

TEST(LensWizardGlass, DirectIndicesAreCheckedThenFitted) {
    const LensWizardGlasses g = withGlass(opened(), 0, "SCHOTT", "N-BK7");
    struct Case {
        std::array<const char*, 3> texts;
        bool accepted;
    };
    const Case cases[] = {{{"1.5168", "1.52238", "1.51432"}, true},
                          {{"1.62", "", "1.61"}, false},
                          {{"1.62", "0.99", "1.61"}, false},
                          {{"1.62", "abc", "1.61"}, false},
                          {{"1,52", "1", "1.0001"}, true}}; // the reading rule stops at the comma
    for (const Case& c : cases) {
        SCOPED_TRACE(c.texts[1]);
        const LensDialogOutcome out = typedDirect(g, 0, c.texts);
        EXPECT_EQ(out.accepted, c.accepted);
        // Every refusal gives the same message and information icon, and returns the glasses
        // unchanged.
        if (!c.accepted) {
            EXPECT_EQ(out.message, "Invalid Index Entry !");
            EXPECT_TRUE(out.informationIcon);
            EXPECT_EQ(out.glasses, g);
        }
    }

    const LensDialogOutcome out = typedDirect(g, 0, {"1.5168", "1.52238", "1.51432"});
    const LensGlass& a = out.glasses.lenses[0];
    EXPECT_EQ(a.medium, MediumCode::Direct);
    EXPECT_EQ(a.glassName, "");
    EXPECT_EQ(a.buttonCaption, "Direct");
    // The accepted state keeps the typed texts verbatim, while a reopened dialog formats them with
    // a leading space (" 1.5168").
    EXPECT_EQ(a.boxTexts, (std::array<std::string, 3>{"1.5168", "1.52238", "1.51432"}));
    const double typed[] = {1.5168, 1.52238, 1.51432};
    // Three coefficients fitted through three points reproduce each typed index to 1e-9. C3 stays
    // 0.
    for (int k = 0; k < 3; ++k) {
        const double l = out.glasses.wavelengths[static_cast<std::size_t>(k)] / 1000.0;
        const auto& c = a.directCoef;
        EXPECT_NEAR(std::sqrt(c[0] + c[1] * l * l + c[2] / (l * l)), typed[k], 1e-9);
    }
    EXPECT_EQ(a.directCoef[3], 0.0);

    // Reopened, it opens in DIRECT with its indices as index texts.
    glass::GlassRegisters regs;
    const GlassChoiceModel reopened = openLensGlassChoice(out.glasses, 0, regs);
    EXPECT_TRUE(reopened.direct());
    EXPECT_EQ(reopened.indexText(1), " 1.5168");

    // Three equal wavelengths leave nothing to fit: refused, nothing changed.
    LensWizardGlasses same = g;
    // Three equal wavelengths make the three-point fit singular, so the choice is refused and
    // nothing changes.
    same.wavelengths = {0.5f, 0.5f, 0.5f};
    const LensDialogOutcome singular = typedDirect(same, 0, {"1.5", "1.6", "1.7"});
    EXPECT_FALSE(singular.accepted);
    EXPECT_EQ(singular.glasses, same);
}

TEST(LensWizardGlass, CatalogIndicesCarryIntoDirect) {
    const LensWizardGlasses g = withGlass(opened(), 0, "SCHOTT", "N-BK7");
    glass::GlassRegisters regs;
    GlassChoiceModel choice = openLensGlassChoice(g, 0, regs);
    const std::string shown = choice.indexText(1);
    // Switching to DIRECT keeps the catalog glass's index texts in the boxes, so accepting them
    // reproduces the same index.
    choice.chooseCatalog("DIRECT");
    EXPECT_EQ(choice.indexText(1), shown);
    const LensDialogOutcome out = chooseLensGlass(g, 0, choice);
    ASSERT_TRUE(out.accepted);
    EXPECT_DOUBLE_EQ(out.glasses.lenses[0].indices[0], g.lenses[0].indices[0]);
}
