#pragma once
#include "core/Workspace.h"
#include "platform/PictureBox.h"
#include "reports/windows/ReportWindowFrame.h"

namespace orvex::reports {

/// "Sagitta Table": the sag of every surface at its semi-diameter (mode 1) or the quarter-wave
/// aberration allowances at each wavelength (mode 2), printed on the window itself whenever it becomes
/// active and on "&Update". The mode is the one the Tools menu stored before showing the window.
class FrmSagitta : public ReportWindowFrame {
    Q_OBJECT
  public:
    static constexpr const char* Name = "FrmSagitta";

    explicit FrmSagitta(Workspace& ws, QWidget* parent = nullptr);

    QAction* const MnuUpdate;
    /// The window's client area below the menus; keeps what is printed on it.
    platform::PictureBox* const surface;

    /// Clears the window and prints the content of the current mode.
    void Form_Activate() override;
    void MnuUpdate_Click() { Form_Activate(); }
    /// Asks, then prints the window's client area as one page; a failure shows "Print Error!".
    void Print_Click() override;

  private:
    Workspace& m_ws;
};

} // namespace orvex::reports
