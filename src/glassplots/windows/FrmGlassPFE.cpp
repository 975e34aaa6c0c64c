/*
 * Draws the relative partial dispersion map, with each glass of the ticked catalogs as a dot at
 * (Vd, Pfe) in its catalog's colour. UPDATE and a press on the picture both clear the picture and
 * three labels, look up the ticked catalogs, draw axes and grid through drawFrame, then plot the
 * dots and fill m_readout with one read-out point per glass. All of this runs inside runCommand.
 * The press differs only in taking its view from pfeZoomView around the pressed point, where
 * UPDATE uses the fixed pfeView.
 */
#include "glassplots/windows/FrmGlassPFE.h"

#include "platform/ColorRef.h"
#include "platform/PictureBox.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>

namespace orvex::glassplots {

FrmGlassPFE::FrmGlassPFE(const glass::GlassRegisters& environment, QWidget* parent)
    : GlassMapWindow(QString::fromLatin1(Name), QStringLiteral(" Relative Partial Dispersion Diagram"), 12000,
                     8000, Menus{QStringLiteral("&Save as bmp file"), false, QStringLiteral("&Windows")},
                     environment, kPfeHitVd, kPfeHitP, parent) {
    buildMapControls(QRect(1800, 480, 9960, 6960), 3300);
    Command1->setText(QStringLiteral("UPDATE Pfe/Vd"));
    // The check box keeps its window's own background colour and gets black text.
    paintCheckBox(CheckChengdu, CheckChengdu->palette().color(QPalette::Window), QColor(0, 0, 0));
    addLabel(QStringLiteral("Label4"), QStringLiteral("Zoom:Left mouse button"), QRect(1800, 120, 2200, 255));
    Label3 = addLabel(QStringLiteral("Label3"), QString(), QRect(11000, 200, 760, 255));
    Label8 = addLabel(QStringLiteral("Label8"), QString(), QRect(1800, 7470, 2400, 255));
    addLabel(QStringLiteral("Label9"), QStringLiteral("Abbe (Vd)"), QRect(6300, 7470, 1200, 255));
    Label8->setText(QStringLiteral("Pf,e = (Nf-Ne)/(Nf-Nc)"));
}

// Sets the picture's scale and titles the axes. The grid is drawn at width 1, and the width is
// then left at 3, so the dots plotted after the frame come out heavier than the grid lines.
void FrmGlassPFE::drawFrame(const PlotView& view) {
    setView(Picture1, view);
    Label6->setText(QStringLiteral("Vd"));
    Label7->setText(QStringLiteral("P f,e"));
    Label3->setText(QStringLiteral("P f,e"));
    Picture1->setDrawWidth(1);
    drawGrid(Picture1, pfeGrid());
    Picture1->setDrawWidth(3);
}

void FrmGlassPFE::Command1_Click() {
    Picture1->cls();
    Label1->clear();
    Label2->clear();
    Label5->clear();
    runCommand([this] {
        const auto glasses = lookUpTickedCatalogs(true);
        drawFrame(pfeView());
        const MapCatalogRows& rows = glassMapCatalogs();
        for (std::size_t r = 0; r < rows.size(); ++r) {
            const QColor colour = platform::colorFromRef(rows[r].pointColour);
            // glasses is indexed by the same row r as the catalog table, and k by the same
            // position as m_readout[r].
            for (std::size_t k = 0; k < glasses[r].size(); ++k) {
                Picture1->pset(glasses[r][k].Vd, glasses[r][k].Pfe, colour);
                m_readout[r][k] = pfeReadoutPoint(glasses[r][k]);
            }
        }
    });
}

void FrmGlassPFE::Picture1_MouseDown(Qt::MouseButton, double x, double y) {
    Picture1->cls();
    Label1->clear();
    Label2->clear();
    Label5->clear();
    // Captures by reference so that the pressed x and y reach pfeZoomView.
    runCommand([&] {
        const PlotView view = pfeZoomView(x, y);
        const auto glasses = lookUpTickedCatalogs(true);
        drawFrame(view);
        const MapCatalogRows& rows = glassMapCatalogs();
        for (std::size_t r = 0; r < rows.size(); ++r) {
            // Rows without glasses are skipped before setForeColor, so the fore colour left behind
            // is that of the last catalog that drew something.
            if (glasses[r].empty())
                continue;
            const QColor colour = platform::colorFromRef(rows[r].pointColour);
            // The grid of the next zoom is labelled in this colour.
            Picture1->setForeColor(colour);
            for (std::size_t k = 0; k < glasses[r].size(); ++k) {
                m_readout[r][k] = pfeReadoutPoint(glasses[r][k]);
                Picture1->pset(glasses[r][k].Vd, glasses[r][k].Pfe, colour);
            }
        }
    });
}

} // namespace orvex::glassplots
