/*
 * Lays out and runs the window shared by the Houghton-Cassegrain wizards. The constructor builds
 * the requirement column and the two-lens results. A derived window then calls finishWindow with
 * its own rows, which adds the two OK buttons, the common results column and the table of the two
 * designs. Each result label is recorded in m_shown with its design and what it shows, so
 * calculate fills every label from one result by lookup. The kept result is the only thing
 * handOverDesign hands over, together with the thickness boxes as they read at click time.
 */
#include "predesign/windows/HoughtonCassegrainFrame.h"

#include "platform/PictureBox.h"
#include "predesign/windows/WizardSketch.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <vector>

namespace orvex::predesign {

namespace {

// Layout positions and sizes in twips. Result rows are 300 twips apart, starting at 3250.
constexpr int kLeft = 120;
constexpr int kWidth = 3330;
constexpr int kRight = 3600;
constexpr int kTableLeft = 6800;
constexpr int kResultsTop = 3250;
constexpr int kRowStep = 300;

using Shown = HoughtonCassegrainFrame::Shown;

// The captions are indexed by the Shown value, so their order must follow the enum. For example,
// Shown::Magnification (3) gives "Magnification".
const char* rowCaption(Shown shown) {
    static const char* const captions[] = {
        "Primary Curv.Radius",     "Second. Curv. Radius",   "S (primary-sec. Dist.)",
        "Magnification",           "Back Focal Length",      "Aperture Ratio  ",
        "D1 (Primary Diam.)",      "D2 (Secondary Diam.)",   "Linear Obstruction %",
        "DP (Corr.-mirror dist.)", "Conic Costant    K ",    "R1 (Corr. first radius)",
        "R2 (Corr.sec. radius)",   "R3 (Corr.third radius)", "R4 (Corr.fourth rad.)"};
    return captions[static_cast<int>(shown)];
}

// Common texts come from the result whatever the design is. The other texts come from
// designs[design]. The returned reference lives only as long as r, and calculate uses it at once.
const std::string& shownText(const HoughtonCassResult& r, int design, Shown shown) {
    const HoughtonCassDesign& d = r.designs[static_cast<std::size_t>(design)];
    switch (shown) {
    case Shown::PrimaryRadius:
        return r.primaryRadiusText;
    case Shown::SecondaryRadius:
        return r.secondaryRadiusText;
    case Shown::Separation:
        return r.separationText;
    case Shown::Magnification:
        return r.magnificationText;
    case Shown::BackFocalLength:
        return r.backFocalText;
    case Shown::ApertureRatio:
        return r.apertureRatioText;
    case Shown::PrimaryDiameter:
        return d.primaryDiamText;
    case Shown::SecondaryDiameter:
        return d.secondaryDiamText;
    case Shown::Obstruction:
        return d.obstructionText;
    case Shown::Distance:
        return d.distanceText;
    case Shown::Conic:
        return d.conicText;
    case Shown::R1:
    case Shown::R2:
    case Shown::R3:
    case Shown::R4:
        break;
    }
    // R1 to R4 map to radiusTexts 0 to 3. R3 is enumerator 13 and R1 is 11, so R3 reads index 2.
    return d.radiusTexts[static_cast<std::size_t>(static_cast<int>(shown) - static_cast<int>(Shown::R1))];
}

} // namespace

HoughtonCassegrainFrame::HoughtonCassegrainFrame(const QString& name, const HoughtonCassegrainLook& look,
                                                 Calculation calculation, QWidget* parent)
    : MeniscusFrame(name, parent), m_look(look), m_calculation(calculation) {
    std::vector<EntryRow> requirements = {{&Text1, "Text1", "Cassegr. Focal  Len.", ""},
                                          {&Text2, "Text2", "F1 (Primary foc.length)", ""},
                                          {&Text3, "Text3", "DC (Corrector Diam.)", ""},
                                          {&Text4, "Text4", "E(primary-foc. pl. dist)", ""},
                                          {&Text5, "Text5", "Df  (field diam. in mm)", ""}};
    // Text9 exists only when the look asks for DP. Otherwise it stays null, which calculate
    // checks.
    if (look.distanceBox)
        requirements.push_back({&Text9, "Text9", "DP (Corr.-Mirror Dist.)", ""});
    const auto [calculationButton, bottom] =
        twoLensColumn({look.title, 8000, requirements, &Text7, &Text8, "Negat.Lens Center Thick.", 1700,
                       look.calculationName, look.calculation, 40});
    Command1 = calculationButton;
    // The OK buttons start 520 twips below the column's last control. finishWindow reads m_okTop,
    // so it must run after this constructor.
    m_okTop = bottom + 520;
    twoLensResults(11300, 2300, 2880);
    connect(Command1, &QPushButton::clicked, this, &HoughtonCassegrainFrame::calculate);
}

QLabel* HoughtonCassegrainFrame::resultRow(const ResultRow& row, int left, int top, int captionWidth) {
    caption(QStringLiteral("Cap") + QLatin1String(row.name), QString::fromLatin1(rowCaption(row.shown)), left,
            top, captionWidth);
    QLabel* label = resultLabel(QString::fromLatin1(row.name), left + captionWidth, top, 1150);
    m_shown.push_back({label, 0, row.shown});
    return label;
}

void HoughtonCassegrainFrame::finishWindow(std::span<const ResultRow> common,
                                           std::span<const ResultRow> designs) {
    for (int design = 0; design < 2; ++design) {
        // The second design's button sits 480 twips below the first.
        QPushButton* ok = okButton(QString::fromLatin1(m_look.okNames[design]),
                                   QString::fromLatin1(m_look.okCaptions[design]), kLeft,
                                   m_okTop + 480 * design, kWidth, 420);
        // design is captured by value, so each button hands over its own design.
        connect(ok, &QPushButton::clicked, this, [this, design] { handOverDesign(design); });
    }
    int top = kResultsTop;
    for (const ResultRow& row : common) {
        resultRow(row, kRight, top, 1950);
        top += kRowStep;
    }
    for (int column = 0; column < 2; ++column) {
        QLabel* header = caption(QString::fromLatin1(m_look.headers[column][0]),
                                 QString::fromLatin1(m_look.headers[column][1]),
                                 kTableLeft + 2100 + column * 1200, kResultsTop - 30, 1150);
        header->setAlignment(Qt::AlignCenter);
        fitFont(header);
    }
    // Design rows start one row step below the headers.
    top = kResultsTop + kRowStep;
    for (const ResultRow& row : designs) {
        resultRow(row, kTableLeft, top, 2100);
        QLabel* second = resultLabel(QString::fromLatin1(row.secondName), kTableLeft + 3300, top, 1150);
        m_shown.push_back({second, 1, row.shown});
        top += kRowStep;
    }
    // The glass choice is opened and the sketch drawn only after every control exists.
    openGlassSelection();
    drawSketch();
}

void HoughtonCassegrainFrame::calculate() {
    HoughtonCassInputs in;
    in.systemFocal = readBox(Text1);
    in.primaryFocal = readBox(Text2);
    in.correctorDiameter = readBox(Text3);
    in.backDistance = readBox(Text4);
    in.fieldDiameter = readBox(Text5);
    in.index = readBox(TextInd);
    // Without the DP box, correctorDistance keeps the inputs' default.
    if (Text9)
        in.correctorDistance = readBox(Text9);
    const HoughtonCassResult result = m_calculation(in);
    // Every recorded label is refreshed from the new result, common and design labels alike.
    for (const ShownLabel& s : m_shown)
        setLabel(s.label, shownText(result, s.design, s.shown));
    keepCalculation(m_result, result);
}

void HoughtonCassegrainFrame::handOverDesign(int which) {
    // Before any calculation has been kept, the OK buttons do nothing.
    if (!m_result)
        return;
    // The thicknesses are read at click time, so edits made after the calculation still count.
    const double edge = readBox(Text7);
    const double centre = readBox(Text8);
    handOverCorrected([&] {
        return std::optional(
            houghtonCassHandover(*m_result, which, correctorGlass(), edge, centre, m_look.fixedDecimals));
    });
}

void HoughtonCassegrainFrame::paintSketch(platform::PictureBox& box) {
    paintHoughtonCassegrainSketch(box);
}

// Light enters through the two-lens corrector at the left, the primary at the right returns it to the
// secondary, which sends it back through the primary's hole to the focal plane behind it.
void paintHoughtonCassegrainSketch(platform::PictureBox& box) {
    using sketch::dimension;
    // Picture units: the axis is at 330 and the corrector at 150. The secondary is at 420, the
    // primary at 780, and the focal plane at 930, behind the primary.
    const double axisY = 330;
    const double lensX = 150;
    const double primaryX = 780;
    const double secondaryX = 420;
    const double focalX = 930;
    sketch::axisLine(box, {30, axisY}, {990, axisY});
    box.setFillStyle(platform::FillStyle::Solid);
    box.setFillColor(QColor(200, 230, 230));
    // The two corrector lenses stand 36 apart, each 16 wide and 340 tall.
    for (double x : {lensX - 18, lensX + 18})
        box.box(x - 8, axisY - 170, x + 8, axisY + 170);
    box.setFillColor(QColor(170, 200, 230));
    sketch::mirror(box, primaryX, axisY - 200, axisY + 200, 25, 22, true, 40);
    sketch::mirror(box, secondaryX, axisY - 60, axisY + 60, -5, 14, false);
    box.setFillStyle(platform::FillStyle::Transparent);
    box.setForeColor(QColor(200, 0, 0));
    // Each marginal ray enters at ±150 and runs to the primary. It reflects to the secondary's
    // edge at ±50, then crosses the axis to end at ∓8 on the focal plane.
    for (double side : {-1.0, 1.0}) {
        const double y = axisY + side * 150;
        box.line(20, y, primaryX - 20, y);
        box.lineTo(secondaryX, axisY + side * 50);
        box.lineTo(focalX, axisY - side * 8);
    }
    box.setForeColor(Qt::black);
    box.line(focalX, axisY - 40, focalX, axisY + 40);
    // Length dimensions are stacked 45 units apart below the drawing so their labels do not
    // overlap.
    dimension(box, {lensX, 640}, {primaryX, 640}, QStringLiteral("DP"));
    dimension(box, {secondaryX, 595}, {primaryX, 595}, QStringLiteral("S"));
    dimension(box, {primaryX, 550}, {focalX, 550}, QStringLiteral("E"));
    dimension(box, {secondaryX, 505}, {focalX, 505}, QStringLiteral("BFL"));
    dimension(box, {primaryX - 400, 40}, {primaryX, 40}, QStringLiteral("F1"), -10);
    dimension(box, {60, axisY - 170}, {60, axisY + 170}, QStringLiteral("DC"), -6);
    dimension(box, {850, axisY - 200}, {850, axisY + 200}, QStringLiteral("D1"), 4);
    dimension(box, {370, axisY - 60}, {370, axisY + 60}, QStringLiteral("D2"), -4);
    dimension(box, {970, axisY - 40}, {970, axisY + 40}, QStringLiteral("Df"), -6);
    sketch::centredText(box, {lensX + 60, 130}, QStringLiteral("Two lens Houghton corrector"));
    sketch::centredText(box, {primaryX - 30, 115}, QStringLiteral("Primary mirror"));
    sketch::centredText(box, {secondaryX, 190}, QStringLiteral("Secondary"));
}

} // namespace orvex::predesign
