/*
 * Builds the Cassegrain window on the two-mirror frame: five entries and a calculation button, a
 * result column of the shared layout labels plus the baffle obstruction, a column for the two
 * light-shields, and a table of four variants, each with its two conic labels and an O.K. button.
 * calculate() fills all of these from one computeCassegrain result. Every O.K. button hands over
 * m_result in its own TwoMirrorForm and does nothing until a result has been kept.
 */
#include "predesign/windows/Frmcassegrain.h"

#include "platform/PictureBox.h"
#include "predesign/windows/WizardSketch.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace orvex::predesign {

Frmcassegrain::Frmcassegrain(QWidget* parent) : TwoMirrorFrame(QString::fromLatin1(Name), parent) {
    heading(QStringLiteral("Label1"), QStringLiteral("Two-Mirrors  CASSEGRAIN  TYPE"), 240, 100, 5000, 400);

    heading(QStringLiteral("Label2"), QStringLiteral("DATA  INPUT"), 240, 600, 3000);
    entryBoxes({"Effective Focal L.", "F1 (Primary Focal L.)", "D1 (Primary Diam.)", "E (Primary-Foc. Plane)",
                "Df (field  diam.in mm) "},
               {240, 2600, 2900, 1200, 980, 420}, QStringLiteral("Two-Mirrors Calculation"), 3160);

    heading(QStringLiteral("Label3"), QStringLiteral("RESULTS"), 4400, 600, 3000);
    // The alias puts the frame's shared labels and this class's Label24 into one column, with
    // Label24 between obstruction and magnification.
    TwoMirrorResultLabels& l = layoutLabels;
    const CaptionedRow<QLabel> results[] = {{&l.primaryRadius, "Label59", "Primary Curv.Radius"},
                                            {&l.secondaryRadius, "Label15", "Secondary Curv.Radius"},
                                            {&l.separation, "Label16", "S (primary-sec.  dist.)"},
                                            {&l.secondaryDiameter, "Label17", "D2 (second.mirr. diam)"},
                                            {&l.obstruction, "Label20", "Mirror Obstruction %"},
                                            {&Label24, "Label24", "Ds   Baffle Obstr. %"},
                                            {&l.magnification, "Label18", "Magnification"},
                                            {&l.backFocalLength, "Label19", "Back Focal Length"},
                                            {&l.apertureRatio, "Label21", "Aperture Ratio "}};
    resultColumn(results, {4400, 2500, 6960, 1200, 980, 360});

    placePicture(8400, 120, 4450, 5450);
    const CaptionedRow<QLabel> shields[] = {{&Label52, "Label52", "Ls (light-shield length)"},
                                            {&Label53, "Label53", "Lp (light-shield length)"},
                                            {&Label54, "Label54", "Ds (light-shield Diam.)"},
                                            {&Label55, "Label55", "Dp (light-shield Diam.)"}};
    resultColumn(shields, {240, 2700, 2900, 1200, 3950, 360});

    caption(QStringLiteral("Label37"), QStringLiteral("Click the buttons for design analysis-->  "), 240,
            5950, 3700);
    caption(QStringLiteral("Label38"), QStringLiteral(" Primary     Mirror Conic Constant  K"), 240, 6600,
            3700);
    caption(QStringLiteral("Label39"), QStringLiteral("Secondary Mirror Conic Constant  K"), 240, 7050, 3700);
    // Each column ties a variant to its button and to the object names of its primary and
    // secondary K labels.
    const FormColumn columns[] = {
        {TwoMirrorForm::ParaboloidPrimary, "CommandCass", "Cassegrain", "Label29", "Label30"},
        {TwoMirrorForm::SphericalSecondary, "CommandDall", "Dall-Kirkham", "Label31", "Label32"},
        {TwoMirrorForm::Aplanatic, "CommandRitchey", "Ritchey-Chretien", "Label33", "Label34"},
        {TwoMirrorForm::SphericalPrimary, "CommandPress", "Pressmann-Camichel", "Label35", "Label36"},
    };
    // The handover is built from m_result at click time, using the variant of the button pressed;
    // with no result kept the click is ignored.
    formTable(columns, {4000, 2200, 5800, 600, 6600, 7050}, [this](TwoMirrorForm form) {
        if (m_result)
            handOver(cassegrainHandover(*m_result, form));
    });
    drawSketch();
}

