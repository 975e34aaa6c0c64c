/*
 * Builds the monocentric Schmidt-Cassegrain window entirely from a look description: captions,
 * window size, help steps and sketch placement. The look and computeMonocentric, as the
 * calculation, go to CorrectorApertureFrame, and the window adds no boxes or handlers of its own.
 */
#include "predesign/windows/FrmMonocentric.h"

namespace orvex::predesign {

namespace {

SchmidtCassegrainLook monocentricLook() {
    SchmidtCassegrainLook look;
    WizardLook& frame = look.frame;
    frame.caption = QStringLiteral("Anastigmatic Monocentric  Schmidt-Cassegrain type");
    frame.widthTwips = 11250;
    frame.heightTwips = 8050;
    frame.lastClearedSurface = 21;
    frame.helpTitle = QStringLiteral("Monocentric Schmidt-Cassegrain Predesign");
    // Only the first step, the calculation step and the closing steps are written here;
    // correctorHelp builds the full help list from them.
    frame.helpLines = correctorHelp(
        QStringLiteral("Step 1 - Enter Cassegrain  parameters"),
        QStringLiteral("Step 5 - Click on  Monocentric Calculation"),
        {QStringLiteral("Step 7 - If necessary Maximize Design-window and change Corrector Power for design "
                        "optimization"),
         QStringLiteral("Step 8 - Click again the OK button  to analyze  the project")});
    look.title = QStringLiteral("Anastigmatic  MONOCENTRIC  Schmidt-Cassegrain  (spherical mirrors)");
    look.calculationButton = QStringLiteral("MONOCENTRIC Schmidt-Cass. Calculation");
    look.okName = QStringLiteral("CommandMonocentricOK");
    look.glassHeading = QStringLiteral("GLASS   SELECTION");
    look.indexCaption = QStringLiteral("Refr.  Index");
    look.diameterLabel = "Label45";
    look.radiusCaption = "Curv.Rad.";
    look.a4Caption = "B coeff.";
    look.a6Caption = "C coeff.";
    look.highOrderCaption = "High-Order Surface  parameters";
    look.sketch.correctorX = 110;
    look.sketch.secondaryX = 520;
    look.sketch.secondaryName = QStringLiteral("Secondary Mirror");
    // The sketch draws the corrector at x 110 and the secondary mirror at x 520, with the
    // common-centre option on.
    look.sketch.commonCentre = true;
    return look;
}

} // namespace

// The calculation is passed as a function pointer, so the base frame is the one that calls it.
FrmMonocentric::FrmMonocentric(QWidget* parent)
    : CorrectorApertureFrame(monocentricLook(), &computeMonocentric, parent) {}

} // namespace orvex::predesign
