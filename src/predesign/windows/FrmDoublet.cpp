/*
 * The aplanatic doublet wizard. The constructor builds the index boxes of lenses A and B, four
 * entry boxes, four adjustment bars with their buttons, the zonal pictures and the result grid,
 * and passes the index boxes and glass buttons to setLensControls. CommandCalc_Click reads the
 * entries and six indices into calculateDoublet and, on success, keeps the design in m_design and
 * the bar positions it stands at in m_designBars. Each bar change then runs adjustDoublet on that
 * design, and a refused change puts the bar back and keeps the design. OK hands over m_design's
 * lens only while one is held.
 */
#include "predesign/windows/FrmDoublet.h"

#include "platform/Dialogs.h"
#include "platform/PictureBox.h"
#include "predesign/WizardNumbers.h"
#include "predesign/windows/WizardSketch.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalBlocker>

#include <exception>

namespace orvex::predesign {

namespace {

LensWizardLook doubletLook() {
    LensWizardLook lensLook;
    lensLook.lensSurfaces = {1, 3};
    lensLook.wavelengths = doubletWavelengthLook();
    // One glass dialog name per lens, lens A first.
    lensLook.glassDialogs = {QStringLiteral("FrmLensADopp"), QStringLiteral("FrmLensBDopp")};
    WizardLook& look = lensLook.frame;
    look.caption = QStringLiteral("Aplanatic Doublet -Predesign");
    look.widthTwips = 11820;
    look.heightTwips = 8100;
    look.lastClearedSurface = 101;
    look.helpTitle = QStringLiteral("Aplanatic Doublet Design");
    look.helpLines = {
        QStringLiteral("FRAUNHOFER Des.= Crown in front----STEINHEIL Des.=Flint in front"),
        QStringLiteral("----------------------------------------------------------------------------------"),
        QStringLiteral("Step 1- Click <WaveLength Sel.> button to select wavelengths (default: e,C,F lines)"),
        QStringLiteral("Step 2- Click <Lens A > button then select glass "),
        QStringLiteral("Step 3- Click <Lens B > button then select glass"),
        QStringLiteral("Step 4- Enter doublet parameter (Focal length,diameter,...)"),
        QStringLiteral("Step 5- Click on <Calculation> button to perform exact third-order Predesign"),
        QStringLiteral("        Results will be displayed on the right side of the window"),
        QStringLiteral("Step 6- Use the Scroll Bars to adjuste or optimize actual predesign"),
        QStringLiteral("        Changing R1 has the greatest effect on OSC (Coma)"),
        QStringLiteral("        Changing R3/R2 or air gap has influence on Spher.Aberration"),
        QStringLiteral("        Changing Lens Power ratio has effect on Spherochromatism"),
        QStringLiteral("Step 7 -Click on OK button to analyze the design with ORVEX (spotdiagram,etc..)"),
        QStringLiteral("        (design window will be minimized below on the <Start bar>)"),
        QStringLiteral("Step 8 -If necessary maximize again design windows change data and repeat step 7."),
    };
    return lensLook;
}

} // namespace

FrmDoublet::FrmDoublet(QWidget* parent) : LensWizardFrame(doubletLook(), parent) {
    heading(QStringLiteral("Label1"), QStringLiteral("Aplanatic DOUBLET"), 240, 120, 2300, 400);
    CmdWLDopp =
        button(QStringLiteral("CmdWLDopp"), QStringLiteral("Wave Length Selection"), 240, 660, 2200, 495);
    CmdWLDopp->setToolTip(QStringLiteral("Click to select design  wavelengths"));
    caption(QStringLiteral("Label2"), QStringLiteral("FRAUNHOFER"), 240, 1380, 1700);
    caption(QStringLiteral("Label3"), QStringLiteral("STEINHEIL"), 240, 1680, 1700);
    placePicture(2560, 120, 3320, 2160);

    caption(QStringLiteral("Label4"), QStringLiteral("Glass sel.--->"), 240, 2760, 1700);
    caption(QStringLiteral("Label5"), QStringLiteral("Lens A"), 2070, 2400, 1600);
    caption(QStringLiteral("Label6"), QStringLiteral("Lens B"), 3795, 2400, 1600);
    CmdLensA = button(QStringLiteral("CmdLensA"), QString(), 2070, 2700, 1600, 400);
    CmdLensA->setToolTip(QStringLiteral("Click to select Lens A glass"));
    CmdLensB = button(QStringLiteral("CmdLensB"), QString(), 3795, 2700, 1600, 400);
    CmdLensB->setToolTip(QStringLiteral("Click to select Lens B glass"));

    caption(QStringLiteral("Label7"), QStringLiteral("LENS A"), 2070, 3150, 1600);
    caption(QStringLiteral("Label8"), QStringLiteral("LENS B"), 3795, 3150, 1600);
    // Three index rows 300 twips apart (tops 3420, 3720 and 4020), captions 15 twips lower; row k
    // holds both lenses' index at wavelength k+1.
    const char* const rowCaptions[] = {"WL-1- Index", "WL-2- Index", "WL-3- Index"};
    QLineEdit** const lensA[] = {&Text1, &Text2, &Text3};
    QLineEdit** const lensB[] = {&text7, &Text8, &Text9};
    const char* const namesA[] = {"Text1", "Text2", "Text3"};
    const char* const namesB[] = {"text7", "Text8", "Text9"};
    for (int k = 0; k < 3; ++k) {
        const int top = 3420 + 300 * k;
        caption(QStringLiteral("CapIndex%1").arg(k + 1), QString::fromLatin1(rowCaptions[k]), 240, top + 15,
                1700);
        *lensA[k] = indexBox(QString::fromLatin1(namesA[k]), 2070, top, 1600);
        *lensB[k] = indexBox(QString::fromLatin1(namesB[k]), 3795, top, 1600);
    }
    // Lens A's three boxes come first and then lens B's, the same order CommandCalc_Click reads
    // them in.
    setLensControls({{Text1, Text2, Text3}, {text7, Text8, Text9}}, {CmdLensA, CmdLensB});

    const CaptionedRow<QLineEdit> entries[] = {{&Text13, "Text13", "Doublet Focal Lenght"},
                                               {&Text14, "Text14", "Doublet Diameter  (D1)"},
                                               {&Text15, "Text15", "Edge Thickn.Posit.Lens"},
                                               {&Text16, "Text16", "Center Thick.Negat.Lens"}};
    entryColumn(entries, {240, 2200, 2520, 1100, 4515, 300});
    CommandCalc =
        button(QStringLiteral("CommandCalc"), QStringLiteral("DOUBLET Calculation"), 3780, 4515, 2100, 1185);
    CommandCalc->setToolTip(QStringLiteral("Perform exact third-order solution"));

    heading(QStringLiteral("Label9"), QStringLiteral("OPTIMIZATION Bars"), 240, 5880, 3000);
    // Ranges: R1 from -32000 to 32000, the air gap from 0 to 10000 and the other two from -10000
    // to 10000, so the air-gap bar has no negative positions.
    const BarRow barRows[] = {
        {&HScrollR1, "HScrollR1", "Alter  R1", nullptr, &Command3, "Command3", -32000, 32000, 20},
        {&HScrollAir, "HScrollAir", "Alter  Air gap", nullptr, &Command2, "Command2", 0, 10000, 20},
        {&HScrollR3R2, "HScrollR3R2", "Alter R3/R2  ratio", nullptr, &Command4, "Command4", -10000, 10000,
         10},
        {&HScrollPower, "HScrollPower", "Alter LensB/LensA Power Ratio", nullptr, &Command5, "Command5",
         -10000, 10000, 10}};
    adjustmentBars(barRows, {240, 2520, 2820, 1815, 4800, 1000, 6270, 315});
    // valueChanged also fires when code sets a bar's value, so resetting the bars after a
    // calculation runs these handlers too; adjust blocks the signal when it puts a refused bar
    // back.
    connect(HScrollR1, &QScrollBar::valueChanged, this, &FrmDoublet::HScrollR1_Change);
    connect(HScrollAir, &QScrollBar::valueChanged, this, &FrmDoublet::HScrollAir_Change);
    connect(HScrollR3R2, &QScrollBar::valueChanged, this, &FrmDoublet::HScrollR3R2_Change);
    connect(HScrollPower, &QScrollBar::valueChanged, this, &FrmDoublet::HScrollPower_Change);

    caption(QStringLiteral("Label10"), QStringLiteral("Longitudinal Spherical Aberration"), 6090, 0, 5460,
            255);
    caption(QStringLiteral("Label11"),
            QStringLiteral(" OSC  (WL1)        (WL2)         (WL3)          % Zone"), 6090, 3165, 5460, 255);
    zonalPictures({6090, 3420, 5460, 1575}, {6090, 255, 5460, 2880});

    // Results: one row per quantity, lens A's value in the first column and lens B's in the second.
    constexpr int capLeft = 6090, aLeft = 7350, bCapLeft = 8700, bLeft = 9000, valueWidth = 1300, step = 285;
    caption(QStringLiteral("Label12"), QStringLiteral("LENS A"), aLeft, 5070, valueWidth);
    caption(QStringLiteral("Label13"), QStringLiteral("LENS B"), bLeft, 5070, valueWidth);
    // Each result row is 285 twips below the last, from 5355 for Focal Length down to 7350 for
    // Apert.Ratio.
    int row = 5355;
    caption(QStringLiteral("Label14"), QStringLiteral("Focal Length"), capLeft, row, 1250);
    Label21 = resultLabel(QStringLiteral("Label21"), aLeft, row, valueWidth);
    Label34 = resultLabel(QStringLiteral("Label34"), bLeft, row, valueWidth);
    row += step;
    caption(QStringLiteral("Label15"), QStringLiteral("R1"), capLeft, row, 600);
    Label19 = resultLabel(QStringLiteral("Label19"), aLeft, row, valueWidth);
    caption(QStringLiteral("Label16"), QStringLiteral("R3"), bCapLeft, row, 300);
    Label24 = resultLabel(QStringLiteral("Label24"), bLeft, row, valueWidth);
    row += step;
    caption(QStringLiteral("Label17"), QStringLiteral("R2"), capLeft, row, 600);
    Label20 = resultLabel(QStringLiteral("Label20"), aLeft, row, valueWidth);
    caption(QStringLiteral("Label18"), QStringLiteral("R4"), bCapLeft, row, 300);
    Label25 = resultLabel(QStringLiteral("Label25"), bLeft, row, valueWidth);
    row += step;
    caption(QStringLiteral("Label23"), QStringLiteral("Ax.Thikness"), capLeft, row, 1250);
    Label22 = resultLabel(QStringLiteral("Label22"), aLeft, row, valueWidth);
    Label35 = resultLabel(QStringLiteral("Label35"), bLeft, row, valueWidth);
    row += step;
    // Air gap, EFL, BFL and aperture ratio belong to the whole doublet and use only the first
    // column.
    caption(QStringLiteral("Label28"), QStringLiteral("Air Gap"), capLeft, row, 1250);
    Label37 = resultLabel(QStringLiteral("Label37"), aLeft, row, valueWidth);
    row += step;
    caption(QStringLiteral("Label29"), QStringLiteral("Eff.Foc.Len."), capLeft, row, 1250);
    Label26 = resultLabel(QStringLiteral("Label26"), aLeft, row, valueWidth);
    row += step;
    caption(QStringLiteral("Label30"), QStringLiteral("B.F.L."), capLeft, row, 1250);
    Label27 = resultLabel(QStringLiteral("Label27"), aLeft, row, valueWidth);
    row += step;
    caption(QStringLiteral("Label31"), QStringLiteral("Apert.Ratio"), capLeft, row, 1250);
    Label44 = resultLabel(QStringLiteral("Label44"), aLeft, row, valueWidth);

    CommandOK = okButton(QStringLiteral("CommandOK"), QStringLiteral("OK. Analyze"), 10605, 5805, 990, 675);
    CommandOK->setToolTip(QStringLiteral("Click to store data and minimize the window"));
    fitFont(CommandOK);

    connect(CmdWLDopp, &QPushButton::clicked, this, &FrmDoublet::CmdWLDopp_Click);
    connect(CommandCalc, &QPushButton::clicked, this, &FrmDoublet::CommandCalc_Click);
    connect(CommandOK, &QPushButton::clicked, this, &FrmDoublet::CommandOK_Click);
    drawSketch();
}

void FrmDoublet::CommandCalc_Click() {
    DoubletInputs in;
    // Bad values are refused by calculateDoublet, which returns an invalid outcome with its
    // message.
    in.focalLength = readBox(Text13);
    in.diameter = readBox(Text14);
    in.edgeThickPositive = readBox(Text15);
    in.centreThickNegative = readBox(Text16);
    // Row 0 is lens A and row 1 lens B; column k is wavelength k+1, matching indexA[k] and
    // indexB[k].
    QLineEdit* const boxes[2][3] = {{Text1, Text2, Text3}, {text7, Text8, Text9}};
    for (std::size_t k = 0; k < 3; ++k) {
        in.indexA[k] = readBox(boxes[0][k]);
        in.indexB[k] = readBox(boxes[1][k]);
    }
    // Only the air-gap bar's position enters the fresh calculation; the other bars are not read
    // here.
    const DoubletOutcome out = calculateDoublet(in, HScrollAir->value());
    if (!out.valid) {
        // A refused calculation drops the kept design, blanks the results and disables tuning
        // before the message, so neither the bars nor OK act on an older design.
        clearDesign();
        calculationDone(false, out.message);
        return;
    }
    m_design = out.design;
    // The new design stands at zero offsets except the air gap, which was calculated at the bar's
    // current position; that position is where the air-gap bar returns if a later adjustment is
    // refused.
    m_designBars = {};
    m_designBars.airGap = HScrollAir->value();
    designCalculated();
    showDesign(*m_design);
    // Each bar back at 0, in this order; a bar that moves runs its adjustment with a zero offset.
    QScrollBar* const order[] = {HScrollR1, HScrollAir, HScrollR3R2, HScrollPower};
    resetBars(order);
    // Tuning is enabled and success reported only after the reset has run its adjustments and
    // shown their design.
    if (m_design) {
        enableTuning(true);
        calculationDone(true, {});
    }
}

DoubletBars FrmDoublet::bars() const {
    DoubletBars b;
    b.r1 = HScrollR1->value();
    b.airGap = HScrollAir->value();
    b.r3r2 = HScrollR3R2->value();
    b.power = HScrollPower->value();
    return b;
}

void FrmDoublet::adjust(DoubletBar bar) {
    // Without a kept design (none calculated yet, or the last calculation refused) a bar move
    // changes nothing.
    if (!m_design)
        return;
    const DoubletBars positions = bars();
    // All four positions go in, not only the moved bar's, and the returned design replaces the
    // kept one.
    const DoubletOutcome out = adjustDoublet(*m_design, bar, positions);
    if (!out.valid) {
        // The design on show stays whole: the bar goes back to where that design stands.
        QScrollBar* const scrollBars[] = {HScrollR1, HScrollAir, HScrollR3R2, HScrollPower};
        const int standing[] = {m_designBars.r1, m_designBars.airGap, m_designBars.r3r2, m_designBars.power};
        // The enum's value indexes both arrays, so the DoubletBar values must run R1, AirGap,
        // R3R2, Power from 0.
        const int index = static_cast<int>(bar);
        {
            // Without the blocker, putting the bar back would fire valueChanged and run adjust
            // again for the same bar.
            const QSignalBlocker block(scrollBars[index]);
            scrollBars[index]->setValue(standing[index]);
        }
        platform::msgBox(QString::fromStdString(out.message), platform::MsgButtons::Ok,
                         platform::MsgIcon::None, QString(), this);
        return;
    }
    m_design = out.design;
    // The accepted positions become the fallback: R1 accepted at 500 and then refused at 900 puts
    // the bar back at 500.
    m_designBars = positions;
    showDesign(*m_design);
}

void FrmDoublet::HScrollR1_Change() {
    adjust(DoubletBar::R1);
}

void FrmDoublet::HScrollAir_Change() {
    adjust(DoubletBar::AirGap);
}

void FrmDoublet::HScrollR3R2_Change() {
    adjust(DoubletBar::R3R2);
}

void FrmDoublet::HScrollPower_Change() {
    adjust(DoubletBar::Power);
}

void FrmDoublet::showDesign(const DoubletDesign& d) {
    const DoubletState& s = d.state;
    // Each lens's focal length is the reciprocal of its power; a power of 0.01 shows as 100.00.
    Label21->setText(QString::fromStdString(decimalsText(1 / s.PowerA, 2)));
    Label34->setText(QString::fromStdString(decimalsText(1 / s.PowerB, 2)));
    // lens.radius is read from 1: radii 1 and 2 are lens A's R1 and R2, radii 3 and 4 lens B's R3
    // and R4.
    QLabel* const radii[] = {Label19, Label20, Label24, Label25};
    for (int i = 1; i <= 4; ++i)
        radii[i - 1]->setText(QString::fromStdString(fullPrecisionText(d.lens.radius[i])));
    // The thicknesses arrive as ready text; the radii and the air gap are formatted at full
    // precision here.
    Label22->setText(QString::fromStdString(d.lensThickness[0].text));
    Label35->setText(QString::fromStdString(d.lensThickness[1].text));
    Label37->setText(QString::fromStdString(fullPrecisionText(s.AirGap)));
    // The warning comes with every showDesign, so each bar move on a design whose radii are too
    // short repeats it.
    if (d.radiiTooShort)
        platform::msgBox(QString::fromLatin1(kDoubletRadiiTooShort), platform::MsgButtons::Ok,
                         platform::MsgIcon::None, QString(), this);
    drawZonalCheck(d.lens);
    Label26->setText(QString::fromStdString(decimalsText(d.focus.efl, 3)));
    Label27->setText(QString::fromStdString(decimalsText(d.focus.bfl, 3)));
    Label44->setText(QString::fromStdString(decimalsText(d.focus.fNumber, 2)));
}

void FrmDoublet::clearDesign() {
    m_design.reset();
    // Every result label, the zonal pictures and the bars' tuning are cleared together, so no part
    // of a dropped design stays on show.
    for (QLabel* l : {Label21, Label34, Label19, Label20, Label24, Label25, Label22, Label35, Label37,
                      Label26, Label27, Label44})
        l->clear();
    clearZonalCheck();
    enableTuning(false);
}

void FrmDoublet::CommandOK_Click() {
    // Only the lens of the kept design goes over; nothing happens before a successful calculation.
    if (m_design)
        handOverLens(m_design->lens);
}

// An air-spaced doublet, lens A biconvex in front of the meniscus lens B, with its marginal rays meeting
// at the focus; the four radii, the diameter and the two lenses named.
void FrmDoublet::paintSketch(platform::PictureBox& box) {
    using sketch::dimension;
    const double axisY = 330;
    const double top = 130;
    const double bottom = 530;
    sketch::axisLine(box, {20, axisY}, {980, axisY});

    // A lens between two faces, each x = vertex + bulge (1 - t²) over the height t in -1..1.
    box.setFillStyle(platform::FillStyle::Solid);
    box.setFillColor(QColor(200, 230, 230));
    // Both lenses take the half-height axisY − top = 200, the same as half of the D1 dimension's
    // span.
    sketch::lens(box, 230, 80, 270, 100, axisY, axisY - top); // lens A
    box.setFillColor(QColor(170, 200, 230));
    sketch::lens(box, 470, -95, 580, 18, axisY, axisY - top); // lens B, its front hollow
    box.setFillStyle(platform::FillStyle::Transparent);

    box.setForeColor(QColor(200, 0, 0));
    // Two marginal rays at heights 170 and 490 run level to x 170 and then straight to the focus
    // at (960, axisY); lineTo goes on from where the level line ended, with no refraction drawn
    // inside the lenses.
    for (double y : {top + 40, bottom - 40}) {
        box.line(20, y, 170, y);
        box.lineTo(960, axisY);
    }
    box.setForeColor(Qt::black);

    // D1 spans 130 to 530, the full 400-unit height of both lenses.
    dimension(box, {90, top}, {90, bottom}, QStringLiteral("D1"), 6);
    sketch::centredText(box, {160, 85}, QStringLiteral("R1"));
    sketch::centredText(box, {330, 85}, QStringLiteral("R2"));
    sketch::centredText(box, {440, 85}, QStringLiteral("R3"));
    sketch::centredText(box, {610, 85}, QStringLiteral("R4"));
    sketch::centredText(box, {240, 615}, QStringLiteral("Lens A"));
    sketch::centredText(box, {540, 615}, QStringLiteral("Lens B"));
}

} // namespace orvex::predesign
