#pragma once
#include "analysis/geometric/windows/SpotWindowFrame.h"

#include <array>
#include <cstdint>

namespace orvex::platform {
class PictureBox;
}

namespace orvex::geometric {

/// "Detailed Polichromatic SPOT-DIAGRAM ": the spot of one field point over the ticked wavelengths with
/// its scale bar, Airy circle and statistics. It never changes the design. Once updated, every repaint of
/// the plot (a new back colour, a new size, a print) computes the spot again with the present settings.
class frmspot : public SpotWindowFrame {
    Q_OBJECT
  public:
    static constexpr const char* Name = "frmspot";

    /// Loads the window on the design: lists filled, "Field 1", "558" and "White" selected, the B.F.L.
    /// texts and the design's title shown; nothing traced.
    explicit frmspot(Workspace& ws, QWidget* parent = nullptr);

    platform::PictureBox* Picturespot = nullptr;
    QPushButton* Cmdeseguispot = nullptr;
    QPushButton* Command1 = nullptr;
    QComboBox* ComboField = nullptr;
    QComboBox* Comboraggi = nullptr;
    QComboBox* Combo1 = nullptr;
    QLineEdit* Txtscala = nullptr;
    QLineEdit* Txtbflattuale = nullptr;
    QLineEdit* Txtrcpf = nullptr;
    QLabel* Lbl_bflrif = nullptr;
    QLabel* Label16 = nullptr;
    QLabel* Lblangolo = nullptr;
    QLabel* lbldiamspot = nullptr;
    QLabel* lbldiamrms = nullptr;
    QLabel* Lbldiamairy = nullptr;
    QLabel* Lblpercentvig = nullptr;
    QLabel* Lblraggivig = nullptr;
    QLabel* Lblragginonvig = nullptr;
    QLabel* Lblraggitot = nullptr;
    QLabel* lblaltezza = nullptr;
    QLabel* Label8 = nullptr;
    QGroupBox* Frame1 = nullptr;
    std::array<QCheckBox*, 6> wavelengthBoxes{}; // Check_e, Check_r, Check_c, Check_f, Check_g, Check_h
    QCheckBox* CheckBold = nullptr;
    QCheckBox* CheckVign = nullptr;

    /// 1 once the spot has been updated: from then on repaints compute it again.
    int SpotDrawn = 0;
    /// Grid steps across the pupil radius chosen in "Rays per color".
    std::int16_t gridHalf() const { return m_gridHalf; }

    void Cmdeseguispot_Click();
    /// AutoFocus: the focus of the smallest RMS spot on axis over the ticked wavelengths, then the update.
    void Command1_Click();
    void Comboraggi_Click();
    void Combo1_Click();
    /// Computes the spot with the window's settings and draws it with its frame, labels and statistics.
    void PlotDetailedSpot();
    void Print_Click() override;
    void Help_Click() override;
    void Form_Activate() override;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void Picturespot_Paint();

    std::int16_t m_gridHalf = 13;
    bool m_plotting = false;
    bool m_repaintPending = false;
};

} // namespace orvex::geometric
