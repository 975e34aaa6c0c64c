#pragma once
#include "analysis/mtf/windows/PsfTileFrame.h"

namespace orvex::mtf {

/// "Diffraction Total-Field  PSF": the PSF at 25 field points, a 5 x 5 grid over the square inscribed in
/// the full-field circle, the corner tiles on that circle.
class FrmDiffTotalPSF : public PsfTileFrame {
    Q_OBJECT
  public:
    static constexpr const char* Name = "FrmDiffTotalPSF";

    FrmDiffTotalPSF(Workspace& ws, AppState& app, QWidget* parent = nullptr);

    /// tiles[k][r]: column k (0..4, left to right), row r (0..4, bottom to top).
    std::array<std::array<platform::PictureBox*, 5>, 5> tiles{};
    std::array<QLabel*, 5> columnCaptions{}; // Label6, Label7, Label8, Label15, Label16
    std::array<QLabel*, 5> rowCaptions{};    // rows bottom to top: Label21 .. Label17

    /// F, the field value of the outer columns and rows, at the last update.
    double fieldGridHalf() const { return m_fieldHalf; }

  protected:
    void computeTiles(const UpdateContext& context) override;
    void writeCaptions() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    static void fitWords(QLabel* caption);

    double m_fieldHalf = 0;
};

} // namespace orvex::mtf
