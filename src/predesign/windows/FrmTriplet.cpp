/*
 * Builds the apochromatic triplet wizard on top of LensWizardFrame. The window has entry boxes for
 * focal length, diameter and thicknesses, one glass column of three index boxes per lens, result
 * labels per lens, seven optimization bars, and sketches of the two forms a triplet can take.
 * CommandCalc_Click reads the boxes and passes them, with the current bar positions, to
 * calculateTriplet. On success it keeps the result in m_design, records in m_designBars the bar
 * positions that design stands on, and shows it. adjust reruns a stored design through
 * adjustTriplet for one bar. On failure it puts that bar back and keeps the design.
 * CommandOK_Click hands the stored lens on, and clearDesign drops it after a failed calculation.
 */
#include "predesign/windows/FrmTriplet.h"

#include "platform/Dialogs.h"
#include "platform/PictureBox.h"
#include "platform/Twips.h"
#include "predesign/windows/WizardSketch.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalBlocker>

#include <array>

namespace orvex::predesign {

namespace {

using platform::twipsToPixels;

// Runs before the base constructor, which receives its result, so it can only build plain settings
// and touches no members.
LensWizardLook tripletLook() {
    LensWizardLook look;
    WizardLook& frame = look.frame;
    frame.caption = QStringLiteral("Apochromatic Triplet design");
    frame.widthTwips = 11540;
    frame.heightTwips = 8200;
    frame.lastClearedSurface = 101;
    frame.helpTitle = QStringLiteral("Aplanatic APO-Triplet Design");
    frame.helpLines = {
        QStringLiteral("Before designing a triplet user must pay great attention to the glass selection."),
        QStringLiteral("For Apo Pre-Design each glass must be different from the other two!"),
        QStringLiteral("Step 1- Click <WaveLength Sel.> button to select wavelengths (default: e,C,F lines)"),
        QStringLiteral("Step 2- Click <Lens A > button then select glass (Repeat for Lens B and C)"),
        QStringLiteral("Step 3- Enter doublet parameter (Focal length,diameter,...)"),
        QStringLiteral("Step 4 -Click on <Calculation> button to perform exact third-order solution "),
        QStringLiteral("  Results will be displayed on the right side of the window"),
        QStringLiteral("Step 5 -Use the Scroll Bars (click on the arrows) to optimize actual predesign"),
        QStringLiteral(" Changing R1 has the greatest effect on OSC (Coma)"),
        QStringLiteral(" Changing R3/R2, R5/R4 ratio or Air Gap has influence on Spher.Aberration"),
        QStringLiteral(" Changing B/C or C/B Lens Power ratio has the greatest effect on Spherochromatism."),
        QStringLiteral("Step 6 -Click on OK button for design analysis (spot-d,etc..) "),
        QStringLiteral("       (design window will be minimized below on the <Start bar>)"),
        QStringLiteral("Step 7 -If necessary maximize design window, change some data and repeat step 6."),
    };
    look.lensSurfaces = {1, 3, 5};
    look.wavelengths = tripletWavelengthLook();
    // One dialog name per lens, in A, B, C order; the glass buttons and index-box columns given to
    // setLensControls use the same order.
    look.glassDialogs = {QStringLiteral("FrmLensATripl"), QStringLiteral("FrmLensBTripl"),
                         QStringLiteral("FrmLensCTripl")};
    return look;
}

} // namespace

// Every position and size passed to the layout helpers below is in twips.
FrmTriplet::FrmTriplet(QWidget* parent) : LensWizardFrame(tripletLook(), parent) {
    heading(QStringLiteral("Label1"), QStringLiteral("Aplanatic  APO-Triplet Design"), 120, 60, 4300, 400);
    const CaptionedRow<QLineEdit> entries[] = {{&Text13, "Text13", "Triplet Focal Lenght"},
                                               {&Text14, "Text14", "Triplet Diameter  (D1)"},
                                               {&Text15, "Text15", "Edge Thick.Posit.Lens/es"},
                                               {&Text16, "Text16", "Center Thick.Negat.Lens/es"}};
    entryColumn(entries, {120, 2500, 2700, 1500, 500, 315});
    CmdWLDopp =
        button(QStringLiteral("CmdWLDopp"), QStringLiteral("Wave L. Selection"), 120, 1800, 1900, 420);
    CmdWLDopp->setToolTip(QStringLiteral("Click to select design wavelengths"));
    CommandCalc =
        button(QStringLiteral("CommandCalc"), QStringLiteral("TRIPLET Calculation"), 2250, 1800, 2630, 420);
    CommandCalc->setToolTip(QStringLiteral("Perform exact triplet third-order solution with R4=R5"));

    // Glasses: one column per lens, its glass button over its three index boxes.
    const int columns[] = {1330, 2520, 3710};
    const char* const lensCaptions[] = {"Lens A", "Lens B", "Lens C"};
    QPushButton** const lensButtons[] = {&CmdLensA, &CmdLensB, &CmdLensC};
    const char* const buttonNames[] = {"CmdLensA", "CmdLensB", "CmdLensC"};
    const char* const toolTips[] = {"Click to select Lens A glass", "Click to select Lens B glass",
                                    "Click to select Lens C glass"};
    // Lens B's first box is the lowercase member text7, and its object name matches it exactly;
    // CommandCalc_Click reads the same nine boxes in this layout.
    QLineEdit** const boxes[3][3] = {
        {&Text1, &Text2, &Text3}, {&text7, &Text8, &Text9}, {&Text17, &Text18, &Text19}};
    const char* const boxNames[3][3] = {
        {"Text1", "Text2", "Text3"}, {"text7", "Text8", "Text9"}, {"Text17", "Text18", "Text19"}};
    const char* const rowCaptions[] = {"1 W. L. index", " 2 W. L. index", " 3 W. L. index"};
    caption(QStringLiteral("Label2"), QStringLiteral("Glass sel.--->"), 120, 2610, 1200);
    // Row captions sit 15 twips below their index boxes, for example 3585 against 3570 for the
    // third wavelength, so the caption text lines up with the text in the box.
    for (int k = 0; k < 3; ++k)
        caption(QStringLiteral("CapIndex%1").arg(k + 1), QString::fromLatin1(rowCaptions[k]), 120,
                3015 + 285 * k, 1200);
    // Filled lens by lens, so entry i of each vector is lens A, B or C, matching glassDialogs.
    std::vector<std::array<QLineEdit*, 3>> indexBoxes;
    std::vector<QPushButton*> glassButtons;
    for (int lens = 0; lens < 3; ++lens) {
        caption(QStringLiteral("CapLens%1").arg(lens + 1), QString::fromLatin1(lensCaptions[lens]),
                columns[lens], 2300, 1170)
            ->setAlignment(Qt::AlignCenter);
        *lensButtons[lens] =
            button(QString::fromLatin1(buttonNames[lens]), QString(), columns[lens], 2560, 1170, 380);
        (*lensButtons[lens])->setToolTip(QString::fromLatin1(toolTips[lens]));
        glassButtons.push_back(*lensButtons[lens]);
        std::array<QLineEdit*, 3> lensBoxes{};
        for (int k = 0; k < 3; ++k)
            lensBoxes[k] = *boxes[lens][k] =
                indexBox(QString::fromLatin1(boxNames[lens][k]), columns[lens], 3000 + 285 * k, 1170);
        indexBoxes.push_back(lensBoxes);
    }
    setLensControls(std::move(indexBoxes), std::move(glassButtons));

    // The two forms a calculation can give, sketched.
    caption(QStringLiteral("Label3"), QStringLiteral("Posit./Neg./Posit."), 120, 3930, 2300)
        ->setAlignment(Qt::AlignCenter);
    caption(QStringLiteral("Label4"), QStringLiteral("Neg./Posit./Neg."), 2580, 3930, 2300)
        ->setAlignment(Qt::AlignCenter);
    // The base's picture at the left holds the positive/negative/positive form; Picture4, at the
    // same size to its right, holds the negative/positive/negative form drawn by paintSketch.
    placePicture(120, 4200, 2300, 1330);
    Picture4 = new platform::PictureBox(this);
    Picture4->setObjectName(QStringLiteral("Picture4"));
    Picture4->setBorderStyle(platform::BorderStyle::FixedSingle);
    Picture4->setGeometry(twipsToPixels(2580), twipsToPixels(4200), twipsToPixels(2300), twipsToPixels(1330));

    // Results: one column per lens.
    const int valueLeft[] = {6250, 7950, 9650};
    // Narrow enough that "R3" and "R5" stand clear of the box before them.
    constexpr int valueWidth = 1300;
    const char* const lensHeads[] = {"LENS A", "LENS B", "LENS C"};
    for (int lens = 0; lens < 3; ++lens)
        caption(QStringLiteral("CapResult%1").arg(lens + 1), QString::fromLatin1(lensHeads[lens]),
                valueLeft[lens], 60, valueWidth)
            ->setAlignment(Qt::AlignCenter);
    // Pairs a member pointer with its object name and its on-screen caption, so one loop can
    // create the caption and fill the member.
    struct RadiusCell {
        QLabel** label;
        const char* name;
        const char* caption;
    };
    // Row 0 holds the front faces R1, R3 and R5, row 1 the rear faces R2, R4 and R6. Each caption
    // sits 330 twips left of its value; for example, R4 has its caption at 7620 and its label at
    // 7950, at top 680.
    const RadiusCell radii[2][3] = {
        {{&Label19, "Label19", "R1"}, {&Label24, "Label24", "R3"}, {&Label54, "Label54", "R5"}},
        {{&Label20, "Label20", "R2"}, {&Label25, "Label25", "R4"}, {&Label55, "Label55", "R6"}}};
    for (int row = 0; row < 2; ++row)
        for (int lens = 0; lens < 3; ++lens) {
            const RadiusCell& c = radii[row][lens];
            const int top = 360 + 320 * row;
            caption(QStringLiteral("Cap") + QString::fromLatin1(c.name), QString::fromLatin1(c.caption),
                    valueLeft[lens] - 330, top, 300);
            *c.label = resultLabel(QString::fromLatin1(c.name), valueLeft[lens], top, valueWidth);
        }
    struct ResultRow {
        const char* caption;
        std::array<QLabel**, 3> labels;
        std::array<const char*, 3> names;
    };
    const ResultRow rows[] = {
        {"Focal Len.", {&Label21, &Label34, &Label58}, {"Label21", "Label34", "Label58"}},
        {"Ax.Thikness", {&Label22, &Label35, &Label59}, {"Label22", "Label35", "Label59"}}};
    // Focal length goes at top 1000 and axial thickness at 1320, one 320-twip step apart.
    int top = 1000;
    for (const ResultRow& r : rows) {
        caption(QStringLiteral("Cap") + QString::fromLatin1(r.names[0]), QString::fromLatin1(r.caption), 5000,
                top, 1250);
        for (int lens = 0; lens < 3; ++lens)
            *r.labels[lens] =
                resultLabel(QString::fromLatin1(r.names[lens]), valueLeft[lens], top, valueWidth);
        top += 320;
    }
    // The two air gaps fall between lens columns, so their labels sit at 7100 and 8800 rather than
    // under the lens headings.
    caption(QStringLiteral("CapLabel37"), QStringLiteral("Air Gap"), 5000, 1640, 1250);
    Label37 = resultLabel(QStringLiteral("Label37"), 7100, 1640, 1400);
    Label60 = resultLabel(QStringLiteral("Label60"), 8800, 1640, 1400);
    const CaptionedRow<QLabel> focal[] = {{&Label26, "Label26", "Eff.Focal.Length"},
                                          {&Label27, "Label27", "B.F.L."},
                                          {&Label44, "Label44", "Aperture Ratio"}};
    resultColumn(focal, {5000, 1600, 6650, 1300, 2020, 320});
    CommandOK = okButton(QStringLiteral("CommandOK"), QStringLiteral("OK. Analyze"), 8500, 2100, 2400, 600);
    CommandOK->setToolTip(QStringLiteral("Click to store triplet data and minimize the window"));

    heading(QStringLiteral("Label5"), QStringLiteral("OPTIMIZATION Bars"), 5000, 2990, 3000);
    // Offset ranges: R1 runs from -32000 to 32000, the ratio and power bars from -10000 to 10000,
    // and both air gaps from 0 to 10000, so the gap bars never go negative.
    const BarRow bars[] = {
        {&HScrollR1, "HScrollR1", "Alter  R1", "Useful to change OSC value", &Command1, "Command1", -32000,
         32000, 20},
        {&HScrollAir1, "HScrollAir1", "Alter  First Air Gap", "Alter axial distance between  A and B lenses",
         &Command2, "Command2", 0, 10000, 20},
        {&HScrollR3R2, "HScrollR3R2", "Alter R3/R2  ratio", " Alter Spherical aberr.", &Command3, "Command3",
         -10000, 10000, 10},
        {&HScrollPower1, "HScrollPower1", "Alter LensB/LensA Power Ratio", "modify spherochromatism",
         &Command4, "Command4", -10000, 10000, 10},
        {&HScrollAir2, "HScrollAir2", "Alter Second Air Gap",
         "Alter axial air distance between B and C lenses", &Command5, "Command5", 0, 10000, 20},
        {&HScrollR5R4, "HScrollR5R4", "Alter R5/R4 ratio", "Alter Spherical Aberration", &Command8,
         "Command8", -10000, 10000, 10},
        {&HScrollPower2, "HScrollPower2", "Alter LensC/LensB Power Ratio", "Alter Spherochromatism",
         &Command9, "Command9", -10000, 10000, 10},
    };
    adjustmentBars(bars, {5000, 2800, 7850, 2500, 10450, 900, 3360, 300});

    caption(QStringLiteral("Label6"), QStringLiteral(" OSC-   WL1         WL2          WL3        % Zone"),
            120, 5600, 6200, 255)
        ->setToolTip(QStringLiteral("Coma as OSC (Offense Against the Sine Condition)"));
    caption(QStringLiteral("Label7"), QStringLiteral("Longitudinal  Spherical  Aberration"), 6450, 5600, 4900,
            255);
    zonalPictures({120, 5850, 6200, 1850}, {6450, 5850, 4900, 1850});

    connect(CmdWLDopp, &QPushButton::clicked, this, &FrmTriplet::CmdWLDopp_Click);
    connect(CommandCalc, &QPushButton::clicked, this, &FrmTriplet::CommandCalc_Click);
    connect(CommandOK, &QPushButton::clicked, this, &FrmTriplet::CommandOK_Click);
    // valueChanged also fires on setValue from code, which is why adjust blocks the bar's signals
    // when it restores a position.
    connect(HScrollR1, &QScrollBar::valueChanged, this, &FrmTriplet::HScrollR1_Change);
    connect(HScrollAir1, &QScrollBar::valueChanged, this, &FrmTriplet::HScrollAir1_Change);
    connect(HScrollR3R2, &QScrollBar::valueChanged, this, &FrmTriplet::HScrollR3R2_Change);
    connect(HScrollPower1, &QScrollBar::valueChanged, this, &FrmTriplet::HScrollPower1_Change);
    connect(HScrollAir2, &QScrollBar::valueChanged, this, &FrmTriplet::HScrollAir2_Change);
    connect(HScrollR5R4, &QScrollBar::valueChanged, this, &FrmTriplet::HScrollR5R4_Change);
    connect(HScrollPower2, &QScrollBar::valueChanged, this, &FrmTriplet::HScrollPower2_Change);
    drawSketch();
}

// Copies all seven bar positions into a TripletBars, which is used both as calculation input and
// as the record kept in m_designBars.
TripletBars FrmTriplet::bars() const {
    TripletBars b;
    b.r1 = HScrollR1->value();
    b.air1 = HScrollAir1->value();
    b.r3r2 = HScrollR3R2->value();
    b.power1 = HScrollPower1->value();
    b.air2 = HScrollAir2->value();
    b.r5r4 = HScrollR5R4->value();
    b.power2 = HScrollPower2->value();
    return b;
}

// A failed calculation clears any earlier design and its labels, so OK can never hand over a
// design that no longer matches the entries.
void FrmTriplet::CommandCalc_Click() {
    TripletInputs in;
    in.focalLength = readBox(Text13);
    in.diameter = readBox(Text14);
    in.edgeThickPositive = readBox(Text15);
    in.centreThickNegative = readBox(Text16);
    // Maps each lens to its index array, so boxes[lens][k] fills wavelength k of lens A, B or C.
    std::array<double, 3>* const lenses[] = {&in.indexA, &in.indexB, &in.indexC};
    QLineEdit* const boxes[3][3] = {{Text1, Text2, Text3}, {text7, Text8, Text9}, {Text17, Text18, Text19}};
    for (int lens = 0; lens < 3; ++lens)
        for (int k = 0; k < 3; ++k)
            (*lenses[lens])[k] = readBox(boxes[lens][k]);
    const TripletOutcome out = calculateTriplet(in, bars());
    if (!out.valid) {
        clearDesign();
        calculationDone(false, out.message);
        return;
    }
    m_design = out.design;
    // The calculation stands on the air-gap bars as they are and on no offset of the others.
    m_designBars = {};
    m_designBars.air1 = HScrollAir1->value();
    m_designBars.air2 = HScrollAir2->value();
    // The new design is stored and shown before the bars are reset and tuning is enabled.
    designCalculated();
    showDesign(*m_design);
    QScrollBar* const order[] = {HScrollR1,   HScrollAir1,   HScrollAir2,  HScrollR3R2,
                                 HScrollR5R4, HScrollPower1, HScrollPower2};
    resetBars(order);
    enableTuning(true);
    calculationDone(true, {});
}

// Does nothing until a calculation has succeeded. On success, m_designBars takes all current
// positions, so a later failure returns the bar to where this design stands.
void FrmTriplet::adjust(TripletBar bar) {
    if (!m_design)
        return;
    const TripletBars positions = bars();
    const TripletOutcome out = adjustTriplet(*m_design, bar, positions);
    if (!out.valid) {
        // The design on show stays whole: the bar goes back to where that design stands.
        QScrollBar* const scrollBars[] = {HScrollR1,   HScrollAir1, HScrollR3R2,  HScrollPower1,
                                          HScrollAir2, HScrollR5R4, HScrollPower2};
        const int standing[] = {m_designBars.r1,   m_designBars.air1, m_designBars.r3r2,  m_designBars.power1,
                                m_designBars.air2, m_designBars.r5r4, m_designBars.power2};
        const int index = static_cast<int>(bar);
        // Without the blocker, setValue would emit valueChanged and run the bar's handler again;
        // the block ends when this scope ends.
        const QSignalBlocker block(scrollBars[index]);
        scrollBars[index]->setValue(standing[index]);
        platform::msgBox(QString::fromStdString(out.message), platform::MsgButtons::Ok,
                         platform::MsgIcon::None, QString(), this);
        return;
    }
    m_design = out.design;
    m_designBars = positions;
    showDesign(*m_design);
}

// tripletLabels does the formatting. The radius labels are listed R1 through R6, so l.radius[i]
// fills R(i+1).
void FrmTriplet::showDesign(const TripletDesign& d) {
    const TripletLabels l = tripletLabels(d);
    QLabel* const focal[] = {Label21, Label34, Label58};
    QLabel* const thickness[] = {Label22, Label35, Label59};
    for (int k = 0; k < 3; ++k) {
        setLabel(focal[k], l.focalLength[k]);
        setLabel(thickness[k], l.thickness[k]);
    }
    QLabel* const radii[] = {Label19, Label20, Label24, Label25, Label54, Label55};
    for (int i = 0; i < 6; ++i)
        setLabel(radii[i], l.radius[i]);
    setLabel(Label37, l.airGap[0]);
    setLabel(Label60, l.airGap[1]);
    setLabel(Label26, l.efl);
    setLabel(Label27, l.bfl);
    setLabel(Label44, l.apertureRatio);
    drawZonalCheck(d.lens);
}

// Clears all seventeen result labels the constructor creates, plus the zonal plots, and disables
// the bars until the next successful calculation.
void FrmTriplet::clearDesign() {
    m_design.reset();
    for (QLabel* l : {Label19, Label20, Label24, Label25, Label54, Label55, Label21, Label34, Label58,
                      Label22, Label35, Label59, Label37, Label60, Label26, Label27, Label44})
        l->clear();
    clearZonalCheck();
    enableTuning(false);
}

// Without a stored design, OK does nothing.
void FrmTriplet::CommandOK_Click() {
    if (m_design)
        handOverLens(m_design->lens);
}

namespace {

// One form of the triplet on a box scaled 600 x 380: the three lenses with lens C's front face on lens
// B's rear face, the front faces' radii named above and the rear faces' below, and the diameter.
void paintTripletForm(platform::PictureBox& box, bool positiveFirst) {
    using sketch::centredText;
    // Lenses reach from axisY - top = 110 units above the axis, on a coordinate space of 600 x
    // 380.
    const double axisY = 190, top = 80, bottom = 300;
    sketch::axisLine(box, {10, axisY}, {590, axisY});
    box.setFillStyle(platform::FillStyle::Solid);
    // A positive lens bulges out on both faces, a negative one is hollow.
    const double bulge = positiveFirst ? 1 : -1;
    const QColor positive(200, 230, 230);
    const QColor negative(170, 200, 230);
    box.setFillColor(positiveFirst ? positive : negative);
    sketch::lens(box, 150, 30 * bulge, 230, 30 * bulge, axisY, axisY - top);
    box.setFillColor(positiveFirst ? negative : positive);
    sketch::lens(box, 290, -25 * bulge, 360, -25 * bulge, axisY, axisY - top);
    box.setFillColor(positiveFirst ? positive : negative);
    sketch::lens(box, 360, 25 * bulge, 450, 30 * bulge, axisY, axisY - top);
    box.setFillStyle(platform::FillStyle::Transparent);
    sketch::dimension(box, {95, top}, {95, bottom}, QStringLiteral("D1"), -6);
    const double front[] = {130, 285, 370};
    const double rear[] = {245, 355, 470};
    const double lensX[] = {190, 325, 405};
    const char* const lensNames[] = {"A", " B", "C"};
    for (int k = 0; k < 3; ++k) {
        // k = 1 writes R3 above at x 285 and R4 below at x 355; the lens letters go 45 units above
        // the axis.
        centredText(box, {front[k], 35}, QStringLiteral("R%1").arg(2 * k + 1));
        centredText(box, {rear[k], 345}, QStringLiteral("R%1").arg(2 * k + 2));
        centredText(box, {lensX[k], axisY - 45}, QString::fromLatin1(lensNames[k]));
    }
}

} // namespace

// The base's box gets the positive-first form. Picture4 is then cleared to white and scaled to the
// same sketchWidth by sketchHeight space before the negative-first form is drawn. A null Picture4
// leaves only the first form drawn.
void FrmTriplet::paintSketch(platform::PictureBox& box) {
    paintTripletForm(box, true);
    if (!Picture4)
        return;
    Picture4->setBackColor(Qt::white);
    Picture4->cls();
    Picture4->scale(0, 0, sketchWidth(), sketchHeight());
    Picture4->setForeColor(Qt::black);
    Picture4->setDrawWidth(1);
    paintTripletForm(*Picture4, false);
}

} // namespace orvex::predesign
