/*
 * Turns one row of a fixed table of six window descriptions, found by window name, into the frame
 * and corrector looks a meniscus or Houghton wizard is built from. The constructor looks its own
 * name up in that table and hands both looks to CorrectorFrame. twoLensColumn stacks the left
 * column of the two-lens wizards in twips from the top down, passing the top that each row group
 * returns on to the next, and twoLensResults places the sketch and the results heading beside it.
 * paintLurieHoughtonSketch draws a fixed side view of that telescope on a picture box scaled 1000
 * wide.
 */
#include "predesign/windows/MeniscusFrame.h"

#include "base/Errors.h"
#include "platform/PictureBox.h"
#include "predesign/windows/WizardSketch.h"

#include <QPushButton>

namespace orvex::predesign {

namespace {

// One row per wizard window: its window size in twips, the text of its help list, and the choices
// that set its corrector look apart.
struct Description {
    const char* name;
    const char* caption;
    int heightTwips;
    int widthTwips;
    // 21 for both Maksutov rows and 100 for the others; it is copied unchanged into the frame
    // look.
    int lastClearedSurface;
    // True selects the three-wavelength branch of meniscusLook; false gives one wavelength and two
    // glass surfaces.
    bool threeWavelengths;
    // In three-wavelength rows this is the first index caption, and it must hold exactly one '1',
    // because the second and third captions are made by replacing it: "W.L. 1   Index" gives "W.L.
    // 2   Index" and "W.L. 3   Index".
    const char* indexCaption;
    const char* helpTitle;
    // Copied line by line, in this order, into the frame's help lines.
    std::vector<const char*> help;
};

// Searched in order by exact name. A name listed twice would only ever yield its first row.
const Description kDescriptions[] = {
    {"FrmLurie",
     "Lurie-Houghton (single mirror) type  - PREDESIGN",
     7500,
     11150,
     100,
     false,
     " Refr. Index",
     "Lurie-Houghton Predesign",
     {"Step 1 - Enter  system  Parameters", "Step 2 - Select Design wavelength (default line --> e line) ",
      "Step 3 - Select Corrector glass (or enter direct index) ", "Step 4 - Click on  Calculate",
      "Step 5 - Click the OK button to analyze the project with ORVEX",
      "         (design window will be minimized on the <Start bar>)",
      "Step 6 - Analyze this pre-design (spherical aberration ,coma,etc.)",
      "Step 7 - If necessary Maximize Design-window and change some parameters",
      "Step 8 - Click again OK button to analyze project with ORVEX"}},
    {"FrmLurieAspheric",
     "Aspheric  Lurie-Houghton type - PREDESIGN -",
     7800,
     11150,
     100,
     false,
     "Refr.Index",
     "Aspheric Lurie-Houghton Predesign",
     {"Step 1 - Enter system  Parameters", "Step 2 - Select Design wavelength (default line --> e line) ",
      "Step 3 - Select Corrector glass (or enter direct index) ", "Step 4 - Click on <Calculation> button",
      "Step 5 - If Corrector Radii are too short change the Corrector position then click <Calculate> again",
      "Step 6 - Select one of the <Analyze> buttons for project analysis",
      "Step 7 - Analyze this Pre-design  (spherical aberration,coma, etc.)",
      "         (design window will be minimized on the <Start bar>)",
      "         When necessary modify conic constant K to cancel spherical aberration ",
      "         (Predesign gives only third-order solution,  not exact solution)",
      "Step 8 - If necessary Maximize PreDesign-window  and change some parameters",
      "Step 9 - Click again OK button to analyze project with ORVEX"}},
    {"FrmMak",
     "Maksutov Camera (single mirror) - PREDESIGN",
     7600,
     11800,
     21,
     true,
     "W.L. 1   Index",
     "Maksutov Camera ",
     {"Step 1 - Enter all system  Parameters",
      "Step 2 - Select Design wavelengths (default lines --> e ,F,C lines) ",
      "Step 3 - Select Meniscus glass (or enter direct index in to the special boxes) ",
      "Step 4 - Click on  Maksutov Calculation:Results will be displayed on the right side.",
      "Step 5 - Optimize by means of the scroll bars(click on the arrows) ",
      "Step 6 - Then Click the OK button for  analyzing",
      "         (design window will be minimized on the <Start bar>)",
      "Step 7 - If necessary Maximize Design-window and change some parameters",
      "Step 8 - Click again OK button to analyze the project"}},
    {"FrmMakCass",
     "Maksutov-Cassegrain type -PREDESIGN",
     8400,
     11660,
     21,
     true,
     "W.L. 1  Index",
     "Maksutov Cassegrain Predesign",
     {"Step 1 - Enter  design Parameters", "Step 2 - Click on <Cassegrain Calculation>",
      "       (D1,D2 and Obstruct. data will be modified after calculation of Meniscus Position(DP)) ",
      "Step 3 - Select Design wavelengths (default line --> e,F,C lines) ",
      "Step 4 - Select Meniscus glass (or enter direct index) ",
      "Step 5 - Click on  <Meniscus Calculation>:Results will be displayed on the right side.",
      "Step 6 - Optimize your design by means of the scroll bars (click the arrows) ",
      "Step 7 - Click the OK button to analyze the project with ORVEX",
      "         (design window will be minimized on the <Start bar>)",
      "Step 8 - Analyze current design (modify mirrors separations",
      "          to resize Focal Length and Prim.-Focal plane dist.)",
      "Step 9 - If necessary Maximize Design-window and change some parameters",
      "Step 10 - Click again OK button to analyze the project"}},
    {"FrmHCass",
     "Anastigmatic All Spherical Houghton-Cassegrain type - Predesign",
     7800,
     11500,
     100,
     false,
     "Refr.Index",
     "All spherical Houghton-Cassegrain Predesign",
     {"Step 1 - Enter  system  Parameters", "Step 2 - Select Design wavelength (default line --> e line) ",
      "Step 3 - Select Corrector glass (or enter direct index) ",
      "Step 4 - Click on  Houghton-Cassegrain Calculation",
      "Step 5 - When Corrector Radii are too short change the Corrector position then click <Calculation> "
      "again",
      "Step 6 - Click the OK button to analyze Compact or no-Compact project ",
      "Step 7 - Analyze this Pre-design  (spherical aberration,coma, etc.)",
      "         (design window will be minimized on the <Start bar>)",
      "Step 8 - When necessary change mirrors separation for the corrected Primary to focal plane distance",
      "         (Predesign gives only third-order solution,  not exact solution)",
      "Step 9 - If necessary Maximize PreDesign-window  and change some parameters",
      "Step 10 - Click again on OK button to analyze the project with ORVEX"}},
    {"FrmHCassAsf",
     "Anastigmatic Aspheric  Houghton-Cassegrain type -Predesign",
     8200,
     11500,
     100,
     false,
     " Refr.Index",
     "Asheric Houghton-Cassegrain Predesign",
     {"Step 1 - Enter  system  Parameters", "Step 2 - Select Design wavelength (default line --> e line) ",
      "Step 3 - Select Corrector glass (or enter direct index) ",
      "Step 4 - Click on  <Asph.Houghton-Cass.Calculation> button",
      "Step 5 - If Corrector Radii are too short change the Corrector position then click <Calculate> again",
      "         (Often Anastigmatic solution is not practicable when corrector is at mirror focal plane or "
      "near it)",
      "Step 6 - Click the OK button to analyze <Aspher.Prim.>or<Aspher.Second.>project ",
      "Step 7 - Analyze this Pre-design  (spherical aberration,coma, etc.)",
      "         (design window will be minimized on the <Start bar>)",
      "Step 8 - When necessary modify mirror conic constant K  to correct Spherical Aberr.",
      "Step 9 - Change mirrors separation for the corrected Primary to Focal plane dist.",
      "         (Predesign gives only third-order solution,  not exact solution)",
      "Step 10 - If necessary Maximize PreDesign-window  and change some parameters",
      "Step 11 - Click again OK button to analyze the project with ORVEX"}},
};

} // namespace

// Builds the look afresh on each call from the first row whose name matches, so repeated calls
// give equal looks.
MeniscusLook meniscusLook(const QString& name) {
    for (const Description& d : kDescriptions) {
        // QString against QLatin1String compares case-sensitively, so "frmmak" matches no row and
        // ends in the throw below.
        if (name != QLatin1String(d.name))
            continue;
        MeniscusLook look;
        WizardLook& frame = look.frame;
        frame.caption = QString::fromLatin1(d.caption);
        frame.widthTwips = d.widthTwips;
        frame.heightTwips = d.heightTwips;
        frame.lastClearedSurface = d.lastClearedSurface;
        frame.helpTitle = QString::fromLatin1(d.helpTitle);
        for (const char* line : d.help)
            frame.helpLines << QString::fromLatin1(line);
        CorrectorLook& c = look.corrector;
        // Every window gets the same hand-over failure text, whatever its row says.
        c.handOverFailure = QStringLiteral("ERROR!");
        if (d.threeWavelengths) {
            // The Maksutov windows design for three lines: the catalog first, then e, F and C.
            c.glass.wavelengthLists = 3;
            // These three start rows go in the same order as the wavelength captions below: e for
            // the reference, F for the blue side, C for the red side.
            c.glass.startRows = {kELineRow, kFLineRow, kCLineRow};
            // Only surface 1 takes the meniscus glass. The two-lens windows below put it on
            // surfaces 1 and 3.
            c.glassSurfaces = {1};
            c.catalogFirst = true;
            c.captions.group = QStringLiteral("GLASS   SELECTION");
            c.captions.wavelengths = {QStringLiteral("Refer.  W.L."), QStringLiteral("Blue side W.L"),
                                      QStringLiteral("Red side W.L")};
            const QString index = QString::fromLatin1(d.indexCaption);
            // Each replacement works on its own copy, because QString::replace changes the string
            // it is called on; without the copies, `index` itself would become the "2" caption
            // before the third was made.
            c.captions.indices = {index, QString(index).replace(QLatin1Char('1'), QLatin1Char('2')),
                                  QString(index).replace(QLatin1Char('1'), QLatin1Char('3'))};
        } else {
            // The one-wavelength windows leave wavelengthLists, startRows and catalogFirst at
            // whatever a default CorrectorLook holds.
            c.glassSurfaces = {1, 3};
            c.captions.group = QStringLiteral("GLASS     Selection");
            c.captions.indices = {QString::fromLatin1(d.indexCaption)};
        }
        return look;
    }
    // An unknown name throws here, so no half-built look is ever returned, and the message carries
    // the name that failed.
    throw IndexOutOfRangeError("No pre-design window " + name.toStdString());
}

// meniscusLook runs twice, once for each look. Both calls use the same name, so the frame look and
// the corrector look come from the same row, and an unknown name throws before CorrectorFrame is
// built.
MeniscusFrame::MeniscusFrame(const QString& name, QWidget* parent)
    : CorrectorFrame(meniscusLook(name).frame, meniscusLook(name).corrector, parent) {}

std::pair<QPushButton*, int> MeniscusFrame::twoLensColumn(const TwoLensColumn& c) {
    // The boxes end at 2450 + 1000 = 3450 twips, the same right edge as the column itself
    // (kTwoLensLeft 120 + kTwoLensWidth 3330).
    constexpr int boxLeft = 2450;
    constexpr int boxWidth = 1000;
    heading(QStringLiteral("Label1"), QString::fromLatin1(c.title), kTwoLensLeft, 60, c.titleWidth, 400);
    heading(QStringLiteral("Label2"), QStringLiteral("DATA INPUT "), kTwoLensLeft, 480, 3000);
    // The requirement rows start at 840, under the title (60, 400 tall) and the "DATA INPUT "
    // heading (480). The top that comes back lies below the last row.
    int top = entryRows(c.requirements, kTwoLensLeft, boxLeft, boxWidth, 840);
    // The glass choice starts 40 twips below the requirement rows and fills the column's full
    // width.
    placeGlassSelection(kTwoLensLeft, top + 40, kTwoLensWidth);
    // The thicknesses keep the caret where the user clicks: they are edited, not replaced.
    const EntryRow thicknesses[] = {{c.positiveEdge, "Text7", "Positiv.Lens Edge Thick. ", "", 315, false},
                                    {c.negative, "Text8", c.negativeCaption, "", 315, false}};
    // The gap is measured from the end of the requirement rows, not from the glass choice's
    // bottom, so thicknessGap has to cover the glass choice's whole height plus the 40 above it.
    top = entryRows(thicknesses, kTwoLensLeft, boxLeft, boxWidth, top + c.thicknessGap);
    // The button is full column width and 420 tall. Its own height is not added to the top that is
    // returned.
    QPushButton* calculation =
        button(QString::fromLatin1(c.calculationName), QString::fromLatin1(c.calculation), kTwoLensLeft,
               top + c.buttonGap, kTwoLensWidth, 420);
    fitFont(calculation);
    // The returned top is the bottom of the thickness rows. A caller that places anything under
    // the button must add buttonGap + 420 itself.
    return {calculation, top};
}

void MeniscusFrame::twoLensResults(int pictureRight, int pictureHeight, int resultsTop) {
    // The picture's width is what is left right of 3600, so a pictureRight of 11000 gives a
    // 7400-twip-wide sketch starting 520 down.
    placePicture(kTwoLensRight, 520, pictureRight - kTwoLensRight, pictureHeight);
    heading(QStringLiteral("Label3"), QStringLiteral("RESULTS"), kTwoLensRight, resultsTop, 2000);
}

// Light enters through the two-lens corrector at the left, the mirror at the right returns it to the
// flat diagonal, which sends it up to the focal plane beside the tube.
void paintLurieHoughtonSketch(platform::PictureBox& box, const QString& mirrorName) {
    using sketch::dimension;
    // Sketch units on the 1000-wide box: the axis lies at y 400, the corrector at x 230, the
    // mirror at 880, the diagonal at 420, and the focal plane at y 150 above the axis.
    const double axisY = 400;
    const double lensX = 230;
    const double mirrorX = 880;
    const double diagonalX = 420;
    const double focalY = 150;
    sketch::axisLine(box, {40, axisY}, {960, axisY});

    box.setFillStyle(platform::FillStyle::Solid);
    box.setFillColor(QColor(200, 230, 230));
    // The two lens plates sit 20 either side of lensX, at 210 and 250. Each is 18 wide and 320
    // tall, centred on the axis.
    for (double x : {lensX - 20, lensX + 20}) // the positive and the negative lens
        box.box(x - 9, axisY - 160, x + 9, axisY + 160);
    box.setFillColor(QColor(170, 200, 230));
    // The mirror spans 380, from 210 to 590, reaching 30 past each lens edge, so the D1 span below
    // is larger than the DC span.
    sketch::mirror(box, mirrorX, axisY - 190, axisY + 190, 30, 22, true);
    // Fill goes back to transparent before the beam is drawn, so the beam outline is not filled.
    box.setFillStyle(platform::FillStyle::Transparent);

    // The beam starts 25 in front of the mirror's x and turns at the diagonal's x up to the focal
    // plane's height.
    sketch::foldedBeam(box, axisY, mirrorX - 25, diagonalX, focalY, 150);

    // DP and F1 stack below the drawing at y 640 and 680 so their arrows do not cross. Both end at
    // the mirror.
    dimension(box, {lensX, 640}, {mirrorX, 640}, QStringLiteral("DP"));
    dimension(box, {diagonalX, 680}, {mirrorX, 680}, QStringLiteral("F1"));
    // D1 runs along the right edge over the mirror's 380 height, and DC along the left over the
    // plates' 320.
    dimension(box, {960, axisY - 190}, {960, axisY + 190}, QStringLiteral("D1"), 4);
    dimension(box, {160, axisY - 160}, {160, axisY + 160}, QStringLiteral("DC"), -6);
    dimension(box, {diagonalX - 40, 115}, {diagonalX + 40, 115}, QStringLiteral("Df"), 3);
    // E runs from the axis up to the focal plane, 120 right of the diagonal, clear of the folded
    // beam.
    dimension(box, {diagonalX + 120, axisY}, {diagonalX + 120, focalY}, QStringLiteral("E"), -6);
    // D2 is a 90-tall span drawn bottom to top, 80 left of the diagonal.
    dimension(box, {diagonalX - 80, axisY + 45}, {diagonalX - 80, axisY - 45}, QStringLiteral("D2"), 6);
    sketch::centredText(box, {lensX + 20, 200}, QStringLiteral("(Two-lens) Houghton-corrector"));
    sketch::centredText(box, {mirrorX - 40, 170}, mirrorName);
}

} // namespace orvex::predesign
