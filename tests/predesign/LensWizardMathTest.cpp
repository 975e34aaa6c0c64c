/*
 * Tests the lens wizard's geometry rules. rimSag gives the sag at the rim from a diameter and a
 * radius. lensAxialThickness and airGapBetween turn two rim sags into an axial lens thickness or
 * gap, rounded to four decimals. rearRadius gives the rear face radius from a front radius and a
 * curvature, and checkLensFocus traces a surface set to find EFL, back focus and F-number.
 */
#include "predesign/LensWizardMath.h"

#include "core/Errors.h"
#include "core/LensSystem.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace orvex;
using namespace orvex::predesign;

TEST(LensWizardMath, RimSagOfASphere) {
    // Diameter 20 means a half height of 10. The sag's sign follows the radius.
    EXPECT_NEAR(rimSag(20, 100), 100 - std::sqrt(100.0 * 100 - 10 * 10), 1e-12);
    EXPECT_NEAR(rimSag(20, -100), -(100 - std::sqrt(100.0 * 100 - 10 * 10)), 1e-12);
    // A radius equal to the half height (10) is a hemisphere; anything shorter has no rim and
    // throws.
    EXPECT_NEAR(rimSag(20, 10), 10, 1e-12); // a hemisphere
    EXPECT_THROW(rimSag(20, 9.99), OrvexError);
    EXPECT_THROW(rimSag(20, 0), DivisionByZeroError);
}

TEST(LensWizardMath, ThicknessAndGapRules) {
    struct Case {
        const char* name;
        double front, rear, thickness;
    };
    // With front minus rear sag not negative, the result is the edge value 2 plus that difference:
    // 2 + 0.5 + 0.25 = 2.75. When the difference is negative, the axial value 3 is used instead.
    const Case lenses[] = {
        {"negative lens", -0.3, 0.2, 3},
        {"positive lens", 0.5, -0.25, 2.75},
        {"equal sags: edge thickness", 0.4, 0.4, 2},
        {"sag difference to 4 decimals", 0.123456, 0, 2.1235},
    };
    for (const Case& c : lenses) {
        SCOPED_TRACE(c.name);
        EXPECT_DOUBLE_EQ(lensAxialThickness(c.front, c.rear, 2, 3), c.thickness);
    }
    // The gap is the minimum 1.5 plus front minus rear sag when that is positive: 1.5 + 0.2 = 1.7.
    const Case gaps[] = {
        {"faces part towards the rim", 0.1, 0.3, 1.5},
        {"faces meet at the rim", 0.3, 0.1, 1.7},
        {"parallel faces", 0.3, 0.3, 1.5},
        {"rim contact to 4 decimals", 0.123456, 0, 1.6235},
    };
    for (const Case& c : gaps) {
        SCOPED_TRACE(c.name);
        EXPECT_DOUBLE_EQ(airGapBetween(c.front, c.rear, 1.5), c.thickness);
    }
    // 1/100 - 0.005 = 0.005 gives 200, and 1/30 - 0.01 gives 42.857, rounded to three decimals. A
    // result of 1/100 - 0.01 = 0 means a flat face and throws.
    EXPECT_DOUBLE_EQ(rearRadius(100, 0.005), 200);
    EXPECT_DOUBLE_EQ(rearRadius(30, 0.01), 42.857);
    EXPECT_THROW(rearRadius(0, 0.01), DivisionByZeroError);
    EXPECT_THROW(rearRadius(100, 0.01), DivisionByZeroError); // a flat rear face
}

TEST(LensWizardMath, FocusOfAPlanoConvexLens) {
    // Curved face first, n = 1.5, R = 1000: f = 2000 and the back focus t/n nearer; at height 1 the
    // real ray's spherical aberration is below a micrometre.
    LensWizardSurfaces s;
    s.count = 2;
    s.Radius[1] = 1000;
    s.Radius[2] = kFlatRadius;
    s.Thickness[1] = 6;
    s.IndexWL1[1] = 1.5;
    s.IndexWL1[2] = 1;
    s.SemiDiam1 = 25;
    const LensFocusCheck focus = checkLensFocus(s);
    EXPECT_NEAR(focus.Efl, 2000, 1e-3);
    // Back focus is f less t / n: 2000 - 6 / 1.5 = 1996. The F-number is 2000 / (2 · 25) = 40.
    EXPECT_NEAR(focus.Bfl, 1996, 1e-3);
    EXPECT_NEAR(focus.FNumber, 40, 1e-4);

    s.Radius[1] = 0.5; // the ray at height 1 misses the face
    EXPECT_THROW(checkLensFocus(s), RayFailureError);
}
