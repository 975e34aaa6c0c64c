/*
 * Builds the three spot-diagram topics and the tilt/decenter topic. Items that recur across the
 * spot topics live in unnamed-namespace helpers, each of which writes one fixed label and text
 * into the HelpTopicText it is given. The topics call these helpers in the order their own windows
 * list the boxes, so the same item can sit at different places. Every item call in this file
 * passes kInline as its label style.
 */
#include "help/HelpTopicParts.h"
#include "help/HelpTopicTexts.h"

namespace orvex::help {

namespace {

// A single label style shared by every spot item, so changing it here changes all of them at once.
constexpr Label kInline = Label::StartsFirstLine;

// Used by all three spot topics, at a different position in each.
void backColorItem(HelpTopicText& t) {
    item(t, "  BACKCOLOR:", "  Pick the background colour of the spot diagram space from the list.", kInline);
}

void raysPerColorItem(HelpTopicText& t) {
    item(t, "  RAYS PER COLOR:", "  Pick from the list the number of rays traced in each wavelength.",
         kInline);
}

// Both the detailed and the standard topics open their left column with this helper or call it
// early, and the multi topic opens with it.
void wavelengthsItem(HelpTopicText& t) {
    item(t, "  WAVELENGTHS:", R"(
  The list follows the choices made in the Wave Lengths Selection window; tick the
  wavelengths to be drawn.)",
         kInline);
}

// followers goes straight to backFocusItem: the detailed topic passes "spot diagram follows", and
// the standard and multi topics pass "spot diagrams follow". The field-curvature wording is fixed
// to "spot", and the zero-for-flat line always follows it.
void backFocusAndFieldCurvatureItems(HelpTopicText& t, std::string_view followers) {
    backFocusItem(t, "  REFER. B.F.L. and ACTUAL B.F.L.:", followers, kInline);
    fieldCurvatureItem(t, "  FIELD CURV. RAD.:", "spot", kInline);
    t.line("  Enter zero  for a flat field surface.");
}

// Written as a blank line and then the label and its text on one line, not through item, so no
// label style applies to it.
void zoomItem(HelpTopicText& t) {
    t.line();
    t.line("  ZOOM:  Enter a value in the box to scale the spot to a comfortable size.");
}

void boldSpotsItem(HelpTopicText& t) {
    item(t, "  BOLD SPOTS:", "  Tick the box to draw every point of the spot thicker.", kInline);
}

void showScaleItem(HelpTopicText& t) {
    item(t, "  SHOW SCALE:",
         "  Pick from the list the overlay drawn on the spots (box,circle,Airy or bar as default).", kInline);
}

// Subheading C for the detailed and standard topics; the multi topic writes its own C, with other
// wording and a blue colour.
void updateSpotDiagram(HelpTopicText& t) {
    t.subheading("   C. Update Spot Diagram:  ");
    t.line(
        "  After a change in the left column, click this button: only then does the spot diagram follow it.");
}

// Writes subheading D followed by the spot-criterion autofocus text. The caller picks the colour:
// red in the standard topic, blue in the multi topic. Unlike autofocusItem, this helper passes
// autofocusText's result straight to body.
void autoFocus(HelpTopicText& t, HelpColour colour) {
    t.subheading("  D. AutoFocus:", colour);
    body(t, autofocusText(FocusCriterion::SpotAllWavelengths));
}

} // namespace

