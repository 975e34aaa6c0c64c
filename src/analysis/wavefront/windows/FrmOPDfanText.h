#pragma once
#include "analysis/wavefront/OpdFanTables.h"
#include "platform/ScrolledPicture.h"

#include <QDialog>

#include <functional>

class QMenuBar;

namespace orvex::wavefront {

/// "OPD data  (Tangential  and Sagittal)": the four OPD fan tables printed on a scrolling page, with
/// a command that prints them. Closing it runs `onClose` (the fans window disables its text button).
class FrmOPDfanText : public QDialog {
    Q_OBJECT
  public:
    static constexpr const char* Name = "FrmOPDfanText";

    FrmOPDfanText(const OpdFanTables& tables, std::function<void()> onClose, QWidget* parent = nullptr);

    QMenuBar* menuBar = nullptr;
    platform::ScrolledPicture pane;

    /// Prints the tables on the printer after asking; a failure shows "Print Error".
    void MnuPrint_Click();
    void MnuExit_Click();

  protected:
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

  private:
    void printPage();

    OpdFanTables m_tables;
    std::function<void()> m_onClose;
};

/// Prints text lines zone by zone (zones 14 average character widths wide) with their underline, bold
/// and page breaks onto the printer the print commands use (platform::choosePrintTarget, asked over
/// `parent`); prints nothing when the user declines a PDF file for want of a printer. Throws
/// platform::PrintError.
void printFanLines(const std::vector<FanTextLine>& lines, QWidget* parent = nullptr);

} // namespace orvex::wavefront
