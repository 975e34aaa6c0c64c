#pragma once
#include "analysis/mtf/PsfPictures.h"
#include "analysis/mtf/PsfTiles.h"
#include "analysis/mtf/windows/DiffractionControls.h"
#include "analysis/wavefront/windows/WavefrontFrame.h"

#include <QImage>

#include <array>
#include <optional>
#include <vector>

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
    /// One tile of an update and the run that fills it.
    struct TileRun {
        platform::PictureBox* tile = nullptr;
        PsfRunSettings settings;
    };
    /// The window's own list of tiles, which it hands to runTiles.
    virtual void computeTiles(const UpdateContext& context) = 0;
    /// Runs the engine for each tile, as many side by side as the engine has threads, and draws the tiles
    /// in the list's order; a failure says "ERROR!" and marks its tile. Stops, before the next runs, when
    /// the user asks.
    void runTiles(const std::vector<TileRun>& runs, const UpdateContext& context);
    /// Rewrites the captions from the design (at load and at each update).
    virtual void writeCaptions() = 0;

    static platform::PictureBox* tilePicture(QWidget* parent, const QString& name, int left, int top,
                                             int side);

    Workspace& m_ws;

  private:
    void runUpdate();
    std::optional<PsfColourScheme> scheme() const; // "Show As"; none for no choice
    void drawTile(platform::PictureBox& tile, const PsfTile& psf, const QImage& cells, double zoom);

    std::vector<PsfWork> m_works; // one per run side by side, kept from update to update
    int m_failedRuns = 0;
    platform::EventPumpProgress* m_running = nullptr;
};

/// The colours of a PSF's samples in a tile, grey or the five colour bands, a pixel a sample; a null image
/// for a PSF that cannot be scaled or no scheme. Touches no window, so runs on any thread.
QImage psfTileCells(const PsfTile& psf, std::optional<PsfColourScheme> scheme);

/// Draws a PSF into a tile: zoom about the centre (a negative zoom mirrors), grey or the five colour
/// bands, and the detector pixel grid. A PSF that cannot be scaled leaves the tile blank.
void DrawPsfTile(platform::PictureBox& tile, const PsfTile& psf, double zoom,
                 std::optional<PsfColourScheme> scheme, double pixelMicrons);
/// The same with the colours psfTileCells gave.
void DrawPsfTile(platform::PictureBox& tile, const PsfTile& psf, const QImage& cells, double zoom,
                 double pixelMicrons);
/// A tile whose run failed: blank, with "ERROR!" across it in red.
void markFailedTile(platform::PictureBox& tile);

} // namespace orvex::mtf
