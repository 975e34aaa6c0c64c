/*
 * Shows the optical path difference over the entrance pupil for one wavelength and field, as a
 * flat colour map, a colour scale and a rotatable relief. CmdWF_Click traces the pupil grid into
 * locals, computes the statistics, and only on success stores them in m_grid and m_statistics,
 * fills the labels and scale, resets the zoom, sets both picture scales and calls DrawWaveFront.
 * On failure showFailure empties the grid, so DrawWaveFront and zoomUp return early until the next
 * successful update. DrawWaveFront draws only from the stored grid and runs again on every
 * rotation change and zoom click. Auto-focus runs the update after writing the image distance, and
 * the export hands the current choices to the export dialog.
 */
#include "analysis/wavefront/windows/FrmWFront.h"

#include "analysis/wavefront/WavefrontMapColours.h"
#include "base/Errors.h"
#include "focus/WavefrontBestFocus.h"
#include "platform/Dialogs.h"
#include "platform/EventPump.h"
#include "platform/PictureBox.h"
#include "platform/WindowRegistry.h"
#include "reports/windows/FrmExportAberrator.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSlider>

namespace orvex::wavefront {

namespace {

// The Own command's caption must match the text given to ownAction in the constructor, or the
// export item stays unconnected.
const WavefrontFrameDescriptor kFrame{FrmWFront::Name,
                                      "Wave Front  ( Optical Path Difference )",
                                      {{FrameCommand::Exit, "&Exit"},
                                       {FrameCommand::Print, "&Print"},
                                       {FrameCommand::SaveImage, "&Save as bmp file"},
                                       {FrameCommand::Own, "&Export to \"ABERRATOR\""},
                                       {FrameCommand::WindowList, "&Windows"},
                                       {FrameCommand::Help, "&Help"}},
                                      {"WaveFront", nullptr, nullptr},
                                      12050,
                                      8060,
                                      true,
                                      true};

// Places the image-surface group Frame4 with its four labels and the "Field Selection" caption.
const ImageSurfaceLayout kImageSurface{
    "Frame4", {3480, 120, 2895, 1740}, {"Label1", "Label2", "Label3", "Label5"}, "Field Selection"};

// zoomDown never raises m_zoom above this, so after zoomUp's extra 0.5 the zoom factor is at most
// 18.5.
constexpr double kMaxZoom = 18;
// Colour for relief cells whose quad touches a lattice point without data.
const QColor kGreyCell(210, 210, 210);

QColor qColour(const Rgb& c) {
    return QColor(c.r, c.g, c.b);
}

platform::PictureBox* picture(QWidget* parent, const char* name, int left, int top, int width, int height) {
    return twipsPicture(parent, QLatin1String(name), left, top, width, height);
}

// Every rotation bar runs from 0 to 360 at the same left edge and width; only its top and starting
// value differ.
QScrollBar* rotationBar(QWidget* parent, const char* name, int top, int value) {
    return twipsRotationBar(parent, name, 0, 360, value, 10500, top, 1140);
}

} // namespace

FrmWFront::FrmWFront(Workspace& ws, AppState& app, QWidget* parent)
    : WavefrontFrame(kFrame, app, parent), m_ws(ws) {
    QWidget* c = client();
    wavelengths = WavelengthOptions::build(c, "Frame1", 120, 120, 1725, 1770, 315, 225, 9);

    gridOptions = gridSizeOptions(c, 1920, 120, 0);
    surface = ImageSurfaceEntries::build(c, kImageSurface);

    Label15 = twipsLabel(c, "Label15", QString(), 6540, 120, 5145, 225);
    CmdWF = new CaptionButton(QStringLiteral("     Update      WAVE FRONT"), c);
    CmdWF->setObjectName(QStringLiteral("CmdWF"));
    placeTwips(CmdWF, 7600, 660, 1920, 675);
    Command1 = new CaptionButton(QStringLiteral(" AUTO-FOCUS        (Min. on-axis RMS)"), c);
    Command1->setObjectName(QStringLiteral("Command1"));
    placeTwips(Command1, 9650, 660, 1690, 675);

    twipsLabel(c, "Label6", QStringLiteral("Wave-Front  Map"), 60, 2040);
    Picture5 = picture(c, "Picture5", 60, 2340, 3735, 3675);
    twipsLabel(c, "Label7", QStringLiteral("PEAK"), 3780, 2400);
    Picture4 = picture(c, "Picture4", 3840, 2640, 170, 3135);
    twipsLabel(c, "Label8", QStringLiteral("VALLEY"), 3840, 5820);
    Label22 = twipsLabel(c, "Label22", QString(), 4050, 2640, 640, 225);
    Label27 = twipsLabel(c, "Label27", QString(), 4050, 3675, 640, 225);
    Label26 = twipsLabel(c, "Label26", QString(), 4050, 4725, 640, 225);
    Label23 = twipsLabel(c, "Label23", QString(), 4050, 5580, 640, 225);
    twipsLabel(c, "Label10", QStringLiteral("Wave-Front Surface"), 7800, 2040);
    Picture1 = picture(c, "Picture1", 4700, 2300, 5650, 4900);

    CheckReverse = new QCheckBox(QStringLiteral("Reverse WF"), c);
    CheckReverse->setObjectName(QStringLiteral("CheckReverse"));
    placeTwips(CheckReverse, 10440, 2300, 1560, 255);
    twipsLabel(c, "Label11", QStringLiteral("Relief"), 10500, 2670);
    SliderRelief = new QSlider(Qt::Horizontal, c);
    SliderRelief->setObjectName(QStringLiteral("SliderRelief"));
    SliderRelief->setRange(1, 10);
    SliderRelief->setValue(3);
    placeTwips(SliderRelief, 10440, 2930, 1245, 255);
    QGroupBox* frame3 = twipsFrame(c, "Frame3", QStringLiteral("BackColor"), 10440, 3450, 1245, 795);
    OptionWhite = twipsOption(frame3, "OptionWhite", QStringLiteral("White"), 60, 240, 1100, 225);
    OptionBlack = twipsOption(frame3, "OptionBlack", QStringLiteral("Black"), 60, 480, 1100, 225);
    OptionWhite->setChecked(true);
    twipsLabel(c, "Label12", QStringLiteral("X-rotation"), 10500, 4320);
    // The relief starts at rotation values 40, 30 and 10.
    HScroll1 = rotationBar(c, "HScroll1", 4620, 40);
    twipsLabel(c, "Label13", QStringLiteral("Y-rotation"), 10500, 4995);
    HScroll2 = rotationBar(c, "HScroll2", 5220, 30);
    twipsLabel(c, "Label14", QStringLiteral("Z-rotation"), 10500, 5580);
    HScroll3 = rotationBar(c, "HScroll3", 5820, 10);
    twipsLabel(c, "Label16", QStringLiteral("Zoom-In: Left  Mouse  Click "), 10440, 6240, 1500, 400)
        ->setWordWrap(true);
    twipsLabel(c, "Label17", QStringLiteral("Zoom-Out: Right  Mouse  Click "), 10440, 6720, 1500, 400)
        ->setWordWrap(true);

    twipsLabel(c, "Label24", QStringLiteral("PEAK to VALLEY (waves) -->"), 120, 6120);
    twipsLabel(c, "Label25", QStringLiteral("RMS  OPD (waves) ----------->"), 120, 6360);
    twipsLabel(c, "Label28", QStringLiteral("STREHL  RATIO -------------->"), 120, 6600);
    Label19 = twipsLabel(c, "Label19", QString(), 2760, 6120, 1000, 225);
    Label20 = twipsLabel(c, "Label20", QString(), 2760, 6360, 1000, 225);
    Label21 = twipsLabel(c, "Label21", QString(), 2760, 6600, 1000, 225);
    ProgressBar1 = twipsProgress(c, "ProgressBar1", 120, 7080, 3720, 135);

    // The rotation bars redraw directly on each value change, reusing the last trace without
    // tracing again.
    connect(CmdWF, &QPushButton::clicked, this, &FrmWFront::CmdWF_Click);
    connect(Command1, &QPushButton::clicked, this, &FrmWFront::Command1_Click);
    for (QScrollBar* bar : {HScroll1, HScroll2, HScroll3})
        connect(bar, &QScrollBar::valueChanged, this, &FrmWFront::DrawWaveFront);
    // The export item is connected only when the frame's menu has an action with exactly this
    // caption.
    if (QAction* exportItem = ownAction("&Export to \"ABERRATOR\""))
        connect(exportItem, &QAction::triggered, this, &FrmWFront::ExportOPD_Click);
    // Picture1's mouse presses and releases go through eventFilter, which drives the zoom.
    Picture1->installEventFilter(this);
}

// Runs on each activation so the file title, the wavelength choices and the paraxial reference
// follow any change to the lens made elsewhere.
void FrmWFront::Form_Activate() {
    Label15->setText(QString::fromStdString(m_ws.lens.FileTitle));
    wavelengths.refresh(m_ws.lens);
    surface.refresh(m_ws.paraxial);
}

void FrmWFront::CmdWF_Click() {
    // When the guard refuses, the click does nothing and the pictures keep their contents.
    platform::CommandGuard guard(this);
    if (!guard)
        return;
    Picture1->cls();
    Picture4->cls();
    Picture5->cls();
    // The trace fills locals, so a throw anywhere in the try leaves the members from the last
    // update until showFailure resets them.
    OpdGrid grid;
    OpdStatistics statistics;
    try {
        const int w = wavelengths.selected();
        OpdGridSettings settings = surface.opdSettings(m_ws.lens, w);
        settings.gridHalf = selectedGridHalf(gridOptions, 0);
        settings.reverse = CheckReverse->isChecked();
        traceOpdGridShowingProgress(m_ws, w, settings, grid, ProgressBar1);
        statistics = computeOpdStatistics(grid, OneSignedMap::ShiftToZero);
        // The returned bands are discarded; the call sits inside the try so that its throw becomes
        // a failure before any member is changed.
        OpdColourBands::of(statistics); // a flat map has no colours
    } catch (const OrvexError& error) {
        showFailure(QString::fromUtf8(error.what()));
        return;
    }
    m_grid = std::move(grid);
    m_statistics = statistics;
    m_status.clear();
    Label19->setText(fixedText(m_statistics.peakValley, 4));
    Label20->setText(fixedText(m_statistics.rms, 4));
    Label21->setText(fixedText(m_statistics.strehl, 4));
    drawColourScale();
    Label22->setText(fixedText(m_statistics.max, 4));
    // The middle scale labels mark one third and two thirds of the peak-to-valley above the
    // minimum; with min −0.1 and P-V 0.3 they read 0.0998 and −0.0001.
    Label27->setText(fixedText(m_statistics.peakValley * 0.666 + m_statistics.min, 4));
    Label26->setText(fixedText(m_statistics.peakValley * 0.333 + m_statistics.min, 4));
    Label23->setText(fixedText(m_statistics.min, 4));
    // With zoom at 0, the first left click on the relief brings it to 2.5.
    m_zoom = 0;
    const double rows = m_grid.rows();
    const double N = m_grid.gridHalf();
    // The flat map is scaled in cells, so cellImage maps one image pixel onto each lattice cell.
    Picture5->scale(0, 0, rows, rows);
    // The relief's view is ±N widened unevenly by fractions of the row count; with 65 rows and N
    // 32 it spans −35.25..33.95 in x and −33.3..32.325 in y.
    Picture1->scale(-N - 0.05 * rows, -N - 0.02 * rows, N + 0.03 * rows, N + 0.005 * rows);
    DrawWaveFront();
}

// Leaves rows() at 0, so redraws and zoom clicks do nothing until a successful update, and
// status() returns the reason, which is also printed in the map.
void FrmWFront::showFailure(const QString& why) {
    m_grid = OpdGrid();
    m_statistics = OpdStatistics();
    m_status = why;
    for (QLabel* label : {Label19, Label20, Label21, Label22, Label27, Label26, Label23})
        label->clear();
    for (platform::PictureBox* p : {Picture1, Picture4, Picture5}) {
        p->setBackColor(QColor(255, 255, 255));
        p->cls();
    }
    printFailure(*Picture5, why, 60);
}

// The scale's vertical range is 0..1280 with 1280 given first; line k is drawn at y = k + 1, so
// the 1280 colour lines fill that range one unit each.
void FrmWFront::drawColourScale() {
    platform::PictureBox& scale = *Picture4;
    scale.scale(0, 1280, 100, 0);
    scale.setDrawStyle(platform::DrawStyle::InsideSolid);
    scale.setDrawWidth(1);
    for (int line = 0; line < 1280; ++line)
        scale.line(0, line + 1, 100, line + 1, qColour(colourScaleLine(line)));
}

// The background colour is applied before the empty-grid check, so changing it still repaints an
// empty relief.
void FrmWFront::DrawWaveFront() {
    const bool white = OptionWhite->isChecked();
    Picture1->setBackColor(white ? QColor(255, 255, 255) : QColor(0, 0, 0));
    const int rows = m_grid.rows();
    if (rows == 0)
        return;
    const OpdColourBands bands = OpdColourBands::of(m_statistics);
    const ReliefView view(HScroll1->value(), HScroll2->value(), HScroll3->value());
    Picture1->setFillStyle(platform::FillStyle::Solid);
    // The flat map is one image of a pixel per cell, scaled once, and the relief one batch of cells;
    // both pictures show when all is drawn.
    QImage cells(rows, rows, QImage::Format_RGB32);
    // The relief's buffer stays from click to click: fresh pages for 65 000 cells cost more than drawing.
    std::vector<platform::PictureQuad>& relief = m_reliefCells;
    // clear() keeps the buffer's capacity, so after the first update reserve rarely needs to
    // allocate.
    relief.clear();
    relief.reserve(static_cast<std::size_t>(rows - 1) * static_cast<std::size_t>(rows - 1));
    // Pixel (j, i) takes column j and row i of the grid; only cells outside the last row and
    // column get a relief quad, (rows−1)² in all, which matches the reserved size, painted row by
    // row.
    for (int i = 0; i < rows; ++i) {
        for (int j = 0; j < rows; ++j) {
            const QColor cell = qColour(bands.colour(m_grid.opd(i, j)));
            cells.setPixel(j, i, cell.rgb());
            if (i < rows - 1 && j < rows - 1) {
                const ReliefQuad quad =
                    reliefQuad(m_grid, m_statistics.peakValley, SliderRelief->value(), view, i, j);
                // Quads touching a no-data point keep the grey colour whatever their OPD band.
                relief.push_back(reliefCell(quad, quad.touchesNoData ? kGreyCell : cell, white));
            }
        }
    }
    Picture1->quads(relief);
    Picture5->cellImage(0, 0, rows, rows, cells);
    Picture1->refresh();
    Picture5->refresh();
}

// On white, grids of more than 64 rows draw white cells outlined in the band colour, and coarser
// ones draw band-coloured cells with a dark grey outline; on black every cell is black with a
// coloured outline.
platform::PictureQuad FrmWFront::reliefCell(const ReliefQuad& quad, const QColor& cell, bool white) const {
    platform::PictureQuad drawn;
    for (std::size_t k = 0; k < 4; ++k)
        drawn.corners[k] = QPointF(quad.corners[k].x, quad.corners[k].y);
    if (white) {
        const bool fine = m_grid.rows() > 64;
        drawn.outline = fine ? cell : QColor(70, 70, 70);
        drawn.fill = fine ? QColor(255, 255, 255) : cell;
    } else {
        drawn.outline = cell;
        drawn.fill = QColor(0, 0, 0);
    }
    return drawn;
}

// When autoFocusInto reports failure nothing is updated; otherwise the new image distance in Text1
// is traced at once.
void FrmWFront::Command1_Click() {
    if (!autoFocusInto(this, m_ws, wavelengths.selected(), Text1))
        return;
    CmdWF_Click();
}

// When the registry has no export dialog nothing happens; otherwise the dialog gets the selected
// wavelength and Text1's image distance and opens modally.
void FrmWFront::ExportOPD_Click() {
    platform::WindowRegistry& registry = platform::windows();
    const QString name = QLatin1String(reports::FrmExportAberrator::Name);
    auto* dialog = registry.window<reports::FrmExportAberrator>(name);
    if (!dialog)
        return;
    dialog->setWavefrontChoice(wavelengths.selected(), Text1->text());
    registry.show(name, platform::Modality::Modal);
}

// Presses and releases on Picture1 are consumed by returning true, so the picture itself never
// sees those clicks; everything else goes to WavefrontFrame.
bool FrmWFront::eventFilter(QObject* watched, QEvent* event) {
    if (watched == Picture1 &&
        (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonRelease)) {
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (event->type() == QEvent::MouseButtonPress) {
            zoomDown(mouse->button());
        } else {
            const QPointF at = mouse->position() - Picture1->contentsRect().topLeft();
            zoomUp(mouse->button(), Picture1->fromPixelX(at.x()), Picture1->fromPixelY(at.y()));
        }
        return true;
    }
    return WavefrontFrame::eventFilter(watched, event);
}

// A left press adds 2 to the zoom, capped at kMaxZoom, and a right press resets it to 0; zoomUp
// completes the step on release.
void FrmWFront::zoomDown(Qt::MouseButton button) {
    if (button == Qt::LeftButton)
        m_zoom = std::min(m_zoom + 2, kMaxZoom);
    else if (button == Qt::RightButton)
        m_zoom = 0;
}

// A left release adds 0.5 and centres a square of half-width rows/m_zoom on the release point:
// from 0, with 64 rows, the first click gives 2.5 and ±25.6, the second 5.0 and ±12.8. A right
// release shows ±1.3·N, wider than the update's view.
void FrmWFront::zoomUp(Qt::MouseButton button, double x, double y) {
    const int rows = m_grid.rows();
    if (rows == 0)
        return; // nothing to zoom on before the first update
    if (button == Qt::LeftButton) {
        m_zoom += 0.5;
        const double h = rows / m_zoom;
        Picture1->scale(x - h, y - h, x + h, y + h);
    } else if (button == Qt::RightButton) {
        const double N = m_grid.gridHalf();
        Picture1->scale(-1.3 * N, -1.3 * N, 1.3 * N, 1.3 * N);
    }
    DrawWaveFront();
}

} // namespace orvex::wavefront
