/*
 * Shows the OPD fan tables as text in a scrolling dialog and prints them on request. Both paths
 * start from opdFanTableLines. printPage writes the screen lines into the pane's inner picture,
 * one print zone at a time, while printFanLines lays out the printer lines with QPainter in
 * fixed-width zones and breaks pages as needed. The onClose callback given to the constructor runs
 * on each close, whether from the Exit menu or from the window itself.
 */
#include "analysis/wavefront/windows/FrmOPDfanText.h"

#include "platform/Dialogs.h"
#include "platform/Printing.h"
#include "platform/Twips.h"
#include "platform/WindowPlacement.h"

#include <QCloseEvent>
#include <QFontMetricsF>
#include <QMenuBar>
#include <QPainter>
#include <QPrinter>
#include <QVBoxLayout>

namespace orvex::wavefront {

namespace {

// These values set the size of the inner picture that holds the text; the pane scrolls over it.
constexpr int kPageWidthTwips = 13000;
constexpr int kPageHeightTwips = 33000;
// This is the printed column width in average characters, so zone z starts z*14 average character
// widths from the left.
constexpr int kZoneCharacters = 14;

// The position moves to the next print zone before each zone except the first, and the final
// print() ends the line. The styles are then reset so they do not carry into the next line.
void printLine(platform::PictureBox& page, const FanTextLine& line) {
    page.setFontUnderline(line.underline);
    page.setFontBold(line.bold);
    for (std::size_t z = 0; z < line.zones.size(); ++z) {
        if (z > 0)
            page.nextPrintZone();
        page.printContinue(QString::fromStdString(line.zones[z]));
    }
    page.print();
    page.setFontUnderline(false);
    page.setFontBold(false);
}

} // namespace

void printFanLines(const std::vector<FanTextLine>& lines, QWidget* parent) {
    platform::PrintTarget target = platform::choosePrintTarget(parent);
    QPrinter* printer = target.printer();
    // When the target returns no printer, nothing is printed and no error is raised.
    if (!printer)
        return;
    QPainter painter;
    if (!painter.begin(printer))
        throw platform::PrintError("The printer cannot start the document");
    QFont font = painter.font();
    // Small enough for the first three tables to share the first page.
    font.setPointSizeF(8);
    // Zone width and line spacing are measured against the printer, so they are in the same units
    // that drawText uses.
    const double zone = QFontMetricsF(font, printer).averageCharWidth() * kZoneCharacters;
    const double lineHeight = QFontMetricsF(font, printer).lineSpacing();
    const double pageHeight = painter.viewport().height();
    // y is the baseline of the next line. A new page starts when a line asks for one or when y
    // would pass pageHeight - lineHeight; with a lineHeight of 50 and a pageHeight of 1000, that
    // happens once y exceeds 950.
    double y = lineHeight;
    for (const FanTextLine& line : lines) {
        if (line.newPage || y > pageHeight - lineHeight) {
            printer->newPage();
            y = lineHeight;
        }
        QFont lineFont = font;
        lineFont.setUnderline(line.underline);
        lineFont.setBold(line.bold);
        painter.setFont(lineFont);
        for (std::size_t z = 0; z < line.zones.size(); ++z)
            painter.drawText(QPointF(z * zone, y), QString::fromStdString(line.zones[z]));
        y += lineHeight;
    }
    painter.end();
    // The target is finished only after the painter has ended the document.
    target.finish();
}

FrmOPDfanText::FrmOPDfanText(const OpdFanTables& tables, std::function<void()> onClose, QWidget* parent)
    : QDialog(parent), pane(this, kPageWidthTwips, kPageHeightTwips), m_tables(tables),
      m_onClose(std::move(onClose)) {
    setObjectName(Name);
    setWindowTitle(QStringLiteral("OPD data  (Tangential  and Sagittal)"));
    menuBar = new QMenuBar(this);
    connect(menuBar->addAction(QStringLiteral("&Exit")), &QAction::triggered, this,
            &FrmOPDfanText::MnuExit_Click);
    connect(menuBar->addAction(QStringLiteral("&Print")), &QAction::triggered, this,
            &FrmOPDfanText::MnuPrint_Click);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setMenuBar(menuBar);
    resize(platform::twipsToPixels(9300), platform::twipsToPixels(7500));
    platform::CenterForm(this, 3, 3);
    // The text is laid out once, at construction, from the tables passed in.
    printPage();
}

void FrmOPDfanText::printPage() {
    platform::PictureBox& page = *pane.picInner;
    page.cls();
    for (const FanTextLine& line : opdFanTableLines(m_tables, FanTextTarget::Screen))
        printLine(page, line);
}

void FrmOPDfanText::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    // The scroll bars are updated to follow the new dialog size.
    pane.SetScrollBars();
}

void FrmOPDfanText::MnuPrint_Click() {
    if (platform::msgBox(QStringLiteral("Do you want to print this window?"), platform::MsgButtons::YesNo,
                         platform::MsgIcon::None, QString(), this) != platform::MsgResult::Yes)
        return;
    try {
        printFanLines(opdFanTableLines(m_tables, FanTextTarget::Printer), this);
    } catch (const std::exception&) {
        platform::msgBox(QStringLiteral("Print Error"), platform::MsgButtons::Ok, platform::MsgIcon::None,
                         QString(), this);
    }
}

void FrmOPDfanText::MnuExit_Click() {
    close();
}

void FrmOPDfanText::closeEvent(QCloseEvent* event) {
    // The callback may be empty; when present, it runs before the base class handles the close.
    if (m_onClose)
        m_onClose();
    QDialog::closeEvent(event);
}

} // namespace orvex::wavefront
