#pragma once
#include "analysis/geometric/FieldSpotTracer.h"
#include "analysis/geometric/SpotFieldPoints.h"
#include "analysis/geometric/StandardSpot.h"
#include "analysis/geometric/windows/SpotWindowFrame.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>

namespace orvex::platform {
class PictureBox;
}

namespace orvex::geometric {

/// The twin windows of the standard and the multi spot diagram: the four field points of the design with a
/// scale overlay, the wavelength boxes, the rays per colour, back colour, zoom, image distance and image
/// surface, AutoFocus, and a kind, value and image-height label per field point. The picture keeps its
/// drawing; a new back colour or overlay draws it again at once, other changes at the next update.
class FieldSpotWindow : public SpotWindowFrame {
    Q_OBJECT
  public:
    platform::PictureBox* Picture6 = nullptr;
    QPushButton* Cmdmultispot = nullptr;
    QPushButton* Command1 = nullptr;
    QGroupBox* Frame1 = nullptr;
    std::array<QCheckBox*, 6> wavelengthBoxes{}; // Check_ee, Check_rr, Check_cc, Check_ff, Check_gg, Check_hh
    QComboBox* Combo2 = nullptr;                 // "Show Scale"
    QComboBox* Combo1 = nullptr;                 // "BackColor"
    QComboBox* Comboraggi = nullptr;
    QLineEdit* Txtscalamultispot = nullptr;
    QLineEdit* Txtattualemultispot = nullptr;
    QLineEdit* Text4 = nullptr;
    QLabel* Lbl_bflriferimento = nullptr;
    /// Labels of field points 1..4: the kind of field value, the value, the image height.
    std::array<QLabel*, 4> kindLabels{};
    std::array<QLabel*, 4> valueLabels{};
    std::array<QLabel*, 4> heightLabels{};

    /// Grid steps across the pupil radius chosen in the rays-per-colour list.
    std::int16_t gridHalf() const { return m_gridHalf; }

    /// Computes and draws the whole picture; does nothing while the window loads.
    virtual void refresh() = 0;
    void Cmdmultispot_Click() { refresh(); }
    /// AutoFocus: the focus of the smallest RMS spot on axis over the ticked wavelengths, then the update.
    void Command1_Click();
    void Combo1_Click();
    void Combo2_Click() { refresh(); }
    void Comboraggi_Click();
    void Print_Click() override;
    void Help_Click() override;
    void Form_Activate() override;

  protected:
    FieldSpotWindow(Workspace& ws, const QString& name, const QString& caption, double widthTwips,
                    double heightTwips, const char* helpKey, QWidget* parent);

    /// The loading that follows the controls: lists filled and selected with drawing held back, the
    /// reference B.F.L. in its label and box.
    void finishLoading();
    /// The four label columns or rows, the value labels in blue.
    void addFieldLabels(const std::array<QRect, 4>& kindRects, const std::array<QRect, 4>& valueRects,
                        const std::array<QRect, 4>& captionRects, const std::array<QRect, 4>& heightRects,
                        const std::array<const char*, 4>& kindNames,
                        const std::array<const char*, 4>& valueNames,
                        const std::array<const char*, 4>& captionNames,
                        const std::array<const char*, 4>& captions,
                        const std::array<const char*, 4>& heightNames);

    bool ready() const { return m_ready; }
    /// The settings the controls hold: the ZOOM, image distance and image radius boxes read, the grid steps
    /// taken from the list's text. Throws OverflowError for a number that a double cannot hold.
    FieldSpotSettings gatherSettings();
    /// Clears the picture and sets its scale and text colour for a new drawing.
    void startDrawing(double left, double top, double right, double bottom, std::int32_t outline);
    void showFieldLabels(const std::array<std::optional<FieldLabels>, 4>& labels);
    /// Shows the pupil grid's message and then the run's, each in an OK box, when there is one.
    void showMessages(const std::string& gridStatus, const std::string& status);

  private:
    const char* m_helpKey;
    std::int16_t m_gridHalf = 13;
    bool m_ready = false;
};

} // namespace orvex::geometric
