/*
 * A spot-diagram window over several field positions, built on SpotWindowFrame. finishLoading
 * wires and fills the controls, and gatherSettings reads them into a FieldSpotSettings.
 * startDrawing, showFieldLabels and showMessages then put the outcome into Picture6, the field
 * labels and message boxes. m_gridHalf, the rays-per-colour choice, is kept current by Comboraggi
 * and by every activation.
 */
#include "analysis/geometric/windows/FieldSpotWindow.h"

#include "analysis/geometric/SpotFrame.h"
#include "analysis/geometric/SpotOverlay.h"
#include "help/windows/FrmGuida.h"
#include "platform/ColorRef.h"
#include "platform/Dialogs.h"
#include "platform/PictureBox.h"
#include "shell/windows/Frmstampa.h"
#include "shell/windows/ProcessState.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace orvex::geometric {

namespace {

// The twin windows' grey is a shade lighter than the detailed spot's.
constexpr std::int32_t kGrey = 225 + 225 * 256 + 225 * 65536;

// Position 2 of the back-colour list gets this window's lighter grey; every other position takes
// the shared spot-frame colour.
std::int32_t backColour(int position) {
    return position == 2 ? kGrey : spot_frame::backColourOfPosition(position);
}

} // namespace

FieldSpotWindow::FieldSpotWindow(Workspace& ws, const QString& name, const QString& caption,
                                 double widthTwips, double heightTwips, const char* helpKey, QWidget* parent)
    : SpotWindowFrame(ws, name, caption, widthTwips, heightTwips, 3, parent), m_helpKey(helpKey) {}

void FieldSpotWindow::finishLoading() {
    // The signals are connected before the lists are filled. Adding a first entry to an empty
    // combo box makes it current and emits currentIndexChanged, so filling already runs
    // Comboraggi_Click and Combo1_Click. m_ready is set only after all the lists are filled.
    connect(Cmdmultispot, &QPushButton::clicked, this, &FieldSpotWindow::Cmdmultispot_Click);
    connect(Command1, &QPushButton::clicked, this, &FieldSpotWindow::Command1_Click);
    connect(Combo1, &QComboBox::currentIndexChanged, this, &FieldSpotWindow::Combo1_Click);
    connect(Combo2, &QComboBox::currentIndexChanged, this, &FieldSpotWindow::Combo2_Click);
    connect(Comboraggi, &QComboBox::currentIndexChanged, this, &FieldSpotWindow::Comboraggi_Click);
    fillRaysPerColour(Comboraggi);
    fillBackColours(Combo1);
    for (const char* entry : spot_overlay::kShowScaleEntries)
        Combo2->addItem(QString::fromLatin1(entry));
    Combo2->setCurrentIndex(0);
    m_ready = true;
    // The focus box starts at the same reference text the label shows.
    const QString bfl = QString::fromStdString(spot_frame::referenceBflText(workspace().paraxial));
    Lbl_bflriferimento->setText(bfl);
    Txtattualemultispot->setText(bfl);
}

void FieldSpotWindow::addFieldLabels(
    const std::array<QRect, 4>& kindRects, const std::array<QRect, 4>& valueRects,
    const std::array<QRect, 4>& captionRects, const std::array<QRect, 4>& heightRects,
    const std::array<const char*, 4>& kindNames, const std::array<const char*, 4>& valueNames,
    const std::array<const char*, 4>& captionNames, const std::array<const char*, 4>& captions,
    const std::array<const char*, 4>& heightNames) {
    // Four field positions; the first height label starts at "0" and the others stay empty until
    // showFieldLabels fills them.
    for (std::size_t k = 0; k < 4; ++k) {
        kindLabels[k] = addLabel(kindNames[k], "Angle", kindRects[k]);
        valueLabels[k] = addLabel(valueNames[k], {}, valueRects[k]);
        valueLabels[k]->setStyleSheet("color: rgb(0, 0, 255)");
        addLabel(captionNames[k], captions[k], captionRects[k]);
        heightLabels[k] = addLabel(heightNames[k], k == 0 ? "0" : "", heightRects[k]);
    }
}

