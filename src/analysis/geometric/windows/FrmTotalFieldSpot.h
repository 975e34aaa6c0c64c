#pragma once
#include "analysis/geometric/TotalFieldSpot.h"
#include "analysis/geometric/windows/SpotWindowFrame.h"

#include <array>
#include <cstdint>

namespace orvex::platform {
class PictureBox;
}

namespace orvex::geometric {

/// "Total Field Spot-Diagram": 25 spots over a 5 x 5 grid of field points that covers the whole field,
/// laid out as the field itself (X to the right, Y upwards, the axis in the middle), each relative to the
/// image of its cell's first ray. The whole pupil is always traced; the design is not changed. Once drawn,
/// a new size or back colour draws the mosaic again from the present entries.
class FrmTotalFieldSpot : public SpotWindowFrame {
    Q_OBJECT
  public:
    static constexpr const char* Name = "FrmTotalFieldSpot";

    /// Loads the window: "558" and "White" selected, the reference B.F.L. shown; nothing drawn.
    explicit FrmTotalFieldSpot(Workspace& ws, QWidget* parent = nullptr);

    std::array<platform::PictureBox*, kTotalFieldCells> Picture1{}; // cell 5 r + c
    QPushButton* Command1 = nullptr;                                // "UPDATE SPOT"
    QPushButton* Command2 = nullptr;                                // "AutoFocus"
    QComboBox* Comboraggi = nullptr;
    QComboBox* Combo1 = nullptr; // back colour
    QLineEdit* TxtScala = nullptr;
    QLineEdit* Txtrcpf = nullptr;
    QLineEdit* Txtbflattuale = nullptr;
    QCheckBox* CheckAiry = nullptr;
    QLabel* Label31 = nullptr; // Airy disk diameter
    QLabel* Lbl_bflriferimento = nullptr;
    QLabel* Label4 = nullptr;                    // the design's title
    std::array<QCheckBox*, 6> wavelengthBoxes{}; // Check_ee, Check_rr, Check_cc, Check_ff, Check_gg, Check_hh

    /// 1 once the mosaic has been drawn: from then on a resize or a new back colour draws it again.
    int SpotDrawn = 0;
    /// Grid steps across the pupil radius chosen in "Rays  per color".
    std::int16_t gridHalf() const { return m_gridHalf; }

    /// UPDATE SPOT.
    void Command1_Click();
    /// AutoFocus: the focus of the smallest RMS spot on axis over the ticked wavelengths, then UPDATE SPOT.
    void Command2_Click();
    void Comboraggi_Click();
    void Combo1_Click();
    /// Traces and draws all 25 cells from the present entries; a failure ends with a short message.
    void PlotTotalFieldSpots();
    void Print_Click() override;
    void Help_Click() override;
    void Form_Activate() override;

  protected:
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

  private:
    void prepareCell(int k, const TotalFieldSpotResult& result, const QColor& fore);

    std::int16_t m_gridHalf = 13;
    bool m_redrawPending = false;
};

} // namespace orvex::geometric
