/*
 * Builds the optimisation window's help topic. This is the one topic here that does not start with
 * begin: it calls neither begin nor caption, so this function records no caption and no clearing
 * step, and its first operation is a line of dashes. Headings come from a local helper rather than
 * section, so each heading is followed, not preceded, by its empty line. The rest is raw-string
 * text passed to body. Plain line calls add the sub-titles of the operand area and the empty lines
 * that close each area.
 */
#include "help/HelpTopicParts.h"
#include "help/HelpTopicTexts.h"

namespace orvex::help {

namespace {

// The headings of this topic carry their empty line after them, not before.
void heading(HelpTopicText& t, std::string_view text) {
    // Records six operations in a fixed order: bold on, colour Blue, the heading line, colour
    // Black, bold off, then the empty line. The style is reset before the empty line, so whatever
    // the caller writes next starts in regular black.
    t.bold(true);
    t.colour(HelpColour::Blue);
    t.line(text);
    t.colour(HelpColour::Black);
    t.bold(false);
    t.line();
}

} // namespace

// The areas appear in a fixed order: purpose, the condition area, field and wavelengths, then
// operands. Each ends with an empty line, and the next heading supplies its own empty line after
// itself.
HelpTopicText GuidaOptimization() {
    HelpTopicText t;
    // This is the topic's first operation. Since nothing cleared the page first, it is a plain
    // line, not a caption or title.
    t.line("-------------------- OPTIMIZATION WINDOW ------------------ ");
    heading(t, "  I.Purpose:");
    body(t, R"(
  Optimisation improves a design from a reasonable starting point: it changes selected variables
  (curvatures, thicknesses, aspherisations and so on) while an error function measures the
  performance. ORVEX uses the damped least squares method (the Levenberg-Marquardt algorithm). The
  starting system is crucial. The error function is built automatically from real ray traces.)");
    t.line();
    heading(t, "  II.Window Description & usage:");
    // Two headings follow each other directly. Each adds its own empty line, so the section title
    // and the area title are separated by one empty line.
    heading(t, "  OPTIMIZATION CONDITION AREA");
    body(t, R"(
  - ERROR FUNCTION:  RMS(root mean square)Spot Radius by default, or the RMS wavefront; the two may
    place the minimum differently.
  - RAY DISTRIBUTION:  the distribution of the rays over the pupil: SQUARE,GAUSSIAN,RADAU or LOBATTTO.
  - DAMPING FACTOR:  its starting value can be changed; lowering it often lets an optimisation
    continue after a ray failure or a total internal reflection.
  - ITERATIONS:  <Automatic> by default, stopping when the percentage improvement falls below a
    criterion; or a fixed number entered by the user, at most 100 and by default 10. The STOP button
    stops either.
    - % Improvement to Continue-  the least percentage improvement of the error function between two
      iterations for the iterations to go on; it can be changed.)");
    t.line();
    heading(t, "  FIELD/WAVELENGTHS AREA");
    body(t, R"(
  - FIELD POINTS SET:  up to 3 field points, entered from 0 (on axis) to 1 (full field); the same
    value in all three boxes optimises a single field point. Each field point has a weight, default is
    1; a weight of 0 leaves that point out.
  - WAVELENGTHS:  up to 6 wavelengths, each with a weight, default 1.)");
    t.line();
    heading(t, "  OPERANDS AREA");
    // The operand-area sub-titles use plain line calls, not heading, so they add no bold or colour
    // changes and no empty line after themselves.
    t.line(" -DATA GRID ");
    body(t, R"(
  The data grid shows the parameters of the system.
  - VARIABLES:  a click on a cell of a <Var.> column opens a small window that sets the parameter to F
    (fixed), V (variable) or P (picked up from a source surface) with a SCALE factor, negative to pick
    up with the opposite sign; the thickness pickup can also add or subtract a value. Two cells of the
    grid are edited directly: the back focal length (the last thickness cell) and the field curvature
    radius (the last radius cell, in the image row).)");
    t.line();
    t.line("-OPERANDS GRID ");
    body(t, R"(
  An operand is chosen by name in the first column. <Surf> is the number of the surface it refers to,
  <Current> its current value (not editable), <Target> the desired value, <Weight> its relative
  importance and <% Contrib.> its weight as a percentage of the sum of all weights (not editable). The
  weighted differences between the targets and the current values, taken over all the operands, make
  the error function. An operand of weight 0 is computed but ignored: it serves to monitor a value and
  as an input to other operands. A weight above 0 makes the operand an aberration to be minimised.)");
    // Two empty lines here, against one after the other areas, leave a wider gap before the
    // operand list.
    t.line();
    t.line();
    t.line(" -OPERAND LIST- ");
    // The whole operand list is a single raw string, one operand per typed line. Adding an operand
    // means adding a line inside the string, with the same leading blanks.
    body(t, R"(
  -FOCAL LENGTH: the target focal length, in lens units.
  -MAX FOCAL LENGTH: an upper bound of the focal length, in lens units.
  -MIN FOCAL LENGTH: a lower bound of the focal length, in lens units.
  -F_NUMBER: the target working f-number.
  -MAX F_NUMBER: an upper bound of the working f-number.
  -MIN F_NUMBER: a lower bound of the working f-number.
  -MAX AXIAL THICK.: an upper bound of the axial thickness between two surfaces.
  -MIN AXIAL THICK.: a lower bound of the axial thickness between two surfaces.
  -MAX HALF-DIAM.: an upper bound of the semi-diameter of a surface.
  -MIN HALF-DIAM.: a lower bound of the semi-diameter of a surface.
  -MAX % DISTORTION: an upper bound of the percentage distortion at the full field.
  -EXIT PUP.DIST.: the target distance of the exit pupil from the last surface.
  -CHIEF RAY ANG.: the target angle of the chief ray after the last surface.
  -TOTAL AX. THICK.: the sum of the thicknesses from one surface to another, both included.
  -EDGE THICKN.: the target edge thickness between two surfaces.
  -OPER. LESS THAN: keeps the value of another operand below the target.
  -OPER. GREATER THAN: keeps the value of another operand above the target.
  -OPER. SUM: the sum of two operands.
  -OPER. DIFFERENCE: the difference of two operands.
  Own constraints are built from operands of weight 0 joined by the operational operands.

  The optimisation button starts the optimiser; its progress shows in the spot diagrams and in the
  shrinking error function, and STOP stops it. The damping factors are computed automatically during
  the run. The variables have no bounds, because intermediate systems that cannot be built (with
  negative thicknesses, for example) often become realisable as the run goes on.

  - GLASS Optimization:  a click on the Var. cell of a glass opens a window of the glass catalogs to
    tick. At each iteration the program changes the glass, optimises with it, keeps the system if the
    error function fell and restores the previous one if not. With several catalogs this can take many
    hours.)");
    // No closing heading or line follows, so the glass optimisation paragraph ends the page.
    return t;
}

} // namespace orvex::help
