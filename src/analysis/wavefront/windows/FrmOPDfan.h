#pragma once
#include "analysis/wavefront/OpdFanTables.h"
#include "analysis/wavefront/windows/WavefrontFrame.h"

#include <array>

class QPushButton;

namespace orvex::platform {
class PictureBox;
}

namespace orvex::wavefront {

/// "OPD Fans  (optical path difference)": the OPD of the tangential and sagittal fans at the full field
/// and on axis, one curve per wavelength; its text button lists the four fan tables.
class FrmOPDfan : public WavefrontFrame {
    Q_OBJECT
  public:
    static constexpr const char* Name = "FrmOPDfan";

    FrmOPDfan(Workspace& ws, AppState& app, QWidget* parent = nullptr);

    QPushButton* Command1 = nullptr; // "OPD Fans Plot"
    QPushButton* CmdAutofocus = nullptr;
    QPushButton* Command2 = nullptr;           // "OPD Fans TEXT"
    std::array<QLabel*, 6> WavelengthLabels{}; // Label10..Label15
    QLineEdit* Text1 = nullptr;                // "Actual B.F.L."
    QLineEdit* Text2 = nullptr;                // "Field Curv.Rad"
    QLabel* Label4 = nullptr;                  // reference BFL
    QLabel* Label19 = nullptr;                 // file title
    platform::PictureBox* Picture3 = nullptr;  // full field, tangential
    platform::PictureBox* Picture4 = nullptr;  // full field, sagittal
    platform::PictureBox* Picture1 = nullptr;  // on axis, tangential
    platform::PictureBox* Picture2 = nullptr;  // on axis, sagittal

    /// The plot: both passes for every wavelength, drawn in the four pictures. A failure clears them,
    /// says why and leaves the text button disabled.
    void Command1_Click();
    /// The image distance of least on-axis RMS at wavelength 1 into Text1, then the plot.
    void CmdAutofocus_Click();
    /// The tables of the last plot's image surface, shown in the text window.
    void Command2_Click();
    void Form_Activate() override;

    const OpdFanResult& result() const { return m_result; }
    /// The tables the last text command computed.
    const OpdFanTables& tables() const { return m_tables; }

  private:
    void plotPass(const OpdFanPass& pass, platform::PictureBox& tangential, platform::PictureBox& sagittal);

    Workspace& m_ws;
    OpdFanResult m_result;
    OpdFanSettings m_plotted; // the image surface of the last plot
    OpdFanTables m_tables;
};

} // namespace orvex::wavefront
