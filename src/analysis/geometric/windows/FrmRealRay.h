#pragma once
#include "analysis/geometric/RealRayListing.h"
#include "analysis/geometric/windows/AberrationFrame.h"
#include "analysis/geometric/windows/ListingCanvas.h"
#include "core/Workspace.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace orvex::platform {
class PictureBox;
}

namespace orvex::analysis {

/// "Real Ray ": traces one skew ray of the chosen wavelength and field point from a point of the
/// entrance pupil to an image plane and lists where it meets every surface, in that surface's frame.
class FrmRealRay : public AberrationFrame {
    Q_OBJECT
  public:
    FrmRealRay(Workspace& ws, AppState& app, QWidget* parent = nullptr);

    /// The window's own surface behind the controls of the band, where the header is printed.
    platform::PictureBox* const Header;
    QComboBox* const Combo1;
    QComboBox* const ComboField;
    QLineEdit* const Text3;
    QLineEdit* const Text1;
    QLineEdit* const Text2;
    QPushButton* const CmdReal;
    ListingCanvas listing;

    /// The wavelength chosen: its indices become the ones the ray is traced with.
    void Combo1_Click();
    /// A pupil coordinate beyond the beam half-diameter becomes the half-diameter.
    void Text1_LostFocus();
    void Text2_LostFocus();
    /// Traces the ray and lists it; a ray that fails keeps the rows it passed and says why.
    void CmdReal_Click();

    /// The indices the next trace uses.
    const RealRayIndices& traceIndex() const { return m_traceIndex; }

  protected:
    void Form_Resize_Update() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void printHeader();
    void clampPupilCoordinate(QLineEdit* box);

    Workspace& m_ws;
    RealRayIndices m_traceIndex;
};

} // namespace orvex::analysis
