/*
 * Builds the versus-wavelength window on the shared coating window, adding the incidence angle and
 * the wavelength band, and runs its UPDATE. UPDATE checks the band, loads the grid's coatings and
 * checks the angle. It then scans the chosen surface over the band, asking chosenLayers for the
 * layer stack at each wavelength, and draws and tabulates the rows.
 */
#include "coating/windows/FrmCOAT_TRvsWL.h"

#include "coating/WavelengthScan.h"
#include "base/NumberText.h"
#include "platform/Dialogs.h"
#include "platform/EventPump.h"
#include "platform/PictureBox.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include <cmath>

namespace orvex::coating {

namespace {

CoatingPlotWindow::Layout wavelengthLayout() {
    return {QRect(120, 360, 2505, 4650),  QRect(8400, 7080, 1335, 315), QRect(120, 5325, 1000, 285),
            QRect(1200, 5300, 1455, 315), QRect(120, 6340, 3000, 315),  QRect(240, 6840, 2175, 600),
            QRect(3840, 120, 9975, 6735), QRect(3240, 600, 495, 285),   QRect(3240, 6480, 495, 285)};
}

} // namespace

FrmCOAT_TRvsWL::FrmCOAT_TRvsWL(Workspace& ws, CoatingData& coatings, std::string programFolder,
                               QWidget* parent)
    : CoatingPlotWindow(QString::fromLatin1(Name),
                        QStringLiteral("Transmission/Reflection versus WaveLenght"), ws, coatings,
                        std::move(programFolder), wavelengthLayout(), parent) {
    addLabel(QStringLiteral("Label2"), QStringLiteral("ANGLE [deg.]"), QRect(120, 5850, 1080, 285));
    TxtField = addEntryBox(QStringLiteral("TxtField"), QStringLiteral("0"), QRect(1200, 5800, 1455, 285));
    // The band defaults to 0.486 to 0.656 microns.
    Text1 = addEntryBox(QStringLiteral("Text1"), QStringLiteral("0.486"), QRect(3960, 6960, 855, 300));
    addLabel(QStringLiteral("Label3"), QStringLiteral("Min.WaveL (microns)"), QRect(4860, 6990, 1800, 285));
    Text2 = addEntryBox(QStringLiteral("Text2"), QStringLiteral("0.656"), QRect(12960, 6960, 855, 300));
    addLabel(QStringLiteral("Label4"), QStringLiteral("Max. WaveL.(microns)"), QRect(11040, 6990, 1880, 285));
    connect(Command1, &QPushButton::clicked, this, &FrmCOAT_TRvsWL::Command1_Click);
    connect(Help, &QAction::triggered, this, &FrmCOAT_TRvsWL::Help_Click);
}

void FrmCOAT_TRvsWL::Command1_Click() {
    // The notices are modal: the window must stay while one waits for its OK.
    platform::CommandGuard guard(this);
    // A guard that fails ends the click without running the update.
    if (!guard)
        return;
    runUpdate([this] {
        const double minWavelength = entryValue(Text1);
        const double maxWavelength = entryValue(Text2);
        // The band is checked before the coatings load and the angle only after. A bad band
        // therefore loads nothing, while a coating file fault is reported before a bad angle.
        if (const auto problem = wavelengthEntriesProblem(minWavelength, maxWavelength)) {
            message(*problem);
            return;
        }
        loadCoatingsForUpdate();

        // Each entry is narrowed to single precision before use.
        const float angle = numtext::toSingle(entryValue(TxtField));
        if (const auto problem = incidenceAngleProblem(angle)) {
            message(*problem);
            return;
        }
        const float minUm = numtext::toSingle(minWavelength);
        const float maxUm = numtext::toSingle(maxWavelength);
        const float minIntensity = numtext::toSingle(entryValue(Text4));
        const float maxIntensity = numtext::toSingle(entryValue(Text5));
        const int s = chosenSurface();

        const std::vector<float> wavelengths = scanWavelengths(minUm, maxUm);
        // Layers are looked up per wavelength, so a coated surface's stack follows the wavelength
        // across the band; the angle is passed as its cosine.
        const std::vector<SurfaceRT> rows = scanSurfaceOverWavelengths(
            m_ws.lens, m_ws.glassRegisters, s,
            [this, s](float wavelength) { return chosenLayers(s, wavelength); }, cosIncidenceOf(angle),
            wavelengths);

        // The curves start at the band's lower end and advance by a hundredth of it each step.
        const double step = (static_cast<double>(maxUm) - static_cast<double>(minUm)) / 100;
        std::vector<double> xs;
        // Positions start at minUm and grow by step. For 0.486..0.656, step is 0.0017, so k = 10
        // gives 0.503.
        for (int k = 0; k < kWavelengthSteps; ++k)
            xs.push_back(static_cast<double>(minUm) + k * step);
        // Micron scale labels use four decimals; the intensity limits come straight from the
        // entries.
        const PlotFrame frame{minUm, maxUm, 4, minIntensity, maxIntensity};
        // Equal intensity limits, or one too large to hold, leave no height to plot: the table still
        // lists the values.
        const float height = maxIntensity - minIntensity;
        if (height != 0 && std::isfinite(height)) {
            drawPlotFrame(
                frame, {QStringLiteral("S-polar."), QStringLiteral("P-polar."), QStringLiteral("Unpolar.")});
            drawCurves(frame, xs, rows);
        } else {
            Picture1->cls();
        }
        // The table is written in either case, using the wavelengths the scan ran over rather than
        // the plotted xs.
        Text3->setPlainText(QString::fromStdString(wavelengthTable(angle, wavelengths, rows)));
    });
}

void FrmCOAT_TRvsWL::Help_Click() {
    const QString text = QStringLiteral(
        " This feature computes the S-polarization, P-polarization and Unpolarization intensity for "
        "Transmission/Reflection  \n"
        "for the specified surface as a function of incident wavelength.The Transmission/Reflection is "
        "calculated\n"
        " as fraction of the unity (0-1).  \n"
        " User can select the coating for each surface and then select surface ,field and waveleght range "
        "to be analized.  ");
    platform::msgBox(text, platform::MsgButtons::Ok, platform::MsgIcon::Information,
                     QStringLiteral("Transmission/Reflection Versus Angle"), this);
}

} // namespace orvex::coating
