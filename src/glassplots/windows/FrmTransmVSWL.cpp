/*
 * Plots the internal transmittance of one catalog glass against wavelength. The constructor lays
 * out the catalog and glass lists, the thickness box and the picture. It then fills the catalog
 * list, selects its first entry, fills the glass list from it, wires the signals and, last,
 * applies presetDesignWavelength to the lens. Command1_Click reads the glass's transmission table
 * for the typed thickness from the program folder, scales the picture to the table, draws the grid
 * and titles, and joins the table's points with a red line. Hovering shows the cursor's wavelength
 * and transmittance.
 */
#include "glassplots/windows/FrmTransmVSWL.h"

#include "base/Errors.h"
#include "base/NumberText.h"
#include "glass/GlassCatalogs.h"
#include "glass/GlassPicker.h"
#include "platform/Dialogs.h"
#include "platform/PictureBox.h"
#include "platform/Twips.h"

#include <QAction>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace orvex::glassplots {

namespace {

// Colour of the transmittance curve.
const QColor kCurve(255, 0, 0);

} // namespace

FrmTransmVSWL::FrmTransmVSWL(LensSystem& lens, std::string programFolder, QWidget* parent)
    : GlassPlotWindow(QString::fromLatin1(Name), QStringLiteral("Internal Transmission vs WaveLenght"), 12800,
                      8500, 3, Menus{QStringLiteral("&Save as bmp File"), true, QStringLiteral("&Windows")},
                      parent),
      m_programFolder(std::move(programFolder)) {
    addLabel(QStringLiteral("Label37"), QStringLiteral("CATALOG"), QRect(120, 1080, 1275, 255));
    ComboCat1 = addList(QStringLiteral("ComboCat1"), QRect(120, 1410, 1275, 330));
    addLabel(QStringLiteral("Label1"), QStringLiteral("GLASS"), QRect(1680, 1080, 1215, 255));
    ComboGlass1 = addList(QStringLiteral("ComboGlass1"), QRect(1560, 1410, 1335, 330));
    addLabel(QStringLiteral("Label2"), QStringLiteral("Thickness (mm)"), QRect(120, 2400, 1575, 375));
    Text1 = addTextBox(QStringLiteral("Text1"), QStringLiteral("25"), QRect(1680, 2400, 615, 340));
    // A plain box framing the plot button. Its twips (600 to 2415 across, 3480 to 4335 down)
    // enclose the button's 720 to 2295 by 3600 to 4215.
    auto* shape = new QFrame(this);
    shape->setObjectName(QStringLiteral("Shape1"));
    shape->setFrameShape(QFrame::Box);
    shape->setGeometry(platform::twipsToPixels(600), platform::twipsToPixels(3480),
                       platform::twipsToPixels(1815), platform::twipsToPixels(855));
    Command1 = addButton(QStringLiteral("Command1"), QStringLiteral("PLOT TRANSMISSION"),
                         QRect(720, 3600, 1575, 615));
    Picture1 = addPicture(QStringLiteral("Picture1"), QRect(3000, 840, 9495, 6855));
    Label8 = addLabel(QStringLiteral("Label8"), QString(), QRect(3000, 480, 1935, 255));
    Label9 = addLabel(QStringLiteral("Label9"), QString(), QRect(5160, 480, 3375, 255));

    fillCatalogList(ComboCat1);
    ComboCat1->setCurrentIndex(0);
    // Called by hand because QComboBox::activated fires only on a user's choice, and the glass
    // list must be filled at load.
    ComboCat1_Click();
    connect(ComboCat1, &QComboBox::activated, this, &FrmTransmVSWL::ComboCat1_Click);
    connect(Command1, &QPushButton::clicked, this, &FrmTransmVSWL::Command1_Click);
    connect(Help, &QAction::triggered, this, &FrmTransmVSWL::Help_Click);

    glass::presetDesignWavelength(lens);
}

void FrmTransmVSWL::ComboCat1_Click() {
    fillGlassList(ComboCat1, ComboGlass1);
}

void FrmTransmVSWL::Command1_Click() {
    // A failed plot leaves an empty picture, never the curve of another glass.
    Picture1->cls();
    runCommand([this] {
        const std::string word = ComboCat1->currentText().toStdString();
        const glass::CatalogTable* catalog = glass::catalogFromWord(word);
        // An unknown catalog word throws inside runCommand, after the picture has already been
        // cleared.
        if (!catalog)
            throw OrvexError("Unknown catalog " + word);
        const std::string glassName = ComboGlass1->currentText().toStdString();
        // The typed text is parsed as it stands and goes unchecked to readTransmissionCurve.
        const double thickness = numtext::readNumber(Text1->text().toStdString());
        const TransmissionCurve curve =
            readTransmissionCurve(*catalog, glassName, thickness, m_programFolder);
        const PlotView view = transmissionView(curve);

        setView(Picture1, view);
        // Grid and titles are drawn at width 1, and the curve at width 2.
        Picture1->setDrawWidth(1);
        drawGrid(Picture1, transmissionGrid(curve));
        const TransmissionTitles titles = transmissionTitles(curve, glassName, thickness);
        printAt(Picture1, titles.axisTitle);
        printAt(Picture1, titles.plotTitle);
        printAt(Picture1, titles.transmissionTitle);

        Picture1->setDrawWidth(2);
        // The pen starts at the table's first point, and each lineTo joins the next one, so n
        // points give n - 1 segments. The transmittances are read at the same indices as the
        // wavelengths.
        Picture1->setCurrentX(curve.wavelengthUm[0]);
        Picture1->setCurrentY(curve.transmittance[0]);
        for (std::size_t k = 1; k < curve.wavelengthUm.size(); ++k)
            Picture1->lineTo(curve.wavelengthUm[k], curve.transmittance[k], kCurve);
    });
}

void FrmTransmVSWL::Help_Click() {
    const QString text = QStringLiteral(
        " Plots the internal transmittance for any thickness as a function of wavelength for up to 3 "
        "different glasses.\n"
        " This feature is useful for comparing the transmittance curves between different glasses. \n"
        " Select the catalog and name of the glass for which the data is plotted.\n"
        " Enter the thickness(mm) and then click the Plot button. \n"
        " WaveL. are in Microns and  Transmission as fraction of unity(0-1)");
    platform::msgBox(text, platform::MsgButtons::Ok, platform::MsgIcon::Information,
                     QStringLiteral("Transmission VS wavelengths"), this);
}

void FrmTransmVSWL::Picture1_MouseMove(Qt::MouseButtons, double x, double y) {
    // Wavelength is shown to 4 decimals and transmittance to 5.
    Label8->setText(QStringLiteral("WaveL.: ") + QString::fromStdString(numtext::fixedText(x, 4)));
    Label9->setText(QStringLiteral("TRANSMISSION :  ") + QString::fromStdString(numtext::fixedText(y, 5)));
}

// Leaving the picture clears both read-outs.
void FrmTransmVSWL::Form_MouseMove() {
    Label8->clear();
    Label9->clear();
}

} // namespace orvex::glassplots
