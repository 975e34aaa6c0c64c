/*
 * Builds four help topics (the Seidel, OPD fan, ray-intercept and real-ray windows), each as a
 * HelpTopicText returned by value. Each function creates an empty text and calls begin, title,
 * section, subheading and line on it. It also hands the same object to the shared helpers body,
 * item, preliminaries and the focus and field-curvature helpers, which add to it. The order of the
 * calls is the order on the page, because FrmGuida::printTopic replays the recorded operations one
 * after another. All four topics share one skeleton: caption, title, section I, the preliminaries,
 * then section III with its items.
 */
#include "help/HelpTopicParts.h"
#include "help/HelpTopicTexts.h"

namespace orvex::help {

// The shortest topic has no subheadings. The five button names appear twice: once in the body and
// once as the label of a single item that covers all of them.
HelpTopicText GuidaSeidel() {
    HelpTopicText t;
    // Every builder calls begin before anything else, giving it the caption of the topic.
    t.begin(" The Paraxial Analysis icon and window.");
    t.title(32, "THE  PARAXIAL ANALYSIS WINDOW");
    t.section("  I.Purpose:");
    // A raw literal keeps the newline after its opening delimiter and the two-space indentation of
    // each line, so body receives the text exactly as laid out here.
    body(t, R"(
  The window gives the results of a full package of calculations: the aberrations of the design and the
  paraxial geometry on which they are based.)");
    preliminaries(t);
    t.section("  III.Window Description & usage:");
    body(t, R"(
  The click-on buttons across the top of the window are Paraxial SETUP, Parax. RAY-TRACE, SEIDEL Coeff.,
  TRANSVERSAL Ab. and LONGITUDINAL Ab.)");
    item(t, "  PARAXIAL SETUP, PARAX. RAY-TRACE, SEIDEL Coeff., TRANSVERSAL Ab., and LONGITUDINAL Ab.:", R"(
  The flip-down of each button extends with the full data on its subject. The transverse and
  longitudinal aberration results are based on the paraxial ray trace.)");
    return t;
}

// Section III splits into subheading A for the left column and B for the graphs, both in the
// default colour, whereas the ray-intercept and real-ray topics pass HelpColour::Blue.
HelpTopicText GuidaOPDrayfan() {
    HelpTopicText t;
    t.begin(" The OPD Curves icon & window.");
    t.title(32, "THE  OPD FAN  WINDOW");
    t.section("  I.Purpose:");
    body(t, R"(
  The window evaluates the wavefront error, the Optical Path Difference (OPD), across the full field.
  The plotted OPD is the difference between the optical path length of a ray and that of the chief ray,
  referred back to the path lengths at the exit pupil of the system.)");
    preliminaries(t);
    t.section("  III.Window Description & usage:");
    body(t, R"(
  The window has two areas: a small setup, alteration and update column at the left and a large graphs
  area on the right.)");

    t.subheading("  A. Referring to the setup, alteration, and update area at the left:");
    body(t, R"(
  From the top, the labels are Wave Lengths [microns], OPD Fans Plot, OPD Fans TEXT, Reference B.F.L.,
  Actual B.F.L. and Field Curv. Rad., with their boxes and buttons.)");
    item(t, "  WAVE LENGTHS [microns]:",
         "  The list follows the choices made in the Wave Lengths Selection window.");
    item(t, "  OPD FANS PLOT:",
         "  The button brings the curves into view; click it again after editing the boxes.");
    // The OPD topic describes autofocus with FocusCriterion::WavefrontOnAxis; the ray-intercept
    // topic and the spot topics use SpotAllWavelengths.
    autofocusItem(t, "  AUTOFOCUS:", FocusCriterion::WavefrontOnAxis);
    item(t, "  OPD FANS TEXT:", "  Shows the computed data behind the two OPD graphs.");
    // The last argument is the wording for what follows the B.F.L. values in this window; the
    // ray-intercept topic passes the same phrase, and the spot topics pass their own.
    backFocusItem(t, "  REFERENCE B.F.L. and ACTUAL B.F.L.:", "curves follow");
    // Added right after the shared back-focus text, so the window-specific hint reads as part of
    // that item.
    t.line("  Editing the Actual B.F.L. may minimise the OPD of the ON AXIS graph.");
    // Label::OwnLine and true are passed here and in the ray-intercept topic; the spot topics pass
    // only a label style and no flag.
    fieldCurvatureItem(t, "  FIELD CURV. RAD.:", "curves", Label::OwnLine, true);
    t.line("  Editing the radius may minimise the OPD of the Full Field graph.");

    t.subheading("  B. Referring to the graphs area on the right:");
    // The blank-free literal gives one paragraph; its first line names the two columns and two
    // rows, which makes four graphs.
    body(t, R"(
  Two columns of graphs, Tangential OPD and Sagittal OPD, and two rows, Full Field and ON AXIS. The
  horizontal scale of each graph is the plus and minus pupil coordinate of the fan, noted PY for the
  tangential and PX for the sagittal graph; the vertical scale is the aberration in waves, plus and
  minus. By default the OPD is referred to the paraxial image plane; an edited Actual B.F.L. moves the
  reference with it.)");
    return t;
}

// The ray-intercept topic colours both of its section III subheadings blue, and its items follow
// the layout the body describes, from the left column to the wavelength list.
HelpTopicText GuidaRayFan() {
    HelpTopicText t;
    t.begin(" The Ray-Intercept Plot icon & window.");
    t.title(32, "THE  RAY-INTERCEPT  WINDOW");
    t.section("  I.Purpose:");
    // Purpose is a single sentence, so it goes through t.line rather than body.
    t.line("  The window evaluates the aberrations of the design across the full field.");
    preliminaries(t);
    t.section("  III.Window Description & usage:");
    body(t, R"(
  The Ray-Intercept Curves window has a setup, alteration and update area across the top and a large
  graphs area across the bottom.)");

    t.subheading("  A. Referring to the setup, alteration, and update area across the top:",
                 HelpColour::Blue);
    body(t, R"(
  At the left, a column of three labels with their boxes: Reference B.F.L., Actual B.F.L. and Field
  Curv. Radius. About in the middle, the Update Ray-Intercept Curves button; on the right, a column that
  lists the wavelengths of the curves.)");
    backFocusItem(t, "  REFERENCE B.F.L. and ACTUAL B.F.L.:", "curves follow");
    fieldCurvatureItem(t, "  FIELD CURV. RADIUS:", "curves", Label::OwnLine, true);
    item(t, "  UPDATE RAY-INTERCEPT CURVES:",
         "  After a change in the two boxes, click this button to redraw the curves.");
    // Uses the same SpotAllWavelengths criterion as the autoFocus helper of the spot topics.
    autofocusItem(t, "  AUTOFOCUS", FocusCriterion::SpotAllWavelengths);
    item(t,
         "  WAVE LENGTHS:", "  A vertical listing of the choices made in the Wave Lengths Selection window.");

    t.subheading("  B. Referring to the graphs area across the bottom:", HelpColour::Blue);
    // The blank lines inside this literal are kept, so body receives four paragraphs separated by
    // empty lines.
    body(t, R"(
  Each curve plots the intercept coordinate of a ray on the focal plane minus that of the chief ray. The
  graphs stand in two rows, TANGENTIAL and SAGITTAL, and three columns, On Axis, 0.7 Field and Full Field.

  The horizontal scale is the percentage of the entrance aperture radius, noted %Y for the tangential and
  %X for the sagittal graph. The vertical scale is the aberration, LA'(tan U'): LA' is the shift of focus
  of the ray through a given radius of the aperture, and tan U' the tangent of the angle U' that the ray
  makes with the optical axis. Each curve covers plus and minus percent radius; its negative part (radii
  below the axis) runs in the reversed direction.

  The On Axis column takes the object on the axis (a collimated beam); its tangential graph equals the
  Transversal Spherical Aberration graph of the Spherical Aberration + Coma (O.S.C.) window. The other
  columns take the object at 0.7 of the half-field radius and at the edge of the field.

  In most designs the tangential and sagittal curves differ, and change as the field angle grows; the
  Schmidt camera and a few rare cases are exceptions. The curves let the user estimate the diameter of
  the blur spot, for a comparison with the diameter of the Airy disk; a good optical design text teaches
  their use.)");
    return t;
}

