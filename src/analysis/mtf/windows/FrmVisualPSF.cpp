/*
 * Simulates the colour image of four field points, one picture each. runUpdate checks the entries,
 * then computes every field's PSF at four colours at once on the shared thread pool, each run with
 * its own work buffer. It then combines each field's maps into a ColourImage, also in parallel.
 * Last it shows the fields in order and stops at the first that failed. DrawColourImage turns an
 * image's RGB cells into a QImage scaled to the zoom's tile view and overlays the grid that the
 * "pixel side" entry gives. m_running points at the running update's progress only while runUpdate
 * is active.
 */
#include "analysis/mtf/windows/FrmVisualPSF.h"

#include "analysis/mtf/PsfTiles.h"
#include "analysis/mtf/windows/DiffractionControls.h"
#include "analysis/mtf/windows/DiffractionFrames.h"
#include "analysis/wavefront/OpdGridTrace.h"
#include "base/Errors.h"
#include "base/Progress.h"
#include "base/ThreadPool.h"
#include "platform/Dialogs.h"
#include "platform/EventPump.h"
#include "platform/PictureBox.h"

#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>

#include <algorithm>
#include <array>
#include <optional>
#include <string>

namespace orvex::mtf {

using namespace wavefront;

namespace {

// The four pictures are 3900-twip squares on a 2 × 2 grid 4000 twips apart, leaving 100-twip gaps.
// Field 1 is top left and field 4 bottom right.
constexpr int kPictureSide = 3900;
constexpr int kPictureLeft[4] = {2500, 6500, 2500, 6500};
constexpr int kPictureTop[4] = {120, 120, 4320, 4320};

void errorBox(QWidget* parent, const QString& text) {
    platform::msgBox(text, platform::MsgButtons::Ok, platform::MsgIcon::None, platform::applicationTitle(),
                     parent);
}

} // namespace

FrmVisualPSF::FrmVisualPSF(Workspace& ws, AppState& app, QWidget* parent)
    : WavefrontFrame(kColourImageFrame, app, parent), m_ws(ws) {
    QWidget* c = client();
    Command1 = new CaptionButton(QStringLiteral("UPDATE"), c);
    Command1->setObjectName(QStringLiteral("Command1"));
    placeTwips(Command1, 60, 60, 1100, 480);
    Cmdautofocus = new CaptionButton(QStringLiteral("Auto-Focus "), c);
    Cmdautofocus->setObjectName(QStringLiteral("Cmdautofocus"));
    placeTwips(Cmdautofocus, 1200, 60, 1100, 480);
    twipsLabel(c, "Label1", QStringLiteral("Actual  B.F.L."), 60, 700, 1300, 255);
    Text1 = twipsBox(c, "Text1", QString(), 1380, 670, 950, 285);
    twipsLabel(c, "Label2", QStringLiteral("Reference BFL"), 60, 1080, 1300, 255);
    Label3 = twipsLabel(c, "Label3", QString(), 1380, 1080, 950, 255);
    twipsLabel(c, "Label25", QStringLiteral("Field Curv.Rad."), 60, 1460, 1300, 255);
    Text2 = twipsBox(c, "Text2", QStringLiteral("0"), 1380, 1430, 950, 285);
    twipsLabel(c, "Label30", QStringLiteral("Enter pixel side  in microns"), 60, 1800, 1300, 480)
        ->setWordWrap(true);
    Text3 = twipsBox(c, "Text3", QStringLiteral("9"), 1380, 1880, 950, 285);
    twipsLabel(c, "Label9", QStringLiteral("Zoom"), 60, 2370, 1300, 255);
    TxtZoom = twipsBox(c, "TxtZoom", QStringLiteral("1"), 1380, 2340, 950, 285);
    Label15 = twipsLabel(c, "Label15", QString(), 60, 2760, 2300, 255);
    twipsLabel(
        c, "Label8",
        QStringLiteral("This analysis performs a simulation of what the image will look like visually. "
                       "(not valid for reflective optics)"),
        60, 3100, 2300, 1100)
        ->setWordWrap(true);
    Label6 = twipsLabel(c, "Label6", QStringLiteral("work"), 60, 4400, 1000, 255);
    Label6->hide();
    Label7 = twipsLabel(c, "Label7", QString(), 1200, 4400, 1000, 255);
    Label7->hide();
    ProgressBar1 = twipsProgress(c, "ProgressBar1", 60, 4760, 2240, 150);
    ProgressBar2 = twipsProgress(c, "ProgressBar2", 60, 5000, 2240, 150);
    const char* labelNames[4] = {"Label5", "Label10", "Label11", "Label12"};
    for (std::size_t k = 0; k < 4; ++k) {
        pictures[k] = twipsPicture(c, QStringLiteral("Picture%1").arg(k + 1), kPictureLeft[k], kPictureTop[k],
                                   kPictureSide, kPictureSide, QColor(0, 0, 0));
        fieldLabels[k] = twipsLabel(c, labelNames[k], QStringLiteral("FIELD %1").arg(k + 1), kPictureLeft[k],
                                    kPictureTop[k] + kPictureSide + 20, kPictureSide, 255);
    }

    // Load.
    Label3->setText(fixedText(m_ws.paraxial.Bfl, 3));
    // The editable image distance starts at the paraxial BFL with four decimals, while the
    // reference label shows three.
    Text1->setText(fixedText(m_ws.paraxial.Bfl, 4));

    connect(Command1, &QPushButton::clicked, this, &FrmVisualPSF::Command1_Click);
    connect(Cmdautofocus, &QPushButton::clicked, this, &FrmVisualPSF::Cmdautofocus_Click);
    // The stop key acts through m_running, which runUpdate points at its progress for the run and
    // clears before it returns.
    installStopKey(this, m_running);
}

FrmVisualPSF::~FrmVisualPSF() = default;

void FrmVisualPSF::Form_Activate() {
    // The file title and the reference BFL are refreshed each time the window is activated, since
    // the lens may have changed while it was hidden.
    Label15->setText(QString::fromStdString(m_ws.lens.FileTitle));
    Label3->setText(fixedText(m_ws.paraxial.Bfl, 3));
}

void FrmVisualPSF::Command1_Click() {
    platform::CommandGuard guard(this);
    if (!guard)
        return;
    runUpdate();
}

void FrmVisualPSF::runUpdate() {
    double zoom = 0;
    try {
        // An entry that fails to parse is treated as 0, so both cases get the same message and the
        // box is reset to 1.
        zoom = boxNumber(TxtZoom);
    } catch (const OrvexError&) {
        zoom = 0;
    }
    if (zoom == 0) {
        errorBox(this, QStringLiteral("Invalid Zoom Value!"));
        TxtZoom->setText(QStringLiteral("1"));
        return;
    }
    for (platform::PictureBox* p : pictures)
        p->cls();
    // The kept images are cleared so that no picture from the last run stays stored when an early
    // field fails.
    m_images = {};
    ColourIndices colours;
    double imageRadius = 0, imageDistance = 0;
    try {
        colours = indicesAtColourWavelengths(m_ws.lens, m_ws.glassRegisters);
        // Both entries pass through float before use, so they reach colourPsf with single
        // precision.
        imageRadius = static_cast<float>(boxNumber(Text2));
        imageDistance = static_cast<float>(boxNumber(Text1));
    } catch (const OrvexError&) {
        errorBox(this, QStringLiteral("ERROR!"));
        return;
    }
    // The warning ends the update before any progress bar is shown or anything is computed.
    if (colours.directWarning) {
        errorBox(this, QString::fromLatin1(kDirectWarningText));
        return;
    }
    ProgressBar1->show();
    ProgressBar2->show();
    platform::EventPumpProgress progress(ProgressBar1);
    m_running = &progress;
    // These are the field-point entries of the data window in field order, with Txtangolo as the
    // fourth, and their text becomes each picture's caption.
    const ControlModel* typed[4] = {&m_ws.frmdati.Txt1y, &m_ws.frmdati.Txt2y, &m_ws.frmdati.Txt3y,
                                    &m_ws.frmdati.Txtangolo};
    const QString prefix = m_ws.frmdati.OptionAngle.value() ? QStringLiteral("Half-Field Angle   ")
                                                            : QStringLiteral("Img. Height (mm)  ");
    // The four colours of the four field points are computed side by side on the engine's threads, each in
    // its own work buffers; the field points' pictures are then made and shown one after the other as
    // before, a field point failing with the message of its first failing colour, and what follows a
    // failing one is not shown.
    constexpr std::size_t kColours = 4;
    // Colours are stored at indices 1 to 4 so the colour number k can index directly, and index 0
    // is left unused.
    std::array<std::array<PsfMap, 5>, 4> maps;
    std::array<std::optional<std::string>, 4 * kColours> failures;
    // There is one buffer per run (16). The vector grows to that size once and keeps the buffers
    // between updates, so no two parallel runs share one.
    if (m_works.size() < failures.size())
        m_works.resize(failures.size());
    // Run r is colour r % 4 + 1 of field r / 4 + 1. For example, run 6 is colour 3 of field 2.
    ThreadPool::shared().run(failures.size(), [&](std::size_t run) {
        const std::size_t slot = run / kColours;
        const int k = static_cast<int>(run % kColours) + 1;
        const FieldValues field = fieldPointValues(m_ws.lens, static_cast<int>(slot) + 1);
        // The parallel runs report to a silent progress and never touch the widgets from the
        // pool's threads.
        SilentProgress silent;
        try {
            maps[slot][static_cast<std::size_t>(k)] =
                colourPsf(m_ws.lens, m_ws.paraxial, colours, k, field.y, field.x, imageDistance, imageRadius,
                          m_works[run], silent);
        } catch (const OrvexError& error) {
            // Errors are stored per run instead of escaping the pool, and the next pass turns them
            // into image statuses.
            failures[run] = error.what();
        }
    });
    std::array<ColourImage, 4> images;
    ThreadPool::shared().run(images.size(), [&](std::size_t slot) {
        // Each field checks its four runs in colour order, so the message kept is that of its
        // lowest failing colour.
        const auto first = failures.begin() + static_cast<std::ptrdiff_t>(slot * kColours);
        const auto failed =
            std::find_if(first, first + kColours, [](const auto& why) { return why.has_value(); });
        try {
            if (failed != first + kColours)
                throw OrvexError(**failed);
            images[slot] = colourImageOf(maps[slot], m_ws.paraxial);
        } catch (const OrvexError& error) {
            // An empty image carrying the message as its status takes the place of the failed one.
            images[slot] = ColourImage();
            images[slot].status = error.what();
        }
    });
    // The fields are shown in order. A failing field ends the run after its caption is set, and
    // later fields are left blank.
    for (int k = 1; k <= 4; ++k) {
        const auto slot = static_cast<std::size_t>(k - 1);
        fieldLabels[slot]->setText(prefix + QString::fromStdString(typed[slot]->text()));
        ColourImage& image = images[slot];
        if (!image.valid) {
            m_running = nullptr;
            endUpdate();
            // A stopped run gets no error box, only the cleanup.
            if (image.status != kPsfStoppedText)
                errorBox(this, QStringLiteral("ERROR!"));
            return;
        }
        progress.report(1);
        Label6->show();
        Label7->show();
        // After each field is shown, the second bar and its label show 100 %.
        Label7->setText(QStringLiteral("%1 %").arg(100));
        ProgressBar2->setValue(100);
        // The image is moved into m_images first, so the picture is drawn from the copy the window
        // keeps.
        m_images[slot] = std::move(image);
        DrawColourImage(*pictures[slot], m_images[slot], zoom);
    }
    m_running = nullptr;
    endUpdate();
}

void FrmVisualPSF::endUpdate() {
    Label6->hide();
    Label7->hide();
    ProgressBar1->hide();
    ProgressBar2->hide();
}

void FrmVisualPSF::DrawColourImage(platform::PictureBox& picture, const ColourImage& image, double zoom) {
    picture.cls();
    const int N = image.size;
    const TileView view = psfTileView(N, zoom);
    picture.scale(view.left, view.top, view.right, view.bottom);
    // A negative size is clamped to an empty image instead of being passed to QImage.
    QImage cells(std::max(N, 0), std::max(N, 0), QImage::Format_RGB32);
    for (int a = 0; a < N; ++a) {
        auto* row = reinterpret_cast<QRgb*>(cells.scanLine(a));
        for (int b = 0; b < N; ++b) {
            // The cells are stored row by row, N per row. For example, N 128, row 2 and column 5
            // give index 261.
            const std::array<int, 3>& c =
                image.rgb[static_cast<std::size_t>(a) * static_cast<std::size_t>(N) +
                          static_cast<std::size_t>(b)];
            row[b] = qRgb(c[0], c[1], c[2]);
        }
    }
    picture.cellBoxes(cells);
    double pixel = 0;
    try {
        pixel = boxNumber(Text3);
    } catch (const OrvexError&) {
        // An entry that fails to parse is passed to the grid as a pixel side of 0.
        pixel = 0;
    }
    // Each returned position is drawn as both a horizontal and a vertical grey line across the
    // N-cell frame.
    for (const double l : colourPixelGridLines(pixel, image.samplePitchMm, N)) {
        picture.line(0, l, N, l, QColor(100, 100, 100));
        picture.line(l, 0, l, N, QColor(100, 100, 100));
    }
    picture.refresh();
    // Pending events are processed so each picture appears before the next field is drawn.
    platform::pumpEvents();
}

void FrmVisualPSF::Cmdautofocus_Click() {
    platform::CommandGuard guard(this);
    if (!guard)
        return;
    // Focus is sought for field 1 into the "Actual B.F.L." box, and the images are only redrawn
    // when autoFocusInto reports success.
    if (autoFocusInto(this, m_ws, 1, Text1))
        runUpdate();
}

} // namespace orvex::mtf
