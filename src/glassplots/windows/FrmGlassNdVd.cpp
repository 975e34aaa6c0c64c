/*
 * Runs the Nd-Vd map window. It builds the map controls and four limit boxes for the Abbe number
 * and the index. UPDATE plots every glass of each ticked catalog as a point at (Vd, nd) in its
 * row's colour within the typed limits. It also stores, per glass, the point ndVdReadoutPoint
 * gives in m_readout. Pressing on the picture zooms about that point and writes each glass's name
 * beside its point. Both paths take the glasses from lookUpTickedCatalogs(false), indexed by the
 * same catalog rows as glassMapCatalogs.
 */
#include "glassplots/windows/FrmGlassNdVd.h"

#include "base/NumberText.h"
#include "platform/ColorRef.h"
#include "platform/PictureBox.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace orvex::glassplots {

namespace {

const QColor kBlack(0, 0, 0);
// SCHOTT's names are written darker than its points, so that they read on the blue.
const QColor kSchottNames(0, 0, 128);

double numberIn(const QLineEdit* box) {
    return numtext::readNumber(box->text().toStdString());
}

} // namespace

FrmGlassNdVd::FrmGlassNdVd(const glass::GlassRegisters& environment, QWidget* parent)
    : GlassMapWindow(QString::fromLatin1(Name), QStringLiteral("Nd-Vd Diagram"), 12850, 8000,
                     Menus{QStringLiteral("&Save as bmp file"), false, QStringLiteral("&Window")},
                     environment, kNdVdHitVd, kNdVdHitNd, parent) {
    buildMapControls(QRect(1800, 480, 10860, 6960), 4900);
    Command1->setText(QStringLiteral("UPDATE Nd/Vd"));
    addLabel(QStringLiteral("Label3"), QStringLiteral("Zoom:Left mouse button"), QRect(1800, 120, 2200, 255));
    addLabel(QStringLiteral("Label4"), QStringLiteral("Vd = (Nd-1)/(Nf-Nc)"), QRect(120, 4080, 1600, 255));

    struct LimitBox {
        const char* label;
        const char* caption;
        const char* box;
        const char* text;
    };
    static constexpr LimitBox kLimits[] = {{"Label8", "Max Abbe (Vd)", "Text1", "100"},
                                           {"Label9", "Min Abbe (Vd)", "Text2", "0"},
                                           {"Label10", "Max Index (Nd)", "Text3", "2.5"},
                                           {"Label11", "Min Index (Nd)", "Text4", " 1.15"}};
    QLineEdit* boxes[4] = {};
    // The limit rows are 660 twips apart from 4560: the fourth label lies at 6540 and its box 255
    // twips lower, at 6795.
    for (int i = 0; i < 4; ++i) {
        const int top = 4560 + 660 * i;
        addLabel(QString::fromLatin1(kLimits[i].label), QString::fromLatin1(kLimits[i].caption),
                 QRect(120, top, 1600, 255));
        boxes[i] = addTextBox(QString::fromLatin1(kLimits[i].box), QString::fromLatin1(kLimits[i].text),
                              QRect(120, top + 255, 975, 300));
    }
    // In kLimits order: Text1 is the largest Vd, Text2 the smallest Vd, Text3 the largest nd and
    // Text4 the smallest nd.
    Text1 = boxes[0];
    Text2 = boxes[1];
    Text3 = boxes[2];
    Text4 = boxes[3];
}

NdVdLimits FrmGlassNdVd::limits() const {
    return {numberIn(Text1), numberIn(Text2), numberIn(Text3), numberIn(Text4)};
}

void FrmGlassNdVd::Command1_Click() {
    // The picture and the three labels are cleared before runCommand, so a throw inside it leaves
    // them empty.
    Picture1->cls();
    Label1->clear();
    Label2->clear();
    Label5->clear();
    runCommand([this] {
        const NdVdLimits bounds = limits();
        const PlotView view = ndVdView(bounds);
        const auto glasses = lookUpTickedCatalogs(false);

        setView(Picture1, view);
        Label6->setText(QStringLiteral("Vd"));
        Label7->setText(QStringLiteral("Nd"));
        Picture1->setDrawWidth(1);
        Picture1->setForeColor(kBlack);
        drawGrid(Picture1, ndVdGrid(bounds));

        // Points are set at width 4 after the grid is drawn at width 1.
        Picture1->setDrawWidth(4);
        const MapCatalogRows& rows = glassMapCatalogs();
        for (std::size_t r = 0; r < rows.size(); ++r) {
            const QColor colour = platform::colorFromRef(rows[r].pointColour);
            for (std::size_t k = 0; k < glasses[r].size(); ++k) {
                Picture1->pset(glasses[r][k].Vd, glasses[r][k].nd, colour);
                // m_readout takes the same row and position as the glass just plotted.
                m_readout[r][k] = ndVdReadoutPoint(glasses[r][k]);
            }
        }
    });
}

// The zoomed view comes from the pressed point alone; the button is ignored. Unlike UPDATE, this
// neither clears the labels nor refills m_readout.
void FrmGlassNdVd::Picture1_MouseDown(Qt::MouseButton, double x, double y) {
    Picture1->cls();
    runCommand([&] {
        const PlotView view = ndVdZoomView(x, y);
        const auto glasses = lookUpTickedCatalogs(false);

        setView(Picture1, view);
        Picture1->setDrawWidth(1);
        // The grid's numbers come out in the colour the last names were written in.
        drawGrid(Picture1, ndVdZoomGrid());
        Picture1->setDrawWidth(4);
        const MapCatalogRows& rows = glassMapCatalogs();
        for (std::size_t r = 0; r < rows.size(); ++r) {
            // An empty row is skipped before it can change the fore colour, so the grid's colour
            // comment above still holds for the last catalog that had glasses.
            if (glasses[r].empty())
                continue;
            const QColor colour = platform::colorFromRef(rows[r].pointColour);
            // Row 0's names are written in kSchottNames; every other row writes its names in its
            // point colour.
            Picture1->setForeColor(r == 0 ? kSchottNames : colour);
            for (const MapGlass& glass : glasses[r]) {
                Picture1->pset(glass.Vd, glass.nd, colour);
                printAt(Picture1, ndVdZoomName(glass), TextKind::GlassName);
            }
        }
    });
}

} // namespace orvex::glassplots
