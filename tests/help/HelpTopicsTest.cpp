/*
 * Checks the help-topic lookup and the recorder that turns a topic into page operations. Keys are
 * found in helpKeyTable by exact text, and an unmatched key or a key without a topic gives an
 * empty operation list. The layout methods of HelpTopicText expand into a flat list of Caption,
 * Clear, Line, Bold and Colour operations, and that list is compared in full.
 */
#include "help/HelpTopics.h"

#include <gtest/gtest.h>

using namespace orvex::help;
using Kind = HelpPageOp::Kind;

TEST(HelpTopics, KeysAreComparedExactlyInTableOrder) {
    // The first and last keys pin the table's order, because the cases below address entries by
    // their index in that order.
    const auto& table = helpKeyTable();
    EXPECT_EQ(table.front().key, "SpotDiagram");
    EXPECT_EQ(table.back().key, "CoatingOptimization");
    struct Case {
        const char* key;
        int index; // -1: no topic
    };
    // The misspelt "EnviromentalAnalysis" is the stored key, so the correct spelling finds
    // nothing; changes of case or a trailing space also miss, so there is no loose matching.
    const Case cases[] = {
        {"SpotDiagram", 0},
        {"StandardSpotDiagram", 1},
        {"AbSferica", 4},
        {"OPDrayfan", 10},
        {"Diffraction_MTF_VersusField", 12},
        {"EnviromentalAnalysis", 17},
        {"ToleranceAnalysisSensitivity", 19},
        {"Optimization", 20},
        {"spotdiagram", -1},
        {"SpotDiagram ", -1},
        {"EnvironmentalAnalysis", -1},
        {"", -1},
    };
    for (const Case& k : cases) {
        const HelpKey* found = findHelpKey(k.key);
        if (k.index < 0) {
            EXPECT_EQ(found, nullptr) << '"' << k.key << '"';
        } else {
            // The check compares addresses, so findHelpKey must return a pointer into the table
            // itself, not to a copy of the entry.
            EXPECT_EQ(found, &table[static_cast<std::size_t>(k.index)]) << k.key;
        }
    }
}

TEST(HelpTopics, AnUnmatchedKeyOrAnUnwrittenTopicPrintsNothing) {
    EXPECT_TRUE(helpTopicText("NoSuchWindow").ops().empty());
    EXPECT_TRUE(helpTopicText("").ops().empty());
    for (const HelpKey& k : helpKeyTable()) {
        // A table entry may have a key but a null topic; such a key must still print nothing
        // rather than fail.
        if (!k.topic) {
            EXPECT_TRUE(helpTopicText(k.key).ops().empty()) << k.key;
        }
    }
}

// Traced against the expected list: begin emits Caption then Clear. Title emits an empty line,
// bold on, black, and the text after 27 spaces between "--  " and "  -- ". Section emits an empty
// line, bold, blue and the text, then black and bold off. Subheading does the same, in red unless
// a colour is given.
TEST(HelpTopics, CommonLayoutPutsTheEmptyLineBeforeEachChangeOfStyle) {
    HelpTopicText t;
    t.begin("Detailed Spot Diagram Help");
    t.title(27, "THE DETAILED SPOT DIAGRAM WINDOW");
    t.section("  I.Purpose:");
    t.line("  body");
    t.subheading("   A. Field:");
    t.subheading("   B. Zoom:", HelpColour::Blue);

    // Every Line operation carries bold false and Black, because weight and colour are held only
    // in the separate Bold and Colour operations; a printer has to apply them in list order.
    const std::vector<HelpPageOp> expected{
        {Kind::Caption, "Detailed Spot Diagram Help", false, HelpColour::Black},
        {Kind::Clear, "", false, HelpColour::Black},
        {Kind::Line, "", false, HelpColour::Black},
        {Kind::Bold, "", true, HelpColour::Black},
        {Kind::Colour, "", false, HelpColour::Black},
        {Kind::Line, std::string(27, ' ') + "--  THE DETAILED SPOT DIAGRAM WINDOW  -- ", false,
         HelpColour::Black},
        {Kind::Line, "", false, HelpColour::Black},
        {Kind::Bold, "", true, HelpColour::Black},
        {Kind::Colour, "", false, HelpColour::Blue},
        {Kind::Line, "  I.Purpose:", false, HelpColour::Black},
        {Kind::Colour, "", false, HelpColour::Black},
        {Kind::Bold, "", false, HelpColour::Black},
        {Kind::Line, "  body", false, HelpColour::Black},
        {Kind::Line, "", false, HelpColour::Black},
        {Kind::Bold, "", true, HelpColour::Black},
        {Kind::Colour, "", false, HelpColour::Red},
        {Kind::Line, "   A. Field:", false, HelpColour::Black},
        {Kind::Colour, "", false, HelpColour::Black},
        {Kind::Bold, "", false, HelpColour::Black},
        {Kind::Line, "", false, HelpColour::Black},
        {Kind::Bold, "", true, HelpColour::Black},
        {Kind::Colour, "", false, HelpColour::Blue},
        {Kind::Line, "   B. Zoom:", false, HelpColour::Black},
        {Kind::Colour, "", false, HelpColour::Black},
        {Kind::Bold, "", false, HelpColour::Black},
    };
    EXPECT_EQ(t.ops(), expected);
}