// The real-ray topic shares the blue subheadings of the ray-intercept topic; its section B
// explains the table row by row and then column by column.
HelpTopicText GuidaRealRay() {
    HelpTopicText t;
    t.begin(" The Real Ray icon & window.");
    t.title(32, "THE  REAL RAY  WINDOW");
    t.section("  I.Purpose:");
    body(t, R"(
  The window traces one ray, surface by surface, that enters the entrance pupil at the Half-Field Angle
  chosen on the main entry page, the page that ORVEX opens to.)");
    preliminaries(t);
    t.section("  III.Window Description & usage:");
    body(t, R"(
  The window has a narrow setup, alteration and update area across the top and a large table area
  across the bottom.)");

    t.subheading("  A. Referring to the setup, alteration, and update area across the top:",
                 HelpColour::Blue);
    body(t, R"(
  From the left: the labels W.L. Selection, B.F.L., X- and Y- pupil coordinate of the entering ray, each
  with its box; the button Trace Real Ray; at the extreme right, a three-axes diagram labelled X, Y and
  Z (Opt. Axis) that shows the orientation.)");
    // item is called here without a label style, as everywhere in this file, so the helper's
    // default applies; the spot topics pass Label::StartsFirstLine instead.
    item(t, "  W.L. SELECTION:", R"(
  A drop-down list of the wavelengths chosen in the Wave Lengths Selection window; the default is WL1,
  the primary wavelength.)");
    item(t, "  B.F.L.:", R"(
  The default is the paraxial back focal length, a reference that may be edited. The trace follows the
  edited value, and the image height changes with it.)");
    // A single item covers both pupil coordinates, so one long label names them both.
    item(t, "  X- PUPIL Coord. of the ENT. RAY and Y- PUPIL Coord. of the ENT. RAY:", R"(
  The pupil coordinates of the entering ray: its height in the entrance aperture along each axis, both 0
  by default. Both may be given; the root of the sum of their squares should not exceed the radius of
  the circular entrance aperture, otherwise the ray misses the aperture and the table reports vignetting.)");
    item(t, "  TRACE REAL RAY:", "  Brings the traced data into the table; click it again after any edit.");

    t.subheading("  B. Referring to the large table area across the bottom:", HelpColour::Blue);
    body(t, R"(
  A top row labelled Half-Field Angle, Y-Direction and X-Direction, and below it the column headings
  SURF., X, Y and Z.)");
    item(t, "  HALF-FIELD ANGLE, Y-DIRECTION, and X-DIRECTION:", R"(
  A reference row that shows the data entered under the Half-Field Angle label of the main entry page.)");
    item(t, "  SURF.:", R"(
  The surfaces as listed on the main entry page, and a last row labelled Image, where the ray meets the
  image surface.)");
    // The last item of the topic; the function then returns the finished text to its caller.
    item(t, "  X, Y, and Z:", R"(
  The height of the ray along each labelled axis at each surface. A ray stopped by an obstruction, or
  missing the aperture of a surface, gets the notice Vignetting at this surface! to the right of the Z
  column of that surface.)");
    return t;
}

} // namespace orvex::help
