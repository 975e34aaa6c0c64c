/*
 * Checks the help topic texts by replaying each topic's list of page operations into a plain model
 * of the printed page. print follows the ops in order. Caption sets the caption, Clear drops the
 * lines so far, Bold and Colour set the style later lines carry, and Line appends a line in that
 * style. Tests then look up lines by exact text or prefix and check their position, boldness and
 * colour. Every topic in the case table opens with a caption, a clear, an empty line, an indented
 * bold black title and another empty line. Optimization has no caption or clear and starts with
 * its banner line.
 */
#include "help/HelpTopics.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

using namespace orvex::help;
using Kind = HelpPageOp::Kind;

namespace {

// A printed line with the style it was printed in; no colour is the page's initial text colour.
struct PageLine {
    std::string text;
    bool bold = false;
    // Stays empty until a Colour op runs, so text in the page's initial colour differs from text
    // explicitly set to black.
    std::optional<HelpColour> colour;
};

struct Page {
    std::optional<std::string> caption;
    // Kept in print order, so differences of indexOf positions count lines.
    std::vector<PageLine> lines;

    // Returns the first exact match, or null when absent. The pointer is valid only while this
    // Page lives; a temporary from print lasts to the end of the full expression.
    const PageLine* find(std::string_view text) const {
        for (const PageLine& l : lines)
            if (l.text == text)
                return &l;
        return nullptr;
    }
    bool contains(std::string_view text) const { return find(text) != nullptr; }
    bool hasLineStartingWith(std::string_view start) const {
        for (const PageLine& l : lines)
            if (l.text.starts_with(start))
                return true;
        return false;
    }
    // Position of the first exact match, or lines.size() when absent, so an i + 1 < size check
    // also fails for a missing line.
    std::size_t indexOf(std::string_view text) const {
        for (std::size_t i = 0; i < lines.size(); ++i)
            if (lines[i].text == text)
                return i;
        return lines.size();
    }
};

// Style starts unbold and uncoloured and carries over every later line until the next Bold or
// Colour op. Clear empties the lines but leaves the style and caption as they were.
Page print(std::string_view key) {
    Page page;
    bool bold = false;
    std::optional<HelpColour> colour;
    const HelpTopicText topic = helpTopicText(key);
    for (const HelpPageOp& op : topic.ops()) {
        switch (op.kind) {
        case Kind::Caption:
            page.caption = op.text;
            break;
        case Kind::Clear:
            page.lines.clear();
            break;
        case Kind::Bold:
            bold = op.bold;
            break;
        case Kind::Colour:
            colour = op.colour;
            break;
        case Kind::Line:
            page.lines.push_back({op.text, bold, colour});
            break;
        }
    }
    return page;
}

// Takes find's result directly, so a missing line (null) fails the check instead of crashing.
bool isHeading(const PageLine* line, HelpColour colour) {
    return line && line->bold && line->colour == colour;
}

// Body text is unbold and explicitly black; a line printed before any Colour op is not body.
bool isBody(const PageLine& line) {
    return !line.bold && line.colour == HelpColour::Black;
}

// Topics that share the Purpose and Preliminaries sections, checked in
// SectionsOfTheAnalysisAndDrawingTopics.
const char* const kAnalysisKeys[] = {"SpotDiagram",
                                     "StandardSpotDiagram",
                                     "MultiSpotDiagram",
                                     "AbSferica",
                                     "FieldCurvature",
                                     "WaveFront",
                                     "Vignetting",
                                     "Layout2D",
                                     "Seidel",
                                     "OPDrayfan",
                                     "DiffractionMTF",
                                     "Diffraction_MTF_VersusField",
                                     "Diffraction_TF_MTF",
                                     "RayFan",
                                     "RealRay"};

} // namespace