void Frmcassegrain::calculate() {
    // requirements() gathers the five entries. The layout labels, the four variants' conics and
    // the five Cassegrain-only labels all come from this one result.
    const CassegrainResult result = computeCassegrain(requirements());
    const CassegrainLabels& t = result.labels;
    showLayout(t);
    showConics(t.conics);
    showResult(Label52, t.shieldLengthSecondary);
    showResult(Label54, t.shieldDiameterSecondary);
    showResult(Label24, t.baffleObstruction);
    showResult(Label53, t.shieldLengthPrimary);
    showResult(Label55, t.shieldDiameterPrimary);
    keepCalculation(m_result, result);
}

// Light from the left passes the secondary's light-shield, the concave primary at the right sends it to
// the convex secondary, which returns it through the primary's hole and light-shield tube to the focal
// plane behind the primary. The primary's focus, where the light would meet without the secondary, is
// at the left end of F1.
void Frmcassegrain::paintSketch(platform::PictureBox& box) {
    using sketch::dimension;
    // The sketch places the axis at y 560, the secondary at x 300, the primary at 760, the focal
    // plane behind it at 860, and the primary's focus far left at 68.
    const double axisY = 560;
    const double primaryX = 760;
    const double secondaryX = 300;
    const double focalPlaneX = 860;
    const double focusX = 68;
    const QPointF image(focalPlaneX, axisY);

    sketch::axisLine(box, {20, axisY}, {980, axisY});
    sketch::mirrors(box, {{primaryX, 300, 820, 26, 30, true, 60}, {secondaryX, 470, 650, 10, 22, false}});

    // The light-shields: a tube around the secondary and one in front of the primary's hole.
    box.setForeColor(QColor(90, 90, 90));
    box.setDrawWidth(2);
    // The secondary's tube runs from 300 to 390 at heights 450 and 670, the same span as the Ls
    // and Ds dimensions. The primary's tube runs from 600 to 760 at 495 and 625, matching Lp and
    // Dp.
    box.line(secondaryX, 450, 390, 450);
    box.line(secondaryX, 670, 390, 670);
    box.line(600, 495, primaryX, 495);
    box.line(600, 625, primaryX, 625);
    box.setDrawWidth(1);

    // Rays leave the primary about 24 units in front of x 760. They strike the secondary 5 units
    // before it, at 475 and 645, inside its 470..650 face.
    const QPointF rims[] = {{primaryX - 26 * 0.925, 310}, {primaryX - 26 * 0.925, 810}};
    const QPointF hits[] = {{secondaryX - 5, 475}, {secondaryX - 5, 645}};
    for (int i = 0; i < 2; ++i)
        sketch::twoMirrorRay(box, 20, rims[i], hits[i], image, sketch::atX(rims[i], hits[i], focusX));
    box.setForeColor(Qt::black);
    box.setDrawWidth(3);
    // The focal plane is 60 tall about the axis, matching the Df dimension at x 895.
    box.line(focalPlaneX, 530, focalPlaneX, 590);
    box.setDrawWidth(1);

    box.setForeColor(QColor(128, 128, 128));
    // The focus line rises to the F1 row at y 120. The other lines drop to the S, E and BFL rows
    // at 900 and 1000.
    box.line(focusX, 120, focusX, axisY);
    box.line(secondaryX, 660, secondaryX, 1010);
    box.line(primaryX, 820, primaryX, 1010);
    box.line(focalPlaneX, 590, focalPlaneX, 1010);
    box.setForeColor(Qt::black);

    dimension(box, {focusX, 120}, {primaryX, 120}, QStringLiteral("F1"));
    dimension(box, {90, 310}, {90, 810}, QStringLiteral("D1"), -6);
    dimension(box, {240, 470}, {240, 650}, QStringLiteral("D2"), -6);
    dimension(box, {895, 530}, {895, 590}, QStringLiteral("Df"), 6);
    dimension(box, {secondaryX, 420}, {390, 420}, QStringLiteral("Ls"));
    dimension(box, {410, 450}, {410, 670}, QStringLiteral("Ds"), 6);
    dimension(box, {625, 495}, {625, 625}, QStringLiteral("Dp"), -6);
    dimension(box, {600, 700}, {primaryX, 700}, QStringLiteral("Lp"), -6);
    // S and E are drawn end to end, so on the sketch BFL = S + E: 460 + 100 = 560.
    dimension(box, {secondaryX, 900}, {primaryX, 900}, QStringLiteral("S"));
    dimension(box, {primaryX, 900}, {focalPlaneX, 900}, QStringLiteral("E"));
    dimension(box, {secondaryX, 1000}, {focalPlaneX, 1000}, QStringLiteral("BFL"));

    sketch::centredText(box, {primaryX, 250}, QStringLiteral("Primary mirror"));
    sketch::centredText(box, {secondaryX, 1065}, QStringLiteral("Secondary mirr."));
}

} // namespace orvex::predesign
