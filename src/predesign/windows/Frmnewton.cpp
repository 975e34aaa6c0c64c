/*
 * Builds the Newtonian telescope window: four entries, a calculation button, six result labels, a
 * sketch and an O.K. button. The calculation reads the entries into NewtonianInputs, shows
 * computeNewtonian's labels and keeps the result only when it is valid. O.K. hands over that kept
 * result and does nothing without one, so a valid calculation must come first. paintSketch draws
 * the folded tube, placing the diagonal and its rays by reflecting the primary's focus across a
 * 45° line.
 */
#include "predesign/windows/Frmnewton.h"

#include "platform/PictureBox.h"
#include "predesign/windows/WizardSketch.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace orvex::predesign {

namespace {

WizardLook newtonLook() {
    WizardLook look;
    look.caption = QStringLiteral("NEWTONIAN Telescope Design");
    look.widthTwips = 10800;
    look.heightTwips = 7000;
    look.lastClearedSurface = 101;
    look.helpTitle = QStringLiteral("Newtonian Predesign");
    // The help steps give the order of use: enter, calculate, O.K., analyze, then repeat.
    look.helpLines = {
        QStringLiteral("Step 1 - Enter all Newton Parameters"),
        QStringLiteral("Step 2 - Click on <Newton Calculation> button"),
        QStringLiteral("Step 3 - Click the <OK-Analyze> button for project analysis"),
        QStringLiteral("Step 4 - Analyze this pre-design with ORVEX (spherical aberration,coma,etc.)"),
        QStringLiteral("         (design window will be minimized on the <Start bar>)"),
        QStringLiteral("Step 5 - If necessary Maximize Design-window and change some parameters"),
        QStringLiteral("Step 6 - Repeat step 2,3,4 and 5"),
    };
    return look;
}

// The entry and result columns share these caption and value columns, so the two line up.
constexpr int kCaptionLeft = 240;
constexpr int kCaptionWidth = 2900;
constexpr int kValueLeft = 3240;
constexpr int kValueWidth = 1200;

} // namespace

Frmnewton::Frmnewton(QWidget* parent) : WizardFrame(newtonLook(), parent) {
    heading(QStringLiteral("Label1"), QStringLiteral("NEWTONIAN"), kCaptionLeft, 120, 3600, 400);
    heading(QStringLiteral("Label2"), QStringLiteral("DATA INPUT "), kCaptionLeft, 660, 3000);

    const CaptionedRow<QLineEdit> entries[] = {{&Text1, "Text1", "FOCAL LENGTH"},
                                               {&Text2, "Text2", "D1  (mirror diam)"},
                                               {&Text4, "Text4", "E (Opt.axis-Focal plane dist)"},
                                               {&Text3, "Text3", "Df  (non-vig.field diam. in mm)"}};
    entryColumn(entries, {kCaptionLeft, kCaptionWidth, kValueLeft, kValueWidth, 1080, 420});
    // The button's width, 3240 + 1200 - 240 = 4200, spans from the captions' left edge to the
    // value column's right edge.
    Command1 = button(QStringLiteral("Command1"), QStringLiteral("NEWTON Calculation"), kCaptionLeft, 2880,
                      kValueLeft + kValueWidth - kCaptionLeft, 495);

    heading(QStringLiteral("Label3"), QStringLiteral("RESULTS"), kCaptionLeft, 3600, 3000);
    const CaptionedRow<QLabel> results[] = {
        {&Label20, "Label20", "Aperture Ratio "},  {&Label21, "Label21", "D3 (major axis)"},
        {&Label22, "Label22", "D2 (minor axis)"},  {&Label23, "Label23", "Dx (Sec.Decent.)"},
        {&Label24, "Label24", "Obstruction  (%)"}, {&Label25, "Label25", "Mirror Sagitta"}};
    resultColumn(results, {kCaptionLeft, kCaptionWidth, kValueLeft, kValueWidth, 3990, 375});

    placePicture(4700, 120, 5700, 4700);
    CommandOK = okButton(QStringLiteral("CommandOK"), QStringLiteral("O.K.  ANALYZE"), 6050, 5100, 3000, 600);

    connect(Command1, &QPushButton::clicked, this, &Frmnewton::Command1_Click);
    connect(CommandOK, &QPushButton::clicked, this, &Frmnewton::CommandOK_Click);
    drawSketch();
}

void Frmnewton::Command1_Click() {
    NewtonianInputs in;
    // Text4 holds E and Text3 holds Df, in the order the entry rows list them.
    in.focalLength = readBox(Text1);
    in.primaryDiameter = readBox(Text2);
    in.axisToFocalPlane = readBox(Text4);
    in.fieldDiameter = readBox(Text3);
    const NewtonianResult result = computeNewtonian(in);

    const NewtonianLabels& t = result.labels;
    // The labels are written even when the calculation fails.
    showResult(Label20, t.apertureRatio);
    showResult(Label22, t.minorAxis);
    showResult(Label21, t.majorAxis);
    showResult(Label23, t.offset);
    showResult(Label24, t.obstruction);
    showResult(Label25, t.sagitta);
    // Clearing first means a failed calculation leaves no older result for O.K. to hand over.
    m_result.reset();
    if (result.valid)
        m_result = result;
    calculationDone(result.valid, result.message);
}

void Frmnewton::CommandOK_Click() {
    if (m_result)
        handOver(newtonianHandover(*m_result));
}

