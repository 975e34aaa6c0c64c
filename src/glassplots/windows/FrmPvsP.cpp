/*
 * Plots the P-P diagram, with each glass of the ticked catalogs as a dot at two relative partial
 * dispersions whose wavelength pairs come from the four combo boxes. The constructor fills
 * m_values from zeroPvsPValues for every catalog row and derives m_points from them, so each row
 * has a point table before any UPDATE. Command1_Click recomputes the ticked rows, fits the view to
 * their combined extent and replots. A left press zooms the current view, and a right press and
 * drag moves the reference line m_line. placeLine turns m_line into Line1's pixel ends after each
 * change of view.
 */
#include "glassplots/windows/FrmPvsP.h"

#include "base/NumberText.h"
#include "glassplots/MapCatalogs.h"
#include "platform/ColorRef.h"
#include "platform/LineControl.h"
#include "platform/PictureBox.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>

#include <cmath>

namespace orvex::glassplots {

namespace {

// Background of the glass and Abbe read-out labels.
const QColor kLightYellow(255, 255, 192);

// Builds the QString from the view's length, so the view need not end in a null character.
QString text(std::string_view s) {
    return QString::fromUtf8(s.data(), qsizetype(s.size()));
}

// Parses the number at the start of the box's text, then narrows it to float.
float wavelengthIn(const QComboBox* box) {
    return numtext::toSingle(numtext::readNumber(box->currentText().toStdString()));
}

} // namespace

FrmPvsP::FrmPvsP(const glass::GlassRegisters& environment, QWidget* parent)
    : CatalogPlotWindow(
          QString::fromLatin1(Name),
          QStringLiteral("P - P diagram (Relative Partial Dispersion versus Relative Partial Dispersion)"),
          11000, 8300, 2, Menus{QStringLiteral("&Save as bmp file"), false, QStringLiteral("&Windows")},
          parent),
      m_environment(environment) {
    // Every row gets zero values and their points, ticked or not, so m_values, m_points and the
    // catalog table share one row index.
    const MapCatalogRows& rows = pvsPCatalogs();
    for (std::size_t r = 0; r < rows.size(); ++r) {
        m_values[r] = zeroPvsPValues(*rows[r].catalog);
        m_points[r] = pvsPPoints(m_values[r]);
    }

    buildCatalogFrame(rows, QRect(195, 720, 1335, 3855), QRect(120, 360, 1095, 255), 360,
                      QStringLiteral("UPDATE P-P plot"), QRect(120, 3120, 1095, 615));

    addLabel(QStringLiteral("Label3"), QStringLiteral("P"), QRect(1800, 360, 375, 255));
    ComboPX1 = addList(QStringLiteral("ComboPX1"), QRect(2280, 360, 1215, 315), true);
    ComboPY1 = addList(QStringLiteral("ComboPY1"), QRect(3480, 360, 1215, 315), true);
    QLabel* hint = addLabel(QStringLiteral("Label9"),
                            QStringLiteral("Zoom:Left mouse click      Line:Right mouse(press and drag) "),
                            QRect(8040, 120, 2475, 495));
    hint->setWordWrap(true);
    // The designed places leave these two captions little room.
    for (QWidget* tight : {static_cast<QWidget*>(hint), static_cast<QWidget*>(Command1)}) {
        QFont narrow = tight->font();
        narrow.setPointSizeF(7);
        tight->setFont(narrow);
    }
    Picture1 = addPicture(QStringLiteral("Picture1"), QRect(1800, 720, 8775, 6600));
    // Line1 is a child of Picture1 and stays hidden until a right press.
    Line1 = new platform::LineControl(Picture1);
    Line1->setObjectName(QStringLiteral("Line1"));
    Line1->hide();
    addLabel(QStringLiteral("Label4"), QStringLiteral("P"), QRect(7800, 7320, 375, 255));
    ComboPX2 = addList(QStringLiteral("ComboPX2"), QRect(8160, 7320, 1215, 315), true);
    ComboPY2 = addList(QStringLiteral("ComboPY2"), QRect(9360, 7320, 1215, 315), true);

    addLabel(QStringLiteral("Label6"), QStringLiteral("X :"), QRect(120, 4920, 495, 255));
    Label8 = addLabel(QStringLiteral("Label8"), QString(), QRect(720, 4920, 855, 255));
    addLabel(QStringLiteral("Label7"), QStringLiteral("Y :"), QRect(120, 5160, 495, 255));
    Label10 = addLabel(QStringLiteral("Label10"), QString(), QRect(720, 5160, 855, 255));
    Label1 = addLabel(QStringLiteral("Label1"), QString(), QRect(120, 5640, 1575, 495));
    Label2 = addLabel(QStringLiteral("Label2"), QString(), QRect(120, 6360, 1575, 495));
    for (QLabel* readout : {Label1, Label2}) {
        readout->setAutoFillBackground(true);
        QPalette palette = readout->palette();
        palette.setColor(QPalette::Window, kLightYellow);
        readout->setPalette(palette);
        readout->setWordWrap(true);
    }

    // Each entry is an index into kPvsPWavelengthTexts. Every box gets the full list first, and
    // then its own default is selected.
    const std::pair<QComboBox*, int> defaults[] = {{ComboPX1, kPvsPDefaultPX1},
                                                   {ComboPY1, kPvsPDefaultPY1},
                                                   {ComboPX2, kPvsPDefaultPX2},
                                                   {ComboPY2, kPvsPDefaultPY2}};
    for (const auto& [box, entry] : defaults) {
        for (std::string_view wavelength : kPvsPWavelengthTexts)
            box->addItem(text(wavelength));
        box->setCurrentIndex(entry);
    }
}

PvsPWavelengths FrmPvsP::wavelengths() const {
    // The order PX1, PY1, PX2, PY2 fills PvsPWavelengths in its member order.
    return {wavelengthIn(ComboPX1), wavelengthIn(ComboPY1), wavelengthIn(ComboPX2), wavelengthIn(ComboPY2)};
}

void FrmPvsP::Command1_Click() {
    Picture1->cls();
    // The line is hidden because the new view would move its pixel ends.
    Line1->hide();
    Picture1->setDrawWidth(2);
    runCommand([this] {
        const MapCatalogRows& rows = pvsPCatalogs();
        const std::array<bool, 7> ticked = tickedCatalogs();
        const PvsPWavelengths pairs = wavelengths();
        // Results are gathered in locals first. m_values and m_points are replaced only after the
        // extent and view have been computed, so a throw part way leaves the previous plot data
        // whole. Unticked rows keep their old values.
        std::array<PvsPValues, 7> computed;
        // Starts default-constructed and is widened by each ticked row in turn.
        PvsPExtent extent;
        for (std::size_t r = 0; r < rows.size(); ++r)
            if (ticked[r]) {
                computed[r] = computePvsPValues(*rows[r].catalog, pairs, m_environment);
                extendPvsPExtent(extent, computed[r]);
            }
        const PlotView view = pvsPFullView(extent);

        for (std::size_t r = 0; r < rows.size(); ++r)
            if (ticked[r]) {
                m_values[r] = std::move(computed[r]);
                m_points[r] = pvsPPoints(m_values[r]);
            }
        setView(Picture1, view);
        plotDots();
    });
}

// Redraws from the stored points, so a zoom replots without recomputing any dispersion. Only
// ticked rows are drawn.
void FrmPvsP::plotDots() {
    const MapCatalogRows& rows = pvsPCatalogs();
    const std::array<bool, 7> ticked = tickedCatalogs();
    for (std::size_t r = 0; r < rows.size(); ++r) {
        if (!ticked[r])
            continue;
        const QColor colour = platform::colorFromRef(rows[r].pointColour);
        for (const ReadoutPoint& point : m_points[r])
            Picture1->pset(point.x, point.y, colour);
    }
}

// Maps each end to pixels with toPixelX/Y and floors it, for example 10.7 to 10. It then adds the
// contents rect's top-left, say (1, 1), giving 11, so Line1 is placed in Picture1's widget
// coordinates.
void FrmPvsP::placeLine() {
    const QPoint origin = Picture1->contentsRect().topLeft();
    const auto at = [&](double x, double y) {
        return origin + QPoint(static_cast<int>(std::floor(Picture1->toPixelX(x))),
                               static_cast<int>(std::floor(Picture1->toPixelY(y))));
    };
    Line1->setLine(at(m_line.x1, m_line.y1), at(m_line.x2, m_line.y2));
}

void FrmPvsP::Picture1_MouseDown(Qt::MouseButton button, double x, double y) {
    if (button == Qt::LeftButton) {
        runCommand([&] {
            // The zoom is derived from the view now shown, so repeated clicks zoom further.
            const PlotView view = pvsPZoomView(viewOf(Picture1), x, y);
            setView(Picture1, view);
            Picture1->cls();
            plotDots();
            // The line keeps its diagram ends, so only its pixel position is recomputed for the
            // new view.
            placeLine();
        });
    } else if (button == Qt::RightButton) {
        // Both ends start at the press point. Only the second end follows the drag in
        // Picture1_MouseMove.
        m_line = {x, y, x, y};
        Line1->show();
        placeLine();
    }
}

void FrmPvsP::Picture1_MouseMove(Qt::MouseButtons buttons, double x, double y) {
    runCommand([&] {
        Label8->setText(text(numtext::fixedText(x, 5)));
        Label10->setText(text(numtext::fixedText(y, 5)));
        // Exact equality, so the end moves only while the right button alone is held.
        if (buttons == Qt::RightButton) {
            m_line.x2 = x;
            m_line.y2 = y;
            placeLine();
        }
        const PlotView view = viewOf(Picture1);
        // The hit tolerances come from the current view. Without a hit, Label1 and Label2 keep the
        // last glass shown.
        if (const auto hit = findMapHit(m_points, tickedCatalogs(), x, y, pvsPHitX(view), pvsPHitY(view))) {
            Label1->setText(text(readoutGlassText(pvsPCatalogs(), *hit)));
            const float ve =
                m_values[static_cast<std::size_t>(hit->row)].Ve[static_cast<std::size_t>(hit->position - 1)];
            Label2->setText(QStringLiteral("Abbe(Ve): ") + text(numtext::fixedText(ve, 2)));
        }
    });
}

// Leaving the picture clears only the coordinates. The glass read-outs stay.
void FrmPvsP::Form_MouseMove() {
    Label8->clear();
    Label10->clear();
}

} // namespace orvex::glassplots
