/*
 * Builds the Wright camera window on the Schmidt camera frame: seven entry rows, a calculation and
 * an O.K. button, two result columns, and a row pairing the computed corrector power with an
 * editable one. The calculation reads the entries into WrightCameraInputs, runs
 * computeWrightCamera and shows its text labels. The O.K. button acts only once m_result holds a
 * result, so a calculation must come first, and it then reads the power box rather than the
 * calculated value.
 */
#include "predesign/windows/FrmWright.h"

#include "platform/PictureBox.h"
#include "predesign/windows/WizardSketch.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <tuple>

namespace orvex::predesign {

FrmWright::FrmWright(QWidget* parent)
    : SchmidtFrame(cameraLook(QStringLiteral("Wright Camera (single mirror)"), 8100, true,
                              QStringLiteral("Step 1 - Enter WRIGHT Parameters"),
                              QStringLiteral("Step 5 - Click on Wright Calculation")),
                   false, parent) {
    // Each row gives its member, object name, caption, starting text and a last value that is 660
    // for the long neutral zone row and 330 elsewhere. Thickness starts at 1 and the neutral zone
    // at 0.866; the other boxes start empty.
    const EntryRow entries[] = {{&Text1, "Text1", "Focal  Length", "", 330},
                                {&Text2, "Text2", "DC (corrector diam.)", "", 330},
                                {&Text3, "Text3", "Df (field diam.in mm.)", "", 330},
                                {&Text7, "Text7", "E (Axis to foc.plane)", "", 330},
                                {&Text8, "Text8", "Corrector-Mirror dist.", "", 330},
                                {&Text4, "Text4", "Corrector Thickness", "1", 330},
                                {&Text5, "Text5",
                                 "Neutral  Zone  Position  ---> from 0 (center) to 1 (edge).  Usually 0.866",
                                 "0.866", 660}};
    // cameraInputs returns two buttons, the calculation button first, and they are unpacked here
    // into Command1 and CommandOK.
    std::tie(Command1, CommandOK) =
        cameraInputs(QStringLiteral("WRIGHT CAMERA"), entries, QStringLiteral("WRIGHT Calculation"),
                     {440, 780, 30, 3900, 5600, 420, 6150, 560});

    // The first result column holds the mirror and diagonal figures; highOrder below lists the
    // corrector's high-order surface terms.
    const CaptionedRow<QLabel> mirrors[] = {{&Label20, "Label20", "Aperture-Ratio  F/"},
                                            {&Label21, "Label21", "D1  (mirror diameter)"},
                                            {&Label22, "Label22", "D2 (minor axis diam.)"},
                                            {&Label46, "Label46", "Sec.Mirror Decentering"},
                                            {&Label23, "Label23", "Neutr. Zone-Opt.Axis Dist."},
                                            {&Label43, "Label43", "Mirror Conic Constant K"}};
    const CaptionedRow<QLabel> highOrder[] = {{&Label24, "Label24", "Curv.Radius"},
                                              {&Label28, "Label28", "A4 coeff."},
                                              {&Label30, "Label30", "A6 coeff."},
                                              {&Label32, "Label32", "Neutral Zone Sagitta"}};
    cameraResults({3950, 120, 6500, 3300}, 3500, QStringLiteral("High-order surface parameters"),
                  {7050, 3560}, mirrors, {3950, 2000, 5950, 1000, 3900, 360}, highOrder,
                  {7050, 1600, 8650, 1950, 3900, 360});
    // Label38, under Reference, shows the computed power. Text10, under Actual, gets the same text
    // after a calculation and can be edited before the hand-over.
    caption(QStringLiteral("CapLabel38"), QStringLiteral("CorrectorPower (true Schmidt=1)"), 3760, 6200,
            2500);
    caption(QStringLiteral("CapReference"), QStringLiteral("Reference"), 6300, 5950, 1100);
    caption(QStringLiteral("CapActual"), QStringLiteral("Actual"), 7500, 5950, 1100);
    Label38 = resultLabel(QStringLiteral("Label38"), 6300, 6200, 1100);
    Text10 = entryBox(QStringLiteral("Text10"), 7500, 6200, 1100);
    Text10->setToolTip(QStringLiteral("Change Power if necessary"));

    connect(Command1, &QPushButton::clicked, this, &FrmWright::Command1_Click);
    connect(CommandOK, &QPushButton::clicked, this, &FrmWright::CommandOK_Click);
    openGlassSelection();
    drawSketch();
}

void FrmWright::Command1_Click() {
    // cameraRequirements fills the inputs the Schmidt family shares from five boxes. The two
    // Wright-only values, E and the corrector-mirror distance, are added afterwards.
    WrightCameraInputs in = cameraRequirements<WrightCameraInputs>(Text1, Text2, Text3, Text4, Text5);
    in.axisToFocalPlane = readBox(Text7);
    in.correctorDistance = readBox(Text8);
    const WrightCameraResult result = computeWrightCamera(in);

    const WrightCameraLabels& t = result.labels;
    // Text10 is overwritten only by a non-empty power, so a calculation that yields none leaves
    // the last value in place. Any edit is lost on the next calculation that does yield one.
    if (!t.power.empty())
        Text10->setText(QString::fromStdString(t.power));
    // Each pair points a label at one of the result's strings; the power goes to Label38 as well
    // as Text10.
    showResults({{Label46, &t.offset},
                 {Label20, &t.apertureRatio},
                 {Label21, &t.mirrorDiameter},
                 {Label22, &t.minorAxis},
                 {Label23, &t.zoneDistance},
                 {Label38, &t.power},
                 {Label43, &t.conic},
                 {Label24, &t.baseRadius},
                 {Label28, &t.a4},
                 {Label30, &t.a6},
                 {Label32, &t.zoneSagitta}});
    keepCalculation(m_result, result);
}

void FrmWright::CommandOK_Click() {
    // Without a kept result nothing happens. Text10 and the corrector glass are read inside the
    // lambda when handOverCorrected runs it, so an edited Actual power is the one used.
    if (m_result)
        handOverCorrected(
            [this] { return wrightCameraHandover(*m_result, correctorGlass(), readBox(Text10)); });
}

// Light passes the corrector at the left, the conic primary at the right returns it to the flat
// diagonal, which sends it up to the focal plane above the axis.
void FrmWright::paintSketch(platform::PictureBox& box) {
    using sketch::dimension;
    // The sketch places the optical axis at y 400, the plate at x 260, the primary at 880, the
    // diagonal at 420 and the focal plane at y 120, above the axis.
    const double axisY = 400;
    const double plateX = 260;
    const double mirrorX = 880;
    const double diagonalX = 420;
    const double focalY = 120;
    sketch::axisLine(box, {40, axisY}, {960, axisY});

    box.setFillStyle(platform::FillStyle::Solid);
    box.setFillColor(QColor(200, 230, 230));
    // The plate spans 160 above and below the axis, matching the DC dimension drawn at x 200.
    box.box(plateX - 8, axisY - 160, plateX + 8, axisY + 160);
    sketch::mirrors(box, {{mirrorX, axisY - 190, axisY + 190, 30, 22, true}});

    sketch::foldedBeam(box, axisY, mirrorX - 25, diagonalX, focalY, 150);

    dimension(box, {plateX, 660}, {mirrorX, 660}, QStringLiteral("F1"));
    dimension(box, {960, axisY - 190}, {960, axisY + 190}, QStringLiteral("D1"), 4);
    dimension(box, {200, axisY - 160}, {200, axisY + 160}, QStringLiteral("DC"), -6);
    dimension(box, {diagonalX - 40, 80}, {diagonalX + 40, 80}, QStringLiteral("Df"));
    // E runs from the axis up to the focal plane, drawn beside the diagonal.
    dimension(box, {diagonalX + 120, axisY}, {diagonalX + 120, focalY}, QStringLiteral("E"), -6);
    dimension(box, {diagonalX - 80, axisY + 45}, {diagonalX - 80, axisY - 45}, QStringLiteral("D2"), 6);
    // The 139 matches the 0.866 neutral zone default taken of the plate's 160 half-height: 0.866 ×
    // 160 ≈ 138.6.
    dimension(box, {plateX + 40, axisY}, {plateX + 40, axisY + 139}, QStringLiteral("Neutral Zone Dist."),
              -4);
    sketch::centredText(box, {plateX, 200}, QStringLiteral("Schmidt Corrector"));
    sketch::centredText(box, {mirrorX - 20, 170}, QStringLiteral("primary mirror"));
    sketch::centredText(box, {diagonalX, axisY + 110}, QStringLiteral("secandary mirror"));
    sketch::centredText(box, {plateX + 40, axisY + 200}, QStringLiteral("High-Order surf"));
    sketch::centredText(box, {700, axisY + 20}, QStringLiteral("opt.axis"));
}

} // namespace orvex::predesign
