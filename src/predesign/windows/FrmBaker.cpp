/*
 * Configures the Baker-Schmidt wizard through data alone: bakerLook fills in the caption, size,
 * help, titles and sketch positions, and the constructor hands that look and computeBakerSchmidt
 * to CorrectorApertureFrame.
 */
#include "predesign/windows/FrmBaker.h"

namespace orvex::predesign {

namespace {

SchmidtCassegrainLook bakerLook() {
    SchmidtCassegrainLook look;
    WizardLook& frame = look.frame;
    frame.caption = QStringLiteral("Flat-field Schmidt-Cassegrain  (Baker-Schmidt type) - PREDESIGN");
    frame.widthTwips = 10900;
    frame.heightTwips = 8000;
    frame.placedAtThird = true;
    frame.lastClearedSurface = 100;
    frame.helpTitle = QStringLiteral("Non Compact Schmidt-Cassegrain (Baker-Schmidt)Predesign");
    // correctorHelp supplies steps 2 to 4 and 6; these strings are step 1, step 5 and steps 7 to
    // 10, which follow the OK step.
    frame.helpLines = correctorHelp(
        QStringLiteral("Step 1 - Enter Cassegrain  Parameters"),
        QStringLiteral("Step 5 - Click on  Baker-Schmidt Calculation"),
        {QStringLiteral("Step 7 - Analyze this pre-design (spherical aberration,coma,etc.)"),
         QStringLiteral(
             "Step 8 - When necessary change mirrors separation for a corrected Primary-Focal plane "
             "distance"),
         QStringLiteral("         (Predesign gives only third-order solution, not exact solution)"),
         QStringLiteral("Step 9 - If necessary Maximize Design-window and change Corrector Power to correct "
                        "Spher.aberr."),
         QStringLiteral("Step 10 - Click again on OK button to analyze with ORVEX")});
    look.secondGlassDefault = true;
    look.title = QStringLiteral("Non Compact Flat Field SCHMIDT-CASSEGRAIN  (spherical mirrors)");
    look.calculationButton = QStringLiteral("BAKER-SCHMIDT   Calculation");
    look.okName = QStringLiteral("CommandBakerOK");
    // Only the corrector's and the secondary's x positions are set; the other sketch fields keep
    // their defaults.
    look.sketch.correctorX = 90;
    look.sketch.secondaryX = 520;
    return look;
}

} // namespace

FrmBaker::FrmBaker(QWidget* parent) : CorrectorApertureFrame(bakerLook(), &computeBakerSchmidt, parent) {}

} // namespace orvex::predesign
