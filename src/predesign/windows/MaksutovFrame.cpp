/*
 * Shares the Maksutov windows' parts: two white, framed picture boxes for the zonal check's OSC
 * table (Picture3) and LSA plot (Picture2), a column of adjustment bars created disabled, and
 * helpers for labels and the corrector glass. barRows records each bar with its start value;
 * resetBars restores those starts without running changes and enables the bars, and
 * invalidateCalculation disables them again. traceDesign keeps its own copy of the design and its
 * zonal check, and draws both pictures or clears them and reports the failure.
 */
#include "predesign/windows/MaksutovFrame.h"

#include "platform/Dialogs.h"
#include "platform/PictureBox.h"
#include "platform/Twips.h"
#include "predesign/windows/ZonalCheckPlot.h"

#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalBlocker>

namespace orvex::predesign {

MaksutovFrame::MaksutovFrame(const QString& name, QWidget* parent)
    : MeniscusFrame(name, parent), Picture2(new platform::PictureBox(this)),
      Picture3(new platform::PictureBox(this)) {
    for (platform::PictureBox* box : {Picture2, Picture3}) {
        box->setBorderStyle(platform::BorderStyle::FixedSingle);
        box->setBackColor(Qt::white);
        box->setFontSize(7);
    }
    Picture2->setObjectName(QStringLiteral("Picture2"));
    Picture3->setObjectName(QStringLiteral("Picture3"));
}

void MaksutovFrame::barRows(std::span<const BarRow> rows, int left, int captionWidth, int barWidth,
                            int valueWidth, int top, int step) {
    using platform::twipsToPixels;
    for (const BarRow& row : rows) {
        QLabel* label = caption(QStringLiteral("Cap") + QLatin1String(row.name),
                                QString::fromLatin1(row.caption), left, top, captionWidth);
        fitFont(label);
        auto* bar = new QScrollBar(Qt::Horizontal, this);
        bar->setObjectName(QString::fromLatin1(row.name));
        bar->setGeometry(twipsToPixels(left + captionWidth), twipsToPixels(top), twipsToPixels(barWidth),
                         twipsToPixels(255));
        bar->setRange(row.minimum, row.maximum);
        bar->setSingleStep(1);
        bar->setPageStep(row.largeChange);
        // Set before the connect below, so placing the start value does not reach barChanged.
        bar->setValue(row.start);
        bar->setEnabled(false);
        *row.bar = bar;
        if (row.value)
            *row.value = resultLabel(QString::fromLatin1(row.valueName), left + captionWidth + barWidth + 60,
                                     top, valueWidth);
        // The bar's position in m_bars, fixed because bars are only appended; m_starts stays
        // parallel to it.
        const int index = static_cast<int>(m_bars.size());
        m_bars.append(bar);
        m_starts.append(row.start);
        // Tracking is left on, so barChanged runs while the bar is dragged, not only when it is
        // released.
        connect(bar, &QScrollBar::valueChanged, this, [this, index](int value) { barChanged(index, value); });
        top += step;
    }
}

void MaksutovFrame::setBarsEnabled(bool enabled) {
    for (QScrollBar* bar : std::as_const(m_bars))
        bar->setEnabled(enabled);
}

void MaksutovFrame::resetBars() {
    for (qsizetype i = 0; i < m_bars.size(); ++i) {
        // Blocks valueChanged so restoring a start does not run barChanged.
        const QSignalBlocker block(m_bars[i]);
        m_bars[i]->setValue(m_starts[i]);
    }
    setBarsEnabled(true);
}

void MaksutovFrame::invalidateCalculation() {
    MeniscusFrame::invalidateCalculation();
    // The base invalidation runs first; then the bars are disabled until a new calculation enables
    // them.
    setBarsEnabled(false);
}

const ZonalCheck& MaksutovFrame::traceDesign(const LensSystem& design, double correctorDiameter,
                                             std::initializer_list<QLabel*> resultLabels) {
    m_design = design;
    // The trace uses the member copy and half the corrector diameter: a diameter of 100 traces to
    // 50.
    m_check = traceZonalCheck(m_design, correctorDiameter / 2);
    if (!m_check.valid) {
        clearZonalPictures();
        clearLabels(resultLabels);
        platform::msgBox(QStringLiteral("The zonal trace failed: ") + QString::fromStdString(m_check.message),
                         platform::MsgButtons::Ok, platform::MsgIcon::None, QString(), this);
        // A failed check is still returned, after the pictures and the given labels are emptied.
        return m_check;
    }
    printZonalOscTable(*Picture3, m_check.zones);
    plotZonalLsa(*Picture2, m_check.zones);
    return m_check;
}

void MaksutovFrame::clearZonalPictures() {
    Picture2->cls();
    Picture3->cls();
}

MeniscusIndices MaksutovFrame::meniscusIndices() const {
    const CorrectorGlass glass = correctorGlass();
    MeniscusIndices indices{};
    // Copies only as many indices as both sides hold; any left over stay at zero from the value
    // initialisation.
    for (std::size_t k = 0; k < indices.size() && k < glass.indices.size(); ++k)
        indices[k] = glass.indices[k];
    return indices;
}

void MaksutovFrame::clearLabels(std::initializer_list<QLabel*> labels) {
    for (QLabel* label : labels)
        label->clear();
}

void MaksutovFrame::setLabel(QLabel* label, const std::string& text) {
    label->setText(QString::fromStdString(text));
}

} // namespace orvex::predesign
