/*
 * Lays out and runs the Schmidt-Cassegrain wizards. A subclass constructor passes its entry rows
 * to buildWindow, which places them around the glass choice, then places the buttons, the sketch
 * and three blocks of result labels, wires the buttons and draws the sketch. The calculation
 * button runs the subclass's compute, shows every text it returns and keeps the result only when
 * it is valid. OK then hands over only a kept result, read together with the Actual power box at
 * click time. CorrectorApertureFrame supplies the rows and a calculation callable that takes the
 * boxes' values.
 */
#include "predesign/windows/SchmidtCassegrainFrame.h"

#include "platform/PictureBox.h"
#include "predesign/windows/WizardSketch.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <algorithm>

namespace orvex::predesign {

namespace {

constexpr int kLeft = 120;
constexpr int kBoxLeft = 2320;
constexpr int kBoxWidth = 1000;
// 2320 + 1000 - 120 = 3200 twips: the left column ends at 3320, just short of the right column at
// 3450.
constexpr int kLeftWidth = kBoxLeft + kBoxWidth - kLeft;
constexpr int kRightLeft = 3450;
constexpr int kResultsTop = 3500;
constexpr int kRowStep = 330;

} // namespace

// An empty text leaves its label as it was, so a calculation that yields no value for a field
// leaves the earlier value showing.
void showLayoutResults(const LayoutResultLabels& l, const SchmidtCassegrainLabels& t) {
    const std::pair<QLabel*, const std::string*> shown[] = {
        {l.Label15, &t.secondaryRadius}, {l.Label16, &t.separation},      {l.Label17, &t.secondaryDiameter},
        {l.Label18, &t.magnification},   {l.Label19, &t.backFocalLength}, {l.Label20, &t.obstruction},
        {l.Label21, &t.apertureRatio},   {l.Label23, &t.primaryRadius}};
    for (const auto& [label, text] : shown)
        if (!text->empty())
            label->setText(QString::fromStdString(*text));
}

// The primary radius comes first. buildWindow relies on this order when it inserts D1 at index 3
// and splits off the last two rows.
std::vector<WizardFrame::CaptionedRow<QLabel>> layoutResultRows(LayoutResultLabels& l) {
    return {
        {&l.Label23, "Label23", "Primary Curv.Radius"},    {&l.Label15, "Label15", "Secondary Curv.Radius"},
        {&l.Label16, "Label16", "S (primary-sec.dist.)"},  {&l.Label17, "Label17", "D2 (second.mirror diam)"},
        {&l.Label18, "Label18", "Magnification"},          {&l.Label19, "Label19", "Back Focal Length"},
        {&l.Label20, "Label20", "Linear Obstruction (%)"}, {&l.Label21, "Label21", "Aperture Ratio "}};
}

SchmidtCassegrainFrame::SchmidtCassegrainFrame(const SchmidtCassegrainLook& look, QWidget* parent)
    : SchmidtFrame(look.frame, look.secondGlassDefault, parent), m_look(look) {}

void SchmidtCassegrainFrame::buildWindow(std::span<const EntryRow> before, std::span<const EntryRow> after) {
    const SchmidtCassegrainLook& look = m_look;
    // The usable width is the window width less 120 twips, and the title is kLeft narrower on each
    // side.
    const int clientWidth = static_cast<int>(look.frame.widthTwips) - 120;
    Picture1->setObjectName(look.pictureName);
    setGlassCaptions(look.glassHeading, look.indexCaption);
    heading(QStringLiteral("Label1"), look.title, kLeft, 60, clientWidth - 2 * kLeft, 400);
    heading(QStringLiteral("Label2"), QStringLiteral("DATA INPUT "), kLeft, 480, 3000);
    int top = entryRows(before, kLeft, kBoxLeft, kBoxWidth, 840);
    placeGlassSelection(kLeft, top + 40, kLeftWidth);
    // The second group of rows starts 1640 below the first group, which leaves room for the glass
    // choice placed 40 below it.
    top = entryRows(after, kLeft, kBoxLeft, kBoxWidth, top + 1640);
    // The calculation button is 60 below the rows and 420 tall. OK starts at top + 560, 80 below
    // the button's bottom.
    Command1Cass =
        button(QStringLiteral("Command1Cass"), look.calculationButton, kLeft, top + 60, kLeftWidth, 420);
    fitFont(Command1Cass);
    CommandOK = okButton(look.okName, look.okCaption, kLeft, top + 560, kLeftWidth, 560);

    // The sketch fills the right side from 3450 to 60 short of the usable width.
    placePicture(kRightLeft, 520, clientWidth - kRightLeft - 60, 2600);
    heading(QStringLiteral("Label3"), QStringLiteral("RESULTS"), kRightLeft, 3160, 2000);
    std::vector<CaptionedRow<QLabel>> rows = layoutResultRows(layoutLabels);
    // The layout's results in the first column, D1 among them; obstruction and aperture in the second.
    rows.insert(rows.begin() + 3, {&LabelD1, look.diameterLabel, "D1 (primary mirr. diam.)"});
    const CaptionedRow<QLabel> second[] = {
        rows[7], rows[8], {&Label42, "Label42", "DP (Corr.-primary  dist)"}};
    rows.resize(7);
    resultColumn(rows, {kRightLeft, 2250, kRightLeft + 2250, 1050, kResultsTop, kRowStep});
    // The second column starts at 3450 + 3400 = 6850.
    const int col2 = kRightLeft + 3400;
    resultColumn(second, {col2, 2300, col2 + 2300, 1000, kResultsTop, kRowStep});

    // 3500 + 3 * 330 + 60 = 4550: one step and 60 twips below the last of the second column's
    // three rows, at 3500, 3830 and 4160.
    const int powerTop = kResultsTop + 3 * kRowStep + 60;
    caption(QStringLiteral("CapLabel28"), QStringLiteral("Corr.Power (true Schmidt=1)"), col2, powerTop,
            3300);
    caption(QStringLiteral("CapReference"), QStringLiteral("Reference"), col2, powerTop + kRowStep, 850);
    Label28 = resultLabel(QStringLiteral("Label28"), col2 + 850, powerTop + kRowStep, 900);
    caption(QStringLiteral("CapActual"), QStringLiteral("Actual"), col2 + 1800, powerTop + kRowStep, 600);
    // The box sits 15 twips above its row, so it lines up with the labels beside it.
    Text10 = entryBox(QStringLiteral("Text10"), col2 + 2400, powerTop + kRowStep - 15, 900);
    Text10->setToolTip(QStringLiteral("Change Power if necessary"));

    // 4550 + 660 + 120 = 5330. The caption is followed by the three high-order rows at 5660, 5990
    // and 6320.
    const int highTop = powerTop + 2 * kRowStep + 120;
    caption(QStringLiteral("LabelHigh"), QString::fromLatin1(look.highOrderCaption), col2, highTop, 3300);
    const CaptionedRow<QLabel> highOrder[] = {{&Label30, "Label30", look.radiusCaption},
                                              {&Label33, "Label33", look.a4Caption},
                                              {&Label35, "Label35", look.a6Caption}};
    resultColumn(highOrder, {col2, 900, col2 + 900, 2400, highTop + kRowStep, kRowStep});

    // The buttons are connected only after every widget exists. The glass choice is opened and the
    // sketch drawn last, on the finished layout.
    connect(Command1Cass, &QPushButton::clicked, this, &SchmidtCassegrainFrame::Command1Cass_Click);
    connect(CommandOK, &QPushButton::clicked, this, &SchmidtCassegrainFrame::CommandOK_Click);
    openGlassSelection();
    drawSketch();
}

void SchmidtCassegrainFrame::Command1Cass_Click() {
    // compute is virtual and supplied by the subclass. Its texts are shown whether or not the
    // result is valid.
    const SchmidtCassegrainResult result = compute();
    const SchmidtCassegrainLabels& t = result.labels;
    showLayoutResults(layoutLabels, t);
    showResult(LabelD1, t.primaryDiameter);
    showResult(Label42, t.correctorDistance);
    showResult(Label28, t.power);
    // The Actual power box is overwritten only when a power came back, so a calculation without
    // one keeps the user's entry.
    if (!t.power.empty())
        Text10->setText(QString::fromStdString(t.power));
    showResult(Label30, t.baseRadius);
    showResult(Label33, t.a4);
    showResult(Label35, t.a6);
    // The a4 and a6 texts can be long, so these two labels are fitted after they are filled.
    fitFont(Label33);
    fitFont(Label35);
    // The reset comes first so that an invalid calculation drops an earlier valid result, and OK
    // cannot hand over a design the shown values no longer match.
    m_result.reset();
    if (result.valid)
        m_result = result;
    calculationDone(result.valid, result.message);
}

// Does nothing until a valid calculation has been kept. The handover reads Text10 at click time,
// so a power edited after the calculation is the one used.
void SchmidtCassegrainFrame::CommandOK_Click() {
    if (m_result)
        handOverCorrected(
            [this] { return schmidtCassegrainHandover(*m_result, correctorGlass(), readBox(Text10)); });
}

CorrectorApertureFrame::CorrectorApertureFrame(const SchmidtCassegrainLook& look, Calculation calculation,
                                               QWidget* parent)
    : SchmidtCassegrainFrame(look, parent), m_calculation(calculation) {
    // These rows go above the glass choice in this order, and the two below go under it.
    const EntryRow before[] = {{&Text1, "Text1", "Effective Focal Length", ""},
                               {&Text3, "Text3", "DC (corrector diam.)", ""},
                               {&Text4, "Text4", "E (primary-foc. pl. dist.)", ""},
                               {&Text5, "Text5", "Df (field diam. in mm)", ""}};
    const EntryRow after[] = {
        {&Text7, "Text7", "Corrector Thickness", ""},
        {&Text6, "Text6", "Neutral Zone Position --->0 (center) to 1 (edge). Usually 0.866", "0.866", 600}};
    buildWindow(before, after);
}

// Reads every box at call time, the corrector's index (TextInd) included, and leaves the
// calculation to the callable given at construction.
SchmidtCassegrainResult CorrectorApertureFrame::compute() const {
    CorrectorApertureInputs in;
    in.efl = readBox(Text1);
    in.correctorDiameter = readBox(Text3);
    in.primaryToFocalPlane = readBox(Text4);
    in.fieldDiameter = readBox(Text5);
    in.neutralZone = readBox(Text6);
    in.correctorThickness = readBox(Text7);
    in.index = readBox(TextInd);
    return m_calculation(in);
}

void SchmidtCassegrainFrame::paintSketch(platform::PictureBox& box) {
    paintSchmidtCassegrainSketch(box, m_look.sketch);
}

// The telescope from the side: light enters through the corrector at the left, the concave primary at
// the right returns it to the convex secondary, which sends it back through the primary's hole to the
// focal plane behind it.
void paintSchmidtCassegrainSketch(platform::PictureBox& box, const SchmidtCassegrainSketch& s) {
    using sketch::dimension;
    // Sketch units: the axis lies at y 260, the primary at x 800 and the focal plane at 930. The
    // corrector's and secondary's x come from the sketch description.
    const double axisY = 260;
    const double primaryX = 800;
    const double focalPlaneX = 930;
    const double primaryHalf = 150;
    const double plateHalf = 125;
    const double rayHeight = 110;
    const double secondaryHalf = 45;
    sketch::axisLine(box, {10, axisY}, {990, axisY});

    box.setFillStyle(platform::FillStyle::Solid);
    box.setFillColor(QColor(200, 230, 230));
    // The corrector plate is 14 wide and 250 tall, narrower than the primary's 300.
    box.box(s.correctorX - 7, axisY - plateHalf, s.correctorX + 7, axisY + plateHalf);
    box.setFillColor(QColor(170, 200, 230));
    sketch::mirror(box, primaryX, axisY - primaryHalf, axisY + primaryHalf, 20, 24, true, 25);
    sketch::mirror(box, s.secondaryX, axisY - secondaryHalf, axisY + secondaryHalf, 6, 16, false);
    box.setFillStyle(platform::FillStyle::Transparent);

    QPointF primaryFocus;
    // Draws one ray on each side of the axis. primaryFocus keeps the value from the last pass, and
    // both passes give the same x because the points are mirrored about the axis.
    for (double side : {-1.0, 1.0}) {
        // The ray meets the mirror face at a depth that grows with the square of its height: 800 -
        // 20 * (110/150)^2 ≈ 789.2.
        const QPointF rim(primaryX - 20 * (rayHeight / primaryHalf) * (rayHeight / primaryHalf),
                          axisY + side * rayHeight);
        // The ray strikes the secondary 3 in front of its x and 8 inside its 45 half-height, so at
        // 37 from the axis.
        const QPointF hit(s.secondaryX - 3, axisY + side * (secondaryHalf - 8));
        box.setForeColor(QColor(200, 0, 0));
        // Each ray enters from the left edge, runs to the primary, back to the secondary, then to
        // the focal plane's centre on the axis.
        box.line(0, rim.y(), rim.x(), rim.y());
        box.lineTo(hit.x(), hit.y());
        box.lineTo(focalPlaneX, axisY);
        // Without the secondary the light would meet at the primary's focus.
        primaryFocus = sketch::atX(rim, hit, s.secondaryX - 120);
        box.setForeColor(QColor(220, 150, 150));
        box.setDrawStyle(platform::DrawStyle::Dot);
        // The dotted line continues from the secondary to the axis at the focus's x; only that x
        // is used.
        box.line(hit.x(), hit.y(), primaryFocus.x(), axisY);
        box.setDrawStyle(platform::DrawStyle::Solid);
    }
    box.setForeColor(Qt::black);
    box.setDrawWidth(3);
    // The focal plane is a 3-wide bar 60 tall. The Df dimension below spans the same 60.
    box.line(focalPlaneX, axisY - 30, focalPlaneX, axisY + 30);
    box.setDrawWidth(1);
    sketch::centredText(box, {primaryFocus.x(), axisY - 25}, QStringLiteral("F1"));
    // Marks the corrector's centre on the axis only for the common-centre layouts.
    if (s.commonCentre) {
        box.circle(s.correctorX, axisY, 6);
        sketch::centredText(box, {s.correctorX + 190, axisY - 85},
                            QStringLiteral("primary and sec.common curv.center"));
    }

    box.setForeColor(QColor(128, 128, 128));
    // Grey extension lines run from 50 below the axis down to 690, under the dimension rows at
    // 510, 590 and 670.
    for (double x : {s.correctorX, s.secondaryX, primaryX, focalPlaneX})
        box.line(x, axisY + 50, x, 690);
    box.setForeColor(Qt::black);
    dimension(box, {s.correctorX, 510}, {primaryX, 510}, QStringLiteral("DP"), 3);
    dimension(box, {s.secondaryX, 590}, {primaryX, 590}, QStringLiteral("S"), 3);
    dimension(box, {primaryX, 590}, {focalPlaneX, 590}, QStringLiteral("E"), 3);
    dimension(box, {s.secondaryX, 670}, {focalPlaneX, 670}, QStringLiteral("BFL"), 3);
    dimension(box, {975, axisY - primaryHalf}, {975, axisY + primaryHalf}, QStringLiteral("D1"), 4);
    dimension(box, {s.secondaryX - 35, axisY - secondaryHalf}, {s.secondaryX - 35, axisY + secondaryHalf},
              QStringLiteral("D2"), -4);
    // Df stands inside the focal plane, clear of D1 at the sketch's edge.
    dimension(box, {focalPlaneX - 25, axisY - 30}, {focalPlaneX - 25, axisY + 30}, QStringLiteral("Df"), -4);
    // DC is drawn only when the sketch description asks for it.
    if (s.correctorDiameter)
        dimension(box, {s.correctorX - 25, axisY - plateHalf}, {s.correctorX - 25, axisY + plateHalf},
                  QStringLiteral("DC"), -4);
    // Keeps each label at least this far from the left edge when the corrector sits near x 0.
    sketch::centredText(box, {std::max(90.0, s.correctorX), 60}, QStringLiteral("Schmidt Corrector"));
    sketch::centredText(box, {std::max(70.0, s.correctorX + 20), axisY + plateHalf + 40},
                        QStringLiteral("High-Ord.Surf"));
    sketch::centredText(box, {primaryX - 40, 60}, QStringLiteral("Primary Mirror"));
    sketch::centredText(box, {s.secondaryX + 40, axisY + secondaryHalf + 40}, s.secondaryName);
}

} // namespace orvex::predesign
