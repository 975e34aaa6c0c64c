#pragma once
#include "analysis/mtf/PsfPictures.h"
#include "analysis/mtf/windows/DiffractionControls.h"
#include "analysis/wavefront/windows/WavefrontFrame.h"
#include "platform/PictureBox.h"

#include <array>
#include <vector>

class QComboBox;
class QScrollBar;

namespace orvex::platform {
class EventPumpProgress;
} // namespace orvex::platform

namespace orvex::mtf {

/// "Diffraction PSF  ( FFT method )": the diffraction PSF of one field point, at one wavelength or as
/// the polychromatic mix, as a map with its colour bar and detector pixel grid, and as a rotatable
/// surface; both zoom with the mouse.
class FrmDiffPSF : public wavefront::WavefrontFrame {
    Q_OBJECT
  public:
    static constexpr const char* Name = "FrmDiffPSF";

    FrmDiffPSF(Workspace& ws, AppState& app, QWidget* parent = nullptr);
    ~FrmDiffPSF() override;

    QPushButton* Command1 = nullptr;          // "Update PSF"
    QPushButton* Cmdautofocus = nullptr;      // "Auto-Focus   (Min.on-axis RMS)"
    wavefront::WavelengthOptions wavelengths; // Option1..Option6, Label9..Label14
    QRadioButton* Option_Poly = nullptr;
    SamplingGridOptions gridOptions;
    QComboBox* ComboField = nullptr;
    QLineEdit* Text1 = nullptr;       // "Actual  B.F.L."
    QLabel* Label3 = nullptr;         // reference BFL
    QLineEdit* Text2 = nullptr;       // "Field Curv.Rad."
    QComboBox* Combo1 = nullptr;      // "Show As"
    QComboBox* Combo2 = nullptr;      // "Plot"
    QComboBox* Combo3 = nullptr;      // "Backcolor"
    QRadioButton* Option15 = nullptr; // "Unity"
    QRadioButton* Option16 = nullptr; // "Unaberrated PSF"
    QLineEdit* Text3 = nullptr;       // pixel side, microns
    QScrollBar* HScroll1 = nullptr;
    QScrollBar* HScroll2 = nullptr;
    QScrollBar* HScroll3 = nullptr;
    QLabel* Label21 = nullptr; // the three angles
    QLabel* Label22 = nullptr;
    QLabel* Label23 = nullptr;
    platform::PictureBox* Picture1 = nullptr; // surface
    platform::PictureBox* Picture2 = nullptr; // map
    platform::PictureBox* Picture4 = nullptr; // colour bar
    QLabel* Label7 = nullptr;                 // top of the colour bar
    QLabel* Label8 = nullptr;                 // bottom, "0"
    QLabel* Label6 = nullptr;                 // patch size
    QLabel* Label15 = nullptr;                // file title
    QProgressBar* ProgressBar1 = nullptr;

    /// "Update PSF": computes the PSF of the chosen field, wavelength and grid and draws it. Esc stops a
    /// polychromatic update between wavelengths.
    void Command1_Click();
    /// Auto-Focus: the image distance of least on-axis RMS into "Actual  B.F.L.", then the update.
    void Cmdautofocus_Click();
    void Form_Activate() override;
    void DrawPsfMap();
    void DrawPsfSurface();

    /// Mouse zoom of the surface (Picture1) and the map (Picture2); x, y in the picture's user units.
    void surfaceMouseDown(Qt::MouseButton button);
    void surfaceMouseUp(Qt::MouseButton button, double x, double y);
    void mapMouseDown(Qt::MouseButton button);
    void mapMouseUp(Qt::MouseButton button, double x, double y);

    /// The PSF on display (valid false before the first update and after a failure).
    const DiffractionPsfResult& result() const { return m_result; }
    double surfaceZoom() const { return m_surfaceZoom; }
    int mapZoomSteps() const { return m_mapZoomSteps; }
    /// The surface's cells as last drawn, in painting order.
    const std::vector<platform::PictureQuad>& surfaceCells() const { return m_surfaceCells; }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void runUpdate();
    void drawColourBar();
    void showFailure(const QString& why);
    PsfColourScheme scheme() const;
    bool whiteBackground() const;

    Workspace& m_ws;
    PsfWork m_work;
    DiffractionPsfResult m_result;
    std::vector<platform::PictureQuad> m_surfaceCells;
    double m_surfaceZoom = 0;
    int m_mapZoomSteps = 0;
    platform::EventPumpProgress* m_running = nullptr;
};

} // namespace orvex::mtf
