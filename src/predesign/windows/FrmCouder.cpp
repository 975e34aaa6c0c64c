#include "predesign/windows/FrmCouder.h"

#include "platform/PictureBox.h"
#include "predesign/windows/WizardSketch.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace orvex::predesign {

namespace {

WizardLook couderLook() {
    WizardLook look;
    look.caption = QStringLiteral("Two-mirror Couder-Schwarschild type");
    look.widthTwips = 10400;
    look.heightTwips = 7500;
    look.placedAtThird = true;
    look.lastClearedSurface = 21;
    look.helpTitle = QStringLiteral("Two-mirrors Schwarzschild-Couder type Predesign");
    look.helpLines = {
        QStringLiteral("Step 1 - Enter all Couder Parameters"),
        QStringLiteral("Step 2 - Click on <Couder Calculation> button"),
        QStringLiteral("Step 3 - Click the OK button for project analysis"),
        QStringLiteral("Step 4 - Analyze this pre-design with ORVEX (spherical aberration,coma,etc.)"),
        QStringLiteral("         (design window will be minimized on the <Start bar>)"),
        QStringLiteral("Step 5 - When necessary change mirror/s conic costant or separation "),
        QStringLiteral("         (Predesign gives only third-order solution)"),
        QStringLiteral("Step 6 - If necessary Maximize Design-window and change some parameters"),
        QStringLiteral("Step 7 - Repeat step 3,4 and 5"),
    };
    return look;
}

} // namespace

FrmCouder::FrmCouder(QWidget* parent) : WizardFrame(couderLook(), parent) {
    heading(QStringLiteral("Label1"), QStringLiteral("COUDER- SCHWARZSCHILD TYPE"), 240, 100, 3880, 400);

    heading(QStringLiteral("Label2"), QStringLiteral("DATA INPUT"), 240, 560, 3000);
    const CaptionedRow<QLineEdit> entries[] = {{&Text1, "Text1", "Effective Focal Length"},
                                               {&Text2, "Text2", "Max Linear Obst. (%)"},
                                               {&Text3, "Text3", "D1 (Primary mirr. Diam)"}};
    entryColumn(entries, {240, 2500, 2800, 1100, 920, 400});
    Command1 = button(QStringLiteral("Command1"), QStringLiteral("COUDER Calculation"), 240, 2300, 3660, 495);

    heading(QStringLiteral("Label3"), QStringLiteral("RESULTS"), 240, 2950, 3000);
    const CaptionedRow<QLabel> results[] = {
        {&LblPrimaryRadius, "LblPrimaryRadius", "Primary Curv.Radius"},
        {&LblSecondaryRadius, "LblSecondaryRadius", "Secondary Curv.Radius"},
        {&LblSeparation, "LblSeparation", "S (primary-sec.  dist.)"},
        {&LblSecondaryDiameter, "LblSecondaryDiameter", "D2 (second.mirr. diam)"},
        {&LblMagnification, "LblMagnification", "Magnification"},
        {&LblBackFocalLength, "LblBackFocalLength", "Back Focal Length"},
        {&LblObstruction, "LblObstruction", "Linear Obstruction %"},
        {&LblApertureRatio, "LblApertureRatio", "Aperture Ratio "}};
    resultColumn(results, {240, 2500, 2800, 1200, 3310, 330});

    placePicture(4150, 120, 5950, 2750);
    heading(QStringLiteral("LblDesign"), QStringLiteral("Anastigmatic Curved-Field Design"), 4150, 3050,
            4500);
    caption(QStringLiteral("LblConicColumn"), QStringLiteral("Conic  Constant  K"), 7300, 3500, 2200);
    caption(QStringLiteral("LblPrimaryRow"), QStringLiteral("Primary  Mirror     "), 4150, 3900, 3000);
    caption(QStringLiteral("LblSecondaryRow"), QStringLiteral("Secondary  Mirror "), 4150, 4330, 3000);
    LblK1 = resultLabel(QStringLiteral("LblK1"), 7300, 3900, 1800);
    LblK2 = resultLabel(QStringLiteral("LblK2"), 7300, 4330, 1800);
    CommandCouderanast = okButton(QStringLiteral("CommandCouderanast"), QStringLiteral("O.K.  ANALYZE"), 5650,
                                  5000, 3000, 600);

    connect(Command1, &QPushButton::clicked, this, &FrmCouder::Command1_Click);
    connect(CommandCouderanast, &QPushButton::clicked, this, &FrmCouder::CommandCouderanast_Click);
    drawSketch();
}

void FrmCouder::Command1_Click() {
    CouderInputs in;
    in.effectiveFocalLength = readBox(Text1);
    in.obstructionPercent = readBox(Text2);
    in.primaryDiameter = readBox(Text3);
    const CouderResult result = computeCouder(in);

    const CouderLabels& t = result.labels;
    showResult(LblPrimaryRadius, t.primaryRadius);
    showResult(LblSecondaryRadius, t.secondaryRadius);
    showResult(LblSeparation, t.separation);
    showResult(LblSecondaryDiameter, t.secondaryDiameter);
    showResult(LblMagnification, t.magnification);
    showResult(LblBackFocalLength, t.backFocalLength);
    showResult(LblObstruction, t.obstruction);
    showResult(LblApertureRatio, t.apertureRatio);
    showResult(LblK1, t.k1);
    showResult(LblK2, t.k2);
    m_result.reset();
    if (result.valid)
        m_result = result;
    calculationDone(result.valid, result.message);
}

void FrmCouder::CommandCouderanast_Click() {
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
    box.setFillStyle(platform::FillStyle::Solid);
    box.setFillColor(QColor(170, 200, 230));
    sketch::mirror(box, primaryX, 110, 360, 12, 18, true);
    sketch::mirror(box, secondaryX, 195, 275, 4, 12, false);
    box.setFillStyle(platform::FillStyle::Transparent);

    for (const double rimY : {120.0, 350.0}) {
        const double t = (rimY - axisY) / 125;
        const QPointF rim(primaryX - 12 * t * t, rimY);
        const QPointF hit = sketch::atX(rim, focus, secondaryX + 2);
        box.setForeColor(QColor(200, 0, 0));
        box.line(20, rimY, rim.x(), rim.y());
        box.lineTo(hit.x(), hit.y());
        box.lineTo(image.x(), image.y());
        box.setForeColor(QColor(220, 150, 150));
        box.setDrawStyle(platform::DrawStyle::Dot);
        box.line(hit.x(), hit.y(), focus.x(), focus.y());
        box.setDrawStyle(platform::DrawStyle::Solid);
    }
    // The image surface is curved: the design corrects astigmatism, not field curvature.
    box.setForeColor(Qt::black);
    box.setDrawWidth(3);
    box.circle(imageX + 60, axisY, 60, {}, 2.8, 3.5);
    box.setDrawWidth(1);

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
    dimension(box, {focusX, 30}, {primaryX, 30}, QStringLiteral("F1"), -6);
    dimension(box, {focusX, 75}, {secondaryX, 75}, QStringLiteral("A"));
    dimension(box, {secondaryX, 410}, {primaryX, 410}, QStringLiteral("S"), -6);
    dimension(box, {secondaryX, 300}, {imageX, 300}, QStringLiteral("BFL"), -6);
}

} // namespace orvex::predesign