// The tube seen from the side: light enters at the left, the paraboloid at the right sends it back to
// the 45° diagonal, which folds it up through the focuser to the focal plane above the tube.
void Frmnewton::paintSketch(platform::PictureBox& box) {
    using sketch::dimension;
    // The sketch places the axis at y 470, the focal plane at y 130 and the focuser's axis at x
    // 260.
    const double axisY = 470;
    const double focalPlaneY = 130;
    const double diagonalX = 260; // where the axis meets the focuser's axis
    // The unfolded focus, and the diagonal's plane y = x + (axisY - diagonalX).
    const QPointF focus(diagonalX - (axisY - focalPlaneY), axisY);
    // planeOffset = 470 - 260 = 210, so the plane y = x + 210 passes through (260, 470) on the
    // axis.
    const double planeOffset = axisY - diagonalX;
    auto onDiagonal = [&](QPointF from) {
        // Solves from + (focus - from)·t for the point where y - x = planeOffset. For rimTop (852,
        // 300), t = 762 / 1102 ≈ 0.69, which gives about (207.5, 417.5).
        const double t =
            (from.x() + planeOffset - from.y()) / ((focus.y() - from.y()) - (focus.x() - from.x()));
        return from + (focus - from) * t;
    };

    box.setForeColor(QColor(128, 128, 128));
    // Draws the tube first, then the focuser box from the focal plane down to the tube's top at
    // 290.
    box.box(90, 290, 900, 650);
    box.box(215, focalPlaneY, 305, 290);
    sketch::axisLine(box, {40, axisY}, {960, axisY});
    sketch::axisLine(box, {diagonalX, 40}, {diagonalX, axisY});

    box.setForeColor(Qt::black);
    box.setFillStyle(platform::FillStyle::Solid);
    box.setFillColor(QColor(170, 200, 230));
    sketch::mirror(box, 870, 300, 640, 18, 22, true);
    box.setFillStyle(platform::FillStyle::Transparent);

    const QPointF rimTop(852, 300);
    const QPointF rimBottom(852, 640);
    const QPointF hitTop = onDiagonal(rimTop);
    // The bottom rim gives about (335.9, 545.9), so the diagonal's ends lie on both sides of the
    // axis but not symmetrically.
    const QPointF hitBottom = onDiagonal(rimBottom);
    const QPointF image(diagonalX, focalPlaneY);
    box.setDrawWidth(4);
    // Each end is stretched by 8 along the 45° plane, so the mirror shows past the ray hits.
    box.line(hitTop.x() - 8, hitTop.y() - 8, hitBottom.x() + 8, hitBottom.y() + 8);
    box.setDrawWidth(1);

    box.setForeColor(QColor(200, 0, 0));
    // Each ray comes in level from x 20 to the rim, runs to the diagonal and goes on to the image
    // at (260, 130). That point is the unfolded focus (-80, 470) reflected across y = x + 210.
    for (const auto& [rim, hit] : {std::pair{rimTop, hitTop}, std::pair{rimBottom, hitBottom}}) {
        box.line(20, rim.y(), rim.x(), rim.y());
        box.lineTo(hit.x(), hit.y());
        box.lineTo(image.x(), image.y());
    }
    box.setForeColor(Qt::black);
    box.setDrawWidth(3);
    // The focal plane spans the focuser's width, 215..305, the same as Df.
    box.line(215, focalPlaneY, 305, focalPlaneY);
    box.setDrawWidth(1);

    dimension(box, {215, 85}, {305, 85}, QStringLiteral("Df"));
    dimension(box, {420, axisY}, {420, focalPlaneY}, QStringLiteral("E"), -6);
    dimension(box, {930, 300}, {930, 640}, QStringLiteral("D1"), 4);
    dimension(box, {165, hitTop.y()}, {165, hitBottom.y()}, QStringLiteral("D2"), -6);
    const QPointF d3Shift(-30, 30);
    dimension(box, hitTop + d3Shift, hitBottom + d3Shift, QStringLiteral("D3"), -6);
    dimension(box, {diagonalX, 760}, {870, 760}, QStringLiteral("Focal Lenght"));

    // The diagonal's centre stands off the axis towards the primary by Dx.
    const QPointF centre = (hitTop + hitBottom) / 2;
    box.setForeColor(QColor(128, 128, 128));
    box.line(diagonalX, axisY, diagonalX, 700);
    box.line(centre.x(), centre.y(), centre.x(), 700);
    box.setForeColor(Qt::black);
    // Two arrows point inward at the focuser's axis and at the diagonal's centre, with Dx written
    // to the right.
    box.line(diagonalX - 40, 690, diagonalX, 690);
    sketch::arrowHead(box, {diagonalX - 40, 690}, {diagonalX, 690});
    box.line(centre.x() + 40, 690, centre.x(), 690);
    sketch::arrowHead(box, {centre.x() + 40, 690}, {centre.x(), 690});
    sketch::centredText(box, {centre.x() + 75, 690}, QStringLiteral("Dx"));

    sketch::centredText(box, {790, 250}, QStringLiteral("Primary mirror"));
    sketch::centredText(box, {150, 795}, QStringLiteral("Secondary mirror"));
    // Draws a leader from the secondary's caption to the diagonal's upper end.
    box.line(160, 775, hitTop.x() + 10, hitTop.y() + 20);
}

} // namespace orvex::predesign
