#pragma once
#include "core/LensSystem.h"
#include "reports/ToleranceTextReport.h"

#include <QDialog>

#include <string>

class QMenuBar;
class QAction;
class QPlainTextEdit;

namespace orvex::reports {

/// "Text Report": the tolerance sensitivity results as text, one block per ticked kind, built once
/// from the values the tolerance window hands over; "Print" prints the radius block.
class FrmTextReport : public QDialog {
    Q_OBJECT
  public:
    static constexpr const char* Name = "FrmTextReport";

    FrmTextReport(const LensSystem& lens, ToleranceReportSource source, QWidget* parent = nullptr);

    QMenuBar* const menuBar;
    QAction* const mnuExit;
    QAction* const MnuPrint;
    /// The report; the user may edit it, nothing reads it back.
    QPlainTextEdit* const Text1;

    /// The report as built, lines ended with CR LF.
    const std::string& reportText() const { return m_text; }

    void mnuExit_Click();
    /// Asks, then prints the file, the description and the radius block; a failure shows "Print Error!".
    void MnuPrint_Click();

  private:
    LensSystem m_lens;
    ToleranceReportSource m_source;
    std::string m_text;
};

} // namespace orvex::reports
