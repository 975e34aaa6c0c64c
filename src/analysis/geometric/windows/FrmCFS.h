#pragma once
#include "analysis/geometric/ChromaticFocalShift.h"
#include "analysis/geometric/windows/AberrationFrame.h"
#include "core/Workspace.h"

#include <QImage>

class QLabel;
class QLineEdit;
class QPushButton;

namespace orvex::platform {
class PictureBox;
}

namespace orvex::analysis {

/// The visible-spectrum strip: 130 x 472 pixels, 0.38 µm at the bottom edge to 0.72 µm at the top.
QImage visibleSpectrumStrip();

/// "Chromatic Focal Shift  ( B.F.L. Shift vs WaveLength)": the back focal length of a pupil zone at 21
/// wavelengths between a short and a long one, as a shift from a reference, plotted against the
/// wavelength and tabulated in the colours of the spectrum; the last result can be exported as a .CFS
/// file.
class FrmCFS : public AberrationFrame {
    Q_OBJECT
  public:
    FrmCFS(Workspace& ws, AppState& app, QWidget* parent = nullptr);

    platform::PictureBox* const Picture1; // the plot
    platform::PictureBox* const Picture2; // the table
    platform::PictureBox* const Picture3; // the spectrum strip
    QLineEdit* const Text1;               // "Actual Short WL"
    QLineEdit* const Text2;               // "Actual Long WL"
    QLineEdit* const Text3;               // pupil zone
    QLineEdit* const TxtScala;            // "Max. Scale value"
    QLineEdit* const Text4;               // "Actual   B.F.L."
    QLabel* const Label13;                // reference back focal length
    QLabel* const Label6;                 // focal shift range
    QLabel* const Label7;                 // diffraction limit range
    QPushButton* const Command1;

    /// "Update ": the scan, then the plot and the table.
    void Command1_Click();
    /// A pupil zone outside 0..1 is set back to 0 with a message.
    void Text3_Change();
    /// "&ExportTo Aberrator": writes the last update's result as a .CFS file.
    void ExportToAberrator_Click();
    void Form_Activate() override;

    const ChromaticFocalShiftResult& result() const { return m_result; }

  protected:
    void Form_Resize_Update() override { Command1_Click(); }
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void draw();
    QColor rowColour(double wavelength) const;

    Workspace& m_ws;
    ChromaticFocalShiftResult m_result;
    QImage m_spectrum;
};

} // namespace orvex::analysis
