/*
 * Implements the shared frame of the PSF tile windows. The constructor lays out the control strip
 * in twips and fills in the paraxial back focal length. An update reads and checks the inputs,
 * then the derived window lists its tiles through computeTiles, which hands them to runTiles.
 * runTiles computes batches of PSFs on the shared thread pool, with one work buffer per thread
 * kept across updates, and draws each batch's tiles on the GUI thread in list order. m_running
 * points at a progress object only while an update runs. The free functions colour a PSF's samples
 * into an image and draw or mark one tile.
 */
#include "analysis/mtf/windows/PsfTileFrame.h"

#include "base/Errors.h"
#include "base/Progress.h"
#include "base/ThreadPool.h"
#include "platform/Dialogs.h"
#include "platform/EventPump.h"
#include "platform/PictureBox.h"

#include <QComboBox>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QRadioButton>

#include <algorithm>
#include <cstdint>
#include <span>

namespace orvex::mtf {

using namespace wavefront;

namespace {

// Colour of the detector pixel grid lines drawn over a tile.
const QColor kPixelGrid(100, 100, 100);

} // namespace

PsfTileFrame::PsfTileFrame(const WavefrontFrameDescriptor& descriptor, Workspace& ws, AppState& app,
                           QWidget* parent)
    : WavefrontFrame(descriptor, app, parent), m_ws(ws) {
    QWidget* c = client();
    Command1 = new CaptionButton(QStringLiteral("Update PSF"), c);
    Command1->setObjectName(QStringLiteral("Command1"));
    placeTwips(Command1, 60, 60, 1000, 480);
    Cmdautofocus = new CaptionButton(QStringLiteral("Auto-Focus  "), c);
    Cmdautofocus->setObjectName(QStringLiteral("Cmdautofocus"));
    placeTwips(Cmdautofocus, 1080, 60, 1000, 480);

    wavelengths = WavelengthOptions::build(c, "Frame1", 60, 600, 2020, 1780, 240, 240, 9);
    gridOptions = SamplingGridOptions::build(c, 60, 2440, 2020, 1260, 260, 230);
    twipsLabel(c, "LabelZoom", QStringLiteral("Zoom"), 60, 3800, 1180, 255);
    TxtZoom = twipsBox(c, "TxtZoom", QStringLiteral("1"), 1250, 3770, 830, 285);
    twipsLabel(c, "Label28", QStringLiteral("Show As"), 60, 4180, 800, 255);
    Combo1 = new QComboBox(c);
    Combo1->setObjectName(QStringLiteral("Combo1"));
    Combo1->addItems({"Grey Scale", "False Color"});
    placeTwips(Combo1, 820, 4150, 1260, 315);
    twipsLabel(c, "Label30", QStringLiteral("Pixel (microns)"), 60, 4560, 1180, 255);
    Text3 = twipsBox(c, "Text3", QStringLiteral("0"), 1250, 4530, 830, 285);
    twipsLabel(c, "Label25", QStringLiteral("Field Curv.Rad."), 60, 4940, 1180, 255);
    Text2 = twipsBox(c, "Text2", QStringLiteral("0"), 1250, 4910, 830, 285);
    twipsLabel(c, "Label1", QStringLiteral("Actual  B.F.L."), 60, 5320, 1180, 255);
    Text1 = twipsBox(c, "Text1", QString(), 1250, 5290, 830, 285);
    twipsLabel(c, "Label2", QStringLiteral("Ref. BFL"), 60, 5700, 1180, 255);
    Label3 = twipsLabel(c, "Label3", QString(), 1250, 5700, 830, 255);
    ProgressBar1 = twipsProgress(c, "ProgressBar1", 60, 6900, 2020, 150);

    // Load: the defaults and the paraxial focus.
    Combo1->setCurrentIndex(0);
    // The reference BFL shows 3 decimals, and the editable actual BFL starts at the same paraxial
    // value with 4.
    Label3->setText(fixedText(m_ws.paraxial.Bfl, 3));
    Text1->setText(fixedText(m_ws.paraxial.Bfl, 4));

    connect(Command1, &QPushButton::clicked, this, &PsfTileFrame::Command1_Click);
    connect(Cmdautofocus, &QPushButton::clicked, this, &PsfTileFrame::Cmdautofocus_Click);
    installStopKey(this, m_running);
}

platform::PictureBox* PsfTileFrame::tilePicture(QWidget* parent, const QString& name, int left, int top,
                                                int side) {
    // Tiles start black, the same background DrawPsfTile and markFailedTile clear to.
    return twipsPicture(parent, name, left, top, side, side, QColor(0, 0, 0));
}

void PsfTileFrame::Form_Activate() {
    Label3->setText(fixedText(m_ws.paraxial.Bfl, 3));
    wavelengths.refresh(m_ws.lens);
}

void PsfTileFrame::Command1_Click() {
    platform::CommandGuard guard(this);
    if (!guard)
        return;
    runUpdate();
}

void PsfTileFrame::runUpdate() {
    UpdateContext context;
    try {
        context.zoom = boxNumber(TxtZoom);
    } catch (const OrvexError&) {
        // An unreadable zoom is treated as 0, so it gets the same message and reset as a typed 0.
        context.zoom = 0;
    }
    // Only a zoom of exactly 0 is refused; any other value, negative included, passes on to the
    // drawing.
    if (context.zoom == 0) {
        platform::msgBox(QStringLiteral("Invalid Zoom Value!"), platform::MsgButtons::Ok,
                         platform::MsgIcon::None, platform::applicationTitle(), this);
        TxtZoom->setText(QStringLiteral("1"));
        return;
    }
    // Captions are rewritten before the other inputs are read, so they change even when a read
    // below fails.
    writeCaptions();
    // A failure in any of these four reads gives the same single message, and nothing is computed.
    try {
        context.gridHalf = gridOptions.gridHalf();
        context.wavelength = tileWavelength(m_ws.lens, wavelengths.selected());
        context.imageRadiusMm = static_cast<float>(boxNumber(Text2));
        context.imageDistanceMm = boxNumber(Text1);
    } catch (const OrvexError&) {
        platform::msgBox(QStringLiteral("ERROR!"), platform::MsgButtons::Ok, platform::MsgIcon::None,
                         platform::applicationTitle(), this);
        return;
    }
    // Reset here so failedRuns counts only this update's failures.
    m_failedRuns = 0;
    ProgressBar1->setValue(0);
    ProgressBar1->show();
    // progress lives on this stack frame; m_running points at it only while computeTiles runs and
    // is cleared before it goes out of scope.
    platform::EventPumpProgress progress(ProgressBar1);
    m_running = &progress;
    computeTiles(context);
    m_running = nullptr;
    ProgressBar1->hide();
}

void PsfTileFrame::runTiles(const std::vector<TileRun>& runs, const UpdateContext& context) {
    ThreadPool& pool = ThreadPool::shared();
    const std::size_t together = pool.threads();
    // The buffers only grow, so a later update with fewer threads still reuses the first entries.
    if (m_works.size() < together)
        m_works.resize(together);
    std::vector<PsfTile> psfs(together);
    std::vector<QImage> cells(together);
    // Read once on the GUI thread before the pool starts, so the workers use a plain value instead
    // of the combo box.
    const std::optional<PsfColourScheme> colours = scheme();
    // Runs go in batches of as many as the pool has threads; e.g. 10 runs on 4 threads give first
    // = 0, 4, 8 and counts 4, 4 and min(4, 10 - 8) = 2.
    for (std::size_t first = 0; first < runs.size(); first += together) {
        // A stop is seen only here, between batches, so a batch already started always finishes
        // and is drawn.
        if (m_running && m_running->stopRequested())
            return;
        const std::size_t count = std::min(together, runs.size() - first);
        // Each run has its own work buffers and result, and colours its own samples; the tiles are drawn
        // here, in order, afterwards.
        pool.run(count, [&](std::size_t k) {
            SilentProgress silent;
            psfs[k] = computePsfTile(m_ws.lens, m_ws.paraxial, context.wavelength.index,
                                     runs[first + k].settings, m_works[k], silent);
            // Colouring also happens on the worker; an invalid PSF gets a null image.
            cells[k] = psfs[k].valid ? psfTileCells(psfs[k], colours) : QImage();
        });
        for (std::size_t k = 0; k < count; ++k) {
            platform::PictureBox& tile = *runs[first + k].tile;
            // A failed run is counted, its tile marked and a modal message shown for it, then the
            // rest of the batch is still drawn.
            if (!psfs[k].valid) {
                ++m_failedRuns;
                markFailedTile(tile);
                platform::msgBox(QStringLiteral("ERROR!"), platform::MsgButtons::Ok, platform::MsgIcon::None,
                                 platform::applicationTitle(), this);
                continue;
            }
            drawTile(tile, psfs[k], cells[k], context.zoom);
        }
        if (m_running)
            m_running->report(static_cast<double>(first + count) / static_cast<double>(runs.size()));
        // Lets the window repaint and see a stop key before the next batch.
        platform::pumpEvents();
    }
}

std::optional<PsfColourScheme> PsfTileFrame::scheme() const {
    // Index 0 is grey and 1 false colour; any other index, such as -1 with nothing selected, gives
    // no scheme and so blank tiles.
    if (Combo1->currentIndex() == 0)
        return PsfColourScheme::Grey;
    if (Combo1->currentIndex() == 1)
        return PsfColourScheme::FalseColour;
    return std::nullopt;
}

void PsfTileFrame::drawTile(platform::PictureBox& tile, const PsfTile& psf, const QImage& cells,
                            double zoom) {
    double pixel = 0;
    try {
        // The pixel size is read again for each tile; an unreadable box counts as 0 microns.
        pixel = boxNumber(Text3);
    } catch (const OrvexError&) {
        pixel = 0;
    }
    DrawPsfTile(tile, psf, cells, zoom, pixel);
}

void PsfTileFrame::Cmdautofocus_Click() {
    platform::CommandGuard guard(this);
    if (!guard)
        return;
    // autoFocusInto is given Text1, and the update, which reads Text1 as the image distance, runs
    // only when it returns true.
    if (autoFocusInto(this, m_ws, wavelengths.selected(), Text1))
        runUpdate();
}

QImage psfTileCells(const PsfTile& psf, std::optional<PsfColourScheme> scheme) {
    const int N = psf.map.size;
    // A zero-size map, no scheme, or a range psfDrawable rejects gives a null image, which
    // DrawPsfTile takes to mean a blank tile.
    if (N == 0 || !scheme || !psfDrawable(psf.range))
        return {};
    // One pixel per sample: image row i takes samples i*N to i*N + N - 1 of the row-major map,
    // e.g. for N = 64 row 2 starts at sample 128; each RGB32 scan line holds N 32-bit pixels.
    QImage cells(N, N, QImage::Format_RGB32);
    for (int i = 0; i < N; ++i)
        psfMapRow(
            std::span(psf.map.value)
                .subspan(static_cast<std::size_t>(i) * static_cast<std::size_t>(N),
                         static_cast<std::size_t>(N)),
            psf.range, *scheme, false,
            std::span(reinterpret_cast<std::uint32_t*>(cells.scanLine(i)), static_cast<std::size_t>(N)));
    return cells;
}

void DrawPsfTile(platform::PictureBox& tile, const PsfTile& psf, double zoom,
                 std::optional<PsfColourScheme> scheme, double pixelMicrons) {
    DrawPsfTile(tile, psf, psfTileCells(psf, scheme), zoom, pixelMicrons);
}

void DrawPsfTile(platform::PictureBox& tile, const PsfTile& psf, const QImage& cells, double zoom,
                 double pixelMicrons) {
    // Cleared to black first, so a null image leaves the tile blank rather than showing the
    // previous PSF.
    tile.setBackColor(QColor(0, 0, 0));
    tile.cls();
    if (cells.isNull())
        return;
    const int N = psf.map.size;
    const TileView view = psfTileView(N, zoom);
    // The tile's user scale is set from the zoomed view before anything is drawn, so the cell
    // boxes and grid lines are in that view's units.
    tile.scale(view.left, view.top, view.right, view.bottom);
    tile.cellBoxes(cells);
    for (const TileSegment& s : psfTilePixelGrid(pixelMicrons, psf.sampling.patchSizeMm, N))
        tile.line(s.x1, s.y1, s.x2, s.y2, kPixelGrid);
    tile.refresh();
}

void markFailedTile(platform::PictureBox& tile) {
    tile.setBackColor(QColor(0, 0, 0));
    tile.cls();
    // Switches to twips so the text sits 60 twips in from the corner, whatever scale an earlier
    // draw left.
    tile.setScaleMode(platform::ScaleMode::Twips);
    tile.setCurrentX(60);
    tile.setCurrentY(60);
    tile.setForeColor(QColor(255, 0, 0));
    tile.print(QStringLiteral("ERROR!"));
    tile.refresh();
}

} // namespace orvex::mtf
