#include "predesign/windows/Frmcassegrain.h"

#include "platform/PictureBox.h"
#include "predesign/windows/WizardSketch.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace orvex::predesign {

namespace {

WizardLook cassegrainLook() {
    WizardLook look;
    look.caption = QStringLiteral("Two Mirror Cassegrain type");
    look.widthTwips = 13100;
    look.heightTwips = 8700;
    look.placedAtThird = true;
    look.lastClearedSurface = 21;
    look.helpTitle = QStringLiteral("Two-mirrors Cassegrain-type Predesign");
    look.helpLines = {
        QStringLiteral("Step 1 - Enter all Cassegrain  Parameters"),
        QStringLiteral("Step 2 - Click on <Cassegrain Calculation> button"),
        QStringLiteral("Step 3 - Select the button(Cass.,R.-Chr.,Dall-K..) to analyze the project "),
        QStringLiteral("Step 4 - Analyze this pre-design with ORVEX (spherical aberration,coma,etc.)"),
        QStringLiteral("         (design window will be minimized on the <Start bar>)"),
        QStringLiteral("Step 5 - When necessary change mirrors separation for corrected Primary-Focal plane "
                       "distance"),
        QStringLiteral("         (Predesign gives only third-order solution)"),
        QStringLiteral("Step 6 - If necessary Maximize Design-window and change some parameters"),
        QStringLiteral("Step 7 - Repeat step 3,4 and 5"),
    };
    return look;
}

} // namespace

Frmcassegrain::Frmcassegrain(QWidget* parent) : WizardFrame(cassegrainLook(), parent) {
    heading(QStringLiteral("Label1"), QStringLiteral("Two-Mirrors  CASSEGRAIN  TYPE"), 240, 100, 5000, 400);

    heading(QStringLiteral("Label2"), QStringLiteral("DATA  INPUT"), 240, 600, 3000);
    const CaptionedRow<QLineEdit> entries[] = {{&Text1, "Text1", "Effective Focal L."},
                                               {&Text2, "Text2", "F1 (Primary Focal L.)"},
                                               {&Text3, "Text3", "D1 (Primary Diam.)"},
                                               {&Text4, "Text4", "E (Primary-Foc. Plane)"},
                                               {&Text5, "Text5", "Df (field  diam.in mm) "}};
    entryColumn(entries, {240, 2600, 2900, 1200, 980, 420});
    Command1 =
        button(QStringLiteral("Command1"), QStringLiteral("Two-Mirrors Calculation"), 240, 3160, 3860, 495);

    heading(QStringLiteral("Label3"), QStringLiteral("RESULTS"), 4400, 600, 3000);
    const CaptionedRow<QLabel> results[] = {
        {&Label59, "Label59", "Primary Curv.Radius"},     {&Label15, "Label15", "Secondary Curv.Radius"},
        {&Label16, "Label16", "S (primary-sec.  dist.)"}, {&Label17, "Label17", "D2 (second.mirr. diam)"},
        {&Label20, "Label20", "Mirror Obstruction %"},    {&Label24, "Label24", "Ds   Baffle Obstr. %"},
        {&Label18, "Label18", "Magnification"},           {&Label19, "Label19", "Back Focal Length"},
        {&Label21, "Label21", "Aperture Ratio "}};
    resultColumn(results, {4400, 2500, 6960, 1200, 980, 360});

    placePicture(8400, 120, 4450, 5450);
    const CaptionedRow<QLabel> shields[] = {{&Label52, "Label52", "Ls (light-shield length)"},
                                            {&Label53, "Label53", "Lp (light-shield length)"},
                                            {&Label54, "Label54", "Ds (light-shield Diam.)"},
                                            {&Label55, "Label55", "Dp (light-shield Diam.)"}};
    resultColumn(shields, {240, 2700, 2900, 1200, 3950, 360});

    caption(QStringLiteral("Label37"), QStringLiteral("Click the buttons for design analysis-->  "), 240,
            5950, 3700);
    caption(QStringLiteral("Label38"), QStringLiteral(" Primary     Mirror Conic Constant  K"), 240, 6600,
            3700);
    caption(QStringLiteral("Label39"), QStringLiteral("Secondary Mirror Conic Constant  K"), 240, 7050, 3700);
    const VariantColumn columns[] = {
        {&CommandCass, "CommandCass", "Cassegrain", &Label29, "Label29", &Label30, "Label30"},
        {&CommandDall, "CommandDall", "Dall-Kirkham", &Label31, "Label31", &Label32, "Label32"},
        {&CommandRitchey, "CommandRitchey", "Ritchey-Chretien", &Label33, "Label33", &Label34, "Label34"},
        {&CommandPress, "CommandPress", "Pressmann-Camichel", &Label35, "Label35", &Label36, "Label36"},
    };
    variantTable(columns, {4000, 2200, 5800, 600, 6600, 7050});
    Label29->setText(QStringLiteral("-1"));
    Label32->setText(QStringLiteral("0"));
    Label35->setText(QStringLiteral("0"));

    connect(Command1, &QPushButton::clicked, this, &Frmcassegrain::Command1_Click);
    connect(CommandCass, &QPushButton::clicked, this, &Frmcassegrain::CommandCass_Click);
    connect(CommandDall, &QPushButton::clicked, this, &Frmcassegrain::CommandDall_Click);
    connect(CommandRitchey, &QPushButton::clicked, this, &Frmcassegrain::CommandRitchey_Click);
    connect(CommandPress, &QPushButton::clicked, this, &Frmcassegrain::CommandPress_Click);
    drawSketch();
}

