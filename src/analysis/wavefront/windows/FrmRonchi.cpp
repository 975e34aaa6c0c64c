/*
 * Builds the Ronchigram simulation window on top of ShopTestFrame. The constructor lays out the
 * grating frequency box, the lattice density slider, the background and central-fringe choices and
 * the smoothing check box. runTest turns those controls into RonchiSettings and passes them, with
 * the workspace's lens and paraxial data, to computeRonchigram. The overridden hooks set the
 * picture's background, outline the pupil and, when asked, smooth the copied picture. The event
 * filter reports the pointer's pupil coordinates in the title bar.
 */
#include "analysis/wavefront/windows/FrmRonchi.h"

#include "platform/PictureBox.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QRadioButton>
#include <QSlider>

namespace orvex::wavefront {

namespace {

// The menu offers Exit, Print, Save as Bitmap, Help and the window list, and the help entry pairs
// its title with ronchiHelpText.
const WavefrontFrameDescriptor kFrame{FrmRonchi::Name,
                                      "RonchiGram Simulation",
                                      {{FrameCommand::Exit, "&Exit"},
                                       {FrameCommand::Print, "&Print"},
                                       {FrameCommand::SaveImage, "&Save as Bitmap"},
                                       {FrameCommand::Help, "&Help"},
                                       {FrameCommand::WindowList, "&Window"}},
                                      {nullptr, "RonchiGram Simulation", &ronchiHelpText},
                                      11000,
                                      6350,
                                      false,
                                      true};

} // namespace

// Positions and sizes passed to placeTwips and the twips helpers are relative to the widget each
// control is created in, so the group boxes carry their children when moved.
FrmRonchi::FrmRonchi(Workspace& ws, AppState& app, QWidget* parent)
    : ShopTestFrame(kFrame, ws, app, 5640, 5055, 5055, parent) {
    QWidget* c = client();
    auto* frame1 = new QGroupBox(c);
    frame1->setObjectName(QStringLiteral("Frame1"));
    placeTwips(frame1, 240, 2160, 5160, 1800);
    twipsLabel(frame1, "Label1", QStringLiteral("Frequency (lines per mm.)"), 120, 200, 2400, 255);
    Text1 = twipsBox(frame1, "Text1", QStringLiteral("10"), 2640, 180, 1200, 285);
    twipsLabel(frame1, "Label5", QStringLiteral("Ray-intersections density"), 120, 600, 2400, 255);
    Slider1 = new QSlider(Qt::Horizontal, frame1);
    Slider1->setObjectName(QStringLiteral("Slider1"));
    // runTest reads this value as settings.gridHalf, so the slider sets the lattice half size
    // directly, from 30 to 140 with 80 at start.
    Slider1->setRange(30, 140);
    Slider1->setValue(80);
    placeTwips(Slider1, 2640, 580, 2300, 300);
    twipsLabel(frame1, "Label6", QStringLiteral("Low"), 2640, 900);
    twipsLabel(frame1, "Label7", QStringLiteral("High"), 4600, 900);
    twipsLabel(frame1, "Label4", QStringLiteral("Background "), 120, 1320, 1200, 255);
    // A separate parent keeps Black and White mutually exclusive only with each other, apart from
    // the Bright/Dark pair in frame3.
    auto* backgroundGroup = new QWidget(frame1);
    placeTwips(backgroundGroup, 1440, 1280, 3000, 330);
    Option7 = new QRadioButton(QStringLiteral("Black"), backgroundGroup);
    Option7->setObjectName(QStringLiteral("Option7"));
    placeTwips(Option7, 0, 0, 1200, 300);
    Option8 = new QRadioButton(QStringLiteral("White"), backgroundGroup);
    Option8->setObjectName(QStringLiteral("Option8"));
    placeTwips(Option8, 1440, 0, 1200, 300);
    // With Black checked, background() returns black and finishPicture draws a white outline until
    // White is chosen.
    Option7->setChecked(true);

    auto* frame3 = new QGroupBox(c);
    frame3->setObjectName(QStringLiteral("Frame3"));
    placeTwips(frame3, 240, 4080, 5160, 1200);
    twipsLabel(frame3, "Label8", QStringLiteral("Central Fringe"), 120, 200, 1400, 255);
    Option9 = new QRadioButton(QStringLiteral("Bright"), frame3);
    Option9->setObjectName(QStringLiteral("Option9"));
    placeTwips(Option9, 1680, 180, 1200, 300);
    Option10 = new QRadioButton(QStringLiteral("Dark"), frame3);
    Option10->setObjectName(QStringLiteral("Option10"));
    placeTwips(Option10, 3120, 180, 1200, 300);
    Option9->setChecked(true);
    Check1 = new QCheckBox(QStringLiteral("Smoothed Fringes (real. effect)"), frame3);
    Check1->setObjectName(QStringLiteral("Check1"));
    placeTwips(Check1, 120, 660, 4000, 300);

    // Mouse tracking on both widgets makes MouseMove arrive with no button held; the filter on the
    // client area restores the plain title once the pointer leaves the picture.
    Picture1->setMouseTracking(true);
    Picture1->installEventFilter(this);
    client()->setMouseTracking(true);
    client()->installEventFilter(this);
}

ShopTestResult FrmRonchi::runTest(int wavelength, double testDistanceMm, Progress& progress) {
    RonchiSettings settings;
    settings.gridHalf = Slider1->value();
    settings.wavelength = wavelength;
    settings.testDistanceMm = testDistanceMm;
    settings.linesPerMm = boxNumber(Text1);
    // Bright checked gives centralBright true; Dark is simply its unchecked state.
    settings.centralBright = Option9->isChecked();
    return computeRonchigram(m_ws.lens, m_ws.paraxial, settings, progress);
}

QColor FrmRonchi::background() const {
    return Option8->isChecked() ? QColor(255, 255, 255) : QColor(0, 0, 0);
}

void FrmRonchi::finishPicture() {
    const ShopTestResult& r = result();
    // The outline always contrasts with the background: black on white, white on black.
    const QColor outline = Option8->isChecked() ? QColor(0, 0, 0) : QColor(255, 255, 255);
    Picture1->setFillStyle(platform::FillStyle::Transparent);
    // The circle's radius adds half a cell to the beam half-diameter, and its transparent fill
    // leaves the Ronchigram under it visible.
    Picture1->circle(0, 0, r.beamHalfDiamMm + r.halfCellMm, outline);
}

// Does nothing unless Check1 is checked; otherwise it replaces both the stored result image and
// the displayed picture with the smoothed one.
void FrmRonchi::afterCopy() {
    if (!Check1->isChecked())
        return;
    const QImage source = m_picResult.convertToFormat(QImage::Format_RGB32);
    const int width = source.width();
    const int height = source.height();
    // Width and height are multiplied as size_t so the pixel count cannot overflow int; pixels are
    // stored row by row, index y·width + x.
    std::vector<int> pixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                   static_cast<std::size_t>(x)] = static_cast<int>(source.pixel(x, y) & 0xFFFFFF);
    const std::vector<int> smooth = smoothFringes(pixels, width, height);
    QImage target(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            target.setPixel(x, y,
                            0xFF000000u |
                                static_cast<unsigned>(
                                    smooth[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                                           static_cast<std::size_t>(x)]));
    m_picResult = target;
    Picture1->setImage(target);
}

// Only MouseMove is inspected, and every event is still passed to ShopTestFrame, so the title
// updates never swallow input.
bool FrmRonchi::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseMove) {
        if (watched == Picture1) {
            // Subtracting the contents rectangle's corner removes the picture's border offset
            // before fromPixelX and fromPixelY convert to the picture's scaled coordinates, shown
            // with two decimals.
            const QPointF at =
                static_cast<QMouseEvent*>(event)->position() - Picture1->contentsRect().topLeft();
            setWindowTitle(QStringLiteral("Ronchi-Gram Simulation   ") + QStringLiteral("        ") +
                           QStringLiteral("X:  ") + fixedText(Picture1->fromPixelX(at.x()), 2) +
                           QStringLiteral("   ") + QStringLiteral("Y:  ") +
                           fixedText(Picture1->fromPixelY(at.y()), 2));
        } else if (watched == client()) {
            setWindowTitle(QStringLiteral("Ronchi-Gram  Simulation "));
        }
    }
    return ShopTestFrame::eventFilter(watched, event);
}

} // namespace orvex::wavefront
