#include "help/HelpTopicParts.h"
#include "help/HelpTopicTexts.h"

namespace orvex::help {

// The topic has three sub-headings, A to C. Its three button entries come between B and C because
// they act on the two graphs of A and B, not on the coma table that C describes.
HelpTopicText GuidaAbSferica() {
    HelpTopicText t;
    t.begin(" Spherical Aberration + Coma (O.S.C.)   Help");
    // 32 is the number of blanks that title puts before the banner. Every call to title in these
    // files passes the same count, so changing it here alone would set this banner apart from the
    // others.
    t.title(32, "THE SPHERICAL ABERR. + COMA (O.S.C.) WINDOW");
    t.section("  I.Purpose:");
    t.line("  The window evaluates the spherical aberration and the coma of the design.");
    // Here preliminaries follows a single plain purpose line, not a body paragraph as in
    // GuidaWaveFront.
    preliminaries(t);
    // This raw string holds one more leading line break than the other raw strings here, which
    // start their text on the line after the opening delimiter. Raw strings keep their blanks and
    // line breaks exactly as typed, so re-indenting these source lines changes the printed text.
    body(t, R"(

  Note: the results of this window are valid only for a design with a definite optical axis, not for
  schiefspieglers and similar systems with tilted components; for those, use the OPD Curves window.)");
    t.section("  III.Window Description & usage:");
    body(t, R"(
  The Spherical Aberration + Coma (O.S.C. = Offense against the Sine Condition) window shows two graphs
  at the top, LONGITUDINAL SPHERICAL ABERRATION on the left and TRANSVERSAL SPHERICAL ABERRATION on the
  right, and the table COMA [O.S.C.] across the bottom.)");

    // No colour argument is given, so the sub-heading takes subheading's default, Red, as A, B and
    // C all do in this topic.
    t.subheading("  A. LONGITUDINAL SPHERICAL ABERRATION: ");
    body(t, R"(
  For each wavelength, the graph shows the shift of focus of a ray through a given percentage of the
  radius of the entrance aperture (the pupil at the aperture stop surface, not necessarily the first
  surface). The reference is the paraxial focus of the primary wavelength WL1; it moves when the Actual
  BFL is edited and UPDATE is clicked (the Refer. BFL is shown above).

  Every wavelength chosen in the Wave Lengths Selection window is drawn, so the graph shows marginal and
  zonal spherical aberration, spherochromatism, chromatic aberration and secondary spectrum.

  The horizontal axis is the optical axis, in plus and minus millimetres; the vertical axis is the
  %Pupil Radius. The <Max Scale> box sets the horizontal scale; its default, zero, lets the scale grow
  until it encloses the longest run of the curve. Only the rays above the axis are drawn: the curve below
  the axis is their mirror image. The object is taken as infinitely distant (collimated light).)");

    t.subheading("  B. TRANSVERSAL SPHERICAL ABERRATION:");
    body(t, R"(
  The horizontal axis is the percentage of the entrance aperture radius (%Zone); the vertical axis is the
  aberration LA'(tan U'), where LA' is the longitudinal aberration of the ray and U' the angle that the
  ray makes with the optical axis. Unlike the longitudinal graph, this one shows plus and minus zones;
  the part for negative zones is reversed, because such radii carry a negative sign. The object is again
  collimated.

  The Ray-Intercept Plot window derives from this graph without the collimated condition: use it for
  coma, astigmatism and the other aberrations away from the centre of the field.)");

    // The three button entries pass Label::OwnLineRed. The items in GuidaWaveFront leave the label
    // argument at its default.
    item(t, "  UPDATE:", "  Redraws the graphs after a change of the Actual BFL.", Label::OwnLineRed);
    // This passes FocusCriterion::SpotWavelength1, the same criterion as GuidaWaveFront. The three
    // MTF topics pass SpotOnAxis instead.
    autofocusItem(t, "  AUTOFOCUS:", FocusCriterion::SpotWavelength1, Label::OwnLineRed);
    item(t, "  TEXT:", "  Shows the computed data behind the two graphs.", Label::OwnLineRed);

