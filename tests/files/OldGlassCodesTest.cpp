/*
 * Checks the two conversions from old numeric glass codes to catalog names. A code is replaced
 * only when it is written as a plain decimal number from 1 to the table's last entry. Leading
 * zeros or spaces, fractions, zero, names and numbers past the end are left exactly as written. A
 * second test checks that every converted name is a glass in its catalog table.
 */
#include "files/OldGlassCodes.h"
#include "glass/CatalogTable.h"
#include "glass/GlassCatalogs.h"

#include <gtest/gtest.h>

#include <string>

using namespace orvex;
using namespace orvex::files;

namespace {

// Runs one conversion on a fresh GlassRegisters and returns the GlassName it leaves behind.
std::string converted(void (*convert)(glass::GlassRegisters&), const std::string& text) {
    glass::GlassRegisters regs;
    regs.GlassName = text;
    convert(regs);
    return regs.GlassName;
}

} // namespace

TEST(OldGlassCodes, NumbersBecomeNamesAndAnythingElseStays) {
    struct Case {
        void (*convert)(glass::GlassRegisters&);
        const char* in;
        const char* out;
    };
    const Case cases[] = {
        {SchottNameFromOldCode, "1", "BAF3"},    {SchottNameFromOldCode, "36", "BK7"},
        {SchottNameFromOldCode, "200", "ZKN7"},  {SchottNameFromOldCode, "201", "201"},
        {SchottNameFromOldCode, "036", "036"},   {SchottNameFromOldCode, " 36", " 36"},
        {SchottNameFromOldCode, "36.5", "36.5"}, {SchottNameFromOldCode, "0", "0"},
        {SchottNameFromOldCode, "BK7", "BK7"},   {OharaNameFromOldCode, "1", "S-BAH10"},
        {OharaNameFromOldCode, "93", "S-YGH51"}, {OharaNameFromOldCode, "94", "BAH32"},
        {OharaNameFromOldCode, "111", "LAM61"},  {OharaNameFromOldCode, "112", "112"},
        {OharaNameFromOldCode, "BK7", "BK7"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(converted(c.convert, c.in), c.out) << c.in;
}

TEST(OldGlassCodes, EveryOldNameIsAGlassOfTheCatalogs) {
    // 1 to 200 for Schott and 1 to 111 for Ohara. These are the last codes the first test
    // converts, just below the first ones it leaves alone, 201 and 112.
    for (int k = 1; k <= 200; ++k) {
        const std::string name = converted(SchottNameFromOldCode, std::to_string(k));
        EXPECT_NE(glass::findGlass(glass::schottTable(), name), nullptr) << k << " " << name;
    }
    for (int k = 1; k <= 111; ++k) {
        const std::string name = converted(OharaNameFromOldCode, std::to_string(k));
        EXPECT_NE(glass::findGlass(glass::oharaTable(), name), nullptr) << k << " " << name;
    }
}
