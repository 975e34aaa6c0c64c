/*
 * Supplies the common frame of the three two-mirror wizards, selected by window name from a fixed
 * table of captions, sizes, sketch heights and help text. The constructor looks the name up,
 * builds the WizardLook and keeps the sketch height. A derived wizard lays out its controls with
 * entryBoxes, layoutRows and formTable, and fills them through showLayout and showConics.
 * formTable stores each form's two conic labels in m_formLabels, indexed by TwoMirrorForm, and
 * showConics writes into those same slots.
 */
#include "predesign/windows/TwoMirrorFrame.h"

#include "base/Errors.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace orvex::predesign {

namespace {

// One row per wizard: the window name it is looked up by, its caption and size in twips, whether
// it opens placed at a third, the sketch box height, and the help title, first three steps, step 5
// and the note printed under step 5.
struct Description {
    const char* name;
    const char* caption;
    int widthTwips;
    int heightTwips;
    bool placedAtThird;
    double sketchHeight;
    const char* helpTitle;
    std::array<const char*, 3> firstSteps;
    const char* step5;
    const char* note;
};

const Description kDescriptions[] = {
    {"Frmcassegrain",
     "Two Mirror Cassegrain type",
     13100,
     8700,
     true,
     1224,
     "Two-mirrors Cassegrain-type Predesign",
     {"Step 1 - Enter all Cassegrain  Parameters", "Step 2 - Click on <Cassegrain Calculation> button",
      "Step 3 - Select the button(Cass.,R.-Chr.,Dall-K..) to analyze the project "},
     "Step 5 - When necessary change mirrors separation for corrected Primary-Focal plane distance",
     "         (Predesign gives only third-order solution)"},
    {"Frmgregory",
     "Two-Mirror Gregory type",
     11200,
     7700,
     false,
     424,
     "Two-mirrors Gregory type Predesign",
     {"Step 1 - Enter all Gregory Parameters", "Step 2 - Click on <Gregory Calculation> button",
      "Step 3 - Select the button to analyze your design"},
     "Step 5 - When necessary change mirror/s Conic costant or separation ",
     "         (Predesign gives only third-order solution, not exact solution)"},
    {"FrmCouder",
     "Two-mirror Couder-Schwarschild type",
     10400,
     7500,
     true,
     462,
     "Two-mirrors Schwarzschild-Couder type Predesign",
     {"Step 1 - Enter all Couder Parameters", "Step 2 - Click on <Couder Calculation> button",
      "Step 3 - Click the OK button for project analysis"},
     "Step 5 - When necessary change mirror/s conic costant or separation ",
     "         (Predesign gives only third-order solution)"},
};

// A linear search by exact, case-sensitive name; for example "FrmGregory" matches nothing because
// the table holds "Frmgregory", so the call throws.
const Description& description(const QString& name) {
    for (const Description& d : kDescriptions)
        if (name == QLatin1String(d.name))
            return d;
    throw IndexOutOfRangeError("No pre-design window " + name.toStdString());
}

// The caption and size, the tilts cleared to surface 21, and the help: the wizard's first three steps,
// the analysis, its step 5 with the note under it, and the closing steps.
WizardLook twoMirrorLook(const Description& d) {
    WizardLook look;
    look.caption = QString::fromLatin1(d.caption);
    look.widthTwips = d.widthTwips;
    look.heightTwips = d.heightTwips;
    look.placedAtThird = d.placedAtThird;
    look.lastClearedSurface = 21;
    look.helpTitle = QString::fromLatin1(d.helpTitle);
    // The help runs in order: the wizard's steps 1 to 3, the shared step 4 and its note, the
    // wizard's step 5 and note, then the shared steps 6 and 7.
    for (const char* step : d.firstSteps)
        look.helpLines << QString::fromLatin1(step);
    look.helpLines
        << QStringLiteral("Step 4 - Analyze this pre-design with ORVEX (spherical aberration,coma,etc.)")
        << QStringLiteral("         (design window will be minimized on the <Start bar>)")
        << QString::fromLatin1(d.step5) << QString::fromLatin1(d.note)
        << QStringLiteral("Step 6 - If necessary Maximize Design-window and change some parameters")
        << QStringLiteral("Step 7 - Repeat step 3,4 and 5");
    return look;
}

} // namespace

// description is looked up twice, once for the look passed to WizardFrame and once for the sketch
// height; an unknown name throws in the first lookup, before the base is built.
TwoMirrorFrame::TwoMirrorFrame(const QString& name, QWidget* parent)
    : WizardFrame(twoMirrorLook(description(name)), parent), m_sketchHeight(description(name).sketchHeight) {}

void TwoMirrorFrame::entryBoxes(std::initializer_list<const char*> captions, const ColumnPlace& place,
                                const QString& calculation, int buttonTop) {
    // Boxes are filled in caption order, so the n-th caption gets Text n; captions may hold at
    // most five entries, and fewer leave the later TextN pointers null.
    QLineEdit** const boxes[] = {&Text1, &Text2, &Text3, &Text4, &Text5};
    static const char* const names[] = {"Text1", "Text2", "Text3", "Text4", "Text5"};
    std::vector<CaptionedRow<QLineEdit>> rows;
    for (const char* text : captions)
        rows.push_back({boxes[rows.size()], names[rows.size()], text});
    entryColumn(rows, place);
    // The button spans from the captions' left edge to the boxes' right edge; with captionLeft
    // 240, controlLeft 2500 and controlWidth 1200 it is 3460 wide and 495 high.
    Command1 = button(QStringLiteral("Command1"), calculation, place.captionLeft, buttonTop,
                      place.controlLeft + place.controlWidth - place.captionLeft, 495);
    connect(Command1, &QPushButton::clicked, this, &TwoMirrorFrame::Command1_Click);
}

