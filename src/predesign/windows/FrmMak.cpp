/*
 * Builds and runs the all-spherical Maksutov camera window on top of MaksutovFrame.
 * Command1Mak_Click computes the meniscus from the boxes, keeps the result, resets the tuning and
 * snapshots the meniscus indices. retrace turns result, indices and tuning into a lens system,
 * traces it and shows its focal data. Each bar move changes one tuning field and retraces, and OK
 * hands over the traced design; bars and OK do nothing until a calculation has succeeded.
 */
#include "predesign/windows/FrmMak.h"

#include "platform/PictureBox.h"
#include "predesign/WizardNumbers.h"
#include "predesign/windows/WizardSketch.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>

#include <cmath>

namespace orvex::predesign {

namespace {

// Left edge and width of the input column and left edges of the middle and right columns, in the
// twips that twipsToPixels converts below.
constexpr int kLeft = 120;
constexpr int kWidth = 3330;
constexpr int kMiddle = 3600;
constexpr int kRight = 7350;

} // namespace

FrmMak::FrmMak(QWidget* parent) : MaksutovFrame(QString::fromLatin1(Name), parent) {
    heading(QStringLiteral("Label1"), QStringLiteral("All spherical  MAKSUTOV  CAMERA"), kLeft, 60, 7000,
            400);
    heading(QStringLiteral("Label2"), QStringLiteral("DATA INPUT "), kLeft, 480, 3000);
    const EntryRow requirements[] = {{&Text1, "Text1", "F1 (mirror focal Len.)", ""},
                                     {&Text2, "Text2", "DC (corr.diam.)", ""},
                                     {&Text3, "Text3", "Df (field diam.in mm.)", ""},
                                     {&Text7, "Text7", "Corr. Thickness", ""}};
    // entryRows returns the top below its last row; the glass selection goes 40 under it, and the
    // buttons go 3300 lower to clear that block.
    int top = entryRows(requirements, kLeft, 2450, 1000, 840);
    placeGlassSelection(kLeft, top + 40, kWidth);
    top += 3300;
    Command1Mak = button(QStringLiteral("Command1Mak"), QStringLiteral("MAKSUTOV Calculation"), kLeft, top,
                         kWidth, 420);
    CommandOK =
        okButton(QStringLiteral("CommandOK"), QStringLiteral("O.K. ANALYZE"), kLeft, top + 500, kWidth, 480);

    placePicture(kMiddle, 520, 3600, 1700);
    heading(QStringLiteral("Label3"), QStringLiteral("RESULTS"), kMiddle, 2300, 2000);
    caption(QStringLiteral("Label26"), QStringLiteral("Meniscus  Rad."), kMiddle, 2650, 1500);
    caption(QStringLiteral("Label24"), QStringLiteral("R1 "), kMiddle, 2950, 400);
    Label22 = resultLabel(QStringLiteral("Label22"), kMiddle + 400, 2950, 1300);
    caption(QStringLiteral("Label23"), QStringLiteral("R2"), kMiddle + 1800, 2950, 400);
    Label25 = resultLabel(QStringLiteral("Label25"), kMiddle + 2200, 2950, 1300);
    const CaptionedRow<QLabel> results[] = {{&Label27, "Label27", "DP (corr. dist. )"},
                                            {&Label21, "Label21", "D1 (mirr.diam.)"},
                                            {&Label20, "Label20", "Aperture-Ratio "},
                                            {&Label37, "Label37", "B.F.L."},
                                            {&Label39, "Label39", "Focal Length"}};
    resultColumn(results, {kMiddle, 2000, kMiddle + 2000, 1500, 3330, 300});

    // Picture2 and Picture3 are placed in twips converted to pixels, one above the other in the
    // right column: 520 to 3220, then 3300 to 5200.
    Picture2->setGeometry(platform::twipsToPixels(kRight), platform::twipsToPixels(520),
                          platform::twipsToPixels(4250), platform::twipsToPixels(2700));
    Picture3->setGeometry(platform::twipsToPixels(kRight), platform::twipsToPixels(3300),
                          platform::twipsToPixels(3900), platform::twipsToPixels(1900));
    QLabel* osc =
        caption(QStringLiteral("Label41"), QStringLiteral(" O\nS\nC"), kRight + 3950, 3700, 300, 1000);
    osc->setAlignment(Qt::AlignHCenter | Qt::AlignTop);

    heading(QStringLiteral("Label43"), QStringLiteral("Optimization bars"), kMiddle, 4900, 3000);
    // The factor and distance bars show their values in the result labels above.
    const BarRow bars[] = {
        {&HScroll1, "HScroll1", "Meniscus  Correction  Factor", 7000, 12500, 20, 9750, nullptr, nullptr},
        {&HScroll3, "HScroll3", "Meniscus  Axial  Thickness", -100, 100, 5, 0, &Label40, "Label40"},
        {&HScroll4, "HScroll4", "Meniscus -Primary distance", -30000, 30000, 50, 0, nullptr, nullptr},
        {&HScroll2, "HScroll2", "Alter primary mirror radius", -30000, 30000, 50, 0, &Label42, "Label42"}};
    // barChanged's indices follow this array's order: HScroll1 is 0, HScroll3 is 1, HScroll4 is 2
    // and HScroll2 is 3.
    barRows(bars, kMiddle, 2700, 3600, 1500, 5280, 330);

    connect(Command1Mak, &QPushButton::clicked, this, &FrmMak::Command1Mak_Click);
    connect(CommandOK, &QPushButton::clicked, this, &FrmMak::CommandOK_Click);
    openGlassSelection();
    drawSketch();
}

void FrmMak::Command1Mak_Click() {
    // TextInd goes in as the fifth input, after this window's four boxes.
    const MaksutovResult result =
        computeMaksutov({readBox(Text1), readBox(Text2), readBox(Text3), readBox(Text7), readBox(TextInd)});
    // A refused calculation drops the kept result, so bars and OK become no-ops, and clears every
    // result label before the message is reported.
    if (!result.valid) {
        m_result.reset();
        clearZonalPictures();
        clearLabels({Label22, Label25, Label27, Label21, Label20, Label37, Label39, Label40, Label42});
        setBarsEnabled(false);
        calculationDone(false, result.message);
        return;
    }
    m_result = result;
    // A new result restarts the tuning from its defaults and takes the meniscus indices now; later
    // bar moves retrace with these indices until the next calculation.
    m_tuning = {};
    m_indices = meniscusIndices();
    setLabel(Label22, decimalsText(result.meniscus.r1, 3));
    setLabel(Label25, decimalsText(result.meniscus.r2, 3));
    setLabel(Label27, plainText(result.meniscus.distance));
    setLabel(Label21, plainText(result.mirrorDiameter));
    // The mirror radius starts at minus twice the focal length: F1 = 500 shows -1000.
    setLabel(Label42, plainText(-2 * result.inputs.mirrorFocal));
    Label40->clear();
    // Seeded from the calculation, then replaced by retrace when the trace succeeds.
    m_mirrorDiameter = result.mirrorDiameter;
    // Traces with the default tuning before the bars return to their start positions.
    retrace();
    resetBars();
    calculationDone(true, {});
}

void FrmMak::retrace() {
    const LensSystem design = maksutovDesign(*m_result, m_indices, m_tuning);
    const ZonalCheck& check =
        traceDesign(design, m_result->inputs.correctorDiameter, {Label20, Label37, Label39});
    // On a failed trace the three labels are left to traceDesign, and m_mirrorDiameter keeps its
    // last value.
    if (!check.valid)
        return;
    // The ratio uses the EFL's magnitude, so a negative EFL still gives a positive ratio: EFL -750
    // with DC 150 shows 5.00.
    setLabel(Label20, decimalsText(std::fabs(check.Efl) / m_result->inputs.correctorDiameter, 2));
    setLabel(Label37, decimalsText(check.Bfl, 3));
    setLabel(Label39, decimalsText(check.Efl, 3));
    // Recomputed from the traced design; this value, not the calculated one, goes to the
    // hand-over.
    m_mirrorDiameter = maksutovMirrorDiameter(*m_result, design);
    setLabel(Label21, plainText(m_mirrorDiameter));
}

void FrmMak::barChanged(int index, int value) {
    if (!m_result)
        return;
    switch (index) {
    case 0:
        m_tuning.factor = value;
        break;
    case 1:
        m_tuning.thickness = value;
        break;
    case 2:
        m_tuning.distance = value;
        break;
    default:
        m_tuning.primaryRadius = value;
        break;
    }
    retrace();
    // Only the value tied to the moved bar is refreshed from the traced lens system: radii 1 and 2
    // for the meniscus, thickness 1 for its axial thickness, thickness 2 for DP and radius 3 for
    // the mirror.
    const LensSystem& design = tracedDesign();
    switch (index) {
    case 0:
        setLabel(Label22, decimalsText(design.Radius[1], 3));
        setLabel(Label25, decimalsText(design.Radius[2], 2));
        break;
    case 1:
        setLabel(Label40, decimalsText(design.Thickness[1], 2));
        break;
    case 2:
        setLabel(Label27, decimalsText(design.Thickness[2], 2));
        break;
    default:
        setLabel(Label42, fullPrecisionText(design.Radius[3]));
        break;
    }
}

void FrmMak::CommandOK_Click() {
    if (!m_result)
        return;
    // handOverCorrected invokes this callable, which builds the hand-over from the result, the
    // traced design, the traced mirror diameter and the corrector glass.
    handOverCorrected([&] {
        return std::optional(maksutovHandover(*m_result, tracedDesign(), m_mirrorDiameter, correctorGlass()));
    });
}

// Light enters through the meniscus at the left; the mirror at the right returns it to the focal surface
// between them.
void FrmMak::paintSketch(platform::PictureBox& box) {
    using sketch::dimension;
    const double axisY = 350;
    sketch::axisLine(box, {40, axisY}, {960, axisY});
    box.setFillStyle(platform::FillStyle::Solid);
    box.setFillColor(QColor(200, 230, 230));
    sketch::meniscus(box, 250, axisY - 170, axisY + 170, 45, 22);
    box.setFillColor(QColor(170, 200, 230));
    sketch::mirror(box, 850, axisY - 200, axisY + 200, 30, 22, true);
    box.setFillStyle(platform::FillStyle::Transparent);
    box.line(560, axisY - 40, 560, axisY + 40);
    // DP runs from the meniscus to the mirror and F1 from the focal mark to the mirror, at
    // separate heights so they do not overlap.
    dimension(box, {250, 640}, {850, 640}, QStringLiteral("DP"));
    dimension(box, {560, 590}, {850, 590}, QStringLiteral("F1"));
    dimension(box, {130, axisY - 170}, {130, axisY + 170}, QStringLiteral("DC"), -6);
    dimension(box, {950, axisY - 200}, {950, axisY + 200}, QStringLiteral("D1"), -6);
    dimension(box, {520, axisY - 40}, {520, axisY + 40}, QStringLiteral("Df"), -6);
    sketch::centredText(box, {230, 80}, QStringLiteral("Meniscus"));
    sketch::centredText(box, {840, 80}, QStringLiteral("Mirror"));
}

} // namespace orvex::predesign
