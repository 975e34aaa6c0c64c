/*
 * Builds the geometric PSF window on SpotWindowFrame and draws its isometric relief.
 * Command1_Click gathers field, grid, ticked wavelengths, focal-surface radius and actual BFL,
 * calls computeGeometricPsf with a progress bar and keeps the histogram in m_histogram. It then
 * shows grid side and Airy size and redraws. PlotIsometricPsf renders m_histogram from the three
 * rotation scroll bars and the Plot and Backcolor lists. Moving a scroll bar therefore redraws the
 * stored surface without tracing again. Comboraggi_Click keeps m_gridHalf in step with the rays
 * list, and Command2_Click autofocuses and then updates.
 */
#include "analysis/geometric/windows/Frmpsf.h"

#include "analysis/geometric/PsfSurface.h"
#include "analysis/geometric/SpotFrame.h"
#include "analysis/geometric/windows/GeometricWindowControls.h"
#include "base/Errors.h"
#include "base/NumberText.h"
#include "platform/ColorRef.h"
#include "platform/Dialogs.h"
#include "platform/EventPump.h"
#include "platform/LineControl.h"
#include "platform/PictureBox.h"
#include "platform/Twips.h"
#include "shell/windows/Frmstampa.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollBar>

namespace orvex::geometric {

namespace {

// Twip left edges of the caption column and the control column.
constexpr int kPanelX = 7500;
constexpr int kValueX = 9400;
constexpr int kDefaultRaysEntry = 3; // "832"

QString text(const std::string& s) {
    return QString::fromStdString(s);
}

// Caption rectangle of the left column at the given top.
QRect caption(int top) {
    return {kPanelX, top, 1850, 285};
}

// Controls sit 30 twips above their caption's top, so caption(960) pairs with a control at 930.
QRect control(int top) {
    return {kValueX, top - 30, 2180, 315};
}

} // namespace

Frmpsf::Frmpsf(Workspace& ws, QWidget* parent)
    : SpotWindowFrame(ws, QString::fromLatin1(Name),
                      QStringLiteral("Geometric Point Spread Function (3D Energy Distribution)"), 11700, 7900,
                      3, parent) {
    Label13 = addLabel("Label13", {}, {120, 30, 7200, 285});
    Picture1 = new platform::PictureBox(this);
    Picture1->setObjectName("Picture1");
    Picture1->setGeometry(platform::twipsToPixels(120), platform::twipsToPixels(360),
                          platform::twipsToPixels(7200), platform::twipsToPixels(7200));
    Picture1->setBorderStyle(platform::BorderStyle::FixedSingle);

    Command1 = addButton("Command1", "Update PSF", {kPanelX, 360, 1950, 480});
    Command2 = addButton("Command2", "AutoFocus", {kPanelX + 2130, 360, 1950, 480});
    addLabel("Label19", "Field ", caption(960));
    ComboField = addList("ComboField", control(960));
    addLabel("Label27", "Number of rays ", caption(1330))
        ->setToolTip("Select the number of rays for each color");
    Comboraggi = addList("Comboraggi", control(1330));
    addLabel("Label18", "Plot", caption(1700));
    Combo1 = addList("Combo1", control(1700));
    addLabel("Label17", "Backcolor", caption(2070));
    Combo2 = addList("Combo2", control(2070));
    addLabel("Label24", " Field Curv.R.", caption(2440))
        ->setToolTip("Enter the curvature radius of focal surfaces (zero for flat focal surface)");
    Txtrcpf = addTextBox("Txtrcpf", "0", control(2440));
    addLabel("Label25", "Actual B.F.L.", caption(2810))->setToolTip("Actual Back focal length");
    Txtbflattuale = addTextBox("Txtbflattuale", {}, control(2810));
    addLabel("Label26", "Refer.  B.F.L. ", caption(3180));
    Lbl_bflrif = addLabel("Lbl_bflrif", {}, {kValueX, 3180, 2180, 285});

    QGroupBox* wavelengths = addFrame("Frame2", "Wavelength Selection", {kPanelX, 3540, 4080, 1000});
    wavelengthBoxes =
        addWavelengthBoxes(wavelengths, {"Check_e", "Check_r", "Check_c", "Check_f", "Check_g", "Check_h"},
                           {"Label28", "Label29", "Label30", "Label31", "Label32", "Label33"}, 3);

    QGroupBox* sizes = addFrame("Frame1", {}, {kPanelX, 4620, 4080, 720});
    addLabel("Label4", "Grid  Side", {120, 150, 1500, 255}, sizes);
    Label5 = addLabel("Label5", {}, {1700, 150, 1500, 255}, sizes);
    addLabel("Label6", "Airy disk size", {120, 420, 1500, 255}, sizes);
    Label7 = addLabel("Label7", {}, {1700, 420, 1500, 255}, sizes);

    // One row per axis; scroll and value point to the members the loop fills.
    struct Rotation {
        const char* captionName;
        const char* captionText;
        const char* scrollName;
        const char* angleName;
        const char* valueName;
        int initial;
        QScrollBar** scroll;
        QLabel** value;
    };
    // Opening view angles are 25, 30 and -10 degrees about X, Y and Z.
    const Rotation rotations[] = {
        {"Label2", "X rotation    ", "HScroll1", "Label9", "Label8", 25, &HScroll1, &Label8},
        {"Label3", "Y rotation    ", "HScroll2", "Label10", "Label20", 30, &HScroll2, &Label20},
        {"Label12", "Z rotation    ", "HScroll3", "Label14", "Label21", -10, &HScroll3, &Label21},
    };
    // Rows are 380 apart: 5440, 5820 and 6200.
    int top = 5440;
    for (const Rotation& r : rotations) {
        addLabel(r.captionName, r.captionText, {kPanelX, top, 1150, 285});
        auto* scroll = new QScrollBar(Qt::Horizontal, this);
        scroll->setObjectName(r.scrollName);
        // Angles run -90..90 degrees, 5 per arrow click and 10 per page.
        scroll->setRange(-90, 90);
        scroll->setSingleStep(5);
        scroll->setPageStep(10);
        scroll->setValue(r.initial);
        analysis::placeTwips(scroll, kPanelX + 1150, top, 1750, 255);
        addLabel(r.angleName, "Angle", {kPanelX + 2980, top, 540, 285});
        *r.value = addLabel(r.valueName, QString::number(r.initial), {kPanelX + 3560, top, 520, 285});
        *r.scroll = scroll;
        top += 380;
    }

    // The bar stays hidden except while Command1_Click computes.
    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setObjectName("ProgressBar1");
    ProgressBar1->setRange(0, 100);
    ProgressBar1->setTextVisible(false);
    analysis::placeTwips(ProgressBar1, kPanelX, 6600, 4080, 240);
    ProgressBar1->hide();

    // The axes of the view, as the surface is seen at its opening angles.
    const QPoint origin(platform::twipsToPixels(9300), platform::twipsToPixels(7650));
    struct Axis {
        const char* line;
        QPoint end;
        const char* label;
        const char* caption;
        QRect at;
    };
    // Axis lines start at a common origin: X goes 700 twips right, Energy Y 600 up, and Z 450 left
    // and 300 up.
    const Axis axes[] = {
        {"Line5", origin + QPoint(platform::twipsToPixels(700), 0), "Label22", "X", {10060, 7520, 300, 285}},
        {"Line6",
         origin - QPoint(0, platform::twipsToPixels(600)),
         "Label1",
         "Energy [ Y ]",
         {9380, 6950, 1400, 285}},
        {"Line7",
         origin + QPoint(-platform::twipsToPixels(450), -platform::twipsToPixels(300)),
         "Label11",
         "Z",
         {8620, 7150, 300, 285}},
    };
    for (const Axis& axis : axes) {
        auto* line = new platform::LineControl(this);
        line->setObjectName(axis.line);
        line->setLine(origin, axis.end);
        addLabel(axis.label, axis.caption, axis.at);
    }

    connect(Command1, &QPushButton::clicked, this, &Frmpsf::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &Frmpsf::Command2_Click);
    // Connected before the list is filled, so the first addItem and the default selection set
    // m_gridHalf from the list.
    connect(Comboraggi, &QComboBox::currentIndexChanged, this, &Frmpsf::Comboraggi_Click);
    // Connected after the initial values were set, so building the window draws nothing. Each
    // later change redraws the stored histogram only.
    for (QScrollBar* scroll : {HScroll1, HScroll2, HScroll3})
        connect(scroll, &QScrollBar::valueChanged, this, &Frmpsf::PlotIsometricPsf);
    for (const char* entry : spot_frame::kRaysPerColourEntries)
        Comboraggi->addItem(QString::fromLatin1(entry));
    Comboraggi->setCurrentIndex(kDefaultRaysEntry);
    for (int k = 1; k <= 4; ++k)
        ComboField->addItem(QStringLiteral("Field %1").arg(k));
    ComboField->setCurrentIndex(0);
    // PlotIsometricPsf compares the current texts with "Solid" and "White", so these item texts
    // decide the view.
    Combo1->addItems({"Solid", "Transparent"});
    Combo1->setCurrentIndex(0);
    Combo2->addItems({"White", "Black"});
    Combo2->setCurrentIndex(1);
    // The actual BFL starts at the paraxial Bfl with 4 decimals; the reference label is set in
    // Form_Activate.
    Txtbflattuale->setText(text(numtext::fixedText(ws.paraxial.Bfl, 4)));
    Picture1->setBackColor(Qt::black);
}

void Frmpsf::Form_Activate() {
    const Workspace& ws = workspace();
    Label13->setText(text(ws.lens.FileTitle));
    Lbl_bflrif->setText(text(spot_frame::referenceBflText(ws.paraxial)));
    showWavelengthBoxes(wavelengthBoxes);
}

void Frmpsf::Comboraggi_Click() {
    if (Comboraggi->currentIndex() >= 0)
        m_gridHalf = spot_frame::gridHalfOfRaysPosition(Comboraggi->currentIndex());
}

void Frmpsf::Command1_Click() {
    platform::CommandGuard guard(this);
    if (!guard)
        return;
    const Workspace& ws = workspace();
    GeometricPsfResult result;
    // The bar is reset and shown for this run and hidden again whatever the outcome.
    ProgressBar1->setValue(0);
    ProgressBar1->show();
    try {
        GeometricPsfSettings settings;
        settings.field = ComboField->currentIndex() + 1;
        settings.gridHalf = m_gridHalf;
        settings.wavelengths = tickedWavelengths(wavelengthBoxes);
        settings.imageRadiusMm = numberIn(Txtrcpf);
        settings.imageDistanceMm = numberIn(Txtbflattuale);
        platform::EventPumpProgress progress(ProgressBar1);
        result = computeGeometricPsf(ws.lens, ws.paraxial, settings, progress);
    } catch (const OrvexError&) {
        result = GeometricPsfResult{};
        result.status = kPsfErrorText;
    }
    ProgressBar1->hide();
    // A failed update leaves an empty view, not the surface of an earlier one.
    m_histogram = result.histogram;
    Label5->setText(text(result.sideText));
    Label7->setText(text(result.airyText));
    // The redraw happens before the failure dialog, so the cleared view is already shown behind
    // it.
    PlotIsometricPsf();
    if (!result.valid)
        platform::msgBox(text(result.status), platform::MsgButtons::Ok, platform::MsgIcon::None, {}, this);
}

void Frmpsf::Command2_Click() {
    if (autoFocus(tickedWavelengths(wavelengthBoxes), Txtbflattuale))
        Command1_Click();
}

// Builds the view from the current scroll values and list texts and mirrors the angles in their
// labels. It sets the background and a square scale of plus and minus kViewHalfWidth, then
// converts each quad's corners and colours and draws them all in one call.
void Frmpsf::PlotIsometricPsf() {
    psf_surface::PsfView view;
    view.alphaDegrees = HScroll1->value();
    view.betaDegrees = HScroll2->value();
    view.gammaDegrees = HScroll3->value();
    view.solid = Combo1->currentText() == "Solid";
    view.whiteBackground = Combo2->currentText() == "White";
    Label8->setText(QString::number(HScroll1->value()));
    Label20->setText(QString::number(HScroll2->value()));
    Label21->setText(QString::number(HScroll3->value()));

    Picture1->setBackColor(platform::colorFromRef(psf_surface::backgroundColour(view)));
    Picture1->scale(-psf_surface::kViewHalfWidth, -psf_surface::kViewHalfWidth, psf_surface::kViewHalfWidth,
                    psf_surface::kViewHalfWidth);
    Picture1->setDrawWidth(1);
    // The fill is solid only while the quads are drawn and is set back to transparent at the end,
    // so later drawing on Picture1 is not filled.
    Picture1->setFillStyle(platform::FillStyle::Solid);
    const std::vector<psf_surface::PsfQuad> quads = psf_surface::PlotIsometricPsf(m_histogram, view);
    std::vector<platform::PictureQuad> cells(quads.size());
    for (std::size_t q = 0; q < quads.size(); ++q) {
        const psf_surface::PsfQuad& quad = quads[q];
        for (std::size_t c = 0; c < 4; ++c)
            cells[q].corners[c] = QPointF(quad.corners[c].x, quad.corners[c].y);
        cells[q].outline = platform::colorFromRef(quad.pen);
        cells[q].fill = platform::colorFromRef(quad.fill);
    }
    Picture1->quads(cells);
    // One refresh for the whole relief: a repaint per row cost more than drawing it.
    Picture1->refresh();
    Picture1->setFillStyle(platform::FillStyle::Transparent);
}

void Frmpsf::Print_Click() {
    // Prints with the default background, unlike the encircled-energy window's white one.
    shell::printWindowPicture(this);
}

void Frmpsf::Help_Click() {
    platform::msgBox(QStringLiteral(" The Geometric Point Spread Function represents 3-Dimensional \n"
                                    " distribution of the energy into the spot-diagram. \n"
                                    " Geom. PSF is computed by using  data of the spot diagram\n"
                                    " The greater the number of traced rays the higher will \n"
                                    " be the accuracy and the longer the computation time."),
                     platform::MsgButtons::Ok, platform::MsgIcon::Information,
                     QStringLiteral("Isometric PSF"), this);
}

} // namespace orvex::geometric
