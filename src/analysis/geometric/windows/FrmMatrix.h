#pragma once
#include "analysis/geometric/windows/SpotWindowFrame.h"

#include <array>
#include <cstdint>

namespace orvex::platform {
class PictureBox;
}

namespace orvex::geometric {

/// "MATRIX  Spot-Diagram (Individual SpotDiagram for each  wavelength)": one spot per field point (rows, the
/// full field at the top) and wavelength in use (columns, by increasing wavelength), every spot of a row
/// drawn relative to wavelength 1's chief ray, over the chosen overlay. The matrix is drawn only by the
/// update; the picture keeps it. It never changes the design.
class FrmMatrix : public SpotWindowFrame {
    Q_OBJECT
  public:
    static constexpr const char* Name = "FrmMatrix";

    /// Loads the window: lists filled, "White", "Automatic BAR" and "558" selected, the reference B.F.L.
    /// shown; nothing traced.
    explicit FrmMatrix(Workspace& ws, QWidget* parent = nullptr);

    platform::PictureBox* Picture6 = nullptr;
    QPushButton* CmdEsMatrix = nullptr;
    QPushButton* Command1 = nullptr;
    QLabel* Lbl_bflriferimento = nullptr;
    QLineEdit* Txtattualematrix = nullptr;
    QLineEdit* Text4 = nullptr;
    QComboBox* Combo1 = nullptr;
    QComboBox* Comboraggi = nullptr;
    QCheckBox* CheckBoldSpots = nullptr;
    QLineEdit* Txtscalamatrix = nullptr;
    QComboBox* Combo2 = nullptr;
    QLabel* Label8 = nullptr;
    std::array<QLabel*, 6> Label4{};  // wavelength of column 1..6
    std::array<QLabel*, 6> Label31{}; // Airy diameter of column 1..6
    /// Labels of rows 1..4: the kind of field value, the value, the image height.
    std::array<QLabel*, 4> kindLabels{};
    std::array<QLabel*, 4> valueLabels{};
    std::array<QLabel*, 4> heightLabels{};

    std::int16_t gridHalf() const { return m_gridHalf; }

    /// The update: clears the picture and draws the overlay, the spots and the labels again.
    void CmdEsMatrix_Click();
    /// AutoFocus at wavelength 1, then the update.
    void Command1_Click();
    void Combo1_Click();
    void Comboraggi_Click();
    void Print_Click() override;
    void Help_Click() override;
    void Form_Activate() override;

  private:
    std::int16_t m_gridHalf = 13;
};

} // namespace orvex::geometric
