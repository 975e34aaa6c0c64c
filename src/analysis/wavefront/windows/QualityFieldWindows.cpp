/*
 * Sets up and runs the two windows that sweep quality over the field. When the window is
 * activated, the read-only Text1 shows the full field. For a finite object that is the object
 * height; for an object at infinity it is the larger of the two typed field angles, measured as
 * the design's full field. A sweep reads the wavelength, the actual BFL, the image radius and both
 * typed angles. It then passes the results and the full field to the shared curve drawing in
 * runSweep.
 */
#include "analysis/wavefront/windows/QualityFieldWindows.h"

#include "base/NumberText.h"

#include <QLabel>
#include <QLineEdit>

namespace orvex::wavefront {

QualityFieldWindow::QualityFieldWindow(QualityWindow kind, Workspace& ws, AppState& app, QWidget* parent)
    : QualityAtWavelengthWindow(kind, ws, app, parent, QStringLiteral("Half-Field"), QString()) {
    // The full field comes from the design and the main window's angles, and Form_Activate
    // rewrites it each time, so the user cannot edit it here.
    Text1->setReadOnly(true);
}

void QualityFieldWindow::Form_Activate() {
    QualityAtWavelengthWindow::Form_Activate();
    const LensSystem& lens = m_ws.lens;
    double full = lens.ObjectHeight;
    // A nonzero object distance means the field is an object height. A zero distance means the
    // field is an angle, chosen by which typed angle is larger; a tie goes to Y, so typed angles
    // of 10 and 10 give FieldY4.
    if (lens.ObjectDistance != 0) {
        Label1->setText(QStringLiteral("Object Height"));
    } else {
        Label1->setText(QStringLiteral("Field Angle"));
        const double typedY = numtext::readNumber(m_ws.frmdati.Txtangolo.text());
        const double typedX = numtext::readNumber(m_ws.frmdati.TxtangoloX.text());
        full = typedY >= typedX ? lens.FieldY4 : lens.FieldX4;
    }
    // The Strehl window shows the field in general number format, and the RMS window shows it
    // fixed to 3 decimals.
    Text1->setText(kind() == QualityWindow::StrehlField
                       ? QString::fromStdString(numtext::generalText(full, false))
                       : fixedText(full, 3));
}

void QualityFieldWindow::Command1_Click() {
    runSweep([this](Progress& progress) {
        FieldSweepSettings settings;
        settings.wavelength = wavelengths.selected();
        settings.imageDistanceMm = boxNumber(Text4);
        settings.imageRadiusMm = boxNumber(Text5);
        settings.typedFieldY = numtext::readNumber(m_ws.frmdati.Txtangolo.text());
        settings.typedFieldX = numtext::readNumber(m_ws.frmdati.TxtangoloX.text());
        // The window kind picks the quantity. StrehlField sweeps the Strehl ratio, and every other
        // kind sweeps RMS.
        const QualityQuantity quantity =
            kind() == QualityWindow::StrehlField ? QualityQuantity::Strehl : QualityQuantity::Rms;
        QualityCurveInput input;
        input.window = kind();
        input.results =
            sweepQualityVersusField(m_ws.lens, m_ws.paraxial, settings, quantity, progress).results;
        // The full field is computed separately from the sweep, with the same settings and
        // quantity, so the curve's axis matches what was swept.
        input.fullField = fieldSweepFullField(m_ws.lens, settings, quantity);
        return input;
    });
}

} // namespace orvex::wavefront
