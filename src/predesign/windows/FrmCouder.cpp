/*
 * The Couder-Schwarzschild wizard's window. The constructor lays out three entry boxes, the layout
 * result column, the sketch and the two conic-constant labels, and wires the OK button. calculate
 * reads Text1 to Text3 into computeCouder, shows each result text and passes the result to
 * keepCalculation with m_result; the OK click hands over only while m_result holds a value.
 * paintSketch draws a fixed schematic whose proportions do not follow the entered numbers.
 */
#include "predesign/windows/FrmCouder.h"

#include "platform/PictureBox.h"
#include "predesign/windows/WizardSketch.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace orvex::predesign {

FrmCouder::FrmCouder(QWidget* parent) : TwoMirrorFrame(QString::fromLatin1(Name), parent) {
    heading(QStringLiteral("Label1"), QStringLiteral("COUDER- SCHWARZSCHILD TYPE"), 240, 100, 3880, 400);

    heading(QStringLiteral("Label2"), QStringLiteral("DATA INPUT"), 240, 560, 3000);
    entryBoxes({"Effective Focal Length", "Max Linear Obst. (%)", "D1 (Primary mirr. Diam)"},
               {240, 2500, 2800, 1100, 920, 400}, QStringLiteral("COUDER Calculation"), 2300);

    heading(QStringLiteral("Label3"), QStringLiteral("RESULTS"), 240, 2950, 3000);
    resultColumn(layoutRows(), {240, 2500, 2800, 1200, 3310, 330});

    placePicture(4150, 120, 5950, 2750);
    heading(QStringLiteral("LblDesign"), QStringLiteral("Anastigmatic Curved-Field Design"), 4150, 3050,
            4500);
    caption(QStringLiteral("LblConicColumn"), QStringLiteral("Conic  Constant  K"), 7300, 3500, 2200);
    caption(QStringLiteral("LblPrimaryRow"), QStringLiteral("Primary  Mirror     "), 4150, 3900, 3000);
    caption(QStringLiteral("LblSecondaryRow"), QStringLiteral("Secondary  Mirror "), 4150, 4330, 3000);
    // The two conic constants sit outside resultColumn, so calculate fills them itself.
    LblK1 = resultLabel(QStringLiteral("LblK1"), 7300, 3900, 1800);
    LblK2 = resultLabel(QStringLiteral("LblK2"), 7300, 4330, 1800);
    CommandCouderanast = okButton(QStringLiteral("CommandCouderanast"), QStringLiteral("O.K.  ANALYZE"), 5650,
                                  5000, 3000, 600);

    connect(CommandCouderanast, &QPushButton::clicked, this, &FrmCouder::CommandCouderanast_Click);
    drawSketch();
}

void FrmCouder::calculate() {
    CouderInputs in;
    in.effectiveFocalLength = readBox(Text1);
    in.obstructionPercent = readBox(Text2);
    in.primaryDiameter = readBox(Text3);
    const CouderResult result = computeCouder(in);
    // The texts are shown before keepCalculation decides what m_result holds.
    showLayout(result.labels);
    showResult(LblK1, result.labels.k1);
    showResult(LblK2, result.labels.k2);
    keepCalculation(m_result, result);
}

void FrmCouder::CommandCouderanast_Click() {
    // Nothing happens before a calculation has been kept.
    if (m_result)
        handOver(couderHandover(*m_result));
}

// The concave primary at the right sends the light towards its focus at the left end of F1; the convex
// secondary well inside that focal length returns it to the curved image between the mirrors.
void FrmCouder::paintSketch(platform::PictureBox& box) {
    using sketch::dimension;
    const double axisY = 235;
    const double primaryX = 850;
    const double secondaryX = 265;
    const double focusX = 15;
    const double imageX = 353;
    const QPointF focus(focusX, axisY);
    const QPointF image(imageX, axisY);

    sketch::axisLine(box, {5, axisY}, {990, axisY});
    sketch::mirrors(box, {{primaryX, 110, 360, 12, 18, true}, {secondaryX, 195, 275, 4, 12, false}});

    for (const double rimY : {120.0, 350.0}) {
        // t is the rim height over the mirror's half-height of 125, ±0.92 for these rims, so each
        // ray meets the primary about 12 × 0.85 ≈ 10 units left of its vertex line, on the curved
        // face.
        const double t = (rimY - axisY) / 125;
        const QPointF rim(primaryX - 12 * t * t, rimY);
        // Each ray is aimed at the primary's focus but stopped just right of the secondary's
        // vertex, then sent on to the image.
        sketch::twoMirrorRay(box, 20, rim, sketch::atX(rim, focus, secondaryX + 2), image, focus);
    }
    // The image surface is curved: the design corrects astigmatism, not field curvature.
    box.setForeColor(Qt::black);
    box.setDrawWidth(3);
    // The centre lies 60 right of the image with radius 60, so the arc drawn between 2.8 and 3.5
    // on the circle's left side passes through the image point on the axis.
    box.circle(imageX + 60, axisY, 60, {}, 2.8, 3.5);
    box.setDrawWidth(1);

    // Grey extension lines mark the positions the dimensions below measure between.
    box.setForeColor(QColor(128, 128, 128));
    box.line(focusX, 20, focusX, axisY);
    box.line(secondaryX, 60, secondaryX, 195);
    box.line(secondaryX, 275, secondaryX, 420);
    box.line(imageX, axisY, imageX, 310);
    box.line(primaryX, 20, primaryX, 110);
    box.line(primaryX, 360, primaryX, 420);
    box.setForeColor(Qt::black);

    dimension(box, {925, 110}, {925, 360}, QStringLiteral("D1"), 6);
    dimension(box, {225, 195}, {225, 275}, QStringLiteral("D2"), -6);
    // F1 runs from the focus to the primary and A from the focus to the secondary, so S, drawn
    // below, is F1 minus A (835 − 250 = 585).
    dimension(box, {focusX, 30}, {primaryX, 30}, QStringLiteral("F1"), -6);
    dimension(box, {focusX, 75}, {secondaryX, 75}, QStringLiteral("A"));
    dimension(box, {secondaryX, 410}, {primaryX, 410}, QStringLiteral("S"), -6);
    dimension(box, {secondaryX, 300}, {imageX, 300}, QStringLiteral("BFL"), -6);
}

} // namespace orvex::predesign
