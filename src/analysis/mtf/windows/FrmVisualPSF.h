#pragma once
#include "analysis/mtf/ColourImage.h"
#include "analysis/wavefront/windows/WavefrontFrame.h"

#include <array>
#include <vector>

namespace orvex::platform {
class EventPumpProgress;
class PictureBox;
} // namespace orvex::platform

namespace orvex::mtf {

/// "Simulated Color Diffraction Image": for each of the four field points, the diffraction image of a
/// point source in four colours, summed into one picture.
class FrmVisualPSF : public wavefront::WavefrontFrame {
    Q_OBJECT
  public:
    static constexpr const char* Name = "FrmVisualPSF";

    FrmVisualPSF(Workspace& ws, AppState& app, QWidget* parent = nullptr);
    ~FrmVisualPSF() override;

    QPushButton* Command1 = nullptr;     // "UPDATE"
    QPushButton* Cmdautofocus = nullptr; // "Auto-Focus "
    QLineEdit* Text1 = nullptr;          // "Actual  B.F.L."
    QLabel* Label3 = nullptr;            // reference BFL
    QLineEdit* Text2 = nullptr;          // "Field Curv.Rad."
    QLineEdit* Text3 = nullptr;          // pixel side, microns
    QLineEdit* TxtZoom = nullptr;
    std::array<platform::PictureBox*, 4> pictures{}; // Picture1..Picture4, field points 1..4
    std::array<QLabel*, 4> fieldLabels{};            // Label5, Label10, Label11, Label12
    QLabel* Label15 = nullptr;                       // file title
    QLabel* Label6 = nullptr;                        // "work"
    QLabel* Label7 = nullptr;                        // colours done, "25 %" ..
    QProgressBar* ProgressBar1 = nullptr;
    QProgressBar* ProgressBar2 = nullptr;

    /// "UPDATE": the four field points' colour pictures. Esc stops between colours.
    void Command1_Click();
    /// Auto-Focus at wavelength 1, then the update.
    void Cmdautofocus_Click();
    void Form_Activate() override;

    /// The picture of field point k (1..4) at the last update; valid false when none was computed.
    const ColourImage& image(int k) const { return m_images[static_cast<std::size_t>(k - 1)]; }

  private:
    void runUpdate();
    void DrawColourImage(platform::PictureBox& picture, const ColourImage& image, double zoom);
    void endUpdate();

    Workspace& m_ws;
    std::vector<PsfWork> m_works; // one per field point and colour, kept from update to update
    std::array<ColourImage, 4> m_images;
    platform::EventPumpProgress* m_running = nullptr;
};

} // namespace orvex::mtf