TEST(HelpTopicTexts, EveryKeyPrintsItsCaptionAndTitle) {
    struct Case {
        const char* key;
        const char* caption;
        int blanks;
        const char* title;
    };
    const Case cases[] = {
        {"SpotDiagram", "Detailed Spot Diagram Help", 27, "--  THE DETAILED SPOT DIAGRAM WINDOW  -- "},
        {"StandardSpotDiagram", "Standard Spot Diagram Help", 27,
         "--  THE STANDARD SPOT DIAGRAM WINDOW  -- "},
        {"MultiSpotDiagram", "Multi-SpotDiagram Help", 27,
         "--  THE MULTI-SPOT DIAGRAM (through Focus/Field) WINDOW  -- "},
        {"TiltDecenter", "Tilt/Decenter Help", 34, "--  THE  TILT/DECENTER  WINDOW  -- "},
        {"AbSferica", " Spherical Aberration + Coma (O.S.C.)   Help", 32,
         "--  THE SPHERICAL ABERR. + COMA (O.S.C.) WINDOW  -- "},
        {"FieldCurvature", " The Field Curvature (Sag. Tang. and Average)  Help", 32,
         "--  THE FIELD CURVATURE WINDOW  -- "},
        {"WaveFront", " The WaveFront/OPD Fans icon & window.", 32, "--  THE WAVEFRONT WINDOW  -- "},
        {"Vignetting", " The Vignetting Plot icon & window.", 32,
         "--  THE  VIGNETTING/RELATIVE ILLUMINATION  PLOT  WINDOW  -- "},
        {"Layout2D", " The 2 D Layout icon & window.", 32, "--  THE  2 D LAYOUT  WINDOW  -- "},
        {"Seidel", " The Paraxial Analysis icon and window.", 32, "--  THE  PARAXIAL ANALYSIS WINDOW  -- "},
        {"OPDrayfan", " The OPD Curves icon & window.", 32, "--  THE  OPD FAN  WINDOW  -- "},
        {"DiffractionMTF", " The Diffraction MTF icon & window.", 32,
         "--  THE  DIFFRACTION  MTF  WINDOW  -- "},
        {"Diffraction_MTF_VersusField", " The Diffraction  MTF versus Field icon & window.", 32,
         "--  THE  DIFFRACTION  MTF  VERSUS FIELD WINDOW  -- "},
        {"Diffraction_TF_MTF", " The Diffraction Through Focus MTF icon & window.", 32,
         "--  THE  DIFFRACTION Through Focus MTF  WINDOW  -- "},
        {"RayFan", " The Ray-Intercept Plot icon & window.", 32, "--  THE  RAY-INTERCEPT  WINDOW  -- "},
        {"RealRay", " The Real Ray icon & window.", 32, "--  THE  REAL RAY  WINDOW  -- "},
        {"ElementDrawing", " Element Drawing window.", 32, "--  THE  ELEMENT DRAWING WINDOW  -- "},
        {"EnviromentalAnalysis", " Enviromental  Analysis ", 9, "--  ENVIROMENTAL ANALYSIS  -- "},
        {"GhostAnalysis", " Ghost  Analysis  window.", 32, "--  THE  GHOST ANALYSIS  WINDOW  -- "},
        {"ToleranceAnalysisSensitivity", " Tolerance Analysis: SENSITVITY ", 9,
         "--  Tolerance Analysis:  SENSITIVITY  -- "},
        {"CoatingOptimization", " COATING OPTIMIZATION ", 9, "--  COATING OPTIMIZATION  -- "},
    };
    // The key table holds these 21 cases plus Optimization, so a key added to the table without a
    // case here fails the count.
    ASSERT_EQ(std::size(cases) + 1, helpKeyTable().size()); // and "Optimization", below
    for (const Case& c : cases) {
        const HelpTopicText topic = helpTopicText(c.key);
        const std::vector<HelpPageOp>& ops = topic.ops();
        ASSERT_GE(ops.size(), 2u) << c.key;
        // The caption op carries no style of its own: unbold and black.
        EXPECT_EQ(ops[0], (HelpPageOp{Kind::Caption, c.caption, false, HelpColour::Black})) << c.key;
        EXPECT_EQ(ops[1].kind, Kind::Clear) << c.key;
        const Page page = print(c.key);
        ASSERT_GT(page.lines.size(), 15u) << c.key;
        EXPECT_EQ(page.lines[0].text, "") << c.key;
        EXPECT_EQ(page.lines[1].text, std::string(c.blanks, ' ') + c.title) << c.key;
        EXPECT_TRUE(isHeading(&page.lines[1], HelpColour::Black)) << c.key;
        EXPECT_EQ(page.lines[2].text, "") << c.key;
    }
}

