/*
 * Lays out and drives the windows that measure quality at one chosen wavelength. The shared
 * constructor places, in twips, the wavelength options, the reference and actual BFL, the window's
 * own Label1 and Text1, and the field-curvature radius, and then the output area. Activation
 * refills the BFL boxes, the title and the wavelength options from the workspace. AutoFocus writes
 * a best BFL into Text4 and reruns the sweep only if that succeeds. The focus subclass builds its
 * sweep axis from the typed defocus and hands the curve the results, the axis half range and step,
 * and the actual BFL.
 */
#include "analysis/wavefront/windows/QualityFocusWindows.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>

namespace orvex::wavefront {

QualityAtWavelengthWindow::QualityAtWavelengthWindow(QualityWindow kind, Workspace& ws, AppState& app,
                                                     QWidget* parent, const QString& label1,
                                                     const QString& text1)
    : QualityFrame(kind, ws, app, parent) {
    QWidget* c = client();
    // The wavelength options go into their own group, Frame2, to the left of Frame1.
    wavelengths = WavelengthOptions::build(c, "Frame2", 120, 60, 1725, 1770, 315, 225, 9);

    auto* frame1 = new QGroupBox(c);
    frame1->setObjectName(QStringLiteral("Frame1"));
    placeTwips(frame1, 1965, 60, 3735, 1770);
    twipsLabel(frame1, "Label3", QStringLiteral("Reference   B.F.L."), 120, 300, 1650, 255);
    Label4 = twipsLabel(frame1, "Label4", QString(), 1900, 300, 1650, 255);
    twipsLabel(frame1, "Label8", QStringLiteral("Actual   B.F.L."), 120, 660, 1650, 255);
    Text4 = twipsBox(frame1, "Text4", QString(), 1900, 620, 1650, 300);
    Label1 = twipsLabel(frame1, "Label1", label1, 120, 1020, 1650, 255);
    Text1 = twipsBox(frame1, "Text1", text1, 1900, 980, 1650, 300);
    twipsLabel(frame1, "Label6", QStringLiteral("Field Curv. Radius"), 120, 1380, 1650, 255);
    Text5 = twipsBox(frame1, "Text5", QStringLiteral("0"), 1900, 1340, 1650, 300);

    // Command1, Command2, Label5 and ProgressBar1 already exist, because QualityFrame's
    // constructor made them before this body runs. Here they only get their positions.
    placeTwips(Command1, 5940, 180, 1500, 675);
    placeTwips(Command2, 7620, 180, 1500, 675);
    placeTwips(Label5, 5940, 1080, 5300, 255);
    placeTwips(ProgressBar1, 5940, 1500, 5300, 200);
    placeOutput(120, 1980, 2700, 2940, 8300, 4560);

    // The lambda calls the virtual Command1_Click, so a click runs the sweep of whichever subclass
    // this is.
    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    connect(Command2, &QPushButton::clicked, this, &QualityAtWavelengthWindow::Command2_Click);
}

void QualityAtWavelengthWindow::Form_Activate() {
    // Each activation resets the editable actual BFL to the paraxial BFL, together with the
    // reference label, so an earlier edit in Text4 does not survive reactivation.
    const QString bfl = fixedText(m_ws.paraxial.Bfl, 3);
    Text4->setText(bfl);
    Label4->setText(bfl);
    Label5->setText(QString::fromStdString(m_ws.lens.FileTitle));
    // The options are refreshed from the lens first, so keepSelectionInUse sees which options are
    // now disabled.
    wavelengths.refresh(m_ws.lens);
    keepSelectionInUse(wavelengths);
}

void QualityAtWavelengthWindow::Command2_Click() {
    // The sweep reruns only when autoFocusInto reports success. The new sweep then reads Text4
    // again.
    if (autoFocusInto(this, m_ws, wavelengths.selected(), Text4))
        Command1_Click();
}

QualityFocusWindow::QualityFocusWindow(QualityWindow kind, Workspace& ws, AppState& app, QWidget* parent)
    : QualityAtWavelengthWindow(kind, ws, app, parent, QStringLiteral("Defocus"), QStringLiteral("0.100")) {}

// The number typed in the actual BFL box is added to the read-out's defocus. If reading it throws
// an OrvexError, Picture1_MouseMove leaves the caption as it was.
double QualityFocusWindow::readoutBfl() const {
    return boxNumber(Text4);
}

void QualityFocusWindow::Command1_Click() {
    runSweep([this](Progress& progress) {
        FocusSweepSettings settings;
        settings.wavelength = wavelengths.selected();
        settings.defocusMm = boxNumber(Text1);
        settings.actualBflMm = boxNumber(Text4);
        settings.imageRadiusMm = boxNumber(Text5);
        const QualityQuantity quantity =
            kind() == QualityWindow::StrehlFocus ? QualityQuantity::Strehl : QualityQuantity::Rms;
        // The axis is derived from the typed defocus alone. Its half range and step go to the
        // curve, while the sweep itself gets the settings.
        const FocusSweepAxis axis = focusSweepAxis(settings.defocusMm);
        QualityCurveInput input;
        input.window = kind();
        input.results =
            sweepQualityVersusFocus(m_ws.lens, m_ws.paraxial, settings, quantity, progress).results;
        input.defocusMm = axis.halfRange;
        input.stepMm = axis.step;
        // The actual BFL is passed on so the curve and table can be placed around the focus that
        // was swept.
        input.actualBflMm = settings.actualBflMm;
        return input;
    });
}

} // namespace orvex::wavefront