// Each activation re-derives the grid, the wavelength boxes and the reference from the current
// design. Txtattualemultispot is not reset, so a focus the user chose stays.
void FieldSpotWindow::Form_Activate() {
    if (Comboraggi->currentIndex() >= 0)
        m_gridHalf = spot_frame::gridHalfOfRaysPosition(Comboraggi->currentIndex());
    showWavelengthBoxes(wavelengthBoxes);
    Lbl_bflriferimento->setText(QString::fromStdString(spot_frame::referenceBflText(workspace().paraxial)));
}

void FieldSpotWindow::Comboraggi_Click() {
    // An index of -1, as when the list is empty, leaves m_gridHalf as it was.
    if (Comboraggi->currentIndex() >= 0)
        m_gridHalf = spot_frame::gridHalfOfRaysPosition(Comboraggi->currentIndex());
}

void FieldSpotWindow::Combo1_Click() {
    if (Combo1->currentIndex() < 0)
        return;
    // Only the back colour changes here; the outline colour follows later from the entry's text in
    // gatherSettings.
    Picture6->setBackColor(platform::colorFromRef(backColour(Combo1->currentIndex())));
    refresh();
}

void FieldSpotWindow::Command1_Click() {
    // The picture is redrawn only when autoFocus reports success.
    if (autoFocus(tickedWavelengths(wavelengthBoxes), Txtattualemultispot))
        refresh();
}

FieldSpotSettings FieldSpotWindow::gatherSettings() {
    FieldSpotSettings settings;
    settings.zoom = numberIn(Txtscalamultispot);
    // A zoom of 0 is replaced by 1, both in the settings and in the box, so the drawing never
    // scales by zero.
    if (settings.zoom == 0) {
        Txtscalamultispot->setText("1");
        settings.zoom = 1;
    }
    m_gridHalf = gridHalfOfList(Comboraggi, m_gridHalf);
    settings.gridHalf = m_gridHalf;
    settings.imageDistanceMm = numberIn(Txtattualemultispot);
    settings.imageRadiusMm = numberIn(Text4);
    settings.wavelengths = tickedWavelengths(wavelengthBoxes);
    settings.overlay = Combo2->currentIndex();
    // The outline colour is chosen from the back-colour entry's text, not from its index.
    settings.outline = spot_frame::foreColourOfBackText(Combo1->currentText().toStdString());
    settings.fieldTexts = lensDataFieldTexts();
    return settings;
}

void FieldSpotWindow::startDrawing(double left, double top, double right, double bottom,
                                   std::int32_t outline) {
    Picture6->setForeColor(platform::colorFromRef(outline));
    // The fore colour is set before cls, and the scale before any drawing, so everything drawn
    // afterwards uses the new outline colour and coordinates.
    Picture6->cls();
    Picture6->scale(left, top, right, bottom);
    Picture6->setDrawWidth(1);
}

void FieldSpotWindow::showFieldLabels(const std::array<std::optional<FieldLabels>, 4>& labels) {
    for (std::size_t k = 0; k < 4; ++k) {
        // A position without labels keeps the texts it showed before.
        if (!labels[k])
            continue;
        kindLabels[k]->setText(QString::fromStdString(labels[k]->kind));
        valueLabels[k]->setText(QString::fromStdString(labels[k]->value));
        // An empty image height leaves the previous text in place, such as the initial "0".
        if (!labels[k]->imageHeight.empty())
            heightLabels[k]->setText(QString::fromStdString(labels[k]->imageHeight));
    }
}

void FieldSpotWindow::showMessages(const std::string& gridStatus, const std::string& status) {
    // The grid status comes first and the status second, each in its own OK box; empty texts are
    // skipped, so two empty texts raise no box.
    for (const std::string* text : {&gridStatus, &status})
        if (!text->empty())
            platform::msgBox(QString::fromStdString(*text), platform::MsgButtons::Ok, platform::MsgIcon::None,
                             {}, this);
}

void FieldSpotWindow::Print_Click() {
    // The window is printed on a white background.
    shell::printWindowPicture(this, shell::PrintBackground::White);
}

void FieldSpotWindow::Help_Click() {
    help::FrmGuida::showHelp(shell::appState(), m_helpKey, this);
}

} // namespace orvex::geometric
