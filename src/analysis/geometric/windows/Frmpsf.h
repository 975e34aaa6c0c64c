#pragma once
#include "analysis/geometric/GeometricPsf.h"
#include "analysis/geometric/windows/SpotWindowFrame.h"

#include <array>
#include <cstdint>

class QProgressBar;
class QScrollBar;

namespace orvex::platform {
class PictureBox;
}

namespace orvex::geometric {

/// "Geometric Point Spread Function (3D Energy Distribution)": the image points of one field point over
/// the whole beam at the ticked wavelengths, counted in a 30 x 30 grid over the spot and drawn as a
/// coloured surface that three scroll bars turn without tracing again. It never changes the design.
class Frmpsf : public SpotWindowFrame {
    Q_OBJECT
  public:
    static constexpr const char* Name = "Frmpsf";

    /// Loads the window: "Field 1", "832", "Solid" and "Black" selected, the B.F.L. texts shown; nothing
    /// traced.
    explicit Frmpsf(Workspace& ws, QWidget* parent = nullptr);

    QPushButton* Command1 = nullptr; // "Update PSF"
    QPushButton* Command2 = nullptr; // "AutoFocus"
    QComboBox* ComboField = nullptr;
    QComboBox* Comboraggi = nullptr;
    QComboBox* Combo1 = nullptr; // "Solid", "Transparent"
    QComboBox* Combo2 = nullptr; // "White", "Black"
    QLineEdit* Txtrcpf = nullptr;
    QLineEdit* Txtbflattuale = nullptr;
    QLabel* Lbl_bflrif = nullptr;
    std::array<QCheckBox*, 6> wavelengthBoxes{}; // Check_e, Check_r, Check_c, Check_f, Check_g, Check_h
    QLabel* Label5 = nullptr;                    // side of the counted square
    QLabel* Label7 = nullptr;                    // Airy disk diameter
    QScrollBar* HScroll1 = nullptr;              // view angles about X, Y and Z, degrees
    QScrollBar* HScroll2 = nullptr;
    QScrollBar* HScroll3 = nullptr;
    QLabel* Label8 = nullptr; // their values
    QLabel* Label20 = nullptr;
    QLabel* Label21 = nullptr;
    QLabel* Label13 = nullptr; // the design's title
    platform::PictureBox* Picture1 = nullptr;
    QProgressBar* ProgressBar1 = nullptr;

    /// Grid steps across the pupil radius chosen in "Number of rays ".
    std::int16_t gridHalf() const { return m_gridHalf; }
    /// The counts of the last update; empty before the first and after one that failed.
    const PsfHistogram& histogram() const { return m_histogram; }

    /// Traces, counts and draws.
    void Command1_Click();
    /// AutoFocus: the focus of the smallest RMS spot on axis over the ticked wavelengths, then the update.
    void Command2_Click();
    void Comboraggi_Click();
    /// Draws the surface of the last counts with the present view angles, style and background.
    void PlotIsometricPsf();
    void Print_Click() override;
    void Help_Click() override;
    void Form_Activate() override;

  private:
    std::int16_t m_gridHalf = 16;
    PsfHistogram m_histogram;
};

} // namespace orvex::geometric