void Frmcassegrain::Command1_Click() {
    CassegrainInputs in;
    in.effectiveFocalLength = readBox(Text1);
    in.primaryFocalLength = readBox(Text2);
    in.primaryDiameter = readBox(Text3);
    in.focalPlaneDistance = readBox(Text4);
    in.fieldDiameter = readBox(Text5);
    const CassegrainResult result = computeCassegrain(in);

    const CassegrainLabels& t = result.labels;
    showResult(Label15, t.secondaryRadius);
    showResult(Label16, t.separation);
    showResult(Label17, t.secondaryDiameter);
    showResult(Label18, t.magnification);
    showResult(Label19, t.backFocalLength);
    showResult(Label20, t.mirrorObstruction);
    showResult(Label21, t.apertureRatio);
    showResult(Label59, t.primaryRadius);
    showResult(Label30, t.k2Classical);
    showResult(Label31, t.k1DallKirkham);
    showResult(Label33, t.k1RitcheyChretien);
    showResult(Label34, t.k2RitcheyChretien);
    showResult(Label36, t.k2PressmannCamichel);
    showResult(Label52, t.shieldLengthSecondary);
    showResult(Label54, t.shieldDiameterSecondary);
    showResult(Label24, t.baffleObstruction);
    showResult(Label53, t.shieldLengthPrimary);
    showResult(Label55, t.shieldDiameterPrimary);
    m_result.reset();
    if (result.valid)
        m_result = result;
    calculationDone(result.valid, result.message);
}

void Frmcassegrain::handOverVariant(CassegrainVariant variant) {
    if (m_result)
        handOver(cassegrainHandover(*m_result, variant));
}

void Frmcassegrain::CommandCass_Click() {
    handOverVariant(CassegrainVariant::Classical);
}

void Frmcassegrain::CommandDall_Click() {
    handOverVariant(CassegrainVariant::DallKirkham);
}

void Frmcassegrain::CommandRitchey_Click() {
    handOverVariant(CassegrainVariant::RitcheyChretien);
}

void Frmcassegrain::CommandPress_Click() {
    handOverVariant(CassegrainVariant::PressmannCamichel);
}