    t.subheading("  C. COMA [O.S.C.]: ");
    body(t, R"(
  Coma comes from the change of focal length from zone to zone of the aperture. The offence against the
  sine condition measures it as O.S.C. = (zone focal length / paraxial focal length) - 1, so that designs
  of different focal lengths share one scale; a coma-free design has O.S.C. = 0.

  The value may be negative, as in a Newtonian reflector, whose comatic flare points away from the
  centre of the field, or positive, as in a Littrow refractor, whose flare points towards it. For good
  visual performance its magnitude should not exceed 0.0025; for the best photographic performance it
  should be zero.

  The table gives O.S.C. for each wavelength chosen in the Wave Lengths Selection window (shown in the
  boxes under the table) and for zones from 10% to 100% of the entrance aperture radius (the left column).)");
    return t;
}

HelpTopicText GuidaFieldCurvature() {
    // kBold only shortens the item calls below. Every helper entry in this topic passes it, so
    // changing this one constant restyles all of their labels at once.
    constexpr Label kBold = Label::OwnLineBold;
    HelpTopicText t;
    t.begin(" The Field Curvature (Sag. Tang. and Average)  Help");
    t.title(32, "THE FIELD CURVATURE WINDOW");
    t.section("  I.Purpose:");
    t.line("  The window evaluates the astigmatism and the field curvature of the design.");
    preliminaries(t);
    t.section("  III.Window Description & usage:");
    body(t, R"(
  The Field Curvature (Sagittal, Tangential, Average) window has three areas: a table at the upper left,
  a graph at the lower left and a column for setup, alteration and update at the right.)");

    t.subheading("  A. The table at the upper-left:");
    // The column headings are listed on one plain line. Each of them then gets its own item, in
    // the same order as on this line.
    t.line("  The column headings are ANGLE, From AXIS dist., Zsag, Ztan and Average Field Radius.");
    item(t, "  ANGLE:", R"(
  The angles of the chief rays with the optical axis, in steps of one tenth of the Half-Field Angle of
  the main entry page, up to that angle. The other columns refer to these angles.)",
         kBold);
    item(t, "  From AXIS dist.: ", "  The height above the optical axis on the paraxial image plane.", kBold);
    item(t, "  Zsag:",
         "  The distance from the paraxial image plane to the sagittal focal surface, at that height.",
         kBold);
    item(t, "  Ztan: ",
         "  The distance from the paraxial image plane to the tangential focal surface, at that height.",
         kBold);
    item(t, "  Average Field Radius:", R"(
  The local radius of curvature, at that height, of the surface of sharpest focus, which lies between the
  sagittal and the tangential focal surfaces. It is not the Petzval radius.)",
         kBold);

    t.subheading("  B. The graph at the lower-left:");
    body(t, R"(
  The horizontal axis is the optical axis, in plus and minus millimetres; the paraxial image plane is the
  central vertical axis, from which Zsag and Ztan are measured. The vertical axis is ANGLE, with the
  values of the table. The Tan. curve is blue and the Sag. curve red. No curve is drawn for the surface
  of sharpest focus: its Average Field Radius is computed for each angle.)");

    // This is the only sub-heading in this topic with an explicit colour. It passes Blue where A
    // and B use the default Red.
    t.subheading("  C. The column at the right for setup, alteration, and update:", HelpColour::Blue);
    // The compiler joins the two adjacent string literals into one string, so this prints as a
    // single line, not two.
    t.line("  Five labels with their boxes: W.Length Sel., Reference B.F.L., Actual B.F.L., Max. Curv. SCALE "
           "and UPDATE.");
    wavelengthChoiceItem(t, "  W.Length Sel.:", "graph", kBold);
    backFocusItem(t, "  Reference B.F.L. and Actual B.F.L.:", "graph follows", kBold);
    item(t, "  Max. Curv. SCALE:", R"(
  Sets the horizontal scale; the default, zero, lets the scale grow until it encloses the longest run
  of the curves.)",
         kBold);
    item(t, "  UPDATE:",
         "  After a change of Actual B.F.L. or Max. Curv. SCALE, click UPDATE to redraw the graph.", kBold);
    return t;
}