TEST(HelpTopicTexts, OptimizationStartsAtTheTopInThePagesOwnStyle) {
    const HelpTopicText topic = helpTopicText("Optimization");
    const std::vector<HelpPageOp>& ops = topic.ops();
    ASSERT_FALSE(ops.empty());
    // The banner is printed as the very first op. No Caption or Clear op appears anywhere in this
    // topic.
    EXPECT_EQ(ops[0], (HelpPageOp{Kind::Line, "-------------------- OPTIMIZATION WINDOW ------------------ ",
                                  false, HelpColour::Black}));
    for (const HelpPageOp& op : ops) {
        EXPECT_NE(op.kind, Kind::Caption);
        EXPECT_NE(op.kind, Kind::Clear);
    }
    const Page page = print("Optimization");
    // No Bold or Colour op precedes the banner, so it prints unbold and with no colour set.
    EXPECT_FALSE(page.lines[0].bold);
    EXPECT_FALSE(page.lines[0].colour.has_value());
    // Each heading is followed, not preceded, by its empty line.
    EXPECT_EQ(page.lines[1].text, "  I.Purpose:");
    for (const char* heading :
         {"  I.Purpose:", "  II.Window Description & usage:", "  OPTIMIZATION CONDITION AREA",
          "  FIELD/WAVELENGTHS AREA", "  OPERANDS AREA"}) {
        // A missing heading gives lines.size(), which the assertion turns into a failure before
        // lines[i] is read.
        const std::size_t i = page.indexOf(heading);
        ASSERT_LT(i + 1, page.lines.size()) << heading;
        EXPECT_TRUE(isHeading(&page.lines[i], HelpColour::Blue)) << heading;
        EXPECT_EQ(page.lines[i + 1].text, "") << heading;
    }
    // The condition-area heading sits two lines below the Window Description heading, with that
    // heading's empty line between them.
    EXPECT_EQ(page.indexOf("  OPTIMIZATION CONDITION AREA"),
              page.indexOf("  II.Window Description & usage:") + 2);
    // Matched by prefix, since these lines go on after the label.
    for (const char* label : {"  - ERROR FUNCTION", "  - RAY DISTRIBUTION", "  - DAMPING FACTOR",
                              "  - ITERATIONS", "    - % Improvement to Continue-", "  - FIELD POINTS SET",
                              "  - WAVELENGTHS", " -DATA GRID ", "  - VARIABLES:", "-OPERANDS GRID ",
                              " -OPERAND LIST- ", "  -OPER. DIFFERENCE", "  - GLASS Optimization"})
        EXPECT_TRUE(page.hasLineStartingWith(label)) << label;
}

TEST(HelpTopicTexts, ToolTopicsPrintEverythingAfterTheTitleAsBody) {
    // In the tool topics only the title is styled; every line from 3 on must be unbold and black.
    for (const char* key : {"EnviromentalAnalysis", "ToleranceAnalysisSensitivity", "CoatingOptimization"}) {
        const Page page = print(key);
        EXPECT_EQ(page.lines[2].text, "") << key;
        for (std::size_t i = 3; i < page.lines.size(); ++i)
            EXPECT_TRUE(isBody(page.lines[i])) << key << " line " << i;
    }
    const Page coating = print("CoatingOptimization");
    for (const char* part : {" -OPTIMIZATION CONDITIONS-", "-OPERANDS", " -OUTPUT TEXT and GRAPHIC-"})
        EXPECT_TRUE(coating.contains(part)) << part;
    // The environmental topic numbers its items, and item 4 starts "4)- ".
    EXPECT_TRUE(print("EnviromentalAnalysis").hasLineStartingWith("4)- "));
}