// The only spot topic with a field-selection item, a vignetted-rays item and a right column
// explained item by item; it has no autofocus section, so its D is the scale line.
HelpTopicText GuidaSpotDiagram() {
    HelpTopicText t;
    t.begin("Detailed Spot Diagram Help");
    t.title(27, "THE DETAILED SPOT DIAGRAM WINDOW");
    t.section("  I.Purpose:");
    body(t, R"(
  The window draws a detailed spot diagram of the design for the Half-Field Angle chosen on the main
  entry page.)");
    preliminaries(t);
    t.section("  III.Window Description:");
    body(t, R"(
  The Detailed Polychromatic SPOT DIAGRAM window shows the spot diagram space in the middle, with
  columns of choice and reference boxes on either side of it.)");

    t.subheading("  A. Referring to the left column of titles:");
    backColorItem(t);
    item(t, "  FIELD SELECTION:", "  Choose the on-axis field or one of the off-axis fields.", kInline);
    raysPerColorItem(t);
    wavelengthsItem(t);
    backFocusAndFieldCurvatureItems(t, "spot diagram follows");
    zoomItem(t);
    item(t, "  PLOT VIGN. RAYS:", R"(
  Tick the box to add the rays that are usually vignetted: this shows the effect
  of a larger aperture, or of removing an obscuration.)",
         kInline);
    boldSpotsItem(t);

    // A string_view on a literal stays valid for the whole function, so the same warning can be
    // printed after both the RMS-radius and the Airy items.
    const std::string_view densityWarning = R"(
  The brightness of the zones of the spot is not accounted for, and it is usually not correlated with
  the density of the rays.)";
    t.subheading("  B. Referring to the right column of titles, and starting from the top: ");
    t.line("  The boxes are for reference; the three at the bottom are explained here.");
    item(t, "  SPOT DIAMETER:", "  The diameter of the circle that encloses the whole spot.", kInline);
    item(t, "  RMS-RADIUS:", R"(
  The root-mean-square radius of the spot about the chief ray at its centre: a radius
  weighted by the local density of the rays, useful for very asymmetric spots.)",
         kInline);
    // First use of the shared warning, printed right after the RMS-radius item.
    body(t, densityWarning);
    item(t, "  AIRY DIAM.:", R"(
  The diameter of the Airy disk, taken as the diameter of its first dark ring. An arrow
  from the box points to a circle of that diameter in the spot diagram space.)",
         kInline);
    // Second use of the same warning, printed after the Airy item.
    body(t, densityWarning);

    updateSpotDiagram(t);
    t.subheading("   D. The scale line at the left in the spot diagram space:  ");
    t.line("  A preset reference scale; it is rescaled when the ZOOM value changes.");
    return t;
}

// Uses the same helpers as the detailed topic but in another order, with no right column, and with
// autofocus as section D in red.
HelpTopicText GuidaStandardSpotDiagram() {
    HelpTopicText t;
    t.begin("Standard Spot Diagram Help");
    t.title(27, "THE STANDARD SPOT DIAGRAM WINDOW");
    t.section("  I.Purpose:");
    body(t, R"(
  The window draws spot diagrams of the design for the Half-Field Angles chosen on the main entry
  page.)");
    preliminaries(t);
    t.section("  III.Window Description:");
    body(t, R"(
  The Standard SPOT DIAGRAM window shows the spot diagram space with one column of choice and
  reference boxes on its left.)");

    t.subheading("  A. Referring to the left column of titles:");
    wavelengthsItem(t);
    backFocusAndFieldCurvatureItems(t, "spot diagrams follow");
    raysPerColorItem(t);
    showScaleItem(t);
    zoomItem(t);
    backColorItem(t);
    boldSpotsItem(t);

    updateSpotDiagram(t);
    autoFocus(t, HelpColour::Red);
    return t;
}

