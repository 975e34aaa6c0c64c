/*
 * Builds shared pieces of help topics by appending lines and style switches to a HelpTopicText.
 * body splits text at newlines. item adds a blank line and the label in the chosen style, then
 * hands the explanation to body. The other items are item calls with stock wording into which a
 * few words are spliced, and preliminaries writes a fixed section.
 */
#include "help/HelpTopicParts.h"

#include <algorithm>

namespace orvex::help {

namespace {

std::string_view withoutLeadingNewline(std::string_view text) {
    if (text.starts_with('\n'))
        text.remove_prefix(1);
    return text;
}

} // namespace

void body(HelpTopicText& t, std::string_view text) {
    text = withoutLeadingNewline(text);
    // Each pass prints up to the next newline; the last piece, found with npos, is printed whole,
    // so "a\nb\n" gives the lines a, b and an empty one, and empty text still gives one empty
    // line.
    for (;;) {
        const std::size_t end = text.find('\n');
        t.line(text.substr(0, end));
        if (end == std::string_view::npos)
            return;
        text.remove_prefix(end + 1);
    }
}

void item(HelpTopicText& t, std::string_view label, std::string_view text, Label placement) {
    t.line();
    switch (placement) {
    case Label::OwnLine:
        t.line(label);
        break;
    case Label::OwnLineBold:
        // The style switch is undone after the label, so the explanation is printed in the plain
        // style.
        t.bold(true);
        t.line(label);
        t.bold(false);
        break;
    case Label::OwnLineRed:
        t.colour(HelpColour::Red);
        t.line(label);
        t.colour(HelpColour::Black);
        break;
    case Label::StartsFirstLine: {
        text = withoutLeadingNewline(text);
        const std::size_t end = text.find('\n');
        std::string_view first = text.substr(0, end);
        // On a line of only blanks find_first_not_of gives npos, and min turns that into the full
        // length, leaving first empty.
        first.remove_prefix(std::min(first.find_first_not_of(' '), first.size()));
        t.line(std::string(label) + "  " + std::string(first));
        if (end == std::string_view::npos)
            return;
        // The rest keeps its leading newline, which body then drops, so the text's second line
        // starts the second printed line.
        text = text.substr(end);
        break;
    }
    }
    body(t, text);
}

void preliminaries(HelpTopicText& t) {
    t.section("  II.Preliminaries:");
    body(t, R"(
  The results of this window are computed from the data of the main entry page (the lens data window,
  the page ORVEX opens to) and of the Wave Lengths Selection window. The user supplies these data when
  creating a new design, or they come with an existing design opened from the ORVEX files.)");
}

// With followers "graphs follow" the item ends "...; the graphs follow the actual value."
void backFocusItem(HelpTopicText& t, std::string_view label, std::string_view followers, Label placement) {
    item(t, label,
         R"(
  The reference back focal length locates the paraxial focus,
  measured from the last surface. The best focus often lies elsewhere, so the default value in the
  Actual B.F.L. box may be edited; the )" +
             std::string(followers) + " the actual value.",
         placement);
}

void fieldCurvatureItem(HelpTopicText& t, std::string_view label, std::string_view shape, Label placement,
                        bool sayWhereTheWindowOpens) {
    item(t, label,
         "  Ignoring the radius of a bowl-shaped image field may alter the shape of the " +
             std::string(shape) +
             R"(.
  A good candidate is the radius that the Field Curvature window lists for the fourth half-field angle
  from the top)" +
             (sayWhereTheWindowOpens ? " (the window opens from the main entry page)." : "."),
         placement);
}

void wavelengthChoiceItem(HelpTopicText& t, std::string_view label, std::string_view display,
                          Label placement) {
    item(t, label,
         R"(
  One option for each wavelength chosen in the Wave Lengths Selection window, marked WL 1 through WL 6;
  the )" + std::string(display) +
             " shows the wavelength picked.",
         placement);
}

std::string autofocusText(FocusCriterion criterion) {
    std::string text = "  The button adjusts the image distance to optimise the performance of the design. "
                       "Its criterion is\n";
    switch (criterion) {
    case FocusCriterion::SpotAllWavelengths:
        return text +
               R"(  a real spot size: the minimum RMS spot size for an on-axis object point, computed over all the
  selected wavelengths.)";
    case FocusCriterion::SpotWavelength1:
        return text +
               "  a real spot size: the minimum RMS spot size for an on-axis object point, in wavelength 1.";
    case FocusCriterion::SpotOnAxis:
        return text + "  a real spot size: the minimum RMS spot size for an on-axis object point.";
    case FocusCriterion::WavefrontOnAxis:
        // The wavefront case breaks out of the switch, so it, and any value not listed, gets the
        // OPD sentence below.
        break;
    }
    return text + "  a real wavefront: the minimum RMS OPD for an on-axis object point.";
}

void autofocusItem(HelpTopicText& t, std::string_view label, FocusCriterion criterion, Label placement) {
    item(t, label, autofocusText(criterion), placement);
}

} // namespace orvex::help
