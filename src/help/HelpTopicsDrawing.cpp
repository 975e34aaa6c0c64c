#include "help/HelpTopicParts.h"
#include "help/HelpTopicTexts.h"

namespace orvex::help {

// The topic has only two sections, each filled by a single body call. The paragraphs of the
// description are therefore separated by empty lines inside the raw string, not by line() calls.
HelpTopicText GuidaElementDrawing() {
    HelpTopicText t;
    t.begin(" Element Drawing window.");
    t.title(32, "THE  ELEMENT DRAWING WINDOW");
    t.section("  I.Purpose:");
    // The lines of this raw string carry one leading blank, one fewer than most other topics. The
    // indentation is printed exactly as typed.
    body(t, R"(
 The element drawing draws the individual elements of the system, lenses or mirrors; it is useful when
 a design is prepared for fabrication.)");
    t.section("  II.Window Description & usage:");
    body(t, R"(
  An element drawing has three parts: the drawing settings, the element drawing itself, and a
  tabular data area divided into sections for the left surface, the material and the right surface (this
  holds for a lens only).

  Click the <LENS> or <MIRROR> option button, which activates the settings area: Lens for a lens
  element, Mirror for a mirror element. Enter the numbers of the front and back surfaces of the lens, or
  only the mirror surface, then click the <Draw Element> button: it shows both the drawing and the table.

  The drawn items come from the current system data, except the hole diameter and the axial thickness and
  material of a mirror, which the user enters. Radii, thickness, aperture diameters and material (not for
  a mirror) come from the current lens data. All linear dimensions are in millimetres.

  The optically effective diameter of each surface is shown in the tabular data area. Diameters come from
  the lens data, the ordinary diameter being twice the aperture radius of the surface. Curvature radii are
  shown as positive numbers, with a curvature type that tells convex or concave; the radius of a plane
  surface is shown as <Infinite>. The sagitta is the maximum sagitta over the full aperture of the
  surface. An aspheric surface adds a table of its coefficients in the left part of the tabular area.
  Element volumes (in mm^3) and weights (in g) assume edges squared up to the larger of the front and back
  radial apertures.

  The volume of a hole is subtracted from the volume of the element. Volume values hold for plano,
  spherical, conic and aspheric surfaces alike: a mirror's face is taken with its conic constant and its
  4th, 6th and 8th order terms, and its back as drawn, flat or curved with its flat annulus.)");
    // Nothing after the body call closes the page, so the description's last paragraph is the end
    // of the topic.
    return t;
}

// The structure matches GuidaElementDrawing: two sections, then two items describing the two
// analyses that the body text introduces.
HelpTopicText GuidaGhostAnalysis() {
    HelpTopicText t;
    t.begin(" Ghost  Analysis  window.");
    t.title(32, "THE  GHOST ANALYSIS  WINDOW");
    t.section("  I.Purpose:");
    body(t, R"(
 Optical systems can form unintended images by reflections between pairs of surfaces. The analysis
 checks whether rays reflected from any surface can form such ghost images near the focal plane, where
 they are a problem for imaging systems.)");
    t.section("  II.Window Description & usage:");
    // The pair count quoted in the text follows n(n-1)/2. For example, 6 surfaces give 6*5/2 = 15
    // pairs, and the 10 surfaces in the text give 45.
    body(t, R"(
 Every lens surface reflects light, to an extent set by the refractive index of its glass and by its
 anti-reflection coating. Light reflected inside a lens is reflected again and may form reasonably
 well-defined images near the image surface: the ghost images. For n lens surfaces, n(n-1)/2 surface
 pairs may contribute (10 surfaces: up to 45 ghosts), and the results of moderately complicated systems
 need careful interpretation.

 The analysis rests on a built-in inverse ray trace, so no system has to be rebuilt with inserted and
 duplicated surfaces for the ghost path; it is instantaneous and a fast way to find the most disturbing
 surface. Two analyses exist: the full ghost analysis in tabular form, by spot diagrams from an exact
 ray trace along the ghost path (double bounce), and the ghost raytrace plot, a layout of the ghost path.)");
    // The two items follow the order in which the preceding body text names the analyses: the
    // tabular form first, then the raytrace plot. Both labels begin with " -".
    item(t, " -Ghost Analysis Tabular.", R"(
 On the left side, select the field, and enter the actual BFL for the analysis and the image diameter
 (for example of a star image). In the surface grid, enter or modify the reflectivity of each surface
 and of the detector (the focal plane); 0-1 is the allowable range. Enter the linear obscuration ratio
 when the system is obstructed, and press the Ghost Analysis button.
 For each surface pair the output grid shows: the two surfaces acting as mirrors (grey for the detector
 surface); the blur diameter of the out-of-focus ghost at the focal plane; the effective and back focal
 lengths of the ghost system; the percentage of real rays that pass through the system and reach the
 focal plane; the height of the chief ray of the ghost system on the focal plane; and the relative and
 cumulative intensity, relative to the focused image. The tabular analysis works for an axial or an
 off-axis beam.)");
    // The two numbered ways are plain text lines inside the raw string, not separate items, so
    // they keep the item's own text style.
    item(t, " -Ghost Analysis Plot.", R"(
 The Ghost Raytrace Plot draws the exact ray path for one surface pair acting as mirrors, and shows the
 result as a spot diagram in the right picture. There are two ways:
 1) enter the numbers of the two mirror surfaces in their boxes and click the Plot button;
 2) highlight any line of the output grid: its data pass to the plot area automatically.
 A scroll bar varies the half-field of the plotted rays.)");
    return t;
}

} // namespace orvex::help
