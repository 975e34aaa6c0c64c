/*
 * Runs the dispersion-versus-wavelength window. It lays out three rows, each a check box, a
 * catalog list and a glass list, plus the plot and four range boxes. On PLOT it reads the ranges,
 * computes a curve for each ticked row and draws the grid, then the curves. The constructor fills
 * every catalog list and its glass list, ticks only row 1 and runs Check_Click on each row, so
 * unticked rows start with their lists disabled. All curves are computed before the grid is drawn,
 * so an unknown catalog or a failing computation throws before anything is drawn on the freshly
 * cleared picture.
 */
#include "glassplots/windows/FrmDispVsWL.h"

#include "base/Errors.h"
#include "base/NumberText.h"
#include "glass/GlassCatalogs.h"
#include "glass/GlassPicker.h"
#include "platform/Dialogs.h"
#include "platform/PictureBox.h"
#include "platform/Twips.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace orvex::glassplots {

namespace {

// The curve colours are drawn in the plot. The legend colours paint the check boxes and use a
// darker green (192) than the curve green (255).
const std::array<QColor, 3> kCurveColours = {QColor(0, 0, 0), QColor(255, 0, 0), QColor(0, 255, 0)};
const std::array<QColor, 3> kLegendColours = {QColor(0, 0, 0), QColor(255, 0, 0), QColor(0, 192, 0)};
// The top, in twips, of each of the three glass rows.
constexpr std::array<int, 3> kRowTops = {960, 1560, 2280};

// How text that is not a number reads is left to numtext::readNumber.
double numberIn(const QLineEdit* box) {
    return numtext::readNumber(box->text().toStdString());
}

} // namespace

FrmDispVsWL::FrmDispVsWL(LensSystem& lens, const glass::GlassRegisters& environment, QWidget* parent)
    : GlassPlotWindow(QString::fromLatin1(Name), QStringLiteral("Dispersion Versus WaveLenght"), 12800, 8500,
                      3, Menus{QStringLiteral("&Save as bmp file"), true, QStringLiteral("&Window")}, parent),
      m_environment(environment) {
    addLabel(QStringLiteral("Label37"), QStringLiteral("CATALOG"), QRect(600, 600, 1275, 255));
    addLabel(QStringLiteral("Label1"), QStringLiteral("GLASS"), QRect(1920, 600, 1215, 255));
    for (int row = 0; row < 3; ++row) {
        const auto r = static_cast<std::size_t>(row);
        const int top = kRowTops[r];
        Check[r] = addCheckBox(QStringLiteral("Check%1").arg(row + 1), QString::number(row + 1),
                               QRect(120, top, 420, 300));
        paintCheckBox(Check[r], kLegendColours[r], QColor(255, 255, 255));
        // Row 1's lists sit at 930, 30 twips above its check box; the lists of rows 2 and 3 share
        // their box's top.
        ComboCat[r] =
            addList(QStringLiteral("ComboCat%1").arg(row + 1), QRect(600, row == 0 ? 930 : top, 1275, 330));
        ComboGlass[r] = addList(QStringLiteral("ComboGlass%1").arg(row + 1),
                                QRect(1920, row == 0 ? 930 : top, 1215, 330));
    }

    // A plain box drawn around the PLOT button. It spans 540..2475 across and 5080..6080 down,
    // enclosing the button at 600..2415 and 5160..6030.
    auto* shape = new QFrame(this);
    shape->setObjectName(QStringLiteral("Shape1"));
    shape->setFrameShape(QFrame::Box);
    shape->setGeometry(platform::twipsToPixels(540), platform::twipsToPixels(5080),
                       platform::twipsToPixels(1935), platform::twipsToPixels(1000));
    Command1 =
        addButton(QStringLiteral("Command1"), QStringLiteral("PLOT Dispersion"), QRect(600, 5160, 1815, 870));
    Picture1 = addPicture(QStringLiteral("Picture1"), QRect(3240, 600, 8600, 6375));

    addLabel(QStringLiteral("Label4"), QStringLiteral("Dispersion in um^(-1)"), QRect(10680, 100, 2000, 255));
    addLabel(QStringLiteral("Label7"), QStringLiteral("Max "), QRect(11880, 360, 615, 255));
    Text4 = addTextBox(QStringLiteral("Text4"), QStringLiteral("1"), QRect(11880, 600, 615, 300));
    addLabel(QStringLiteral("Label6"), QStringLiteral("Min"), QRect(11880, 6360, 615, 255));
    Text3 = addTextBox(QStringLiteral("Text3"), QStringLiteral("-1"), QRect(11880, 6600, 615, 300));
    Text1 = addTextBox(QStringLiteral("Text1"), QStringLiteral("0.4"), QRect(3240, 7080, 735, 300));
    addLabel(QStringLiteral("Label5"), QStringLiteral("Min"), QRect(3960, 7120, 500, 255));
    addLabel(QStringLiteral("Label2"), QStringLiteral(" WaveLenght range (um)"),
             QRect(6120, 7080, 2200, 255));
    addLabel(QStringLiteral("Label3"), QStringLiteral("Max "), QRect(10600, 7125, 500, 255));
    Text2 = addTextBox(QStringLiteral("Text2"), QStringLiteral("0.8"), QRect(11100, 7080, 700, 300));
    // The two read-out labels start empty and are filled only while the mouse moves over the
    // picture.
    Label8 = addLabel(QStringLiteral("Label8"), QString(), QRect(3360, 240, 1935, 255));
    Label9 = addLabel(QStringLiteral("Label9"), QString(), QRect(5640, 240, 3375, 255));

    for (int row = 0; row < 3; ++row) {
        const auto r = static_cast<std::size_t>(row);
        fillCatalogList(ComboCat[r]);
        // Qt emits activated only on user interaction, so the glass list is filled here by calling
        // ComboCat_Click directly.
        ComboCat[r]->setCurrentIndex(0);
        ComboCat_Click(row);
        connect(ComboCat[r], &QComboBox::activated, this, [this, row] { ComboCat_Click(row); });
        connect(Check[r], &QCheckBox::clicked, this, [this, row] { Check_Click(row); });
        // setChecked does not emit clicked, so Check_Click is called by hand; only row 1 keeps its
        // lists enabled.
        Check[r]->setChecked(row == 0);
        Check_Click(row);
    }
    connect(Command1, &QPushButton::clicked, this, &FrmDispVsWL::Command1_Click);
    connect(Help, &QAction::triggered, this, &FrmDispVsWL::Help_Click);

    glass::presetDesignWavelength(lens);
}

