/*
 * Builds the compact Schmidt-Cassegrain window and runs its two-stage calculation. Command1Cass
 * computes the two-mirror layout from Text1–Text5 and keeps it in m_layout only when it is valid.
 * Command4Corr is enabled only then; it computes the corrector from that layout and keeps the
 * three aplanatic solutions in m_corrector. Each OK button reads the Actual power box of its own
 * column and hands that solution over. m_columns maps each CompactSolution to its column's
 * widgets; the constructor fills it, and both the corrector display and the hand-over read it.
 */
#include "predesign/windows/FrmSchCass.h"

#include "platform/PictureBox.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace orvex::predesign {

namespace {

WizardLook schCassLook() {
    WizardLook look;
    look.caption = QStringLiteral("Compact Schmidt-Cassegrain type  - Predesign -");
    look.widthTwips = 11850;
    look.heightTwips = 8350;
    look.lastClearedSurface = 21;
    look.helpTitle = QStringLiteral("Compact (curved-field) Schmidt-Cassegrain Predesign");
    look.helpLines = {
        QStringLiteral("Step 1 - Enter Cassegrain Parameters"),
        QStringLiteral("Step 2 - Click on Cassegrain Calculation button"),
        QStringLiteral("Step 3 - Select Design wavelength (default is --> e line) "),
        QStringLiteral("Step 4 - Select Corrector glass (or enter direct index) "),
        QStringLiteral("Step 5 - Enter Corrector Parameters "),
        QStringLiteral("Step 6 - Click on  Corrector Calculation"),
        QStringLiteral(
            "Step 7 - Select the button(<Aspher.Prim.>or<Aspher.Second>or<Asph.Prim.and Secondary>) to "
            "analyze the project"),
        QStringLiteral("         (after clicking the design window will be minimized on the <Start bar>)"),
        QStringLiteral(
            "Step 8 - If necessary Maximize Design-window and (slightly)change  Corrector Power and/or "
            "mirrors separation for design optimization."),
        QStringLiteral("Step 9 - Click again on project to analyze  with ORVEX"),
    };
    return look;
}

// Positions in twips. Input labels start at kLeft, with their boxes at kBoxLeft. The solution
// table starts at kTableLeft, with columns from kColumnLeft every kColumnStep and rows from
// kRowTop every kRowStep. For example, the third column starts at 5600 + 2·2040 = 9680 and ends at
// 11680, inside the 11850-twip window.
constexpr int kLeft = 120;
constexpr int kBoxLeft = 2320;
constexpr int kBoxWidth = 1000;
constexpr int kTableLeft = 3450;
constexpr int kColumnLeft = 5600;
constexpr int kColumnStep = 2040;
constexpr int kColumnWidth = 2000;
constexpr int kRowTop = 3850;
constexpr int kRowStep = 340;

} // namespace

