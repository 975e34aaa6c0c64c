#pragma once
#include "core/LensSystem.h"
#include "glassplots/InternalTransmission.h"
#include "glassplots/windows/GlassPlotWindow.h"

#include <string>

namespace orvex::glassplots {

/// "Internal Transmission vs WaveLenght": the internal transmittance of one catalog glass of the
/// thickness typed, against wavelength over the span of the glass's transmission table.
class FrmTransmVSWL : public GlassPlotWindow {
    Q_OBJECT
  public:
    static constexpr const char* Name = "FrmTransmVSWL";

    /// Loads the window: "SCHOTT" with its first glass, 25 mm; gives a design without wavelengths the
    /// wavelength 0.54607 µm. The transmission files are read from `programFolder`.
    FrmTransmVSWL(LensSystem& lens, std::string programFolder, QWidget* parent = nullptr);

    QComboBox* ComboCat1 = nullptr;
    QComboBox* ComboGlass1 = nullptr;
    QLineEdit* Text1 = nullptr; // thickness, mm
    QPushButton* Command1 = nullptr;
    platform::PictureBox* Picture1 = nullptr;
    QLabel* Label8 = nullptr; // wavelength read-out
    QLabel* Label9 = nullptr; // transmittance read-out

    /// A catalog chosen: the glass list refilled, its first glass selected.
    void ComboCat1_Click();
    /// PLOT TRANSMISSION: reads the glass's table and draws its curve at the thickness typed.
    void Command1_Click();
    void Help_Click();
    void Picture1_MouseMove(Qt::MouseButtons buttons, double x, double y) override;
    void Form_MouseMove() override;

  protected:
    void Form_Resize() override { Command1_Click(); }

  private:
    std::string m_programFolder;
};

} // namespace orvex::glassplots
