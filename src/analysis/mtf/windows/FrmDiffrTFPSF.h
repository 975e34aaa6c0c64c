#pragma once
#include "analysis/mtf/windows/PsfTileFrame.h"

namespace orvex::mtf {

/// "Diffraction Through Focus PSF": the PSF of the four field points (rows, the full field on top) at
/// five image distances half a focus step apart around "Actual  B.F.L." (columns).
class FrmDiffrTFPSF : public PsfTileFrame {
    Q_OBJECT
  public:
    static constexpr const char* Name = "FrmDiffrTFPSF";

    FrmDiffrTFPSF(Workspace& ws, AppState& app, QWidget* parent = nullptr);

    QLineEdit* TxtDefocus = nullptr;
    /// tiles[c][f]: column c (0..4, nearest distance first), field point f + 1 (0..3).
    std::array<std::array<platform::PictureBox*, 4>, 5> tiles{};
    std::array<QLabel*, 5> columnCaptions{}; // Label6, Label7, Label8, Label15, Label16
    std::array<QLabel*, 4> fieldCaptions{};  // Label20, Label19, Label18, Label17: field points 1..4

    /// The image distances of the columns at the last update.
    const std::array<double, 5>& columnDistances() const { return m_distances; }

  protected:
    void computeTiles(const UpdateContext& context) override;
    void writeCaptions() override;

  private:
    std::array<double, 5> m_distances{};
};

} // namespace orvex::mtf
