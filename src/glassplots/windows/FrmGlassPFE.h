#pragma once
#include "glassplots/PartialDispersionMap.h"
#include "glassplots/windows/GlassMapWindow.h"

namespace orvex::glassplots {

/// " Relative Partial Dispersion Diagram": every glass of the ticked catalogs at its Abbe number Vd
/// and its relative partial dispersion P F,e = (nF - ne) / (nF - nC), on fixed axes. Hovering names
/// the glass under the cursor; a press zooms around the pressed point.
class FrmGlassPFE : public GlassMapWindow {
    Q_OBJECT
  public:
    static constexpr const char* Name = "FrmGlassPFE";

    /// Loads the window (12000 x 8000 twips); nothing is drawn until it is shown. Indices are taken at
    /// the temperature and pressure of `environment`.
    explicit FrmGlassPFE(const glass::GlassRegisters& environment, QWidget* parent = nullptr);

    QLabel* Label3 = nullptr; // the title of the vertical axis
    QLabel* Label8 = nullptr; // the formula

    void Command1_Click() override;
    /// Any button zooms around (x, y) and refreshes the read-out tables of the catalogs it draws.
    void Picture1_MouseDown(Qt::MouseButton button, double x, double y) override;

  private:
    void drawFrame(const PlotView& view);
};

} // namespace orvex::glassplots
