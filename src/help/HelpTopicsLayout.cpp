#include "help/HelpTopicParts.h"
#include "help/HelpTopicTexts.h"

namespace orvex::help {

HelpTopicText GuidaVignetting() {
    HelpTopicText t;
    t.begin(" The Vignetting Plot icon & window.");
    t.title(32, "THE  VIGNETTING/RELATIVE ILLUMINATION  PLOT  WINDOW");
    t.section("  I.Purpose:");
    body(t, R"(
  The window gives the percentage of vignetting and the relative illumination for half-fields from zero
  up to the Half-Field chosen on the main entry page. Obscurations and rays that miss the edges of
  apertures are accounted for.)");
    // As in the other topics, preliminaries sits between the purpose and the section III heading.
    preliminaries(t);
    t.section("  III.Window Description & usage:");
    body(t, R"(
 The Vignetting/Rel.Illumination window shows the vignetting graph on the left, the relative
 illumination graph on the right, the Ray Density selection and the Update button in the centre, and the
 numerical output at the bottom. Only the primary wavelength is used in these calculations.)");
    // Every item label and text in this topic starts with one blank, where most other topics start
    // with two.
    item(t, " UPDATE:", " Brings the two graphs into view.");
    // This empty line separates the UPDATE button from the description of the tabular output that
    // follows.
    t.line();
    t.line(" In the tabular area the output shows the following data:");
    item(t, " FIELD:", " The half-fields, in increments from zero to the maximum half-field.");
    item(t, " % VIGNETTING:", R"(
 For each half-field, the percentage of the rays incident upon the entrance pupil that pass all the
 obscurations and apertures and reach the image surface, normalised to the relative pupil area.)");
    item(t, " % RELATIVE ILLUMINATION:", R"(
 For each half-field, the illumination per unit area of the image surface, normalised to the
 illumination at the point of the field that has the most (in general on axis).)");
    item(t, " EFFECTIVE F_NUMBER:", " For each half-field, the effective f-number of the system.");
    return t;
}

// The topic has two sub-headings: A for the controls across the top and B for the picture.
// Sub-heading A groups a slider block, four check boxes, the background colour and the zoom
// controls, with empty lines between the groups.
HelpTopicText GuidaLayout2D() {
    HelpTopicText t;
    t.begin(" The 2 D Layout icon & window.");
    t.title(32, "THE  2 D LAYOUT  WINDOW");
    t.section("  I.Purpose:");
    body(t, R"(
  The window draws a section of any centred design along its optical axis, in two dimensions. By
  default the ray paths are drawn for the Half-Field Angle chosen on the main entry page and for a
  half-field angle of zero.)");
    preliminaries(t);
    t.section("  III.Window Description & usage:");
    body(t, R"(
  The 2D-Layout window has two areas: alteration, restore and setup across the top, and the picture
  below.)");

    t.subheading("  A. Referring to the  alteration, and restore area across the top:");
    body(t, R"(
  A block at the left holds the labels Field, Rays number and Background Color with their boxes, which
  control the picture.)");
    item(t, "  FIELD :", R"(
  A slider that varies the angle of the drawn rays from zero degrees to the Half-Field Angle, which is
  shown to its right.)");
    // The entry is given as two literals, a label and a text. It is laid out across lines only for
    // width.
    item(t,
         "  RAYS NUMB.:", "  A slider for the number of rays drawn, from 0 to 401; 5 when the window opens.");
    t.line();
    // Exactly four check-box items follow this line. If one is added or removed, the count written
    // in this sentence has to change with them.
    t.line("  Four check boxes stand at the top right:");
    item(t, "  PLOT VIGNETTED RAYS:", "  Draws the vignetted rays as well as the others.");
    item(t, "  PLOT BOTH HALF-FIELDS", "  Draws the other half-field too, so that the full field is shown.");
    item(t, "  DRAW TO LAST SURFCACE ONLY",
         "  Draws the rays up to the last surface, not to the focal plane.");
    item(t, "  DRAW FROM OBJECT",
         "  Draws the rays from the object; from the first surface when the object is at infinity.");
    t.line();
    item(t, "  BACKGROUND COLOR:", "  Picks the colour of the background from the flip-down list.");
    item(t, "  ZOOM:", "  Drag with the left mouse button over the area to enlarge.");
    // ZOOM OUT and UNZOOM are written as pairs of plain line calls instead of item. Their label
    // and text therefore get no formatting from that helper.
    t.line("  ZOOM OUT: ");
    t.line("  A button that decreases the scale.");
    t.line("  UNZOOM: ");
    t.line("  A button that restores the first, unzoomed size.");

    // This sub-heading takes the default Red, like sub-heading A.
    t.subheading("  B. Referring to the picture area:");
    body(t, R"(
  Rays enter the first aperture of the design from the left. Rays parallel to the optical axis are
  green, oblique rays blue. Refracting elements are light blue with deeper blue outlines; reflecting
  surfaces are black lines. The edges of the elements are the limits of their apertures. Obstructions
  are red lines. A scale bar with its length in millimetres stands at the top right; it changes with
  the zoom.)");
    return t;
}

} // namespace orvex::help