std::vector<WizardFrame::CaptionedRow<QLabel>> TwoMirrorFrame::layoutRows() {
    // The eight rows are returned top to bottom in this order, each pointing at its member of
    // layoutLabels so that resultColumn can store the label it creates there.
    TwoMirrorResultLabels& l = layoutLabels;
    return {{&l.primaryRadius, "LblPrimaryRadius", "Primary Curv.Radius"},
            {&l.secondaryRadius, "LblSecondaryRadius", "Secondary Curv.Radius"},
            {&l.separation, "LblSeparation", "S (primary-sec.  dist.)"},
            {&l.secondaryDiameter, "LblSecondaryDiameter", "D2 (second.mirr. diam)"},
            {&l.magnification, "LblMagnification", "Magnification"},
            {&l.backFocalLength, "LblBackFocalLength", "Back Focal Length"},
            {&l.obstruction, "LblObstruction", "Linear Obstruction %"},
            {&l.apertureRatio, "LblApertureRatio", "Aperture Ratio "}};
}

// Each field is either the parsed number or, when readBox cannot read the box, positive infinity.
TwoMirrorInputs TwoMirrorFrame::requirements() const {
    TwoMirrorInputs in;
    in.effectiveFocalLength = readBox(Text1);
    in.primaryFocalLength = readBox(Text2);
    in.primaryDiameter = readBox(Text3);
    in.focalPlaneDistance = readBox(Text4);
    in.fieldDiameter = readBox(Text5);
    return in;
}

void TwoMirrorFrame::formTable(std::span<const FormColumn> columns, const FormTablePlace& place,
                               const std::function<void(TwoMirrorForm)>& handOver) {
    int left = place.left;
    for (const FormColumn& c : columns) {
        QPushButton* ok = okButton(QString::fromLatin1(c.name), QString::fromLatin1(c.caption), left,
                                   place.buttonTop, 2100, place.buttonHeight);
        // Each form owns its own pair of slots: labels[0] holds the primary's conic, labels[1] the
        // secondary's.
        auto& labels = m_formLabels[static_cast<std::size_t>(c.form)];
        labels[0] = resultLabel(QString::fromLatin1(c.primaryName), left + 300, place.primaryTop, 1500);
        labels[1] = resultLabel(QString::fromLatin1(c.secondaryName), left + 300, place.secondaryTop, 1500);
        // The fixed conic of a form is written at layout time: -1 for the paraboloidal primary and
        // 0 for a spherical mirror; showConics writes only the other mirror of those forms.
        if (c.form == TwoMirrorForm::ParaboloidPrimary)
            labels[0]->setText(QStringLiteral("-1"));
        if (c.form == TwoMirrorForm::SphericalPrimary)
            labels[0]->setText(QStringLiteral("0"));
        if (c.form == TwoMirrorForm::SphericalSecondary)
            labels[1]->setText(QStringLiteral("0"));
        // The lambda copies handOver and the column's form, so each button still reports its own
        // form after formTable returns.
        connect(ok, &QPushButton::clicked, this, [handOver, form = c.form] { handOver(form); });
        // Columns step right by place.step; for example left 300 and step 2400 put the third
        // column at 300 + 2 × 2400 = 5100.
        left += place.step;
    }
}

// Goes through showResult, so an empty text keeps whatever the label already shows; the primary
// radius is written last.
void TwoMirrorFrame::showLayout(const TwoMirrorLabels& t) {
    const TwoMirrorResultLabels& l = layoutLabels;
    showResult(l.secondaryRadius, t.secondaryRadius);
    showResult(l.separation, t.separation);
    showResult(l.secondaryDiameter, t.secondaryDiameter);
    showResult(l.magnification, t.magnification);
    showResult(l.backFocalLength, t.backFocalLength);
    showResult(l.obstruction, t.obstruction);
    showResult(l.apertureRatio, t.apertureRatio);
    showResult(l.primaryRadius, t.primaryRadius);
}

void TwoMirrorFrame::showConics(const VariantConicLabels& t) {
    // Any slot given a non-empty text must have been filled by formTable, because showResult
    // writes to the label it is given.
    const auto shown = [this](TwoMirrorForm form, int mirror, const std::string& text) {
        showResult(m_formLabels[static_cast<std::size_t>(form)][mirror], text);
    };
    shown(TwoMirrorForm::ParaboloidPrimary, 1, t.secondaryForParaboloid);
    shown(TwoMirrorForm::SphericalSecondary, 0, t.primaryForSphericalSecondary);
    shown(TwoMirrorForm::Aplanatic, 0, t.aplanaticPrimary);
    shown(TwoMirrorForm::Aplanatic, 1, t.aplanaticSecondary);
    shown(TwoMirrorForm::SphericalPrimary, 1, t.secondaryForSphericalPrimary);
}

} // namespace orvex::predesign
