/*
 * Checks computeLateralColour, which takes a lens, its paraxial data and settings holding the
 * image distance and the full-field text, and returns a lateral colour value per field step (index
 * 0 on axis, 10 at full field), the shortest and longest wavelength slots, the table heading and
 * rows, and a valid flag with a status. The cases compare the result with the thin-lens value y /
 * V, list a finite object's steps relative to the axis step, and cover one wavelength, equal
 * wavelengths and a failed trace.
 */
#include "analysis/geometric/LateralColour.h"
#include "base/NumberText.h"

#include "GeometricDesigns.h"
#include "support/MirrorDesigns.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace orvex;
using namespace orvex::geometric_designs;

namespace {

constexpr double kPi = 3.14159265358979;

// Settings with the image plane at bfl; the full-field text defaults to "5", which labels the
// rows.
LateralColourSettings imageAt(double bfl, std::string fieldText = "5") {
    LateralColourSettings s;
    s.actualBflMm = bfl;
    s.fullFieldText = std::move(fieldText);
    return s;
}

} // namespace

TEST(LateralColour, ThinSingletWithAStopInFrontShowsItsChiefRayHeightOverV) {
    // A chief ray crossing a thin lens at height y is deviated by y / f, its colours spread by y / (f V); at
    // the focal plane the blue and red intercepts are y / V apart, the blue one nearer the axis.
    const LensSystem lens = bk7Singlet(0.2, 5);
    LensSystem field = lens;
    field.FieldY4 = 5;
    ParaxialData paraxial;
    // With the pupil 50 mm ahead, the full-field chief ray meets the lens at 50 tan 5 deg, about
    // 4.37 mm, so the expected colour is about 4.37 / 64.17, near 0.068 mm.
    paraxial.EntrancePupil = 50;
    const LateralColourResult r = computeLateralColour(field, paraxial, imageAt(100));
    ASSERT_TRUE(r.valid) << r.status;
    EXPECT_EQ(r.shortPosition, 2);
    EXPECT_EQ(r.longPosition, 3);
    const double y = 50 * std::tan(5 * kPi / 180);
    EXPECT_NEAR(r.LateralColour[10], -y / 64.17, 0.05 * y / 64.17);
    // The spread grows linearly with field, so step 5 carries half of step 10.
    EXPECT_NEAR(r.LateralColour[5], r.LateralColour[10] / 2, 0.05 * std::fabs(r.LateralColour[10]));
    EXPECT_NEAR(r.LateralColour[0], 0, 0.01 * std::fabs(r.LateralColour[10]));
    EXPECT_DOUBLE_EQ(r.maxLateral, std::fabs(r.LateralColour[10]));
    EXPECT_EQ(r.heading, "FIELD                     LATERAL COLOR");
    EXPECT_EQ(r.rows[10].field, "5.000");
    // Eleven steps share the 5 degree field, so step 3 is labelled 3 x 0.5 = 1.5.
    EXPECT_EQ(r.rows[3].field, "1.500");
    EXPECT_EQ(r.rows[10].value, numtext::fixedText(r.LateralColour[10], 6));
}

TEST(LateralColour, FiniteObjectListsTheColourFromTheAxisStep) {
    LensSystem lens = bk7Singlet(0.2, 5);
    lens.ObjectDistance = 1000;
    lens.ObjectHeight = 50;
    ParaxialData paraxial;
    paraxial.EntrancePupil = 50;
    // The settings carry 111 mm here instead of 100 because the image of an object 1000 mm away
    // lies further back.
    const LateralColourResult r = computeLateralColour(lens, paraxial, imageAt(111));
    ASSERT_TRUE(r.valid) << r.status;
    EXPECT_TRUE(r.finiteObject);
    EXPECT_EQ(r.heading, "OBJECT HEIGHT              LATERAL COLOR");
    EXPECT_EQ(r.rows[10].field, "50.00");
    EXPECT_EQ(r.rows[1].value, numtext::fixedText(r.LateralColour[1] - r.LateralColour[0], 6));
    EXPECT_NE(r.LateralColour[0], 0); // traced at a hundredth of the object height
}

TEST(LateralColour, OneWavelengthIsMonochromatic) {
    const LensSystem lens = test_designs::mirror(-1000, 0, 50);
    const LateralColourResult r = computeLateralColour(lens, ParaxialData{}, imageAt(-500));
    EXPECT_TRUE(r.monochromatic);
    EXPECT_EQ(r.shortestWL, lens.WL[1]);
    EXPECT_EQ(r.longestWL, lens.WL[1]);
}

TEST(LateralColour, MirrorHasNoneAndEqualWavelengthsTakeTheFirst) {
    LensSystem lens = test_designs::mirror(-1000, 0, 50);
    // Both added wavelengths are equal and shorter than slot 1; the shortest is reported at slot
    // 2, the first of the pair.
    test_designs::addWavelength(lens, 2, 0.4861f, 0xFF);
    test_designs::addWavelength(lens, 3, 0.4861f, 0xFF00);
    lens.FieldY4 = 0.5;
    const LateralColourResult r = computeLateralColour(lens, ParaxialData{}, imageAt(-500));
    ASSERT_TRUE(r.valid) << r.status;
    EXPECT_EQ(r.shortPosition, 2);
    EXPECT_EQ(r.longPosition, 1);
    EXPECT_EQ(r.maxLateral, 0);
}

TEST(LateralColour, ARayThatFailsGivesNoResult) {
    LensSystem lens = bk7Singlet(0.2, 5);
    // An 80 degree field from a pupil 200 mm ahead is chosen so the trace fails; only an invalid
    // result with some status is required.
    lens.FieldY4 = 80;
    ParaxialData paraxial;
    paraxial.EntrancePupil = 200;
    const LateralColourResult r = computeLateralColour(lens, paraxial, imageAt(100));
    EXPECT_FALSE(r.valid);
    EXPECT_FALSE(r.status.empty());
}
