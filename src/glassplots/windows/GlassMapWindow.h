#pragma once
#include "glass/GlassRegisters.h"
#include "glassplots/MapCatalogs.h"
#include "glassplots/MapGlassLookup.h"
#include "glassplots/MapReadout.h"
#include "glassplots/windows/CatalogPlotWindow.h"

#include <array>
#include <vector>

namespace orvex::glassplots {

/// What the Nd-Vd map and the relative partial dispersion map share besides the catalog frame: the plot,
/// the cursor read-outs, the read-out tables of the drawn catalogs and the hover that names the glass
/// under the cursor.
class GlassMapWindow : public CatalogPlotWindow {
    Q_OBJECT
  public:
    platform::PictureBox* Picture1 = nullptr;
    QLabel* Label6 = nullptr; // caption of the cursor's Vd
    QLabel* Label1 = nullptr; // cursor Vd
    QLabel* Label7 = nullptr; // caption of the cursor's vertical value
    QLabel* Label2 = nullptr; // cursor vertical value
    QLabel* Label5 = nullptr; // glass under the cursor

    /// The hover read-out at (x, y) in the plot's coordinates.
    void Picture1_MouseMove(Qt::MouseButtons buttons, double x, double y) override;

    /// The read-out tables, one per catalog row in table order.
    const ReadoutTables& CatalogReadout() const { return m_readout; }

  protected:
    GlassMapWindow(const QString& name, const QString& caption, int widthTwips, int heightTwips,
                   const Menus& menus, const glass::GlassRegisters& environment, double hitX, double hitY,
                   QWidget* parent);

    /// Places the shared controls; the plot at `pictureTwips`, the glass read-out `glassLabelWidth` wide.
    void buildMapControls(QRect pictureTwips, int glassLabelWidthTwips);

    /// Every glass of each ticked catalog (unticked rows stay empty), looked up before anything is drawn.
    std::array<std::vector<MapGlass>, 7> lookUpTickedCatalogs(bool withE) const;

    const glass::GlassRegisters& m_environment;
    ReadoutTables m_readout;

  private:
    double m_hitX;
    double m_hitY;
};

} // namespace orvex::glassplots
