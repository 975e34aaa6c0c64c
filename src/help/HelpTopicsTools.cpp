/*
 * Builds three tool help topics: environmental analysis, tolerance sensitivity and coating
 * optimisation. Each one starts through toolTopicStart, which writes the caption, the title and a
 * blank line and then resets the style. It then passes one long raw string to body. No sections or
 * subheadings follow, so everything after the title prints in one style.
 */
#include "help/HelpTopicParts.h"
#include "help/HelpTopicTexts.h"

namespace orvex::help {

namespace {

// The tool topics have no headings: after the title everything prints in the body style.
void toolTopicStart(HelpTopicText& t, std::string_view caption, std::string_view title) {
    // Order matters: the bold and colour resets come after title, so the body starts plain
    // whatever style the title used.
    t.begin(caption);
    t.title(9, title);
    // The blank line keeps the body text from starting directly under the title.
    t.line();
    t.bold(false);
    t.colour(HelpColour::Black);
}

} // namespace

// The whole topic is one literal, so its numbered list and its line breaks come only from the
// literal's own newlines.
HelpTopicText GuidaEnviromentalAnalysis() {
    HelpTopicText t;
    toolTopicStart(t, " Enviromental  Analysis ", "ENVIROMENTAL ANALYSIS");
    // This literal starts at column zero, while the other two tool texts indent each line by one
    // space; body receives both as written.
    body(t, R"(
Environmental factors change the performance of an optical system. The four primary ones are:
1)- The refractive index of glass depends on temperature and on wavelength.
2)- Indices are relative to air, and the index of air changes with pressure.
3)- Glass expands and contracts with temperature, changing the radii and thicknesses of the elements.
4)- The spacings between the elements change with the expansion of the mounting material.
The thermal analysis of ORVEX accounts for all of them.
An expansion coefficient (in microns) entered for the air gaps simulates the mounting material; one
entered for the mirror material acts in the same way.
Catalog indices are referred to a temperature and a pressure: typically 20 or 25 degrees Celsius,
depending on the glass maker, and normal air pressure. When the temperature or the pressure is
changed, the program computes the change of the refractive indices and of the curvature radii,
thicknesses and diameters.
The temperature is in degrees Celsius and the air pressure a multiple of normal air pressure; both
are edited in the -Actual- text boxes and apply to all the surfaces of the system.
Only SCHOTT and OHARA give the coefficients of the change of index with temperature and pressure, so
the thermal analysis is complete only for systems made of Schott and Ohara glasses.)");
    return t;
}

// The caption and the title are passed as separate strings and may be spelled differently, since
// only the caption goes to begin.
HelpTopicText ToleranceAnalysisSensitivity() {
    HelpTopicText t;
    toolTopicStart(t, " Tolerance Analysis: SENSITVITY ", "Tolerance Analysis:  SENSITIVITY");
    // The worked numbers in the text follow the defaults: a 0.2% radius tolerance gives 100 ×
    // 1.002 = 100.20 mm, and the reversed sign gives 100 × 0.998 = 99.8 mm.
    body(t, R"(
 ORVEX analyses variations of the curvature radii, axial thicknesses, conic constants, decentres and
 tilts of a design. Tolerances are judged by several criteria, shown in the Eval.Criteria area. The
 analysis always uses exact ray tracing, without approximations or extrapolations.

 In a sensitivity analysis the change of the criterion is found for each tolerance individually.

 Ticking the box of a kind of tolerance puts the default tolerances into its <+/-Tol.> column; every
 cell can also be edited. Each tolerance is added to the nominal value.

 CURV. RADIUS:  the default is 0.2% of the nominal radius, in mm: a radius of 100 mm is evaluated at
 100.20 mm.

 AX. THICKNESS:  the default is 0.2 mm: a thickness of 50 mm is evaluated at 50.20 mm.

 CONIC:  the default is 0.01, dimensionless.

 DECENTER X:  the default is 0.1 mm.

 DECENTER Y:  the default is 0.1 mm.

 TILT A:  the default is 0.01 degrees.

 TILT B:  the default is 0.01 degrees.

 A click on the header cell (< +/- Tol.>) of a tolerance column reverses the sign of every tolerance in
 that column: the 100 mm radius is then evaluated at 99.8 mm, the 50 mm thickness at 49.8 mm.

 A tolerancing run:
 1) Tick the kinds of tolerance to analyse, and edit the tolerance cells where needed.
 2) The default compensator is the back focal distance. With the Best Focus box ticked the system is
    evaluated at the best focus; unticked, at the paraxial focus, which is the value in the last
    nominal thickness cell. When the last thickness tolerance cell has been edited, the sum of the two
    cells is used. Results at the paraxial focus are generally more pessimistic.
 3) Enter the field point, from 0 for on axis to 1 for the full field.
 4) Choose the criteria: spot size (RMS or geometric diameter), RMS OPD, peak to valley, Strehl ratio.
 5) Click Update to run the analysis. For each kind of tolerance the cell with the worst value is
    coloured red.
 6) Reverse the signs where wanted and repeat the analysis.

 The analysis helps because surfaces differ widely in their sensitivity: a tolerance that is too loose
 shows up as a large contribution, and the red cell points at the worst value of each criterion column
 at a glance.)");
    return t;
}

// Names two data files only as text; this function opens neither of them.
HelpTopicText GuidaCoatingOptimization() {
    HelpTopicText t;
    toolTopicStart(t, " COATING OPTIMIZATION ", "COATING OPTIMIZATION");
    // The literal mixes headings of the form -NAME- with one written as -OPERANDS, but all of them
    // are plain body text with no style change.
    body(t, R"(
 The window creates a new coating, or optimises an existing one, for one surface of the design, whose
 number is entered in a text box. It has four areas: Optimization Conditions, Operands, Text Output and
 Graphical Output.

 -OPTIMIZATION CONDITIONS-
 New Coating: pick the material of each layer from the material column of the grid, up to 30 layers,
 enter the thickness of each layer in microns, and mark in the variable column the thicknesses to
 optimise.
 Existing Coating: a list shows the names of the coatings saved in the coating file ORVEX_COATING.ctg;
 LOAD shows the layers and thicknesses of the chosen coating.
 A button shows the largest angle of incidence of the rays on the chosen surface, to help in choosing
 the angles to optimise.
 The error function is either minimum reflection and maximum transmission (a transmitting surface) or
 maximum reflection and minimum transmission (a mirror).
 A second grid takes up to 30 wavelengths and 30 angles, each with a weight.
 Iterations: a fixed number, or automatic: the optimiser stops when the percentage improvement reaches
 the chosen value or when the number of iterations is reached.
 OPTIMIZE starts the optimisation and STOP stops it. CLEAR ALL clears every grid of the window. SAVE adds
 the new or optimised coating to the coating file ORVEX_COATING.ctg, the only file from which coatings
 are loaded; it holds, for each coating, its name, its number of layers and the material and thickness
 of each layer. The data of the materials (the name, and for each wavelength the refraction and
 extinction indices) are in the file COATING_MATERIAL.txt.

-OPERANDS
 In the operand grid, choose an operand for each layer and enter the number of the layer; click the
 update button to read its current value; then enter the target and the weight. Click update before
 every optimisation.

 -OUTPUT TEXT and GRAPHIC-
 The text area lists the s-polarised, p-polarised and unpolarised reflection or transmission of the
 coating. The graph shows them over a chosen wavelength range at a chosen angle, in percent when the
 check box is ticked.)");
    return t;
}

} // namespace orvex::help
