#pragma once
#include "glassplots/MapCatalogs.h"
#include "glassplots/windows/GlassPlotWindow.h"

#include <array>

namespace orvex::glassplots {

/// A glass plot whose catalogs the user ticks in the frame "Glass Catalog": one check box a catalog,
/// painted as the legend of its points, and the UPDATE button below them. The Nd-Vd and relative partial
/// dispersion maps and the P-P diagram stand on it.
class CatalogPlotWindow : public GlassPlotWindow {
    Q_OBJECT
  public:
    QGroupBox* Frame1 = nullptr;
    QCheckBox* CheckSchott = nullptr;
    QCheckBox* CheckOhara = nullptr;
    QCheckBox* CheckCorning = nullptr;
    QCheckBox* CheckHoya = nullptr;
    QCheckBox* CheckLZOS = nullptr;
    QCheckBox* CheckChengdu = nullptr;
    QCheckBox* CheckSpecial = nullptr;
    QPushButton* Command1 = nullptr;

    /// UPDATE: the plot of every ticked catalog.
    virtual void Command1_Click() = 0;

    /// The check boxes in the order of the window's catalog rows.
    std::array<QCheckBox*, 7> catalogBoxes() const { return m_boxes; }

  protected:
    using GlassPlotWindow::GlassPlotWindow;

    /// Places Frame1 at `frameTwips` and in it a check box for each of `rows`, the first at `firstBoxTwips`
    /// and each next one `pitchTwips` lower, then Command1 captioned `updateCaption` at `buttonTwips`.
    void buildCatalogFrame(const MapCatalogRows& rows, QRect frameTwips, QRect firstBoxTwips, int pitchTwips,
                           const QString& updateCaption, QRect buttonTwips);

    /// Whether each catalog row's box is ticked, in row order.
    std::array<bool, 7> tickedCatalogs() const;

    void Form_Resize() override { Command1_Click(); }

  private:
    std::array<QCheckBox*, 7> m_boxes{};
};

} // namespace orvex::glassplots