// Light from the left passes the secondary's light-shield, the concave primary at the right sends it to
// the convex secondary, which returns it through the primary's hole and light-shield tube to the focal
// plane behind the primary. The primary's focus, where the light would meet without the secondary, is
// at the left end of F1.
void Frmcassegrain::paintSketch(platform::PictureBox& box) {
    using sketch::dimension;
    const double axisY = 560;
    const double primaryX = 760;
    const double secondaryX = 300;
    const double focalPlaneX = 860;
    const double focusX = 68;
    const QPointF image(focalPlaneX, axisY);

    sketch::axisLine(box, {20, axisY}, {980, axisY});
    box.setFillStyle(platform::FillStyle::Solid);
    box.setFillColor(QColor(170, 200, 230));
    sketch::mirror(box, primaryX, 300, 820, 26, 30, true, 60);
    sketch::mirror(box, secondaryX, 470, 650, 10, 22, false);
    box.setFillStyle(platform::FillStyle::Transparent);

    // The light-shields: a tube around the secondary and one in front of the primary's hole.
    box.setForeColor(QColor(90, 90, 90));
    box.setDrawWidth(2);
    box.line(secondaryX, 450, 390, 450);
    box.line(secondaryX, 670, 390, 670);
    box.line(600, 495, primaryX, 495);
    box.line(600, 625, primaryX, 625);
    box.setDrawWidth(1);

    const QPointF rims[] = {{primaryX - 26 * 0.925, 310}, {primaryX - 26 * 0.925, 810}};
    const QPointF hits[] = {{secondaryX - 5, 475}, {secondaryX - 5, 645}};
    for (int i = 0; i < 2; ++i) {
        box.setForeColor(QColor(200, 0, 0));
        box.line(20, rims[i].y(), rims[i].x(), rims[i].y());
        box.lineTo(hits[i].x(), hits[i].y());
        box.lineTo(image.x(), image.y());
        // Without the secondary the light would meet at the primary's focus.
        const QPointF focus = sketch::atX(rims[i], hits[i], focusX);
        box.setForeColor(QColor(220, 150, 150));
        box.setDrawStyle(platform::DrawStyle::Dot);
        box.line(hits[i].x(), hits[i].y(), focus.x(), focus.y());
        box.setDrawStyle(platform::DrawStyle::Solid);
    }
    box.setForeColor(Qt::black);
    box.setDrawWidth(3);
    box.line(focalPlaneX, 530, focalPlaneX, 590);
    box.setDrawWidth(1);

    box.setForeColor(QColor(128, 128, 128));
    box.line(focusX, 120, focusX, axisY);
    box.line(secondaryX, 660, secondaryX, 1010);
    box.line(primaryX, 820, primaryX, 1010);
    box.line(focalPlaneX, 590, focalPlaneX, 1010);
    box.setForeColor(Qt::black);

    dimension(box, {focusX, 120}, {primaryX, 120}, QStringLiteral("F1"));
    dimension(box, {90, 310}, {90, 810}, QStringLiteral("D1"), -6);
    dimension(box, {240, 470}, {240, 650}, QStringLiteral("D2"), -6);
    dimension(box, {895, 530}, {895, 590}, QStringLiteral("Df"), 6);
    dimension(box, {secondaryX, 420}, {390, 420}, QStringLiteral("Ls"));
    dimension(box, {410, 450}, {410, 670}, QStringLiteral("Ds"), 6);
    dimension(box, {625, 495}, {625, 625}, QStringLiteral("Dp"), -6);
    dimension(box, {600, 700}, {primaryX, 700}, QStringLiteral("Lp"), -6);
    dimension(box, {secondaryX, 900}, {primaryX, 900}, QStringLiteral("S"));
    dimension(box, {primaryX, 900}, {focalPlaneX, 900}, QStringLiteral("E"));
    dimension(box, {secondaryX, 1000}, {focalPlaneX, 1000}, QStringLiteral("BFL"));

    sketch::centredText(box, {primaryX, 250}, QStringLiteral("Primary mirror"));
    sketch::centredText(box, {secondaryX, 1065}, QStringLiteral("Secondary mirr."));
}

} // namespace orvex::predesign
