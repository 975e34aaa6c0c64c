#pragma once
#include "core/LensSystem.h"
#include "glass/GlassRegisters.h"
#include "glassplots/DispersionCurve.h"
#include "glassplots/windows/GlassPlotWindow.h"

#include <array>

namespace orvex::glassplots {

/// "Dispersion Versus WaveLenght": the dispersion dn/dλ (µm⁻¹) of up to three catalog glasses against
/// wavelength over the ranges typed below and beside the plot; curve 1 black, 2 red, 3 green.
class FrmDispVsWL : public GlassPlotWindow {
    Q_OBJECT
  public:
    static constexpr const char* Name = "FrmDispVsWL";

    /// Loads the window: every catalog list on "SCHOTT" with its first glass, row 1 ticked; gives a design
    /// without wavelengths the wavelength 0.54607 µm. Indices are taken at the temperature and pressure of
    /// `environment`.
    FrmDispVsWL(LensSystem& lens, const glass::GlassRegisters& environment, QWidget* parent = nullptr);

    std::array<QCheckBox*, 3> Check{};      // Check1 .. Check3
    std::array<QComboBox*, 3> ComboCat{};   // ComboCat1 .. ComboCat3
    std::array<QComboBox*, 3> ComboGlass{}; // ComboGlass1 .. ComboGlass3
    QPushButton* Command1 = nullptr;
    platform::PictureBox* Picture1 = nullptr;
    QLineEdit* Text1 = nullptr; // shortest wavelength (left end)
    QLineEdit* Text2 = nullptr; // longest wavelength (right end)
    QLineEdit* Text3 = nullptr; // smallest dispersion (bottom)
    QLineEdit* Text4 = nullptr; // largest dispersion (top)
    QLabel* Label8 = nullptr;   // wavelength read-out
    QLabel* Label9 = nullptr;   // dispersion read-out

    /// A catalog chosen in row `row` (0..2): the row's glass list refilled, its first glass selected.
    void ComboCat_Click(int row);
    /// The row's lists follow its check box.
    void Check_Click(int row);
    /// PLOT: the grid and the curves of the ticked rows.
    void Command1_Click();
    void Help_Click();
    void Picture1_MouseMove(Qt::MouseButtons buttons, double x, double y) override;
    void Form_MouseMove() override;

    /// The ranges as the boxes read now.
    DispersionRanges ranges() const;

  protected:
    void Form_Resize() override { Command1_Click(); }

  private:
    const glass::GlassRegisters& m_environment;
};

} // namespace orvex::glassplots
