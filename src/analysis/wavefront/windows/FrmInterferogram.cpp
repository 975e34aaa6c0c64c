/*
 * Shows the wavefront of one wavelength and field as fringes against a test plate. CmdInterF_Click
 * traces an OPD grid with traceOpdGridShowingProgress and derives peak-to-valley, RMS and Strehl
 * ratio from it. It then turns the grid into a fringe image, using the plate's OPD per fringe and
 * its tilts, and paints that image cell by cell in Picture5. m_statistics and m_status hold the
 * outcome of the last update for the accessors, and fail() records and prints any error.
 * Form_Activate refreshes the title, wavelength labels and image-surface entries from the
 * workspace.
 */
#include "analysis/wavefront/windows/FrmInterferogram.h"

#include "analysis/wavefront/Interferogram.h"
#include "analysis/wavefront/OpdGridTrace.h"
#include "base/Errors.h"
#include "focus/WavefrontBestFocus.h"
#include "platform/Dialogs.h"
#include "platform/EventPump.h"
#include "platform/PictureBox.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>

namespace orvex::wavefront {

namespace {

const WavefrontFrameDescriptor kFrame{FrmInterferogram::Name,
                                      "Interferogram",
                                      {{FrameCommand::Exit, "&Exit"},
                                       {FrameCommand::Print, "&Print"},
                                       {FrameCommand::SaveImage, "&Save as bmp file"},
                                       {FrameCommand::Help, "&Help"},
                                       {FrameCommand::WindowList, "&Windows"}},
                                      {nullptr, "INTERFEROGRAM", &interferogramHelpText},
                                      10550,
                                      7700,
                                      true,
                                      true};

// The group box, label names and twips positions of the image-surface entries that
// ImageSurfaceEntries::build creates.
const ImageSurfaceLayout kImageSurface{"Frame4",
                                       {480, 2760, 3195, 1455},
                                       {"Label7", "Label2", "Label5", "Label25"},
                                       "Field",
                                       {1350, {180, 540, 840, 1140}, 1560, 1455, {140, 540, 820, 1120}}};
// The axial object point of a finite object is lifted off the axis by this much (mm).
constexpr double kInterferogramZeroHeight = 0.00001;

} // namespace

// The constructor only builds the controls; nothing is traced until the update button is pressed.
FrmInterferogram::FrmInterferogram(Workspace& ws, AppState& app, QWidget* parent)
    : WavefrontFrame(kFrame, app, parent), m_ws(ws) {
    QWidget* c = client();
    CmdInterF = new CaptionButton(QStringLiteral("  Update    INTERFEROGRAM"), c);
    CmdInterF->setObjectName(QStringLiteral("CmdInterF"));
    placeTwips(CmdInterF, 290, 240, 1920, 525);
    Cmdsutofocus = new CaptionButton(QStringLiteral("    AutoFocus      (Min. on-axis RMS)"), c);
    Cmdsutofocus->setObjectName(QStringLiteral("Cmdsutofocus"));
    placeTwips(Cmdsutofocus, 2325, 240, 1575, 525);
    wavelengths = WavelengthOptions::build(c, "Frame1", 480, 945, 1725, 1770, 315, 225, 9);

    // The same trailing 1 is passed to selectedGridHalf when the grid is traced, so both calls use
    // one setting.
    gridOptions = gridSizeOptions(c, 2280, 945, 1);
    surface = ImageSurfaceEntries::build(c, kImageSurface);

    auto* frame3 = new QGroupBox(c);
    frame3->setObjectName(QStringLiteral("Frame3"));
    placeTwips(frame3, 480, 4320, 3600, 1700);
    twipsLabel(frame3, "Label1", QStringLiteral("OPD per Fringe"), 120, 180, 1800, 255);
    Text3 = twipsBox(frame3, "Text3", QStringLiteral("0.5"), 2760, 160, 735, 285);
    twipsLabel(frame3, "Label3", QStringLiteral("Y tilt of test plate (in fringe)"), 120, 520, 2600, 255);
    Text4 = twipsBox(frame3, "Text4", QStringLiteral("0"), 2760, 500, 735, 285);
    twipsLabel(frame3, "Label10", QStringLiteral("X tilt of test plate(in fringe)"), 120, 860, 2600, 255);
    Text5 = twipsBox(frame3, "Text5", QStringLiteral("0"), 2760, 840, 735, 285);
    twipsLabel(frame3, "Label11", QStringLiteral("Display  color"), 120, 1240, 1800, 255);
    Combo1 = new QComboBox(frame3);
    Combo1->setObjectName(QStringLiteral("Combo1"));
    Combo1->addItems({"Grey", "Red", "Green"});
    placeTwips(Combo1, 2160, 1200, 1335, 315);

    auto* title = twipsLabel(c, "Label24", QStringLiteral("INTERFEROGRAM"), 4200, 60, 6015, 255);
    title->setAlignment(Qt::AlignCenter);
    QPalette banner = title->palette();
    banner.setColor(QPalette::Window, QColor(0, 0, 192));
    banner.setColor(QPalette::WindowText, QColor(255, 255, 255));
    title->setPalette(banner);
    title->setAutoFillBackground(true);
    Label15 = twipsLabel(c, "Label15", QString(), 4200, 330, 6015, 225);
    Picture5 = twipsPicture(c, QStringLiteral("Picture5"), 4200, 600, 6015, 6000);
    ProgressBar1 = twipsProgress(c, "ProgressBar1", 4200, 6720, 6000, 135);

    twipsLabel(c, "Label16", QStringLiteral("Peak to Valley"), 960, 6120);
    twipsLabel(c, "Label17", QStringLiteral("RMS-OPD"), 960, 6360);
    twipsLabel(c, "Label18", QStringLiteral("Strehl Ratio"), 960, 6600);
    Label6 = twipsLabel(c, "Label6", QString(), 2520, 6120, 1200, 225);
    Label8 = twipsLabel(c, "Label8", QString(), 2520, 6360, 1200, 225);
    Label19 = twipsLabel(c, "Label19", QString(), 2520, 6600, 1200, 225);

    // Grey is the starting colour; its index, 0, is the value fringeColour receives.
    Combo1->setCurrentIndex(0);
    connect(CmdInterF, &QPushButton::clicked, this, &FrmInterferogram::CmdInterF_Click);
    connect(Cmdsutofocus, &QPushButton::clicked, this, &FrmInterferogram::Cmdsutofocus_Click);
}

void FrmInterferogram::Form_Activate() {
    Label15->setText(QString::fromStdString(m_ws.lens.FileTitle));
    wavelengths.refresh(m_ws.lens);
    surface.refresh(m_ws.paraxial);
}

// When statisticsToo is set, the stale statistics are reset and their labels are emptied. A fringe
// failure keeps them, because they come from a trace that did succeed.
void FrmInterferogram::fail(const QString& why, bool statisticsToo) {
    m_status = why;
    if (statisticsToo) {
        m_statistics = OpdStatistics();
        for (QLabel* label : {Label6, Label8, Label19})
            label->clear();
    }
    // The reason replaces whatever the picture showed before.
    Picture5->cls();
    printFailure(*Picture5, why, 90);
}

void FrmInterferogram::CmdInterF_Click() {
    // When the guard tests false, the click does nothing at all.
    platform::CommandGuard guard(this);
    if (!guard)
        return;
    Picture5->cls();
    // The grid is declared outside the try so that the fringe step below can still use it.
    OpdGrid grid;
    try {
        const int w = wavelengths.selected();
        OpdGridSettings settings = surface.opdSettings(m_ws.lens, w);
        settings.gridHalf = selectedGridHalf(gridOptions, 1);
        // A finite object's axial point is lifted by kInterferogramZeroHeight, and the lattice
        // rounds to single-precision steps. Both settings apply only to this window's trace.
        settings.zeroHeightMm = kInterferogramZeroHeight;
        settings.lattice = LatticeRounding::SinglePrecisionSteps;
        traceOpdGridShowingProgress(m_ws, w, settings, grid, ProgressBar1);
        m_statistics = computeOpdStatistics(grid, OneSignedMap::Keep);
        // The Strehl ratio is rounded through float, so the shown value keeps only single
        // precision.
        m_statistics.strehl = static_cast<float>(m_statistics.strehl);
    } catch (const OrvexError& error) {
        fail(QString::fromUtf8(error.what()), true);
        return;
    }
    // These lines are reached only after a successful trace; each value is shown with four
    // decimals.
    Label6->setText(fixedText(m_statistics.peakValley, 4));
    Label8->setText(fixedText(m_statistics.rms, 4));
    Label19->setText(fixedText(m_statistics.strehl, 4));

    FringeImage fringes;
    try {
        FringeSettings plate;
        plate.opdPerFringe = boxNumber(Text3);
        plate.tiltYFringes = boxNumber(Text4);
        plate.tiltXFringes = boxNumber(Text5);
        // The plate values are read inside this try, so an error from a box or from computeFringes
        // keeps the statistics that were already shown.
        fringes = computeFringes(grid, plate);
    } catch (const OrvexError& error) {
        fail(QString::fromUtf8(error.what()), false);
        return;
    }
    // The status is cleared only when both the trace and the fringe step succeed.
    m_status.clear();
    const int M = fringes.rows;
    const int colour = Combo1->currentIndex();
    // Scaling to M by M user units makes each fringe cell a unit box; for example, 128 rows give
    // 128x128 boxes that fill Picture5. Both axes use fringes.rows, so the image is taken as
    // square.
    Picture5->scale(0, 0, M, M);
    for (int r = 0; r < M; ++r) {
        for (int col = 0; col < M; ++col) {
            const Rgb rgb = fringeColour(fringes.at(r, col), colour);
            Picture5->filledBox(col, r, col + 1, r + 1, QColor(rgb.r, rgb.g, rgb.b));
        }
        // Refreshing after each row lets the image appear row by row while it is painted.
        Picture5->refresh();
    }
}

void FrmInterferogram::Cmdsutofocus_Click() {
    // When autoFocusInto returns false, nothing is redrawn; otherwise the update traces at the new
    // Text1.
    if (!autoFocusInto(this, m_ws, wavelengths.selected(), Text1))
        return;
    CmdInterF_Click();
}

} // namespace orvex::wavefront
