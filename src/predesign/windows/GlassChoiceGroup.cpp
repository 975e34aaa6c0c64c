/*
 * Builds the glass-choice controls on a wizard's window and keeps them in step with one
 * GlassChoiceModel. The constructor creates the heading, the catalog and glass lists, and one
 * wavelength list and one index box for each wavelength list of the look. place lays them out in
 * twips, and open fills the wavelength lists and makes the first choices. Each click handler
 * updates the model first, then runs the glass selection and refreshes the index boxes, and
 * reports the outcome through the hooks. m_labels holds the heading, then the wavelength captions,
 * then the index captions, and place and setCaptions index it in that order.
 */
#include "predesign/windows/GlassChoiceGroup.h"

#include "core/windows/DesignWorkspace.h"
#include "platform/Dialogs.h"
#include "platform/Twips.h"

#include <QComboBox>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionComboBox>

#include <algorithm>
#include <exception>

namespace orvex::predesign {

namespace {

using platform::twipsToPixels;

void setTwipsGeometry(QWidget* w, int left, int top, int width, int height) {
    w->setGeometry(twipsToPixels(left), twipsToPixels(top), twipsToPixels(width), twipsToPixels(height));
}

// Only the first control of a kind has no suffix: numbered("ComboWL", 1) gives ComboWL and
// numbered("ComboWL", 2) gives ComboWL2.
QString numbered(const char* name, int k) {
    return k == 1 ? QString::fromLatin1(name) : QString::fromLatin1(name) + QString::number(k);
}

} // namespace

GlassChoiceGroup::GlassChoiceGroup(QWidget* window, const GlassChoiceLook& look, Captions captions,
                                   Hooks hooks)
    : QObject(window), m_window(window), m_model(look), m_captions(std::move(captions)),
      m_hooks(std::move(hooks)) {
    // The look's list count decides how many wavelength rows and index rows are built. Slots of
    // the three-slot arrays beyond it stay null.
    const int lists = m_model.look().wavelengthLists;
    auto* heading = new QLabel(m_captions.group, window);
    heading->setObjectName(QStringLiteral("LabelGlass"));
    QFont font = heading->font();
    font.setBold(true);
    // The heading is bold and 15% larger than the window's label font.
    font.setPointSizeF(font.pointSizeF() * 1.15);
    heading->setFont(font);
    m_labels.push_back(heading);

    ComboCatalog = new QComboBox(window);
    ComboCatalog->setObjectName(QStringLiteral("ComboCatalog"));
    for (const std::string& word : correctorCatalogWords())
        ComboCatalog->addItem(QString::fromStdString(word));
    ComboGlass = new QComboBox(window);
    ComboGlass->setObjectName(QStringLiteral("ComboGlass"));
    connect(ComboCatalog, &QComboBox::activated, this, &GlassChoiceGroup::ComboCatalog_Click);
    connect(ComboGlass, &QComboBox::activated, this, &GlassChoiceGroup::ComboGlass_Click);

    for (int k = 1; k <= lists; ++k) {
        // QStringList::value returns an empty string past the end, so a missing caption gives an
        // empty label rather than an error.
        auto* label = new QLabel(m_captions.wavelengths.value(k - 1), window);
        label->setObjectName(numbered("LabelWL", k));
        m_labels.push_back(label);
        QComboBox* list = new QComboBox(window);
        list->setObjectName(numbered("ComboWL", k));
        ComboWLs[static_cast<std::size_t>(k - 1)] = list;
        // k is captured by value, so each list reports its own 1-based number to ComboWL_Click.
        connect(list, &QComboBox::activated, this, [this, k] { ComboWL_Click(k); });
    }
    for (int k = 1; k <= lists; ++k) {
        auto* label = new QLabel(m_captions.indices.value(k - 1), window);
        label->setObjectName(numbered("LabelInd", k));
        m_labels.push_back(label);
        auto* box = new QLineEdit(window);
        box->setObjectName(numbered("TextInd", k));
        // Index boxes start closed to typing. Only a DIRECT catalog opens them, in
        // ComboCatalog_Click.
        box->setEnabled(false);
        TextInds[static_cast<std::size_t>(k - 1)] = box;
        // textChanged also fires on setText. The computed indices that showIndices writes
        // therefore also pass through typeIndex and report changed.
        connect(box, &QLineEdit::textChanged, this, [this, k](const QString& text) {
            m_model.typeIndex(k, text.toStdString());
            m_hooks.changed();
        });
    }
}

void GlassChoiceGroup::place(int left, int top, int width) {
    // The catalog and glass lists share the width with a 120-twip gap. For example, width 3330
    // gives half 1605, and the glass list starts at left + 1725.
    const int half = (width - 120) / 2;
    const int right = left + half + 120;
    setTwipsGeometry(m_labels[0], left, top, width, 345);
    setTwipsGeometry(ComboCatalog, left, top + 400, half, 315);
    setTwipsGeometry(ComboGlass, right, top + 400, half, 315);
    const int lists = m_model.look().wavelengthLists;
    int row = top + 800;
    // A wavelength list shows its longest line whole: it takes what it needs from its caption's side.
    int listWidth = twipsToPixels(half);
    // The first list stands for all of them. Its font and style set the one width every list gets,
    // which is never less than half.
    if (lists > 0) {
        QComboBox* probe = ComboWLs[0];
        const QFontMetrics metrics(probe->font());
        int widest = 0;
        for (const SpectralLine& line : spectralLines())
            widest = std::max(widest, metrics.horizontalAdvance(QString::fromLatin1(line.text)));
        QStyleOptionComboBox option;
        option.initFrom(probe);
        listWidth = std::max(listWidth, probe->style()
                                            ->sizeFromContents(QStyle::CT_ComboBox, &option,
                                                               QSize(widest, metrics.height()), probe)
                                            .width());
    }
    // Lists are right-aligned to the group's right edge, so a wider list moves its left edge into
    // the caption column. The caption is then capped to end 4 pixels before the list.
    const int listLeft = twipsToPixels(left + width) - listWidth;
    for (int k = 0; k < lists; ++k, row += 400) {
        m_labels[static_cast<std::size_t>(1 + k)]->setGeometry(
            twipsToPixels(left), twipsToPixels(row + 30),
            std::min(twipsToPixels(half), listLeft - twipsToPixels(left) - 4), twipsToPixels(285));
        ComboWLs[static_cast<std::size_t>(k)]->setGeometry(listLeft, twipsToPixels(row), listWidth,
                                                           twipsToPixels(315));
    }
    // row carries on from the wavelength rows, so the index rows follow below them at the same
    // 400-twip step.
    for (int k = 0; k < lists; ++k, row += 400) {
        setTwipsGeometry(m_labels[static_cast<std::size_t>(1 + lists + k)], left, row + 30, half, 285);
        setTwipsGeometry(TextInds[static_cast<std::size_t>(k)], right, row, half, 315);
    }
}

// The captions are stored and the labels relabelled in the same heading, wavelengths, indices
// order that the constructor used.
void GlassChoiceGroup::setCaptions(const Captions& captions) {
    m_captions = captions;
    const int lists = m_model.look().wavelengthLists;
    m_labels[0]->setText(captions.group);
    for (int k = 0; k < lists; ++k) {
        m_labels[static_cast<std::size_t>(1 + k)]->setText(captions.wavelengths.value(k));
        m_labels[static_cast<std::size_t>(1 + lists + k)]->setText(captions.indices.value(k));
    }
}

// Each call appends the spectral lines again, so the lists are expected to be filled once. The
// catalogFirst flag only decides whether the catalog's default glass is chosen before or after the
// wavelength clicks. With it false, the last glass selection runs after every wavelength is set.
void GlassChoiceGroup::open(bool catalogFirst) {
    const int lists = m_model.look().wavelengthLists;
    for (int k = 0; k < lists; ++k)
        for (const SpectralLine& line : spectralLines())
            ComboWLs[static_cast<std::size_t>(k)]->addItem(QString::fromLatin1(line.text));
    const auto chooseCatalog = [this] {
        ComboCatalog->setCurrentIndex(0);
        ComboCatalog_Click();
    };
    if (catalogFirst)
        chooseCatalog();
    for (int k = 1; k <= lists; ++k) {
        // wavelengthRow(k) gives the row of the model's wavelength for list k. ComboWL_Click then
        // stores it through the hooks as though it had been picked.
        ComboWLs[static_cast<std::size_t>(k - 1)]->setCurrentIndex(m_model.wavelengthRow(k));
        ComboWL_Click(k);
    }
    if (!catalogFirst)
        chooseCatalog();
}

void GlassChoiceGroup::ComboWL_Click(int list) {
    // An empty optional stores nothing, but the glass selection and changed still run.
    if (const std::optional<float> um =
            m_model.chooseWavelength(list, ComboWLs[static_cast<std::size_t>(list - 1)]->currentIndex()))
        m_hooks.storeWavelength(list, *um);
    selectGlass();
    m_hooks.changed();
}

void GlassChoiceGroup::ComboCatalog_Click() {
    m_model.chooseCatalog(ComboCatalog->currentText().toStdString());
    // In DIRECT mode the glass list is hidden and the index boxes are opened and emptied for
    // typing. Otherwise the boxes stay visible but closed, and empty until a selection fills them.
    ComboGlass->setVisible(!m_model.direct());
    for (QLineEdit* box : TextInds)
        if (box) {
            box->setVisible(true);
            box->setEnabled(m_model.direct());
            box->clear();
        }
    // Direct mode runs no glass selection: the typed indices stand. The return skips refilling the
    // glass list.
    if (m_model.direct()) {
        m_hooks.changed();
        platform::msgBox(
            QStringLiteral("Enter the refraction index at the design wavelength in to the textbox"),
            platform::MsgButtons::Ok, platform::MsgIcon::None, QString(), m_window);
        return;
    }
    ComboGlass->clear();
    for (const std::string& name : m_model.glassList())
        ComboGlass->addItem(QString::fromStdString(name));
    // A glassRow below zero selects nothing in the combo, so no glass is chosen and only changed
    // is reported.
    ComboGlass->setCurrentIndex(m_model.glassRow());
    if (m_model.glassRow() >= 0)
        ComboGlass_Click();
    else
        m_hooks.changed();
}

void GlassChoiceGroup::ComboGlass_Click() {
    m_model.chooseGlass(ComboGlass->currentIndex());
    selectGlass();
    m_hooks.changed();
}

// Skipped in direct mode, where the indices come from the boxes.
void GlassChoiceGroup::selectGlass() {
    if (m_model.direct())
        return;
    try {
        // A copy: the catalogs compute at the design's temperature and pressure, and nothing else of
        // the shared registers changes.
        glass::GlassRegisters regs = workspace().glassRegisters;
        m_model.selectGlass(m_hooks.wavelengthsInUse(), regs);
    } catch (const std::exception& e) {
        showIndices();
        platform::msgBox(QString::fromStdString(e.what()), platform::MsgButtons::Ok, platform::MsgIcon::None,
                         QString(), m_window);
        return;
    }
    showIndices();
    // Only a selection that produced indices is handed to storeGlass.
    if (!m_model.indices().empty())
        m_hooks.storeGlass(m_model.choice());
}

void GlassChoiceGroup::showIndices() {
    for (int k = 1; k <= m_model.look().wavelengthLists; ++k)
        TextInds[static_cast<std::size_t>(k - 1)]->setText(QString::fromStdString(m_model.indexText(k)));
}

} // namespace orvex::predesign
