/*
 * Builds the geometric MTF frame's controls in twips and turns them into settings for each plot.
 * The controls are six wavelength boxes, an entry frame with an optional field choice, the
 * reference and actual BFL and the field curvature radius, three commands, a title label and the
 * plot. settings() reads the boxes, with an actual BFL of 0 standing for the paraxial BFL.
 * Auto-Focus runs the geometric best focus over the ticked wavelengths, writes it into the actual
 * BFL box and replots. GeometricSweepFrame adds three frequency boxes: readSettings clears the
 * last sweep and stores the boxes, then compute passes them to the sweep function given at
 * construction; drawSweepCurves and drawSweepLegend draw that sweep.
 */
#include "analysis/mtf/windows/GeometricMtfFrame.h"

#include "analysis/geometric/SpotFrame.h"
#include "analysis/geometric/windows/SpotWindowFrame.h"
#include "analysis/mtf/windows/DiffractionControls.h"
#include "analysis/mtf/windows/MtfTextWindow.h"
#include "core/Workspace.h"
#include "focus/FocusResult.h"
#include "focus/GeometricBestFocus.h"
#include "platform/Dialogs.h"
#include "platform/EventPump.h"
#include "platform/PictureBox.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>

namespace orvex::mtf {

using namespace wavefront;

namespace {

// Frequency 1 red, 2 blue, 3 green.
const QColor kSweepColours[3] = {QColor(255, 0, 0), QColor(0, 0, 255), QColor(0, 128, 0)};

} // namespace

GeometricMtfFrame::GeometricMtfFrame(const WavefrontFrameDescriptor& descriptor,
                                     const GeometricMtfLayout& layout, Workspace& ws, AppState& app,
                                     QWidget* parent)
    : MtfPlotFrame(descriptor, {true, false}, ws, app, parent), m_focus(std::make_unique<FocusResult>()) {
    QWidget* c = client();
    // One text of the paraxial BFL, at 4 decimals, goes into both the reference label and the
    // actual BFL box, so the two start out equal.
    const QString bfl = fixedText(m_ws.paraxial.Bfl, 4);

    auto* frame1 = new QGroupBox(QStringLiteral("WaveLengths"), c);
    frame1->setObjectName(QStringLiteral("Frame1"));
    placeTwips(frame1, 60, 60, 1725, 2010);
    const char* boxNames[6] = {"Check_e", "Check_r", "Check_c", "Check_f", "Check_g", "Check_h"};
    for (std::size_t k = 0; k < 6; ++k) {
        auto* box = new QCheckBox(frame1);
        box->setObjectName(QLatin1String(boxNames[k]));
        box->setAutoFillBackground(true);
        // Rows are 280 twips apart from 260, so the sixth box (k = 5) sits at 1660, inside the
        // 2010-twip frame.
        placeTwips(box, 120, 260 + 280 * static_cast<int>(k), 1480, 255);
        // Only the first box, Check_e, starts ticked.
        box->setChecked(k == 0);
        wavelengthBoxes[k] = box;
    }

    auto* frame2 = new QGroupBox(c);
    frame2->setObjectName(QStringLiteral("Frame2"));
    placeTwips(frame2, 1860, 60, 3300, 2010);
    m_entryFrame = frame2;
    // Without a field selection ComboField stays null, and settings() then reads field 1.
    if (layout.fieldSelection) {
        twipsLabel(frame2, "Label6", QStringLiteral("Field Selection"), 120, 260, 1500, 255);
        ComboField = new QComboBox(frame2);
        ComboField->setObjectName(QStringLiteral("ComboField"));
        ComboField->addItems({"Field 1", "Field 2", "Field 3", "Field 4"});
        ComboField->setCurrentIndex(0);
        placeTwips(ComboField, 1700, 220, 1450, 315);
    }
    // Without a field selection the rows below move up into its place.
    const int top = layout.fieldSelection ? 0 : -340;
    // With the field row the Reference BFL row sits at 620 twips; without it, at 280.
    twipsLabel(frame2, "Label2", QStringLiteral("Reference BFL"), 120, top + 620, 1500, 255);
    Label3 = twipsLabel(frame2, "Label3", bfl, 1700, top + 620, 1450, 255);
    twipsLabel(frame2, "Label1", QStringLiteral("Actual  B.F.L."), 120, top + 960, 1500, 255);
    Text1 = twipsBox(frame2, "Text1", bfl, 1700, top + 940, 1450, 285);
    twipsLabel(frame2, "Label25", QStringLiteral("Field Curv.Rad."), 120, top + 1300, 1500, 255);
    Text2 = twipsBox(frame2, "Text2", QStringLiteral("0"), 1700, top + 1280, 1450, 285);

    Command1 = new CaptionButton(QLatin1String(layout.plotCaption), c);
    Command1->setObjectName(QStringLiteral("Command1"));
    placeTwips(Command1, 5280, 120, 1560, 540);
    Command2 = new CaptionButton(QLatin1String(layout.textCaption), c);
    Command2->setObjectName(QStringLiteral("Command2"));
    placeTwips(Command2, 5280, 780, 1560, 540);
    // Stays disabled until runPlot enables it at the start of a plot.
    Command2->setEnabled(false);
    Command3 = new CaptionButton(QLatin1String(layout.autofocusCaption), c);
    Command3->setObjectName(QStringLiteral("Command3"));
    placeTwips(Command3, 5280, 1440, 1560, 540);

    const int width = descriptor.widthTwips;
    // The picture starts at 2160 twips and fills the window's height less 3100; its progress bar
    // sits 60 twips below it.
    const int pictureHeight = descriptor.heightTwips - 3100;
    Label15 = twipsLabel(c, "Label15", QStringLiteral(" "), kOwnLeft, 1700, width - kOwnLeft - 300, 255);
    addPlot({60, 2160, width - 300, pictureHeight}, {60, 2160 + pictureHeight + 60, width - 300, 150});

    // Any tick change disables the text command until the next plot enables it again, because the
    // last plot's listing no longer matches the ticks.
    for (QCheckBox* box : wavelengthBoxes)
        connect(box, &QCheckBox::toggled, Command2, [this] { Command2->setEnabled(false); });
    // Needs Command1 and Command2 created above, since it connects their clicks.
    connectPlotCommands();
    connect(Command3, &QPushButton::clicked, this, &GeometricMtfFrame::Command3_Click);
}

GeometricMtfFrame::~GeometricMtfFrame() = default;

// Re-read on each activation, so a lens or BFL changed while the window was inactive is shown.
void GeometricMtfFrame::Form_Activate() {
    const LensSystem& lens = m_ws.lens;
    Label15->setText(QString::fromStdString(lens.FileTitle));
    Label3->setText(fixedText(m_ws.paraxial.Bfl, 4));
    geometric::showWavelengthBoxes(lens, wavelengthBoxes);
}

// Reads the boxes at the time of the call. For example, a combo on "Field 3" (index 2) gives field
// 3, and an actual BFL box holding 0 gives m_ws.paraxial.Bfl.
GeometricMtfSettings GeometricMtfFrame::settings() const {
    GeometricMtfSettings s;
    for (std::size_t k = 0; k < 6; ++k)
        s.wavelengths[k] = wavelengthBoxes[k]->isChecked();
    s.field = ComboField ? ComboField->currentIndex() + 1 : 1;
    s.imageDistanceMm = boxNumber(Text1);
    if (s.imageDistanceMm == 0)
        s.imageDistanceMm = m_ws.paraxial.Bfl;
    s.imageRadiusMm = boxNumber(Text2);
    return s;
}

void GeometricMtfFrame::Command2_Click() {
    // For the sweep frames hasPlot is m_sweep.valid, which readSettings clears, so a failed or
    // stopped plot also leads here.
    if (!hasPlot()) {
        platform::msgBox(QStringLiteral("Error!"), platform::MsgButtons::Ok, platform::MsgIcon::None,
                         platform::applicationTitle(), this);
        return;
    }
    openMtfText(MtfTextKind::Geometric, textListing(), this, m_ws.lens.FileTitle);
}

void GeometricMtfFrame::Command3_Click() {
    // Returns without doing anything when the guard is not granted.
    platform::CommandGuard guard(this);
    if (!guard)
        return;
    // The ticks are copied at the start, so the search uses the wavelengths ticked when it began.
    std::array<bool, 6> ticked{};
    for (std::size_t k = 0; k < 6; ++k)
        ticked[k] = wavelengthBoxes[k]->isChecked();
    platform::EventPumpProgress progress;
    const FocusOutcome outcome = BestFocusGeometric(m_ws.lens, m_ws.paraxial, ticked, *m_focus, progress);
    // A failed search has nothing to plot at: the box and the picture stay as they were.
    if (!outcome.valid) {
        platform::msgBox(QString::fromStdString(outcome.status), platform::MsgButtons::Ok,
                         platform::MsgIcon::None, QString(), this);
        return;
    }
    // Converts the search's focus shift into the BFL text.
    Text1->setText(QString::fromStdString(spot_frame::autoFocusBflText(m_ws.paraxial, outcome.shift)));
    // Calls runPlot rather than Command1_Click, because this handler already holds the command
    // guard.
    runPlot();
}

void GeometricMtfFrame::plotText(double x, double y, const QString& text) {
    Picture1->setCurrentX(x);
    Picture1->setCurrentY(y);
    Picture1->print(text);
}

void drawSweepCurves(platform::PictureBox& p, const GeometricSweep& sweep, double left, double step) {
    for (std::size_t j = 0; j < 3; ++j) {
        for (const auto* values : {&sweep.tangential[j], &sweep.sagittal[j]}) {
            p.setDrawStyle(values == &sweep.tangential[j] ? platform::DrawStyle::Solid
                                                          : platform::DrawStyle::Dot);
            p.setCurrentX(left);
            // The first value only sets the pen position; lines start from k = 1.
            p.setCurrentY((*values)[0]);
            for (std::size_t k = 1; k < kGeometricSteps; ++k)
                p.lineTo(left + static_cast<double>(k) * step, (*values)[k], kSweepColours[j]);
        }
    }
    // Restores the solid style so later drawing on this picture is not dotted.
    p.setDrawStyle(platform::DrawStyle::Solid);
}

void drawSweepLegend(platform::PictureBox& p, double x, const char* tangential, const char* sagittal) {
    const char* texts[3] = {"FREQ.1", "FREQ.2", "FREQ.3"};
    for (std::size_t j = 0; j < 3; ++j) {
        p.setForeColor(kSweepColours[j]);
        p.setCurrentX(x);
        // The frequencies go down from y = 1 in steps of 0.05: 1, 0.95 and 0.9.
        p.setCurrentY(1 - 0.05 * static_cast<double>(j));
        p.print(QLatin1String(texts[j]));
    }
    // Back to black for the two line-style texts.
    p.setForeColor(platform::qbColor(0));
    p.setCurrentX(x);
    p.setCurrentY(0.8);
    p.print(QLatin1String(tangential));
    p.setCurrentX(x);
    p.setCurrentY(0.75);
    p.print(QLatin1String(sagittal));
}

GeometricSweepFrame::GeometricSweepFrame(const WavefrontFrameDescriptor& descriptor,
                                         const GeometricMtfLayout& layout, Sweep sweep,
                                         const char* const (&labels)[3], Workspace& ws, AppState& app,
                                         QWidget* parent)
    : GeometricMtfFrame(descriptor, layout, ws, app, parent), m_compute(sweep) {
    const char* names[3] = {"TxtFreq1", "TxtFreq2", "TxtFreq3"};
    const char* defaults[3] = {"10", "20", "40"};
    for (int j = 0; j < 3; ++j) {
        // Row j sits at 160 + 460*j twips, so j = 2 puts its label at 1080 and its box at 1060, 20
        // twips higher to line up with the text.
        twipsLabel(client(), labels[j], QStringLiteral("Frequency %1").arg(j + 1), kOwnLeft, 160 + 460 * j,
                   1500, 255);
        frequencyBoxes[static_cast<std::size_t>(j)] = twipsBox(client(), names[j], QLatin1String(defaults[j]),
                                                               kOwnLeft + 1600, 140 + 460 * j, 1200, 285);
    }
}

GeometricSweepFrame::~GeometricSweepFrame() = default;

void GeometricSweepFrame::readSettings() {
    // Clears the sweep first, so if settings() throws on a number too large to hold, hasPlot is
    // false and no stale plot stays listed.
    m_sweep = GeometricSweep();
    m_settings.mtf = settings();
    for (std::size_t j = 0; j < 3; ++j)
        m_settings.frequencies[j] = boxNumber(frequencyBoxes[j]);
}

bool GeometricSweepFrame::compute(Progress& progress, std::string& status) {
    m_sweep = m_compute(m_ws.lens, m_ws.paraxial, m_settings, progress);
    // The status is copied out so a failure can be shown even though the sweep is invalid.
    status = m_sweep.status;
    return m_sweep.valid;
}

} // namespace orvex::mtf
