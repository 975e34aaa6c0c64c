/*
 * Window that plots a beam footprint on one surface of the workspace lens. Command1_Click reads
 * the surface and field from the two combo boxes, has computeFootprint fill m_result, and calls
 * drawFootprint. drawFootprint paints the clear-aperture circle, one coloured dot per ray and the
 * vignetting percentage. Resizing keeps the picture square and replots, and activation rebuilds
 * the surface list from the lens's current surface count.
 */
#include "layout/windows/FrmFootPrint.h"

#include "base/NumberText.h"
#include "platform/CtrlResizer.h"
#include "platform/Dialogs.h"
#include "platform/PictureBox.h"
#include "shell/windows/Frmstampa.h"

#include <QAction>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QPushButton>

#include <algorithm>
#include <cmath>

namespace orvex::layout {

namespace {

// Shown by MnuHelp_Click, joined with newlines, in a single message box.
const char* const kHelpLines[] = {
    " Displays the Footprint of the beam superimposed on any surface.",
    " Used for showing the effects of vignetting and for checking surface apertures.",
    " This feature will draw the shape of the surface, and then superimpose on ",
    " that surface a grid of rays.",
    " Vignetted rays are plotted in grey color and Non vigetted in green color",
    " (light grey color for rays vignetted from previous surfaces and dark grey color",
    " (for rays vignetted from current surface).",
    " Select Surface Number:  The surface to show the beam footprint on. ",
    " Select Field:  The field to be used in the calculation.",
    " Vignetting[%]: Displays the percent of the vignetted rays from the first to the current surface.",
    " Plot Footprint button performs the Footprint Analisys.",
};

// Every combo shares the left of 2520 twips and a size of 855 by 315; only its top differs.
QComboBox* combo(QWidget* parent, const char* name, int top, bool editable) {
    auto* box = new QComboBox(parent);
    box->setObjectName(QLatin1String(name));
    box->setEditable(editable);
    placeInTwips(box, 2520, top, 855, 315);
    return box;
}

// Green means the ray passed, dark grey that it was stopped at this surface, and light grey that
// it was stopped earlier. The return after the switch covers any value outside the three cases.
QColor dotColour(FootprintFate fate) {
    switch (fate) {
    case FootprintFate::Passed:
        return QColor(0, 240, 0);
    case FootprintFate::StoppedHere:
        return QColor(50, 50, 50);
    case FootprintFate::StoppedBefore:
        return QColor(180, 180, 180);
    }
    return QColor(0, 240, 0);
}

} // namespace

FrmFootPrint::FrmFootPrint(Workspace& ws, QWidget* parent)
    : LayoutWindowFrame(QStringLiteral("FOOT PRINT  Diagram"), 11400, 8100, Placement::FrameDefault, parent),
      ComboSurface(combo(client(), "ComboSurface", 720, true)),
      ComboField(combo(client(), "ComboField", 1200, false)),
      Label4(labelInTwips(client(), "Label4", QString(), 2520, 1800, 855, 350)),
      Command1(new QPushButton(QStringLiteral("Plot   Foot Print"), client())),
      Picture1(new platform::PictureBox(client())), m_ws(ws) {
    setColours(this, platform::qbColor(7));
    labelInTwips(client(), "Label1", QStringLiteral("Select Surf. Number"), 480, 720, 1935, 375);
    labelInTwips(client(), "Label3", QStringLiteral("Select Field "), 480, 1200, 1305, 285);
    labelInTwips(client(), "Label2", QStringLiteral("Total Vignetting  [%]"), 480, 1815, 1815, 375);
    // The pale yellow background sets off the vignetting result from the caption labels.
    setColours(Label4, QColor(255, 255, 192));
    auto* shape = new QFrame(client());
    shape->setObjectName(QStringLiteral("Shape1"));
    shape->setFrameStyle(QFrame::Box | QFrame::Plain);
    placeInTwips(shape, 555, 3315, 2400, 725);
    // The frame is drawn around the button, below it, so that clicks reach the button.
    shape->lower();
    Command1->setObjectName(QStringLiteral("Command1"));
    placeInTwips(Command1, 600, 3360, 2295, 615);
    QLabel* light =
        labelInTwips(client(), "Label5", QStringLiteral("Light Grey Dots= Vign. from Previous surfaces"), 600,
                     5520, 2535, 495);
    QLabel* dark =
        labelInTwips(client(), "Label6", QStringLiteral("Dark Grey Dots= Vign. at Current Surface "), 600,
                     6120, 2655, 735);
    // The two legend labels wrap onto several lines and share one light grey background.
    for (QLabel* l : {light, dark}) {
        l->setWordWrap(true);
        setColours(l, QColor(224, 224, 224));
    }
    Picture1->setObjectName(QStringLiteral("Picture1"));
    // Starts square; Form_Resize keeps it square.
    placeInTwips(Picture1, 3720, 120, 7335, 7335);

    connect(addMenuCommand("MnuExit", QStringLiteral("Exit")), &QAction::triggered, this, &QWidget::close);
    connect(addMenuCommand("MnuPrint", QStringLiteral("&Print")), &QAction::triggered, this,
            &FrmFootPrint::MnuPrint_Click);
    connect(addMenuCommand("MnuSaveImage", QStringLiteral("&Save as Bitmap")), &QAction::triggered, this,
            &FrmFootPrint::MnuSaveImage_Click);
    connect(addMenuCommand("MnuHelp", QStringLiteral("&Help")), &QAction::triggered, this,
            &FrmFootPrint::MnuHelp_Click);
    addWindowList(QStringLiteral("&Windows"));

    fillSurfaces();
    // Only four fields are offered. The combo index 0 to 3 becomes field 1 to 4 in Command1_Click.
    ComboField->addItems(
        {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4")});
    ComboField->setCurrentIndex(0);
    connect(Command1, &QPushButton::clicked, this, &FrmFootPrint::Command1_Click);
}

FrmFootPrint::~FrmFootPrint() = default;

void FrmFootPrint::fillSurfaces() {
    ComboSurface->clear();
    for (int i = 1; i <= m_ws.lens.SurfaceCount; ++i)
        ComboSurface->addItem(QString::number(i));
    // With no surfaces the combo has no current item.
    ComboSurface->setCurrentIndex(ComboSurface->count() > 0 ? 0 : -1);
}

void FrmFootPrint::Form_Activate() {
    fillSurfaces();
}

void FrmFootPrint::Command1_Click() {
    int surface = 0;
    try {
        // The box is editable, so the text is parsed. A value of magnitude 32768 or more, or a
        // parse error, leaves surface 0, which is still passed on to computeFootprint. Rounding is
        // half-even: "3.5" gives 4 and "2.5" gives 2.
        const double value = numtext::readNumber(ComboSurface->currentText().toStdString());
        if (std::fabs(value) < 32768)
            surface = static_cast<int>(numtext::roundHalfEven(value));
    } catch (const OrvexError&) {
        surface = 0;
    }
    // The stored result is what drawFootprint paints and what result() returns.
    m_result = computeFootprint(m_ws.lens, m_ws.paraxial, surface, ComboField->currentIndex() + 1);
    drawFootprint();
}

void FrmFootPrint::drawFootprint() {
    platform::PictureBox& p = *Picture1;
    // A failed computation shows its status in the picture and clears the percentage, so no
    // earlier value stays on screen.
    if (!m_result.valid) {
        showPictureFailure(p, QString::fromStdString(m_result.status));
        Label4->clear();
        return;
    }
    const double sd = m_result.semiDiam;
    p.cls();
    // The aperture circle of radius sd leaves a border of 0.35 sd on every side. For sd 10 the
    // picture spans -13.5 to 13.5 on both axes.
    p.scale(-1.35 * sd, 1.35 * sd, 1.35 * sd, -1.35 * sd);
    p.setDrawWidth(1);
    p.setForeColor(platform::qbColor(0));
    p.setCurrentX(-1.3 * sd);
    p.setCurrentY(-1.2 * sd);
    p.print(QStringLiteral("FOOTPRINT on Surf. ") + QString::number(m_result.surface));
    // A long diameter ends at the picture's right edge rather than past it.
    const QString aperture =
        QStringLiteral("     Aperture Diam.") + QString::fromStdString(numtext::generalText(2 * sd, false));
    // Example: sd 10 and a text width of 12 give min(5, 1.5) = 1.5, so the text ends on the edge.
    p.setCurrentX(std::min(0.5 * sd, 1.35 * sd - p.textWidth(aperture)));
    p.setCurrentY(-1.2 * sd);
    p.print(aperture);
    p.setFillStyle(platform::FillStyle::Solid);
    p.setFillColor(QColor(250, 255, 255));
    // The circle is filled solid. The fill is then set back to transparent so that later shapes
    // stay unfilled.
    p.circle(0, 0, sd, platform::qbColor(1));
    p.setFillStyle(platform::FillStyle::Transparent);
    // A draw width of 4 makes each pset a visible dot; the width returns to 1 after the loop.
    p.setDrawWidth(4);
    for (const FootprintDot& dot : m_result.dots)
        p.pset(dot.x, dot.y, dotColour(dot.fate));
    p.setDrawWidth(1);
    // The note appears only when some ray missed a surface or was totally reflected.
    if (m_result.failedCount > 0) {
        p.setForeColor(platform::qbColor(12));
        p.setCurrentX(-1.3 * sd);
        p.setCurrentY(1.3 * sd);
        p.print(QString::number(m_result.failedCount) +
                QStringLiteral(" rays miss a surface or are totally reflected: counted as vignetted"));
        p.setForeColor(platform::qbColor(0));
    }
    Label4->setText(QString::fromStdString(m_result.vignettingText));
}

void FrmFootPrint::Form_Resize() {
    platform::ResizeFormControls(this, true);
    const int width = Picture1->width();
    const int height = Picture1->height();
    // After the controls are scaled, the picture shrinks to its smaller side. Command1_Click then
    // recomputes and redraws at every resize.
    if (width > height)
        Picture1->resize(height, height);
    else if (height > width)
        Picture1->resize(width, width);
    Command1_Click();
}

void FrmFootPrint::MnuPrint_Click() {
    // The footprint prints on a white background.
    shell::printWindowPicture(this, shell::PrintBackground::White);
}

void FrmFootPrint::MnuSaveImage_Click() {
    shell::saveWindowAsBitmap(this);
}

void FrmFootPrint::MnuHelp_Click() {
    QStringList lines;
    for (const char* line : kHelpLines)
        lines << QString::fromLatin1(line);
    // Informational box with only an OK button, titled for the diagram.
    platform::msgBox(lines.join(QLatin1Char('\n')), platform::MsgButtons::Ok, platform::MsgIcon::Information,
                     QStringLiteral("FOOTPRINT DIAGRAM"), this);
}

} // namespace orvex::layout
