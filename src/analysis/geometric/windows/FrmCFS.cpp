/*
 * Builds the chromatic focal shift window and draws its result. The constructor lays out the boxes
 * in twips and fills them from the design's wavelengths and paraxial back focal length.
 * Command1_Click reads the five boxes into the settings, runs the scan and keeps the result in
 * m_result. draw turns that result into the plot, the two-column table and the spectrum strip.
 * Each table row and curve segment takes its colour from the strip picture, so the strip image
 * must be in Picture3 before rowColour is called. The export item follows m_result.valid, and the
 * export writes only that stored result.
 */
#include "analysis/geometric/windows/FrmCFS.h"

#include "analysis/geometric/FocalShiftExport.h"
#include "analysis/geometric/windows/GeometricWindowControls.h"
#include "base/Errors.h"
#include "base/NumberText.h"
#include "platform/Dialogs.h"
#include "platform/LineControl.h"
#include "platform/PictureBox.h"

#include <QAction>
#include <QCoreApplication>
#include <QFrame>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <string>
#include <tuple>

namespace orvex::analysis {

namespace {

// Pixel size of the strip image before draw stretches it to Picture3's image size, ignoring
// aspect, so these set only the resolution of the gradient.
constexpr int kStripWidth = 130;
constexpr int kStripHeight = 472;
// The strip covers kStripShortUm to kStripShortUm + kStripSpanUm, 0.38 to 0.72 µm. rowColour uses
// the same two constants to map a wavelength back to a height, so both must change together.
constexpr double kStripShortUm = 0.38;
constexpr double kStripSpanUm = 0.34;
// Twips above the strip's bottom edge whose colour marks a wavelength outside the strip.
constexpr double kOutsideStripTwips = 20;

// A colour stop: a wavelength in µm and the RGB colour there, each channel 0..255. The stops must
// stay in rising wavelength order for the search in visibleSpectrumStrip.
struct SpectrumStop {
    double um;
    int r, g, b;
};

constexpr std::array<SpectrumStop, 13> kSpectrum = {{{0.38, 0, 0, 0},
                                                     {0.409, 47, 2, 121},
                                                     {0.438, 130, 0, 255},
                                                     {0.466, 0, 1, 252},
                                                     {0.495, 0, 188, 154},
                                                     {0.524, 0, 255, 3},
                                                     {0.553, 38, 254, 0},
                                                     {0.582, 255, 216, 0},
                                                     {0.611, 251, 2, 0},
                                                     {0.639, 254, 0, 0},
                                                     {0.668, 139, 1, 0},
                                                     {0.697, 54, 1, 0},
                                                     {0.72, 24, 0, 0}}};

// The plain caption comes back when the mouse moves over the client area. kReadOutCaption is the
// prefix of the caption that carries the live shift and wavelength read-out.
const QString kCaption = QStringLiteral("- Chromatic Focal Shift  [BFL Shift versus W.L.] --- ");
const QString kReadOutCaption = QStringLiteral("- Chromatic Focal Shift  [BFL Shift versus W.L.] ---- ");

// A number box of the 975 × 285 twip size that every entry of this window uses.
QLineEdit* entry(QWidget* parent, const char* name, int left, int top) {
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(QLatin1String(name));
    placeTwips(edit, left, top, 975, 285);
    return edit;
}

QLabel* colouredLabel(QWidget* parent, const char* name, const QString& text, int left, int top, int width,
                      const QColor& fore, const QColor& back) {
    QLabel* label = twipsLabel(parent, name, text, left, top, width, 285);
    setForeColour(label, fore);
    setBackColour(label, back);
    return label;
}

platform::PictureBox* picture(QWidget* parent, const char* name, int left, int top, int width, int height) {
    auto* p = new platform::PictureBox(parent);
    p->setObjectName(QLatin1String(name));
    p->setBorderStyle(platform::BorderStyle::FixedSingle);
    placeTwips(p, left, top, width, height);
    return p;
}

QString fixed(double value, int decimals) {
    return QString::fromStdString(numtext::fixedText(value, decimals));
}

// Parses the box text with numtext::readNumber and lets its errors reach the caller, which decides
// how an unreadable value is handled.
double readBox(const QLineEdit* box) {
    return numtext::readNumber(box->text().toStdString());
}

// Moves the print position to (x, y) in the picture's current scale before printing, so the scale
// has to be set first.
void printAt(platform::PictureBox& p, double x, double y, const QString& text) {
    p.setCurrentX(x);
    p.setCurrentY(y);
    p.print(text);
}

} // namespace

QImage visibleSpectrumStrip() {
    QImage strip(kStripWidth, kStripHeight, QImage::Format_RGB888);
    for (int row = 0; row < kStripHeight; ++row) {
        // Each row takes the wavelength at its centre, rising from the bottom. Row 471 gives 0.38
        // + 0.34 × 0.5/472 ≈ 0.3804 µm and row 0 gives ≈ 0.7196 µm.
        const double um = kStripShortUm + kStripSpanUm * (kStripHeight - row - 0.5) / kStripHeight;
        // upper ends on the first stop whose wavelength is not below um, capped at the last stop.
        // For um = 0.5 it stops at 0.524, with 0.495 as the lower stop.
        std::size_t upper = 1;
        while (upper + 1 < kSpectrum.size() && kSpectrum[upper].um < um)
            ++upper;
        const SpectrumStop& a = kSpectrum[upper - 1];
        const SpectrumStop& b = kSpectrum[upper];
        // The clamp keeps t inside 0..1 for wavelengths beyond the end stops. In the example, t =
        // 0.005/0.029 ≈ 0.17 of the way from the lower colour to the upper.
        const double t = std::clamp((um - a.um) / (b.um - a.um), 0.0, 1.0);
        const QColor colour(qRound(a.r + t * (b.r - a.r)), qRound(a.g + t * (b.g - a.g)),
                            qRound(a.b + t * (b.b - a.b)));
        for (int x = 0; x < kStripWidth; ++x)
            strip.setPixelColor(x, row, colour);
    }
    return strip;
}

// Places every control in twips on the client area, fills the boxes from the workspace and wires
// the signals. No computation runs here, so the pictures stay empty until an update.
FrmCFS::FrmCFS(Workspace& ws, AppState& app, QWidget* parent)
    : AberrationFrame(AberrationWindow::FrmCFS, app, parent),
      Picture1(picture(client(), "Picture1", 3240, 480, 5940, 6300)),
      Picture2(picture(client(), "Picture2", 9120, 480, 1560, 6300)),
      Picture3(picture(client(), "Picture3", 10800, 480, 1365, 6300)),
      Text1(entry(client(), "Text1", 80 + 1920, 600 + 240)),
      Text2(entry(client(), "Text2", 80 + 1920, 600 + 540)),
      Text3(entry(client(), "Text3", 80 + 1920, 600 + 900)),
      TxtScala(entry(client(), "TxtScala", 80 + 1920, 600 + 1680)),
      Text4(entry(client(), "Text4", 80 + 1920, 600 + 2640)),
      Label13(twipsLabel(client(), "Label13", QString(), 80 + 1920, 600 + 2280, 975, 285)),
      Label6(twipsLabel(client(), "Label6", QString(), 240 + 150, 4920 + 555, 2100, 285)),
      Label7(twipsLabel(client(), "Label7", QString(), 240 + 150, 4920 + 1185, 2100, 285)),
      Command1(new QPushButton(QStringLiteral("Update "), client())), m_ws(ws),
      m_spectrum(visibleSpectrumStrip()) {
    setBackColour(this, platform::qbColor(7));
    // Two sunken frames are made and lowered beneath the labels and boxes placed over them.
    for (auto [name, left, top, width, height] :
         {std::tuple{"Frame1", 80, 600, 3015, 3015}, std::tuple{"Frame2", 240, 4920, 2415, 1575}}) {
        auto* frame = new QFrame(client());
        frame->setObjectName(QLatin1String(name));
        frame->setFrameStyle(QFrame::Box | QFrame::Sunken);
        placeTwips(frame, left, top, width, height);
        frame->lower();
    }
    const QColor grey = platform::qbColor(7);
    const QColor yellow(255, 255, 192);
    colouredLabel(client(), "Label1", QStringLiteral("Actual Short WL"), 200, 600 + 240, 1700,
                  QColor(255, 0, 255), grey);
    colouredLabel(client(), "Label2", QStringLiteral("Actual Long WL"), 200, 600 + 540, 1700,
                  QColor(128, 0, 0), grey);
    QLabel* zone = colouredLabel(client(), "Label3",
                                 QStringLiteral(" Actual   Pupil  Zone       (0 parax.-->1 marginal)"), 200,
                                 600 + 900, 1700, QColor(0, 0, 255), grey);
    zone->setWordWrap(true);
    // The zone caption wraps, so its height is raised to 780 twips after the label is made.
    zone->resize(zone->width(), platform::twipsToPixels(780));
    twipsLabel(client(), "Label4", QStringLiteral("Max. Scale value"), 200, 600 + 1680, 1700, 285);
    colouredLabel(client(), "Label5", QStringLiteral("Reference  BFL"), 200, 600 + 2280, 1700,
                  QColor(0, 128, 0), grey);
    twipsLabel(client(), "Label8", QStringLiteral("Actual   B.F.L."), 200, 600 + 2640, 1700, 285);
    colouredLabel(client(), "Label9", QStringLiteral("Max.Focal Shift Range"), 240 + 120, 4920 + 240, 2100,
                  Qt::black, yellow);
    colouredLabel(client(), "Label10", QStringLiteral("Diffraction Limit Range"), 240 + 120, 4920 + 870, 2100,
                  Qt::black, yellow);
    colouredLabel(client(), "Label11", QStringLiteral("Visible Spectrum"), 10800, 180, 1365, Qt::black,
                  yellow)
        ->adjustSize();
    for (QLabel* bold : {Label6, Label7}) {
        QFont font = bold->font();
        font.setBold(true);
        bold->setFont(font);
    }
    // A vertical rule at x = 3120 twips runs from the top of the pictures to 6840 twips, between
    // the input column and the plot.
    auto* rule = new platform::LineControl(client());
    rule->setLine({platform::twipsToPixels(3120), platform::twipsToPixels(480)},
                  {platform::twipsToPixels(3120), platform::twipsToPixels(6840)});
    Command1->setObjectName(QStringLiteral("Command1"));
    placeTwips(Command1, 570, 4020, 1815, 465);
    TxtScala->setText(QStringLiteral("0"));
    // The table's two columns share a narrow picture.
    Picture2->setFontSize(7);

    // The boxes start at the shortest and longest of the design's first ten wavelengths. With no
    // wavelengths the loop is skipped and they show 100 and 0.
    float shortest = 100;
    float longest = 0;
    for (int k = 1; k <= m_ws.lens.WLCount && k <= 10; ++k) {
        shortest = std::min(shortest, m_ws.lens.WL[k]);
        longest = std::max(longest, m_ws.lens.WL[k]);
    }
    Text1->setText(fixed(shortest, 4));
    Text2->setText(fixed(longest, 4));
    Text3->setText(QStringLiteral("0"));
    // Text4 is filled from the paraxial B.F.L. once, here, to 3 decimals. Label13 is refreshed at
    // each activation.
    Text4->setText(fixed(m_ws.paraxial.Bfl, 3));

    // Export stays disabled until an update produces a valid result.
    if (QAction* exportItem = action(FrameItem::ExportToAberrator)) {
        exportItem->setEnabled(false);
        connect(exportItem, &QAction::triggered, this, &FrmCFS::ExportToAberrator_Click);
    }
    connect(Command1, &QPushButton::clicked, this, &FrmCFS::Command1_Click);
    connect(Text3, &QLineEdit::textChanged, this, &FrmCFS::Text3_Change);
    // Mouse tracking makes move events arrive with no button pressed. The filter on both the
    // client and Picture1 lets eventFilter switch the caption between the read-out and the plain
    // one.
    client()->setMouseTracking(true);
    client()->installEventFilter(this);
    Picture1->setMouseTracking(true);
    Picture1->installEventFilter(this);
}

void FrmCFS::Form_Activate() {
    // The reference label follows the current paraxial B.F.L. each time the window is activated,
    // so a design change shows here without an update.
    Label13->setText(fixed(m_ws.paraxial.Bfl, 4));
}

void FrmCFS::Text3_Change() {
    double zone = 0;
    // An overflowing entry is given the value 2 so it takes the same reset path as any value
    // outside 0..1. No other read error is caught here.
    try {
        zone = readBox(Text3);
    } catch (const OverflowError&) {
        zone = 2; // out of range
    }
    if (zone >= 0 && zone <= 1)
        return;
    // Writing 0 raises textChanged again; that call reads 0 and returns at once.
    Text3->setText(QStringLiteral("0"));
    platform::msgBox(QStringLiteral("Value range: 0 to 1"), platform::MsgButtons::Ok, platform::MsgIcon::None,
                     QString(), this);
}

bool FrmCFS::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseMove) {
        if (watched == Picture1) {
            // The cursor position is taken relative to the picture's contents and turned into
            // scale coordinates: x is the focal shift and y the wavelength, as draw scales the
            // plot.
            const QPointF at =
                static_cast<QMouseEvent*>(event)->position() - Picture1->contentsRect().topLeft();
            setWindowTitle(kReadOutCaption + QStringLiteral("        Shift: ") +
                           fixed(Picture1->fromPixelX(at.x()), 5) + QStringLiteral("    W.L.:  ") +
                           fixed(Picture1->fromPixelY(at.y()), 5));
            return true; // the window's own read-out is for the rest of it
        } else if (watched == client()) {
            // Moving from the plot to the rest of the client area puts the plain caption back.
            setWindowTitle(kCaption);
        }
    }
    return AberrationFrame::eventFilter(watched, event);
}

