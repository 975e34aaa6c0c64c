/*
 * Tests storeDirectIndices and directEntryTexts. storeDirectIndices takes typed index texts for
 * one surface; when they can be fitted, it switches the surface to MediumCode::Direct and stores
 * fitted indices, coefficients and display cells. directEntryTexts produces the starting texts
 * from the surface's indices. `design` builds a lens that uses the first one to six N-BK7 lines,
 * with surface 3 set to Schott N-BK7, and `typed` builds the six text boxes with a one-character
 * sign prefix. Every refusal must leave the lens exactly as it was.
 */
#include "glass/DirectEntry.h"
#include "base/NumberText.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

using namespace orvex;
using namespace orvex::glass;

namespace {

// The surface every test edits; `design` sets SurfaceCount to 4.
constexpr int kSurface = 3;
// N-BK7 at the e, F, C, d, g and h lines, to 8 decimals.
const float kLines[] = {0.54607f, 0.4861327f, 0.6562725f, 0.5875618f, 0.4358343f, 0.4046561f};
// Text forms of the same six indices, where entry k-1 belongs to wavelength k; the last two are
// typed to only 5 decimals.
const char* const kTyped[] = {"1.51872218", "1.52237629", "1.51432235", "1.51680004", "1.52668", "1.53024"};

std::unique_ptr<LensSystem> design(int wavelengths) {
    auto lens = std::make_unique<LensSystem>();
    lens->SurfaceCount = 4;
    lens->WLCount = static_cast<std::int16_t>(wavelengths);
    for (int k = 1; k <= wavelengths; ++k)
        lens->WL[k] = kLines[k - 1];
    // Starting state is Schott N-BK7 with indices 1.5 and 1.6; refusals must keep it, and
    // directEntryTexts turns it into box texts.
    lens->Medium[kSurface] = MediumCode::Schott;
    lens->GlassSchott[kSurface] = "N-BK7";
    lens->IndexWL1[kSurface] = 1.5;
    lens->IndexWL2[kSurface] = 1.6;
    return lens;
}

// The sign prefix is " " for a positive index or "-" for a negative one, so " 1.51872218" or
// "-1.51872218". Boxes beyond count stay empty.
std::array<std::string, 6> typed(int count, const char* sign = " ") {
    std::array<std::string, 6> boxes;
    for (int k = 0; k < count; ++k)
        boxes[k] = sign + std::string(kTyped[k]);
    return boxes;
}

// Slot 0 is a placeholder so that slot k matches wavelength k.
std::array<double, 7> indicesOf(const LensSystem& lens) {
    return {0,
            lens.IndexWL1[kSurface],
            lens.IndexWL2[kSurface],
            lens.IndexWL3[kSurface],
            lens.IndexWL4[kSurface],
            lens.IndexWL5[kSurface],
            lens.IndexWL6[kSurface]};
}

} // namespace

TEST(DirectEntry, FitReproducesTheTypedIndices) {
    for (int m = 3; m <= 6; ++m) {
        for (const char* sign : {" ", "-"}) {
            auto lens = design(m);
            GlassRegisters regs;
            DirectEntryResult result = storeDirectIndices(*lens, regs, kSurface, typed(m, sign));
            SCOPED_TRACE(std::to_string(m) + " wavelengths, sign '" + sign + "'");
            ASSERT_EQ(result.outcome, DirectEntryOutcome::Stored) << result.message;
            EXPECT_EQ(lens->Medium[kSurface], MediumCode::Direct);
            EXPECT_EQ(lens->GlassSchott[kSurface], "N-BK7");
            const auto indices = indicesOf(*lens);
            const double s = *sign == '-' ? -1 : 1;
            for (int k = 1; k <= m; ++k)
                EXPECT_NEAR(indices[k], s * numtext::readNumber(kTyped[k - 1]), 1e-8) << k;
            // Wavelengths that are not in use must get index 0 and coefficient 0, while
            // coefficient m, the highest in use, must be nonzero.
            for (int k = m + 1; k <= 6; ++k) {
                EXPECT_EQ(indices[k], 0.0) << k;
                EXPECT_EQ(lens->DirectCoef(kSurface, k), 0.0) << k;
            }
            EXPECT_NE(lens->DirectCoef(kSurface, m), 0.0);
            EXPECT_EQ(result.cells.medium, "DIRECT");
            // A blank sign is dropped from the displayed index but "-" is kept, so " 1.51872218"
            // shows as "1.51872218".
            EXPECT_EQ(result.cells.glassIndex, (*sign == '-' ? "-" : "") + std::string(kTyped[0]));
        }
    }
}

