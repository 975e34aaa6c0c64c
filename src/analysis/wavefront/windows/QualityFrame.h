#pragma once
#include "analysis/wavefront/QualityCurve.h"
#include "analysis/wavefront/windows/WavefrontFrame.h"
#include "base/Progress.h"

#include <functional>
#include <vector>

class QPlainTextEdit;

namespace orvex::platform {
class PictureBox;
}

namespace orvex::wavefront {

/// The frame and output of the six quality windows (Strehl ratio and RMS wavefront versus wavelength,
/// focus and field): size, menu bar (Exit, Print, Save as Bitmap, Help, the window list), the table
/// Text3, the curve Picture1 with the caption read-out under the pointer, the progress bar and, in the
/// wavelength windows, the spectrum strip Picture5 that colours the curve.
class QualityFrame : public WavefrontFrame {
    Q_OBJECT
  public:
    QualityWindow kind() const { return m_kind; }

    QPushButton* Command1 = nullptr;          // the sweep
    QPushButton* Command2 = nullptr;          // AutoFocus, then the sweep
    platform::PictureBox* Picture1 = nullptr; // the curve
    QPlainTextEdit* Text3 = nullptr;          // the table
    platform::PictureBox* Picture5 = nullptr; // the spectrum strip (wavelength windows)
    QProgressBar* ProgressBar1 = nullptr;
    QLabel* Label5 = nullptr; // file title

    /// The last sweep's results, elements 1..N (empty before the first sweep and after a failure).
    const std::vector<float>& results() const { return m_results; }

    /// Draws a finished sweep: the curve with its grid, labels and limit line, and the table.
    void ShowQualityCurve(const QualityCurveInput& input);
    /// The read-out of the plot coordinates under a pointer at (x, y) pixels of Picture1.
    void Picture1_MouseMove(double xPixels, double yPixels);
    void Form_MouseMove();

    /// The help box's text of a quality window: its lines joined by line feeds.
    static std::string helpText(QualityWindow window);

  protected:
    QualityFrame(QualityWindow kind, Workspace& ws, AppState& app, QWidget* parent);

    /// What the focus windows add to the read-out's defocus: the number in their actual BFL box.
    virtual double readoutBfl() const { return 0; }
    /// Runs a sweep under the window's command guard, its commands disabled and its progress bar moving
    /// once per sample, then shows what it returns. A failure hides the bar, clears the plot and table of
    /// an earlier sweep and shows why.
    void runSweep(const std::function<QualityCurveInput(Progress&)>& sweep);

    /// Places the table, the curve and the progress bar for a window of the given client layout.
    void placeOutput(int tableLeft, int top, int tableWidth, int pictureLeft, int pictureWidth, int height);

    bool eventFilter(QObject* watched, QEvent* event) override;

    Workspace& m_ws;

  private:
    void paintStrip();
    void showSweepFailure(const QString& why);

    QualityWindow m_kind;
    std::vector<float> m_results;
};

/// Keeps the wavelength selection on a wavelength the design has: an option an activation disabled
/// gives way to WL 1.
void keepSelectionInUse(const WavelengthOptions& wavelengths);

} // namespace orvex::wavefront