FrmSchCass::FrmSchCass(QWidget* parent) : SchmidtFrame(schCassLook(), false, parent) {
    setGlassCaptions(QStringLiteral("GLASS    Selection"), QStringLiteral(" Refr.  Index"));
    heading(QStringLiteral("Label1"), QStringLiteral("Compact Aplanatic    SCHMIDT- CASSEGRAIN  -Predesign-"),
            kLeft, 60, 7800, 400);
    heading(QStringLiteral("Label2"), QStringLiteral("DATA INPUT "), kLeft, 480, 3000);
    // 2320 + 1000 − 120 = 3200, so the full-width buttons run from the left edge of the labels to
    // the right edge of the boxes.
    const int fullWidth = kBoxLeft + kBoxWidth - kLeft;
    const EntryRow layoutRows[] = {{&Text1, "Text1", "Effective Focal Length", ""},
                                   {&Text2, "Text2", "F1 (primary focal len.)", ""},
                                   {&Text3, "Text3", "D1 (primary diameter)", ""},
                                   {&Text4, "Text4", "E (primary-foc. plane)", ""},
                                   {&Text5, "Text5", "Df (field diam. in mm)", ""}};
    // The returned top is where the next control goes: the Cassegrain button 20 twips below it,
    // and the glass selection 520 below it.
    int top = entryRows(layoutRows, kLeft, kBoxLeft, kBoxWidth, 840);
    Command1Cass = button(QStringLiteral("Command1Cass"), QStringLiteral("Cassegrain Calculation"), kLeft,
                          top + 20, fullWidth, 400);
    placeGlassSelection(kLeft, top + 520, fullWidth);
    const EntryRow correctorRows[] = {
        {&Text8, "Text8", "DP (Corr.- mirror dist.)", ""},
        {&Text7, "Text7", "Corrector Thickness", ""},
        {&Text6, "Text6", "Neutral Zone Position --->0 (center) to 1 (edge). Usually 0.866", "0.866", 600}};
    top = entryRows(correctorRows, kLeft, kBoxLeft, kBoxWidth, top + 2120);
    Command4Corr = button(QStringLiteral("Command4Corr"), QStringLiteral("Corrector Calculation"), kLeft,
                          top + 40, fullWidth, 420);
    // The corrector step stays disabled until Command1Cass produces a valid layout.
    Command4Corr->setEnabled(false);

    placePicture(kTableLeft, 520, 4850, 2500);
    heading(QStringLiteral("Label3"), QStringLiteral("RESULTS"), 8400, 100, 2000);
    resultColumn(layoutResultRows(layoutLabels), {8400, 2250, 10650, 1050, 480, 330});

    heading(QStringLiteral("Label4"), QStringLiteral("High-Order  Surface   parameters"), kTableLeft, 3150,
            4500);
    const char* rowCaptions[] = {
        "Curv.Rad",      "A4 coeff.",         "A6 coeff.",       "Corrector Ref. Power ",
        "Actual  Power", "Primary Aspher. K", "Secondary Asph.K"};
    // These seven captions share the rows that each solution column fills. Rows 0–3 hold the
    // results, row 4 the Actual box, and rows 5 and 6 the conic constants. Row 7 holds the OK
    // buttons.
    for (int row = 0; row < 7; ++row)
        caption(QStringLiteral("CapRow%1").arg(row), QString::fromLatin1(rowCaptions[row]), kTableLeft,
                kRowTop + row * kRowStep, kColumnLeft - kTableLeft);

    // The columns store the addresses of the member pointers, not widgets. The loop below writes
    // each widget it creates through them. A null conic slot means that mirror stays spherical in
    // this solution: the primary in the secondary-only design, and the secondary in the
    // primary-only design.
    m_columns[static_cast<int>(CompactSolution::AsphericalPrimary)] = {
        {&Label54, &Label55, &Label57, &Label59}, &Text11, &Label52, nullptr};
    m_columns[static_cast<int>(CompactSolution::AsphericalSecondary)] = {
        {&Label30, &Label33, &Label35, &Label28}, &Text10, nullptr, &Label51};
    m_columns[static_cast<int>(CompactSolution::BothAspherical)] = {
        {&Label45, &Label46, &Label65, &Label66}, &Text12, &Label67, &Label68};
    struct Place {
        CompactSolution solution;
        const char* caption;
        const char* names[7];
        QPushButton** ok;
        const char* okName;
        const char* okCaption;
        const char* actualTip;
    };
    // The names in names[7] follow the row order: four results, the Actual box, then the primary
    // and secondary conic labels. A name whose slot is null (Label53, Label50) still gets a label,
    // which shows "Sphere".
    const Place places[] = {{CompactSolution::AsphericalPrimary,
                             " Asph. Primary Design",
                             {"Label54", "Label55", "Label57", "Label59", "Text11", "Label52", "Label53"},
                             &CommandOKAsfPrim,
                             "CommandOKAsfPrim",
                             "ASPHERICAL PRIMARY",
                             "Change power if necessary"},
                            {CompactSolution::AsphericalSecondary,
                             "Asph.Second. Design",
                             {"Label30", "Label33", "Label35", "Label28", "Text10", "Label50", "Label51"},
                             &CommandOKAsfSec,
                             "CommandOKAsfSec",
                             "ASPHERICAL SECONDARY",
                             "Change Power if necessary"},
                            {CompactSolution::BothAspherical,
                             "Both Aspher. mirrors",
                             {"Label45", "Label46", "Label65", "Label66", "Text12", "Label67", "Label68"},
                             &CommandBothAsf,
                             "CommandBothAsf",
                             "BOTH  ASPHERICAL",
                             "Change power if necessary"}};
    int left = kColumnLeft;
    for (const Place& p : places) {
        QLabel* head = caption(QStringLiteral("Cap") + QLatin1String(p.okName),
                               QString::fromLatin1(p.caption), left, 3520, kColumnWidth);
        // Only the two single-asphere designs get the "Aplanatic Design" tip on their heading.
        if (p.solution != CompactSolution::BothAspherical)
            head->setToolTip(QStringLiteral("Aplanatic Design"));
        const Column& c = m_columns[static_cast<int>(p.solution)];
        for (int row = 0; row < 4; ++row)
            *c.labels[row] =
                resultLabel(QString::fromLatin1(p.names[row]), left, kRowTop + row * kRowStep, kColumnWidth);
        *c.actual =
            entryBox(QString::fromLatin1(p.names[4]), left, kRowTop + 4 * kRowStep - 15, kColumnWidth);
        (*c.actual)->setToolTip(QString::fromLatin1(p.actualTip));
        QLabel* primary =
            resultLabel(QString::fromLatin1(p.names[5]), left, kRowTop + 5 * kRowStep, kColumnWidth);
        QLabel* secondary =
            resultLabel(QString::fromLatin1(p.names[6]), left, kRowTop + 6 * kRowStep, kColumnWidth);
        // A label with a slot is kept for results. One without a slot is given the fixed text
        // "Sphere" once and is never written again.
        if (c.primaryConic)
            *c.primaryConic = primary;
        else
            primary->setText(QStringLiteral("Sphere"));
        if (c.secondaryConic)
            *c.secondaryConic = secondary;
        else
            secondary->setText(QStringLiteral("Sphere"));
        *p.ok = okButton(QString::fromLatin1(p.okName), QString::fromLatin1(p.okCaption), left,
                         kRowTop + 7 * kRowStep + 100, kColumnWidth, 520);
        fitFont(*p.ok);
        left += kColumnStep;
    }
    // Label50 and Label53 were only held locally in the loop, so they are looked up again by the
    // names the loop gave them to fill their members.
    Label50 = findChild<QLabel*>(QStringLiteral("Label50"));
    Label53 = findChild<QLabel*>(QStringLiteral("Label53"));
    caption(QStringLiteral("LabelOK"), QStringLiteral("O.K. Analyze Design with:"), kTableLeft,
            kRowTop + 7 * kRowStep + 130, kColumnLeft - kTableLeft, 450)
        ->setWordWrap(true);

    connect(Command1Cass, &QPushButton::clicked, this, &FrmSchCass::Command1Cass_Click);
    connect(Command4Corr, &QPushButton::clicked, this, &FrmSchCass::Command4Corr_Click);
    connect(CommandOKAsfPrim, &QPushButton::clicked, this, &FrmSchCass::CommandOKAsfPrim_Click);
    connect(CommandOKAsfSec, &QPushButton::clicked, this, &FrmSchCass::CommandOKAsfSec_Click);
    connect(CommandBothAsf, &QPushButton::clicked, this, &FrmSchCass::CommandBothAsf_Click);
    openGlassSelection();
    drawSketch();
}