void FrmCFS::Command1_Click() {
    // Any OrvexError while reading the boxes or computing leaves an empty result carrying only the
    // error text. draw then shows that text in the plot instead of a curve.
    ChromaticFocalShiftSettings settings;
    try {
        settings.shortWlUm = readBox(Text1);
        settings.longWlUm = readBox(Text2);
        settings.pupilZone = readBox(Text3);
        settings.refBflMm = readBox(Text4);
        settings.maxScale = readBox(TxtScala);
        m_result = computeChromaticFocalShift(m_ws.lens, m_ws.paraxial, m_ws.glassRegisters, settings);
    } catch (const OrvexError& error) {
        m_result = ChromaticFocalShiftResult();
        m_result.status = error.what();
    }
    // The export writes the last result, so it is offered only while that result is whole.
    if (QAction* exportItem = action(FrameItem::ExportToAberrator))
        exportItem->setEnabled(m_result.valid);
    draw();
}

QColor FrmCFS::rowColour(double wavelength) const {
    // Maps a wavelength to a height in Picture3's scale, short end at the bottom: with H = 100,
    // 0.55 µm gives 100 − 0.5 × 100 = 50. Heights below 1 or above H fall back to
    // kOutsideStripTwips above the bottom edge. The colour is read from the middle column, so the
    // strip image must already be in the picture.
    const double H = Picture3->scaleHeight();
    double r = H - (wavelength - kStripShortUm) / kStripSpanUm * H;
    if (r > H || r < 1)
        r = H - kOutsideStripTwips;
    return Picture3->point(Picture3->scaleWidth() / 2, r);
}