void FrmDispVsWL::ComboCat_Click(int row) {
    const auto r = static_cast<std::size_t>(row);
    fillGlassList(ComboCat[r], ComboGlass[r]);
}

void FrmDispVsWL::Check_Click(int row) {
    const auto r = static_cast<std::size_t>(row);
    // The state is read from the widget itself, so this works both from the click signal and after
    // a programmatic setChecked.
    const bool on = Check[r]->checkState() == Qt::Checked;
    ComboCat[r]->setEnabled(on);
    ComboGlass[r]->setEnabled(on);
}

DispersionRanges FrmDispVsWL::ranges() const {
    // The boxes are read in the order Text1..Text4: the wavelength range, then the dispersion
    // range, each low end first.
    return {numberIn(Text1), numberIn(Text2), numberIn(Text3), numberIn(Text4)};
}

void FrmDispVsWL::Command1_Click() {
    // The picture is cleared and the pen narrowed before runCommand, so a throw inside it leaves
    // an empty picture.
    Picture1->cls();
    Picture1->setDrawWidth(1);
    runCommand([this] {
        const DispersionRanges r = ranges();
        const PlotView view = dispersionView(r);
        // The curves of unticked rows stay default-constructed and are skipped again when drawing.
        std::array<DispersionCurve, 3> curves;
        for (std::size_t k = 0; k < 3; ++k) {
            if (Check[k]->checkState() != Qt::Checked)
                continue;
            const std::string word = ComboCat[k]->currentText().toStdString();
            const glass::CatalogTable* catalog = glass::catalogFromWord(word);
            // catalogFromWord gives null for a word it does not know; the error names that word.
            if (!catalog)
                throw OrvexError("Unknown catalog " + word);
            curves[k] = computeDispersionCurve(*catalog, ComboGlass[k]->currentText().toStdString(), r,
                                               m_environment);
        }

        setView(Picture1, view);
        drawGrid(Picture1, dispersionGrid(r));
        for (std::size_t k = 0; k < 3; ++k) {
            if (Check[k]->checkState() != Qt::Checked)
                continue;
            // Curves 2 and 3 keep the width in force: 2 after curve 1, else 1.
            if (k == 0)
                Picture1->setDrawWidth(2);
            const DispersionCurve& curve = curves[k];
            // Element 0 is not drawn, so a curve needs at least elements 0 and 1. The pen starts
            // at the range's left end at element 1's dispersion, and each element from 2 on adds
            // one segment: four elements give segments to elements 2 and 3.
            if (curve.dispersion.size() < 2)
                continue;
            Picture1->setCurrentX(r.wavelengthMinUm);
            Picture1->setCurrentY(curve.dispersion[1]);
            for (std::size_t j = 2; j < curve.dispersion.size(); ++j)
                Picture1->lineTo(curve.wavelengthUm[j], curve.dispersion[j], kCurveColours[k]);
        }
    });
    // The width is set back to 1 after the curves, which may have left it at 2 for the next
    // drawing.
    Picture1->setDrawWidth(1);
}

void FrmDispVsWL::Help_Click() {
    const QString text = QStringLiteral(
        " Plots the dispersion ( Dn/Dlambda ) as a function of wavelength for up to 3 different glasses .\n"
        " This feature is useful for comparing how dispersion varies with wavelength for different glasses. "
        "\n"
        " Select the name of the glass for which the data is plotted (up to 3 glasses).\n"
        " Defines the Min and Max WaveL. and the Min and Max Dispersion for which the data should be "
        "plotted. \n"
        " WaveL. are in Microns and  Dispersion in Microns ^(-1)");
    platform::msgBox(text, platform::MsgButtons::Ok, platform::MsgIcon::Information,
                     QStringLiteral("Dispersion vs Wavelength"), this);
}

void FrmDispVsWL::Picture1_MouseMove(Qt::MouseButtons, double x, double y) {
    // The picture reports the pointer in plot coordinates: the wavelength is shown with 4
    // decimals, the dispersion with 5.
    Label8->setText(QStringLiteral("WaveL.: ") + QString::fromStdString(numtext::fixedText(x, 4)));
    Label9->setText(QStringLiteral("DISPERSION :  ") + QString::fromStdString(numtext::fixedText(y, 5)));
}

// Moving over the form outside the picture clears both read-outs.
void FrmDispVsWL::Form_MouseMove() {
    Label8->clear();
    Label9->clear();
}

} // namespace orvex::glassplots
