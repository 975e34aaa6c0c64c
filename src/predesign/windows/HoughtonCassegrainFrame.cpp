#include "predesign/windows/HoughtonCassegrainFrame.h"

#include "platform/PictureBox.h"
#include "predesign/windows/WizardSketch.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <vector>

namespace orvex::predesign {

namespace {

constexpr int kBoxLeft = 2450;
constexpr int kBoxWidth = 1000;
constexpr int kRight = 3600;
constexpr int kTableLeft = 6800;
constexpr int kResultsTop = 3250;
constexpr int kRowStep = 300;

} // namespace

HoughtonCassegrainFrame::HoughtonCassegrainFrame(const QString& name, const Captions& captions,
                                                 QWidget* parent)
    : MeniscusFrame(name, parent) {
    heading(QStringLiteral("Label1"), QString::fromLatin1(captions.title), kLeft, 60, 8000, 400);
    heading(QStringLiteral("Label2"), QStringLiteral("DATA INPUT "), kLeft, 480, 3000);
    std::vector<EntryRow> requirements = {{&Text1, "Text1", "Cassegr. Focal  Len.", ""},
                                          {&Text2, "Text2", "F1 (Primary foc.length)", ""},
                                          {&Text3, "Text3", "DC (Corrector Diam.)", ""},
                                          {&Text4, "Text4", "E(primary-foc. pl. dist)", ""},
                                          {&Text5, "Text5", "Df  (field diam. in mm)", ""}};
    if (captions.distanceBox)
        requirements.push_back({&Text9, "Text9", "DP (Corr.-Mirror Dist.)", ""});
    int top = entryRows(requirements, kLeft, kBoxLeft, kBoxWidth, 840);
    placeGlassSelection(kLeft, top + 40, kWidth);
    const EntryRow thicknesses[] = {{&Text7, "Text7", "Positiv.Lens Edge Thick. ", "", 315, false},
                                    {&Text8, "Text8", "Negat.Lens Center Thick.", "", 315, false}};
    top = entryRows(thicknesses, kLeft, kBoxLeft, kBoxWidth, top + 1700);
    Command1 = button(QString::fromLatin1(captions.calculationName),
                      QString::fromLatin1(captions.calculation), kLeft, top + 40, kWidth, 420);
    fitFont(Command1);
    m_okTop = top + 520;

    placePicture(kRight, 520, 11300 - kRight, 2300);
    heading(QStringLiteral("Label3"), QStringLiteral("RESULTS"), kRight, 2880, 2000);
    connect(Command1, &QPushButton::clicked, this, &HoughtonCassegrainFrame::calculate);
}

void HoughtonCassegrainFrame::placeResults(std::span<const ResultRow> common,
                                           std::span<const ResultRow> designs,
                                           const char* const (&headers)[2][2]) {
    int top = kResultsTop;
    for (const ResultRow& row : common) {
        caption(QStringLiteral("Cap") + QLatin1String(row.firstName), QString::fromLatin1(row.caption),
                kRight, top, 1950);
        *row.first = resultLabel(QString::fromLatin1(row.firstName), kRight + 1950, top, 1150);
        top += kRowStep;
    }
    for (int column = 0; column < 2; ++column) {
        QLabel* header =
            caption(QString::fromLatin1(headers[column][0]), QString::fromLatin1(headers[column][1]),
                    kTableLeft + 2100 + column * 1200, kResultsTop - 30, 1150);
        header->setAlignment(Qt::AlignCenter);
        fitFont(header);
    }
    top = kResultsTop + kRowStep;
    for (const ResultRow& row : designs) {
        caption(QStringLiteral("Cap") + QLatin1String(row.firstName), QString::fromLatin1(row.caption),
                kTableLeft, top, 2100);
        *row.first = resultLabel(QString::fromLatin1(row.firstName), kTableLeft + 2100, top, 1150);
        *row.second = resultLabel(QString::fromLatin1(row.secondName), kTableLeft + 3300, top, 1150);
        top += kRowStep;
    }
}

void HoughtonCassegrainFrame::setLabel(QLabel* label, const std::string& text) {
    label->setText(QString::fromStdString(text));
}

void HoughtonCassegrainFrame::calculate() {
    HoughtonCassInputs in;
    in.systemFocal = readBox(Text1);
    in.primaryFocal = readBox(Text2);
    in.correctorDiameter = readBox(Text3);
    in.backDistance = readBox(Text4);
    in.fieldDiameter = readBox(Text5);
    in.index = readBox(TextInd);
    if (Text9)
        in.correctorDistance = readBox(Text9);
    const HoughtonCassResult result = compute(in);
    setLabel(Label23, result.secondaryRadiusText);
    setLabel(Label16, result.separationText);
    setLabel(Label18, result.magnificationText);
    setLabel(Label19, result.backFocalText);
    setLabel(Label21, result.apertureRatioText);
    setLabel(Label15, result.primaryRadiusText);
    showDesigns(result);
    m_result.reset();
    if (result.valid)
        m_result = result;
    calculationDone(result.valid, result.message);
}

void HoughtonCassegrainFrame::handOverDesign(int which, bool fixedDecimals) {
    if (!m_result)
        return;
    const double edge = readBox(Text7);
    const double centre = readBox(Text8);
    handOverCorrected([&] {
        return std::optional(
            houghtonCassHandover(*m_result, which, correctorGlass(), edge, centre, fixedDecimals));
    });
}

// Light enters through the two-lens corrector at the left, the primary at the right returns it to the
// secondary, which sends it back through the primary's hole to the focal plane behind it.
void paintHoughtonCassegrainSketch(platform::PictureBox& box) {
    using sketch::dimension;
    const double axisY = 330;
    const double lensX = 150;
    const double primaryX = 780;
    const double secondaryX = 420;
    const double focalX = 930;
    sketch::axisLine(box, {30, axisY}, {990, axisY});
    box.setFillStyle(platform::FillStyle::Solid);
    box.setFillColor(QColor(200, 230, 230));
    for (double x : {lensX - 18, lensX + 18})
        box.box(x - 8, axisY - 170, x + 8, axisY + 170);
    box.setFillColor(QColor(170, 200, 230));
    sketch::mirror(box, primaryX, axisY - 200, axisY + 200, 25, 22, true, 40);
    sketch::mirror(box, secondaryX, axisY - 60, axisY + 60, -5, 14, false);
    box.setFillStyle(platform::FillStyle::Transparent);
    box.setForeColor(QColor(200, 0, 0));
    for (double side : {-1.0, 1.0}) {
        const double y = axisY + side * 150;
        box.line(20, y, primaryX - 20, y);
        box.lineTo(secondaryX, axisY + side * 50);
        box.lineTo(focalX, axisY - side * 8);
    }
    box.setForeColor(Qt::black);
    box.line(focalX, axisY - 40, focalX, axisY + 40);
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
