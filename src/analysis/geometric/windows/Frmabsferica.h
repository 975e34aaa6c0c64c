#pragma once
#include "analysis/geometric/ZonalTrace.h"
#include "analysis/geometric/windows/AberrationFrame.h"
#include "analysis/geometric/windows/AberrationWidgets.h"
#include "core/Workspace.h"

#include <array>
#include <memory>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace orvex::platform {
class PictureBox;
}

namespace orvex::analysis {

/// "Spherical Aberration  + COMA  (O.S.C.)": the zonal longitudinal and transverse spherical aberration
/// of every wavelength in use and the offence against the sine condition, for an image plane at the
/// typed actual back focal length. The results of the last update stay with the window for its text
/// report.
class Frmabsferica : public AberrationFrame {
    Q_OBJECT
  public:
    static constexpr const char* Name = "Frmabsferica";

    /// Loads the window: captions from the design, the actual BFL at the paraxial one, then the update.
    Frmabsferica(Workspace& ws, AppState& app, QWidget* parent = nullptr);
    ~Frmabsferica() override;

    platform::PictureBox* const Picture1; // longitudinal plot
    platform::PictureBox* const Picture2; // transverse plot
    platform::PictureBox* const Picture3; // OSC table
    QLabel* const Label11;                // reference BFL
    QLineEdit* const Text1;               // actual BFL
    QLineEdit* const TxtScala;            // full scale of the longitudinal plot, 0 = automatic
    std::array<QLabel*, 6> Label4;        // "WL-1" .. "WL-6" (Label4 .. Label9)
    std::array<QLabel*, 6> Label14;       // the wavelengths (Label14 .. Label19)
    QGroupBox* const Frame1;
    QPushButton* const Command2; // "UPDATE"
    QPushButton* const Command1; // "Auto Focus"
    QPushButton* const CmdText;  // "Show TEXT"

    /// Refreshes the reference BFL and the wavelength captions; keeps the typed actual BFL.
    void Form_Activate() override;
    /// "UPDATE": traces the zones and draws the plots and the table; true when it succeeded.
    bool Command2_Click(Report report = Report::MessageBox);
    /// "Auto Focus": the geometric best focus of wavelength 1 becomes the actual BFL, then the update.
    void Command1_Click();
    /// "Show TEXT": the LSA and TSA values of the last update in the text report window.
    void CmdText_Click();

    /// The zonal trace of the last update that succeeded; nullptr when the last one failed.
    const ZonalTrace* lastTrace() const { return m_trace.get(); }

  protected:
    void Form_Resize_Update() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void buildControls();
    void printReport(platform::PictureBox& surface) const;

    Workspace& m_ws;
    std::unique_ptr<ZonalTrace> m_trace;
};

} // namespace orvex::analysis
