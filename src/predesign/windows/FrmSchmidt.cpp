#include "predesign/windows/FrmSchmidt.h"

#include "platform/PictureBox.h"
#include "predesign/windows/WizardSketch.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace orvex::predesign {

namespace {

WizardLook schmidtLook() {
    WizardLook look;
    look.caption = QStringLiteral("Schmidt Camera (single mirror) - Predesign");
    look.widthTwips = 10700;
    look.heightTwips = 7700;
    look.lastClearedSurface = 21;
    look.helpTitle = QStringLiteral("Schmidt Camera Predesign");
    look.helpLines = {
        QStringLiteral("Step 1 - Enter Schmidt Parameters"),
        QStringLiteral("Step 2 - Select Design wavelength (default line --> e line) "),
        QStringLiteral("Step 3 - Select Corrector glass (or enter direct index) "),
        QStringLiteral("Step 4 - Enter Corrector Parameters "),
        QStringLiteral("Step 5 - Click on Schmidt Calculation"),
        QStringLiteral("Step 6 - Click the OK button to analyze the project with ORVEX"),
        QStringLiteral("         (design window will be minimized on the <Start bar>)"),
        QStringLiteral("Step 7 - Analyze this pre-design (spherical aberration,coma,etc.)"),
        QStringLiteral("Step 8 - If necessary Maximize Design-window and change some parameters"),
        QStringLiteral("Step 9 - Click again on OK button to analyze with ORVEX"),
    };
    return look;
}

constexpr int kLeft = 240;
constexpr int kBoxLeft = 2500;
constexpr int kBoxWidth = 1200;

} // namespace

FrmSchmidt::FrmSchmidt(QWidget* parent) : SchmidtFrame(schmidtLook(), false, parent) {
    heading(QStringLiteral("Label1"), QStringLiteral("SCHMIDT CAMERA"), kLeft, 60, 3400, 400);
    heading(QStringLiteral("Label2"), QStringLiteral("DATA INPUT "), kLeft, 480, 3000);

    struct Entry {
        QLineEdit** box;
        const char* name;
        const char* caption;
        const char* text;
        int height;
    };
    const Entry entries[] = {{&Text1, "Text1", "FOCAL Length (F1)", "", 360},
                             {&Text2, "Text2", "DC (corrector diam.)", "", 360},
                             {&Text3, "Text3", "Df  (field diam.in mm)", "", 360},
                             {&Text4, "Text4", "Corrector Thickness", "1", 360},
                             {&Text5, "Text5",
                              "Neutral    Zone     Position    --->                  from 0 ( center) to 1 ( "
                              "edge)  . Usually 0.866",
                              "0.866", 780}};
    int top = 840;
    for (const Entry& e : entries) {
        QLabel* label = caption(QStringLiteral("Cap") + e.name, QString::fromLatin1(e.caption), kLeft, top,
                                kBoxLeft - kLeft - 60, e.height);
        label->setWordWrap(true);
        *e.box = entryBox(QString::fromLatin1(e.name), kBoxLeft, top, kBoxWidth);
        (*e.box)->setText(QString::fromLatin1(e.text));
        top += e.height + 40;
    }
    placeGlassSelection(kLeft, 3400, kBoxLeft + kBoxWidth - kLeft);
    Command1 = button(QStringLiteral("Command1"), QStringLiteral("SCHMIDT Calculation"), kLeft, 5100,
                      kBoxLeft + kBoxWidth - kLeft, 450);
    CommandOK = okButton(QStringLiteral("CommandOK"), QStringLiteral("O.K. ANALYZE"), kLeft, 5700,
                         kBoxLeft + kBoxWidth - kLeft, 600);

    placePicture(3950, 120, 6000, 3500);
    heading(QStringLiteral("Label3"), QStringLiteral("RESULTS"), 3950, 3700, 2000);
    struct Result {
        QLabel** label;
        const char* name;
        const char* caption;
        int left;
        int top;
    };
    const Result results[] = {{&Label20, "Label20", "Aperture-Ratio ", 3950, 4100},
                              {&Label21, "Label21", "D1  (mirror diameter)", 3950, 4500},
                              {&Label22, "Label22", "Corrector-Mirror dist.", 3950, 4900},
                              {&Label23, "Label23", "Neutr. Zone  Distance", 3950, 5300},
                              {&Label24, "Label24", "Curv.Rad.", 6800, 4100},
                              {&Label28, "Label28", "A4 coeff.", 6800, 4500},
                              {&Label30, "Label30", "A6 coeff.", 6800, 4900},
                              {&Label32, "Label32", " Neutral  Zone Sagitta", 6800, 5300},
                              {&Label38, "Label38", "Edge Sagitta ", 6800, 5700}};
    caption(QStringLiteral("LabelHigh"), QStringLiteral("High-order surface  parameters"), 6800, 3760, 3000);
    for (const Result& r : results) {
        const bool first = r.left < 6800;
        caption(QStringLiteral("Cap") + r.name, QString::fromLatin1(r.caption), r.left, r.top,
                first ? 1800 : 1700);
        *r.label = resultLabel(QString::fromLatin1(r.name), r.left + (first ? 1800 : 1700), r.top,
                               first ? 1000 : 2000);
    }

    connect(Command1, &QPushButton::clicked, this, &FrmSchmidt::Command1_Click);
    connect(CommandOK, &QPushButton::clicked, this, &FrmSchmidt::CommandOK_Click);
    openGlassSelection();
    drawSketch();
}

