#pragma once
#include "analysis/mtf/PsfPictures.h"
#include "analysis/mtf/PsfTiles.h"
#include "analysis/mtf/windows/DiffractionControls.h"
#include "analysis/wavefront/windows/WavefrontFrame.h"

#include <array>
#include <optional>

class QComboBox;

namespace orvex::platform {
class EventPumpProgress;
class PictureBox;
} // namespace orvex::platform

namespace orvex::mtf {

/// The frame of the windows that show PSFs as small tiles (through focus, total field): wavelength and
/// sampling choices, zoom, colours, pixel grid, image surface and distance, the update and Auto-Focus
/// commands, and the drawing of one tile.
class PsfTileFrame : public wavefront::WavefrontFrame {
    Q_OBJECT
  public:
    QPushButton* Command1 = nullptr;     // "Update PSF"
    QPushButton* Cmdautofocus = nullptr; // "Auto-Focus  "
    wavefront::WavelengthOptions wavelengths;
    SamplingGridOptions gridOptions;
    QLineEdit* TxtZoom = nullptr;
    QComboBox* Combo1 = nullptr; // "Show As"
    QLineEdit* Text3 = nullptr;  // "Pixel (microns)"
    QLineEdit* Text2 = nullptr;  // "Field Curv.Rad."
    QLineEdit* Text1 = nullptr;  // "Actual  B.F.L."
    QLabel* Label3 = nullptr;    // reference BFL
    QProgressBar* ProgressBar1 = nullptr;

    /// "Update PSF": refuses a zoom of 0, then computes and draws every tile. Esc stops between runs.
    void Command1_Click();
    /// Auto-Focus: the image distance of least on-axis RMS into "Actual  B.F.L.", then the update.
    void Cmdautofocus_Click();
    void Form_Activate() override;

    /// How many runs of the last update failed (their tiles are blank and marked).
    int failedRuns() const { return m_failedRuns; }

  protected:
    /// The strip of controls left of the tiles ends at stripBottom twips.
    PsfTileFrame(const wavefront::WavefrontFrameDescriptor& descriptor, Workspace& ws, AppState& app,
                 QWidget* parent);

    /// What every run of an update shares.
    struct UpdateContext {
        TileWavelength wavelength;
        int gridHalf = 32;
        double imageDistanceMm = 0;
        double imageRadiusMm = 0;
        double zoom = 1;
    };
    /// The window's own loop over its tiles; runTile does one.
    virtual void computeTiles(const UpdateContext& context) = 0;
    /// Runs the engine for `settings` and draws the tile; a failure says "ERROR!" and marks the tile.
    /// Returns false when the user asked to stop.
    bool runTile(platform::PictureBox& tile, const PsfRunSettings& settings, const UpdateContext& context);
    /// Rewrites the captions from the design (at load and at each update).
    virtual void writeCaptions() = 0;

    static platform::PictureBox* tilePicture(QWidget* parent, const QString& name, int left, int top,
                                             int side);

    Workspace& m_ws;

  private:
    void runUpdate();
    void drawTile(platform::PictureBox& tile, const PsfTile& psf, double zoom);

    PsfWork m_work;
    int m_failedRuns = 0;
    platform::EventPumpProgress* m_running = nullptr;
};

/// Draws a PSF into a tile: zoom about the centre (a negative zoom mirrors), grey or the five colour
/// bands, and the detector pixel grid. A PSF that cannot be scaled leaves the tile blank.
void DrawPsfTile(platform::PictureBox& tile, const PsfTile& psf, double zoom,
                 std::optional<PsfColourScheme> scheme, double pixelMicrons);
/// A tile whose run failed: blank, with "ERROR!" across it in red.
void markFailedTile(platform::PictureBox& tile);

} // namespace orvex::mtf
