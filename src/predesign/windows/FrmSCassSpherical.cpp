/*
 * Sets up the compact Schmidt-Cassegrain window whose mirrors are both spherical. sphericalLook
 * fills in the frame, the texts and the sketch settings. The constructor passes two groups of
 * entry rows, the five Cassegrain values and then the corrector values, to buildWindow. compute
 * gathers those boxes, plus the base frame's TextInd index box, into one inputs struct for
 * computeSphericalSchmidtCassegrain. There is a single calculation step, with no separate layout
 * stage.
 */
#include "predesign/windows/FrmSCassSpherical.h"

#include "predesign/SchmidtCassegrainWizards.h"

#include <QLineEdit>
#include <QPushButton>

namespace orvex::predesign {

namespace {

SchmidtCassegrainLook sphericalLook() {
    SchmidtCassegrainLook look;
    WizardLook& frame = look.frame;
    frame.caption = QStringLiteral("Conpact Schmidt-Cassegrain with  spherical mirrors");
    frame.widthTwips = 10400;
    frame.heightTwips = 8000;
    frame.placedAtThird = true;
    frame.lastClearedSurface = 21;
    frame.menuCaptions = {QStringLiteral("Exit"), QStringLiteral("Print"),
                          QStringLiteral("&Save as bmp file"), QStringLiteral("Help"),
                          QStringLiteral("Windows")};
    frame.helpTitle = QStringLiteral("Compact Schmidt-Cassegrain (spherical mirrors) Predesign");
    frame.helpLines = correctorHelp(
        QStringLiteral("Step 1 - Enter Cassegrain  Parameters"),
        QStringLiteral("Step 5 - Click on Schmidt-Cass. Calculation"),
        {QStringLiteral("Step 7 - Analyze this pre-design (spherical aberration,coma,etc.)"),
         QStringLiteral(
             "Step 8 - If necessary Maximize Design-window and (slightly)change the Corrector Power to "
             "correct Spher.aberr."),
         QStringLiteral("Step 10 - Click again on OK button to analyze with ORVEX")});
    look.title = QStringLiteral("Compact Schmidt-Cassegrain Spherical Mirrors -Predesign -");
    look.calculationButton = QStringLiteral("Schmidt-Cass.  Calculation");
    look.okName = QStringLiteral("CommandSCsphericalOK");
    look.glassHeading = QStringLiteral("GLASS   SELECTION");
    look.indexCaption = QStringLiteral("Refr. Index");
    look.pictureName = QStringLiteral("Picture2");
    look.sketch.correctorX = 330;
    look.sketch.secondaryX = 370;
    // This window has no DC box for the corrector diameter, and the sketch's corrector-diameter
    // flag is turned off to match.
    look.sketch.correctorDiameter = false;
    return look;
}

} // namespace

FrmSCassSpherical::FrmSCassSpherical(QWidget* parent) : SchmidtCassegrainFrame(sphericalLook(), parent) {
    const EntryRow before[] = {{&Text1, "Text1", "Effective Focal Length", ""},
                               {&Text2, "Text2", "F1 (Primary focal len.)", ""},
                               {&Text3, "Text3", "D1 (primary diameter)", ""},
                               {&Text4, "Text4", "E (primary-foc. plane)", ""},
                               {&Text5, "Text5", "Df (field diam. in mm)", ""}};
    // Text6 starts at the usual 0.866 neutral zone. Its row alone passes a fifth value, 600, which
    // sets it apart from the other rows.
    const EntryRow after[] = {
        {&Text7, "Text7", "Corrector Thickness", ""},
        {&Text6, "Text6", "Neutral Zone Position --->0 (center) to 1 (edge). Usually 0.866", "0.866", 600}};
    buildWindow(before, after);
}

// Every box is read again on each call, so the result always follows what the boxes hold now,
// including glass index edits. The values are not checked here; they go straight into
// computeSphericalSchmidtCassegrain.
SchmidtCassegrainResult FrmSCassSpherical::compute() const {
    SphericalSchmidtCassegrainInputs in;
    in.efl = readBox(Text1);
    in.primaryFocalLength = readBox(Text2);
    in.primaryDiameter = readBox(Text3);
    in.primaryToFocalPlane = readBox(Text4);
    in.fieldDiameter = readBox(Text5);
    in.neutralZone = readBox(Text6);
    in.correctorThickness = readBox(Text7);
    in.index = readBox(TextInd);
    return computeSphericalSchmidtCassegrain(in);
}

} // namespace orvex::predesign