TEST(DirectEntry, RefusalsLeaveTheDesignAsItWas) {
    struct Case {
        const char* what;
        int wavelengths;
        std::array<std::string, 6> boxes;
        DirectEntryOutcome outcome;
    };
    // Three valid boxes, built before the loop for the singular-fit case further down.
    auto equalWavelengths = typed(3);
    const Case cases[] = {
        {"two wavelengths", 2, typed(2), DirectEntryOutcome::TooFewWavelengths},
        {"an index of 0", 3, {" 1.5", "0", " 1.49"}, DirectEntryOutcome::Refused},
        {"an index that is no number", 3, {" 1.5", "abc", " 1.49"}, DirectEntryOutcome::Refused},
        {"an index too large for a double", 3, {" 1.5", "1E999", " 1.49"}, DirectEntryOutcome::Refused},
    };
    for (const Case& c : cases) {
        auto lens = design(c.wavelengths);
        const auto before = std::make_unique<LensSystem>(*lens);
        GlassRegisters regs;
        DirectEntryResult result = storeDirectIndices(*lens, regs, kSurface, c.boxes);
        EXPECT_EQ(result.outcome, c.outcome) << c.what;
        EXPECT_FALSE(result.message.empty()) << c.what;
        EXPECT_EQ(lens->Medium, before->Medium) << c.what;
        EXPECT_EQ(lens->IndexWL1, before->IndexWL1) << c.what;
        EXPECT_EQ(lens->IndexWL2, before->IndexWL2) << c.what;
        EXPECT_EQ(lens->DirectCoef, before->DirectCoef) << c.what;
    }

    auto lens = design(3);
    // Setting wavelength 3 equal to wavelength 1 makes the fit singular. Coefficient 1 is preset
    // to 7 to show that the refusal keeps it and leaves the medium as Schott.
    lens->WL[3] = lens->WL[1];
    lens->DirectCoef(kSurface, 1) = 7;
    GlassRegisters regs;
    DirectEntryResult singular = storeDirectIndices(*lens, regs, kSurface, equalWavelengths);
    EXPECT_EQ(singular.outcome, DirectEntryOutcome::Refused);
    EXPECT_EQ(lens->Medium[kSurface], MediumCode::Schott);
    EXPECT_EQ(lens->DirectCoef(kSurface, 1), 7.0);

    // With one wavelength, the same too-few-wavelengths warning is returned, word for word.
    EXPECT_EQ(storeDirectIndices(*design(1), regs, kSurface, typed(1)).message,
              "Warning: Min. 3  Refr. Indexes are needed for computing dispersion coefficients.\n"
              "Please Select (at least) three wavelengths in the WaveLengths windows and \n"
              "then enter three refraction indexes .");
}

// A positive index gets a blank sign and a negative one gets "-". The never-set third index shows
// as " 0", and boxes beyond WLCount 3 are empty.
TEST(DirectEntry, BoxesStartFromTheSurfacesIndicesWithTheSignBlank) {
    auto lens = design(3);
    lens->IndexWL2[kSurface] = -1.6;
    const auto texts = directEntryTexts(*lens, kSurface);
    EXPECT_EQ(texts, (std::array<std::string, 6>{" 1.5", "-1.6", " 0", "", "", ""}));
}
