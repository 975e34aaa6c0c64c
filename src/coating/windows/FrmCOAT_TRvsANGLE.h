#pragma once
#include "coating/windows/CoatingPlotWindow.h"

namespace orvex::coating {

/// "Transmission/Reflection VS Angle": the s, p and unpolarised transmission and reflection of one
/// surface, coated or bare, against the angle of incidence at one design wavelength.
class FrmCOAT_TRvsANGLE : public CoatingPlotWindow {
    Q_OBJECT
  public:
    static constexpr const char* Name = "FrmCOAT_TRvsANGLE";

    /// Loads the window on the design of `ws`, loading coatings into `coatings`; the coating files are
    /// read from `programFolder`.
    FrmCOAT_TRvsANGLE(Workspace& ws, CoatingData& coatings, std::string programFolder,
                      QWidget* parent = nullptr);

    QComboBox* ComboWL = nullptr;
    QLineEdit* Text1 = nullptr; // smallest angle, degrees
    QLineEdit* Text2 = nullptr; // largest angle, degrees

    /// UPDATE: checks the entries, loads the coatings, scans the angles, draws and tabulates.
    void Command1_Click();
    void Help_Click();

  protected:
    /// Follows the design and refills the wavelength list, selecting the first wavelength.
    void Form_Activate() override;

  private:
    void fillWavelengthList();
};

} // namespace orvex::coating