TEST(HelpTopicTexts, SectionsOfTheAnalysisAndDrawingTopics) {
    // Each analysis topic has blue bold Purpose and Preliminaries headings and the same sentence
    // about the opening page.
    for (const char* key : kAnalysisKeys) {
        const Page page = print(key);
        EXPECT_TRUE(isHeading(page.find("  I.Purpose:"), HelpColour::Blue)) << key;
        EXPECT_TRUE(isHeading(page.find("  II.Preliminaries:"), HelpColour::Blue)) << key;
        EXPECT_TRUE(page.hasLineStartingWith("  the page ORVEX opens to")) << key;
    }
    for (const char* key : {"SpotDiagram", "StandardSpotDiagram"})
        EXPECT_TRUE(isHeading(print(key).find("  III.Window Description:"), HelpColour::Blue)) << key;
    // TiltDecenter's section III heading carries its subject on the same line.
    EXPECT_TRUE(
        isHeading(print("TiltDecenter").find("  III.Window Description:Tilted and/or Decentered Surfaces"),
                  HelpColour::Blue));
    // These two topics have no Preliminaries section, so Window Description is section II.
    for (const char* key : {"ElementDrawing", "GhostAnalysis"}) {
        const Page page = print(key);
        EXPECT_FALSE(page.contains("  II.Preliminaries:")) << key;
        EXPECT_TRUE(isHeading(page.find("  II.Window Description & usage:"), HelpColour::Blue)) << key;
    }
}

TEST(HelpTopicTexts, SubHeadingsAndLabelsInTheirColours) {
    struct Case {
        const char* key;
        const char* line;
        bool bold;
        HelpColour colour;
    };
    // The same heading level is red in some topics and blue or black in others. Labels such as
    // UPDATE: in AbSferica are red without being bold.
    const Case cases[] = {
        {"SpotDiagram", "  A. Referring to the left column of titles:", true, HelpColour::Red},
        {"SpotDiagram", "   D. The scale line at the left in the spot diagram space:  ", true,
         HelpColour::Red},
        {"StandardSpotDiagram", "  D. AutoFocus:", true, HelpColour::Red},
        {"MultiSpotDiagram", "  B. Referring to the right column of titles, and starting from the top:", true,
         HelpColour::Red},
        {"MultiSpotDiagram", "  C. Update Multi Spot:", true, HelpColour::Blue},
        {"MultiSpotDiagram", "  D. AutoFocus:", true, HelpColour::Blue},
        {"TiltDecenter", "  DEC. + TILT and TILT + DEC.: ", true, HelpColour::Blue},
        {"AbSferica", "  B. TRANSVERSAL SPHERICAL ABERRATION:", true, HelpColour::Red},
        {"AbSferica", "  UPDATE:", false, HelpColour::Red},
        {"AbSferica", "  AUTOFOCUS:", false, HelpColour::Red},
        {"AbSferica", "  TEXT:", false, HelpColour::Red},
        {"AbSferica", "  C. COMA [O.S.C.]: ", true, HelpColour::Red},
        {"FieldCurvature", "  A. The table at the upper-left:", true, HelpColour::Red},
        {"FieldCurvature", "  C. The column at the right for setup, alteration, and update:", true,
         HelpColour::Blue},
        {"FieldCurvature", "  Average Field Radius:", true, HelpColour::Black},
        {"FieldCurvature", "  UPDATE:", true, HelpColour::Black},
        {"WaveFront", " B. Referring to the graphs area across the bottom:", true, HelpColour::Red},
        {"WaveFront", " GRID SIZE:", false, HelpColour::Black},
        {"Layout2D", "  A. Referring to the  alteration, and restore area across the top:", true,
         HelpColour::Red},
        {"OPDrayfan", "  A. Referring to the setup, alteration, and update area at the left:", true,
         HelpColour::Red},
        {"DiffractionMTF", "  A. Referring to the setup and update area :", true, HelpColour::Red},
        {"Diffraction_TF_MTF", "  B. Referring to the graphs area:", true, HelpColour::Red},
        {"RayFan", "  A. Referring to the setup, alteration, and update area across the top:", true,
         HelpColour::Blue},
        {"RealRay", "  B. Referring to the large table area across the bottom:", true, HelpColour::Blue},
    };
    for (const Case& c : cases) {
        const Page page = print(c.key);
        const PageLine* line = page.find(c.line);
        ASSERT_NE(line, nullptr) << c.key << ": " << c.line;
        EXPECT_EQ(line->bold, c.bold) << c.key << ": " << c.line;
        EXPECT_EQ(line->colour, c.colour) << c.key << ": " << c.line;
    }

    // TiltDecenter, Seidel, ElementDrawing and GhostAnalysis use no red at all.
    for (const PageLine& line : print("TiltDecenter").lines)
        EXPECT_NE(line.colour, HelpColour::Red) << line.text;
    const Page vignetting = print("Vignetting");
    // Everything after Vignetting's Window Description heading prints as plain black body text.
    for (std::size_t i = vignetting.indexOf("  III.Window Description & usage:") + 1;
         i < vignetting.lines.size(); ++i)
        EXPECT_TRUE(isBody(vignetting.lines[i])) << vignetting.lines[i].text;
    for (const char* key : {"Seidel", "ElementDrawing", "GhostAnalysis"})
        for (const PageLine& line : print(key).lines)
            EXPECT_NE(line.colour, HelpColour::Red) << key << ": " << line.text;
}

