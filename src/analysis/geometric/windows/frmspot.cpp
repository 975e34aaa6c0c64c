/*
 * Detailed polychromatic spot-diagram window. The constructor lays out a picture and a control
 * panel in twips. PlotDetailedSpot gathers the panel's values into SpotSettings, calls
 * computeSpot, and draws the scale bar, the Airy circle and the ray dots before filling the
 * statistics labels. m_gridHalf follows the rays-per-colour list. SpotDrawn records that a plot
 * has been made, so repaints, resizes and back-colour changes draw it again. m_plotting blocks a
 * redraw that is requested while a run is in progress. Form_Activate refreshes the wavelength
 * boxes, the reference B.F.L. and the field label each time the window becomes active.
 */
#include "analysis/geometric/windows/frmspot.h"

#include "analysis/geometric/SpotEngine.h"
#include "analysis/geometric/SpotFrame.h"
#include "base/Errors.h"
#include "base/NumberText.h"
#include "help/windows/FrmGuida.h"
#include "platform/ColorRef.h"
#include "platform/Dialogs.h"
#include "platform/PictureBox.h"
#include "shell/windows/Frmstampa.h"
#include "shell/windows/ProcessState.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

namespace orvex::geometric {

using spot_frame::PlotFrame;

namespace {

// These are the left edges, in twips, of the panel's captions and of their value controls.
constexpr int kPanelX = 7860;
constexpr int kValueX = 9480;

QString text(const std::string& s) {
    return QString::fromStdString(s);
}

// An empty value leaves the label's earlier text, so a run that does not compute a statistic keeps
// the last value shown.
void setIfComputed(QLabel* label, const std::string& value) {
    if (!value.empty())
        label->setText(text(value));
}

} // namespace

frmspot::frmspot(Workspace& ws, QWidget* parent)
    : SpotWindowFrame(ws, QString::fromLatin1(Name), QStringLiteral("Detailed Polichromatic SPOT-DIAGRAM "),
                      11450, 7850, 2, parent) {
    Label8 = addLabel("Label8", {}, {120, 60, 7600, 285});
    Picturespot = new platform::PictureBox(this);
    Picturespot->setObjectName("Picturespot");
    Picturespot->setGeometry(platform::twipsToPixels(120), platform::twipsToPixels(380),
                             platform::twipsToPixels(7600), platform::twipsToPixels(5360));
    Picturespot->setFontBold(true);
    // The window filters the picture's events so that it can catch the picture's resizes in
    // eventFilter.
    Picturespot->installEventFilter(this);

    Cmdeseguispot = addButton("Cmdeseguispot", "Update  SPOT-DIAGRAM ", {kPanelX, 380, 3420, 480});
    Command1 = addButton("Command1", "AutoFocus  (Min.on-axis RMS)", {kPanelX, 920, 3420, 420});
    addLabel("Label6", "Field Selection", {kPanelX, 1450, 1560, 285});
    ComboField = addList("ComboField", {kValueX, 1420, 1800, 315});
    QLabel* raysLabel = addLabel("Label1", "Rays per color", {kPanelX, 1830, 1560, 285});
    raysLabel->setToolTip("Select the number of rays for each color");
    Comboraggi = addList("Comboraggi", {kValueX, 1800, 1800, 315});
    addLabel("Label23", "BackColor", {kPanelX, 2210, 1560, 285});
    Combo1 = addList("Combo1", {kValueX, 2180, 1800, 315});
    QLabel* zoomLabel = addLabel("Lblscala", "ZOOM", {kPanelX, 2590, 1560, 285});
    zoomLabel->setToolTip("A larger zoom enlarges the spot");
    Txtscala = addTextBox("Txtscala", "1", {kValueX, 2560, 900, 315});
    addLabel("Label2", "Refer.  B.F.L. ", {kPanelX, 2970, 1560, 285});
    Lbl_bflrif = addLabel("Lbl_bflrif", {}, {kValueX, 2970, 1800, 285});
    QLabel* bflLabel = addLabel("Label3", "Actual B.F.L.", {kPanelX, 3350, 1560, 285});
    bflLabel->setToolTip("Actual Back focal length");
    Txtbflattuale = addTextBox("Txtbflattuale", {}, {kValueX, 3320, 1800, 315});
    QLabel* curvLabel = addLabel("Label5", " Field Curv.Rad.", {kPanelX, 3730, 1560, 285});
    curvLabel->setToolTip("Enter the curvature radius of focal surfaces (zero for flat focal surface)");
    Txtrcpf = addTextBox("Txtrcpf", "0", {kValueX, 3700, 900, 315});
    Frame1 = addFrame("Frame1", "WaveLengths", {kPanelX, 4100, 3420, 1320});
    wavelengthBoxes =
        addWavelengthBoxes(Frame1, {"Check_e", "Check_r", "Check_c", "Check_f", "Check_g", "Check_h"},
                           {"Label17", "Label18", "Label19", "Label20", "Label21", "Label22"}, 2);
    addLabel("Label13", "<--- AIRY Diam.", {kPanelX, 5520, 1560, 285});
    Lbldiamairy = addLabel("Lbldiamairy", {}, {kValueX, 5520, 1800, 285});
    CheckBold = addCheckBox("CheckBold", "Bold Spots", {kPanelX, 5880, 1560, 285});
    CheckVign = addCheckBox("CheckVign", "Plot Vign.Rays", {kValueX, 5880, 1800, 285});

    struct Statistic {
        const char* caption;
        const char* captionText;
        const char* value;
        QLabel** label;
    };
    const Statistic statistics[] = {
        {"Label14", "SPOT diameter", "lbldiamspot", &lbldiamspot},
        {"Label15", "RMS- Radius", "lbldiamrms", &lbldiamrms},
        {"Label4", "Image Height", "lblaltezza", &lblaltezza},
        {"Label10", "Total Rays ", "Lblraggitot", &Lblraggitot},
        {"Label7", "No-VIGN.rays", "Lblragginonvig", &Lblragginonvig},
        {"Label9", " VIGNETT.rays", "Lblraggivig", &Lblraggivig},
        {"Label12", " % VIGNETT.", "Lblpercentvig", &Lblpercentvig},
        {"Label16", "Angle (Degree)", "Lblangolo", &Lblangolo},
    };
    // The statistics are laid out three to a row, 2640 twips apart. For example, i = 4 lands in
    // column 1 and row 1, with its caption at left 2760 and top 6220 and its value at left 4180.
    for (int i = 0; i < 8; ++i) {
        const int left = 120 + (i % 3) * 2640;
        const int top = 5860 + (i / 3) * 360;
        QLabel* caption = addLabel(statistics[i].caption, statistics[i].captionText, {left, top, 1400, 285});
        // Only the last caption is kept, because Form_Activate switches its text between Angle and
        // Object Height.
        if (i == 7)
            Label16 = caption;
        *statistics[i].label = addLabel(statistics[i].value, {}, {left + 1420, top, 1180, 285});
    }

    connect(Cmdeseguispot, &QPushButton::clicked, this, &frmspot::Cmdeseguispot_Click);
    connect(Command1, &QPushButton::clicked, this, &frmspot::Command1_Click);
    connect(Comboraggi, &QComboBox::currentIndexChanged, this, &frmspot::Comboraggi_Click);
    connect(Combo1, &QComboBox::currentIndexChanged, this, &frmspot::Combo1_Click);

    for (int k = 1; k <= 4; ++k)
        ComboField->addItem(QStringLiteral("Field %1").arg(k));
    ComboField->setCurrentIndex(0);
    // The lists are filled after the connects, so the constructor already runs Comboraggi_Click,
    // which sets m_gridHalf, and Combo1_Click, which sets the picture's back colour.
    fillRaysPerColour(Comboraggi);
    fillBackColours(Combo1);
    // The reference label and the actual B.F.L. box both start from the paraxial reference. Only
    // the label is refreshed on activation, so an edited actual value is kept.
    const QString bfl = text(spot_frame::referenceBflText(ws.paraxial));
    Lbl_bflrif->setText(bfl);
    Txtbflattuale->setText(bfl);
    Label8->setText(text(ws.lens.FileTitle));
}

void frmspot::Form_Activate() {
    const Workspace& ws = workspace();
    showWavelengthBoxes(wavelengthBoxes);
    Lbl_bflrif->setText(text(spot_frame::referenceBflText(ws.paraxial)));
    // With a nonzero object distance the field label shows the object height. Otherwise it reads
    // Angle, and its value comes from the next plot's angleText.
    if (ws.lens.ObjectDistance != 0) {
        Label16->setText("Object Height");
        Lblangolo->setText(text(numtext::generalText(ws.lens.ObjectHeight, true)));
    } else {
        Label16->setText("Angle");
    }
}

void frmspot::Comboraggi_Click() {
    // A cleared selection, with index -1 as when fillRaysPerColour resets the list, leaves
    // m_gridHalf unchanged.
    if (Comboraggi->currentIndex() >= 0)
        m_gridHalf = spot_frame::gridHalfOfRaysPosition(Comboraggi->currentIndex());
}

void frmspot::Combo1_Click() {
    if (Combo1->currentIndex() < 0)
        return;
    Picturespot->setBackColor(
        platform::colorFromRef(spot_frame::backColourOfPosition(Combo1->currentIndex())));
    Picturespot_Paint();
}

void frmspot::Cmdeseguispot_Click() {
    // The list's text is read again on update; when it matches no entry, the value last taken from
    // the list's position is kept.
    if (const auto fromList = spot_frame::gridHalfOfRaysText(Comboraggi->currentText().toStdString()))
        m_gridHalf = *fromList;
    PlotDetailedSpot();
    // SpotDrawn is set even when the run fails, so later repaints try the plot again.
    SpotDrawn = 1;
}

void frmspot::Command1_Click() {
    // The spot is redrawn only when AutoFocus succeeded and wrote a new distance into
    // Txtbflattuale.
    if (autoFocus(tickedWavelengths(wavelengthBoxes), Txtbflattuale))
        Cmdeseguispot_Click();
}

void frmspot::Picturespot_Paint() {
    if (Comboraggi->currentIndex() >= 0)
        m_gridHalf = spot_frame::gridHalfOfRaysPosition(Comboraggi->currentIndex());
    if (SpotDrawn == 1)
        PlotDetailedSpot();
}

bool frmspot::eventFilter(QObject* watched, QEvent* event) {
    // A new size shows new area: the spot is drawn again once the resizing is over.
    if (watched == Picturespot && event->type() == QEvent::Resize && SpotDrawn == 1 && !m_repaintPending) {
        // m_repaintPending merges a burst of resize events into one redraw, which runs from the
        // event loop after they have been handled.
        m_repaintPending = true;
        QTimer::singleShot(0, this, [this] {
            m_repaintPending = false;
            Picturespot_Paint();
        });
    }
    return SpotWindowFrame::eventFilter(watched, event);
}

void frmspot::PlotDetailedSpot() {
    // The picture keeps its drawing, so a repaint asked for while a run draws needs no run of its own.
    if (m_plotting)
        return;
    m_plotting = true;
    const Workspace& ws = workspace();
    Picturespot->cls();
    SpotSettings settings;
    SpotResult result;
    try {
        // The field number starts at 1: list position 0 is Field 1.
        settings.field = ComboField->currentIndex() + 1;
        settings.zoom = numberIn(Txtscala);
        settings.gridHalf = m_gridHalf;
        settings.imageRadiusMm = numberIn(Txtrcpf);
        settings.imageDistanceMm = numberIn(Txtbflattuale);
        settings.wavelengths = tickedWavelengths(wavelengthBoxes);
        SilentProgress progress;
        result = computeSpot(ws.lens, ws.paraxial, settings, progress);
    } catch (const OrvexError&) {
        // Any OrvexError raised while the boxes are read or the spot is computed ends as the fixed
        // error status, which is shown at the end.
        result.status = kSpotErrorText;
    }
    if (result.zoomReset)
        Txtscala->setText("1");
    if (!result.pupilGridStatus.empty())
        platform::msgBox(text(result.pupilGridStatus), platform::MsgButtons::Ok, platform::MsgIcon::None, {},
                         this);

    // A plotScale of 0 leaves the cleared picture empty, and only the statistics and messages
    // follow.
    if (result.plotScale != 0) {
        // The picture is scaled to PlotFrame's fixed coordinates, in which the scale bar, its text
        // and the Airy circle are placed.
        Picturespot->scale(PlotFrame::left, PlotFrame::top, PlotFrame::right, PlotFrame::bottom);
        const QColor fore =
            platform::colorFromRef(spot_frame::foreColourOfBackText(Combo1->currentText().toStdString()));
        Picturespot->setForeColor(fore);
        Picturespot->setDrawWidth(PlotFrame::scaleBarWidth);
        Picturespot->line(PlotFrame::scaleBarX, PlotFrame::scaleBarBottom, PlotFrame::scaleBarX,
                          PlotFrame::scaleBarTop);
        Picturespot->setDrawWidth(1);
        Picturespot->setCurrentX(PlotFrame::scaleTextX);
        Picturespot->setCurrentY(PlotFrame::scaleTextY);
        Picturespot->print(text(result.scaleText));
        Lbldiamairy->setText(text(result.airyText));
        Picturespot->circle(PlotFrame::airyCentreX, PlotFrame::airyCentreY, result.airyRadiusUnits);

        Picturespot->setDrawWidth(CheckBold->isChecked() ? 2 : 1);
        const bool drawVignetted = CheckVign->isChecked();
        std::vector<platform::PicturePoint> dots;
        dots.reserve(2 * result.dots.size());
        for (const SpotDot& dot : result.dots) {
            if (dot.vignetted && !drawVignetted)
                continue;
            const QColor colour = platform::colorFromRef(dot.colour);
            dots.push_back({dot.x, dot.y, colour});
            // Unless the result is uncentred, each dot is also drawn mirrored across x = 0, so a
            // dot at (0.3, -0.1) is drawn at (-0.3, -0.1) as well. This is why the list reserves
            // room for twice the dots.
            if (!result.uncentred)
                dots.push_back({-dot.x, dot.y, colour});
        }
        Picturespot->points(dots);
        Picturespot->setDrawWidth(1);
        setIfComputed(Lblangolo, result.angleText);
    }

    const SpotStatistics& s = result.statistics;
    setIfComputed(lbldiamspot, s.diameterText);
    setIfComputed(lbldiamrms, s.rmsText);
    setIfComputed(lblaltezza, s.imageHeightText);
    setIfComputed(Lblpercentvig, s.vignettedPercentText);
    setIfComputed(Lblraggitot, s.totalRaysText);
    setIfComputed(Lblragginonvig, s.passedRaysText);
    setIfComputed(Lblraggivig, s.vignettedRaysText);
    // The guard is released before the status message is shown, so a repaint requested after this
    // point runs normally.
    m_plotting = false;
    if (!result.status.empty())
        platform::msgBox(text(result.status), platform::MsgButtons::Ok, platform::MsgIcon::None, {}, this);
}

void frmspot::Print_Click() {
    if (shell::printWindowPicture(this, shell::PrintBackground::White))
        PlotDetailedSpot();
}

void frmspot::Help_Click() {
    help::FrmGuida::showHelp(shell::appState(), "SpotDiagram", this);
}

} // namespace orvex::geometric
