#include "predesign/windows/FrmWright.h"

#include "platform/PictureBox.h"
#include "predesign/windows/WizardSketch.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace orvex::predesign {

namespace {

WizardLook wrightLook() {
    WizardLook look;
    look.caption = QStringLiteral("Wright Camera (single mirror)");
    look.widthTwips = 10700;
    look.heightTwips = 8100;
    look.placedAtThird = true;
    look.lastClearedSurface = 21;
    look.helpTitle = QStringLiteral("Schmidt Camera Predesign");
    look.helpLines = {
        QStringLiteral("Step 1 - Enter WRIGHT Parameters"),
        QStringLiteral("Step 2 - Select Design wavelength (default line --> e line) "),
        QStringLiteral("Step 3 - Select Corrector glass (or enter direct index) "),
        QStringLiteral("Step 4 - Enter Corrector Parameters "),
        QStringLiteral("Step 5 - Click on Wright Calculation"),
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

FrmWright::FrmWright(QWidget* parent) : SchmidtFrame(wrightLook(), false, parent) {
    heading(QStringLiteral("Label1"), QStringLiteral("WRIGHT CAMERA"), kLeft, 60, 3400, 400);
    heading(QStringLiteral("Label2"), QStringLiteral("DATA INPUT "), kLeft, 440, 3000);

    struct Entry {
        QLineEdit** box;
        const char* name;
        const char* caption;
        const char* text;
        int height;
    };
    const Entry entries[] = {{&Text1, "Text1", "Focal  Length", "", 330},
                             {&Text2, "Text2", "DC (corrector diam.)", "", 330},
                             {&Text3, "Text3", "Df (field diam.in mm.)", "", 330},
                             {&Text7, "Text7", "E (Axis to foc.plane)", "", 330},
                             {&Text8, "Text8", "Corrector-Mirror dist.", "", 330},
                             {&Text4, "Text4", "Corrector Thickness", "1", 330},
                             {&Text5, "Text5",
                              "Neutral  Zone  Position  ---> from 0 (center) to 1 (edge).  Usually 0.866",
                              "0.866", 660}};
    int top = 780;
    for (const Entry& e : entries) {
        QLabel* label = caption(QStringLiteral("Cap") + e.name, QString::fromLatin1(e.caption), kLeft, top,
                                kBoxLeft - kLeft - 60, e.height);
        label->setWordWrap(true);
        *e.box = entryBox(QString::fromLatin1(e.name), kBoxLeft, top, kBoxWidth);
        (*e.box)->setText(QString::fromLatin1(e.text));
        top += e.height + 30;
    }
    placeGlassSelection(kLeft, 3900, kBoxLeft + kBoxWidth - kLeft);
    Command1 = button(QStringLiteral("Command1"), QStringLiteral("WRIGHT Calculation"), kLeft, 5600,
                      kBoxLeft + kBoxWidth - kLeft, 420);
    CommandOK = okButton(QStringLiteral("CommandOK"), QStringLiteral("O.K. ANALYZE"), kLeft, 6150,
                         kBoxLeft + kBoxWidth - kLeft, 560);

    placePicture(3950, 120, 6500, 3300);
    heading(QStringLiteral("Label3"), QStringLiteral("RESULTS"), 3950, 3500, 2000);
    struct Result {
        QLabel** label;
        const char* name;
        const char* caption;
        int left;
        int top;
    };
    const Result results[] = {{&Label20, "Label20", "Aperture-Ratio  F/", 3950, 3900},
                              {&Label21, "Label21", "D1  (mirror diameter)", 3950, 4260},
                              {&Label22, "Label22", "D2 (minor axis diam.)", 3950, 4620},
                              {&Label46, "Label46", "Sec.Mirror Decentering", 3950, 4980},
                              {&Label23, "Label23", "Neutr. Zone-Opt.Axis Dist.", 3950, 5340},
                              {&Label43, "Label43", "Mirror Conic Constant K", 3950, 5700},
                              {&Label24, "Label24", "Curv.Radius", 7050, 3900},
                              {&Label28, "Label28", "A4 coeff.", 7050, 4260},
                              {&Label30, "Label30", "A6 coeff.", 7050, 4620},
                              {&Label32, "Label32", "Neutral Zone Sagitta", 7050, 4980}};
    caption(QStringLiteral("LabelHigh"), QStringLiteral("High-order surface parameters"), 7050, 3560, 3000);
    for (const Result& r : results) {
        const bool first = r.left < 7000;
        caption(QStringLiteral("Cap") + r.name, QString::fromLatin1(r.caption), r.left, r.top,
                first ? 2000 : 1600);
        *r.label = resultLabel(QString::fromLatin1(r.name), r.left + (first ? 2000 : 1600), r.top,
                               first ? 1000 : 1950);
    }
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
    WrightCameraInputs in;
    in.index = readBox(TextInd);
    in.focalLength = readBox(Text1);
    in.correctorDiameter = readBox(Text2);
    in.fieldDiameter = readBox(Text3);
    in.axisToFocalPlane = readBox(Text7);
    in.neutralZone = readBox(Text5);
    in.correctorThickness = readBox(Text4);
    in.correctorDistance = readBox(Text8);
    const WrightCameraResult result = computeWrightCamera(in);

    const WrightCameraLabels& t = result.labels;
    showResult(Label46, t.offset);
    showResult(Label20, t.apertureRatio);
    showResult(Label21, t.mirrorDiameter);
    showResult(Label22, t.minorAxis);
    showResult(Label23, t.zoneDistance);
    if (!t.power.empty())
        Text10->setText(QString::fromStdString(t.power));
    showResult(Label38, t.power);
    showResult(Label43, t.conic);
    showResult(Label24, t.baseRadius);
    showResult(Label28, t.a4);
    showResult(Label30, t.a6);
    showResult(Label32, t.zoneSagitta);
    m_result.reset();
    if (result.valid)
        m_result = result;
    calculationDone(result.valid, result.message);
}

void FrmWright::CommandOK_Click() {
    if (m_result)
        handOverCorrected(
            [this] { return wrightCameraHandover(*m_result, correctorGlass(), readBox(Text10)); });
}

// Light passes the corrector at the left, the conic primary at the right returns it to the flat
// diagonal, which sends it up to the focal plane above the axis.
void FrmWright::paintSketch(platform::PictureBox& box) {
    using sketch::dimension;
    const double axisY = 400;
    const double plateX = 260;
    const double mirrorX = 880;
    const double diagonalX = 420;
    const double focalY = 120;
    sketch::axisLine(box, {40, axisY}, {960, axisY});

    box.setFillStyle(platform::FillStyle::Solid);
    box.setFillColor(QColor(200, 230, 230));
    box.box(plateX - 8, axisY - 160, plateX + 8, axisY + 160);
    box.setFillColor(QColor(170, 200, 230));
    sketch::mirror(box, mirrorX, axisY - 190, axisY + 190, 30, 22, true);
    box.setFillStyle(platform::FillStyle::Transparent);

    sketch::foldedBeam(box, axisY, mirrorX - 25, diagonalX, focalY, 150);

    dimension(box, {plateX, 660}, {mirrorX, 660}, QStringLiteral("F1"));
    dimension(box, {960, axisY - 190}, {960, axisY + 190}, QStringLiteral("D1"), 4);
    dimension(box, {200, axisY - 160}, {200, axisY + 160}, QStringLiteral("DC"), -6);
    dimension(box, {diagonalX - 40, 80}, {diagonalX + 40, 80}, QStringLiteral("Df"));
    dimension(box, {diagonalX + 120, axisY}, {diagonalX + 120, focalY}, QStringLiteral("E"), -6);
    dimension(box, {diagonalX - 80, axisY + 45}, {diagonalX - 80, axisY - 45}, QStringLiteral("D2"), 6);
    dimension(box, {plateX + 40, axisY}, {plateX + 40, axisY + 139}, QStringLiteral("Neutral Zone Dist."),
              -4);
    sketch::centredText(box, {plateX, 200}, QStringLiteral("Schmidt Corrector"));
    sketch::centredText(box, {mirrorX - 20, 170}, QStringLiteral("primary mirror"));
    sketch::centredText(box, {diagonalX, axisY + 110}, QStringLiteral("secandary mirror"));
    sketch::centredText(box, {plateX + 40, axisY + 200}, QStringLiteral("High-Order surf"));
    sketch::centredText(box, {700, axisY + 20}, QStringLiteral("opt.axis"));
}

} // namespace orvex::predesign
