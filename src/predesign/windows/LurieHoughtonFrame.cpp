/*
 * Builds the Lurie-Houghton windows' shared left column of requirements and right column of mirror
 * and diagonal results, runs the derived window's compute on the typed values and keeps the result
 * for hand-over. The labels are shown from every result, failed or not; keepCalculation decides
 * whether m_result is kept. handOverLurie reads the thickness boxes at hand-over time, so edits
 * made after the calculation still count.
 */
#include "predesign/windows/LurieHoughtonFrame.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <cmath>

namespace orvex::predesign {

LurieHoughtonFrame::LurieHoughtonFrame(const QString& name, const Captions& captions, QWidget* parent)
    : MeniscusFrame(name, parent) {
    const EntryRow requirements[] = {{&Text1, "Text1", " Focal  Length", ""},
                                     {&Text2, "Text2", "DC (Corrector Diam.)", ""},
                                     {&Text6, "Text6", "E(axis-foc. plane dist)", ""},
                                     {&Text3, "Text3", "Df  (field diam. in mm)", ""},
                                     {&Text4, "Text4", "DP (Corr.- mirror dist.)", ""}};
    const auto [calculationButton, bottom] =
        twoLensColumn({captions.title, 7000, requirements, &Text7, &Text8, captions.negativeCentre, 1640,
                       "Command1Lurie", captions.calculation, 60});
    Command1Lurie = calculationButton;
    // The OK buttons stand 560 twips below the bottom of the column.
    m_okTop = bottom + 560;
    twoLensResults(11030 - 60, 2500, 3150);
    const CaptionedRow<QLabel> results[] = {{&Label20, "Label20", "Aperture  Ratio "},
                                            {&Label21, "Label21", "D1  (mirror diameter)"},
                                            {&Label27, "Label27", "D2 ( minor axis)"},
                                            {&Label22, "Label22", "Secondary Decentering"}};
    resultColumn(results, {kRight, 2200, kRight + 2200, 900, kResultsTop, kRowStep});
    connect(Command1Lurie, &QPushButton::clicked, this, &LurieHoughtonFrame::Command1Lurie_Click);
}

void LurieHoughtonFrame::Command1Lurie_Click() {
    // The inputs go in the order F, DC, E, Df, DP and then the index, matching the boxes' order on
    // screen (Text6 before Text3).
    const LurieResult result = compute(
        {readBox(Text1), readBox(Text2), readBox(Text6), readBox(Text3), readBox(Text4), readBox(TextInd)});
    const LurieLabels& t = result.labels;
    showResult(Label20, t.apertureRatio);
    showResult(Label21, t.mirrorDiameter);
    showResult(Label27, t.minorAxis);
    showResult(Label22, t.decentering);
    showCorrector(t);
    keepCalculation(m_result, result);
}

void LurieHoughtonFrame::handOverLurie(LurieCorrector corrector, bool magnitudes) {
    if (!m_result)
        return;
    // With magnitudes a typed -2.5 becomes 2.5; without, the sign is passed on.
    const double edge = magnitudes ? std::fabs(readBox(Text7)) : readBox(Text7);
    const double centre = magnitudes ? std::fabs(readBox(Text8)) : readBox(Text8);
    handOverCorrected([&] { return lurieHandover(*m_result, corrector, correctorGlass(), edge, centre); });
}

} // namespace orvex::predesign
