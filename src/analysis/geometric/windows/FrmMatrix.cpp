/*
 * Builds and drives the matrix spot-diagram window: the constructor lays out, in twips, the
 * picture, the wavelength and Airy labels for each column, the four blocks of row labels and a
 * narrow control panel. The update reads the panel into MatrixSpotSettings, runs
 * computeMatrixSpot, then redraws the picture and fills the labels from the result. Activation
 * only refreshes the title and the reference B.F.L. The combo handlers keep the picture's back
 * colour and m_gridHalf in step with the lists. AutoFocus writes the actual B.F.L. box and then
 * reruns the update.
 */
#include "analysis/geometric/windows/FrmMatrix.h"

#include "analysis/geometric/MatrixSpot.h"
#include "analysis/geometric/SpotFrame.h"
#include "analysis/geometric/StandardSpot.h"
#include "analysis/geometric/windows/SpotPlotDrawing.h"
#include "base/Errors.h"
#include "platform/ColorRef.h"
#include "platform/Dialogs.h"
#include "platform/PictureBox.h"
#include "platform/Twips.h"
#include "shell/windows/Frmstampa.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace orvex::geometric {

namespace {

constexpr int kLabelX = 60;
constexpr int kRowLabelsX = 10470;

// Every label and caption row is 270 twips tall; only the left edge, top and width vary.
QRect line(int left, int top, int width) {
    return {left, top, width, 270};
}

QString text(const std::string& s) {
    return QString::fromStdString(s);
}

} // namespace

