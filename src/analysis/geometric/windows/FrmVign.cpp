/*
 * Computes and shows the vignetting and the relative illumination at eleven field points, each as
 * a curve in its own picture box and as rows of a shared table in Picture4. Command1_Click runs
 * CalcVignetting before CalcRelativeIllumination, and that order is required: the second call
 * reads the field angles, the full field and the validity stored in m_vignetting by the first.
 * CalcVignetting clears the table and writes its field, vignetting and F-number rows.
 * CalcRelativeIllumination only adds its own row. The checked ray-density button, read through
 * densityChoice, sets the grid size for both traces.
 */
#include "analysis/geometric/windows/FrmVign.h"

#include "analysis/geometric/windows/GeometricWindowControls.h"
#include "base/NumberText.h"
#include "platform/PictureBox.h"

#include <QFrame>
#include <QGroupBox>
#include <QRadioButton>

#include <cmath>
#include <memory>

namespace orvex::analysis {

namespace {

// Formats the value with a fixed count of decimals for the captions and the table.
QString fixed(double value, int decimals) {
    return QString::fromStdString(numtext::fixedText(value, decimals));
}

// Moves the print position to (x, y) in the box's present scale, then prints the text there.
void printAt(platform::PictureBox& p, double x, double y, const QString& text) {
    p.setCurrentX(x);
    p.setCurrentY(y);
    p.print(text);
}

// Every picture box here gets a single fixed border and a twips placement.
platform::PictureBox* picture(QWidget* parent, const char* name, int left, int top, int width, int height) {
    auto* p = new platform::PictureBox(parent);
    p->setObjectName(QLatin1String(name));
    p->setBorderStyle(platform::BorderStyle::FixedSingle);
    placeTwips(p, left, top, width, height);
    return p;
}

// Each density button sits inside the group box at the same left, width and height; only its top
// differs.
QRadioButton* option(QGroupBox* frame, const char* name, const char* caption, int top) {
    auto* button = new QRadioButton(QLatin1String(caption), frame);
    button->setObjectName(QLatin1String(name));
    placeTwips(button, 120, top, 975, 255);
    return button;
}

} // namespace

// Members are set in declaration order, so Frame1 must stay declared before Option1..Option3,
// which are created inside it.
FrmVign::FrmVign(Workspace& ws, AppState& app, QWidget* parent)
    : AberrationFrame(AberrationWindow::FrmVign, app, parent),
      Label16(twipsLabel(client(), "Label16", QString(), 4320, 120, 5805, 285)),
      Picture1(picture(client(), "Picture1", 120, 600, 5895, 5775)),
      Picture3(picture(client(), "Picture3", 7440, 600, 5895, 5775)),
      Frame1(new QGroupBox(QStringLiteral("Ray Density"), client())),
      Option1(option(Frame1, "Option1", "500", 320)), Option2(option(Frame1, "Option2", "1000", 570)),
      Option3(option(Frame1, "Option3", "2000", 840)),
      Command1(new QPushButton(QStringLiteral("Update"), client())),
      Picture4(picture(client(), "Picture4", 1320, 6480, 10335, 1455)), m_ws(ws) {
    setForeColour(Label16, Qt::white);
    setBackColour(Label16, QColor(128, 128, 255));
    Frame1->setObjectName(QStringLiteral("Frame1"));
    placeTwips(Frame1, 6120, 1800, 1215, 1185);
    // With Option1 checked, densityChoice returns 0 until another button is chosen.
    Option1->setChecked(true);
    auto* shape = new QFrame(client());
    shape->setObjectName(QStringLiteral("Shape1"));
    shape->setFrameShape(QFrame::Box);
    placeTwips(shape, 6120, 4065, 1170, 660);
    Command1->setObjectName(QStringLiteral("Command1"));
    placeTwips(Command1, 6160, 4090, 1095, 615);
    // Shape1 is created after the button and would otherwise be stacked over it.
    Command1->raise();
    Picture4->setBackColor(QColor(255, 255, 192));
    connect(Command1, &QPushButton::clicked, this, &FrmVign::Command1_Click);
}

// Option3 gives 2 and Option2 gives 1; any other state, including no button checked, gives 0.
int FrmVign::densityChoice() const {
    return Option3->isChecked() ? 2 : Option2->isChecked() ? 1 : 0;
}

void FrmVign::Command1_Click() {
    CalcVignetting();
    CalcRelativeIllumination();
}

// The plot area spans x 1 to 11 and y 0 to 100 percent, and values[k] is drawn at x = k for k 1 to
// 11. Field point 6 sits at x = 6, which is half the field and gets the longer tick.
void FrmVign::drawFieldCurve(platform::PictureBox& p, const BoundedArray<double, 0, 20>& values,
                             const QString& title) {
    const LensSystem& lens = m_ws.lens;
    const ParaxialData& px = m_ws.paraxial;
    p.cls();
    p.scale(0, 110, 12, -10);
    const QColor fore = p.foreColor();
    p.line(1, 0, 1, 100, fore);
    p.lineTo(11, 100, fore);
    p.lineTo(11, 0, fore);
    p.lineTo(1, 0, fore);
    const QColor grid(240, 240, 240);
    for (int j = 1; j <= 9; ++j) {
        p.line(1, 10 * j, 11, 10 * j, grid);
        p.line(j + 1, 0, j + 1, 100, grid);
    }
    // The left-axis ticks are labelled 10 through 100, slightly above each line.
    for (int k = 1; k <= 10; ++k) {
        p.line(1, 10 * k, 1.1, 10 * k, fore);
        printAt(p, 0.3, 10 * k + 2, QString::number(10 * k));
    }
    p.setDrawWidth(2);
    for (int j = 1; j <= 10; ++j) {
        // The ten segments join values[1] through values[11], so each array must hold valid data
        // at those indices.
        p.line(j, values[j], j + 1, values[j + 1], platform::qbColor(9));
        p.line(j + 1, 0, j + 1, -0.5, fore);
        if (j == 5)
            p.line(6, 0, 6, -2, fore);
    }
    p.setDrawWidth(1);
    printAt(p, 1, 105, title);
    printAt(p, 1, -4, QStringLiteral("0"));

    const bool imageHeight = m_ws.frmdati.OptionImgHeight.value();
    // F keeps the sign of whichever full-field component, X or Y, has the larger magnitude.
    const double F = std::fabs(m_vignetting.fullFieldX) >= std::fabs(m_vignetting.fullFieldY)
                         ? m_vignetting.fullFieldX
                         : m_vignetting.fullFieldY;
    if (lens.ObjectDistance != 0 && !imageHeight) {
        printAt(p, 11, 10, QStringLiteral("Object"));
        printAt(p, 11, 5, QStringLiteral("Height"));
    } else {
        printAt(p, 11, 4, QStringLiteral(" FIELD"));
    }
    // The end labels show the image or object height for a finite object. At infinity they show
    // tan(angle) times Efl in image-height mode, and F otherwise.
    if (lens.ObjectDistance != 0) {
        const double full = imageHeight ? px.ImageHeight : lens.ObjectHeight;
        printAt(p, 5.8, -4, fixed(full / 2, 3));
        printAt(p, 10.8, -4, fixed(full, 3));
    } else if (imageHeight) {
        // For example, with fieldAngleY 0.1 and Efl 50, the full field prints as 5.02 and the half
        // as 2.51.
        const double full = std::tan(m_vignetting.fieldAngleY) * px.Efl;
        printAt(p, 5.8, -4, fixed(full / 2, 2));
        printAt(p, 10.5, -4, fixed(full, 2) + QStringLiteral("(mm)"));
    } else {
        printAt(p, 5.8, -4, fixed(F / 2, 3));
        printAt(p, 10.8, -4, fixed(F, 3));
    }
}

void FrmVign::CalcVignetting() {
    const LensSystem& lens = m_ws.lens;
    const ParaxialData& px = m_ws.paraxial;
    Label16->setText(QString::fromStdString(lens.FileTitle));
    m_vignetting = analysis::CalcVignetting(lens, px, vignettingGridHalf(densityChoice()), m_ws.pupilRays);
    // The table is cleared before the validity check, so a failed run leaves no rows from an
    // earlier success.
    Picture4->cls();
    if (!m_vignetting.valid) {
        // On failure m_vignetting stays invalid, so the following CalcRelativeIllumination also
        // shows the status instead of tracing.
        showFailure(*Picture1, QString::fromStdString(m_vignetting.status));
        return;
    }
    drawFieldCurve(*Picture1, m_vignetting.VignettingPct, QStringLiteral(" % VIGNETTING"));

    platform::PictureBox& t = *Picture4;
    // Table rows sit at y 20 for the field, 120 for vignetting, 200 for illumination and 280 for
    // the F-number. Columns are at x = (k + 1) * 100, so point 1 is at 200 and point 11 at 1200.
    t.scale(0, 0, 1300, 400);
    const bool imageHeight = m_ws.frmdati.OptionImgHeight.value();
    const bool infinite = lens.ObjectDistance == 0;
    const double F = std::fabs(m_vignetting.fullFieldX) >= std::fabs(m_vignetting.fullFieldY)
                         ? m_vignetting.fullFieldX
                         : m_vignetting.fullFieldY;
    t.setFontBold(true);
    printAt(t, 1, 20,
            imageHeight ? QStringLiteral("Field (mm)")
            : infinite  ? QStringLiteral("ANGLE (deg.)")
                        : QStringLiteral("Ob.Height (mm)"));
    printAt(t, 1, 120, QStringLiteral("% Vignetting"));
    printAt(t, 1, 280, QStringLiteral("Eff. F_number"));
    t.setFontBold(false);
    for (int k = 1; k <= kVignettingFieldPoints; ++k) {
        double field = 0;
        // Column k shows (k - 1) tenths of the full field; for example, k = 6 gives half of F or
        // half of the object height. At infinity in image-height mode the angle is divided first,
        // then converted through tan and Efl.
        if (!imageHeight)
            field = infinite ? (k - 1) * F / 10 : (k - 1) * lens.ObjectHeight / 10;
        else if (!infinite)
            field = (k - 1) * px.ImageHeight / 10;
        else
            field = std::tan((k - 1) / 10.0 * m_vignetting.fieldAngleY) * px.Efl;
        const double x = (k + 1) * 100;
        printAt(t, x, 20, fixed(field, 2));
        printAt(t, x, 120, fixed(m_vignetting.VignettingPct[k], 1));
        // Effective F-numbers exist only for the first fNumberCount points; later columns leave
        // that row empty.
        if (k <= m_vignetting.fNumberCount)
            printAt(t, x, 280, fixed(m_vignetting.EffFNumber[k], 2));
    }
}

void FrmVign::CalcRelativeIllumination() {
    if (!m_vignetting.valid) {
        // The illumination result is reset so that illumination() does not return an earlier run's
        // values after a vignetting failure.
        m_illumination = IlluminationResult();
        showFailure(*Picture3, QString::fromStdString(m_vignetting.status));
        return;
    }
    m_illumination = analysis::CalcRelativeIllumination(
        m_ws.lens, m_ws.paraxial, vignettingGridHalf(densityChoice()), m_vignetting.fieldAngleY,
        m_vignetting.fieldAngleX, m_vignetting.fullFieldY, m_ws.pupilRays);
    if (!m_illumination.valid) {
        showFailure(*Picture3, QString::fromStdString(m_illumination.status));
        return;
    }
    drawFieldCurve(*Picture3, m_illumination.RelativeIllumination,
                   QStringLiteral(" % RELATIVE  ILLUMINATION"));
    // The illumination row is added to the table that CalcVignetting has just filled; it is not
    // cleared here.
    platform::PictureBox& t = *Picture4;
    t.setFontBold(true);
    printAt(t, 1, 200, QStringLiteral("Rel. Illuminat."));
    t.setFontBold(false);
    for (int k = 1; k <= kVignettingFieldPoints; ++k)
        printAt(t, (k + 1) * 100, 200, fixed(m_illumination.RelativeIllumination[k], 1));
}

} // namespace orvex::analysis