void FrmSchmidt::Command1_Click() {
    SchmidtCameraInputs in;
    in.focalLength = readBox(Text1);
    in.correctorDiameter = readBox(Text2);
    in.fieldDiameter = readBox(Text3);
    in.correctorThickness = readBox(Text4);
    in.neutralZone = readBox(Text5);
    in.index = readBox(TextInd);
    const SchmidtCameraResult result = computeSchmidtCamera(in);

    const SchmidtCameraLabels& t = result.labels;
    showResult(Label20, t.apertureRatio);
    showResult(Label21, t.mirrorDiameter);
    showResult(Label22, t.mirrorDistance);
    showResult(Label23, t.zoneDistance);
    showResult(Label24, t.baseRadius);
    showResult(Label28, t.a4);
    showResult(Label30, t.a6);
    showResult(Label32, t.zoneSagitta);
    showResult(Label38, t.edgeSagitta);
    m_result.reset();
    if (result.valid)
        m_result = result;
    calculationDone(result.valid, result.message);
}

void FrmSchmidt::CommandOK_Click() {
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
    const double focusX = (plateX + mirrorX) / 2;
    sketch::axisLine(box, {40, axisY}, {960, axisY});

    box.setFillStyle(platform::FillStyle::Solid);
    box.setFillColor(QColor(200, 230, 230));
    box.box(plateX - 8, axisY - 170, plateX + 8, axisY + 170);
    box.setFillColor(QColor(170, 200, 230));
    sketch::mirror(box, mirrorX, axisY - 220, axisY + 220, 40, 22, true);
    box.setFillStyle(platform::FillStyle::Transparent);

    box.setForeColor(QColor(200, 0, 0));
    for (double y : {axisY - 160, axisY + 160}) {
        box.line(20, y, mirrorX - 30, y);
        box.lineTo(focusX, axisY);
    }
    box.setForeColor(Qt::black);
    box.setDrawWidth(3);
    box.line(focusX - 6, axisY - 40, focusX - 6, axisY + 40);
    box.setDrawWidth(1);

    dimension(box, {plateX, 640}, {mirrorX, 640}, QStringLiteral("F1"));
    dimension(box, {960, axisY - 220}, {960, axisY + 220}, QStringLiteral("D1"), 4);
    dimension(box, {90, axisY - 170}, {90, axisY + 170}, QStringLiteral("DC"), -6);
    dimension(box, {focusX + 40, axisY - 40}, {focusX + 40, axisY + 40}, QStringLiteral("Df"), 4);
    dimension(box, {plateX + 40, axisY}, {plateX + 40, axisY - 147}, QStringLiteral("Neutral Zone Dist."),
              -70);
    sketch::centredText(box, {plateX, 120}, QStringLiteral("Schmidt corrector "));
    sketch::centredText(box, {mirrorX - 20, 80}, QStringLiteral("mirror"));
    sketch::centredText(box, {650, axisY + 20}, QStringLiteral("Optical axis"));
    sketch::centredText(box, {plateX + 70, axisY + 200}, QStringLiteral("High-order surf"));
}

} // namespace orvex::predesign
