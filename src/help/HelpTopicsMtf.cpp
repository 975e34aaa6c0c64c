/*
 * Builds the three diffraction MTF help topics from two local builders that take an MtfWindow
 * value and use it to choose the parts where the windows differ. Each topic calls begin and title,
 * then purposeAndPreliminaries, then one line about the window's areas, then setupItems and
 * graphsArea. The last two must be passed the same MtfWindow value, or the page would mix the
 * texts of two windows. Text common to the three windows is written once in the builders, so
 * editing it changes all three topics together.
 */
#include "help/HelpTopicParts.h"
#include "help/HelpTopicTexts.h"

namespace orvex::help {

namespace {

// The three enumerators name the windows these topics describe. The builders branch only on these
// values.
enum class MtfWindow { Frequency, ThroughFocus, VersusField };

void purposeAndPreliminaries(HelpTopicText& t, std::string_view purpose) {
    t.section("  I.Purpose:");
    body(t, purpose);
    preliminaries(t);
    t.section("  III.Window Description & usage:");
}

void setupItems(HelpTopicText& t, MtfWindow window) {
    t.subheading("  A. Referring to the setup and update area :");
    wavelengthChoiceItem(t, "  W.LENGTH SEL.:", "graph");
    item(t, "  SAMPLING:", R"(
  The density of the graph, with the options 32x32 through 256x256. The graph adopts it; whether a graph
  can be presented at all may depend on it, and denser graphs may take significantly more time.)");
    backFocusItem(t, "  REFER. B.F.L. and ACTUAL B.F.L.:", "graphs follow");
    // This is the only fieldCurvatureItem call that passes Label::OwnLine and a final true.
    // GuidaWaveFront leaves both at their defaults.
    fieldCurvatureItem(t, "  FIELD CURV. RAD:", "graphs", Label::OwnLine, true);
    t.line("  Editing the radius may improve some graphs.");
    // Frequency and ThroughFocus each add an empty line, a FIELD SELECTION line and a frequency
    // item. For example, ThroughFocus records: an empty line, the DEFOCUS line, its explanation,
    // an empty line, FIELD SELECTION, then ENTER FREQUENCY. VersusField adds only its frequency
    // item. The switch has no default, so a new enumerator would add nothing here.
    switch (window) {
    case MtfWindow::Frequency:
        t.line();
        t.line("  FIELD SELECTION:  Choose among the On-axis or the other off-axis Fields.");
        item(t, "  MAX FREQUENCY:",
             "  The highest frequency displayed at the right of the plot; zero plots the full frequency "
             "range.");
        break;
    case MtfWindow::ThroughFocus:
        t.line();
        t.line("  DEFOCUS +/-:  The numeral listed is the setup defocus value and may be edited as desired.");
        t.line("  The calculation adds the value to the Actual B.F.L. and subtracts it from it.");
        t.line();
        t.line("  FIELD SELECTION:  Choose among the On-axis or the other off-axis Fields.");
        item(t, "  ENTER FREQUENCY:", "  The frequency used for the calculation of the plot.");
        break;
    case MtfWindow::VersusField:
        item(t, "  ENTER FREQUENCY 1,2,3:",
             "  The frequencies used for the plot; enter zero for a frequency that is not wanted.");
        break;
    }
    item(t, "  MTF PLOT:", "  Brings the graphs into view; click it again after editing the boxes.");
    // The MTF topics use FocusCriterion::SpotOnAxis, where the aberration and wavefront topics use
    // SpotWavelength1.
    autofocusItem(t, "  AUTOFOCUS:", FocusCriterion::SpotOnAxis);
    // Only the Frequency window's text says "three", matching the three half-fields that
    // graphsArea lists for that window. The other two windows get the general wording.
    item(t, "  MTF TEXT:",
         window == MtfWindow::Frequency ? "  Shows the computed data behind the three MTF graphs."
                                        : "  Shows the computed data behind the graphs.");
}

void graphsArea(HelpTopicText& t, MtfWindow window) {
    t.subheading("  B. Referring to the graphs area:");
    // The same test appears again further down. Only the text between the two tests, and the
    // closing paragraph, is common to all three windows.
    if (window == MtfWindow::Frequency) {
        body(t, R"(
  The graphs are for the half-field angle zero at the upper left, 70% of the half-field at the lower
  left and 100% at the lower right, titled MODULATION at 0, MODULATION (0.7 Field) and MODULATION
  (Full Field).)");
    } else {
        t.line("  The graphs are for the specified half-field.");
    }
    // The formula in this text can be checked by example: a 1000 mm focal length at 100 lines/mm
    // gives r = 206265 / 100000, about 2.06 arc seconds.
    body(t, R"(
  Black curves are for the perfect, diffraction-limited system; red for the tangential rays of the
  design, blue for its sagittal rays.

  The vertical column at the left of each graph holds contrast transfer ratios C=(I1-I2)/(I1+I2), I1
  being a brighter and I2 a dimmer measured intensity, as transferred by the system and measured at its
  focal plane when it views a target of parallel bars whose intensity varies sinusoidally.

  The row Freq. along the bottom is in lines/mm. A frequency converts to a resolution r in arc seconds as
  r = 206265 / (f x frequency), f being the focal length of the design in mm and the frequency in
  lines/mm. The right-end limit of the Freq. row is essentially the Dawes limit in arc seconds. A
  secondary obstruction entered on the main entry page is accounted for.)");
    t.line();
    if (window == MtfWindow::Frequency) {
        body(t, R"(
  A change of wavelength alters the resolution markedly: compare the Freq. scale at 0.5461 and 0.6563
  microns for a Newtonian reflector.)");
    } else {
        t.line("  A change of wavelength alters the resolution markedly.");
    }
    // The raw string starts with an empty line, which separates the closing paragraph from the
    // wavelength remark just above.
    body(t, R"(

  The MTF plot is a final check for narrow-field designs and a frequent reference in wide-field design.
  When the peak-to-valley OPD in the pupil is too great, the wavefront sampling is too coarse; when the
  OPD in waves is large (systems not close to the diffraction limit), the geometric MTF is the better
  choice, being very accurate for highly aberrated systems.)");
}

} // namespace

HelpTopicText GuidaDiffractionMTF() {
    HelpTopicText t;
    t.begin(" The Diffraction MTF icon & window.");
    t.title(32, "THE  DIFFRACTION  MTF  WINDOW");
    purposeAndPreliminaries(t, R"(
  The window evaluates the modulation transfer function (MTF) of the design, accounting for diffraction;
  it is computed by the Fast Fourier Transform method (FFT).)");
    // Only this topic uses its own one-line description of the areas. The other two topics pass
    // identical lines.
    t.line("  The window has a setup and update area at the top right; graphs fill the rest.");
    setupItems(t, MtfWindow::Frequency);
    graphsArea(t, MtfWindow::Frequency);
    return t;
}

HelpTopicText GuidaDiffractionTFMTF() {
    HelpTopicText t;
    t.begin(" The Diffraction Through Focus MTF icon & window.");
    t.title(32, "THE  DIFFRACTION Through Focus MTF  WINDOW");
    purposeAndPreliminaries(t, R"(
  The window gives the modulation transfer function as a function of the focus position, accounting for
  diffraction; it is computed by the FFT method.)");
    t.line("  The Diffraction MTF window has two areas: the setup and update area, and the graphs area.");
    setupItems(t, MtfWindow::ThroughFocus);
    graphsArea(t, MtfWindow::ThroughFocus);
    return t;
}

HelpTopicText GuidaDiffractionMTFVersusField() {
    HelpTopicText t;
    t.begin(" The Diffraction  MTF versus Field icon & window.");
    t.title(32, "THE  DIFFRACTION  MTF  VERSUS FIELD WINDOW");
    purposeAndPreliminaries(t, R"(
  The window gives the modulation transfer function for 3 frequencies as a function of the field
  position, accounting for diffraction; it is computed by the FFT method.)");
    t.line("  The Diffraction MTF window has two areas: the setup and update area, and the graphs area.");
    setupItems(t, MtfWindow::VersusField);
    graphsArea(t, MtfWindow::VersusField);
    return t;
}

} // namespace orvex::help
