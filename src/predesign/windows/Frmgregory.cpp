#include "predesign/windows/Frmgregory.h"

#include "platform/PictureBox.h"
#include "predesign/windows/WizardSketch.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace orvex::predesign {

namespace {

WizardLook gregoryLook() {
    WizardLook look;
    look.caption = QStringLiteral("Two-Mirror Gregory type");
    look.widthTwips = 11200;
    look.heightTwips = 7700;
    look.lastClearedSurface = 21;
    look.helpTitle = QStringLiteral("Two-mirrors Gregory type Predesign");
    look.helpLines = {
        QStringLiteral("Step 1 - Enter all Gregory Parameters"),
        QStringLiteral("Step 2 - Click on <Gregory Calculation> button"),
        QStringLiteral("Step 3 - Select the button to analyze your design"),
        QStringLiteral("Step 4 - Analyze this pre-design with ORVEX (spherical aberration,coma,etc.)"),
        QStringLiteral("         (design window will be minimized on the <Start bar>)"),
        QStringLiteral("Step 5 - When necessary change mirror/s Conic costant or separation "),
        QStringLiteral("         (Predesign gives only third-order solution, not exact solution)"),
        QStringLiteral("Step 6 - If necessary Maximize Design-window and change some parameters"),
        QStringLiteral("Step 7 - Repeat step 3,4 and 5"),
    };
    return look;
}

} // namespace

Frmgregory::Frmgregory(QWidget* parent) : WizardFrame(gregoryLook(), parent) {
    heading(QStringLiteral("Label1"), QStringLiteral("GREGORY  (Gregorian)  Type"), 240, 100, 3800, 400);

    heading(QStringLiteral("Label2"), QStringLiteral("DATA  INPUT"), 240, 560, 3000);
    const CaptionedRow<QLineEdit> entries[] = {{&Text1, "Text1", "Effective Focal Length"},
                                               {&Text2, "Text2", "F1 (Primary focal len.)"},
                                               {&Text3, "Text3", "D1 (primary diameter)"},
                                               {&Text4, "Text4", "E (primary- foc. plane)"},
                                               {&Text5, "Text5", "Df (field  diam.in mm) "}};
    entryColumn(entries, {240, 2500, 2800, 1100, 920, 400});
    Command1 =
        button(QStringLiteral("Command1"), QStringLiteral("GREGORY Calculation"), 240, 3050, 3660, 495);

    placePicture(4150, 120, 6800, 2880);

    heading(QStringLiteral("Label3"), QStringLiteral("RESULTS"), 4150, 3060, 3000);
    const CaptionedRow<QLabel> results[] = {
        {&LblPrimaryRadius, "LblPrimaryRadius", "Primary Curv.Radius"},
        {&LblSecondaryRadius, "LblSecondaryRadius", "Secondary Curv.Radius"},
        {&LblSeparation, "LblSeparation", "S (primary-sec.  dist.)"},
        {&LblSecondaryDiameter, "LblSecondaryDiameter", "D2 (second.mirr. diam)"},
        {&LblFocusDistance, "LblFocusDistance", "A (sec.-prim.focus dist.)"},
        {&LblMagnification, "LblMagnification", "Magnification"},
        {&LblBackFocalLength, "LblBackFocalLength", "Back Focal Length"},
        {&LblObstruction, "LblObstruction", "Linear Obstruction %"},
        {&LblApertureRatio, "LblApertureRatio", "Aperture Ratio "}};
    // Two columns: five results, then four.
    const std::span<const CaptionedRow<QLabel>> all(results);
    resultColumn(all.first(5), {4150, 2150, 6300, 1150, 3420, 330});
    resultColumn(all.subspan(5), {7650, 2150, 9800, 1150, 3420, 330});

    caption(QStringLiteral("LblPrompt"), QStringLiteral("Click the buttons for design analysis-->  "), 240,
            5150, 2000, 540)
        ->setWordWrap(true);
    caption(QStringLiteral("LblPrimaryRow"), QStringLiteral(" Primary     Mirror Conic Constant  K"), 240,
            5800, 2000, 450)
        ->setWordWrap(true);
    caption(QStringLiteral("LblSecondaryRow"), QStringLiteral("Secondary Mirror Conic Constant  K"), 240,
            6300, 2000, 450)
        ->setWordWrap(true);
    const VariantColumn columns[] = {
        {&CommandClassic, "CommandClassic", "Gregory (classic)", &LblK1Classic, "LblK1Classic", &LblK2Classic,
         "LblK2Classic"},
        {&CommandAplan, "CommandAplan", "Aplanatic-Gregory", &LblK1Aplanatic, "LblK1Aplanatic",
         &LblK2Aplanatic, "LblK2Aplanatic"},
        {&CommandPrimsfer, "CommandPrimsfer", "Gregory (spher.Primary)", &LblK1SphericalPrimary,
         "LblK1SphericalPrimary", &LblK2SphericalPrimary, "LblK2SphericalPrimary"},
        {&CommandSecsfer, "CommandSecsfer", "Gregory (spher.Sec.)", &LblK1SphericalSecondary,
         "LblK1SphericalSecondary", &LblK2SphericalSecondary, "LblK2SphericalSecondary"},
    };
    variantTable(columns, {2350, 2180, 5150, 540, 5850, 6350});
    // The variant names are long for their column: a smaller type keeps them whole.
    for (const VariantColumn& c : columns) {
        QFont font = (*c.button)->font();
        font.setPointSizeF(font.pointSizeF() * 0.9);
        (*c.button)->setFont(font);
    }
    LblK1Classic->setText(QStringLiteral("-1"));
    LblK1SphericalPrimary->setText(QStringLiteral("0"));
    LblK2SphericalSecondary->setText(QStringLiteral("0"));

    connect(Command1, &QPushButton::clicked, this, &Frmgregory::Command1_Click);
    connect(CommandClassic, &QPushButton::clicked, this, &Frmgregory::CommandClassic_Click);
    connect(CommandAplan, &QPushButton::clicked, this, &Frmgregory::CommandAplan_Click);
    connect(CommandPrimsfer, &QPushButton::clicked, this, &Frmgregory::CommandPrimsfer_Click);
    connect(CommandSecsfer, &QPushButton::clicked, this, &Frmgregory::CommandSecsfer_Click);
    drawSketch();
}