// The only topic with a defocus item and a right column of field angles; its section C is written
// inline rather than through updateSpotDiagram.
HelpTopicText GuidaMultiSpotDiagram() {
    HelpTopicText t;
    t.begin("Multi-SpotDiagram Help");
    t.title(27, "THE MULTI-SPOT DIAGRAM (through Focus/Field) WINDOW");
    t.section("  I.Purpose:");
    body(t, R"(
  The window draws spot diagrams at several defocus values, for half-field angles from zero up to the
  Half-Field Angle chosen on the main entry page.)");
    preliminaries(t);
    t.section("  III.Window Description & usage:");
    body(t, R"(
  The Multi Spot-Diagram (through Focus/Field) window shows the spot diagram space with columns of
  choice and reference boxes on either side of it.)");

    t.subheading("  A. Referring to the left column of titles, and starting from the top:");
    wavelengthsItem(t);
    raysPerColorItem(t);
    backColorItem(t);
    zoomItem(t);
    showScaleItem(t);
    backFocusAndFieldCurvatureItems(t, "spot diagrams follow");
    // The label and the whole multi-line text go to one item call, with the same label style as
    // the other spot items.
    item(t, "  DEFOCUS +/-:", R"(
  The box holds the defocus step, which may be edited. The step is added to and subtracted
  from the Actual B.F.L.; the resulting back focal lengths are shown under the spot diagram space, and
  above them the spots for each back focal length and half-field angle.)",
         kInline);

    t.subheading("  B. Referring to the right column of titles, and starting from the top:");
    body(t, R"(
  The zero, 70% and 100% half-field angles, each marked Angle, with the image height under each; they
  are computed from the data of the main entry page.)");

    // Written inline because both its wording ("spots") and its blue colour differ from
    // updateSpotDiagram.
    t.subheading("  C. Update Multi Spot:", HelpColour::Blue);
    t.line("  After a change in the left column, click this button: only then do the spots follow it.");
    autoFocus(t, HelpColour::Blue);
    return t;
}

// Uses none of this file's helpers and writes its own section II in place of preliminaries,
// because its prerequisite is the lens data page.
HelpTopicText GuidaTiltDecenter() {
    HelpTopicText t;
    t.begin("Tilt/Decenter Help");
    t.title(34, "THE  TILT/DECENTER  WINDOW");
    t.section("  I.Purpose:");
    body(t, R"(
  The window sets the decentre of the vertex of a surface from the optical axis of the system (the Z
  axis), and the tilt of the surface from the X, Y plane perpendicular to that axis. Systems such as the
  schiefspiegler need them; for centred systems (a Cassegrain, a refractor) they help in setting the
  mounting tolerances, from the aberrations that result.)");
    t.section("  II.Preliminaries:");
    body(t, R"(
  The window has one row for each surface of the main entry page (the lens data window, the page ORVEX
  opens to), so that page must be completed first.)");
    t.section("  III.Window Description:Tilted and/or Decentered Surfaces");
    body(t, R"(
  At the top, three axes diagrams: the axes X, Y and Z, with Z the optical axis along which the rays from
  infinity travel; a tilt about the X axis; a tilt about the Y axis. Both tilts are positive
  counter-clockwise, away from the X, Y plane.

  Below them, the data table has a row for each surface and one for the image plane, which can be tilted
  like a surface. Its two main column headings are DECENTER [mm.] and TILT [degree]; the two headings
  Dec. + Tilt and Tilt + Dec. follow them. The O.K. button accepts the entries and closes the window.)");

    t.subheading("  DECENTER [mm.]:", HelpColour::Blue);
    body(t, R"(
  The columns Decenter Y and Decenter X take the displacement of the vertex along that axis, in
  millimetres, positive or negative.)");
    t.subheading("  TILT [degree]: ", HelpColour::Blue);
    body(t, R"(
  The columns Tilt A and Tilt B take the rotation in degrees, positive or negative: A about the X axis,
  B about the Y axis.)");
    t.subheading("  DEC. + TILT and TILT + DEC.: ", HelpColour::Blue);
    // The blank line in the literal separates the rule from its example, and body receives them as
    // two paragraphs.
    body(t, R"(
  A click in one of these boxes marks it, and only it, for its surface, and chooses which operation the
  ray trace applies first: Dec. + Tilt decentres first, Tilt + Dec. tilts first.

  The order matters. Lift a plate perpendicular to its surface, then tilt it; start again, tilt it first,
  then lift it perpendicular to its tilted surface: the plate ends in two different places.)");
    return t;
}

} // namespace orvex::help
