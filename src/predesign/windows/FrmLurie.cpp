/*
 * Specialises the Lurie-Houghton frame for the all-spherical version. The base gets the title, the
 * caption of the negative lens's centre-thickness box and the calculation button's caption, and
 * this window adds one hand-over button, a four-row radius table and the sketch. Results reach the
 * window through showCorrector, which uses only the matching-curvature radii.
 */
#include "predesign/windows/FrmLurie.h"

#include <QLabel>
#include <QPushButton>

namespace orvex::predesign {

FrmLurie::FrmLurie(QWidget* parent)
    : LurieHoughtonFrame(QString::fromLatin1(Name),
                         {"All Spherical  Aplanatic  LURIE-HOUGHTON", "Negat.Lens Center Thick.",
                          "LURIE-HOUGHTON Calculation"},
                         parent) {
    CommandOK =
        okButton(QStringLiteral("CommandOK"), QStringLiteral("O.K. ANALYZE"), kLeft, okTop(), kWidth, 560);
    heading(QStringLiteral("Label4"), QStringLiteral("Corrector   Curvature  Radii"), kTableLeft, 3150, 3500);
    const CaptionedRow<QLabel> radii[] = {{&Label32, "Label32", "R1 (First curv.radius)"},
                                          {&Label33, "Label33", "R2 (Sec. curv.radius)"},
                                          {&Label34, "Label34", "R3 (Third curv. radius)"},
                                          {&Label35, "Label35", "R4 (Fourth curv. radius)"}};
    resultColumn(radii, {kTableLeft, 2200, kTableLeft + 2200, 1350, kResultsTop, kRowStep});
    connect(CommandOK, &QPushButton::clicked, this, &FrmLurie::CommandOK_Click);
    openGlassSelection();
    drawSketch();
}

// Fills R1 to R4 in order from the matching set of radii.
void FrmLurie::showCorrector(const LurieLabels& t) {
    QLabel* const radii[] = {Label32, Label33, Label34, Label35};
    for (int i = 0; i < 4; ++i)
        showResult(radii[i], t.matching[i]);
}

// Hands over the matching corrector, passing false where the aspheric window passes true.
void FrmLurie::CommandOK_Click() {
    handOverLurie(LurieCorrector::Matching, false);
}

void FrmLurie::paintSketch(platform::PictureBox& box) {
    paintLurieHoughtonSketch(box, QStringLiteral("mirror"));
}

} // namespace orvex::predesign
