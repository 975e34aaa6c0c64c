#pragma once
#include "help/HelpTopics.h"

#include <string>
#include <string_view>

namespace orvex::help {

/// Prints the text's lines in the current style, one line per '\n'-separated piece; a newline at the
/// very start is skipped, so that a raw string can begin on the line after its opening quote.
void body(HelpTopicText& t, std::string_view text);

/// Where an item's label stands.
enum class Label {
    OwnLine,        ///< on a line of its own in the body style, the explanation below it
    OwnLineBold,    ///< on a line of its own, bold
    OwnLineRed,     ///< on a line of its own, red
    StartsFirstLine ///< at the start of the explanation's first line, followed by two blanks
};

/// An empty line, then the label and the explanation `text` (lines as for body()). When the label
/// starts the first line, that line's own leading blanks give way to it.
void item(HelpTopicText& t, std::string_view label, std::string_view text, Label placement = Label::OwnLine);

/// The section "  II.Preliminaries:" of the analysis windows: where their data come from.
void preliminaries(HelpTopicText& t);

/// The item of the reference and actual back focal length boxes; `followers` names what follows
/// the actual value, with its verb ("graphs follow").
void backFocusItem(HelpTopicText& t, std::string_view label, std::string_view followers,
                   Label placement = Label::OwnLine);

/// The item of the field curvature radius box; `shape` is what an ignored radius distorts ("spot",
/// "graph"); `sayWhereTheWindowOpens` adds that the Field Curvature window opens from the main entry
/// page.
void fieldCurvatureItem(HelpTopicText& t, std::string_view label, std::string_view shape,
                        Label placement = Label::OwnLine, bool sayWhereTheWindowOpens = false);

/// The item of the wavelength options "WL 1" to "WL 6"; `display` is what shows the picked one.
void wavelengthChoiceItem(HelpTopicText& t, std::string_view label, std::string_view display,
                          Label placement = Label::OwnLine);

/// What the AutoFocus button of a window minimises.
enum class FocusCriterion {
    SpotAllWavelengths, ///< RMS spot size on axis over the selected wavelengths
    SpotWavelength1,    ///< RMS spot size on axis in wavelength 1
    SpotOnAxis,         ///< RMS spot size on axis
    WavefrontOnAxis     ///< RMS OPD on axis
};

/// The explanation of the AutoFocus button, as text for body().
std::string autofocusText(FocusCriterion criterion);

/// The item of the AutoFocus button.
void autofocusItem(HelpTopicText& t, std::string_view label, FocusCriterion criterion,
                   Label placement = Label::OwnLine);

} // namespace orvex::help