TEST(HelpTopicTexts, QuotedLinesPrintWhole) {
    // Both lines are checked by exact match, so a line cut short or run into the next fails.
    const std::string fieldSelection =
        "  FIELD SELECTION:  Choose among the On-axis or the other off-axis Fields.";
    const std::string defocus =
        "  DEFOCUS +/-:  The numeral listed is the setup defocus value and may be edited as desired.";
    EXPECT_TRUE(print("SpotDiagram").hasLineStartingWith("  ZOOM:  Enter a value in the box"));
    for (const char* key : {"SpotDiagram", "StandardSpotDiagram", "MultiSpotDiagram"})
        EXPECT_TRUE(print(key).contains("  Enter zero  for a flat field surface.")) << key;
    EXPECT_TRUE(print("StandardSpotDiagram").hasLineStartingWith("  SHOW SCALE:  "));
    // The standard spot diagram topic has no line starting with a B. sub-heading.
    EXPECT_FALSE(print("StandardSpotDiagram").hasLineStartingWith("  B. "));

    const Page mtf = print("DiffractionMTF");
    const Page throughFocus = print("Diffraction_TF_MTF");
    const Page versusField = print("Diffraction_MTF_VersusField");
    EXPECT_TRUE(mtf.contains(fieldSelection));
    EXPECT_FALSE(mtf.contains(defocus));
    EXPECT_TRUE(throughFocus.contains(fieldSelection));
    // In the through-focus topic the field selection line comes three lines after the defocus
    // line. The plain MTF topic has only field selection, and the versus-field topic has neither.
    EXPECT_EQ(throughFocus.indexOf(fieldSelection), throughFocus.indexOf(defocus) + 3);
    EXPECT_FALSE(versusField.contains(fieldSelection));
    EXPECT_FALSE(versusField.contains(defocus));
    EXPECT_TRUE(versusField.contains("  ENTER FREQUENCY 1,2,3:"));

    EXPECT_TRUE(print("RayFan").contains("  AUTOFOCUS"));
    EXPECT_TRUE(print("Layout2D").contains("  DRAW TO LAST SURFCACE ONLY"));
    EXPECT_TRUE(print("GhostAnalysis").contains(" -Ghost Analysis Tabular."));
    EXPECT_TRUE(print("Seidel").contains(
        "  PARAXIAL SETUP, PARAX. RAY-TRACE, SEIDEL Coeff., TRANSVERSAL Ab., and LONGITUDINAL Ab.:"));
}

TEST(HelpTopicTexts, ElementDrawingSaysTheVolumeHoldsForEverySurfaceType) {
    // The mirror's volume takes the face's conic constant and aspheric terms: the topic must not tell the
    // user that only plano and spherical faces give a true volume.
    std::string text;
    // Joins the lines with blanks so a phrase split across two printed lines is still found.
    for (const PageLine& line : print("ElementDrawing").lines)
        text += line.text + " ";
    EXPECT_EQ(text.find("accurate only"), std::string::npos);
    // All four face kinds must be named in the topic.
    for (const char* kind : {"plano,", "spherical,", "conic", "aspheric"})
        EXPECT_NE(text.find(kind), std::string::npos) << kind;
}