FrmMatrix::FrmMatrix(Workspace& ws, QWidget* parent)
    : SpotWindowFrame(ws, QString::fromLatin1(Name),
                      QStringLiteral("MATRIX  Spot-Diagram (Individual SpotDiagram for each  wavelength)"),
                      11630, 8100, 3, parent) {
    // Label8 spans the top of the window and receives the design's title on each activation.
    Label8 = addLabel("Label8", {}, line(kLabelX, 30, 10400));
    Picture6 = new platform::PictureBox(this);
    Picture6->setObjectName("Picture6");
    Picture6->setGeometry(platform::twipsToPixels(1980), platform::twipsToPixels(330),
                          platform::twipsToPixels(8460), platform::twipsToPixels(5920));

    // Column c of the picture's scale (x = 140 c - 490) lies at these twips from the window's left.
    constexpr std::array<int, 6> centres = {2685, 4095, 5505, 6915, 8325, 9735};
    // With the picture's x range of -420..420 over 8460 twips from left 1980, column 1 (x = -350)
    // lands at 1980 + 8460 * 70 / 840 = 2685, the first centre.
    addLabel("Label1", "WaveLengths --->", line(kLabelX, 6320, 2000));
    addLabel("Label2", "Airy Diameter --->", line(kLabelX, 6640, 2000));
    for (std::size_t j = 0; j < 6; ++j) {
        // Each label is 1300 twips wide and starts 650 twips left of its column centre, so its
        // centred text sits under that column's spots.
        Label4[j] = addLabel(QStringLiteral("Label4_%1").arg(j), {}, line(centres[j] - 650, 6320, 1300));
        Label31[j] = addLabel(QStringLiteral("Label31_%1").arg(j), {}, line(centres[j] - 650, 6640, 1300));
        Label4[j]->setAlignment(Qt::AlignCenter);
        Label31[j]->setAlignment(Qt::AlignCenter);
    }

    // Rows are listed bottom-up: row 1's block starts lowest (4884) and row 4's highest (754),
    // matching the full field drawn at the top.
    constexpr std::array<int, 4> rowTops = {4884, 3507, 2130, 754};
    const std::array<const char*, 4> kinds = {"Label23", "Label11", "Label22", "Label21"};
    const std::array<const char*, 4> values = {"Label18", "Label10", "Label16", "Label15"};
    const std::array<const char*, 4> captions = {"Label28", "Label13", "Label27", "Label26"};
    const std::array<const char*, 4> heights = {"Label29", "Label12", "Label24", "Label25"};
    for (std::size_t k = 0; k < 4; ++k) {
        kindLabels[k] = addLabel(kinds[k], {}, line(kRowLabelsX, rowTops[k], 1140));
        valueLabels[k] = addLabel(values[k], {}, line(kRowLabelsX, rowTops[k] + 270, 1140));
        valueLabels[k]->setStyleSheet("color: rgb(0, 0, 255)");
        addLabel(captions[k], "Image Height", line(kRowLabelsX, rowTops[k] + 540, 1140));
        // Only row 1's height label starts as "0"; the others stay empty until a result gives them
        // an image height.
        heightLabels[k] = addLabel(heights[k], k == 0 ? "0" : "", line(kRowLabelsX, rowTops[k] + 810, 1140));
    }

    CmdEsMatrix = addButton("CmdEsMatrix", "Update  MATRIX ", {kLabelX, 330, 1860, 480});
    CmdEsMatrix->setToolTip("Click the button to perform Matrix SpotDiagram");
    Command1 = addButton("Command1", "Auto Focus", {kLabelX, 870, 1860, 400});
    // Each caption above its control: the panel beside the picture is narrow.
    int top = 1340;
    // Both lambdas share and advance top: 250 twips after a caption, 340 after a control. The
    // statements below must therefore run in this order, caption before its control.
    auto nextCaption = [&top](const char* name, const char* caption, FrmMatrix* self) {
        QLabel* label = self->addLabel(name, caption, line(kLabelX, top, 1860));
        top += 250;
        return label;
    };
    auto control = [&top] {
        const QRect rect(kLabelX, top, 1860, 315);
        top += 340;
        return rect;
    };
    nextCaption("Label3", "Number of rays ", this)->setToolTip("Select the number of rays for each color");
    Comboraggi = addList("Comboraggi", control());
    nextCaption("Label5", "BackColor", this);
    Combo1 = addList("Combo1", control());
    nextCaption("Label6", "Show Scale", this);
    Combo2 = addList("Combo2", control());
    nextCaption("Label7", "ZOOM", this)->setToolTip("A larger zoom enlarges the spots");
    Txtscalamatrix = addTextBox("Txtscalamatrix", "1", control());
    nextCaption("Label9", " Refer. B.F.L", this)->setToolTip("Reference Back Focal Lenght");
    Lbl_bflriferimento = addLabel("Lbl_bflriferimento", {}, control());
    nextCaption("Label14", "Actual  B.F.L.", this)->setToolTip("Actual Back Focal Lenght");
    Txtattualematrix = addTextBox("Txtattualematrix", {}, control());
    nextCaption("Label17", "Field Curv.Rad.", this)->setToolTip("Focal surface Curvature radius");
    Text4 = addTextBox("Text4", "0", control());
    // Seven caption/control pairs of 590 twips each end at 1340 + 7 * 590 = 5470, so the check box
    // sits at 5530.
    CheckBoldSpots = addCheckBox("CheckBoldSpots", "Bold Spots", {kLabelX, top + 60, 1860, 285});

    connect(CmdEsMatrix, &QPushButton::clicked, this, &FrmMatrix::CmdEsMatrix_Click);
    connect(Command1, &QPushButton::clicked, this, &FrmMatrix::Command1_Click);
    // The signals are connected before the lists are filled, so the selections made while filling
    // already set the back colour and m_gridHalf.
    connect(Combo1, &QComboBox::currentIndexChanged, this, &FrmMatrix::Combo1_Click);
    connect(Comboraggi, &QComboBox::currentIndexChanged, this, &FrmMatrix::Comboraggi_Click);
    fillRaysPerColour(Comboraggi);
    fillBackColours(Combo1);
    for (const char* entry : spot_overlay::kShowScaleEntries)
        Combo2->addItem(QString::fromLatin1(entry));
    Combo2->setCurrentIndex(0);
    // The actual B.F.L. box starts at the reference value, formatted the same way.
    const QString bfl = text(spot_frame::referenceBflText(ws.paraxial));
    Lbl_bflriferimento->setText(bfl);
    Txtattualematrix->setText(bfl);
}

void FrmMatrix::Form_Activate() {
    Label8->setText(text(workspace().lens.FileTitle));
    // Txtattualematrix is left alone, so a focus the user entered or AutoFocus found survives
    // reactivation.
    Lbl_bflriferimento->setText(text(spot_frame::referenceBflText(workspace().paraxial)));
}

void FrmMatrix::Combo1_Click() {
    // A negative index occurs when the list has no selection; the back colour is then left as it
    // is.
    if (Combo1->currentIndex() >= 0)
        Picture6->setBackColor(
            platform::colorFromRef(spot_frame::backColourOfPosition(Combo1->currentIndex())));
}

