/*
 * Builds the controls every coating analysis window shares and keeps them in step with the design.
 * followDesign rebuilds the coating grid and surface list whenever the lens's surface count
 * changes, carrying the coatings of remaining surfaces over. An UPDATE body runs through
 * runUpdate, which calls followDesign first and turns thrown coating, glass and other errors into
 * message boxes. Inside a body, loadCoatingsForUpdate fills m_coated and m_tables, which
 * chosenLayers then reads, so the load must come before any layer lookup. drawPlotFrame clears the
 * picture and sets its scale, and drawCurves draws in that scale, so the frame must be drawn
 * first.
 */
#include "coating/windows/CoatingPlotWindow.h"

#include "coating/windows/CoatingGrid.h"
#include "coating/windows/CoatingPlotAxes.h"
#include "base/Errors.h"
#include "base/NumberText.h"
#include "platform/CellEditor.h"
#include "platform/Dialogs.h"
#include "platform/FlexGrid.h"
#include "platform/PictureBox.h"
#include "platform/Twips.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>

#include <algorithm>
#include <cmath>

namespace orvex::coating {

namespace {

// One colour per SurfaceRT field. The legend draws its sample lines in the same colours so each
// curve matches its legend row.
const QColor kTransS(255, 0, 0);
const QColor kTransP(0, 255, 0);
const QColor kTransUnpol(0, 0, 0);
const QColor kReflS(0, 0, 255);
const QColor kReflP(0, 255, 255);
const QColor kReflUnpol(180, 180, 180);

// Layout rectangles are given in twips. This converts each of the four numbers for the controls
// placed directly with setGeometry.
QRect pixels(QRect twips) {
    using platform::twipsToPixels;
    return {twipsToPixels(twips.x()), twipsToPixels(twips.y()), twipsToPixels(twips.width()),
            twipsToPixels(twips.height())};
}

// Plot list indices follow ComboPlot's item order: 0 is transmission, 1 is reflection, 2 is both.
bool showsTransmission(int plot) {
    return plot == 0 || plot == 2;
}

bool showsReflection(int plot) {
    return plot == 1 || plot == 2;
}

} // namespace

CoatingPlotWindow::CoatingPlotWindow(const QString& name, const QString& caption, Workspace& ws,
                                     CoatingData& coatings, std::string programFolder, const Layout& layout,
                                     QWidget* parent)
    : GlassPlotWindow(name, caption, 14000, 8000, 3, Menus{QStringLiteral("&Save as bmp file"), true},
                      parent),
      m_ws(ws), m_coatings(coatings), m_programFolder(std::move(programFolder)),
      m_tables(std::make_unique<MaterialTables>()) {
    MSFlexGrid2 = new platform::FlexGrid(this);
    MSFlexGrid2->setObjectName(QStringLiteral("MSFlexGrid2"));
    MSFlexGrid2->setGeometry(pixels(layout.grid));
    // The chooser keeps the layout's rest position but a fixed height of 315 twips. It stays
    // hidden until a COATING cell is clicked.
    ComboCOAT = addList(QStringLiteral("ComboCOAT"), QRect(layout.chooserRest.x(), layout.chooserRest.y(),
                                                           layout.chooserRest.width(), 315));
    ComboCOAT->hide();
    addLabel(QStringLiteral("Label1"), QStringLiteral("SURFACE"), layout.surfaceLabel);
    ComboSURF = addList(QStringLiteral("ComboSURF"), layout.surfaceList);
    ComboPlot = addList(QStringLiteral("ComboPlot"), layout.plotList);
    ComboPlot->addItems({QStringLiteral("Plot Transmission"), QStringLiteral("Plot Reflection"),
                         QStringLiteral("Plot Transmission+ Reflection")});
    ComboPlot->setCurrentIndex(0);
    Command1 = addButton(QStringLiteral("Command1"), QStringLiteral("UPDATE"), layout.update);

    SSTab1 = new QTabWidget(this);
    SSTab1->setObjectName(QStringLiteral("SSTab1"));
    SSTab1->setGeometry(pixels(layout.tabs));
    // The picture fills the tab page from its origin, taking the tab area's size.
    Picture1 = addPicture(QStringLiteral("Picture1"), QRect(0, 0, layout.tabs.width(), layout.tabs.height()));
    SSTab1->addTab(Picture1, QStringLiteral("GRAPH"));
    Text3 = new QPlainTextEdit;
    Text3->setObjectName(QStringLiteral("Text3"));
    Text3->setLineWrapMode(QPlainTextEdit::NoWrap);
    QFont fixed(QStringLiteral("Courier New"));
    fixed.setStyleHint(QFont::Monospace);
    fixed.setPointSize(8);
    Text3->setFont(fixed);
    SSTab1->addTab(Text3, QStringLiteral("TEXT"));

    // The intensity limits default to 0 and 1, the whole fraction range. Made as entry boxes, they
    // get the key filter.
    Text5 = addEntryBox(QStringLiteral("Text5"), QStringLiteral("1"), layout.upperIntensity);
    Text4 = addEntryBox(QStringLiteral("Text4"), QStringLiteral("0"), layout.lowerIntensity);

    connect(MSFlexGrid2, &platform::FlexGrid::clicked, this, &CoatingPlotWindow::MSFlexGrid2_Click);
    connect(MSFlexGrid2, &platform::FlexGrid::scrolled, this, &CoatingPlotWindow::MSFlexGrid2_Scroll);
    connect(ComboCOAT, &QComboBox::activated, this, &CoatingPlotWindow::ComboCOAT_Click);
    // m_gridSurfaces starts at -1, so this first call always builds the grid and lists, even for a
    // design with no surfaces.
    followDesign();
}

QLineEdit* CoatingPlotWindow::addEntryBox(const QString& name, const QString& text, QRect twips) {
    QLineEdit* box = addTextBox(name, text, twips);
    box->installEventFilter(this);
    m_entryBoxes.push_back(box);
    return box;
}

double CoatingPlotWindow::entryValue(const QLineEdit* box) {
    return numtext::readNumber(box->text().toStdString());
}

void CoatingPlotWindow::message(const std::string& text) {
    platform::msgBox(QString::fromStdString(text), platform::MsgButtons::Ok, platform::MsgIcon::None,
                     QString(), this);
}

void CoatingPlotWindow::followDesign() {
    // The surface count is clamped to 0..100, so a larger count shows only 100 rows. Nothing is
    // rebuilt while the clamped count equals the one last built, so coatings chosen in the grid
    // survive repeated activations.
    const int n = std::clamp<int>(m_ws.lens.SurfaceCount, 0, 100);
    if (n == m_gridSurfaces)
        return;
    buildCoatingGrid();
    // The chosen surface is kept by its text. With surface 3 chosen, shrinking from 5 to 4
    // surfaces keeps 3, while shrinking to 2 falls back to the first entry.
    const QString chosen = ComboSURF->currentText();
    ComboSURF->clear();
    for (int s = 1; s <= n; ++s)
        ComboSURF->addItem(QString::number(s));
    const int keep = ComboSURF->findText(chosen);
    ComboSURF->setCurrentIndex(keep >= 0 ? keep : 0);
    fillCoatingList();
    // Recorded last, so buildCoatingGrid above still sees the previous count and can tell whether
    // an earlier grid exists.
    m_gridSurfaces = n;
}

void CoatingPlotWindow::buildCoatingGrid() {
    const GridModel& grid = MSFlexGrid2->model();
    const int n = std::clamp<int>(m_ws.lens.SurfaceCount, 0, 100);
    std::vector<std::string> kept;
    // Coatings carry over only when a grid was built before and only for rows present in both.
    // Going from 6 to 4 surfaces keeps rows 1..4; going from 4 to 6 keeps rows 1..4 and leaves
    // rows 5 and 6 to the defaults.
    for (int s = 1; s < grid.rows() && m_gridSurfaces > 0 && s <= n; ++s)
        kept.push_back(grid.text(s, 1));
    // Hidden first so the chooser cannot be left floating over a row the rebuild removes.
    ComboCOAT->hide();
    coating::buildCoatingGrid(*MSFlexGrid2, m_ws.lens, kept);
}

void CoatingPlotWindow::fillCoatingList() {
    fillCoatingChooser(*ComboCOAT, m_programFolder);
}

void CoatingPlotWindow::MSFlexGrid2_Click() {
    showCoatingChooser(*MSFlexGrid2, *ComboCOAT);
}

// Scrolling moves the cell under the chooser, so the chooser is hidden rather than left over
// another row.
void CoatingPlotWindow::MSFlexGrid2_Scroll() {
    ComboCOAT->hide();
}

void CoatingPlotWindow::ComboCOAT_Click() {
    takeCoatingChoice(*MSFlexGrid2, *ComboCOAT);
}

// followDesign runs before the body so the grid and the surface list match the present design. The
// two specific catches must precede the std::exception one, which would otherwise take them if
// they derive from it. Exceptions not derived from std::exception are not caught here.
void CoatingPlotWindow::runUpdate(const std::function<void()>& body) {
    try {
        followDesign();
        body();
    } catch (const CoatingFileError& error) {
        platform::msgBox(QString::fromStdString(error.what()), platform::MsgButtons::Ok,
                         platform::MsgIcon::None, QString(), this);
    } catch (const GlassNotFoundError& error) {
        platform::msgBox(QString::fromStdString(error.what()), platform::MsgButtons::Ok,
                         platform::MsgIcon::None, QString(), this);
    } catch (const std::exception&) {
        platform::msgBox(QStringLiteral("ERROR !!"), platform::MsgButtons::Ok, platform::MsgIcon::None,
                         QString(), this);
    }
}

void CoatingPlotWindow::loadCoatingsForUpdate() {
    // Uses the count the grid was built with, so the entries read match the grid's rows.
    const int n = m_gridSurfaces;
    if (hasDirectMedium(m_ws.frmdati.MSFlexGrid1, n))
        platform::msgBox(QString::fromLatin1(kDirectMediaNotice.data(), qsizetype(kDirectMediaNotice.size())),
                         platform::MsgButtons::Ok, platform::MsgIcon::None, QString(), this);
    const std::vector<std::string> entries = coatingEntries(*MSFlexGrid2, n);
    CoatingSources sources(m_programFolder);
    // Fills m_coated and m_tables, which chosenLayers reads afterwards.
    LoadSurfaceCoatings(entries, sources, m_coatings, m_coated, *m_tables);
}

int CoatingPlotWindow::chosenSurface() const {
    // The list text is read as a number and rounded half to even; anything outside
    // 1..m_gridSurfaces throws.
    const long s = numtext::roundHalfEven(numtext::readNumber(ComboSURF->currentText().toStdString()));
    if (s < 1 || s > m_gridSurfaces)
        throw OrvexError("No such surface");
    return static_cast<int>(s);
}

std::vector<FilmLayer> CoatingPlotWindow::chosenLayers(int surface, double wavelengthUm) const {
    // m_coated is indexed by surface number. An uncoated surface gives an empty layer stack.
    if (!m_coated[surface])
        return {};
    return layerStackAt(m_coatings, *m_tables, surface, wavelengthUm);
}

void CoatingPlotWindow::drawPlotFrame(const PlotFrame& f, const Legend& legend) {
    // The margins are a tenth of each span. For intensities 0..1, mI is 0.1, so the scale runs
    // from 1.1 at the top to -0.1 at the bottom, leaving room for the legend above the box and the
    // labels below it.
    const float dA = f.xMax - f.xMin;
    const float dI = f.iMax - f.iMin;
    const float mA = dA * 0.1f;
    const float mI = dI * 0.1f;
    platform::PictureBox* pic = Picture1;
    pic->cls();
    pic->scale(f.xMin - mA, f.iMax + mI, f.xMax + mA, f.iMin - mI);
    pic->setDrawWidth(1);
    QStringList xLabels;
    QStringList yLabels;
    for (int k = 0; k <= 10; ++k) {
        // Intensity labels always have two decimals; horizontal labels use f.xDecimals.
        yLabels << QString::fromStdString(numtext::fixedText(f.iMin + dI * k / 10.0, 2));
        xLabels << QString::fromStdString(numtext::fixedText(f.xMin + dA * k / 10.0, f.xDecimals));
    }
    drawIntensityAxes(*pic, f.xMin, f.xMax, f.iMin, f.iMax, mA, mI, xLabels, yLabels);
    printAtPoint(*pic, f.xMin - mA, f.iMax + 0.75 * mI, QStringLiteral("INTENSITY"));

    const int plot = ComboPlot->currentIndex();
    // Legend rows sit in the top margin: texts at iMax + mI, + 0.7 mI and + 0.4 mI, and sample
    // lines at + 0.8, + 0.5 and + 0.2 mI, each just below its text's top.
    auto legendGroup = [&](const QString& title, double titleX, double textX, double lineFrom, double lineTo,
                           const QColor& s, const QColor& p, const QColor& u) {
        pic->setDrawWidth(1);
        printAtPoint(*pic, titleX, f.iMax + 0.75 * mI, title);
        printAtPoint(*pic, textX, f.iMax + mI, legend.s);
        printAtPoint(*pic, textX, f.iMax + 0.7 * mI, legend.p);
        printAtPoint(*pic, textX, f.iMax + 0.4 * mI, legend.unpolarized);
        pic->setDrawWidth(2);
        pic->line(lineFrom, f.iMax + 0.8 * mI, lineTo, f.iMax + 0.8 * mI, s);
        pic->line(lineFrom, f.iMax + 0.5 * mI, lineTo, f.iMax + 0.5 * mI, p);
        pic->line(lineFrom, f.iMax + 0.2 * mI, lineTo, f.iMax + 0.2 * mI, u);
    };
    // The transmission legend uses the left part of the width and the reflection legend the right
    // part, so both fit when plot index 2 shows them together.
    if (showsTransmission(plot))
        legendGroup(QStringLiteral("TRANSMISSION"), f.xMin + 0.1 * dA, f.xMin + 0.3 * dA, f.xMin + 0.4 * dA,
                    f.xMin + 0.5 * dA, kTransS, kTransP, kTransUnpol);
    if (showsReflection(plot))
        legendGroup(QStringLiteral("REFLECTION"), f.xMin + 0.6 * dA, f.xMin + 0.8 * dA, f.xMin + 0.9 * dA,
                    f.xMin + 0.99 * dA, kReflS, kReflP, kReflUnpol);
}

void CoatingPlotWindow::drawCurves(const PlotFrame& f, std::span<const double> xs,
                                   std::span<const SurfaceRT> values) {
    platform::PictureBox* pic = Picture1;
    pic->setDrawWidth(2);
    auto curve = [&](double SurfaceRT::*field, const QColor& colour) {
        // A segment is drawn only when both ends lie strictly inside (iMin, iMax). A value on a
        // limit or beyond it drops the segments on both sides, so curves are broken there rather
        // than clipped.
        auto inside = [&](double v) { return v > f.iMin && v < f.iMax; };
        // Pairs run over the shorter of xs and values, so extra entries in either are ignored.
        for (std::size_t i = 1; i < xs.size() && i < values.size(); ++i) {
            const double a = values[i - 1].*field;
            const double b = values[i].*field;
            if (inside(a) && inside(b))
                pic->line(xs[i - 1], a, xs[i], b, colour);
        }
    };
    const int plot = ComboPlot->currentIndex();
    if (showsTransmission(plot)) {
        curve(&SurfaceRT::TransS, kTransS);
        curve(&SurfaceRT::TransP, kTransP);
        curve(&SurfaceRT::TransUnpol, kTransUnpol);
        pic->update();
    }
    if (showsReflection(plot)) {
        curve(&SurfaceRT::ReflS, kReflS);
        curve(&SurfaceRT::ReflP, kReflP);
        curve(&SurfaceRT::ReflUnpol, kReflUnpol);
        pic->update();
    }
}

bool CoatingPlotWindow::event(QEvent* event) {
    // Inside the frame the sub-window says when the window becomes active.
    if (event->type() == QEvent::WindowActivate && isWindow())
        Form_Activate();
    // A window placed in an MDI frame learns of activation through the sub-window's
    // aboutToActivate. UniqueConnection stops repeated reparenting from connecting twice, which
    // would run Form_Activate more than once per activation.
    if (event->type() == QEvent::ParentChange) {
        if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget()))
            connect(sub, &QMdiSubWindow::aboutToActivate, this, &CoatingPlotWindow::subWindowActivated,
                    Qt::UniqueConnection);
    }
    return GlassPlotWindow::event(event);
}

bool CoatingPlotWindow::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress &&
        std::find(m_entryBoxes.begin(), m_entryBoxes.end(), watched) != m_entryBoxes.end()) {
        const QString text = static_cast<QKeyEvent*>(event)->text();
        const QChar c = text.isEmpty() ? QChar() : text.front();
        // Only key presses in the registered entry boxes are checked. Control characters and keys
        // with empty text (code 0) pass. Any other character failing the number test is swallowed
        // after the message, so it never reaches the box.
        if (c.unicode() >= 32 && !platform::CellEditor::numericKey(c)) {
            platform::msgBox(QStringLiteral(" Invalid entry !"), platform::MsgButtons::Ok,
                             platform::MsgIcon::None, QString(), this);
            return true;
        }
    }
    return GlassPlotWindow::eventFilter(watched, event);
}

} // namespace orvex::coating
