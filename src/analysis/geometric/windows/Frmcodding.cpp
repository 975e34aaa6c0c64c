/*
 * Builds the field curvature window and draws its table and plot. The constructor lays out the
 * controls in twips and connects each wavelength option and the UPDATE button to Command1_Click.
 * Form_Activate, a resize and Command1_Click all go through PlotFieldCurvature. It reads the scale
 * and actual BFL entries and the chosen wavelength, then calls computeFieldCurvature on the lens
 * and paraxial data in m_ws. On success, drawTable fills Picture1 and drawPlot draws Picture2; on
 * failure both pictures are cleared and the status is shown.
 */
#include "analysis/geometric/windows/Frmcodding.h"

#include "analysis/geometric/TraceSetup.h"
#include "base/NumberText.h"
#include "platform/Dialogs.h"
#include "platform/PictureBox.h"

#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <exception>

namespace orvex::analysis {

namespace {

// Creates a PictureBox owned by the parent, names it and places it with twip coordinates.
platform::PictureBox* picture(QWidget* parent, const char* name, int left, int top, int width, int height) {
    auto* box = new platform::PictureBox(parent);
    box->setObjectName(QLatin1String(name));
    placeTwips(box, left, top, width, height);
    return box;
}

// Every entry box shares left 7440 and size 1395 x 285 twips, so only its top differs: Text1 sits
// at 4020 and TxtScala at 4920.
QLineEdit* entry(QWidget* parent, const char* name, int top) {
    auto* box = new QLineEdit(parent);
    box->setObjectName(QLatin1String(name));
    placeTwips(box, 7440, top, 1395, 285);
    return box;
}

// Formats a number with a fixed count of decimals through numtext and returns it as a QString.
QString fixed(double value, int decimals) {
    return qText(numtext::fixedText(value, decimals));
}

} // namespace

// Option and Label8 start as arrays of null pointers and get their widgets only in buildControls.
Frmcodding::Frmcodding(Workspace& ws, AppState& app, QWidget* parent)
    : AberrationFrame(AberrationWindow::Frmcodding, app, parent),
      Label1(makeLabel(client(), "Label1", QStringLiteral("FIELD"), 250, 210, 900, 255)),
      Picture1(picture(client(), "Picture1", 240, 540, 6620, 2010)),
      Picture2(picture(client(), "Picture2", 240, 2640, 6620, 4155)),
      Frame1(new QGroupBox(QStringLiteral("W.Length Sel."), client())), Option{}, Label8{},
      Label15(makeLabel(client(), "Label15", QString(), 7440, 3420, 1575, 255)),
      Text1(entry(client(), "Text1", 4020)), TxtScala(entry(client(), "TxtScala", 4920)),
      Command1(new QPushButton(QStringLiteral("UPDATE"), client())), m_ws(ws) {
    // Must run before the connect loop below, since connecting the still-null Option entries would
    // connect nothing.
    buildControls();
    // Any wavelength option click recomputes at once through Command1_Click, so a failure then
    // also raises a message box.
    for (QRadioButton* option : Option)
        connect(option, &QRadioButton::clicked, this, &Frmcodding::Command1_Click);
    connect(Command1, &QPushButton::clicked, this, &Frmcodding::Command1_Click);

    // The reference label and the actual BFL entry both start at the paraxial Bfl with 4 decimals.
    // Later only Label15 is refreshed by Form_Activate, so an edited Text1 is kept.
    const QString bfl = fixed(m_ws.paraxial.Bfl, 4);
    Label15->setText(bfl);
    Text1->setText(bfl);
}

void Frmcodding::buildControls() {
    QWidget* c = client();
    // Four yellow heading labels share top 210 and height 255; only name, text, left edge and
    // width differ.
    const struct {
        const char* name;
        const char* text;
        int left;
        int width;
    } headings[] = {{"Label2", "From AXIS dist.", 1200, 1395},
                    {"Label3", "Z sagittal", 2640, 975},
                    {"Label4", "Z tangential", 3660, 1095},
                    {"Label5", "Average Field  Radius", 4800, 2055}};
    // Label1 is built in the constructor, so it gets the heading yellow here separately from the
    // table loop.
    setBackColour(Label1, QColor(255, 255, 0));
    for (const auto& h : headings)
        setBackColour(makeLabel(c, h.name, QString::fromLatin1(h.text), h.left, 210, h.width, 255),
                      QColor(255, 255, 0));

    // Only Picture1, the table, gets the Verdana 8.25 font; Picture2 keeps its own.
    QFont verdana(QStringLiteral("Verdana"));
    verdana.setPointSizeF(8.25);
    Picture1->setFont(verdana);

    Frame1->setObjectName(QStringLiteral("Frame1"));
    placeTwips(Frame1, 7200, 720, 2025, 1770);
    // The six option rows are spaced 225 twips apart inside Frame1.
    const int tops[] = {315, 540, 765, 990, 1215, 1440};
    for (int k = 0; k < 6; ++k) {
        // Option k is labelled "WL  k+1", and its wavelength label is named Label(8+k), so the
        // labels run Label8 to Label13.
        Option[k] = new QRadioButton(QStringLiteral("WL  %1").arg(k + 1), Frame1);
        Option[k]->setObjectName(QStringLiteral("Option%1").arg(k + 1));
        placeTwips(Option[k], 920, tops[k], 1060, 200);
        Label8[k] = makeLabel(Frame1, qPrintable(QStringLiteral("Label%1").arg(8 + k)), QString(), 60,
                              tops[k], 840, 195);
    }
    // With the first option checked, chosenWavelength returns 1 until the user picks another.
    Option[0]->setChecked(true);

    makeLabel(c, "Label14", QStringLiteral("Reference B.F.L"), 7440, 3180, 1575, 255);
    makeLabel(c, "Label16", QStringLiteral("Actual  B.F.L"), 7440, 3720, 1575, 255);
    makeLabel(c, "Label6", QStringLiteral("Max. Curv. SCALE"), 7440, 4680, 1455, 315);
    // A scale of 0 makes drawPlot fall back to the computed Zmax.
    TxtScala->setText(QStringLiteral("0"));

    // Shape1 is created after Command1, so it lies above it. raise() brings the button back on top
    // of its frame so it stays clickable.
    auto* shape = new QFrame(c);
    shape->setObjectName(QStringLiteral("Shape1"));
    shape->setFrameShape(QFrame::Box);
    placeTwips(shape, 7460, 5835, 1425, 465);
    Command1->setObjectName(QStringLiteral("Command1"));
    placeTwips(Command1, 7500, 5880, 1335, 375);
    Command1->raise();
}

// Returns the 1-based index of the first checked option, or 1 if none is checked.
int Frmcodding::chosenWavelength() const {
    for (int k = 0; k < 6; ++k)
        if (Option[k]->isChecked())
            return k + 1;
    return 1;
}

// Refreshes the reference BFL from the current paraxial data and the six wavelength options from
// the lens, then redraws without any message box.
void Frmcodding::Form_Activate() {
    Label15->setText(fixed(m_ws.paraxial.Bfl, 4));
    for (int k = 1; k <= 6; ++k)
        showWavelengthOption(Option[k - 1], Label8[k - 1], m_ws.lens, k);
    PlotFieldCurvature(Report::InPicture);
}

// A resize redraws the same way as activation, reporting failures only inside the picture.
void Frmcodding::Form_Resize_Update() {
    PlotFieldCurvature(Report::InPicture);
}

void Frmcodding::Command1_Click() {
    PlotFieldCurvature(Report::MessageBox);
}

// The scale text is parsed first, so a bad scale throws before any computation. Any std::exception
// from parsing or computing becomes an invalid result with the error status and the exception text
// as reason.
FieldCurvatureResult Frmcodding::PlotFieldCurvature(Report report) {
    FieldCurvatureResult result;
    // Declared outside the try so drawPlot can use it after a successful computation.
    double typedScale = 0;
    try {
        typedScale = numtext::readNumber(TxtScala->text().toStdString());
        FieldCurvatureSettings settings;
        settings.wavelength = chosenWavelength();
        settings.imageDistanceMm = numtext::readNumber(Text1->text().toStdString());
        result = computeFieldCurvature(m_ws.lens, m_ws.paraxial, settings);
    } catch (const std::exception& e) {
        result.valid = false;
        result.status = kFieldCurvatureErrorText;
        result.reason = e.what();
    }
    // On failure, Picture1 shows the status and reason and Picture2 is blanked. Only a
    // click-driven call (MessageBox) also raises a dialog.
    if (!result.valid) {
        showFailure(*Picture1, result.status, result.reason);
        Picture2->cls();
        if (report == Report::MessageBox)
            platform::msgBox(qText(result.status), platform::MsgButtons::Ok, platform::MsgIcon::None,
                             QString(), this);
        return result;
    }
    drawTable(result);
    drawPlot(result, typedScale);
    return result;
}

// The table uses a 0..8000 by 0..2700 scale. Row j is drawn at y = 2600 - 240j, so j = 1 is at
// 2360 and j = 2 at 2120. Columns hold field value (2 decimals), H (3), Zs and Zt (4) and R (2).
void Frmcodding::drawTable(const FieldCurvatureResult& r) {
    platform::PictureBox& table = *Picture1;
    table.cls();
    table.scale(0, 0, 8000, 2700);
    Label1->setText(r.finiteObject ? QStringLiteral("Obj.Height") : QStringLiteral("FIELD"));
    for (int j = 1; j <= kFieldCurvatureSteps; ++j) {
        const double y = 2600 - 240 * j;
        printAt(table, 300, y, fixed(r.fieldValue(j), 2));
        printAt(table, 1600, y, fixed(r.H[j], 3));
        printAt(table, 3000, y, fixed(r.Zs[j], 4));
        printAt(table, 4400, y, fixed(r.Zt[j], 4));
        printAt(table, 6400, y, fixed(r.R[j], 2));
    }
}

void Frmcodding::drawPlot(const FieldCurvatureResult& r, double typedScale) {
    platform::PictureBox& plot = *Picture2;
    plot.cls();
    plot.scale(-320, 90, 320, -12);
    plot.setDrawWidth(1);

    const QColor grid(222, 222, 222);
    for (int i = 1; i <= 10; ++i) {
        plot.line(-250, 9 * i, 250, 9 * i, grid);
        plot.line((i - 1) * 25 - 250, 0, (i - 1) * 25 - 250, 81, grid);
        plot.line(25 * i, 0, 25 * i, 81, grid);
    }
    drawFieldCurvatureAxes(plot);

    // scale is Z per plot unit, with plot x = 250 as the edge. Example: a typed 0.5 gives 0.002,
    // so Z = 0.25 lands at x = 125. Without a typed value Zmax sets the edge, and if that is also
    // 0, 0.01/250 keeps the divisions below from dividing by zero.
    double scale = typedScale != 0 ? typedScale / 250 : r.Zmax / 250;
    if (scale == 0)
        scale = 0.01 / 250;

    plot.setDrawWidth(2);
    // Segment j joins point j at y = 8j to point j+1 at 8j+8. This reads index
    // kFieldCurvatureSteps, so Zt and Zs hold entries from 0 through that count. Tangential is
    // drawn red and sagittal blue.
    for (int j = 0; j < kFieldCurvatureSteps; ++j) {
        plot.line(r.Zt[j] / scale, 8 * j, r.Zt[j + 1] / scale, 8 * j + 8, QColor(255, 0, 0));
        plot.line(r.Zs[j] / scale, 8 * j, r.Zs[j + 1] / scale, 8 * j + 8, QColor(0, 0, 255));
    }

    plot.setFontBold(true);
    // The legend sits at x 270..310, right of the grid's 250 edge.
    plot.line(270, 75, 310, 75, QColor(255, 0, 0));
    printAt(plot, 270, 80, QStringLiteral("Tan."));
    plot.line(270, 69, 310, 69, QColor(0, 0, 255));
    printAt(plot, 270, 68, QStringLiteral("Sag."));
    printAt(plot, -30, 85, r.finiteObject ? QStringLiteral("Obj.Height") : QStringLiteral("ANGLE"));
    printAt(plot, -290, 4, QStringLiteral("[ Z ]"));

    plot.setDrawWidth(1);
    plot.setFontBold(false);
    // Axis numbers get the same scale as the curves, so they match the plotted Z values.
    printFocusAxisNumbers(plot, scale);
}

} // namespace orvex::analysis
