/*
 * Builds the Gregorian window on the two-mirror frame: five entries and a calculation button, the
 * shared layout rows plus the A distance split over two columns, and a table of four variants with
 * their conics and O.K. buttons. calculate() fills the labels from one computeGregorian result.
 * Each O.K. button hands over m_result in its own TwoMirrorForm once a result is kept. paintSketch
 * draws the layout with the concave secondary beyond the primary's focus.
 */
#include "predesign/windows/Frmgregory.h"

#include "platform/PictureBox.h"
#include "predesign/windows/WizardSketch.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace orvex::predesign {

Frmgregory::Frmgregory(QWidget* parent) : TwoMirrorFrame(QString::fromLatin1(Name), parent) {
    heading(QStringLiteral("Label1"), QStringLiteral("GREGORY  (Gregorian)  Type"), 240, 100, 3800, 400);

    heading(QStringLiteral("Label2"), QStringLiteral("DATA  INPUT"), 240, 560, 3000);
    entryBoxes({"Effective Focal Length", "F1 (Primary focal len.)", "D1 (primary diameter)",
                "E (primary- foc. plane)", "Df (field  diam.in mm) "},
               {240, 2500, 2800, 1100, 920, 400}, QStringLiteral("GREGORY Calculation"), 3050);

    placePicture(4150, 120, 6800, 2880);

    heading(QStringLiteral("Label3"), QStringLiteral("RESULTS"), 4150, 3060, 3000);
    std::vector<CaptionedRow<QLabel>> results = layoutRows();
    // The A row goes in at index 4, after the first four shared rows, which puts it at the bottom
    // of the first column.
    results.insert(results.begin() + 4, {&LblFocusDistance, "LblFocusDistance", "A (sec.-prim.focus dist.)"});
    // Two columns: five results, then four.
    const std::span<const CaptionedRow<QLabel>> all(results);
    resultColumn(all.first(5), {4150, 2150, 6300, 1150, 3420, 330});
    resultColumn(all.subspan(5), {7650, 2150, 9800, 1150, 3420, 330});

    // Each caption gets a height and word wrap, so text longer than its 2000 width runs onto a
    // second line.
    caption(QStringLiteral("LblPrompt"), QStringLiteral("Click the buttons for design analysis-->  "), 240,
            5150, 2000, 540)
        ->setWordWrap(true);
    caption(QStringLiteral("LblPrimaryRow"), QStringLiteral(" Primary     Mirror Conic Constant  K"), 240,
            5800, 2000, 450)
        ->setWordWrap(true);
    caption(QStringLiteral("LblSecondaryRow"), QStringLiteral("Secondary Mirror Conic Constant  K"), 240,
            6300, 2000, 450)
        ->setWordWrap(true);
    const FormColumn columns[] = {
        {TwoMirrorForm::ParaboloidPrimary, "CommandClassic", "Gregory (classic)", "LblK1Classic",
         "LblK2Classic"},
        {TwoMirrorForm::Aplanatic, "CommandAplan", "Aplanatic-Gregory", "LblK1Aplanatic", "LblK2Aplanatic"},
        {TwoMirrorForm::SphericalPrimary, "CommandPrimsfer", "Gregory (spher.Primary)",
         "LblK1SphericalPrimary", "LblK2SphericalPrimary"},
        {TwoMirrorForm::SphericalSecondary, "CommandSecsfer", "Gregory (spher.Sec.)",
         "LblK1SphericalSecondary", "LblK2SphericalSecondary"},
    };
    // The callback ignores clicks until a calculation has kept a result, then builds the handover
    // for the pressed variant.
    formTable(columns, {2350, 2180, 5150, 540, 5850, 6350}, [this](TwoMirrorForm form) {
        if (m_result)
            handOver(gregorianHandover(*m_result, form));
    });
    // The variant names are long for their column: a smaller type keeps them whole.
    for (QPushButton* b : okButtons()) {
        QFont font = b->font();
        font.setPointSizeF(font.pointSizeF() * 0.9);
        b->setFont(font);
    }
    drawSketch();
}

