/*
 * Computes the lateral colour of the design at the back focal distance typed in Text1 and shows it
 * as a curve in PictureLatCol and a table in Picturetextlatcol. Form_Activate, which UPDATE also
 * calls, reads the distance and the full-field text into settings, stores the result of
 * computeLateralColour in m_result and calls draw. A parse or computation error becomes a default
 * result carrying only the message. draw then shows one of three things: a monochromatic note, the
 * failure, or the grid with its curve and the table of field rows.
 */
#include "analysis/geometric/windows/FrmLatCol.h"

#include "analysis/geometric/ListingText.h"
#include "analysis/geometric/ZonalTrace.h"
#include "analysis/geometric/windows/GeometricWindowControls.h"
#include "base/Errors.h"
#include "base/NumberText.h"
#include "platform/PictureBox.h"

#include <QLineEdit>
#include <QPushButton>

#include <algorithm>

namespace orvex::analysis {

namespace {

// Fixed-point text with the given number of decimals.
QString fixed(double value, int decimals) {
    return QString::fromStdString(numtext::fixedText(value, decimals));
}

platform::PictureBox* picture(QWidget* parent, const char* name, int left, int top, int width, int height) {
    auto* p = new platform::PictureBox(parent);
    p->setObjectName(QLatin1String(name));
    p->setBorderStyle(platform::BorderStyle::FixedSingle);
    placeTwips(p, left, top, width, height);
    return p;
}

// A label 240 twips high with the given text and background colours.
QLabel* colouredLabel(QWidget* parent, const char* name, const QString& text, int left, int top, int width,
                      const QColor& fore, const QColor& back) {
    QLabel* label = twipsLabel(parent, name, text, left, top, width, 240);
    setForeColour(label, fore);
    setBackColour(label, back);
    return label;
}

// Places the print position in the picture's own scale, then prints.
void printAt(platform::PictureBox& p, double x, double y, const QString& text) {
    p.setCurrentX(x);
    p.setCurrentY(y);
    p.print(text);
}

// The runtime's plain number form: no blank for a plus sign, trailing zeros dropped, a zero before the
// point of a magnitude below 1.
QString plainNumber(double value) {
    // For example ".5" becomes "0.5" and "-.25" becomes "-0.25".
    std::string text = numtext::generalText(value, false);
    if (text.starts_with('.'))
        text.insert(0, "0");
    else if (text.starts_with("-."))
        text.insert(1, "0");
    return QString::fromStdString(text);
}

} // namespace

FrmLatCol::FrmLatCol(Workspace& ws, AppState& app, QWidget* parent)
    : AberrationFrame(AberrationWindow::FrmLatCol, app, parent),
      PictureLatCol(picture(client(), "PictureLatCol", 4800, 720, 4740, 4545)),
      Picturetextlatcol(picture(client(), "Picturetextlatcol", 120, 3000, 4380, 2220)),
      Label1(twipsLabel(client(), "Label1", QString(), 1560, 240, 1200, 240)),
      Label6(twipsLabel(client(), "Label6", QString(), 1560, 480, 1200, 240)),
      Label3(twipsLabel(client(), "Label3", QString(), 600, 1515, 1455, 285)), Text1(new QLineEdit(client())),
      Command1(new QPushButton(QStringLiteral("UPDATE"), client())), m_ws(ws) {
    setBackColour(this, platform::qbColor(7));
    colouredLabel(client(), "Label5", QStringLiteral("LATERAL COLOR"), 6600, 360, 1500, Qt::black,
                  QColor(255, 255, 0));
    colouredLabel(client(), "Label2", QStringLiteral("SHORT WL"), 120, 240, 1335, Qt::white,
                  QColor(192, 0, 192));
    colouredLabel(client(), "Label4", QStringLiteral("LONG  WL"), 120, 480, 1335, Qt::white,
                  QColor(128, 0, 0));
    setForeColour(twipsLabel(client(), "Label7", QStringLiteral("Reference  BFL"), 600, 1275, 1455, 240),
                  QColor(0, 128, 0));
    setForeColour(twipsLabel(client(), "Label8", QStringLiteral("Actual   BFL"), 600, 1800, 1455, 240),
                  QColor(128, 0, 0));
    Text1->setObjectName(QStringLiteral("Text1"));
    placeTwips(Text1, 600, 2040, 1455, 285);
    Command1->setObjectName(QStringLiteral("Command1"));
    placeTwips(Command1, 2865, 1875, 1455, 375);
    Picturetextlatcol->setBackColor(QColor(224, 224, 224));
    Picturetextlatcol->setForeColor(QColor(0, 0, 192));

    // The reference BFL is shown with three decimals. The box starts from the same BFL rounded to
    // three places in plain form, e.g. 98.76543 gives "98.765".
    Label3->setText(fixed(m_ws.paraxial.Bfl, 3));
    Text1->setText(plainNumber(numtext::roundTo(m_ws.paraxial.Bfl, 3)));
    // UPDATE repeats the whole read, compute and draw of activation.
    connect(Command1, &QPushButton::clicked, this, &FrmLatCol::Form_Activate);
}

void FrmLatCol::Form_Activate() {
    LateralColourSettings settings;
    try {
        settings.actualBflMm = numtext::readNumber(Text1->text().toStdString());
        settings.fullFieldText = m_ws.frmdati.Txtangolo.text();
        m_result = computeLateralColour(m_ws.lens, m_ws.paraxial, settings);
    } catch (const OrvexError& error) {
        m_result = LateralColourResult();
        m_result.status = error.what();
    }
    draw();
}

void FrmLatCol::draw() {
    platform::PictureBox& plot = *PictureLatCol;
    platform::PictureBox& table = *Picturetextlatcol;
    const LateralColourResult& r = m_result;
    plot.cls();
    table.cls();
    // A single wavelength has no colour spread: the note is printed, and both wavelength labels
    // show the first wavelength.
    if (r.monochromatic) {
        plot.scale(12, 12, -12, -12);
        plot.setForeColor(platform::qbColor(9));
        printAt(plot, 4, 4, QStringLiteral("MONOCHROMATIC !!"));
        plot.setForeColor(platform::qbColor(0));
        Label1->setText(fixed(m_ws.lens.WL[1], 6));
        Label6->setText(fixed(m_ws.lens.WL[1], 6));
        return;
    }
    if (!r.valid) {
        showFailure(plot, QString::fromStdString(r.status));
        Label1->clear();
        Label6->clear();
        return;
    }
    Label1->setText(fixed(r.shortestWL, 6));
    Label6->setText(fixed(r.longestWL, 6));
    // An all-mirror design has no lateral colour: its curve is drawn along the zero line, on a scale no
    // finer than the diffraction blur, as any other design's rounding noise is.
    constexpr double kSmallestScaleMm = 0.0001;
    // The half width of the plot is the largest of the three; e.g. a lateral colour of 0.00005 mm
    // with a blur of 0.002 mm gives M = 0.002.
    const double M = std::max({r.maxLateral, diffractionBlurMm(m_ws.lens, m_ws.paraxial), kSmallestScaleMm});

    const QColor black = platform::qbColor(0);
    // x runs from 1.2M on the left to −1.2M on the right, so positive lateral colour is plotted to
    // the left. y runs from 12 at the top to −2 at the bottom, leaving room for the captions
    // around the 0..10 field axis.
    plot.scale(1.2 * M, 12, -1.2 * M, -2);
    for (int j = 1; j <= 10; ++j)
        plot.line(M, j, -M, j, QColor(232, 232, 232));
    // 21 vertical grid lines from M to −M in steps of M/10.
    for (int j = 0; j <= 20; ++j)
        plot.line(M - j * M / 10, 0, M - j * M / 10, 10, QColor(232, 232, 232));
    plot.line(0, 10, 0, 0, black);
    // Short ticks mark the field axis at 5 and 10.
    plot.line(M / 30, 5, -M / 30, 5, black);
    plot.line(M / 30, 10, -M / 30, 10, black);
    plot.line(M, 0, M, 0.3, black);
    plot.line(-M, 0, -M, 0.3, black);
    plot.line(M, 0, -M, 0, black);
    plot.setForeColor(platform::qbColor(12));
    printAt(plot, 0.44 * M, -1, QStringLiteral("W.L. range"));
    printAt(plot, 0, -1, fixed(r.shortestWL, 4) + QStringLiteral(" - ") + fixed(r.longestWL, 4));
    plot.setForeColor(black);
    printAt(plot, 0, 11, QStringLiteral("100% Field"));
    printAt(plot, 0, 0, QString::fromStdString(listedNumber(0)));
    printAt(plot, M, 0, fixed(M, 4));
    printAt(plot, -M / 1.4, 0, fixed(-M, 4));

    // The table's y axis grows downward from 0 at the top.
    table.scale(0, 0, 5000, 3000);
    printAt(table, 500, 30, QString::fromStdString(r.heading));
    // Each step draws one curve segment from j to j−1. The table row for step j sits at y = 2850 −
    // 250j (j = 1 at 2600, j = 10 at 350), so the highest step is printed nearest the heading.
    for (int j = kLateralColourSteps; j >= 1; --j) {
        plot.line(r.LateralColour[j], j, r.LateralColour[j - 1], j - 1, platform::qbColor(9));
        table.setCurrentX(500);
        table.setCurrentY(2850 - 250 * j);
        table.printContinue(QString::fromStdString(r.rows[j].field));
        // The value goes to the next print zone, so values line up in one column whatever the
        // length of the field text.
        table.nextPrintZone();
        table.print(QString::fromStdString(r.rows[j].value));
    }
}

} // namespace orvex::analysis