// Indexes m_columns by the solution's integer value, the same indexing the constructor used when
// it filled the columns.
const FrmSchCass::Column& FrmSchCass::column(CompactSolution solution) const {
    return m_columns[static_cast<int>(solution)];
}

void FrmSchCass::Command1Cass_Click() {
    CompactLayoutInputs in;
    in.efl = readBox(Text1);
    in.primaryFocalLength = readBox(Text2);
    in.primaryDiameter = readBox(Text3);
    in.primaryToFocalPlane = readBox(Text4);
    in.fieldDiameter = readBox(Text5);
    // The result labels are shown even when the layout is invalid, so the values and the message
    // stay visible.
    CompactLayoutResult result = computeCompactLayout(in);
    showLayoutResults(layoutLabels, result.labels);
    // The solutions shown were computed for the layout before: none of them may be handed over with this one.
    invalidateCalculation();
    // Both results are cleared before storing. A failed layout leaves neither result behind, and
    // the corrector solutions of the old layout are gone in either case.
    m_corrector.reset();
    m_layout.reset();
    if (result.valid)
        m_layout = std::move(result);
    Command4Corr->setEnabled(m_layout.has_value());
    // Only a failure is reported here; after a success the corrector step reports its own outcome.
    if (!m_layout)
        calculationDone(false, result.message);
}

