#pragma once
#include "analysis/geometric/Distortion.h"
#include "analysis/geometric/DistortionGrid.h"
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

/// "Distortion": the percentage distortion along the field as a table and a curve, and the distorted
/// image of a square grid of field points, for one wavelength, recomputed whenever the window becomes
/// active, is resized or is asked to update.
class FrmDist : public AberrationFrame {
    Q_OBJECT
  public:
    static constexpr const char* Name = "FrmDist";

    /// Loads the window: the back focal lengths and the wavelengths in use at this moment.
    FrmDist(Workspace& ws, AppState& app, QWidget* parent = nullptr);

    platform::PictureBox* const Picturetextdist; // table
    platform::PictureBox* const PictureDist;     // curve
    platform::PictureBox* const PictureGrid;     // grid
    QPushButton* const Command1;                 // "UPDATE"
    QGroupBox* const Frame1;
    std::array<QRadioButton*, 6> Option; // "WL  1" .. "WL  6" (Option1 .. Option6)
    std::array<QLabel*, 6> Label8;       // their wavelengths (Label8 .. Label13)
    QLabel* const Label3;                // reference BFL
    QLineEdit* const Text1;              // image distance, 0 or empty = the reference BFL
    QLabel* const Label6;                // "Image size: " of the grid

    /// The update: curve and table, then the grid; true when both succeeded.
    bool Update(Report report);
    void Form_Activate() override;
    /// "UPDATE" and the "&Update" menu.
    void Command1_Click();

    /// The wavelength chosen, 1..6.
    int chosenWavelength() const;

  protected:
    void Form_Resize_Update() override;

  private:
    void buildControls();
    void drawCurveAndTable(const DistortionResult& r);
    void drawGrid(const DistortionGridResult& grid);

    Workspace& m_ws;
};

} // namespace orvex::analysis
