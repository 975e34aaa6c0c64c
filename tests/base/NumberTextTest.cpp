/*
 * Pins down the orvex::numtext rules for reading numbers from text and writing them back.
 * readNumber takes the longest numeric prefix, allowing blanks inside it, while isNumberText
 * demands that the whole text be numeric. generalText and generalTextSingle write up to 15 or 7
 * significant digits, with no zero before the point and, when asked, a leading blank for
 * non-negative values. fixedText, roundTo, labelText and roundHalfEven cover fixed decimals and
 * the two rounding rules, and each table case prints its input when it fails.
 */
#include "base/NumberText.h"
#include "base/Errors.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>

using namespace orvex::numtext;

TEST(NumberText, ReadingRule) {
    struct Case {
        const char* text;
        double value;
    };
    // Blanks may stand between sign, digits, point and exponent. Reading stops at the first
    // character that cannot extend the number, so "12abc" gives 12, "1.2.3" gives 1.2 and text
    // with no digits gives 0. D serves as an exponent marker like E, a trailing bare e is ignored,
    // and an underflowing 1E-400 gives 0.
    const Case cases[] = {
        {"- 1", -1},
        {"12abc", 12},
        {"1E-3", 0.001},
        {"", 0},
        {"abc", 0},
        {" 12 . 5 ", 12.5},
        {".25", 0.25},
        {"-.5", -0.5},
        {"+ 3", 3},
        {"1.2.3", 1.2},
        {"1e", 1},
        {"2D2", 200},
        {"1E+02x", 100},
        {"-", 0},
        {"0.0001", 0.0001},
        {" .5", 0.5},
        {"99999999990", 99999999990.0},
        {"1E-400", 0},
        {"7/8", 7},
    };
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(readNumber(c.text), c.value) << '"' << c.text << '"';
    // Overflow is the one case that throws: 1E400 is beyond the double range.
    EXPECT_THROW(readNumber("1E400"), orvex::OverflowError);
}

TEST(NumberText, WholeTextIsANumber) {
    for (const char* yes : {"12", " -.5 ", "1E-3", "+ 3", "2D2", "0"})
        EXPECT_TRUE(isNumberText(yes)) << '"' << yes << '"';
    // A prefix followed by other text, an exponent marker without digits, or a sign or point alone
    // is not number text, though readNumber still yields a value for several of these.
    for (const char* no : {"", " ", "abc", "12abc", "1E", "-", ".", "1.2.3", "7/8"})
        EXPECT_FALSE(isNumberText(no)) << '"' << no << '"';
}

