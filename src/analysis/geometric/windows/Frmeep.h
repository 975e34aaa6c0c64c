#pragma once
#include "analysis/geometric/windows/SpotWindowFrame.h"

#include <array>
#include <cstdint>

class QProgressBar;
class QRadioButton;

namespace orvex::platform {
class PictureBox;
}

namespace orvex::geometric {

/// "Geometrical Encircled Energy Plot  (2D Energy Distribution)": the share of the traced energy of one
/// field point within circles of growing radius around the chief ray's image or the spot's centroid, as a
/// curve and as a table of 20 radii. It never changes the design.
class Frmeep : public SpotWindowFrame {
    Q_OBJECT
  public:
    static constexpr const char* Name = "Frmeep";

    /// Loads the window: "Field 1", "832" and "CHIEF RAY" selected, the B.F.L. texts and the design's
    /// title shown; nothing traced.
    explicit Frmeep(Workspace& ws, QWidget* parent = nullptr);

    QPushButton* Command1 = nullptr; // "Update   E.E.P."
    QPushButton* Command2 = nullptr; // "AutoFocus"
    QComboBox* ComboField = nullptr;
    QComboBox* Comboraggi = nullptr;
    QRadioButton* Option1 = nullptr;             // "CHIEF RAY"
    QRadioButton* Option2 = nullptr;             // "CENTROID"
    std::array<QCheckBox*, 6> wavelengthBoxes{}; // Check_e, Check_r, Check_c, Check_f, Check_g, Check_h
    QLineEdit* Txtrcpf = nullptr;
    QLineEdit* Txtbflattuale = nullptr;
    QLabel* Lbl_bflrif = nullptr;
    platform::PictureBox* Picture2 = nullptr; // the curve
    platform::PictureBox* Picture1 = nullptr; // the table
    QLabel* Label2 = nullptr;                 // title of the radius axis
    QLabel* Label12 = nullptr;                // the design's title
    QProgressBar* ProgressBar1 = nullptr;

    /// Grid steps across the pupil radius chosen in "Number of rays".
    std::int16_t gridHalf() const { return m_gridHalf; }

    /// Traces the chosen field point at the ticked wavelengths and draws the curve and the table.
    void Command1_Click();
    /// AutoFocus: the focus of the smallest RMS spot on axis over the ticked wavelengths, then the update.
    void Command2_Click();
    void Comboraggi_Click();
    void Print_Click() override;
    void Help_Click() override;
    void Form_Activate() override;

  private:
    std::int16_t m_gridHalf = 16;
};

} // namespace orvex::geometric
