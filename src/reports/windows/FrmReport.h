#pragma once
#include "core/Workspace.h"
#include "platform/ScrolledPicture.h"
#include "reports/SystemDataReport.h"
#include "reports/windows/ReportWindowFrame.h"

namespace orvex::reports {

/// "Data Report": the design's system data as a printed text report on a scrolled surface, drawn
/// afresh from the records whenever the window becomes active; printed on paper in its own layout.
class FrmReport : public ReportWindowFrame {
    Q_OBJECT
  public:
    static constexpr const char* Name = "FrmReport";

    explicit FrmReport(Workspace& ws, QWidget* parent = nullptr);

    platform::ScrolledPicture pane;

    /// Draws the report from the current records; the surface grows to hold it.
    void Form_Activate() override;
    void Form_Resize() override;
    /// Asks, then prints the report's paper layout; a failure shows "Print ERROR!".
    void Print_Click() override;

    /// The texts the report takes from the lens data window, read without moving its grid's current cell.
    SystemReportTexts lensWindowTexts() const;

  private:
    Workspace& m_ws;
};

} // namespace orvex::reports
