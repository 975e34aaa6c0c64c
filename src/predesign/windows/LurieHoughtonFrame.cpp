#include "predesign/windows/LurieHoughtonFrame.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <cmath>

namespace orvex::predesign {

namespace {

constexpr int kBoxLeft = 2450;
constexpr int kBoxWidth = 1000;

} // namespace

LurieHoughtonFrame::LurieHoughtonFrame(const QString& name, const Captions& captions, QWidget* parent)
    : MeniscusFrame(name, parent) {
    heading(QStringLiteral("Label1"), QString::fromLatin1(captions.title), kLeft, 60, 7000, 400);
    heading(QStringLiteral("Label2"), QStringLiteral("DATA INPUT "), kLeft, 480, 3000);
    const EntryRow requirements[] = {{&Text1, "Text1", " Focal  Length", ""},
                                     {&Text2, "Text2", "DC (Corrector Diam.)", ""},
                                     {&Text6, "Text6", "E(axis-foc. plane dist)", ""},
                                     {&Text3, "Text3", "Df  (field diam. in mm)", ""},
                                     {&Text4, "Text4", "DP (Corr.- mirror dist.)", ""}};
    int top = entryRows(requirements, kLeft, kBoxLeft, kBoxWidth, 840);
    placeGlassSelection(kLeft, top + 40, kWidth);
    // The thicknesses keep the caret where the user clicks: they are edited, not replaced.
    const EntryRow thicknesses[] = {{&Text7, "Text7", "Positiv.Lens Edge Thick. ", "", 315, false},
                                    {&Text8, "Text8", captions.negativeCentre, "", 315, false}};
    top = entryRows(thicknesses, kLeft, kBoxLeft, kBoxWidth, top + 1640);
    Command1Lurie = button(QStringLiteral("Command1Lurie"), QString::fromLatin1(captions.calculation), kLeft,
                           top + 60, kWidth, 420);
    fitFont(Command1Lurie);
    m_okTop = top + 560;

    placePicture(kRight, 520, 11030 - 60 - kRight, 2500);
    heading(QStringLiteral("Label3"), QStringLiteral("RESULTS"), kRight, 3150, 2000);
    const CaptionedRow<QLabel> results[] = {{&Label20, "Label20", "Aperture  Ratio "},
                                            {&Label21, "Label21", "D1  (mirror diameter)"},
                                            {&Label27, "Label27", "D2 ( minor axis)"},
                                            {&Label22, "Label22", "Secondary Decentering"}};
    resultColumn(results, {kRight, 2200, kRight + 2200, 900, kResultsTop, kRowStep});
    connect(Command1Lurie, &QPushButton::clicked, this, &LurieHoughtonFrame::Command1Lurie_Click);
}

void LurieHoughtonFrame::Command1Lurie_Click() {
    const LurieResult result = compute(
        {readBox(Text1), readBox(Text2), readBox(Text6), readBox(Text3), readBox(Text4), readBox(TextInd)});
    const LurieLabels& t = result.labels;
    showResult(Label20, t.apertureRatio);
    showResult(Label21, t.mirrorDiameter);
    showResult(Label27, t.minorAxis);
    showResult(Label22, t.decentering);
    showCorrector(t);
    m_result.reset();
    if (result.valid)
        m_result = result;
    calculationDone(result.valid, result.message);
}

void LurieHoughtonFrame::handOverLurie(LurieCorrector corrector, bool magnitudes) {
    if (!m_result)
        return;
    const double edge = magnitudes ? std::fabs(readBox(Text7)) : readBox(Text7);
    const double centre = magnitudes ? std::fabs(readBox(Text8)) : readBox(Text8);
    handOverCorrected([&] { return lurieHandover(*m_result, corrector, correctorGlass(), edge, centre); });
}

} // namespace orvex::predesign
