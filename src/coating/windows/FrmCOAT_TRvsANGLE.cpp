/*
 * Builds the versus-angle window on the shared coating window, adding a wavelength list and the
 * two angle limits, and runs its UPDATE. UPDATE checks the four entries, loads the grid's
 * coatings, and takes the media on either side of the chosen surface at the chosen design
 * wavelength. It then scans the angle range and draws and tabulates the rows. The wavelength list
 * is refilled on each activation so it follows the design.
 */
#include "coating/windows/FrmCOAT_TRvsANGLE.h"

#include "coating/AngleScan.h"
#include "coating/CoatingMedia.h"
#include "base/NumberText.h"
#include "edit/WavelengthCommit.h"
#include "platform/Dialogs.h"
#include "platform/PictureBox.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

namespace orvex::coating {

namespace {

// Rectangles in twips, in the order of Layout's fields: grid, chooser rest place, surface label
// and list, plot list, UPDATE, tabs, upper and lower intensity boxes.
CoatingPlotWindow::Layout angleLayout() {
    return {QRect(360, 240, 2505, 4650),  QRect(7560, 7200, 1335, 315), QRect(360, 5200, 1000, 285),
            QRect(1440, 5200, 1455, 315), QRect(360, 6250, 3000, 315),  QRect(480, 6840, 2175, 495),
            QRect(4080, 240, 9855, 6735), QRect(3480, 600, 495, 285),   QRect(3480, 6600, 495, 285)};
}

} // namespace

FrmCOAT_TRvsANGLE::FrmCOAT_TRvsANGLE(Workspace& ws, CoatingData& coatings, std::string programFolder,
                                     QWidget* parent)
    : CoatingPlotWindow(QString::fromLatin1(Name), QStringLiteral("Transmission/Reflection VS Angle"), ws,
                        coatings, std::move(programFolder), angleLayout(), parent) {
    addLabel(QStringLiteral("Label2"), QStringLiteral("WAVE-L."), QRect(360, 5700, 1000, 285));
    ComboWL = addList(QStringLiteral("ComboWL"), QRect(1440, 5700, 1455, 315));
    // The angle limits default to 0 and 90 degrees.
    Text1 = addEntryBox(QStringLiteral("Text1"), QStringLiteral("0"), QRect(4080, 6960, 615, 285));
    addLabel(QStringLiteral("Label3"), QStringLiteral("Min.Incidence  Angle"), QRect(4935, 7005, 1800, 285));
    Text2 = addEntryBox(QStringLiteral("Text2"), QStringLiteral("90"), QRect(13080, 6960, 615, 285));
    addLabel(QStringLiteral("Label4"), QStringLiteral("Max. Incidence Angle"), QRect(11400, 7005, 1650, 285));
    fillWavelengthList();
    connect(Command1, &QPushButton::clicked, this, &FrmCOAT_TRvsANGLE::Command1_Click);
    connect(Help, &QAction::triggered, this, &FrmCOAT_TRvsANGLE::Help_Click);
}

void FrmCOAT_TRvsANGLE::fillWavelengthList() {
    ComboWL->clear();
    // Lists at most six design wavelengths, starting from WL[1], so list index k holds wavelength
    // k + 1.
    for (int k = 1; k <= std::min<int>(m_ws.lens.WLCount, 6); ++k)
        ComboWL->addItem(QString::fromStdString(wavelengthBoxText(m_ws.lens.WL[k])));
    ComboWL->setCurrentIndex(0);
}

void FrmCOAT_TRvsANGLE::Form_Activate() {
    CoatingPlotWindow::Form_Activate();
    // Runs after the base class, so a changed design has its grid and lists rebuilt before the
    // wavelengths are refilled. The selection always returns to the first wavelength.
    fillWavelengthList();
}

void FrmCOAT_TRvsANGLE::Command1_Click() {
    runUpdate([this] {
        const AngleScanEntries entries{entryValue(Text1), entryValue(Text2), entryValue(Text4),
                                       entryValue(Text5)};
        // A problem with the entries is shown as a message and ends the update before any coating
        // is loaded.
        if (const auto problem = angleEntriesProblem(entries)) {
            message(*problem);
            return;
        }
        loadCoatingsForUpdate();

        // List index 0 maps to slot 1. An empty list gives index -1, hence slot 0, which throws.
        const int slot = ComboWL->currentIndex() + 1;
        if (slot < 1 || slot > m_ws.lens.WLCount)
            throw OrvexError("No wavelength");
        const float wavelength = m_ws.lens.WL[slot];
        const int s = chosenSurface();
        const MediaIndices media = designMediaIndices(m_ws.lens, slot, s);
        const AngleRange range = angleRange(entries);
        const std::vector<SurfaceRT> rows =
            scanAngles(chosenLayers(s, wavelength), media.before, media.after, wavelength, range);

        std::vector<double> angles;
        // One x per whole degree, including both range.first and range.last.
        for (int a = range.first; a <= range.last; ++a)
            angles.push_back(a);
        // Angle scale labels use one decimal.
        const PlotFrame frame{static_cast<float>(range.first), static_cast<float>(range.last), 1,
                              static_cast<float>(entries.minIntensity),
                              static_cast<float>(entries.maxIntensity)};
        // Limits that round to one degree leave no width to plot: the table still shows the row.
        if (range.last > range.first) {
            drawPlotFrame(frame, {QStringLiteral("S-polariz."), QStringLiteral("P-polariz."),
                                  QStringLiteral("Unpolariz.")});
            drawCurves(frame, angles, rows);
        } else {
            Picture1->cls();
        }
        // The table is written whether or not a plot was drawn.
        Text3->setPlainText(QString::fromStdString(angleTable(wavelengthBoxText(wavelength), range, rows)));
    });
}

void FrmCOAT_TRvsANGLE::Help_Click() {
    const QString text = QStringLiteral(
        "This feature computes the S-polarization, P-polarization and Unpolarized intensity for "
        "Transmission/Reflection  \n"
        "for the specified surface as a function of incident angle.The Transmission/Reflection is "
        "calculated as \n"
        "as fraction of the unity (0-1).The incident angle is measured in the medium prior to the "
        "specified surface.  \n"
        "User can select the coating for each surface and then select surface and waveleght to be "
        "analized.  ");
    platform::msgBox(text, platform::MsgButtons::Ok, platform::MsgIcon::Information,
                     QStringLiteral("Transmission/Reflection Versus Angle"), this);
}

} // namespace orvex::coating
