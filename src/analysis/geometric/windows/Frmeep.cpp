/*
 * Builds the encircled-energy window on SpotWindowFrame and runs its computation. The constructor
 * lays out the two pictures, the progress bar and the right-hand panel in twips, and fills the
 * field and rays lists. Comboraggi_Click keeps m_gridHalf in step with the rays list.
 * Command1_Click gathers field, grid, reference point, ticked wavelengths, focal-surface radius
 * and actual BFL, then calls computeEncircledEnergy with a progress bar. It then draws the curve
 * in Picture2 and the radius/energy table in Picture1. Command2_Click runs autoFocus, which may
 * rewrite Txtbflattuale, and then repeats the update.
 */
#include "analysis/geometric/windows/Frmeep.h"

#include "analysis/geometric/EncircledEnergy.h"
#include "analysis/geometric/SpotFrame.h"
#include "analysis/geometric/windows/GeometricWindowControls.h"
#include "analysis/geometric/windows/SpotPlotDrawing.h"
#include "base/Errors.h"
#include "help/windows/Frmguidaeep.h"
#include "platform/Dialogs.h"
#include "platform/EventPump.h"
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
#include <QRadioButton>

namespace orvex::geometric {

namespace {

// Twip positions and width of the right-hand control column shared by its captions and controls.
constexpr int kPanelX = 8880;
constexpr int kValueX = 10540;
constexpr int kPanelWidth = 2760;
// Position in spot_frame::kRaysPerColourEntries selected when the window opens.
constexpr int kDefaultRaysEntry = 3; // "832"
const QString kCaption = QStringLiteral("Geometrical Encircled Energy Plot  (2D Energy Distribution)");

QString text(const std::string& s) {
    return QString::fromStdString(s);
}

} // namespace

// Controls are placed in twips; Picture2 takes the left 6500 x 6000 area and Picture1 the table
// beside it.
Frmeep::Frmeep(Workspace& ws, QWidget* parent)
    : SpotWindowFrame(ws, QString::fromLatin1(Name), kCaption, 11750, 7800, 3, parent) {
    Label12 = addLabel("Label12", {}, {120, 30, 9000, 285});
    addLabel("Label1", " %  ENERGY", {120, 330, 1500, 285});
    Picture2 = new platform::PictureBox(this);
    Picture2->setObjectName("Picture2");
    Picture2->setGeometry(platform::twipsToPixels(120), platform::twipsToPixels(600),
                          platform::twipsToPixels(6500), platform::twipsToPixels(6000));
    Picture2->setBorderStyle(platform::BorderStyle::FixedSingle);
    Label2 = addLabel("Label2", {}, {1270, 6660, 4200, 285});
    Label2->setAlignment(Qt::AlignCenter);
    addLabel("Label7", "Radius   % Energy", {6740, 330, 2000, 285});
    Picture1 = new platform::PictureBox(this);
    Picture1->setObjectName("Picture1");
    Picture1->setGeometry(platform::twipsToPixels(6740), platform::twipsToPixels(600),
                          platform::twipsToPixels(2000), platform::twipsToPixels(4700));
    Picture1->setBorderStyle(platform::BorderStyle::FixedSingle);
    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setObjectName("ProgressBar1");
    // The bar runs 0..100 and is driven by the progress object during computation.
    ProgressBar1->setRange(0, 100);
    ProgressBar1->setValue(0);
    ProgressBar1->setTextVisible(false);
    analysis::placeTwips(ProgressBar1, 6740, 5400, 2000, 250);

    Command1 = addButton("Command1", "Update   E.E.P.", {kPanelX, 480, kPanelWidth, 480});
    Command2 = addButton("Command2", "AutoFocus", {kPanelX, 1020, kPanelWidth, 400});
    addLabel("Label3", "Field", {kPanelX, 1500, 1500, 285});
    ComboField = addList("ComboField", {kValueX, 1470, 1100, 315});
    addLabel("Label11", "Number of rays", {kPanelX, 1880, 1500, 285})
        ->setToolTip("Select the number of rays for each color");
    Comboraggi = addList("Comboraggi", {kValueX, 1850, 1100, 315});

    QGroupBox* reference = addFrame("Frame1", "Reference Point", {kPanelX, 2260, kPanelWidth, 840});
    Option1 = new QRadioButton("CHIEF RAY", reference);
    Option1->setObjectName("Option1");
    analysis::placeTwips(Option1, 120, 240, 1900, 270);
    Option2 = new QRadioButton("CENTROID", reference);
    Option2->setObjectName("Option2");
    analysis::placeTwips(Option2, 120, 520, 1900, 270);
    Option1->setChecked(true);

    QGroupBox* wavelengths = addFrame("Frame2", "WaveLengths", {kPanelX, 3160, kPanelWidth, 1300});
    wavelengthBoxes =
        addWavelengthBoxes(wavelengths, {"Check_e", "Check_r", "Check_c", "Check_f", "Check_g", "Check_h"},
                           {"Label13", "Label14", "Label15", "Label16", "Label17", "Label18"}, 2);

    addLabel("Label4", " Field  Curv. Radius", {kPanelX, 4560, 1640, 285})
        ->setToolTip("Enter the curvature radius of focal surfaces (zero for flat focal surface)");
    Txtrcpf = addTextBox("Txtrcpf", "0", {kValueX, 4530, 1100, 315});
    addLabel("Label9", "Actual  B.F.L.", {kPanelX, 4940, 1500, 285})->setToolTip("Actual Back focal length");
    Txtbflattuale = addTextBox("Txtbflattuale", {}, {kValueX, 4910, 1100, 315});
    addLabel("Label10", "Refer.  B.F.L. ", {kPanelX, 5320, 1500, 285});
    Lbl_bflrif = addLabel("Lbl_bflrif", {}, {kValueX, 5320, 1200, 285});

    connect(Command1, &QPushButton::clicked, this, &Frmeep::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &Frmeep::Command2_Click);
    // Connected before the list is filled. The first addItem and the setCurrentIndex below both
    // fire Comboraggi_Click, so m_gridHalf comes from the list rather than keeping its initial 16.
    connect(Comboraggi, &QComboBox::currentIndexChanged, this, &Frmeep::Comboraggi_Click);
    for (const char* entry : spot_frame::kRaysPerColourEntries)
        Comboraggi->addItem(QString::fromLatin1(entry));
    Comboraggi->setCurrentIndex(kDefaultRaysEntry);
    // Four field entries; Command1_Click turns the index into field number index + 1.
    for (int k = 1; k <= 4; ++k)
        ComboField->addItem(QStringLiteral("Field %1").arg(k));
    ComboField->setCurrentIndex(0);
    // The label and the editable actual BFL start from the same reference text.
    const QString bfl = text(spot_frame::referenceBflText(ws.paraxial));
    Lbl_bflrif->setText(bfl);
    Txtbflattuale->setText(bfl);
    Label12->setText(text(ws.lens.FileTitle));
}

// Only the reference label is refreshed; Txtbflattuale keeps whatever the user or autofocus put
// there.
void Frmeep::Form_Activate() {
    showWavelengthBoxes(wavelengthBoxes);
    Lbl_bflrif->setText(text(spot_frame::referenceBflText(workspace().paraxial)));
}

// An index of -1, as with an empty list, leaves m_gridHalf unchanged.
void Frmeep::Comboraggi_Click() {
    if (Comboraggi->currentIndex() >= 0)
        m_gridHalf = spot_frame::gridHalfOfRaysPosition(Comboraggi->currentIndex());
}

// Returns at once when the guard is not granted, so no computation starts.
void Frmeep::Command1_Click() {
    platform::CommandGuard guard(this);
    if (!guard)
        return;
    const Workspace& ws = workspace();
    EncircledEnergyResult result;
    try {
        EncircledEnergySettings settings;
        // Fields run 1..4 from the four list entries.
        settings.field = ComboField->currentIndex() + 1;
        settings.gridHalf = m_gridHalf;
        // The centroid is used only when CENTROID is checked; otherwise the chief ray is the
        // reference.
        settings.centroidReference = Option2->isChecked();
        settings.wavelengths = tickedWavelengths(wavelengthBoxes);
        // An OrvexError raised while reading the boxes or computing replaces the result with a
        // blank one that carries kEncircledEnergyErrorText.
        settings.imageRadiusMm = numberIn(Txtrcpf);
        settings.imageDistanceMm = numberIn(Txtbflattuale);
        // The progress object lives only inside the try, tied to ProgressBar1 during
        // computeEncircledEnergy.
        platform::EventPumpProgress progress(ProgressBar1);
        result = computeEncircledEnergy(ws.lens, ws.paraxial, settings, progress);
    } catch (const OrvexError&) {
        result = EncircledEnergyResult{};
        result.status = kEncircledEnergyErrorText;
    }
    // A pupil-grid message is shown whether or not the result is valid.
    if (!result.pupilGridStatus.empty())
        platform::msgBox(text(result.pupilGridStatus), platform::MsgButtons::Ok, platform::MsgIcon::None, {},
                         this);

    // Whatever the outcome, nothing of an earlier plot stays to be taken for this one.
    Picture1->cls();
    Picture2->cls();
    Label2->clear();
    // The generic error text goes to a dialog; any other failure status is drawn inside Picture2.
    if (!result.valid) {
        if (result.status == kEncircledEnergyErrorText)
            platform::msgBox(text(result.status), platform::MsgButtons::Ok, platform::MsgIcon::None, {},
                             this);
        else
            analysis::showFailure(*Picture2, text(result.status));
        return;
    }

    Label2->setText(text(result.radiusAxisTitle));
    // Picture2 gets a user scale of x 80..520 and y 420..20 before the frame overlay is drawn.
    Picture2->scale(80, 420, 520, 20);
    Picture2->setForeColor(Qt::black);
    Picture2->setDrawWidth(1);
    drawOverlay(*Picture2, result.frame);
    // Each radius updates the window caption, adds its curve overlay and prints one table row at y
    // = 150 + 210k. For example, k = 2 prints at 570, with the radius at x 100 and the share at x
    // 1000.
    for (int k = 0; k < result.radiusCount; ++k) {
        const auto j = static_cast<std::size_t>(k);
        setWindowTitle(text(result.workCaption[j]));
        drawOverlay(*Picture2, {result.curve[j]});
        Picture1->setCurrentX(100);
        Picture1->setCurrentY(150 + 210 * k);
        Picture1->print(text(result.radiusText[j]));
        Picture1->setCurrentX(1000);
        Picture1->setCurrentY(150 + 210 * k);
        Picture1->print(text(result.shareText[j]));
    }
    // With no radii, the caption and labels overlay are left untouched.
    if (result.radiusCount == 0)
        return;
    // Replaces the last per-radius working caption once all rows are drawn.
    setWindowTitle(QStringLiteral("Geometric Encircled Energy Plot"));
    drawOverlay(*Picture2, result.labels);
}

void Frmeep::Command2_Click() {
    // The update runs only when autoFocus reports success.
    if (autoFocus(tickedWavelengths(wavelengthBoxes), Txtbflattuale))
        Command1_Click();
}

void Frmeep::Print_Click() {
    // Prints with a white background.
    shell::printWindowPicture(this, shell::PrintBackground::White);
}

void Frmeep::Help_Click() {
    help::Frmguidaeep guide(this);
    guide.exec();
}

} // namespace orvex::geometric
