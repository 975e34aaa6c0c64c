#pragma once
#include "glass/GlassRegisters.h"
#include "glassplots/PvsPDiagram.h"
#include "glassplots/windows/CatalogPlotWindow.h"

#include <array>

namespace orvex::platform {
class LineControl;
}

namespace orvex::glassplots {

/// "P - P diagram": every glass of the ticked catalogs at two relative partial dispersions of
/// wavelength pairs the user chooses (P1 upwards, P2 to the right). A left click zooms in about the
/// clicked point, a right-button drag draws a reference line, and hovering names the glass under the
/// cursor with its Abbe number Ve.
class FrmPvsP : public CatalogPlotWindow {
    Q_OBJECT
  public:
    static constexpr const char* Name = "FrmPvsP";

    /// Loads the window: the wavelength boxes filled with their defaults, no catalog ticked. Indices are
    /// taken at the temperature and pressure of `environment`.
    explicit FrmPvsP(const glass::GlassRegisters& environment, QWidget* parent = nullptr);

    QComboBox* ComboPX1 = nullptr;
    QComboBox* ComboPY1 = nullptr;
    QComboBox* ComboPX2 = nullptr;
    QComboBox* ComboPY2 = nullptr;
    platform::PictureBox* Picture1 = nullptr;
    platform::LineControl* Line1 = nullptr;
    QLabel* Label8 = nullptr;  // X read-out
    QLabel* Label10 = nullptr; // Y read-out
    QLabel* Label1 = nullptr;  // glass read-out
    QLabel* Label2 = nullptr;  // Abbe number read-out

    /// UPDATE: computes the ticked catalogs, sets the view to their extent and plots them.
    void Command1_Click() override;
    /// Left: zoom about (x, y); right: start the reference line there.
    void Picture1_MouseDown(Qt::MouseButton button, double x, double y) override;
    /// Position read-out, the line's end while the right button is held, glass read-out.
    void Picture1_MouseMove(Qt::MouseButtons buttons, double x, double y) override;
    void Form_MouseMove() override;

    /// The stored values of each catalog row in table order.
    const std::array<PvsPValues, 7>& values() const { return m_values; }
    /// The reference line's ends in diagram coordinates.
    PlotSegment referenceLine() const { return m_line; }

  private:
    PvsPWavelengths wavelengths() const;
    void plotDots();
    void placeLine();

    const glass::GlassRegisters& m_environment;
    std::array<PvsPValues, 7> m_values;
    ReadoutTables m_points;
    PlotSegment m_line;
};

} // namespace orvex::glassplots
