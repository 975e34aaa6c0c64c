/*
 * Builds and fills the data-sheet half of the Glass Catalog window: sixteen rows of spectral line
 * name, wavelength and index, a plot box for the index curve, and boxes for Abbe numbers, relative
 * partial dispersions, expansion and density. ShowGlassSheet computes a GlassDataSheet from the
 * catalog, the glass name and the window's environment registers. An OrvexError clears the sheet
 * and shows its message; otherwise showSheet writes the values, redraws the plot frame and draws
 * the curve. The plot works in coordinates set by DrawIndexPlotFrame, so points are drawn directly
 * as wavelength in µm against index.
 */
#include "base/Errors.h"
#include "base/NumberText.h"
#include "glass/windows/FrmGlassData.h"
#include "glass/windows/GlassControls.h"
#include "platform/ColorRef.h"
#include "platform/Dialogs.h"
#include "platform/PictureBox.h"

#include <QLabel>

namespace orvex::glass {

using controls::label;
using controls::place;

namespace {

constexpr int kFirstRowTopTwips = 480;
constexpr int kSecondRowTopTwips = 765;
constexpr int kRowStepTwips = 270;
// Object names by row; after Label6 the rows use Label14 and Label17 to Label25.
constexpr const char* kLineNameLabels[16] = {"Label1",  "Label2",  "Label3",  "Label4",  "Label5",  "Label6",
                                             "Label14", "Label17", "Label18", "Label19", "Label20", "Label21",
                                             "Label22", "Label23", "Label24", "Label25"};

const QColor kGrid(192, 192, 192);
const QColor kBlack(0, 0, 0);
const QColor kCurve(255, 0, 0);

// Row 0 is at 480 twips and row 1 at 765, a gap of 285; later rows step by 270, so row 15 is at
// 765 + 270·14 = 4545.
int rowTop(int row) {
    return row == 0 ? kFirstRowTopTwips : kSecondRowTopTwips + kRowStepTwips * (row - 1);
}

QLabel* boldLabel(QWidget* parent, const char* name, const QString& caption, int left, int top, int width) {
    QLabel* l = label(parent, QString::fromLatin1(name), caption, left, top, width);
    controls::setBold(l);
    return l;
}

QLabel* valueLabel(QWidget* parent, const char* name, int left, int top, const QColor& back) {
    QLabel* l = label(parent, QString::fromLatin1(name), QString(), left, top, 975);
    controls::makeValueBox(l);
    controls::setColours(l, back);
    return l;
}

QString text(const std::string& s) {
    return QString::fromStdString(s);
}

} // namespace

void FrmGlassData::buildSheet(QWidget* client) {
    boldLabel(client, "Label26", QStringLiteral("Line"), 4950, 180, 700);
    boldLabel(client, "Label13", QStringLiteral("W. L."), 5670, 180, 700);
    boldLabel(client, "Label15", QStringLiteral("Refr. INDEX"), 6435, 180, 1300);
    // Row k shows line k of spectralLines, indexed 0 to 15.
    const auto& lines = spectralLines();
    for (int k = 0; k < 16; ++k) {
        const int top = rowTop(k);
        LineNames[k] =
            boldLabel(client, kLineNameLabels[k], text(std::string(lines[k].name)), 4995, top, 615);
        controls::setColours(LineNames[k], QColor(192, 192, 192), platform::colorFromRef(lines[k].colour));
        Label16[k] = label(client, QStringLiteral("Label16_%1").arg(k), QString(), 5670, top, 720);
        LblInd[k] = label(client, QStringLiteral("LblInd_%1").arg(k), QString(), 6390, top, 1335);
        controls::makeValueBox(LblInd[k]);
        controls::setColours(LblInd[k], palette().color(QPalette::Base));
    }

    QLabel* plotCaption =
        boldLabel(client, "Label11", QStringLiteral("REFR.  INDEX  PLOT"), 11400, 160, 2000);
    controls::setColours(plotCaption, QColor(192, 192, 192));
    Picture1 = new platform::PictureBox(client);
    Picture1->setObjectName(QStringLiteral("Picture1"));
    place(Picture1, 8160, 480, 6015, 4335);
    Picture1->setBackColor(palette().color(QPalette::Base));
    Picture1->setForeColor(palette().color(QPalette::Text));

    QLabel* abbe = boldLabel(client, "Label34", QStringLiteral("ABBE number"), 8220, 5280, 1860);
    controls::setColours(abbe, QColor(224, 224, 224));
    label(client, QStringLiteral("Label7"), QStringLiteral("- Vd -"), 8175, 5640, 900);
    Label8 = valueLabel(client, "Label8", 9105, 5625, QColor(255, 255, 192));
    label(client, QStringLiteral("Label9"), QStringLiteral("- Ve -"), 8205, 5880, 900);
    Label10 = valueLabel(client, "Label10", 9105, 5880, QColor(192, 255, 192));

    QLabel* partial = boldLabel(
        client, "Label33", QStringLiteral("Relative Partial Dispersion (Nx-Ny)/(Nf-Nc)"), 10440, 5280, 4125);
    controls::setColours(partial, QColor(224, 224, 224));
    label(client, QStringLiteral("Label28"), QStringLiteral("P e,c"), 10560, 5640, 800);
    Label30 = valueLabel(client, "Label30", 11400, 5625, QColor(255, 224, 192));
    label(client, QStringLiteral("Label32"), QStringLiteral("P g,e"), 12420, 5655, 760);
    Label31 = valueLabel(client, "Label31", 13200, 5625, QColor(255, 192, 255));
    label(client, QStringLiteral("Label29"), QStringLiteral("P f,e"), 10560, 5880, 800);
    Label27 = valueLabel(client, "Label27", 11400, 5880, QColor(192, 255, 255));
    label(client, QStringLiteral("Label35"), QStringLiteral("P g,f"), 12390, 5880, 790);
    Label36 = valueLabel(client, "Label36", 13200, 5880, QColor(255, 128, 255));

    boldLabel(client, "Label12", QStringLiteral("TCE (Microns/C°degree/meter)"), 7800, 6480, 3600);
    LblExpansion = boldLabel(client, "LblExpansion", QString(), 8400, 6840, 1500);
    boldLabel(client, "Label38", QStringLiteral("Density (g./cubic cm)"), 11640, 6480, 2400);
    LblDensity = boldLabel(client, "LblDensity", QString(), 12000, 6840, 1500);
}

void FrmGlassData::ShowGlassSheet(const CatalogTable& catalog, const std::string& glassName) {
    GlassDataSheet sheet;
    // Only OrvexError is caught; any other exception propagates with the sheet left as it was.
    try {
        sheet = computeGlassDataSheet(catalog, glassName, m_environment);
    } catch (const OrvexError& error) {
        clearSheet();
        platform::msgBox(QString::fromStdString(error.what()), platform::MsgButtons::Ok,
                         platform::MsgIcon::Exclamation, QString(), this);
        return;
    }
    showSheet(sheet, catalog);
}

void FrmGlassData::showSheet(const GlassDataSheet& sheet, const CatalogTable& catalog) {
    const auto& lines = spectralLines();
    for (int k = 0; k < 16; ++k) {
        LblInd[k]->setText(text(numtext::generalText(sheet.lineIndices[k], false)));
        Label16[k]->setText(text(std::string(lines[k].wavelengthText)));
    }
    Label8->setText(text(numtext::fixedText(sheet.Vd, 2)));
    Label10->setText(text(numtext::fixedText(sheet.Ve, 2)));
    Label27->setText(text(numtext::fixedText(sheet.PFe, 6)));
    Label30->setText(text(numtext::fixedText(sheet.PeC, 6)));
    Label31->setText(text(numtext::fixedText(sheet.Pge, 6)));
    Label36->setText(text(numtext::fixedText(sheet.PgF, 6)));

    // DrawIndexPlotFrame clears the box, so it must come before the title and curve; the title at
    // (0.21, 2.2) sits at the top-left of the plot's coordinates.
    DrawIndexPlotFrame();
    Picture1->setForeColor(kBlack);
    Picture1->setCurrentX(0.21);
    Picture1->setCurrentY(2.2);
    Picture1->print(text(dataSheetTitle(catalog.word) + sheet.glassName));

    // TCE is multiplied by 1e6 for the microns-per-metre unit in the caption: 7.1e-6 shows as
    // 7.10. Without thermal data both boxes are left empty.
    LblExpansion->setText(sheet.hasThermalData ? text(numtext::fixedText(sheet.TCE * 1000000, 2))
                                               : QString());
    LblDensity->setText(sheet.hasThermalData ? text(numtext::fixedText(sheet.Density, 2)) : QString());

    Picture1->setDrawWidth(2);
    // The first point only sets the current position, so its lineTo draws nothing visible; each
    // later point joins the previous one. An empty curve draws nothing.
    bool first = true;
    for (const IndexCurvePoint& point : sheet.curve) {
        if (first) {
            Picture1->setCurrentX(point.wavelengthUm);
            Picture1->setCurrentY(point.index);
            first = false;
        }
        Picture1->lineTo(point.wavelengthUm, point.index, kCurve);
    }
    // Back to width 1 so later drawing is thin again.
    Picture1->setDrawWidth(1);
}

void FrmGlassData::clearSheet() {
    // The value boxes and index column are emptied and the plot redrawn without title or curve;
    // the wavelength column keeps its texts.
    for (QLabel* value : {Label8, Label10, Label27, Label30, Label31, Label36, LblExpansion, LblDensity})
        value->clear();
    for (QLabel* index : LblInd)
        index->clear();
    DrawIndexPlotFrame();
}

void FrmGlassData::DrawIndexPlotFrame() {
    // The box is cleared before the scale is set. The scale runs x from 0.2 µm at the left to 2.1
    // at the right and y from 2.2 at the top to 1.25 at the bottom, so higher indices plot higher.
    Picture1->cls();
    Picture1->scale(0.2, 2.2, 2.1, 1.25);
    Picture1->line(0.3, 1.3, 2.0, 1.3, kBlack);
    // Horizontal grid at indices 1.4 to 2.1: i from 0 to 7 gives 1.4 + 0.1·7 = 2.1, above the
    // black axis at 1.3.
    for (int i = 0; i < 8; ++i) {
        const double n = 1.4 + 0.1 * i;
        Picture1->line(0.3, n, 2.0, n, kGrid);
    }
    Picture1->line(0.3, 1.3, 0.3, 2.1, kBlack);
    // Vertical grid from 0.4 to 2.0 µm: i from 0 to 16 gives 0.4 + 0.1·16 = 2.0, right of the
    // black axis at 0.3.
    for (int i = 0; i < 17; ++i) {
        const double x = 0.4 + 0.1 * i;
        Picture1->line(x, 1.3, x, 2.1, kGrid);
    }

    struct Tick {
        const char* text;
        double x;
        double y;
    };
    // Index labels are printed at x = 0.2, 0.03 above their grid lines; wavelength labels are
    // printed along y = 1.3, at or a little left of their grid lines.
    static constexpr Tick kTicks[] = {
        {"W.L.", 2.0, 1.35}, {"2.1", 0.2, 2.13}, {"2.0", 0.2, 2.03}, {"1.9", 0.2, 1.93}, {"1.8", 0.2, 1.83},
        {"1.7", 0.2, 1.73},  {"1.6", 0.2, 1.63}, {"1.5", 0.2, 1.53}, {"1.4", 0.2, 1.43}, {"1.3", 0.2, 1.33},
        {"2.0", 2.0, 1.3},   {"1.8", 1.77, 1.3}, {"1.6", 1.57, 1.3}, {"1.4", 1.36, 1.3}, {"1.2", 1.16, 1.3},
        {"1.0", 0.96, 1.3},  {"0.8", 0.76, 1.3}, {"0.6", 0.56, 1.3}, {"0.4", 0.36, 1.3}, {"0.3", 0.25, 1.3},
    };
    for (const Tick& tick : kTicks) {
        Picture1->setCurrentX(tick.x);
        Picture1->setCurrentY(tick.y);
        Picture1->print(QString::fromLatin1(tick.text));
    }
}

} // namespace orvex::glass
