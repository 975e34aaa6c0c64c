/*
 * Keeps the window's own copy of wavelengths and glasses, lets modal dialogs edit that copy, and
 * mirrors it into the index boxes and glass buttons. Construction puts the design on three
 * wavelengths and loads the copy from the design's lens surfaces. setLensControls, adjustmentBars
 * and zonalPictures build the controls; setLensControls at once shows the copy loaded by
 * construction. designCalculated keeps a snapshot of the copy a successful calculation used; a
 * dialog that moves the copy away from both its prior state and that snapshot disables the bars
 * and invalidates the calculation. handOverLens builds from the snapshot, not from the live copy.
 */
#include "predesign/windows/LensWizardFrame.h"

#include "core/windows/DesignWorkspace.h"
#include "platform/Dialogs.h"
#include "platform/PictureBox.h"
#include "platform/Twips.h"
#include "predesign/LensWizardHandover.h"
#include "predesign/windows/ZonalCheckPlot.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>

#include <exception>
#include <optional>

namespace orvex::predesign {

using platform::twipsToPixels;

LensWizardFrame::LensWizardFrame(const LensWizardLook& look, QWidget* parent)
    : WizardFrame(look.frame, parent), m_lensLook(look) {
    // The wizard designs for three wavelengths, the e, F and C lines to begin with.
    LensSystem& lens = workspace().lens;
    // WL is indexed from 1 here, so WL[1] to WL[3] hold the three lines and WL[0] is not touched.
    lens.WLCount = 3;
    const auto lines = lensWavelengthLines();
    lens.WL[1] = lines[kLensELineRow].um;
    lens.WL[2] = lines[kLensFLineRow].um;
    lens.WL[3] = lines[kLensCLineRow].um;
    // Loaded only after WL is written, so the copy is read with the three wavelengths just set.
    m_glasses = lensGlassesFromDesign(lens, look.lensSurfaces);
}

// Disabled so that only the dialogs can change it; the disabled palette is set to white and black
// so the value stays as readable as in an enabled box.
QLineEdit* LensWizardFrame::indexBox(const QString& name, int left, int top, int width, int height) {
    QLineEdit* box = entryBox(name, left, top, width, height, false);
    box->setEnabled(false);
    QPalette p = box->palette();
    p.setColor(QPalette::Disabled, QPalette::Base, Qt::white);
    p.setColor(QPalette::Disabled, QPalette::Text, Qt::black);
    box->setPalette(p);
    return box;
}

void LensWizardFrame::setLensControls(std::vector<std::array<QLineEdit*, 3>> boxes,
                                      std::vector<QPushButton*> buttons) {
    m_indexBoxes = std::move(boxes);
    m_lensButtons = std::move(buttons);
    for (std::size_t i = 0; i < m_lensButtons.size(); ++i)
        connect(m_lensButtons[i], &QPushButton::clicked, this, [this, i] { openGlassDialog(int(i)); });
    showGlasses(false);
}

// Rows stand place.step apart from place.top: with top 1000 and step 400 they sit at 1000, 1400
// and 1800, each Restore button 15 twips higher and 285 tall against the bar's 255. Tracking is
// off, so valueChanged fires only when the bar is released, and Restore's setValue(0) fires it
// only when the bar was off 0.
void LensWizardFrame::adjustmentBars(std::span<const BarRow> rows, const BarPlace& place) {
    int top = place.top;
    for (const BarRow& r : rows) {
        caption(QStringLiteral("Cap") + QString::fromLatin1(r.name), QString::fromLatin1(r.caption),
                place.captionLeft, top, place.captionWidth)
            ->setToolTip(QString::fromLatin1(r.toolTip));
        auto* bar = new QScrollBar(Qt::Horizontal, this);
        bar->setObjectName(QString::fromLatin1(r.name));
        bar->setGeometry(twipsToPixels(place.barLeft), twipsToPixels(top), twipsToPixels(place.barWidth),
                         twipsToPixels(255));
        bar->setRange(r.minimum, r.maximum);
        bar->setSingleStep(1);
        bar->setPageStep(r.largeChange);
        bar->setTracking(false);
        bar->setToolTip(QString::fromLatin1(r.toolTip));
        *r.bar = bar;
        *r.restore = button(QString::fromLatin1(r.restoreName), QStringLiteral("Restore"), place.restoreLeft,
                            top - 15, place.restoreWidth, 285);
        connect(*r.restore, &QPushButton::clicked, bar, [bar] { bar->setValue(0); });
        m_tuning << bar << *r.restore;
        top += place.step;
    }
    enableTuning(false);
}

// A bar already at 0 emits nothing, so only bars that actually move run their change, in this
// order.
void LensWizardFrame::resetBars(std::span<QScrollBar* const> order) {
    for (QScrollBar* bar : order)
        bar->setValue(0);
}

void LensWizardFrame::enableTuning(bool on) {
    for (QWidget* w : std::as_const(m_tuning))
        w->setEnabled(on);
}

void LensWizardFrame::zonalPictures(const QRect& tableTwips, const QRect& plotTwips) {
    const auto box = [this](const QString& name, const QRect& r) {
        auto* picture = new platform::PictureBox(this);
        picture->setObjectName(name);
        picture->setGeometry(twipsToPixels(r.left()), twipsToPixels(r.top()), twipsToPixels(r.width()),
                             twipsToPixels(r.height()));
        picture->setBackColor(Qt::white);
        return picture;
    };
    Picture3 = box(QStringLiteral("Picture3"), tableTwips);
    Picture2 = box(QStringLiteral("Picture2"), plotTwips);
}

void LensWizardFrame::drawZonalCheck(const WizardLens& lens) {
    showZonalCheck(lensZonalCheck(lens), *Picture3, *Picture2, lensWizardOscTableLook(),
                   lensWizardLsaPlotLook(), this);
}

void LensWizardFrame::clearZonalCheck() {
    Picture2->cls();
    Picture3->cls();
}

// Bounded by both the box rows and the lenses, so any surplus on either side is skipped. A lens
// without a glass keeps its box texts unless lensesWithoutGlass, but its button caption is always
// rewritten.
void LensWizardFrame::showGlasses(bool lensesWithoutGlass) {
    for (std::size_t i = 0; i < m_indexBoxes.size() && i < m_glasses.lenses.size(); ++i) {
        const LensGlass& g = m_glasses.lenses[i];
        for (std::size_t k = 0; k < 3 && (lensesWithoutGlass || g.hasGlass()); ++k)
            m_indexBoxes[i][k]->setText(QString::fromStdString(g.boxTexts[k]));
        if (i < m_lensButtons.size())
            m_lensButtons[i]->setText(QString::fromStdString(g.buttonCaption));
    }
}

void LensWizardFrame::dialogClosed(bool accepted, const LensWizardGlasses& before, bool lensesWithoutGlass) {
    if (accepted)
        showGlasses(lensesWithoutGlass);
    // Runs even after CANCEL, since a dialog may change the copy while loading. Tuning stays on
    // when the copy is unchanged, or when it was changed and then set back to the calculated
    // glasses.
    if (hasDesign() && !(m_glasses == before) && !(m_glasses == m_designGlasses)) {
        enableTuning(false);
        invalidateCalculation();
    }
}

void LensWizardFrame::CmdWLDopp_Click() {
    // Taken before the dialog exists, because the dialog edits m_glasses by reference from its
    // construction on.
    const LensWizardGlasses before = m_glasses;
    LensWavelengthDialog dialog(m_lensLook.wavelengths, m_glasses, this);
    // A new wavelength changes every lens's indices, so all boxes are refreshed, glass or not.
    dialogClosed(dialog.exec() == QDialog::Accepted, before, true);
}

void LensWizardFrame::openGlassDialog(int lens) {
    // lens comes from the button position; a button beyond the listed dialog names opens nothing.
    if (lens < 0 || lens >= m_lensLook.glassDialogs.size())
        return;
    const LensWizardGlasses before = m_glasses;
    LensGlassDialog dialog(lensGlassLook(m_lensLook.glassDialogs[lens]), m_glasses, this);
    dialogClosed(dialog.exec() == QDialog::Accepted, before, false);
}

void LensWizardFrame::handOverLens(const WizardLens& lens) {
    std::optional<PredesignHandover> handover;
    try {
        handover = lensWizardHandover(lens, m_designGlasses);
    } catch (const std::exception&) {
        platform::msgBox(QStringLiteral("ERROR!"), platform::MsgButtons::Ok, platform::MsgIcon::None,
                         QString(), this);
        return;
    }
    handOver(handover);
}

} // namespace orvex::predesign
