#pragma once
#include "coating/CoatingData.h"
#include "core/Workspace.h"
#include "glassplots/windows/GlassPlotWindow.h"

#include <string>

namespace orvex::platform {
class FlexGrid;
}

namespace orvex::glassplots {

/// What opening says when the coating catalog cannot be read: only "NONE" can then be chosen.
inline constexpr const char* kCoatingCatalogUnreadable =
    "The coating catalog cannot be read: no coating can be chosen.";

/// "Transmission": for each field point and wavelength in use, the mean transmission factor of every
/// surface and the total of the system (blocking, reflection and coating losses, glass absorption),
/// and per field point the mean over the wavelengths. The user gives each surface a coating in the
/// coating grid; the coatings loaded go to the shared coating data.
class FrmTransmission : public GlassPlotWindow {
    Q_OBJECT
  public:
    static constexpr const char* Name = "FrmTransmission";

    /// Loads the window on the design of `ws`; the coating and glass files are read from
    /// `programFolder`.
    FrmTransmission(Workspace& ws, coating::CoatingData& coatings, std::string programFolder,
                    QWidget* parent = nullptr);

    platform::FlexGrid* MSFlexGrid1 = nullptr; // results
    platform::FlexGrid* MSFlexGrid2 = nullptr; // coatings
    QComboBox* ComboCOAT = nullptr;
    QPushButton* Command1 = nullptr;

    /// UPDATE: both grids sized to the design as it is now, then every field and wavelength computed
    /// and tabulated. A failure leaves the result grid empty.
    void Command1_Click();
    void MSFlexGrid2_Click();
    void MSFlexGrid2_Scroll();
    void ComboCOAT_Click();
    void Help_Click();

  private:
    void resetResultGrid();
    void followDesign();

    Workspace& m_ws;
    coating::CoatingData& m_coatings;
    std::string m_programFolder;
    int m_gridSurfaces = 0;
};

} // namespace orvex::glassplots
