/*
 * Tests lensWizardHandover, which combines a WizardLens with the wizard's LensWizardGlasses into a
 * PredesignHandover for the lens grid. The WizardLens holds a surface count, a semi-diameter and
 * 1-based radius and thickness arrays. Each lens's glass goes onto its front surface row, and an
 * air row follows it. A lens whose medium is not a glass makes the call throw GlassNotFoundError.
 */
#include "predesign/LensWizardHandover.h"

#include "base/Errors.h"

#include <gtest/gtest.h>

using namespace orvex;
using namespace orvex::predesign;

namespace {

// A doublet of a catalog crown and a DIRECT flint, the rows as the lens grid receives them.
WizardLens doublet() {
    // Surfaces 1 to 2 form the SCHOTT lens and surfaces 3 to 4 the DIRECT lens. The zero thickness
    // at surface 2 is a touching air gap.
    WizardLens lens;
    lens.surfaceCount = 4;
    lens.semiDiameter = 10;
    const double radii[] = {60.638, -35.444, -35.877, -148.363};
    // The 99 on the last surface is not handed over; row 4 shows " 0".
    const double thicknesses[] = {3.5, 0, 2, 99};
    for (int s = 1; s <= 4; ++s) {
        lens.radius[s] = radii[s - 1];
        lens.thickness[s] = thicknesses[s - 1];
    }
    return lens;
}

LensWizardGlasses glasses() {
    // indices slots 0 to 2 follow the three wavelengths in order. Only the DIRECT lens carries
    // coefficients.
    LensWizardGlasses g;
    g.wavelengthCount = 3;
    g.wavelengths = {0.54607f, 0.48613f, 0.65627f};
    g.lenses.resize(2);
    g.lenses[0].medium = MediumCode::Schott;
    g.lenses[0].glassName = "N-BK7";
    g.lenses[0].indices = {1.5187, 1.5224, 1.5143, 0, 0, 0};
    g.lenses[1].medium = MediumCode::Direct;
    g.lenses[1].indices = {1.62004, 1.63208, 1.61503, 0, 0, 0};
    g.lenses[1].directCoef = {2.6, 0.1, 1e-8, 0, 0, 0};
    return g;
}

} // namespace

TEST(LensWizardHandover, FourSpheresWithTheirGlassesAndTheStopLeftAlone) {
    const PredesignHandover h = lensWizardHandover(doublet(), glasses());
    // Number texts are right-aligned with a leading space, for example " 4" and " 10".
    EXPECT_EQ(h.surfaceCountText, " 4");
    EXPECT_FALSE(h.writeStop);
    EXPECT_FALSE(h.writeField);
    EXPECT_EQ(h.beamHalfDiameterText, " 10");
    EXPECT_FLOAT_EQ(static_cast<float>(h.firstWavelengthUm), 0.54607f);
    // The first wavelength is handed over on its own, and the other two follow as a list.
    EXPECT_EQ(h.moreWavelengthsUm, (std::vector<float>{0.48613f, 0.65627f}));
    const std::array<std::array<std::string, 7>, 4> rows = {{
        {"", " 10", " 60.638", " 3.5", "SCHOTT", "+ N-BK7", "SPHERE"},
        {"", " 10", "-35.444", " 0", "AIR (Posit)", "+ 1", "SPHERE"},
        {"", " 10", "-35.877", " 2", "DIRECT", " 1.62004", "SPHERE"},
        {"", " 10", "-148.363", " 0", "AIR (Posit)", "+ 1", "SPHERE"},
    }};
    for (int s = 1; s <= 4; ++s)
        for (int col = 1; col <= 7; ++col)
            EXPECT_EQ(h.surface(s).cell(col),
                      rows[static_cast<std::size_t>(s - 1)][static_cast<std::size_t>(col - 1)])
                << s << "," << col;
    EXPECT_EQ(h.surface(1).glassName, "N-BK7");
    // Catalog rows hand over no DIRECT coefficients. The DIRECT row carries its coefficients and
    // all its indices, and its grid cell shows the first-wavelength index.
    EXPECT_FALSE(h.surface(1).directCoef);
    EXPECT_EQ(h.surface(3).medium, static_cast<int>(MediumCode::Direct));
    EXPECT_EQ(h.surface(3).directCoef, glasses().lenses[1].directCoef);
    EXPECT_DOUBLE_EQ(h.surface(3).indices[1], 1.63208);
}

TEST(LensWizardHandover, ALensWithoutGlassIsRefusedBeforeAnythingIsWritten) {
    LensWizardGlasses g = glasses();
    // AirPositive counts as no glass, so the whole hand-over is refused.
    g.lenses[1].medium = MediumCode::AirPositive;
    EXPECT_THROW(lensWizardHandover(doublet(), g), GlassNotFoundError);
}