// The topic has two sub-headings: A for the controls across the top and B for the two graphs. None
// of its helper entries passes a label argument, unlike the kBold entries of GuidaFieldCurvature.
HelpTopicText GuidaWaveFront() {
    HelpTopicText t;
    t.begin(" The WaveFront/OPD Fans icon & window.");
    t.title(32, "THE WAVEFRONT WINDOW");
    t.section("  I.Purpose:");
    body(t, R"(
  The window maps the wavefront error over the pupil and gives the RMS optical path difference and the
  Strehl ratio of the image at the half-field angle. The wavefront aberration (optical path difference)
  is the departure of the wavefront from an ideal sphere at the exit pupil plane.)");
    preliminaries(t);
    t.section("  III.Window Description & usage:");
    body(t, R"(
  The Wave Front (Optical Path Difference) window has two areas: setup, alteration and update across
  the top, and the graphs across the bottom.)");

    t.subheading(" A. Referring to the setup, alteration, and update area across the top:");
    body(t, R"(
  On the left, the choice options W.Length Sel. and Grid size; in the middle, the boxes Refer. B.F.L.,
  Actual B.F.L. and Field Curv.Rad.; on the right, the UPDATE WAVE FRONT button.)");
    wavelengthChoiceItem(t, " W.LENGTH SEL.:", "graphs");
    item(t, " GRID SIZE:", R"(
  The density of the grid over the pupil, with the options 32x32 through 256x256. The graphs use it;
  whether a graph can be presented at all may depend on it, and denser grids may take significantly
  more time.)");
    backFocusItem(t, " REFER. B.F.L. and ACTUAL B.F.L.:", "graphs follow");
    fieldCurvatureItem(t, " FIELD CURV.RAD:", "graphs");
    // This plain line comes straight after the FIELD CURV.RAD entry, so it prints as that entry's
    // last sentence rather than as an item of its own.
    t.line("  Editing the radius may also serve to minimise the wavefront error.");
    item(t, " UPDATE WAVE FRONT:", R"(
  Brings the graphs into view. After a change in the Actual B.F.L. or Field Curv.Rad boxes, click it
  again.)");
    // The AUTOFOCUS entry comes after UPDATE WAVE FRONT, as the last entry of sub-heading A.
    autofocusItem(t, "  AUTOFOCUS:", FocusCriterion::SpotWavelength1);

    t.subheading(" B. Referring to the graphs area across the bottom:");
    t.line("  The Wave-Front Map is on the left, the Wave-Front Surface on the right.");
    item(t, " WAVE-FRONT MAP:", R"(
  A colour-coded map of the wavefront error, seen onto the image plane from the telescope side. The box
  beneath it holds the PEAK to VALLEY (waves), the RMS OPD (waves) and the STREHL RATIO. The Strehl ratio
  is the illumination at the centre of the Airy disk of the aberrated system, as a fraction of that of a
  perfect system; 0.8 corresponds to a quarter-wave peak-to-valley OPD. The peak (+) is labelled at the
  top of the map and the valley (-) at the bottom.)");
    // The raw string starts with an empty line, so the description begins one line below the
    // WAVE-FRONT SURFACE label.
    item(t, " WAVE-FRONT SURFACE:", R"(

  The column beside the graph holds the heading Plot as, with two options: Shaded, the default, which
  shows the reference grid, and Transparent, which hides it. The boxes X-rotation, Y-rotation and
  Z-rotation, with their sliders, rotate the view. To zoom step by step, as the column says:
  Zoom-In: Left Mouse Click, Zoom-Out: Right Mouse Click.)");
    return t;
}

} // namespace orvex::help
