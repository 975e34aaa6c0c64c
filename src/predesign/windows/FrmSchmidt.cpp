/*
 * Builds the single-mirror Schmidt camera window and runs its one-step calculation. The
 * constructor lays out the five entry boxes and the two groups of result labels through
 * cameraInputs and cameraResults. Command1_Click computes from the boxes, shows nine result
 * strings and keeps the result in m_result. CommandOK_Click hands over only a kept result, using
 * the chosen corrector glass. paintSketch draws a fixed, unscaled side view labelled with the
 * input names.
 */
#include "predesign/windows/FrmSchmidt.h"

#include "platform/PictureBox.h"
#include "predesign/windows/WizardSketch.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <tuple>

namespace orvex::predesign {

FrmSchmidt::FrmSchmidt(QWidget* parent)
    : SchmidtFrame(cameraLook(QStringLiteral("Schmidt Camera (single mirror) - Predesign"), 7700, false,
                              QStringLiteral("Step 1 - Enter Schmidt Parameters"),
                              QStringLiteral("Step 5 - Click on Schmidt Calculation")),
                   false, parent) {
    // Corrector thickness starts at 1 and the neutral zone at 0.866. The neutral zone caption is
    // the long one, and its row passes 780 where the others pass 360.
    const EntryRow entries[] = {
        {&Text1, "Text1", "FOCAL Length (F1)", "", 360},
        {&Text2, "Text2", "DC (corrector diam.)", "", 360},
        {&Text3, "Text3", "Df  (field diam.in mm)", "", 360},
        {&Text4, "Text4", "Corrector Thickness", "1", 360},
        {&Text5, "Text5",
         "Neutral    Zone     Position    --->                  from 0 ( center) to 1 ( "
         "edge)  . Usually 0.866",
         "0.866", 780}};
    // cameraInputs returns the calculation and OK buttons together, and std::tie unpacks them into
    // the two members.
    std::tie(Command1, CommandOK) =
        cameraInputs(QStringLiteral("SCHMIDT CAMERA"), entries, QStringLiteral("SCHMIDT Calculation"),
                     {480, 840, 40, 3400, 5100, 450, 5700, 600});

    const CaptionedRow<QLabel> mirror[] = {{&Label20, "Label20", "Aperture-Ratio "},
                                           {&Label21, "Label21", "D1  (mirror diameter)"},
                                           {&Label22, "Label22", "Corrector-Mirror dist."},
                                           {&Label23, "Label23", "Neutr. Zone  Distance"}};
    const CaptionedRow<QLabel> highOrder[] = {{&Label24, "Label24", "Curv.Rad."},
                                              {&Label28, "Label28", "A4 coeff."},
                                              {&Label30, "Label30", "A6 coeff."},
                                              {&Label32, "Label32", " Neutral  Zone Sagitta"},
                                              {&Label38, "Label38", "Edge Sagitta "}};
    cameraResults({3950, 120, 6000, 3500}, 3700, QStringLiteral("High-order surface  parameters"),
                  {6800, 3760}, mirror, {3950, 1800, 5750, 1000, 4100, 400}, highOrder,
                  {6800, 1700, 8500, 2000, 4100, 400});

    connect(Command1, &QPushButton::clicked, this, &FrmSchmidt::Command1_Click);
    connect(CommandOK, &QPushButton::clicked, this, &FrmSchmidt::CommandOK_Click);
    openGlassSelection();
    drawSketch();
}

void FrmSchmidt::Command1_Click() {
    // The five entry boxes are read in screen order into SchmidtCameraInputs, so the box order
    // must match what cameraRequirements expects.
    const SchmidtCameraResult result =
        computeSchmidtCamera(cameraRequirements<SchmidtCameraInputs>(Text1, Text2, Text3, Text4, Text5));

    const SchmidtCameraLabels& t = result.labels;
    // Each label is paired with the address of a string inside result, so the result must outlive
    // this call.
    showResults({{Label20, &t.apertureRatio},
                 {Label21, &t.mirrorDiameter},
                 {Label22, &t.mirrorDistance},
                 {Label23, &t.zoneDistance},
                 {Label24, &t.baseRadius},
                 {Label28, &t.a4},
                 {Label30, &t.a6},
                 {Label32, &t.zoneSagitta},
                 {Label38, &t.edgeSagitta}});
    // m_result is what CommandOK_Click hands over.
    keepCalculation(m_result, result);
}

void FrmSchmidt::CommandOK_Click() {
    // Nothing happens before a calculation has been kept. The lambda reads m_result and the
    // current glass only when handOverCorrected calls it.
    if (m_result)
        handOverCorrected([this] { return schmidtCameraHandover(*m_result, correctorGlass()); });
}

// The camera from the side: parallel light through the corrector at the left, the spherical mirror at
// the right returns it to the curved focal surface halfway between them.
void FrmSchmidt::paintSketch(platform::PictureBox& box) {
    using sketch::dimension;
    const double axisY = 330;
    const double plateX = 150;
    const double mirrorX = 880;
    // The focal surface is placed halfway between the plate and the mirror: (150 + 880) / 2 = 515.
    const double focusX = (plateX + mirrorX) / 2;
    sketch::axisLine(box, {40, axisY}, {960, axisY});

    box.setFillStyle(platform::FillStyle::Solid);
    box.setFillColor(QColor(200, 230, 230));
    box.box(plateX - 8, axisY - 170, plateX + 8, axisY + 170);
    sketch::mirrors(box, {{mirrorX, axisY - 220, axisY + 220, 40, 22, true}});

    box.setForeColor(QColor(200, 0, 0));
    // Each marginal ray runs to 30 twips before the mirror, at x 850. lineTo then carries it on
    // from that point back to the focus at (515, 330).
    for (double y : {axisY - 160, axisY + 160}) {
        box.line(20, y, mirrorX - 30, y);
        box.lineTo(focusX, axisY);
    }
    box.setForeColor(Qt::black);
    box.setDrawWidth(3);
    // A thick 80-twip bar stands for the focal surface; the Df dimension below spans the same ±40.
    box.line(focusX - 6, axisY - 40, focusX - 6, axisY + 40);
    box.setDrawWidth(1);

    dimension(box, {plateX, 640}, {mirrorX, 640}, QStringLiteral("F1"));
    dimension(box, {960, axisY - 220}, {960, axisY + 220}, QStringLiteral("D1"), 4);
    // DC spans the plate's full drawn height, ±170 about the axis.
    dimension(box, {90, axisY - 170}, {90, axisY + 170}, QStringLiteral("DC"), -6);
    dimension(box, {focusX + 40, axisY - 40}, {focusX + 40, axisY + 40}, QStringLiteral("Df"), 4);
    // 147 is 0.866 × 170 (147.2), so the neutral zone mark sits at the usual fraction of the
    // plate's half height.
    dimension(box, {plateX + 40, axisY}, {plateX + 40, axisY - 147}, QStringLiteral("Neutral Zone Dist."),
              -70);
    sketch::centredText(box, {plateX, 120}, QStringLiteral("Schmidt corrector "));
    sketch::centredText(box, {mirrorX - 20, 80}, QStringLiteral("mirror"));
    sketch::centredText(box, {650, axisY + 20}, QStringLiteral("Optical axis"));
    sketch::centredText(box, {plateX + 70, axisY + 200}, QStringLiteral("High-order surf"));
}

} // namespace orvex::predesign
