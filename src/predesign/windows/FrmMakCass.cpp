/*
 * Builds and runs the all-spherical Maksutov-Cassegrain window in two steps. Command1Cass_Click
 * computes the Cassegrain mirrors from five boxes and enables the meniscus button;
 * Command1Meniscus_Click adds the meniscus to that kept step, resets the tuning and snapshots the
 * meniscus indices. retrace traces the lens system built from result, indices and tuning, each of
 * the six bars changes one tuning value and retraces, and OK hands over the traced design. Every
 * Cassegrain calculation drops the meniscus result first, so bars and OK wait for a fresh meniscus
 * calculation.
 */
#include "predesign/windows/FrmMakCass.h"

#include "platform/PictureBox.h"
#include "platform/Twips.h"
#include "predesign/WizardNumbers.h"
#include "predesign/windows/WizardSketch.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>

#include <cmath>

namespace orvex::predesign {

namespace {

// Column positions and input width, the same grid as the Maksutov camera window.
constexpr int kLeft = 120;
constexpr int kWidth = 3330;
constexpr int kMiddle = 3600;
constexpr int kRight = 7350;

} // namespace

FrmMakCass::FrmMakCass(QWidget* parent) : MaksutovFrame(QString::fromLatin1(Name), parent) {
    heading(QStringLiteral("Label1"), QStringLiteral("All spherical  Aplanatic MAKSUTOV-CASSEGRAIN"), kLeft,
            60, 7000, 400);
    heading(QStringLiteral("Label2"), QStringLiteral("DATA INPUT "), kLeft, 480, 3000);
    const EntryRow cassegrain[] = {{&Text1, "Text1", "Cassegr. Focal  Len.", ""},
                                   {&Text2, "Text2", "F1 (Primary foc.length)", ""},
                                   {&Text4, "Text4", "E(primary-foc. pl. dist)", ""},
                                   {&Text5, "Text5", "Df  (field diam. in mm)", ""},
                                   {&Text3, "Text3", "DC (Meniscus Diam.)", ""}};
    // The Cassegrain inputs and their button come first; the meniscus thickness and the glass
    // selection follow for the second step.
    int top = entryRows(cassegrain, kLeft, 2450, 1000, 840);
    Command1Cass = button(QStringLiteral("Command1Cass"), QStringLiteral("Cassegrain Calculation"), kLeft,
                          top, kWidth, 400);
    const EntryRow meniscus[] = {{&Text9, "Text9", "Meniscus  Thickness", ""}};
    top = entryRows(meniscus, kLeft, 2450, 1000, top + 460);
    placeGlassSelection(kLeft, top, kWidth);
    // 3230 below the glass selection's top leaves room for that block before the meniscus button.
    top += 3230;
    Command1Meniscus = button(QStringLiteral("Command1Meniscus"), QStringLiteral("Meniscus Calculation"),
                              kLeft, top, kWidth, 400);
    // Stays disabled until a Cassegrain calculation succeeds.
    Command1Meniscus->setEnabled(false);
    CommandOK =
        okButton(QStringLiteral("CommandOK"), QStringLiteral("O.K. ANALYZE"), kLeft, top + 460, kWidth, 420);

    placePicture(kMiddle, 520, 3600, 1900);
    heading(QStringLiteral("Label3"), QStringLiteral("RESULTS"), kMiddle, 2480, 2000);
    const CaptionedRow<QLabel> results[] = {
        {&Label23, "Label23", "Primary Radius"},      {&Label15, "Label15", "Second.Radius"},
        {&Label25, "Label25", "D1 (Prim. diam.)"},    {&Label17, "Label17", "D2 (Sec. diam.)"},
        {&Label16, "Label16", "S (prim.-sec.dist.)"}, {&Label18, "Label18", "Magnification"},
        {&Label20, "Label20", "Linear Obstr. %"},     {&Label21, "Label21", "Aperture Ratio "},
        {&Label19, "Label19", "Back Focal Len."},     {&Label59, "Label59", "Eff. Focal Len."}};
    resultColumn(results, {kMiddle, 2000, kMiddle + 2000, 1500, 2850, 300});

    Picture2->setGeometry(platform::twipsToPixels(kRight), platform::twipsToPixels(520),
                          platform::twipsToPixels(4100), platform::twipsToPixels(2500));
    Picture3->setGeometry(platform::twipsToPixels(kRight), platform::twipsToPixels(3100),
                          platform::twipsToPixels(4100), platform::twipsToPixels(1700));
    caption(QStringLiteral("Label33"), QStringLiteral("Meniscus  Radii"), kRight, 4900, 1600);
    caption(QStringLiteral("Label35"), QStringLiteral("R1 "), kRight, 5220, 400);
    Label34 = resultLabel(QStringLiteral("Label34"), kRight + 400, 5220, 1450);
    caption(QStringLiteral("Label31"), QStringLiteral("R2"), kRight + 2000, 5220, 400);
    Label32 = resultLabel(QStringLiteral("Label32"), kRight + 2400, 5220, 1450);
    const CaptionedRow<QLabel> meniscusResults[] = {{&Label30, "Label30", "DP (meniscus-primary Dist.)"},
                                                    {&Label54, "Label54", "Actual Corr.Thick."}};
    resultColumn(meniscusResults, {kRight, 2400, kRight + 2400, 1450, 5560, 320});

    heading(QStringLiteral("Label43"), QStringLiteral("Optimization bars"), kMiddle, 6200, 3000);
    const BarRow left[] = {
        {&HScroll1, "HScroll1", "Men.Correction Factor", 7000, 12500, 20, 9750, nullptr, nullptr},
        {&HScroll3, "HScroll3", "Meniscus Axial Thick.", -100, 100, 5, 0, nullptr, nullptr},
        {&HScroll2, "HScroll2", "Meniscus-Primary  Dist.", -30000, 30000, 50, 0, nullptr, nullptr}};
    // None of the left bars has a value label, and the fourth argument is 0 here against 1000 for
    // the right bars, which do.
    barRows(left, kMiddle, 1700, 1700, 0, 6600, 330);
    // The value labels of these three bars get their start values from Command1Meniscus_Click.
    const BarRow right[] = {
        {&HScroll4, "HScroll4", "Alter Prim. radius", -30000, 30000, 20, 0, &Label62, "Label62"},
        {&HScroll6, "HScroll6", "Alter Sec. radius", -20000, 20000, 10, 0, &Label65, "Label65"},
        {&HScroll5, "HScroll5", "Prim.to Sec.Dist.", -20000, 20000, 10, 0, &Label63, "Label63"}};
    barRows(right, kMiddle + 3500, 1500, 1500, 1000, 6600, 330);

    connect(Command1Cass, &QPushButton::clicked, this, &FrmMakCass::Command1Cass_Click);
    connect(Command1Meniscus, &QPushButton::clicked, this, &FrmMakCass::Command1Meniscus_Click);
    connect(CommandOK, &QPushButton::clicked, this, &FrmMakCass::CommandOK_Click);
    openGlassSelection();
    drawSketch();
}

// Forgets the meniscus result and clears the labels that depend on it while keeping the Cassegrain
// ones; runs before each Cassegrain calculation and on a refused meniscus calculation.
void FrmMakCass::dropMeniscus() {
    m_result.reset();
    clearZonalPictures();
    clearLabels({Label34, Label32, Label30, Label54, Label62, Label63, Label65, Label19, Label59});
    invalidateCalculation();
}

void FrmMakCass::Command1Cass_Click() {
    const CassegrainStep step = computeCassegrainStep(
        {readBox(Text1), readBox(Text2), readBox(Text4), readBox(Text5), readBox(Text3)});
    // Dropped before the check, so any Cassegrain click, valid or not, leaves no meniscus result
    // behind.
    dropMeniscus();
    // A refused step also forgets the kept step, disables the meniscus button and clears the
    // Cassegrain labels.
    if (!step.valid) {
        m_cassegrain.reset();
        Command1Meniscus->setEnabled(false);
        clearLabels({Label23, Label15, Label25, Label17, Label16, Label18, Label20, Label21});
        calculationDone(false, step.message);
        return;
    }
    m_cassegrain = step;
    const MakCassInputs& in = step.inputs;
    setLabel(Label25, plainText(step.mirrorDiameter));
    setLabel(Label17, decimalsText(step.secondaryDiam, 2));
    // Obstruction is D2 over D1 in percent: D2 60 and D1 200 give 30.00.
    setLabel(Label20, decimalsText(100 * step.secondaryDiam / step.mirrorDiameter, 2));
    // Aperture ratio is the system focal length over the meniscus diameter: 3000 over 200 gives
    // 15.00.
    setLabel(Label21, decimalsText(in.systemFocal / in.correctorDiameter, 2));
    // Radii are twice the focal lengths, the primary's negated (F1 600 shows -1200); the
    // separation shown is the secondary distance negated.
    setLabel(Label15, decimalsText(2 * step.secondaryFocal, 3));
    setLabel(Label16, decimalsText(-step.secondaryDist, 3));
    setLabel(Label18, decimalsText(step.magnification, 3));
    setLabel(Label23, decimalsText(-2 * in.mirrorFocal, 3));
    Command1Meniscus->setEnabled(true);
}

void FrmMakCass::Command1Meniscus_Click() {
    // Needs a kept Cassegrain step, without which the button is disabled.
    if (!m_cassegrain)
        return;
    const MakCassResult result = computeMakCassMeniscus(*m_cassegrain, readBox(Text9), readBox(TextInd));
    // A refused meniscus keeps the Cassegrain step and its labels, so the meniscus can be
    // recalculated with other values.
    if (!result.valid) {
        dropMeniscus();
        calculationDone(false, result.message);
        return;
    }
    m_result = result;
    m_tuning = {};
    m_indices = meniscusIndices();
    // The result carries its own Cassegrain step; the bar labels below start from its values.
    const CassegrainStep& c = result.cassegrain;
    setLabel(Label34, decimalsText(result.meniscus.r1, 3));
    setLabel(Label32, decimalsText(result.meniscus.r2, 3));
    setLabel(Label30, plainText(result.meniscus.distance));
    // D1, D2, obstruction and aperture ratio are rewritten from the meniscus result, replacing the
    // Cassegrain-only values.
    setLabel(Label25, plainText(result.mirrorDiameter));
    setLabel(Label17, decimalsText(result.secondaryDiam, 2));
    setLabel(Label20, decimalsText(100 * result.secondaryDiam / result.mirrorDiameter, 2));
    setLabel(Label21, decimalsText(c.inputs.systemFocal / c.inputs.correctorDiameter, 2));
    setLabel(Label54, plainText(result.thickness));
    // The start values beside the primary, separation and secondary bars use the same formulas as
    // the Cassegrain labels.
    setLabel(Label62, decimalsText(-2 * c.inputs.mirrorFocal, 3));
    setLabel(Label63, decimalsText(-c.secondaryDist, 3));
    setLabel(Label65, decimalsText(2 * c.secondaryFocal, 3));
    // Traced with the default tuning before the bars return to their start positions.
    retrace();
    resetBars();
    calculationDone(true, {});
}

void FrmMakCass::retrace() {
    const LensSystem design = makCassDesign(*m_result, m_indices, m_tuning);
    const double dc = m_result->cassegrain.inputs.correctorDiameter;
    const ZonalCheck& check = traceDesign(design, dc, {Label21, Label19, Label59});
    // On a failed trace the three labels are left to traceDesign.
    if (!check.valid)
        return;
    // Same ratio as before, but from the traced EFL's magnitude: EFL -3000 with DC 200 gives
    // 15.00.
    setLabel(Label21, decimalsText(std::fabs(check.Efl) / dc, 2));
    setLabel(Label19, decimalsText(check.Bfl, 3));
    setLabel(Label59, decimalsText(check.Efl, 3));
}

void FrmMakCass::barChanged(int index, int value) {
    // Bars have no effect until a meniscus calculation has succeeded.
    if (!m_result)
        return;
    // The bars in the order they stand: factor, thickness, distance, primary, secondary, separation.
    int* const targets[] = {nullptr,
                            &m_tuning.thickness,
                            &m_tuning.distance,
                            &m_tuning.primaryRadius,
                            &m_tuning.secondaryRadius,
                            &m_tuning.separation};
    // Index 0 is written directly, so the table's first entry is null; the index must lie in 0 to
    // 5.
    if (index == 0)
        m_tuning.factor = value;
    else
        *targets[index] = value;
    retrace();
    // Only the value tied to the moved bar is refreshed from the traced lens system.
    const LensSystem& design = tracedDesign();
    switch (index) {
    case 0:
        setLabel(Label34, decimalsText(design.Radius[1], 3));
        setLabel(Label32, decimalsText(design.Radius[2], 2));
        break;
    case 1:
        setLabel(Label54, decimalsText(design.Thickness[1], 2));
        break;
    case 2:
        // DP adds thicknesses 2 and 3, the two gaps between the meniscus's back surface and the
        // primary at surface 4: 10 plus 590 shows 600.00.
        setLabel(Label30, decimalsText(design.Thickness[2] + design.Thickness[3], 2));
        break;
    case 3:
        setLabel(Label62, decimalsText(design.Radius[4], 2));
        break;
    case 4:
        setLabel(Label65, decimalsText(design.Radius[5], 3));
        break;
    default:
        setLabel(Label63, decimalsText(design.Thickness[4], 3));
        break;
    }
}

void FrmMakCass::CommandOK_Click() {
    if (!m_result)
        return;
    // Unlike the camera window, no mirror diameter is passed; the hand-over is built from the
    // result, the traced design and the corrector glass.
    handOverCorrected(
        [&] { return std::optional(makCassHandover(*m_result, tracedDesign(), correctorGlass())); });
}

// The meniscus at the left, the primary with its central hole at the right, the secondary on the back of
// the meniscus, and the focal plane behind the primary.
void FrmMakCass::paintSketch(platform::PictureBox& box) {
    using sketch::dimension;
    // Named positions, so the elements, dimensions and captions line up on the same x values.
    const double axisY = 300;
    const double meniscusX = 200;
    const double secondaryX = 245;
    const double primaryX = 760;
    const double focalX = 900;
    sketch::axisLine(box, {40, axisY}, {980, axisY});
    box.setFillStyle(platform::FillStyle::Solid);
    box.setFillColor(QColor(200, 230, 230));
    sketch::meniscus(box, meniscusX, axisY - 170, axisY + 170, 45, 22);
    box.setFillColor(QColor(170, 200, 230));
    sketch::mirror(box, primaryX, axisY - 200, axisY + 200, 25, 22, true, 35);
    // The secondary is drawn small just behind the meniscus, with -6 and false where the primary
    // passes 25 and true.
    sketch::mirror(box, secondaryX, axisY - 50, axisY + 50, -6, 14, false);
    // Back to transparent, so the focal-plane mark and the dimensions are drawn unfilled.
    box.setFillStyle(platform::FillStyle::Transparent);
    box.line(focalX, axisY - 40, focalX, axisY + 40);
    // DP, S and E are stacked at heights 560, 615 and 670 so their arrows do not overlap.
    dimension(box, {meniscusX, 560}, {primaryX, 560}, QStringLiteral("DP"));
    dimension(box, {secondaryX, 615}, {primaryX, 615}, QStringLiteral("S"));
    dimension(box, {primaryX, 670}, {focalX, 670}, QStringLiteral("E"));
    dimension(box, {110, axisY - 170}, {110, axisY + 170}, QStringLiteral("DC"), -6);
    dimension(box, {960, axisY - 200}, {960, axisY + 200}, QStringLiteral("D1"), -6);
    // D2 takes offset 6, opposite to the -6 of DC and D1.
    dimension(box, {290, axisY - 50}, {290, axisY + 50}, QStringLiteral("D2"), 6);
    sketch::centredText(box, {focalX - 30, axisY + 70}, QStringLiteral("Df"));
    sketch::centredText(box, {meniscusX - 20, 60}, QStringLiteral("Meniscus"));
    sketch::centredText(box, {primaryX, 60}, QStringLiteral("Primary mirror"));
    sketch::centredText(box, {380, 200}, QStringLiteral("Secondary"));
}

} // namespace orvex::predesign
