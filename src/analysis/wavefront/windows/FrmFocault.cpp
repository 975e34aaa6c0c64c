/*
 * Builds the Foucault knife-edge window on the shared shop-test frame: the constructor adds an
 * RMS-focus button, a choice of ray grid size, a knife-edge lateral offset box and a greyscale
 * reversal check. When the frame runs its test it calls runTest, which reads these controls into
 * FoucaultSettings and passes them, with the workspace lens and paraxial data, to computeFoucault.
 * runTest returns the result without drawing it. The focus button writes a new best focus but does
 * not redraw the picture.
 */
#include "analysis/wavefront/windows/FrmFocault.h"

#include "focus/WavefrontBestFocus.h"
#include "platform/Dialogs.h"
#include "platform/PictureBox.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace orvex::wavefront {

namespace {

// The menu commands and help entry that the shared frame builds for this window, with its name and
// title.
const WavefrontFrameDescriptor kFrame{FrmFocault::Name,
                                      "Foucault Test  (Knife Edge test)",
                                      {{FrameCommand::Exit, "&Exit"},
                                       {FrameCommand::Print, "&Print"},
                                       {FrameCommand::SaveImage, "&Save As Bitmap"},
                                       {FrameCommand::Help, "&Help"},
                                       {FrameCommand::WindowList, "&Windows"}},
                                      {nullptr, "Foucault Test Simulation", &foucaultHelpText},
                                      12500,
                                      8300,
                                      false,
                                      true};

} // namespace

// Every control is placed in twips on the client area that the base frame provides.
FrmFocault::FrmFocault(Workspace& ws, AppState& app, QWidget* parent)
    : ShopTestFrame(kFrame, ws, app, 5040, 7049, 7200, parent) {
    QWidget* c = client();
    Cmd_RMS_WF = new QPushButton(QStringLiteral("RMS-Focus"), c);
    Cmd_RMS_WF->setObjectName(QStringLiteral("Cmd_RMS_WF"));
    placeTwips(Cmd_RMS_WF, 2100, 1800, 2760, 495);

    auto* frame3 = new QGroupBox(QStringLiteral("Rays (grid size)"), c);
    frame3->setObjectName(QStringLiteral("Frame3"));
    placeTwips(frame3, 240, 2520, 4560, 800);
    Option9 = new QRadioButton(QStringLiteral("128x128"), frame3);
    Option9->setObjectName(QStringLiteral("Option9"));
    placeTwips(Option9, 120, 360, 1300, 300);
    Option10 = new QRadioButton(QStringLiteral("256x256"), frame3);
    Option10->setObjectName(QStringLiteral("Option10"));
    placeTwips(Option10, 1560, 360, 1300, 300);
    Option7 = new QRadioButton(QStringLiteral("512x512"), frame3);
    Option7->setObjectName(QStringLiteral("Option7"));
    placeTwips(Option7, 3000, 360, 1300, 300);
    // 128x128 is the starting choice; runTest maps it to a gridHalf of 64.
    Option9->setChecked(true);

    auto* frame1 = new QGroupBox(c);
    frame1->setObjectName(QStringLiteral("Frame1"));
    placeTwips(frame1, 240, 3480, 4560, 1200);
    twipsLabel(frame1, "Label1", QStringLiteral("Knife Edge lateral offset"), 120, 240, 2400, 255);
    Txt_KnifeEdgeLateral =
        twipsBox(frame1, "Txt_KnifeEdgeLateral", QStringLiteral("0"), 2640, 220, 1500, 285);
    CheckReverse = new QCheckBox(QStringLiteral("Reverse GreyScale"), frame1);
    CheckReverse->setObjectName(QStringLiteral("CheckReverse"));
    placeTwips(CheckReverse, 120, 700, 3000, 300);

    // Picture1 belongs to the base frame; its back colour is the same light grey that background()
    // returns.
    Picture1->setBackColor(background());
    connect(Cmd_RMS_WF, &QPushButton::clicked, this, &FrmFocault::Cmd_RMS_WF_Click);
}

QColor FrmFocault::background() const {
    return QColor(224, 224, 224);
}

ShopTestResult FrmFocault::runTest(int wavelength, double testDistanceMm, Progress& progress) {
    FoucaultSettings settings;
    settings.knifeOffsetMm = boxNumber(Txt_KnifeEdgeLateral);
    settings.wavelength = wavelength;
    settings.testDistanceMm = testDistanceMm;
    // The grid half-size is half the chosen grid: 256x256 gives 128, 512x512 gives 256, and any
    // other state, including 128x128, gives 64.
    settings.gridHalf = Option10->isChecked() ? 128 : Option7->isChecked() ? 256 : 64;
    settings.reverse = CheckReverse->isChecked();
    return computeFoucault(m_ws.lens, m_ws.paraxial, settings, progress);
}

void FrmFocault::Cmd_RMS_WF_Click() {
    // The best focus goes into Txtbflattuale, which the base frame owns. The return value of
    // autoFocusInto is ignored, so no new test is run here.
    autoFocusInto(this, m_ws, wavelengths.selected(), Txtbflattuale);
}

} // namespace orvex::wavefront