// Clears plot and table, then either shows the failure and empties the strip and range labels, or
// draws the grid, the 21-point curve and the table from m_result.
void FrmCFS::draw() {
    platform::PictureBox& plot = *Picture1;
    platform::PictureBox& table = *Picture2;
    plot.cls();
    table.cls();
    if (!m_result.valid) {
        showFailure(plot, QString::fromStdString(m_result.status));
        Picture3->cls();
        Label6->clear();
        Label7->clear();
        return;
    }
    const ChromaticFocalShiftResult& r = m_result;
    // The range labels are filled before the zero-size check, so they show even when no plot is
    // drawn.
    Label6->setText(fixed(r.Bmax - r.Bmin, 5));
    Label7->setText(fixed(r.diffractionLimit, 4));
    const double S = r.halfWidth;
    // Equal wavelengths leave the plot no height: nothing is drawn, as for a scale of 0.
    if (S == 0 || r.WLRange == 0)
        return;

    Picture3->cls();
    // The strip is stretched to the picture's full image size, which rowColour relies on when it
    // reads a colour by scale height.
    Picture3->setImage(
        m_spectrum.scaled(Picture3->image().size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation));

    const float shortWL = r.ShortWL;
    const float longWL = r.LongWL;
    const float step = r.WLStep;
    // The table runs 0..20 across and from 24 at the top to 1 at the bottom. Row v at y = v + 1.5
    // puts the first wavelength near the bottom and the heading at 23.7 at the top, like the
    // plot's long-at-top wavelength axis.
    table.scale(0, 24, 20, 1);
    // The plot spans ±1.1 S across, with shift in x. In y it spans the wavelength range with
    // longWL near the top, 10% spare above and 5% below.
    plot.scale(-1.1 * S, longWL + 0.1 * r.WLRange, 1.1 * S, shortWL - 0.05 * r.WLRange);

    const QColor fore = plot.foreColor();
    // Twenty light verticals at S/10 spacing: j = 10 lands on 0 and j = 20 on S, and both are
    // drawn again in the foreground colour next.
    for (int j = 1; j <= 20; ++j)
        plot.line(-S + j * S / 10, shortWL, -S + j * S / 10, longWL, QColor(232, 232, 232));
    plot.line(0, longWL, 0, shortWL, fore);
    plot.line(-S, shortWL, S, shortWL, fore);
    plot.line(-S, shortWL, -S, longWL, fore);
    plot.line(-S, longWL, S, longWL, fore);
    plot.line(S, longWL, S, shortWL, fore);
    // Horizontal grid lines at each wavelength step above shortWL. W is reused below as the row
    // position of the curve loop.
    float W = shortWL + step;
    for (int j = 2; j <= 20; ++j) {
        plot.line(-S, W, S, W, QColor(235, 235, 235));
        W = W + step;
    }

    const QColor black(0, 0, 0);
    W = shortWL;
    // Each pass joins point v to v + 1, so 21 shifts make 20 segments, and the last pass adds the
    // 21st wavelength, the 21st shift and the top right-edge tick. The segment and the wavelength
    // text share the strip colour of ExportWL[v]; the shift is printed in black.
    for (int v = 1; v <= 20; ++v) {
        const double lambda = r.ExportWL[v];
        const QColor colour = rowColour(lambda);
        table.setForeColor(colour);
        printAt(table, 1, v + 1.5, fixed(lambda, 4));
        if (v == 20)
            printAt(table, 1, 22.5, fixed(r.ExportWL[21], 4));
        // The curve is drawn 2 wide and the width is put back to 1 for the tick marks.
        plot.setDrawWidth(2);
        plot.line(r.shift(v), W, r.shift(v + 1), W + step, colour);
        plot.setDrawWidth(1);
        plot.line(1.1 * S, W, 1.05 * S, W, fore);
        table.setForeColor(black);
        printAt(table, 10, v + 1.5, fixed(r.shift(v), 5));
        if (v == 20) {
            plot.line(1.1 * S, W + step, 1.05 * S, W + step, fore);
            printAt(table, 10, 22.5, fixed(r.shift(21), 5));
        }
        W = W + step;
    }

    plot.setForeColor(fore);
    // The scale figures sit along the shortWL edge: −S at the left, S starting at 0.82 S, and 0 in
    // the middle.
    printAt(plot, -S, shortWL, fixed(-S, 5));
    printAt(plot, 0.82 * S, shortWL, fixed(S, 5));
    printAt(plot, 0, shortWL, QStringLiteral("0"));
    printAt(plot, -S / 5, longWL + 0.75 * step, QStringLiteral("  Focal  Plane"));
    plot.setFontBold(true);
    plot.setForeColor(platform::qbColor(0));
    printAt(plot, -S / 2, longWL + 2 * step, QStringLiteral("CHROMATIC    FOCAL     SHIFT"));
    plot.setFontBold(false);
    table.setFontBold(true);
    table.setForeColor(platform::qbColor(0));
    printAt(table, 1, 23.7, QStringLiteral(" W.L.    SHIFT"));
    table.setFontBold(false);
}