void FrmMatrix::Comboraggi_Click() {
    if (Comboraggi->currentIndex() >= 0)
        m_gridHalf = spot_frame::gridHalfOfRaysPosition(Comboraggi->currentIndex());
}

void FrmMatrix::CmdEsMatrix_Click() {
    const Workspace& ws = workspace();
    Picture6->cls();
    // x runs from -420 to 420 and y from 555 at the top down to -90, the frame in which the column
    // centres and overlay are placed.
    Picture6->scale(-420, 555, 420, -90);
    Picture6->setDrawWidth(1);
    for (std::size_t j = 0; j < 6; ++j) {
        Label4[j]->clear();
        Label31[j]->clear();
    }
    MatrixSpotResult result;
    try {
        MatrixSpotSettings settings;
        settings.zoom = numberIn(Txtscalamatrix);
        // A zoom of 0 is replaced by 1 and written back, so the box shows the value actually used.
        if (settings.zoom == 0) {
            Txtscalamatrix->setText("1");
            settings.zoom = 1;
        }
        settings.outline = spot_frame::foreColourOfBackText(Combo1->currentText().toStdString());
        settings.overlay = Combo2->currentIndex();
        settings.imageDistanceMm = numberIn(Txtattualematrix);
        settings.imageRadiusMm = numberIn(Text4);
        // gridHalfOfList gets the current m_gridHalf to fall back on, and the chosen value is kept
        // for the next update.
        m_gridHalf = gridHalfOfList(Comboraggi, m_gridHalf);
        settings.gridHalf = m_gridHalf;
        settings.fieldTexts = lensDataFieldTexts();
        Picture6->setForeColor(platform::colorFromRef(settings.outline));
        SilentProgress progress;
        result = computeMatrixSpot(ws.lens, ws.paraxial, settings, progress);
    } catch (const OrvexError&) {
        result.status = kSpotCheckDataText;
    }
    for (std::size_t j = 0; j < 6; ++j) {
        Label4[j]->setText(text(result.wavelengthTexts[j]));
        Label31[j]->setText(text(result.airyTexts[j]));
    }
    // The overlay is drawn first so the spots lie on top of it. Only the spots use the bold width,
    // which is then reset to 1.
    drawOverlay(*Picture6, result.overlay);
    Picture6->setDrawWidth(CheckBoldSpots->isChecked() ? 2 : 1);
    drawPoints(*Picture6, result.points);
    Picture6->setDrawWidth(1);
    for (std::size_t k = 0; k < 4; ++k) {
        // Rows without labels in the result keep their previous texts. An empty image height also
        // keeps the previous one, such as row 1's "0".
        if (!result.labels[k])
            continue;
        if (!result.labels[k]->imageHeight.empty())
            heightLabels[k]->setText(text(result.labels[k]->imageHeight));
        kindLabels[k]->setText(text(result.labels[k]->kind));
        valueLabels[k]->setText(text(result.labels[k]->value));
    }
    // The pupil-grid status is shown before the general status; each appears only when non-empty.
    for (const std::string* message : {&result.pupilGridStatus, &result.status})
        if (!message->empty())
            platform::msgBox(text(*message), platform::MsgButtons::Ok, platform::MsgIcon::None, {}, this);
}

void FrmMatrix::Command1_Click() {
    // Focuses on wavelength 1 alone, writing into Txtattualematrix; the matrix is redrawn only
    // when autoFocus reports success.
    if (autoFocus({true, false, false, false, false, false}, Txtattualematrix))
        CmdEsMatrix_Click();
}

void FrmMatrix::Print_Click() {
    // Printed on a white background whatever back colour the picture shows.
    shell::printWindowPicture(this, shell::PrintBackground::White);
}

void FrmMatrix::Help_Click() {
    platform::msgBox(
        QStringLiteral(" The matrix spot diagram representation is a convenient way of \n"
                       " distinguishing the components of wavelength dependent aberrations. \n"
                       " Spotdiagrams for each wavelengths are separately  displayed\n"
                       " (at four fields) and then compared to the selected scale (box,circle, \n"
                       " Airy disk size)."),
        platform::MsgButtons::Ok, platform::MsgIcon::Information, QStringLiteral("Matrix Spot-Diagram"),
        this);
}

} // namespace orvex::geometric
