/*
 * Builds the "Glass Catalog" frame of a catalog-ticking plot window and reads back which catalogs
 * are ticked. buildCatalogFrame makes one check box per catalog row, stacks them at a fixed pitch,
 * paints each in its row's colours and stores it in m_boxes at the row's index. If the row's box
 * name matches one of the named fields, that field is pointed at the same box. It then adds the
 * UPDATE button. tickedCatalogs reads m_boxes in that same row order, so every one of the seven
 * slots must have been filled by buildCatalogFrame before it is called.
 */
#include "glassplots/windows/CatalogPlotWindow.h"

#include "platform/ColorRef.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QPushButton>

#include <string_view>
#include <utility>

namespace orvex::glassplots {

namespace {

// The windows' own box fields, found by the name a catalog row gives its box.
constexpr std::pair<std::string_view, QCheckBox * CatalogPlotWindow::*> kNamedBoxes[] = {
    {"CheckSchott", &CatalogPlotWindow::CheckSchott},   {"CheckOhara", &CatalogPlotWindow::CheckOhara},
    {"CheckCorning", &CatalogPlotWindow::CheckCorning}, {"CheckHoya", &CatalogPlotWindow::CheckHoya},
    {"CheckLZOS", &CatalogPlotWindow::CheckLZOS},       {"CheckChengdu", &CatalogPlotWindow::CheckChengdu},
    {"CheckSpecial", &CatalogPlotWindow::CheckSpecial}};

// The length is passed explicitly because a string_view need not end in a null character.
QString text(std::string_view s) {
    return QString::fromUtf8(s.data(), qsizetype(s.size()));
}

} // namespace

void CatalogPlotWindow::buildCatalogFrame(const MapCatalogRows& rows, QRect frameTwips, QRect firstBoxTwips,
                                          int pitchTwips, const QString& updateCaption, QRect buttonTwips) {
    Frame1 = addFrame(QStringLiteral("Frame1"), QStringLiteral("Glass Catalog"), frameTwips);
    for (std::size_t r = 0; r < rows.size(); ++r) {
        // Box r sits r pitches below the first: with a pitch of 360 twips, the third row (r = 2)
        // lies 720 twips lower.
        QCheckBox* box = addCheckBox(text(rows[r].checkBoxName), text(rows[r].caption),
                                     firstBoxTwips.translated(0, pitchTwips * static_cast<int>(r)), Frame1);
        paintCheckBox(box, platform::colorFromRef(rows[r].boxBackColour),
                      platform::colorFromRef(rows[r].boxTextColour));
        m_boxes[r] = box;
        // A row whose name matches no entry of kNamedBoxes leaves every named field as it was; its
        // box is still reached through m_boxes.
        for (const auto& [name, field] : kNamedBoxes)
            if (name == rows[r].checkBoxName)
                this->*field = box;
    }
    Command1 = addButton(QStringLiteral("Command1"), updateCaption, buttonTwips, Frame1);
    // The lambda calls the pure virtual Command1_Click, so the deriving plot window's own UPDATE
    // runs.
    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
}

std::array<bool, 7> CatalogPlotWindow::tickedCatalogs() const {
    std::array<bool, 7> ticked{};
    for (std::size_t r = 0; r < m_boxes.size(); ++r)
        ticked[r] = m_boxes[r]->checkState() == Qt::Checked;
    return ticked;
}

} // namespace orvex::glassplots
