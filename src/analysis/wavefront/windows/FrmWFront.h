#pragma once
#include "analysis/wavefront/OpdGridTrace.h"
#include "analysis/wavefront/OpdStatistics.h"
#include "analysis/wavefront/WavefrontMapColours.h"
#include "analysis/wavefront/windows/WavefrontFrame.h"
#include "platform/PictureBox.h"

#include <QPointF>

#include <array>

class QCheckBox;
class QComboBox;
class QPushButton;
class QScrollBar;
class QSlider;

namespace orvex::platform {
class PictureBox;
}

namespace orvex::wavefront {

/// "Wave Front  ( Optical Path Difference )": the OPD of one wavelength and field over the entrance
/// pupil as a colour map with its scale, a rotatable relief, and the peak-to-valley, RMS and Strehl
/// ratio. The update traces the pupil grid; the auto-focus finds the image distance of least RMS.
class FrmWFront : public WavefrontFrame {
    Q_OBJECT
  public:
    static constexpr const char* Name = "FrmWFront";

    FrmWFront(Workspace& ws, AppState& app, QWidget* parent = nullptr);

    WavelengthOptions wavelengths;              // Option1..Option6, Label9..Label14
    std::array<QRadioButton*, 4> gridOptions{}; // Option7..Option10: 32x32 .. 256x256
    ImageSurfaceEntries surface;                // Frame4
    QComboBox*& ComboField = surface.ComboField;
    QLabel*& Label4 = surface.bfl;     // reference BFL
    QLineEdit*& Text1 = surface.Text1; // "Actual B.F.L."
    QLineEdit*& Text2 = surface.Text2; // "Field Curv.Rad"
    QCheckBox* CheckReverse = nullptr;
    QPushButton* CmdWF = nullptr;
    QPushButton* Command1 = nullptr; // auto-focus
    QRadioButton* OptionBlack = nullptr;
    QRadioButton* OptionWhite = nullptr;
    QScrollBar* HScroll1 = nullptr; // X-rotation
    QScrollBar* HScroll2 = nullptr; // Y-rotation
    QScrollBar* HScroll3 = nullptr; // Z-rotation
    QSlider* SliderRelief = nullptr;
    platform::PictureBox* Picture5 = nullptr; // flat map
    platform::PictureBox* Picture4 = nullptr; // colour scale
    platform::PictureBox* Picture1 = nullptr; // relief
    QLabel* Label22 = nullptr;                // scale values, top to bottom
    QLabel* Label27 = nullptr;
    QLabel* Label26 = nullptr;
    QLabel* Label23 = nullptr;
    QLabel* Label19 = nullptr; // P-V
    QLabel* Label20 = nullptr; // RMS
    QLabel* Label21 = nullptr; // Strehl ratio
    QLabel* Label15 = nullptr; // file title
    QProgressBar* ProgressBar1 = nullptr;

    /// The update: traces the pupil grid and draws. A failure clears the pictures and the statistics and
    /// says why in the map.
    void CmdWF_Click();
    /// The auto-focus: the image distance of least on-axis RMS into Text1, then the update.
    void Command1_Click();
    /// Exports the chosen wavelength and image distance to the wavefront export dialog.
    void ExportOPD_Click();
    void Form_Activate() override;
    /// Redraws the map and the relief from the last update, without tracing.
    void DrawWaveFront();

    /// The last update's lattice and statistics; rows() is 0 before the first update or after a failure.
    const OpdGrid& grid() const { return m_grid; }
    const OpdStatistics& statistics() const { return m_statistics; }
    /// What the last update said when it failed (empty after a success).
    const QString& status() const { return m_status; }
    double zoomLevel() const { return m_zoom; }
    /// The relief's cells as last drawn, in painting order.
    const std::vector<platform::PictureQuad>& reliefCells() const { return m_reliefCells; }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void showFailure(const QString& why);
    void drawColourScale();
    platform::PictureQuad reliefCell(const ReliefQuad& quad, const QColor& cell, bool white) const;
    void zoomDown(Qt::MouseButton button);
    void zoomUp(Qt::MouseButton button, double x, double y);

    Workspace& m_ws;
    std::vector<platform::PictureQuad> m_reliefCells;
    OpdGrid m_grid;
    OpdStatistics m_statistics;
    QString m_status;
    double m_zoom = 0;
};

} // namespace orvex::wavefront
