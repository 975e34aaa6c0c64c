#pragma once
#include "coating/windows/CoatingPlotWindow.h"

namespace orvex::coating {

/// "Transmission/Reflection versus WaveLenght": the s, p and unpolarised transmission and reflection
/// of one surface, coated or bare, at 101 wavelengths of a band, at one angle of incidence. The media
/// and the layer constants are found afresh at every wavelength.
class FrmCOAT_TRvsWL : public CoatingPlotWindow {
    Q_OBJECT
  public:
    static constexpr const char* Name = "FrmCOAT_TRvsWL";

    /// Loads the window on the design of `ws`, loading coatings into `coatings`; the coating files are
    /// read from `programFolder`.
    FrmCOAT_TRvsWL(Workspace& ws, CoatingData& coatings, std::string programFolder,
                   QWidget* parent = nullptr);

    QLineEdit* TxtField = nullptr; // angle of incidence, degrees
    QLineEdit* Text1 = nullptr;    // shortest wavelength, µm
    QLineEdit* Text2 = nullptr;    // longest wavelength, µm

    /// UPDATE: checks the band, loads the coatings, checks the angle, scans, draws and tabulates.
    void Command1_Click();
    void Help_Click();
};

} // namespace orvex::coating
