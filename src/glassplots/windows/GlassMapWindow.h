#pragma once
#include "glass/GlassRegisters.h"
#include "glassplots/MapCatalogs.h"
#include "glassplots/MapGlassLookup.h"
#include "glassplots/MapReadout.h"
#include "glassplots/windows/GlassPlotWindow.h"

#include <array>
#include <vector>

namespace orvex::glassplots {

/// What the Nd-Vd map and the relative partial dispersion map share: the frame "Glass Catalog" whose
/// seven coloured check boxes are the legend, the UPDATE button, the plot, the cursor read-outs, the
/// read-out tables of the drawn catalogs and the hover that names the glass under the cursor.
class GlassMapWindow : public GlassPlotWindow {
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
    platform::PictureBox* Picture1 = nullptr;
    QLabel* Label6 = nullptr; // caption of the cursor's Vd
    QLabel* Label1 = nullptr; // cursor Vd
    QLabel* Label7 = nullptr; // caption of the cursor's vertical value
    QLabel* Label2 = nullptr; // cursor vertical value
    QLabel* Label5 = nullptr; // glass under the cursor

    /// UPDATE: the grid and every ticked catalog.
    virtual void Command1_Click() = 0;
    /// The hover read-out at (x, y) in the plot's coordinates.
    void Picture1_MouseMove(Qt::MouseButtons buttons, double x, double y) override;

    /// The check boxes in table order.
    std::array<QCheckBox*, 7> catalogBoxes() const;
    /// The read-out tables, one per catalog row in table order.
    const ReadoutTables& CatalogReadout() const { return m_readout; }

  protected:
    GlassMapWindow(const QString& name, const QString& caption, int widthTwips, int heightTwips,
                   const Menus& menus, const glass::GlassRegisters& environment, double hitX, double hitY,
                   QWidget* parent);

    /// Places the shared controls; the plot at `pictureTwips`, the glass read-out `glassLabelWidth` wide.
    void buildMapControls(QRect pictureTwips, int glassLabelWidthTwips);

    std::array<bool, 7> tickedCatalogs() const;
    /// Every glass of each ticked catalog (unticked rows stay empty), looked up before anything is drawn.
    std::array<std::vector<MapGlass>, 7> lookUpTickedCatalogs(bool withE) const;
    void Form_Resize() override { Command1_Click(); }

    const glass::GlassRegisters& m_environment;
    ReadoutTables m_readout;

  private:
    double m_hitX;
    double m_hitY;
};

} // namespace orvex::glassplots
