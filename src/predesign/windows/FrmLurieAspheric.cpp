/*
 * Specialises the Lurie-Houghton frame for the aspheric version, whose calculation gives a mirror
 * conic plus two corrector solutions, one with matching and one with different curvatures. Both
 * solutions stand in side-by-side columns that share one set of row captions, and each has its own
 * hand-over button.
 */
#include "predesign/windows/FrmLurieAspheric.h"

#include <QLabel>
#include <QPushButton>

namespace orvex::predesign {

FrmLurieAspheric::FrmLurieAspheric(QWidget* parent)
    : LurieHoughtonFrame(QString::fromLatin1(Name),
                         {"Aspherical  Anastigmatic (curved field) LURIE-HOUGHTON", "Negat.Lens CenterThick.",
                          "ASPHERIC Lurie-Houghton Calculation"},
                         parent) {
    CommandOK1 = okButton(QStringLiteral("CommandOK1"), QStringLiteral(" ANALYZE Matching Curv.Design"),
                          kLeft, okTop(), kWidth, 480);
    // The second button starts 540 below the first, which is 480 tall, leaving a gap of 60.
    CommandOK2 = okButton(QStringLiteral("CommandOK2"), QStringLiteral("ANALYZE Different Curv.Design"),
                          kLeft, okTop() + 540, kWidth, 480);
    const CaptionedRow<QLabel> conic[] = {{&Label38, "Label38", "Mirror Conic Costant K"}};
    // The conic row sits in the right column, four row steps below the results top.
    resultColumn(conic, {kRight, 2200, kRight + 2200, 900, kResultsTop + 4 * kRowStep, kRowStep});
    heading(QStringLiteral("Label4"), QStringLiteral("Corrector Design "), kTableLeft, 3150, 3500);
    caption(QStringLiteral("CapMatching"), QStringLiteral("Matching Curvatures"), kTableLeft + 2100,
            kResultsTop - 30, 1050, 450)
        ->setWordWrap(true);
    caption(QStringLiteral("CapDifferent"), QStringLiteral("Different Curvatures"), kTableLeft + 3180,
            kResultsTop - 30, 1050, 450)
        ->setWordWrap(true);
    // The radii start 500 below the results top to clear the two column captions, which begin 30
    // above it and are 450 tall.
    const int radiiTop = kResultsTop + 500;
    const CaptionedRow<QLabel> matching[] = {{&Label32, "Label32", "R1 (First curv.radius)"},
                                             {&Label33, "Label33", "R2 (Sec. curv.radius)"},
                                             {&Label34, "Label34", "R3 (Third curv. radius)"},
                                             {&Label35, "Label35", "R4 (Fourth curv. radius)"}};
    resultColumn(matching, {kTableLeft, 2100, kTableLeft + 2100, 1050, radiiTop, kRowStep});
    // The different-curvature column reuses the matching column's captions, so its labels Label46
    // to Label49 are placed one by one on the same row steps.
    QLabel** const different[] = {&Label46, &Label47, &Label48, &Label49};
    for (int i = 0; i < 4; ++i)
        *different[i] = resultLabel(QStringLiteral("Label%1").arg(46 + i), kTableLeft + 3180,
                                    radiiTop + i * kRowStep, 1050);

    connect(CommandOK1, &QPushButton::clicked, this, &FrmLurieAspheric::CommandOK1_Click);
    connect(CommandOK2, &QPushButton::clicked, this, &FrmLurieAspheric::CommandOK2_Click);
    openGlassSelection();
    drawSketch();
}

// Both columns are filled row by row, index 0 giving R1 in each.
void FrmLurieAspheric::showCorrector(const LurieLabels& t) {
    showResult(Label38, t.conic);
    QLabel* const matching[] = {Label32, Label33, Label34, Label35};
    QLabel* const different[] = {Label46, Label47, Label48, Label49};
    for (int i = 0; i < 4; ++i) {
        showResult(matching[i], t.matching[i]);
        showResult(different[i], t.different[i]);
    }
}

void FrmLurieAspheric::CommandOK1_Click() {
    handOverLurie(LurieCorrector::Matching, true);
}

// Both hand-overs pass true and differ only in which corrector set is sent.
void FrmLurieAspheric::CommandOK2_Click() {
    handOverLurie(LurieCorrector::Different, true);
}

void FrmLurieAspheric::paintSketch(platform::PictureBox& box) {
    paintLurieHoughtonSketch(box, QStringLiteral("Aspheric mirror"));
}

} // namespace orvex::predesign
