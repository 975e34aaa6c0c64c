#pragma once
#include "analysis/geometric/FieldCurvature.h"
#include "analysis/geometric/windows/AberrationFrame.h"
#include "analysis/geometric/windows/AberrationWidgets.h"
#include "core/Workspace.h"

#include <array>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace orvex::platform {
class PictureBox;
}

namespace orvex::analysis {

/// "Field Curvature /Astigmatism": the sagittal and tangential focus positions and the average field
/// radius at ten field steps for one wavelength, as a table and a plot against the field.
class Frmcodding : public AberrationFrame {
    Q_OBJECT
  public:
    static constexpr const char* Name = "Frmcodding";

    /// Loads the window, centred, with the reference and the actual BFL at the paraxial one.
    Frmcodding(Workspace& ws, AppState& app, QWidget* parent = nullptr);

    QLabel* const Label1;                 // "FIELD" or "Obj.Height", heading of the field column
    platform::PictureBox* const Picture1; // table
    platform::PictureBox* const Picture2; // plot
    QGroupBox* const Frame1;
    std::array<QRadioButton*, 6> Option; // "WL  1" .. "WL  6" (Option1 .. Option6)
    std::array<QLabel*, 6> Label8;       // their wavelengths (Label8 .. Label13)
    QLabel* const Label15;               // reference BFL
    QLineEdit* const Text1;              // actual BFL, 0 or empty = the reference
    QLineEdit* const TxtScala;           // Z at the plot's edge, 0 = automatic
    QPushButton* const Command1;         // "UPDATE"

    /// Wavelength options from the design, then the analysis.
    void Form_Activate() override;
    /// "UPDATE", and a click on a wavelength option.
    void Command1_Click();
    /// Computes the field curves for the chosen wavelength and draws the table and the plot; a failure
    /// leaves both pictures cleared with its status. Returns what was computed.
    FieldCurvatureResult PlotFieldCurvature(Report report);

    /// The wavelength chosen, 1..6.
    int chosenWavelength() const;

  protected:
    void Form_Resize_Update() override;

  private:
    void buildControls();
    void drawTable(const FieldCurvatureResult& r);
    void drawPlot(const FieldCurvatureResult& r, double typedScale);

    Workspace& m_ws;
};

} // namespace orvex::analysis
