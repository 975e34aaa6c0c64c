/*
 * Checks the pure helpers that turn a typed answer into a scale factor. scaleFactorFromAnswer
 * reads a leading number and takes its magnitude, and it gives 0 for a blank, non-numeric or
 * cancelled answer. focalScaleFactor divides the typed focal length by the current one, and
 * focalLengthDefault supplies the prompt's starting text.
 */
#include "shell/ScaleCommands.h"

#include "base/Errors.h"
#include "base/NumberText.h"

#include <gtest/gtest.h>

using namespace orvex;
using namespace orvex::shell;

TEST(ScaleCommands, ScaleFactorFromAnswer) {
    const struct {
        std::optional<std::string> answer;
        float factor;
    } cases[] = {
        {"2", 2.0f}, {"-2", 2.0f},         {" 1.5 ", 1.5f}, {"0", 0.0f},  {"abc", 0.0f},
        {"", 0.0f},  {std::nullopt, 0.0f}, {"0.1", 0.1f},   {"3x", 3.0f},
    };
    for (const auto& c : cases)
        EXPECT_EQ(scaleFactorFromAnswer(c.answer), c.factor) << (c.answer ? *c.answer : "<cancel>");
    // 1E+39 lies beyond single-precision range, so narrowing it to float raises OverflowError
    // instead of giving infinity.
    EXPECT_THROW(scaleFactorFromAnswer(std::string("1E+39")), OverflowError);
}

TEST(ScaleCommands, MakeFocalDefaultIsTheFocalLengthInFullPrecision) {
    EXPECT_EQ(focalLengthDefault(1000), "1000");
    EXPECT_EQ(focalLengthDefault(-1234.56789012345), "-1234.56789012345");
    const double efl = 812.345678901234;
    // The default text carries every significant digit, so accepting it unchanged divides the
    // focal length by itself and gives exactly 1.
    EXPECT_EQ(focalScaleFactor(focalLengthDefault(efl), efl), 1.0f);
}

TEST(ScaleCommands, MakeFocalFactor) {
    EXPECT_EQ(focalScaleFactor(std::string("2000"), 1000), 2.0f);
    // -500 / -1000 = 0.5, because the signs cancel.
    EXPECT_EQ(focalScaleFactor(std::string("-500"), -1000), 0.5f);
    EXPECT_EQ(focalScaleFactor(std::string("0"), 1000), 0.0f);
    EXPECT_EQ(focalScaleFactor(std::string("abc"), 1000), 0.0f);
    EXPECT_EQ(focalScaleFactor(std::string("1000"), 3), numtext::toSingle(1000.0 / 3));
    // Unlike scaleFactorFromAnswer, this helper throws BadNumberError on a cancelled or blank
    // answer, and it throws DivisionByZeroError when the current focal length is 0.
    EXPECT_THROW(focalScaleFactor(std::nullopt, 1000), BadNumberError);
    EXPECT_THROW(focalScaleFactor(std::string("  "), 1000), BadNumberError);
    EXPECT_THROW(focalScaleFactor(std::string("100"), 0), DivisionByZeroError);
}