void Frmgregory::Command1_Click() {
    GregorianInputs in;
    in.effectiveFocalLength = readBox(Text1);
    in.primaryFocalLength = readBox(Text2);
    in.primaryDiameter = readBox(Text3);
    in.focalPlaneDistance = readBox(Text4);
    in.fieldDiameter = readBox(Text5);
    const GregorianResult result = computeGregorian(in);

    const GregorianLabels& t = result.labels;
    showResult(LblSecondaryRadius, t.secondaryRadius);
    showResult(LblSeparation, t.separation);
    showResult(LblSecondaryDiameter, t.secondaryDiameter);
    showResult(LblMagnification, t.magnification);
    showResult(LblBackFocalLength, t.backFocalLength);
    showResult(LblObstruction, t.obstruction);
    showResult(LblApertureRatio, t.apertureRatio);
    showResult(LblPrimaryRadius, t.primaryRadius);
    showResult(LblFocusDistance, t.focusDistance);
    showResult(LblK2Classic, t.k2Classic);
    showResult(LblK1SphericalSecondary, t.k1SphericalSecondary);
    showResult(LblK1Aplanatic, t.k1Aplanatic);
    showResult(LblK2Aplanatic, t.k2Aplanatic);
    showResult(LblK2SphericalPrimary, t.k2SphericalPrimary);
    m_result.reset();
    if (result.valid)
        m_result = result;
    calculationDone(result.valid, result.message);
}

void Frmgregory::handOverVariant(GregorianVariant variant) {
    if (m_result)
        handOver(gregorianHandover(*m_result, variant));
}

void Frmgregory::CommandClassic_Click() {
    handOverVariant(GregorianVariant::Classic);
}

void Frmgregory::CommandAplan_Click() {
    handOverVariant(GregorianVariant::Aplanatic);
}

void Frmgregory::CommandPrimsfer_Click() {
    handOverVariant(GregorianVariant::SphericalPrimary);
}

void Frmgregory::CommandSecsfer_Click() {
    handOverVariant(GregorianVariant::SphericalSecondary);
}

// Light from the left passes the secondary, the concave primary at the right brings it to a focus at
// the end of F1, and the concave secondary beyond that focus returns it through the primary's hole to
// the focal plane behind the primary.
void Frmgregory::paintSketch(platform::PictureBox& box) {
    using sketch::dimension;
    const double axisY = 200;
    const double primaryX = 800;
    const double secondaryX = 330;
    const double focusX = 480;
    const double focalPlaneX = 900;
    const QPointF focus(focusX, axisY);
    const QPointF image(focalPlaneX, axisY);

    sketch::axisLine(box, {20, axisY}, {980, axisY});
    box.setFillStyle(platform::FillStyle::Solid);
    box.setFillColor(QColor(170, 200, 230));
    sketch::mirror(box, primaryX, 110, 290, 12, 18, true, 15);
    sketch::mirror(box, secondaryX, 156, 244, -5, 12, false);
    box.setFillStyle(platform::FillStyle::Transparent);

    box.setForeColor(QColor(200, 0, 0));
    for (const double rimY : {115.0, 285.0}) {
        const double t = (rimY - axisY) / 90;
        const QPointF rim(primaryX - 12 * t * t, rimY);
        const QPointF hit = sketch::atX(rim, focus, secondaryX - 2);
        box.line(20, rimY, rim.x(), rim.y());
        box.lineTo(hit.x(), hit.y());
        box.lineTo(image.x(), image.y());
    }
    box.setForeColor(Qt::black);
    box.setDrawWidth(3);
    box.line(focalPlaneX, 185, focalPlaneX, 215);
    box.setDrawWidth(1);

    box.setForeColor(QColor(128, 128, 128));
    for (const double x : {secondaryX, focusX, primaryX, focalPlaneX})
        box.line(x, 57, x, axisY);
    for (const double x : {secondaryX, primaryX, focalPlaneX})
        box.line(x, axisY, x, 410);
    box.setForeColor(Qt::black);

    dimension(box, {60, 115}, {60, 285}, QStringLiteral("D1"), 6);
    dimension(box, {290, 156}, {290, 244}, QStringLiteral("D2"), -6);
    dimension(box, {940, 185}, {940, 215}, QStringLiteral("Df"), 6);
    dimension(box, {secondaryX, 62}, {focusX, 62}, QStringLiteral("A"));
    dimension(box, {focusX, 62}, {primaryX, 62}, QStringLiteral("F1"));
    dimension(box, {primaryX, 62}, {focalPlaneX, 62}, QStringLiteral("E"));
    dimension(box, {secondaryX, 345}, {primaryX, 345}, QStringLiteral("S"));
    dimension(box, {secondaryX, 405}, {focalPlaneX, 405}, QStringLiteral("BFL"));

    sketch::centredText(box, {690, 92}, QStringLiteral("Primary mirror"));
    sketch::centredText(box, {200, 92}, QStringLiteral("Second.mirr."));
    box.line(250, 104, secondaryX - 4, 158);
}

} // namespace orvex::predesign
