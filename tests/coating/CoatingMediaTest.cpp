/*
 * Checks that the refractive indices on either side of a coated surface carry the sign the design
 * gives each medium, negative after the mirror. The indices come either from a glass lookup at any
 * wavelength (mediaIndicesAt) or from the design's per-wavelength index arrays
 * (designMediaIndices). foldedDesign supplies the lens for both tests, and the tests also check
 * the errors for an unknown glass and for a surface number out of range.
 */
#include "coating/CoatingMedia.h"
#include "base/Errors.h"

#include <gtest/gtest.h>

#include <memory>

using namespace orvex;
using namespace orvex::coating;

namespace {

// A mirror (surface 1) followed by N-BK7 (surface 2) and a DIRECT medium of index 1.5 (surface 3), all
// travelling backwards after the mirror, then air again (surface 4).
std::unique_ptr<LensSystem> foldedDesign() {
    auto lens = std::make_unique<LensSystem>();
    lens->SurfaceCount = 4;
    lens->WLCount = 1;
    lens->WL[1] = 0.5875618f;
    lens->Medium[1] = MediumCode::AirNegative;
    lens->IndexWL1[1] = -1;
    lens->Medium[2] = MediumCode::Schott;
    lens->GlassSchott[2] = "N-BK7";
    lens->IndexWL1[2] = -1.5168;
    lens->Medium[3] = MediumCode::Direct;
    // 2.25 is 1.5 squared, and the test expects -1.5 at both 0.4 and 1.0 µm, so this medium gives
    // one index at every wavelength.
    lens->DirectCoef(3, 1) = 2.25;
    lens->IndexWL1[3] = -1.5;
    lens->Medium[4] = MediumCode::AirNegative;
    lens->IndexWL1[4] = -1;
    return lens;
}

} // namespace

TEST(CoatingMedia, MediaAtAnyWavelengthKeepTheDesignsSign) {
    const auto lens = foldedDesign();
    const glass::GlassRegisters environment;
    // Surface 1 is the mirror: the medium before it reads 1, and the medium after it takes the -1
    // of the AirNegative entry.
    const MediaIndices mirror = mediaIndicesAt(*lens, environment, 1, 0.5875618f);
    EXPECT_EQ(mirror.before, 1);
    EXPECT_EQ(mirror.after, -1);
    const MediaIndices intoGlass = mediaIndicesAt(*lens, environment, 2, 0.5875618f);
    EXPECT_EQ(intoGlass.before, -1);
    EXPECT_NEAR(intoGlass.after, -1.5168, 2e-5);
    EXPECT_NEAR(mediaIndicesAt(*lens, environment, 3, 0.4f).after, -1.5, 1e-7);
    EXPECT_NEAR(mediaIndicesAt(*lens, environment, 3, 1.0f).after, -1.5, 1e-7);
    // N-BK7 has a higher index in the blue than at the design line, so at 0.4 µm the signed index
    // lies below -1.5168, beyond -1.52.
    EXPECT_LT(mediaIndicesAt(*lens, environment, 2, 0.4f).after, -1.52);

    // The glass is looked up by name on each call, so renaming it after the design is built makes
    // the next call throw.
    lens->GlassSchott[2] = "NO-SUCH-GLASS";
    EXPECT_THROW(mediaIndicesAt(*lens, environment, 2, 0.55f), GlassNotFoundError);
}

TEST(CoatingMedia, DesignWavelengthMediaComeFromTheIndexArrays) {
    const auto lens = foldedDesign();
    lens->IndexWL2[2] = -1.52;
    const MediaIndices media = designMediaIndices(*lens, 2, 2);
    EXPECT_EQ(media.before, 0); // IndexWL2 of surface 1 was never set
    // The expected value is -1.52 rounded to float, so the index arrays hold single precision and
    // are widened on reading.
    EXPECT_EQ(media.after, static_cast<double>(-1.52f));
    EXPECT_EQ(designMediaIndices(*lens, 1, 1).before, 1);
    // The design has only 4 surfaces.
    EXPECT_THROW(designMediaIndices(*lens, 7, 1), IndexOutOfRangeError);
}
