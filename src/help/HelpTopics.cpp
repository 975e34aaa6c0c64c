/*
 * Records a help page as a list of operations rather than drawing it: each HelpTopicText method
 * appends an op carrying only the field its kind uses, and begin, title, section and subheading
 * are fixed sequences of those ops. A fixed table maps 22 keys to the functions that build their
 * topics. helpTopicText looks a key up and returns that topic, or an empty HelpTopicText when the
 * key is unknown.
 */
#include "help/HelpTopics.h"

#include "help/HelpTopicTexts.h"

#include <algorithm>

namespace orvex::help {

void HelpTopicText::caption(std::string_view text) {
    m_ops.push_back({HelpPageOp::Kind::Caption, std::string(text), false, HelpColour::Black});
}

void HelpTopicText::clear() {
    m_ops.push_back({HelpPageOp::Kind::Clear, {}, false, HelpColour::Black});
}

void HelpTopicText::bold(bool on) {
    m_ops.push_back({HelpPageOp::Kind::Bold, {}, on, HelpColour::Black});
}

void HelpTopicText::colour(HelpColour colour) {
    m_ops.push_back({HelpPageOp::Kind::Colour, {}, false, colour});
}

void HelpTopicText::line(std::string_view text) {
    m_ops.push_back({HelpPageOp::Kind::Line, std::string(text), false, HelpColour::Black});
}

void HelpTopicText::begin(std::string_view captionText) {
    caption(captionText);
    clear();
}

void HelpTopicText::title(int blanks, std::string_view titleText) {
    line();
    bold(true);
    colour(HelpColour::Black);
    // Negative blanks count as none; title(2, "Seidel") gives the line "  --  Seidel  -- ". Bold
    // is not switched off here, so the lines after a title stay bold until the topic turns it off.
    line(std::string(static_cast<std::size_t>(std::max(0, blanks)), ' ') + "--  " + std::string(titleText) +
         "  -- ");
}

void HelpTopicText::section(std::string_view heading) {
    subheading(heading, HelpColour::Blue);
}

void HelpTopicText::subheading(std::string_view text, HelpColour colour) {
    line();
    bold(true);
    this->colour(colour);
    line(text);
    // Colour and bold are put back after the heading, so the text that follows is plain black.
    this->colour(HelpColour::Black);
    bold(false);
}

const std::array<HelpKey, 22>& helpKeyTable() {
    static const std::array<HelpKey, 22> table{{
        {"SpotDiagram", GuidaSpotDiagram},
        {"StandardSpotDiagram", GuidaStandardSpotDiagram},
        {"MultiSpotDiagram", GuidaMultiSpotDiagram},
        {"TiltDecenter", GuidaTiltDecenter},
        {"AbSferica", GuidaAbSferica},
        {"FieldCurvature", GuidaFieldCurvature},
        {"WaveFront", GuidaWaveFront},
        {"Vignetting", GuidaVignetting},
        {"Layout2D", GuidaLayout2D},
        {"Seidel", GuidaSeidel},
        {"OPDrayfan", GuidaOPDrayfan},
        {"DiffractionMTF", GuidaDiffractionMTF},
        {"Diffraction_MTF_VersusField", GuidaDiffractionMTFVersusField},
        {"Diffraction_TF_MTF", GuidaDiffractionTFMTF},
        {"RayFan", GuidaRayFan},
        {"RealRay", GuidaRealRay},
        {"ElementDrawing", GuidaElementDrawing},
        {"EnviromentalAnalysis", GuidaEnviromentalAnalysis},
        {"GhostAnalysis", GuidaGhostAnalysis},
        {"ToleranceAnalysisSensitivity", ToleranceAnalysisSensitivity},
        {"Optimization", GuidaOptimization},
        {"CoatingOptimization", GuidaCoatingOptimization},
    }};
    return table;
}

const HelpKey* findHelpKey(std::string_view key) {
    const auto& table = helpKeyTable();
    // A linear search for an exact, case-sensitive match; the first matching entry is returned.
    const auto found =
        std::find_if(table.begin(), table.end(), [&](const HelpKey& k) { return k.key == key; });
    return found == table.end() ? nullptr : &*found;
}

HelpTopicText helpTopicText(std::string_view key) {
    const HelpKey* found = findHelpKey(key);
    // A key whose entry has no topic function also yields an empty topic.
    return found && found->topic ? found->topic() : HelpTopicText();
}

} // namespace orvex::help
