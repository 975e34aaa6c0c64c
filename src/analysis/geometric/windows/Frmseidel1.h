#pragma once
#include "analysis/geometric/ListingText.h"
#include "analysis/geometric/windows/AberrationFrame.h"
#include "analysis/geometric/windows/ListingCanvas.h"
#include "core/Workspace.h"

class QPushButton;

namespace orvex::analysis {

/// "Paraxial  Analysis  and Third-Order Aberrations": five commands that each clear the scrolling
/// listing and print one listing of the design as the last update left it: the paraxial setup, the
/// paraxial ray trace, and the third-order aberrations as Seidel coefficients, transverse or
/// longitudinal aberrations.
class Frmseidel1 : public AberrationFrame {
    Q_OBJECT
  public:
    Frmseidel1(Workspace& ws, AppState& app, QWidget* parent = nullptr);

    QPushButton* const CmdParSetup;
    QPushButton* const CmdRayTrace;
    QPushButton* const CmdSeidel;
    QPushButton* const CmdTransv;
    QPushButton* const CmdLong;
    ListingCanvas listing;

    void CmdParSetup_Click();
    void CmdRayTrace_Click();
    void CmdSeidel_Click();
    void CmdTransv_Click();
    void CmdLong_Click();

  protected:
    void Form_Resize_Update() override { listing.arrange(); }

  private:
    /// A finite object whose distance box was changed to 0 since the last update asks for the object
    /// and closes the window; false then.
    bool objectDistanceReady();
    void showListing(const ListingResult& result);

    Workspace& m_ws;
};

} // namespace orvex::analysis
