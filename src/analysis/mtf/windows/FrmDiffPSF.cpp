/*
 * Builds the diffraction PSF window and drives it. The constructor lays out the controls.
 * runUpdate reads them into DiffractionPsfSettings, runs computeDiffractionPsfUpdate behind a
 * progress bar and keeps the result in m_result. DrawPsfMap then paints the flat map into
 * Picture2, and DrawPsfSurface paints the rotated surface into Picture1. Both draw methods read
 * m_result and return early while its map size is zero, which is the state before the first update
 * and after any failure. Mouse presses and releases on the two pictures arrive through
 * eventFilter: a press changes a zoom counter, and the matching release rescales that picture
 * around the click and redraws it.
 */
#include "analysis/mtf/windows/FrmDiffPSF.h"

#include "analysis/mtf/PsfPictures.h"
#include "analysis/mtf/windows/DiffractionControls.h"
#include "analysis/mtf/windows/DiffractionFrames.h"
#include "base/Errors.h"
#include "platform/Dialogs.h"
#include "platform/EventPump.h"
#include "platform/PictureBox.h"

#include <QComboBox>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QProgressBar>
#include <QRadioButton>
#include <QScrollBar>

#include <cstdint>
#include <span>

namespace orvex::mtf {

using namespace wavefront;

namespace {

QColor qColour(const Rgb& c) {
    return QColor(c.r, c.g, c.b);
}

// Every picture box here starts white; DrawPsfSurface later repaints Picture1's background from
// the Backcolor choice.
platform::PictureBox* picture(QWidget* parent, const char* name, int left, int top, int width, int height) {
    return twipsPicture(parent, QLatin1String(name), left, top, width, height, QColor(255, 255, 255));
}

// All three display combo boxes share one 1650 by 315 size; only their position differs.
QComboBox* list(QWidget* parent, const char* name, const QStringList& items, int left, int top) {
    auto* combo = new QComboBox(parent);
    combo->setObjectName(QLatin1String(name));
    combo->addItems(items);
    placeTwips(combo, left, top, 1650, 315);
    return combo;
}

// The rotation bars run from −90 to 90 and share one left edge and width. The value argument is
// the starting angle, for example 25 for the X bar.
QScrollBar* rotationBar(QWidget* parent, const char* name, int top, int value) {
    return twipsRotationBar(parent, name, -90, 90, value, 9800, top, 1050);
}

// Layout handed to ImageSurfaceEntries::build, whose result supplies the field combo, the BFL
// label and the Text1 and Text2 boxes that runUpdate parses.
const ImageSurfaceLayout kImageSurface{"Frame3",
                                       {3240, 60, 3000, 1740},
                                       {"Label29", "Label2", "Label1", "Label25"},
                                       "Field Selection",
                                       {1400, {220, 620, 960, 1320}, 1560, 1300, {180, 620, 940, 1300}},
                                       "Reference BFL",
                                       "Actual  B.F.L.",
                                       "Field Curv.Rad.",
                                       "Label3",
                                       ""};

} // namespace

FrmDiffPSF::FrmDiffPSF(Workspace& ws, AppState& app, QWidget* parent)
    : WavefrontFrame(kDiffPsfFrame, app, parent), m_ws(ws) {
    QWidget* c = client();
    wavelengths = WavelengthOptions::build(c, "Frame1", 60, 60, 1725, 2010, 240, 225, 9);
    Option_Poly =
        twipsOption(wavelengths.frame, "Option_Poly", QStringLiteral("Polychromatic"), 60, 1650, 1600, 255);

    gridOptions = SamplingGridOptions::build(c, 1860, 60, 1300, 1380, 280, 260);
    twipsLabel(c, "Label30", QStringLiteral("Enter pixel side in microns"), 1860, 1480, 1300, 600)
        ->setWordWrap(true);
    Text3 = twipsBox(c, "Text3", QStringLiteral("9"), 1860, 2080, 800, 285);

    const ImageSurfaceEntries surface = ImageSurfaceEntries::build(c, kImageSurface);
    ComboField = surface.ComboField;
    Label3 = surface.bfl;
    Text1 = surface.Text1;
    Text2 = surface.Text2;
    Label15 = twipsLabel(c, "Label15", QString(), 3240, 1860, 4600, 225);

    Command1 = new CaptionButton(QStringLiteral("Update PSF"), c);
    Command1->setObjectName(QStringLiteral("Command1"));
    placeTwips(Command1, 6360, 120, 1500, 540);
    Cmdautofocus = new CaptionButton(QStringLiteral("Auto-Focus   (Min.on-axis RMS)"), c);
    Cmdautofocus->setObjectName(QStringLiteral("Cmdautofocus"));
    placeTwips(Cmdautofocus, 6360, 780, 1500, 640);

    twipsLabel(c, "Label28", QStringLiteral("Show As"), 7980, 150, 850, 255);
    Combo1 = list(c, "Combo1", {"Grey Scale", "False Color"}, 8850, 120);
    twipsLabel(c, "Label31", QStringLiteral("Plot"), 7980, 560, 850, 255);
    Combo2 = list(c, "Combo2", {"Solid", "Transparent"}, 8850, 530);
    twipsLabel(c, "Label32", QStringLiteral("Backcolor"), 7980, 970, 850, 255);
    Combo3 = list(c, "Combo3", {"White", "Black"}, 8850, 940);
    QGroupBox* frame11 =
        twipsFrame(c, "Frame11", QStringLiteral("Normalize Peak Intensity to...."), 7980, 1340, 2900, 780);
    Option15 = twipsOption(frame11, "Option15", QStringLiteral("Unity"), 120, 240, 900, 255);
    Option16 = twipsOption(frame11, "Option16", QStringLiteral("Unaberrated PSF"), 120, 480, 2600, 255);
    // Unaberrated PSF starts checked, so the surface height is scaled by the Strehl value until
    // Unity is chosen.
    Option16->setChecked(true);

    twipsLabel(c, "Label4", QStringLiteral("PSF map"), 60, 2280);
    Picture2 = picture(c, "Picture2", 60, 2520, 3900, 3900);
    Picture4 = picture(c, "Picture4", 60, 6520, 3900, 240);
    Label8 = twipsLabel(c, "Label8", QStringLiteral("0"), 60, 6800, 400, 225);
    twipsLabel(c, "Label17", QStringLiteral("Relative irradiance"), 1100, 6800, 2000, 225);
    Label7 = twipsLabel(c, "Label7", QString(), 3360, 6800, 600, 225);
    Label7->setAlignment(Qt::AlignRight);
    Label6 = twipsLabel(c, "Label6", QString(), 60, 7080, 3900, 225);

    twipsLabel(c, "Label5", QStringLiteral("PSF Surface"), 4100, 2280);
    Picture1 = picture(c, "Picture1", 4100, 2520, 5650, 4800);
    ProgressBar1 = twipsProgress(c, "ProgressBar1", 4100, 7400, 5650, 150);

    twipsLabel(c, "Label24", QStringLiteral("Angle"), 10880, 2280, 600, 225);
    twipsLabel(c, "Label20", QStringLiteral("X-rotation"), 9800, 2520, 1050, 225);
    HScroll1 = rotationBar(c, "HScroll1", 2760, 25);
    Label21 = twipsLabel(c, "Label21", QString(), 10900, 2760, 500, 225);
    twipsLabel(c, "Label19", QStringLiteral("Y-rotation"), 9800, 3120, 1050, 225);
    HScroll2 = rotationBar(c, "HScroll2", 3360, 30);
    Label22 = twipsLabel(c, "Label22", QString(), 10900, 3360, 500, 225);
    twipsLabel(c, "Label18", QStringLiteral("Z-rotation"), 9800, 3720, 1050, 225);
    HScroll3 = rotationBar(c, "HScroll3", 3960, -10);
    Label23 = twipsLabel(c, "Label23", QString(), 10900, 3960, 500, 225);
    twipsLabel(c, "Label26", QStringLiteral("Zoom-In: Left  Mouse  Click "), 9800, 4500, 1600, 400)
        ->setWordWrap(true);
    twipsLabel(c, "Label27", QStringLiteral("Zoom-Out: Right  Mouse  Click "), 9800, 5000, 1600, 400)
        ->setWordWrap(true);

    // Load: the defaults, then the paraxial focus.
    Combo1->setCurrentIndex(0);
    Combo3->setCurrentIndex(0);
    // Index 1 of Combo2 is Transparent, so the first surface is drawn with solid set to false.
    Combo2->setCurrentIndex(1);
    // Label3 shows the paraxial BFL to 3 decimals. Text1 gets the same value to 4 decimals as the
    // editable image distance.
    Label3->setText(fixedText(m_ws.paraxial.Bfl, 3));
    Text1->setText(fixedText(m_ws.paraxial.Bfl, 4));

    connect(Command1, &QPushButton::clicked, this, &FrmDiffPSF::Command1_Click);
    connect(Cmdautofocus, &QPushButton::clicked, this, &FrmDiffPSF::Cmdautofocus_Click);
    // The scroll bars redraw the surface from the stored result without recomputing; only the two
    // buttons start a computation.
    for (QScrollBar* bar : {HScroll1, HScroll2, HScroll3})
        connect(bar, &QScrollBar::valueChanged, this, &FrmDiffPSF::DrawPsfSurface);
    // installStopKey is given m_running, which runUpdate points at the live progress object only
    // while the computation runs.
    installStopKey(this, m_running);
    // Both pictures send their events to eventFilter, which turns mouse presses and releases into
    // zoom steps.
    Picture1->installEventFilter(this);
    Picture2->installEventFilter(this);
}

FrmDiffPSF::~FrmDiffPSF() = default;

// Text1 is not touched here, so an image distance that was typed or set by auto-focus survives
// reactivation. Label3 follows the current paraxial BFL.
void FrmDiffPSF::Form_Activate() {
    Label15->setText(QString::fromStdString(m_ws.lens.FileTitle));
    Label3->setText(fixedText(m_ws.paraxial.Bfl, 3));
    wavelengths.refresh(m_ws.lens);
}

PsfColourScheme FrmDiffPSF::scheme() const {
    // Index 1 is False Color; any other index, including −1 for an empty box, gives grey.
    return Combo1->currentIndex() == 1 ? PsfColourScheme::FalseColour : PsfColourScheme::Grey;
}

bool FrmDiffPSF::whiteBackground() const {
    // Only index 1, Black, gives a dark background; every other index counts as white.
    return Combo3->currentIndex() != 1;
}

void FrmDiffPSF::Command1_Click() {
    platform::CommandGuard guard(this);
    // When the guard converts to false, the click does nothing; otherwise the update runs while
    // the guard is alive.
    if (!guard)
        return;
    runUpdate();
}

void FrmDiffPSF::runUpdate() {
    drawColourBar();
    Picture1->cls();
    Picture2->cls();
    // The old result is dropped first, so a parse or compute failure leaves no stale map for the
    // draw and mouse handlers.
    m_result = DiffractionPsfResult();
    DiffractionPsfSettings settings;
    // An OrvexError raised while reading these settings is shown in the map picture, and nothing
    // is computed.
    try {
        settings.gridHalf = gridOptions.gridHalf();
        settings.polychromatic = Option_Poly->isChecked();
        settings.wavelength = wavelengths.selected();
        // Field numbers start at 1: combo index 0 selects field 1.
        settings.field = ComboField->currentIndex() + 1;
        settings.imageDistanceMm = boxNumber(Text1);
        settings.imageRadiusMm = boxNumber(Text2);
    } catch (const OrvexError& error) {
        showFailure(QString::fromUtf8(error.what()));
        return;
    }
    ProgressBar1->setValue(0);
    ProgressBar1->show();
    platform::EventPumpProgress progress(ProgressBar1);
    // m_running points at a local object. It is reset to nullptr before progress leaves scope, so
    // the stop key never holds a pointer to a destroyed object.
    m_running = &progress;
    DiffractionPsfResult result = computeDiffractionPsfUpdate(m_ws.lens, m_ws.paraxial, m_ws.glassRegisters,
                                                              settings, m_work, progress);
    m_running = nullptr;
    ProgressBar1->hide();
    // When valid is false, status holds the message shown in place of the map.
    if (!result.valid) {
        showFailure(QString::fromStdString(result.status));
        return;
    }
    m_result = std::move(result);
    const int N = m_result.map.size;
    Label6->setText(QString::fromStdString(psfPatchText(m_result.sampling.patchSizeMm)));
    // Map zoom restarts at zero steps, and the map scale covers cells 0 to N−1 both ways.
    m_mapZoomSteps = 0;
    Picture2->scale(0, 0, N - 1, N - 1);
    DrawPsfMap();
    // A surface zoom of 0 makes surfaceMouseUp ignore clicks until a mouse-down sets a level. The
    // first surface view is lopsided: for N = 64 it runs from −19.52 to 19.52 in x and from −17.6
    // to 9.6 in y.
    m_surfaceZoom = 0;
    Picture1->scale(-0.305 * N, -0.275 * N, 0.305 * N, 0.15 * N);
    DrawPsfSurface();
}

void FrmDiffPSF::showFailure(const QString& why) {
    // Resetting m_result sets the map size to zero, which every draw and mouse handler checks
    // before touching the map.
    m_result = DiffractionPsfResult();
    Label6->clear();
    Label7->clear();
    Picture1->cls();
    showComputeFailure(this, *Picture2, why);
}

void FrmDiffPSF::drawColourBar() {
    platform::PictureBox& bar = *Picture4;
    bar.setDrawStyle(platform::DrawStyle::InsideSolid);
    bar.setDrawWidth(2);
    bar.cls();
    const std::vector<Rgb> lines = psfColourBar(scheme());
    // Grey uses a 256-unit square scale with one vertical line at each x = p. False colour uses a
    // 1280-wide scale with y flipped (top 100, bottom 0) and lines at x + 1. The number of lines
    // comes from psfColourBar.
    if (scheme() == PsfColourScheme::Grey) {
        bar.scale(0, 0, 256, 256);
        for (std::size_t p = 0; p < lines.size(); ++p)
            bar.line(static_cast<double>(p), 0, static_cast<double>(p), 256, qColour(lines[p]));
    } else {
        bar.scale(0, 100, 1280, 0);
        for (std::size_t x = 0; x < lines.size(); ++x)
            bar.line(static_cast<double>(x + 1), 0, static_cast<double>(x + 1), 100, qColour(lines[x]));
    }
    bar.refresh();
}

void FrmDiffPSF::DrawPsfMap() {
    Picture2->cls();
    const int N = m_result.map.size;
    if (N == 0)
        return;
    // Set before the psfDrawable test, so the peak label is updated even when the map is not
    // painted. It reads 1 under Unity, otherwise the Strehl value to two decimals.
    Label7->setText(Option15->isChecked() ? QStringLiteral("1") : fixedText(m_result.strehl, 2));
    if (!psfDrawable(m_result.range))
        return;
    const PsfColourScheme colours = scheme();
    const bool white = whiteBackground();
    // Cells wholly outside a zoomed view are not painted.
    const double left = std::min(Picture2->scaleLeft(), Picture2->scaleLeft() + Picture2->scaleWidth());
    const double right = std::max(Picture2->scaleLeft(), Picture2->scaleLeft() + Picture2->scaleWidth());
    const double top = std::min(Picture2->scaleTop(), Picture2->scaleTop() + Picture2->scaleHeight());
    const double bottom = std::max(Picture2->scaleTop(), Picture2->scaleTop() + Picture2->scaleHeight());
    // One extra row and column before the view edge are included, clamped at 0. Example: N = 64
    // viewed over 20 to 36 gives firstRow 19 and 18 rows (19 to 36). The full view 0 to 63 gives 0
    // and 64.
    const int firstRow = std::max(0, static_cast<int>(top) - 1);
    const int firstColumn = std::max(0, static_cast<int>(left) - 1);
    int rows = 0, columns = 0;
    while (firstRow + rows < N && firstRow + rows <= bottom)
        ++rows;
    while (firstColumn + columns < N && firstColumn + columns <= right)
        ++columns;
    // The image is N by N, but only the visible block is written, and cellBoxes is handed just
    // that rectangle.
    QImage cells(N, N, QImage::Format_RGB32);
    for (int i = firstRow; i < firstRow + rows; ++i) {
        const std::size_t first =
            static_cast<std::size_t>(i) * static_cast<std::size_t>(N) + static_cast<std::size_t>(firstColumn);
        // Map values are row-major, so row i starts at index i·N. Each Format_RGB32 scan line
        // holds one 32-bit pixel per column, which is why the line is cast and offset by
        // firstColumn.
        psfMapRow(std::span(m_result.map.value).subspan(first, static_cast<std::size_t>(columns)),
                  m_result.range, colours, white,
                  std::span(reinterpret_cast<std::uint32_t*>(cells.scanLine(i)) + firstColumn,
                            static_cast<std::size_t>(columns)));
    }
    Picture2->cellBoxes(cells, QRect(firstColumn, firstRow, columns, rows));
    bool ok = true;
    // Text3 holds microns, and dividing by 1000 gives millimetres: 9 becomes 0.009. A bad entry
    // only suppresses the pixel grid; no failure is shown.
    const double pixelMm = [&] {
        try {
            return boxNumber(Text3) / 1000;
        } catch (const OrvexError&) {
            ok = false;
            return 0.0;
        }
    }();
    if (ok)
        for (const double t : psfPixelGridLines(pixelMm, m_result.sampling.patchSizeMm, N)) {
            Picture2->line(0, t, N, t, QColor(100, 100, 100));
            Picture2->line(t, 0, t, N, QColor(100, 100, 100));
        }
    Picture2->refresh();
}

void FrmDiffPSF::DrawPsfSurface() {
    const bool white = whiteBackground();
    Picture1->setBackColor(white ? QColor(255, 255, 255) : QColor(0, 0, 0));
    Picture1->cls();
    // The rotation labels and the background are updated even when there is no result, so moving a
    // bar before the first update just clears the picture.
    Label21->setText(QString::number(HScroll1->value()));
    Label22->setText(QString::number(HScroll2->value()));
    Label23->setText(QString::number(HScroll3->value()));
    m_surfaceCells.clear();
    const int N = m_result.map.size;
    if (N == 0)
        return;
    PsfSurfaceView view;
    view.xDegrees = HScroll1->value();
    view.yDegrees = HScroll2->value();
    view.zDegrees = HScroll3->value();
    // With Unaberrated PSF chosen, the height is N/4 times the Strehl value: N = 64 and Strehl 0.8
    // give 12.8. With Unity chosen it is 16.
    view.heightScale = N / 4.0 * (Option16->isChecked() ? m_result.strehl : 1.0);
    view.scheme = scheme();
    // Solid means Combo2 index 0. psfCellPaint chooses each cell's outline and fill from this, the
    // background and the colour scheme.
    const bool solid = Combo2->currentIndex() == 0;
    Picture1->setFillStyle(platform::FillStyle::Solid);
    const std::vector<PsfSurfaceCell> surface = psfSurfaceCells(m_result.map, m_result.range, view);
    // The quads are kept in m_surfaceCells and resized in place. Each surface cell becomes one
    // quad with four corners and its two colours.
    std::vector<platform::PictureQuad>& cells = m_surfaceCells;
    cells.resize(surface.size());
    for (std::size_t q = 0; q < surface.size(); ++q) {
        const PsfSurfaceCell& cell = surface[q];
        const PsfCellPaint paint = psfCellPaint(cell.colour, white, solid, view.scheme);
        for (std::size_t c = 0; c < 4; ++c)
            cells[q].corners[c] = QPointF(cell.corner[c][0], cell.corner[c][1]);
        cells[q].outline = qColour(paint.outline);
        cells[q].fill = qColour(paint.fill);
    }
    Picture1->quads(cells);
    Picture1->refresh();
}

void FrmDiffPSF::Cmdautofocus_Click() {
    platform::CommandGuard guard(this);
    if (!guard)
        return;
    // Polychromatic mode passes wavelength 1, otherwise the selected wavelength is passed. A true
    // return reruns the update, reading Text1 again.
    if (autoFocusInto(this, m_ws, Option_Poly->isChecked() ? 1 : wavelengths.selected(), Text1))
        runUpdate();
}

// A press only sets the zoom level; the following release applies it at the click point. A right
// press returns to level 1.
void FrmDiffPSF::surfaceMouseDown(Qt::MouseButton button) {
    if (button == Qt::LeftButton)
        m_surfaceZoom = nextSurfaceZoom(m_surfaceZoom);
    else if (button == Qt::RightButton)
        m_surfaceZoom = 1;
}

void FrmDiffPSF::surfaceMouseUp(Qt::MouseButton button, double x, double y) {
    const int N = m_result.map.size;
    if (N == 0 || m_surfaceZoom == 0)
        return; // nothing to zoom on before the first update
    if (button == Qt::LeftButton) {
        // A left release zooms to a square with half-side (N/4)/zoom: N = 64 at zoom 2 gives 8
        // units each way of the click.
        const double h = (N / 4.0) / m_surfaceZoom;
        Picture1->scale(x - h, y - h, x + h, y + h);
    } else if (button == Qt::RightButton) {
        // A right release restores a symmetric ±0.275·N view, which differs from the lopsided
        // first view set by runUpdate.
        Picture1->scale(-0.275 * N, -0.275 * N, 0.275 * N, 0.275 * N);
    }
    DrawPsfSurface();
}

void FrmDiffPSF::mapMouseDown(Qt::MouseButton button) {
    // Each left press adds one step, up to kMaxMapZoomSteps. A right press resets the count to 0.
    if (button == Qt::LeftButton)
        m_mapZoomSteps = std::min(m_mapZoomSteps + 1, kMaxMapZoomSteps);
    else if (button == Qt::RightButton)
        m_mapZoomSteps = 0;
}

void FrmDiffPSF::mapMouseUp(Qt::MouseButton button, double x, double y) {
    const int N = m_result.map.size;
    if (N == 0)
        return;
    // The step test keeps the division below from dividing by zero. The half-side is gridCount
    // divided by the steps, so gridCount 32 at 2 steps gives a 32-cell square centred on the
    // click, and Label6 shows the zoomed side.
    if (button == Qt::LeftButton && m_mapZoomSteps > 0) {
        const double h = static_cast<double>(m_result.gridCount) / m_mapZoomSteps;
        Picture2->scale(x - h, y - h, x + h, y + h);
        Label6->setText(QString::fromStdString(psfPatchText(
            psfMapZoomSide(m_mapZoomSteps, m_result.gridCount, m_result.sampling.samplePitchMm))));
    } else if (button == Qt::RightButton) {
        Picture2->scale(0, 0, N - 1, N - 1);
        Label6->setText(QString::fromStdString(psfPatchText(m_result.sampling.patchSizeMm)));
    }
    DrawPsfMap();
}

bool FrmDiffPSF::eventFilter(QObject* watched, QEvent* event) {
    const bool press = event->type() == QEvent::MouseButtonPress;
    const bool release = event->type() == QEvent::MouseButtonRelease;
    // Presses and releases on either picture are consumed here, even while an update runs, so they
    // never reach the base class.
    if ((watched == Picture1 || watched == Picture2) && (press || release)) {
        auto* mouse = static_cast<QMouseEvent*>(event);
        auto* box = static_cast<platform::PictureBox*>(watched);
        if (platform::CommandGuard::isBusy(this))
            return true; // the pictures belong to the running update
        // The position is made relative to the contents area and then converted to the picture's
        // scale units, the same units the zoom rectangles use.
        const QPointF at = mouse->position() - box->contentsRect().topLeft();
        const double x = box->fromPixelX(at.x());
        const double y = box->fromPixelY(at.y());
        if (watched == Picture1)
            press ? surfaceMouseDown(mouse->button()) : surfaceMouseUp(mouse->button(), x, y);
        else
            press ? mapMouseDown(mouse->button()) : mapMouseUp(mouse->button(), x, y);
        return true;
    }
    return WavefrontFrame::eventFilter(watched, event);
}

} // namespace orvex::mtf