TEST(NumberText, GeneralTextDouble) {
    struct Case {
        double value;
        const char* withBlank;
        const char* plain;
    };
    // From 1E-05 down and from 1E+15 up the text switches to exponent form with at least two
    // exponent digits, while .0001 and the 15-digit 999999999999999 stay plain.
    const Case cases[] = {
        {0.25, " .25", ".25"},
        {-0.25, "-.25", "-.25"},
        {100, " 100", "100"},
        {-250, "-250", "-250"},
        {12.5, " 12.5", "12.5"},
        {0, " 0", "0"},
        {1.51680004, " 1.51680004", "1.51680004"},
        {0.0001, " .0001", ".0001"},
        {0.00001, " 1E-05", "1E-05"},
        {-0.000015, "-1.5E-05", "-1.5E-05"},
        {1e15, " 1E+15", "1E+15"},
        {999999999999999.0, " 999999999999999", "999999999999999"},
        {99999999990.0, " 99999999990", "99999999990"},
        {1.0 / 3.0, " .333333333333333", ".333333333333333"},
        {2.0 / 3.0, " .666666666666667", ".666666666666667"},
        {1e-100, " 1E-100", "1E-100"},
        // Within a few ulps of the largest double: rounding up would not read back.
        {DBL_MAX, " 1.79769313486231E+308", "1.79769313486231E+308"},
        {-std::nextafter(DBL_MAX, 0.0), "-1.79769313486231E+308", "-1.79769313486231E+308"},
        {1.79769313486231e308, " 1.79769313486231E+308", "1.79769313486231E+308"},
        {1.7976931348623e308, " 1.7976931348623E+308", "1.7976931348623E+308"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(generalText(c.value, true), c.withBlank) << c.value;
        EXPECT_EQ(generalText(c.value, false), c.plain) << c.value;
        // Each blank-led text goes back through readNumber to show it stays within range.
        EXPECT_NO_THROW(readNumber(c.withBlank)) << c.value;
    }
    // fixedText writes DBL_MAX out in full digits, and roundTo at 4 decimals must not overflow on
    // it.
    EXPECT_EQ(fixedText(DBL_MAX, 0).substr(0, 16), "1797693134862310");
    EXPECT_NO_THROW(roundTo(DBL_MAX, 4));
}

TEST(NumberText, GeneralTextSingle) {
    // Single values keep 7 significant digits, so 0.1f prints as .1 and not its double expansion;
    // 10000000 needs exponent form while 9999999 does not.
    EXPECT_EQ(generalTextSingle(0.5875618f), " .5875618");
    EXPECT_EQ(generalTextSingle(0.1f), " .1");
    EXPECT_EQ(generalTextSingle(1.0f / 3.0f, false), ".3333333");
    EXPECT_EQ(generalTextSingle(10000000.0f), " 1E+07");
    EXPECT_EQ(generalTextSingle(9999999.0f), " 9999999");
    EXPECT_EQ(generalTextSingle(-20.0f), "-20");
}

TEST(NumberText, FixedDecimalsRoundHalvesAwayFromZero) {
    struct Case {
        double value;
        int decimals;
        const char* text;
    };
    // Halves round away from zero for both signs, and 2.675, whose nearest double lies just below
    // the half, still gives 2.68. A result that rounds to zero loses its minus sign, as -0.0004
    // shows.
    const Case cases[] = {
        {0.125, 2, "0.13"},
        {-0.125, 2, "-0.13"},
        {2.5, 0, "3"},
        {-2.5, 0, "-3"},
        {2.675, 2, "2.68"},
        {0.25, 3, "0.250"},
        {-1.5, 3, "-1.500"},
        {9.9996, 3, "10.000"},
        {0.0004, 3, "0.000"},
        {-0.0004, 3, "0.000"},
        {0.0005, 3, "0.001"},
        {123456.0, 0, "123456"},
        {1.5168000350784752, 8, "1.51680004"},
        {0, 4, "0.0000"},
        {0.00049, 3, "0.000"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(fixedText(c.value, c.decimals), c.text) << c.value << " to " << c.decimals;
    // roundTo returns the rounded double itself, with the same digits fixedText writes for that
    // value.
    EXPECT_DOUBLE_EQ(roundTo(1.5168000350784752, 8), 1.51680004);
    EXPECT_DOUBLE_EQ(roundTo(-0.0067499, 4), -0.0067);
}

TEST(NumberText, LabelFormat) {
    // labelText writes at most the given decimals, then drops trailing zeros and the zero before
    // the point, keeping the blank for non-negative values; 1234.56789 at 0 decimals gives 1235.
    EXPECT_EQ(labelText(0.25, 3), " .25");
    EXPECT_EQ(labelText(100, 3), " 100");
    EXPECT_EQ(labelText(-500.0000001, 3), "-500");
    EXPECT_EQ(labelText(5.0, 3), " 5");
    EXPECT_EQ(labelText(0.1, 5), " .1");
    EXPECT_EQ(labelText(-0.12345, 3), "-.123");
    EXPECT_EQ(labelText(1234.56789, 0), " 1235");
}

TEST(NumberText, HalvesToEven) {
    // Exact halves go to the even neighbour, 2.5 to 2 and 100.5 to 100, while anything past the
    // half, like 2.51, rounds up.
    EXPECT_EQ(roundHalfEven(2.5), 2);
    EXPECT_EQ(roundHalfEven(3.5), 4);
    EXPECT_EQ(roundHalfEven(-2.5), -2);
    EXPECT_EQ(roundHalfEven(2.51), 3);
    EXPECT_EQ(roundHalfEven(100.5), 100);
    // toSingle narrows a double to float precision.
    EXPECT_FLOAT_EQ(toSingle(0.5875618), 0.58756179f);
}