void FrmSchCass::Command4Corr_Click() {
    // The button is disabled without a layout, but the method is public, and this guard keeps
    // *m_layout from being read when it is empty.
    if (!m_layout)
        return;
    CompactCorrectorInputs in;
    in.index = readBox(TextInd);
    in.neutralZone = readBox(Text6);
    in.correctorThickness = readBox(Text7);
    in.correctorDistance = readBox(Text8);
    CompactCorrectorResult result = computeCompactCorrector(*m_layout, in);
    // All three columns are refreshed from the result, whether or not it is valid, so the shown
    // values always belong to the last corrector run.
    for (CompactSolution s : {CompactSolution::AsphericalSecondary, CompactSolution::AsphericalPrimary,
                              CompactSolution::BothAspherical}) {
        const CompactSolutionLabels& t = result.labels[static_cast<int>(s)];
        const Column& c = column(s);
        const std::string* texts[] = {&t.baseRadius, &t.a4, &t.a6, &t.power};
        for (int row = 0; row < 4; ++row) {
            showResult(*c.labels[row], *texts[row]);
            fitFont(*c.labels[row]); // A4 and A6 at full precision
        }
        // An empty powerBox leaves the user's Actual value in the box rather than blanking it.
        if (!t.powerBox.empty())
            (*c.actual)->setText(QString::fromStdString(t.powerBox));
        if (c.primaryConic)
            showResult(*c.primaryConic, t.primaryConic);
        if (c.secondaryConic)
            showResult(*c.secondaryConic, t.secondaryConic);
    }
    // A failed corrector run leaves no solution stored, so the OK buttons then do nothing.
    m_corrector.reset();
    if (result.valid)
        m_corrector = std::move(result);
    calculationDone(m_corrector.has_value(), result.message);
}

void FrmSchCass::handOverSolution(CompactSolution solution) {
    if (!m_corrector)
        return;
    // The Actual power is read at the moment of the click, so a power edited after the corrector
    // step is the one handed over.
    const double actual = readBox(*column(solution).actual);
    handOverCorrected([&] { return compactHandover(*m_corrector, solution, correctorGlass(), actual); });
}

void FrmSchCass::CommandOKAsfPrim_Click() {
    handOverSolution(CompactSolution::AsphericalPrimary);
}

void FrmSchCass::CommandOKAsfSec_Click() {
    handOverSolution(CompactSolution::AsphericalSecondary);
}

void FrmSchCass::CommandBothAsf_Click() {
    handOverSolution(CompactSolution::BothAspherical);
}

// Uses the same sketch positions and corrector-diameter setting as the spherical-mirror window's
// look.
void FrmSchCass::paintSketch(platform::PictureBox& box) {
    SchmidtCassegrainSketch sketch;
    sketch.correctorX = 330;
    sketch.secondaryX = 370;
    sketch.correctorDiameter = false;
    paintSchmidtCassegrainSketch(box, sketch);
}

} // namespace orvex::predesign