void FrmCFS::ExportToAberrator_Click() {
    if (platform::msgBox(
            QStringLiteral("Do you want to export Chromatic Focal Shift Data (*.CFS file) to be used "
                           "with Aberrator package?"),
            platform::MsgButtons::YesNo, platform::MsgIcon::None, QString(),
            this) != platform::MsgResult::Yes)
        return;
    platform::FileDialogRequest request;
    request.save = true;
    request.filter = QStringLiteral("file (*.CFS)|*.CFS");
    request.initialDir = QCoreApplication::applicationDirPath();
    const platform::FileDialogResult chosen = platform::dialogs().file(this, request);
    // The chosen path, or an empty name on cancel, goes into the workspace's scratch FileName
    // before the checks below, so it is recorded even when nothing is written.
    m_ws.scratch.FileName = chosen.accepted ? chosen.path.toStdString() : std::string();
    if (!chosen.accepted || chosen.path.isEmpty() || !m_result.valid)
        return;
    // A failure either comes back as text from writeFocalShiftFile or is thrown as OrvexError;
    // both end in the same message box.
    std::optional<std::string> failure;
    try {
        failure = writeFocalShiftFile(chosen.path.toStdString(), m_ws.lens.FileTitle, m_result);
    } catch (const OrvexError& error) {
        failure = error.what();
    }
    if (failure)
        platform::msgBox(QStringLiteral("The file could not be written: ") + QString::fromStdString(*failure),
                         platform::MsgButtons::Ok, platform::MsgIcon::None, QString(), this);
}

} // namespace orvex::analysis