void Frmgregory::calculate() {
    const GregorianResult result = computeGregorian(requirements());
    showLayout(result.labels);
    showResult(LblFocusDistance, result.labels.focusDistance);
    showConics(result.labels.conics);
    keepCalculation(m_result, result);
}

// Light from the left passes the secondary, the concave primary at the right brings it to a focus at
// the end of F1, and the concave secondary beyond that focus returns it through the primary's hole to
// the focal plane behind the primary.
void Frmgregory::paintSketch(platform::PictureBox& box) {
    using sketch::dimension;
    // The sketch places the axis at y 200, the secondary at x 330, the primary focus at 480, the
    // primary at 800 and the focal plane at 900.
    const double axisY = 200;
    const double primaryX = 800;
    const double secondaryX = 330;
    const double focusX = 480;
    const double focalPlaneX = 900;

    sketch::axisLine(box, {20, axisY}, {980, axisY});
    sketch::mirrors(box, {{primaryX, 110, 290, 12, 18, true, 15}, {secondaryX, 156, 244, -5, 12, false}});

    for (const double rimY : {115.0, 285.0}) {
        // t runs from -1 to 1 over the primary's 90-unit half-height, and the rim is set back by
        // 12 t², the depth of 12 given to the primary. For rimY 115, t ≈ -0.944 and x ≈ 789.3.
        const double t = (rimY - axisY) / 90;
        const QPointF rim(primaryX - 12 * t * t, rimY);
        // The ray goes from the rim through the focus on the axis and on to x 328, just before the
        // secondary. From (789.3, 115) it crosses the axis at 480 and reaches y ≈ 241.8, inside
        // the secondary's 156..244, then returns to the focal plane.
        sketch::twoMirrorRay(box, 20, rim, sketch::atX(rim, {focusX, axisY}, secondaryX - 2),
                             {focalPlaneX, axisY});
    }
    box.setForeColor(Qt::black);
    box.setDrawWidth(3);
    box.line(focalPlaneX, 185, focalPlaneX, 215);
    box.setDrawWidth(1);

    box.setForeColor(QColor(128, 128, 128));
    // The upper extension lines reach the A, F1 and E row at y 62; the lower ones reach the S and
    // BFL rows at 345 and 405.
    for (const double x : {secondaryX, focusX, primaryX, focalPlaneX})
        box.line(x, 57, x, axisY);
    for (const double x : {secondaryX, primaryX, focalPlaneX})
        box.line(x, axisY, x, 410);
    box.setForeColor(Qt::black);

    dimension(box, {60, 115}, {60, 285}, QStringLiteral("D1"), 6);
    dimension(box, {290, 156}, {290, 244}, QStringLiteral("D2"), -6);
    dimension(box, {940, 185}, {940, 215}, QStringLiteral("Df"), 6);
    // A, F1 and E sit end to end from the secondary to the focal plane.
    dimension(box, {secondaryX, 62}, {focusX, 62}, QStringLiteral("A"));
    dimension(box, {focusX, 62}, {primaryX, 62}, QStringLiteral("F1"));
    dimension(box, {primaryX, 62}, {focalPlaneX, 62}, QStringLiteral("E"));
    dimension(box, {secondaryX, 345}, {primaryX, 345}, QStringLiteral("S"));
    dimension(box, {secondaryX, 405}, {focalPlaneX, 405}, QStringLiteral("BFL"));

    sketch::centredText(box, {690, 92}, QStringLiteral("Primary mirror"));
    sketch::centredText(box, {200, 92}, QStringLiteral("Second.mirr."));
    // Draws a leader from the secondary's caption to its upper edge.
    box.line(250, 104, secondaryX - 4, 158);
}

} // namespace orvex::predesign
